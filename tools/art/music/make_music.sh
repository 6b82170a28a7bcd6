#!/usr/bin/env bash
# Renders the menu music: theme.abc -> MIDI (abc2midi) -> audio (fluidsynth, FluidR3_GM)
# -> the reverb tail folded onto the start (seamless loop) -> MP3 (lame) in the folder given.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${1:?usage: make_music.sh OUTPUT_DIR}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rate=44100
bars=32
# 32 bars of 4 crotchets at 100 a minute
loop_samples=$((bars * 4 * 60 * rate / 100))
abc2midi "$here/theme.abc" -o "$work/theme.mid" >"$work/abc2midi.log"
fluidsynth -q -n -i -C 0 -R 1 -g 0.45 -r "$rate" -O float -T wav -F "$work/raw.wav" \
  /usr/share/sounds/sf2/FluidR3_GM.sf2 "$work/theme.mid" >/dev/null 2>&1
/usr/bin/python3 "$here/fold_loop.py" "$work/raw.wav" "$work/loop.wav" "$loop_samples"
lame --quiet --noreplaygain -b 128 -q 2 -m j --resample 44.1 "$work/loop.wav" "$out/MMusic.mp3"
echo "music: $(stat -c %s "$out/MMusic.mp3") bytes"
