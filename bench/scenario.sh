#!/usr/bin/env bash
# A first start of the real program, timed from the Yes to "Create Thumbnail? <videos>/
# folder." until the last thumbnail of the folder exists, beside a shell loop that runs
# the same probes (ffmpeg -i) and the same Framepick command lines on the same files.
#
#   xvfb-run -a -s "-screen 0 1280x1024x24" bench/scenario.sh [build-dir]   (default: build)
#
# Two folders: the scenario test's own clips (three clips, one in a sub folder with a
# quote, blanks and non-ASCII letters in its name, a file ffmpeg cannot read and one too
# small to probe), and 200 clips of one second (160x120, H.264 and AAC;
# SCENARIO_BENCH_CLIPS sets another number). Each run has a fresh profile below /tmp
# (removed at the end) and starts build-dir/program/Reelkeep; the Return key answers the
# question through the X server (xdotool). The program's time is also split at the
# moment every file has its catalogue row (registration, then thumbnails). The loop then
# reads each catalogued file's fingerprint and length from the catalogue and runs, one
# file after the other, the program folder's cores/ffmpeg -i FILE and cores/Framepick
# with the command line the program gives it, into a folder of its own.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build}")
program=$build/program
for tool in xdotool sqlite3 ffmpeg awk; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/install-deps.sh)"; exit 2; }
done
[ -n "${DISPLAY:-}" ] || { echo "no display: run it under xvfb-run"; exit 2; }

cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" -j4 --target Reelkeep program_folder >/dev/null

work=$(mktemp -d /tmp/scenario-bench.XXXXXX)
pid=
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
# clip FILE SOURCE SECONDS: a test picture with its running time drawn in, and a tone.
clip() {
  mkdir -p "$(dirname "$1")"
  ffmpeg -nostdin -y -loglevel error \
    -f lavfi -i "$2=duration=$3:size=320x240:rate=25,drawtext=fontfile=$font:text='%{pts\\:hms}':x=10:y=10:fontsize=24:fontcolor=white:box=1:boxcolor=black" \
    -f lavfi -i "sine=frequency=440:duration=$3" -c:v libx264 -pix_fmt yuv420p -preset ultrafast \
    -c:a aac "$1"
}
# noise FILE BYTES: bytes of no media format.
noise() { head -c "$2" /dev/urandom >"$1"; }

profile() {
  local home=$1
  mkdir -p "$home/.config" "$home/Documents" "$home/Videos"
  printf 'XDG_DOCUMENTS_DIR="$HOME/Documents"\nXDG_VIDEOS_DIR="$HOME/Videos"\n' \
    >"$home/.config/user-dirs.dirs"
}

now() { date +%s.%N; }
# calc EXPRESSION: floating-point arithmetic.
calc() { awk "BEGIN { print $1 }"; }

# run_program HOME ROWS COUNT: seconds from Yes until ROWS files have their catalogue row
# and until COUNT files have their last thumbnail.
run_program() {
  local home=$1 rows=$2 count=$3 window= started registered= ended
  env -C "$program" HOME="$home" XDG_CONFIG_HOME="$home/.config" \
    XDG_DATA_HOME="$home/.local/share" XDG_CACHE_HOME="$home/.cache" \
    "$program/Reelkeep" >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 600); do
    window=$(xdotool search --onlyvisible --name '^Clipfolio$' 2>/dev/null | head -1) || true
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "no question came up" >&2; return 1; }
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 4))
  sleep 0.5
  local thumbs=$home/Documents/Reelkeep/thum db=$home/Documents/Reelkeep/Reelkeep.db
  started=$(now)
  xdotool key Return
  until [ "$(find "$thumbs" -name '*_07.jpg' 2>/dev/null | wc -l)" -ge "$count" ]; do
    if [ -z "$registered" ] &&
      [ "$(sqlite3 "$db" 'SELECT COUNT(*) FROM MOVIE' 2>/dev/null || echo 0)" -ge "$rows" ]; then
      registered=$(now)
    fi
    sleep 0.05
  done
  ended=$(now)
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=
  echo "$(calc "$registered - $started") $(calc "$ended - $started")"
}

