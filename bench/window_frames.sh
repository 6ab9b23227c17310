#!/usr/bin/env bash
# The window full screen on a virtual display of 2560x1440 without a
# graphics driver: its resident size and threads, and the processor time,
# context switches and wall time of 40 steps on the turn screen (each step
# draws the window anew). Extra arguments are set in the game's environment
# (e.g. SDL_RENDER_DRIVER=opengl).
#
# usage: window_frames.sh GAME [NAME=VALUE...]
set -euo pipefail
game=$(realpath "$1")
shift
source "$(dirname "$0")/../tools/virtual_display.sh"
require_tools Xvfb xdotool
start_display 2560x1440 || { echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2; exit 1; }
# Full screen is the window manager's to give.
if command -v openbox > /dev/null 2>&1; then
    XDG_CONFIG_HOME="$work/config" openbox --sm-disable > /dev/null 2>&1 &
    pids+=($!)
    for ((i = 0; i < 100; i++)); do xdotool get_num_desktops > /dev/null 2>&1 && break; sleep 0.05; done
else
    echo "openbox is not installed: the window stays at its first size" >&2
fi
cd "$work"
env "$@" "$game" --window --mute --seed 1 > /dev/null 2>&1 &
game_pid=$!
pids+=("$game_pid")
window=$(xdotool search --sync --onlyvisible --pid "$game_pid" | head -1)
key() { xdotool key --window "$window" "$1"; sleep "${2:-0.15}"; }
key F11 0.5
echo "window: $(xdotool getwindowgeometry "$window" | awk '/Geometry/ { print $2 }')"
key 1 0.3
key Return 0.5
# processor ticks (user + system) and context switches of the game
ticks() { awk '{ print $14 + $15 }' "/proc/$game_pid/stat"; }
switches() {
    awk '/ctxt_switches/ { n += $2 } END { print n }' "/proc/$game_pid/status"
}
t0=$(ticks) c0=$(switches) w0=$(date +%s%N)
for ((i = 0; i < 20; i++)); do
    key Up
    key Down
done
t1=$(ticks) c1=$(switches) w1=$(date +%s%N)
hz=$(getconf CLK_TCK)
awk -v t="$((t1 - t0))" -v hz="$hz" -v c="$((c1 - c0))" \
    'BEGIN { printf "per step: %.2f ms of processor time, %.1f context switches\n", t * 1000 / hz / 40, c / 40 }'
grep -E '^(VmRSS|VmHWM|Threads)' "/proc/$game_pid/status" | tr -s ' \t' ' ' | tr '\n' ' '
echo
