#!/usr/bin/env bash
# Synthesises the five sound effects with sox into the folder given.
# sox always runs with -R, so every run writes the same bytes.
# Everything is made at 44100 Hz (pluck needs it) and then resampled to 22050 Hz mono.
set -euo pipefail
out=${1:?usage: make_sounds.sh OUTPUT_DIR}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sx() { sox -R "$@"; }
tone() { # tone FILE SECONDS SYNTH-ARGS... : one synthesised note at 44100 Hz, 32-bit float
  local f=$1 len=$2; shift 2
  sx -n -r 44100 -c 1 -e floating-point -b 32 "$work/$f.wav" synth "$len" "$@"
}
finish() { # finish SRC DEST ENCODING-ARGS...: 22050 Hz mono in the given encoding
  local src=$1 dest=$2; shift 2
  sx "$work/$src.wav" -r 22050 -c 1 "$@" "$out/$dest.wav" rate -v 22050 dither -s
}

# WClick: a short wooden tick, a falling blip over a breath of noise (8-bit PCM).
tone click_a 0.05 sine 2100-700 fade q 0.001 0.05 0.046
tone click_b 0.02 pinknoise highpass 1800 fade q 0 0.02 0.018 vol 0.35
sx -m "$work/click_a.wav" "$work/click_b.wav" "$work/click.wav" gain -n -2
# an even number of 8-bit samples, so the data chunk needs no pad byte
sx "$work/click.wav" -r 22050 -c 1 -e unsigned-integer -b 8 "$out/WClick.wav" \
   rate -v 22050 dither -s trim 0 1100s

# WG_Ai: two soft notes going down, "uh-oh" (16-bit PCM).
tone ai_1 0.15 triangle 659.26 fade q 0.004 0.15 0.12 vol 0.6
tone ai_2 0.26 triangle 493.88 fade q 0.004 0.26 0.22 vol 0.6
tone ai_gap 0.03 sine 0 vol 0
sx "$work/ai_1.wav" "$work/ai_gap.wav" "$work/ai_2.wav" "$work/ai_raw.wav"
sx "$work/ai_raw.wav" "$work/ai.wav" lowpass 3000 reverb 20 50 40 gain -n -3
finish ai WG_Ai -e signed-integer -b 16

# WGMil: a rising chime, C6 E6 G6 C7 plucked and left to ring (IMA ADPCM).
i=0
for f in 1046.50 1318.51 1567.98 2093.00; do
  tone "mil_$i" 0.9 pluck "$f" fade q 0 0.9 0.6
  sx "$work/mil_$i.wav" "$work/mil_d$i.wav" pad "$(echo "$i * 0.085" | bc -l)" 0
  i=$((i + 1))
done
sx -m "$work"/mil_d*.wav "$work/mil_raw.wav"
sx "$work/mil_raw.wav" "$work/mil.wav" trim 0 1.05 reverb 35 50 60 gain -n -2 fade q 0 1.05 0.3
finish mil WGMil -e ima-adpcm

# WFGut: a short brass fanfare, G4 G4 G4 then C5 and E5 held together (IMA ADPCM).
brass() { # brass NAME SECONDS FREQ
  tone "$1" "$2" sawtooth "$3" sawtooth "$(echo "$3 * 1.004" | bc -l)" \
    fade q 0.02 "$2" 0.08 lowpass 1800 vol 0.35
}
brass f1 0.14 392.00
brass f2 0.14 392.00
brass f3 0.14 392.00
brass f4 0.9 523.25
brass f5 0.9 659.26
tone fgap 0.04 sine 0 vol 0
sx -m "$work/f4.wav" "$work/f5.wav" "$work/f45.wav"
sx "$work/f1.wav" "$work/fgap.wav" "$work/f2.wav" "$work/fgap.wav" "$work/f3.wav" \
   "$work/fgap.wav" "$work/f45.wav" "$work/gut_raw.wav"
sx "$work/gut_raw.wav" "$work/gut.wav" tremolo 5.5 12 pad 0 0.3 reverb 40 50 70 gain -n -2 \
   fade q 0 1.74 0.4
finish gut WFGut -e ima-adpcm

# WFBad: a sinking tune, "wah wah wah waaah" on a muted horn (IMA ADPCM).
i=0
for f in 392.00 369.99 349.23; do
  brass "bad_$i" 0.32 "$f"
  i=$((i + 1))
done
tone bad_3 1.0 sawtooth 329.63 sawtooth 330.9 fade q 0.02 1.0 0.35 lowpass 1200 vol 0.35
sx "$work/bad_3.wav" "$work/bad_3v.wav" tremolo 6 35
sx "$work"/bad_0.wav "$work/fgap.wav" "$work"/bad_1.wav "$work/fgap.wav" "$work"/bad_2.wav \
   "$work/fgap.wav" "$work/bad_3v.wav" "$work/bad_raw.wav"
sx "$work/bad_raw.wav" "$work/bad.wav" lowpass 1500 pad 0 0.3 reverb 30 50 60 gain -n -3 fade q 0 2.38 0.5
finish bad WFBad -e ima-adpcm
echo "sounds: 5 made"
