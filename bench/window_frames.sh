#!/usr/bin/env bash
# The window on a virtual display without a graphics driver (the software
# renderer), under Openbox: in the window it opens with and full screen, the
# time from a key to its frame and the processor time of a step on the turn
# screen (korvan2-frame-timer: each step walks north or south and changes
# the screen), then the game's resident size and threads. Extra arguments are
# set in the game's environment (e.g. SDL_RENDER_DRIVER=opengl).
#
# usage: window_frames.sh GAME [--desktop WxH] [NAME=VALUE...]
#   The desktop is 2560x1440 unless given; the timer is korvan2-frame-timer
#   of the game's build tree, or $KORVAN2_FRAME_TIMER.
set -euo pipefail
game=$(realpath "$1")
shift
desktop=2560x1440
if [[ ${1:-} == --desktop ]]; then
    desktop=$2
    shift 2
fi
timer=${KORVAN2_FRAME_TIMER:-$(dirname "$game")/bench/korvan2-frame-timer}
[[ -x $timer ]] || { echo "no frame timer at $timer (needs libxtst-dev and libxdamage-dev)" >&2; exit 1; }
source "$(dirname "$0")/../tools/virtual_display.sh"
require_tools Xvfb xdotool openbox
start_display "$desktop" || { echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2; exit 1; }
XDG_CONFIG_HOME="$work/config" openbox --sm-disable > /dev/null 2>&1 &
pids+=($!)
for ((i = 0; i < 100; i++)); do xdotool get_num_desktops > /dev/null 2>&1 && break; sleep 0.05; done
cd "$work"
env XDG_CONFIG_HOME="$work/config" "$@" "$game" --window --mute --seed 1 > /dev/null 2>&1 &
game_pid=$!
pids+=("$game_pid")
window=$(xdotool search --sync --onlyvisible --pid "$game_pid" | head -1)
xdotool windowfocus --sync "$window"
key() { xdotool key --window "$window" "$1"; sleep "${2:-0.15}"; }
key 1 0.3
key Return 0.5
size() { xdotool getwindowgeometry "$window" | awk '/Geometry/ { print $2 }'; }
echo "desktop $desktop, window $(size): $("$timer" "$window" "$game_pid" 20 Up Down)"
key F11 0.7
echo "desktop $desktop, full screen $(size): $("$timer" "$window" "$game_pid" 20 Up Down)"
grep -E '^(VmRSS|VmHWM|Threads)' "/proc/$game_pid/status" | tr -s ' \t' ' ' | tr '\n' ' '
echo
