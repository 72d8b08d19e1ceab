# Sourced by the Framepick benchmarks after they set root, build and count: builds
# Framepick in the build folder, makes a work folder (removed at exit) with a home whose
# private temp folder Framepick and the bare mplayer write into, and gives the commands
# that the benchmarks time.
#   $media                           where the clips are made once and kept
#   $home, $temp, $out               the work folder's home, temp folder and image folder
#   mplayer_cmd CLIP DURATION        the mplayer command that Framepick's method 0 runs
#   framepick_cmd METHOD CLIP DURATION
#                                    Framepick cutting count images of 80x60 from CLIP
cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" -j"$(nproc)" --target Framepick program_folder >/dev/null

media=$build/bench-media
mkdir -p "$media"

work=$(mktemp -d /tmp/framepick-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
home=$work/home
temp=$home/.Reelkeep10.dir/temp
out=$work/out
mkdir -p "$temp" "$out"
chmod 700 "$home/.Reelkeep10.dir" "$temp"

framepick=$build/program/cores/Framepick
id=0123456789abcdef0123456789abcdef
folder=${temp%/}

# The whole seconds at which method 0 starts each image of a clip of the length.
mplayer_starts() {
  awk -v d="$1" -v n="$count" 'BEGIN { s = d / n; printf "%d", (s > 4 ? 4 : 0);
                                     for (j = 1; j < n; j++) printf " %d", int(j * s) }'
}
mplayer_cmd() {
  local clip=$1 duration=$2 cmd s
  cmd="mplayer -endpos 12 -vo jpeg:quality=75:outdir=%${#folder}%$folder -vf framestep=I -frames 1 -ao null -vf scale=80:60"
  for s in $(mplayer_starts "$duration"); do
    cmd+=" $clip -ss $s"
  done
  echo "$cmd"
}
framepick_cmd() {
  echo "env HOME=$home $framepick -a Clipfolio.app -m $1 -d $3 -c $count -s 80x60 -o $out -i $id $2"
}
