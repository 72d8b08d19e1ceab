#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Reelkeep need,
# and only those that are not installed yet.
#   scripts/install-deps.sh             what building and testing need
#   scripts/install-deps.sh --players   also the default players, so that playing works
#                                       on a fresh machine (the tests never need them)
set -euo pipefail

with_players=no
for arg in "$@"; do
  case "$arg" in
    --players) with_players=yes ;;
    *) echo "usage: $0 [--players]" >&2; exit 2 ;;
  esac
done

packages=(
  build-essential cmake pkg-config git
  libwxgtk3.2-dev libglib2.0-dev libx11-dev libsqlite3-dev sqlite3 libonig-dev libsodium-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  ffmpeg mplayer curl
  xvfb xauth x11-utils openbox xdg-utils dbus-x11 xdotool
  librsvg2-bin imagemagick icoutils groff ghostscript poppler-utils
  python3 fonts-dejavu-core
)
# The players of the default settings: player 1 is "cores/vlc/vlc.exe", player 2
# "cores/smplayer/smplayer.exe"; without them in cores/ the program starts vlc and
# smplayer from PATH.
players=(vlc smplayer)
if [ "$with_players" = yes ]; then
  packages+=("${players[@]}")
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
