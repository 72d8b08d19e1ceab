#!/usr/bin/env bash
# Wall time of Framepick cutting 7 thumbnails of 80x60 from a 10-minute 1080p H.264
# clip, with its mplayer method (0) and its ffmpeg method (10), beside the bare mplayer
# command that method 0 runs, beside the ffmpeg series that decodes the whole file (the
# form that method 10 falls back to) and beside ffmpegthumbnailer making the same 7
# thumbnails (one run per thumbnail).
#
#   bench/framepick.sh [build-dir]      (default: build)
#
# Installs ffmpegthumbnailer when it is missing, builds Framepick in
# the build folder, makes the clip once (kept in build-dir/bench-media/) and prints the
# median wall times and the ratios (bench/framepick_rounds.py). FRAMEPICK_BENCH_RUNS
# (default 7) sets the rounds, FRAMEPICK_BENCH_SLOW_RUNS (default 3) how many of them
# also run the whole-file series, which decodes the whole clip.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build}")
runs=${FRAMEPICK_BENCH_RUNS:-7}
slow_runs=${FRAMEPICK_BENCH_SLOW_RUNS:-3}

missing=()
for p in ffmpegthumbnailer; do
  command -v "$p" >/dev/null || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

duration=600
count=7
source "$root/bench/support/framepick_setup.sh"

clip=$media/clip-600s-1080p.mp4
if [ ! -s "$clip" ]; then
  echo "Making the 10-minute 1080p clip (once) ..."
  ffmpeg -nostdin -y -loglevel error \
    -f lavfi -i testsrc2=size=1920x1080:rate=25:duration=600 \
    -f lavfi -i sine=frequency=440:duration=600 \
    -c:v libx264 -preset ultrafast -g 250 -pix_fmt yuv420p -c:a aac "$clip.part.mp4"
  mv "$clip.part.mp4" "$clip"
fi

# The bare commands for this clip: the whole-file series' rate and the thumbnailer's starts.
starts=$(mplayer_starts $duration)
rate=$(awk -v d=$duration -v n=$count 'BEGIN { printf "%f", n / d }')
ffmpeg_cmd="ffmpeg -i $clip -vframes $((count + 2)) -f image2 -r $rate -s 80x60 $temp/thumb%02d.bmp"
thumbnailer_cmd="for s in $starts; do ffmpegthumbnailer -i $clip -o $out/ft_\$s.jpg -s 80 -t \$(printf '%02d:%02d:%02d' \$((s / 3600)) \$((s % 3600 / 60)) \$((s % 60))); done"

# Method 10 must cut this clip from its seeked run, not fall back to the whole-file series.
if bash -c "$(framepick_cmd 10 "$clip" $duration)" 2>&1 >/dev/null | grep -q "decoded instead"; then
  echo "Framepick -m 10 decoded the whole clip instead of seeking" >&2
  exit 1
fi
rm -f "$out"/* "$temp"/*

python3 "$root/bench/framepick_rounds.py" "$runs" "$slow_runs" "$out:$temp" \
  "Framepick -m 0" "$(framepick_cmd 0 "$clip" $duration)" \
  "mplayer (bare)" "$(mplayer_cmd "$clip" $duration)" \
  "ffmpegthumbnailer x7" "$thumbnailer_cmd" \
  "Framepick -m 10" "$(framepick_cmd 10 "$clip" $duration)" \
  "ffmpeg whole-file series (bare) *" "$ffmpeg_cmd"
