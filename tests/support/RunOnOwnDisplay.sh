#!/bin/sh
# Runs one window test on an X server of its own (Xvfb, 1280x1024, 24 bits), so that
# window tests run side by side and each screenshot shows only that test's windows.
#   RunOnOwnDisplay.sh [--window-manager] program [arguments]
# With --window-manager, openbox manages the windows, as on a user's desktop.
# The server picks a free display number itself (-displayfd), so parallel runs never
# race for one.
set -u

window_manager=no
if [ "${1:-}" = --window-manager ]; then
  window_manager=yes
  shift
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/reelkeep-display.XXXXXX")
xvfb_pid=
wm_pid=
cleanup() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Waits up to 60 s (a machine loaded twice over still makes it) for a condition.
wait_for() {
  tries=0
  while ! eval "$1"; do
    tries=$((tries + 1))
    if [ $tries -ge 1200 ]; then
      return 1
    fi
    sleep 0.05
  done
}

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" \
  >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
if ! wait_for '[ -s "$work/display" ] || ! kill -0 $xvfb_pid 2>/dev/null' ||
  [ ! -s "$work/display" ]; then
  echo "RunOnOwnDisplay: Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 2
fi
DISPLAY=:$(head -n 1 "$work/display")
export DISPLAY

if [ $window_manager = yes ]; then
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  # openbox names itself on the root window once it manages the screen.
  if ! wait_for 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"'; then
    echo "RunOnOwnDisplay: openbox did not start:" >&2
    cat "$work/openbox.log" >&2
    exit 2
  fi
fi

"$@"
status=$?
exit $status