# run_loop HOME: the same probes and Framepick runs in a shell loop; prints the seconds
# of all, of the probes and of the Framepick runs.
run_loop() {
  local home=$1 loophome=$work/loop-home out=$work/loop-out
  rm -rf "$loophome" "$out"
  mkdir -p "$loophome/.Reelkeep10.dir/temp" "$out"
  chmod 700 "$loophome/.Reelkeep10.dir" "$loophome/.Reelkeep10.dir/temp"
  local probe=0 snap=0 t0 t1 t2
  while IFS=$'\t' read -r path fingerprint length; do
    t0=$(now)
    "$program/cores/ffmpeg" -nostdin -i "$path" >/dev/null 2>&1 || true
    t1=$(now)
    mkdir -p "$out/${fingerprint:0:2}"
    (cd "$program" && HOME=$loophome cores/Framepick -a Clipfolio.app -m 0 -d "${length%.*}" \
      -c 7 -s 80x60 -o "$out/${fingerprint:0:2}" -i "$fingerprint" "$path" >/dev/null 2>&1) || true
    t2=$(now)
    probe=$(calc "$probe + $t1 - $t0")
    snap=$(calc "$snap + $t2 - $t1")
  done < <(sqlite3 -separator $'\t' "$home/Documents/Reelkeep/Reelkeep.db" \
    "SELECT MOVIE_PATH, MOVIE_NAME, MOVIE_LENGTH FROM MOVIE ORDER BY MOVIE_PATH")
  echo "$(calc "$probe + $snap") $probe $snap"
}

# The machine's load (1-minute average) at the moment.
load() { cut -d' ' -f1 /proc/loadavg; }

report() {
  local label=$1 files=$2 loads=$3 rows_s=$4 program_s=$5 loop_s=$6 probe_s=$7 snap_s=$8
  printf '%s (%d catalogued files; load average before, between and after: %s):\n' \
    "$label" "$files" "$loads"
  printf '  program, Yes to the last thumbnail: %7.2f s (every row after %.2f s, thumbnails %.2f s)\n' \
    "$program_s" "$rows_s" "$(calc "$program_s - $rows_s")"
  printf '  shell loop, probes and Framepick:   %7.2f s (probes %.2f s, Framepick %.2f s)\n' \
    "$loop_s" "$probe_s" "$snap_s"
  printf '  program over the loop:              %+7.1f %%\n' \
    "$(calc "($program_s - $loop_s) * 100 / $loop_s")"
}

bench_folder() {
  local label=$1 home=$2 rows=$3 count=$4
  local times loop loads
  loads=$(load)
  times=$(run_program "$home" "$rows" "$count")
  loads="$loads/$(load)"
  loop=$(run_loop "$home")
  loads="$loads/$(load)"
  # shellcheck disable=SC2086
  report "$label" "$count" "$loads" $times $loop
}

echo "Making the clips ..."
scenario=$work/scenario
profile "$scenario"
clip "$scenario/Videos/Harbour at night.mp4" testsrc2 8
clip "$scenario/Videos/Test card.avi" smptehdbars 6
clip "$scenario/Videos/Holidays/Zoë's summer fête.mkv" testsrc 10
noise "$scenario/Videos/broken recording.mp4" 6000
noise "$scenario/Videos/cut short.avi" 600

many=$work/many
profile "$many"
clips=${SCENARIO_BENCH_CLIPS:-200}
ffmpeg -nostdin -y -loglevel error -f lavfi -i testsrc2=size=160x120:rate=25:duration=$clips \
  -f lavfi -i sine=frequency=440:duration=$clips -c:v libx264 -preset ultrafast -pix_fmt yuv420p \
  -force_key_frames 'expr:gte(t,n_forced)' -c:a aac -f segment -segment_time 1 \
  -reset_timestamps 1 "$many/Videos/clip%03d.mp4"

# The scenario's folder: three clips and the unreadable file get thumbnails (its are
# copies of the error picture); the file too small to probe gets no row.
bench_folder "The scenario's clips" "$scenario" 4 4
bench_folder "$clips clips of one second" "$many" "$clips" "$clips"
