#!/usr/bin/env bash
# The real binary in a window of a virtual X server: Xvfb gives the display,
# xdotool types the keys, xwd captures the window and the probe checks every
# pixel of the capture against the screen that the game shows headless after
# the same keys.
#
# usage: window_e2e.sh GAME MAKE_WORLD PROBE
set -euo pipefail

game=$(realpath "$1")
make_world=$(realpath "$2")
probe=$(realpath "$3")

for tool in Xvfb xdotool xwd; do
    if ! command -v "$tool" > /dev/null 2>&1; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

work=$(mktemp -d)
pids=()
cleanup() {
    local p
    for p in "${pids[@]}"; do kill "$p" 2> /dev/null || true; done
    for p in "${pids[@]}"; do wait "$p" 2> /dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    for f in "$work"/*.err; do
        [[ -s $f ]] && { echo "--- $f:"; cat "$f"; }
    done
    exit 1
}

# A display of its own, 1600x1000: the window's largest whole scale there
# is 2.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3> "$work/display" > "$work/xvfb.log" 2>&1 &
pids+=($!)
for ((i = 0; i < 100; i++)); do
    [[ -s $work/display ]] && break
    sleep 0.1
done
[[ -s $work/display ]] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -1 "$work/display")"
unset WAYLAND_DISPLAY
# Sanitizer builds: the X and SDL libraries keep allocations to the end.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}

"$make_world" "$work/world"
# The probe plays its games headless in a directory of its own, so that its
# saves never touch the window game's.
mkdir "$work/probe"
cd "$work/world"

# start NAME ARGS...: the game in the background, with SDL's audio written
# to NAME.raw; sets pid and wid.
start() {
    local name=$1
    shift
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/$name.raw" \
        "$game" "$@" < /dev/null > "$work/$name.out" 2> "$work/$name.err" &
    pid=$!
    pids+=("$pid")
    wid=""
    for ((i = 0; i < 100; i++)); do
        wid=$(xdotool search --onlyvisible --pid "$pid" 2> /dev/null | head -1 || true)
        [[ -n $wid ]] && break
        kill -0 "$pid" 2> /dev/null || fail "$name: the game ended before its window opened"
        sleep 0.1
    done
    [[ -n $wid ]] || fail "$name: no window"
    xdotool windowfocus --sync "$wid"
}

# expect SCALE [PROBE OPTIONS] KEYS...: until the capture shows the
# screen of the keys (5 s at most).
expect() {
    local i out="no capture of the window"
    for ((i = 0; i < 50; i++)); do
        if xwd -silent -id "$wid" > "$work/capture.xwd" 2> /dev/null &&
            out=$(cd "$work/probe" && "$probe" screen "$work/capture.xwd" "$1" "$work/world" "${@:2}" 2>&1); then
            echo "$out"
            return 0
        fi
        sleep 0.1
    done
    echo "$out" | head -40
    fail "the window does not show the screen of: ${*:2}"
}

keys() { xdotool key --delay 40 "$@"; }

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# --- the window at scale 1 ---------------------------------------------------

start run1 --window --scale 1
eval "$(xdotool getwindowgeometry --shell "$wid")"
[[ "$WIDTH x $HEIGHT" == "720 x 400" ]] || fail "the window at scale 1 is $WIDTH x $HEIGHT"

# The title screen: a Slovak letter (á), frame corners and lines with their
# ninth column, all 2000 cells exact.
expect 1 --has A0,DA,C0,C4
# While the game waits for a key it takes no CPU time.
before=$(cpu_ticks "$pid")
sleep 2
after=$(cpu_ticks "$pid")
((after - before <= 1)) || fail "the waiting game took $((after - before)) CPU ticks in 2 s"
echo "ok: $((after - before)) CPU ticks in 2 s of waiting"

# A new game: the turn screen at home, with its shading and its command
# bar, black on light grey.
keys 1 Return
expect 1 --has B0,18,19 --black-on-grey 1,2,3 1 Enter
# North, then the examine dialog opened and closed again.
keys Up
expect 1 1 Enter Up
keys p
expect 1 1 Enter Up p
keys Escape
expect 1 1 Enter Up p Esc
turn=(1 Enter Up p Esc)

# A Slovak letter typed into the save name arrives as its Kamenický byte.
keys s
xdotool type --delay 40 "š"
expect 1 --has A8 "${turn[@]}" s 0xA8
keys Return
for ((i = 0; i < 50; i++)); do
    [[ -e "$work/world/š.sav" ]] && break
    sleep 0.1
done
[[ -e "$work/world/š.sav" ]] || fail "no saved game named š.sav: $(ls "$work/world")"
echo "ok: saved as š.sav"
keys H
turn+=(s 0xA8 Enter H)
expect 1 "${turn[@]}"

# A save that fails: the error's beep, 700 Hz for 30 delay steps.
keys s
xdotool type --delay 40 "nie/x"
keys Return
turn+=(s nie/x Enter)
expect 1 "${turn[@]}"
keys H
turn+=(H)

# A larger window shows the largest whole scale that fits, centred on
# black; a smaller one goes back to scale 1.
# (Moved to the corner first, so that no part falls off the screen.)
xdotool windowmove --sync "$wid" 0 0
xdotool windowsize --sync "$wid" 1500 900
expect 2 "${turn[@]}"
xdotool windowsize --sync "$wid" 1000 500
expect 1 "${turn[@]}"

# The speaker's device closes a second after the tone, and its file is
# then complete.
for ((i = 0; i < 50; i++)); do
    out=$("$probe" tone "$work/run1.raw" 2>&1) && break
    sleep 0.1
done
echo "$out"
"$probe" tone "$work/run1.raw" > /dev/null || fail "the beep: $out"
# With the speaker's device closed again (its file no longer grows),
# waiting takes no CPU time.
size=-1
for ((i = 0; i < 50; i++)); do
    now=$(stat -c %s "$work/run1.raw")
    [[ $now == "$size" ]] && break
    size=$now
    sleep 0.2
done
before=$(cpu_ticks "$pid")
sleep 1
after=$(cpu_ticks "$pid")
((after - before <= 1)) || fail "after the beep the waiting game took $((after - before)) CPU ticks in 1 s"

# Closing the window ends the game at once, as a hang-up.
"$probe" close "$wid"
rc=0
wait "$pid" || rc=$?
((rc == 128 + 1)) || fail "closing the window: exit status $rc, expected $((128 + 1)) (SIGHUP)"
echo "ok: closing the window ended the game by SIGHUP"

# --- started without a terminal: the window by itself ------------------------

# From here on under a window manager, as on a desktop: full screen is the
# window manager's to give, and without one F11 does nothing.
wm=""
if command -v openbox > /dev/null 2>&1; then
    XDG_CONFIG_HOME="$work/config" openbox --sm-disable > "$work/openbox.log" 2>&1 &
    pids+=($!)
    for ((i = 0; i < 50; i++)); do
        xdotool get_num_desktops > /dev/null 2>&1 && wm=openbox && break
        sleep 0.1
    done
    [[ -n $wm ]] || fail "openbox did not start: $(cat "$work/openbox.log")"
else
    echo "SKIP: openbox is not installed: full screen not tested"
fi

start run2 --mute
# The largest whole scale that fits the display.
expect 2 --size 1440x800
keys 1 Return s
xdotool type --delay 40 "nie/x"
keys Return H
turn=(1 Enter s nie/x Enter H)
expect 2 "${turn[@]}"
# Muted: the speaker never opened its device.
[[ ! -e $work/run2.raw ]] || fail "--mute: the audio device was opened"
# West twice is the deadly place: its screen, a key, the death screen, Enter
# and the farewell, which stays until a key is pressed.
keys Left Left
turn+=(Left Left)
expect 2 "${turn[@]}"
if [[ -n $wm ]]; then
    # Full screen at the largest whole scale that fits, centred on black,
    # and back to the window. The game sees neither key: its screen is
    # still the one that any key ends.
    keys F11
    expect 2 --size 1600x1000 "${turn[@]}"
    keys alt+Return
    expect 2 --size 1440x800 "${turn[@]}"
fi
keys H Return
turn+=(H Enter)
expect 2 --final "${turn[@]}"
sleep 0.3
kill -0 "$pid" 2> /dev/null || fail "the game's last screen did not stay"
if [[ -n $wm ]]; then
    # Nor do they count as the key that ends the last screen.
    keys alt+Return
    expect 2 --size 1600x1000 --final "${turn[@]}"
    keys F11
    expect 2 --size 1440x800 --final "${turn[@]}"
    kill -0 "$pid" 2> /dev/null || fail "full screen ended the game's last screen"
    echo "ok: full screen and back, with F11 and Alt+Enter"
fi
keys space
rc=0
wait "$pid" || rc=$?
((rc == 0)) || fail "the game ended with status $rc after its last screen"
echo "ok: the last screen stayed until a key"

echo "1 passed, 0 failed"
