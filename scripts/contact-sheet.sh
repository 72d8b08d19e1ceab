#!/usr/bin/env bash
# Lays the images beside the program out on one sheet, each at its own size and
# enlarged three times, on the window colour, so that a person can check that they
# form one set. Usage: scripts/contact-sheet.sh [build folder]   (default: build)
# Writes <build folder>/contact-sheet.png.
set -euo pipefail

build=${1:-build}
program="$build/program"
out="$build/contact-sheet.png"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

images=(search_off search_on updatealbum_off updatealbum_on makealbum_off makealbum_on
        stop_off stop_on dirty)
for name in "${images[@]}" logo about_logo; do
  if [ ! -f "$program/$name.png" ]; then
    echo "missing $program/$name.png: build the program folder first" >&2
    exit 1
  fi
done

window='#f6f5f4'
# Row 1: the button images and the marker at their real size; row 2: three times as large.
files=()
for name in "${images[@]}"; do files+=("$program/$name.png"); done
montage -background "$window" -fill '#333333' -font DejaVu-Sans -pointsize 10 \
  -label '%t' "${files[@]}" -tile "${#images[@]}x1" -geometry 110x40+4+4 "$work/actual.png"
for name in "${images[@]}"; do
  convert "$program/$name.png" -filter point -resize 300% "$work/$name.png"
done
big=()
for name in "${images[@]}"; do big+=("$work/$name.png"); done
montage -background "$window" -geometry 110x80+4+4 -tile "${#images[@]}x1" "${big[@]}" "$work/large.png"

# Row 3: logo, about logo, the icon's sizes and the placeholder at three thumbnail sizes.
icon_files=()
count=$(icotool -l "$program/Clipfolio.ico" | wc -l)
icotool -x -o "$work" "$program/Clipfolio.ico"
for f in "$work"/Clipfolio_*.png; do icon_files+=("$f"); done
montage -background "$window" -geometry +6+6 -tile "${count}x1" "${icon_files[@]}" "$work/icon.png"
convert "$program/error.jpg" -resize 80x60! "$work/error-80.png"
convert "$program/error.jpg" -resize 120x90! "$work/error-120.png"
convert "$program/error.jpg" "$work/error-160.png"
montage -background "$window" -geometry +6+6 -tile 4x1 "$program/logo.png" \
  "$work/error-80.png" "$work/error-120.png" "$work/error-160.png" "$work/misc.png"
montage -background "$window" -geometry +6+6 -tile 1x1 "$program/about_logo.png" "$work/about.png"

convert -background "$window" "$work/actual.png" "$work/large.png" "$work/misc.png" \
  \( "$work/about.png" "$work/icon.png" -gravity center +append \) -gravity west -append +repage "$out"
echo "$out"
