#!/usr/bin/env bash
# Wall time of Framepick's default method (mplayer, -m 0) cutting 7 thumbnails of 80x60,
# on a clip where mplayer reaches every start (the common case: one mplayer run) and on a
# 5-second MPEG-2 program stream where it reaches only the first ones (the images it
# misses come from one ffmpeg run that seeks exactly), beside the bare mplayer command
# and beside the ffmpeg method (-m 10) on the same file.
#
#   bench/framepick_gaps.sh [build-dir]      (default: build)
#
# Builds Framepick in the build folder, makes the clips once (kept in
# build-dir/bench-media/) and prints the median wall times and the ratios
# (bench/framepick_rounds.py). FRAMEPICK_BENCH_RUNS (default 9) sets the rounds.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build}")
runs=${FRAMEPICK_BENCH_RUNS:-9}

count=7
source "$root/bench/support/framepick_setup.sh"

common=$media/clip-60s-720p.mp4
mpegps=$media/clip-5s-mpeg2.mpg
if [ ! -s "$common" ]; then
  ffmpeg -nostdin -y -loglevel error -f lavfi -i testsrc2=size=1280x720:rate=25:duration=60 \
    -c:v libx264 -preset ultrafast -g 50 -pix_fmt yuv420p "$common.part.mp4"
  mv "$common.part.mp4" "$common"
fi
if [ ! -s "$mpegps" ]; then
  ffmpeg -nostdin -y -loglevel error -f lavfi -i testsrc2=size=320x240:rate=25:duration=5 \
    -c:v mpeg2video "$mpegps.part.mpg"
  mv "$mpegps.part.mpg" "$mpegps"
fi

# The MPEG-2 file must be the case this measures: mplayer alone leaves images missing,
# Framepick makes all of them.
bash -c "$(mplayer_cmd "$mpegps" 5)" >/dev/null 2>&1 </dev/null || true
made=$(find "$temp" -name '0*.jpg' | wc -l)
rm -f "$temp"/*
bash -c "$(framepick_cmd 0 "$mpegps" 5)" >/dev/null 2>&1
images=$(find "$out" -name '*.jpg' | wc -l)
rm -f "$out"/* "$temp"/*
echo "MPEG-2 program stream: mplayer alone makes $made of $count images, Framepick -m 0 makes $images"
if [ "$made" -ge "$count" ] || [ "$images" -ne "$count" ]; then
  echo "the MPEG-2 clip does not show the case measured here" >&2
  exit 1
fi

python3 "$root/bench/framepick_rounds.py" "$runs" 0 "$out:$temp" \
  "Framepick -m 0" "$(framepick_cmd 0 "$common" 60)" \
  "mplayer (bare)" "$(mplayer_cmd "$common" 60)" \
  "Framepick -m 0, MPEG-PS" "$(framepick_cmd 0 "$mpegps" 5)" \
  "mplayer (bare), MPEG-PS" "$(mplayer_cmd "$mpegps" 5)" \
  "Framepick -m 10, MPEG-PS" "$(framepick_cmd 10 "$mpegps" 5)"
