#!/usr/bin/env bash
# Takes the AppStream screenshots from the game itself: the window at scale
# 1 on a virtual X server, the title menu, the first place of a new game and
# the inventory, captured with xwd and written as PNG without time stamps.
# Needs Xvfb, xdotool, xwd and ImageMagick's convert.
#
# usage: dist/screenshots/take.sh BUILD_DIR   (writes dist/screenshots/*.png)
set -euo pipefail

game=$(realpath "$1/korvan2")
out=$(realpath "$(dirname "$0")")
source "$out/../../tools/virtual_display.sh"
start_display 1024x768 || { echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2; exit 1; }

cd "$work"
# Square pixels, 720x400, where the game can show the VGA monitor's 4:3.
options=(--window --scale 1 --mute --seed 1)
if "$game" --aspect 1:1 --version > /dev/null 2>&1; then options+=(--aspect 1:1); fi
SDL_AUDIODRIVER=dummy "$game" "${options[@]}" < /dev/null &
pids+=($!)
wid=
for ((i = 0; i < 100; i++)); do
    wid=$(xdotool search --onlyvisible --pid "${pids[1]}" 2> /dev/null | head -1 || true)
    [[ -n $wid ]] && break
    sleep 0.1
done
[[ -n $wid ]] || { echo "the game opened no window" >&2; exit 1; }
xdotool windowfocus --sync "$wid"

# shot NAME: the window as it is once it has stood still for a moment.
shot() {
    sleep 1.5
    xwd -silent -id "$wid" > "$work/$1.xwd"
    /usr/bin/convert "$work/$1.xwd" -strip -define png:exclude-chunks=date,time \
        "$out/$1.png"
    echo "$out/$1.png"
}
keys() { xdotool key --delay 100 "$@"; }

shot title
keys 1
sleep 1
keys Return
shot place
keys i
shot inventory
