#!/usr/bin/python3
"""Cuts a rendered piece to its loop length and adds what rang on past the end (the reverb
tail) onto the beginning, so the piece played again and again has no seam; then brings the
loudest sample to -1.4 dBFS.

Usage: fold_loop.py IN.wav OUT.wav LOOP_SAMPLES   (IN: 32-bit float; OUT: 16-bit PCM)
"""

import struct
import sys
import wave

import numpy as np


def read_float_wav(path):
    with open(path, "rb") as f:
        data = f.read()
    pos = 12
    channels = rate = None
    while pos < len(data):
        cid, size = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
        body = data[pos + 8:pos + 8 + size]
        if cid == b"fmt ":
            _, channels, rate = struct.unpack("<HHI", body[:8])
        elif cid == b"data":
            samples = np.frombuffer(body, dtype="<f4").reshape(-1, channels)
            return samples.astype(np.float64), rate
        pos += 8 + size + (size & 1)
    raise ValueError("no data chunk in " + path)


def main():
    src, dst, loop = sys.argv[1], sys.argv[2], int(sys.argv[3])
    x, rate = read_float_wav(src)
    if len(x) < loop:
        x = np.vstack([x, np.zeros((loop - len(x), x.shape[1]))])
    out = x[:loop].copy()
    tail = x[loop:]
    out[:len(tail)] += tail[:loop]
    # the synthesiser renders quietly: bring the loudest sample to -1.4 dBFS
    peak = np.max(np.abs(out))
    if peak > 0:
        out *= 0.85 / peak
    pcm = np.clip(np.rint(out * 32767), -32768, 32767).astype("<i2")
    with wave.open(dst, "wb") as w:
        w.setnchannels(out.shape[1])
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())


if __name__ == "__main__":
    main()
