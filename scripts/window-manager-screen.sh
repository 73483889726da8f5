#!/usr/bin/env bash
# Runs a command on a virtual X screen of the given size with a window
# manager (openbox), as a desk's screen is, then closes both:
#   scripts/window-manager-screen.sh 1366x768 COMMAND [ARGUMENTS...]
# The command gets DISPLAY and QT_QPA_PLATFORM=xcb; its exit status is the
# script's. Without Xvfb or openbox it says so and exits 77 (a skipped test).
set -euo pipefail
size=$1
shift
for tool in Xvfb openbox xdpyinfo xprop; do
  if ! command -v "$tool" > /dev/null; then
    echo "skipped: $tool is not installed (scripts/install-deps.sh installs it)"
    exit 77
  fi
done
# The server takes a display number nobody uses and tells which: other
# screens may start at the same moment, and a number looked for first could
# be taken by two of them. It must not reset when its last client leaves:
# the window manager, connecting just after the check below has left, would
# meet a server in the middle of its reset and give up.
config=$(mktemp -d)
Xvfb -displayfd 3 -noreset -screen 0 "${size}x24" -nolisten tcp 3> "$config/display" > /dev/null 2>&1 &
server=$!
manager=
finish() {
  [ -n "$manager" ] && kill "$manager" 2> /dev/null && wait "$manager" 2> /dev/null
  kill "$server" 2> /dev/null
  wait "$server" 2> /dev/null || true
  rm -rf "$config"
}
trap finish EXIT
for _ in $(seq 100); do
  [ -s "$config/display" ] && break
  sleep 0.1
done
if [ ! -s "$config/display" ]; then
  echo "the virtual X server did not start"
  exit 1
fi
display=":$(head -n 1 "$config/display")"
for _ in $(seq 100); do
  xdpyinfo -display "$display" > /dev/null 2>&1 && break
  sleep 0.1
done
# A configuration of its own keeps openbox from reading or writing the user's.
XDG_CONFIG_HOME="$config" XDG_CACHE_HOME="$config" DISPLAY="$display" openbox --sm-disable > /dev/null 2>&1 &
manager=$!
# The window manager has taken the screen once it names itself on the root window.
for _ in $(seq 100); do
  xprop -display "$display" -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id' && break
  sleep 0.1
done
status=0
DISPLAY="$display" QT_QPA_PLATFORM=xcb "$@" || status=$?
exit "$status"
