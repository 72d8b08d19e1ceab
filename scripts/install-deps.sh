#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Reelkeep need,
# and only those that are not installed yet.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libwxgtk3.2-dev libglib2.0-dev libx11-dev libsqlite3-dev sqlite3 libonig-dev libsodium-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  ffmpeg mplayer curl
  xvfb xauth x11-utils openbox xdg-utils dbus-x11 xdotool
  librsvg2-bin imagemagick icoutils groff ghostscript poppler-utils
  python3 fonts-dejavu-core
)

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
