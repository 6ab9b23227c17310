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
# The game speaks Slovak here, whatever the developer's own locale says (the
# probe's headless screens are Slovak).
export LC_ALL=C.UTF-8
unset LANGUAGE

source "$(dirname "$0")/../../tools/virtual_display.sh"
require_tools Xvfb xdotool xwd xprop setxkbmap

fail() {
    echo "FAIL: $*"
    for f in "$work"/*.err; do
        [[ -s $f ]] && { echo "--- $f:"; cat "$f"; }
    done
    exit 1
}

# A display of its own, 1600x1000: the window's largest whole scale there
# is 2 with square pixels.
# (-noreset: the keyboard layout set stays when the last client leaves.)
start_display 1600x1000 -noreset || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
# Sanitizer builds: the X and SDL libraries keep allocations to the end,
# and SDL 2.26 reads one byte past the text that it makes of a key with a
# Slovak letter (fixed in later SDL), which the checks of strlen would stop.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:intercept_strlen=0}

"$make_world" "$work/world"
# The probe plays its games headless in a directory of its own, so that its
# saves never touch the window game's.
mkdir "$work/probe"
cd "$work/world"

# start NAME ARGS...: the game in the background, with SDL's audio written
# to NAME.raw and its configuration in config-NAME (or $config); sets pid
# and wid.
start() {
    local name=$1
    shift
    XDG_CONFIG_HOME="${config:-$work/config-$name}" SDL_AUDIODRIVER=disk \
        SDL_DISKAUDIOFILE="$work/$name.raw" \
        "$game" "$@" < /dev/null > "$work/$name.out" 2> "$work/$name.err" &
    pid=$!
    pids+=("$pid")
    await_window "$name"
}

# expect PICTURE [PROBE OPTIONS] KEYS...: until the capture shows the
# screen of the keys (5 s at most). PICTURE is the probe's: a whole scale N,
# N@4:3, fill@4:3 or fill@1:1.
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

# has_property NAME PATTERN: the window's property NAME matches PATTERN
# (grep -E).
has_property() {
    local out
    out=$(xprop -id "$wid" "$1" 2>&1) || fail "xprop $1: $out"
    grep -qE -- "$2" <<< "$out" || fail "$1 is not $2: $(head -3 <<< "$out")"
}

# pointer_is shown|hidden WHEN: the mouse pointer is so within a second.
pointer_is() {
    local i got=""
    for ((i = 0; i < 10; i++)); do
        got=$("$probe" pointer) || fail "the pointer: $got"
        [[ $got == "$1" ]] && return 0
        sleep 0.1
    done
    fail "the pointer is $got $2, not $1"
}

# inside_work_area: the window and its frame lie inside the desktop's work
# area.
inside_work_area() {
    local area frame
    area=($(xprop -root _NET_WORKAREA | grep -oE '[0-9]+' | head -4))
    frame=($(xprop -id "$wid" _NET_FRAME_EXTENTS | grep -oE '[0-9]+'))
    ((${#frame[@]} == 4)) || frame=(0 0 0 0)
    # (xdotool's position of a window in a frame counts the frame twice.)
    local X Y WIDTH HEIGHT
    read -r X Y WIDTH HEIGHT < <(xwininfo -id "$wid" |
        awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
             /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }')
    if ((X - frame[0] < area[0] || Y - frame[2] < area[1] ||
        X + WIDTH + frame[1] > area[0] + area[2] || Y + HEIGHT + frame[3] > area[1] + area[3])); then
        fail "the window at $X,$Y ${WIDTH}x$HEIGHT in a frame of ${frame[*]} leaves the work area ${area[*]}"
    fi
}

# The file that keeps the window as it was: its lines but the comment.
state_of() { grep -v '^#' "$1/korvan2/window" | tr '\n' ' '; }

# closed_by_hangup: the game ends as by a hang-up.
closed_by_hangup() {
    local rc=0
    # (Without the shell's own word on the signal.)
    wait "$pid" 2> /dev/null || rc=$?
    ((rc == 128 + 1)) || fail "closing the window: exit status $rc, expected $((128 + 1)) (SIGHUP)"
}

# start_openbox: a window manager on the display; sets wm_pid. It is ready
# once it has told the number of desktops, which an earlier one killed
# outright has left on the root: that is taken off first.
start_openbox() {
    local i
    xprop -root -remove _NET_NUMBER_OF_DESKTOPS
    XDG_CONFIG_HOME="$work/config" openbox --sm-disable > "$work/openbox.log" 2>&1 &
    wm_pid=$!
    pids+=("$wm_pid")
    for ((i = 0; i < 50; i++)); do
        xdotool get_num_desktops > /dev/null 2>&1 && return 0
        sleep 0.1
    done
    fail "openbox did not start: $(cat "$work/openbox.log")"
}

# --- the window at scale 1 ---------------------------------------------------

# Square pixels at whole scales only, so that every pixel is exact; and a
# Slovak keyboard, whose number row has + ľ š č ť ž ý á í é.
setxkbmap sk
# A window manager killed outright leaves the id of its window on the root;
# the game asks that window in vain, takes it for none, and goes on.
if command -v openbox > /dev/null 2>&1; then
    start_openbox
    kill -KILL "$wm_pid"
    wait "$wm_pid" 2> /dev/null || true
    gone=$(xprop -root _NET_SUPPORTING_WM_CHECK | grep -oE '0x[0-9a-f]+$' || true)
    if [[ -z $gone ]] || xprop -id "$gone" > /dev/null 2>&1; then
        fail "openbox left no window id behind: $(xprop -root _NET_SUPPORTING_WM_CHECK)"
    fi
fi
start run1 --window --scale 1 --aspect 1:1 --integer
eval "$(xdotool getwindowgeometry --shell "$wid")"
[[ "$WIDTH x $HEIGHT" == "720 x 400" ]] || fail "the window at scale 1 is $WIDTH x $HEIGHT"

# The desktop knows the window by the desktop entry's name, has its icon at
# the sizes it asks for, and the smallest size that shows the picture.
has_property WM_CLASS '= "org.example.korvan2", "org.example.korvan2"$'
if [[ ${KORVAN2_WINDOW_ICON:-1} == 1 ]]; then
    for size in 16 24 32 48 64 128; do
        has_property _NET_WM_ICON "Icon \\($size x $size\\)"
    done
else
    echo "SKIP: built without the window's icon (rsvg-convert, zlib)"
fi
has_property WM_NORMAL_HINTS "minimum size: 720 by 400"
echo "ok: WM_CLASS, _NET_WM_ICON at 16 to 128 pixels, a minimum size of 720x400"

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
# bar, black on light grey. On the Slovak layout the number row's first key
# is "+", and yet it is the menu's 1.
keys plus Return
expect 1 --has B0,18,19 --black-on-grey 1,2,3 1 Enter
# North, then the examine dialog opened and closed again.
keys Up
expect 1 1 Enter Up
keys p
expect 1 1 Enter Up p
keys Escape
expect 1 1 Enter Up p Esc
turn=(1 Enter Up p Esc)

# A Slovak letter typed into the save name arrives as its Kamenický byte;
# in a typed name the number row gives the layout's letters (ľ).
keys s
xdotool type --delay 40 "š"
keys lcaron
expect 1 --has A8,8C "${turn[@]}" s 0xA8 0x8C
keys Return
for ((i = 0; i < 50; i++)); do
    [[ -e "$work/world/šľ.sav" ]] && break
    sleep 0.1
done
[[ -e "$work/world/šľ.sav" ]] || fail "no saved game named šľ.sav: $(ls "$work/world")"
echo "ok: saved as šľ.sav"
keys H
turn+=(s 0xA8 0x8C Enter H)
expect 1 "${turn[@]}"

# A save that fails: the error's beep, 700 Hz for 30 delay steps.
keys s
xdotool type --delay 40 "nie/x"
keys Return
turn+=(s nie/x Enter)
expect 1 "${turn[@]}"
keys H
turn+=(H)

# The 0 key of the number row (é on the Slovak layout) with Alt and with
# Ctrl, as the PC's keyboard reader gave them: Alt+0 is an extended key,
# which a typed name leaves out, and Ctrl+0 is nothing at all. On the saved
# game's message Ctrl+0 leaves the message standing; Alt+0 is a key, which
# ends it and is then the next command. Over the picture the mouse pointer
# hides while keys are typed, and shows again when the mouse moves.
xdotool mousemove --window "$wid" 100 100
pointer_is shown "before a key"
keys s
xdotool type --delay 40 "a"
keys alt+eacute ctrl+eacute
xdotool type --delay 40 "b"
keys Return ctrl+eacute
turn+=(s a 0x00 0x81 b Enter)
expect 1 "${turn[@]}"
keys alt+eacute
turn+=(0x00 0x81)
expect 1 "${turn[@]}"
[[ -e "$work/world/ab.sav" ]] || fail "Alt+0 and Ctrl+0 in a typed name: no ab.sav: $(ls "$work/world")"
echo "ok: Alt+0 and Ctrl+0 as the PC's reader gave them"
pointer_is hidden "after the keys"
xdotool mousemove_relative 5 5
pointer_is shown "after the mouse moved"
echo "ok: the pointer hid while keys were typed and came back with the mouse"

# A larger window shows the largest whole scale that fits, centred on
# black; a smaller one goes back to scale 1.
# (Moved to the corner first, so that no part falls off the screen.)
xdotool windowmove --sync "$wid" 0 0
xdotool windowsize --sync "$wid" 1500 900
expect 2 "${turn[@]}"
xdotool windowsize --sync "$wid" 1000 500
expect 1 "${turn[@]}"
# Without a window manager F11 lays the window over the display itself,
# and back.
keys F11
expect 2 --size 1600x1000 "${turn[@]}"
keys F11
expect 1 --size 1000x500 "${turn[@]}"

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

# Closing the window while the game waits for a command asks the game's
# quit question, which "n" answers by going on; so does a close while the
# inventory is shown; closed again on the question, the game ends at once,
# as by a hang-up.
"$probe" close "$wid"
expect 1 "${turn[@]}" x
keys n
turn+=(x n)
expect 1 "${turn[@]}"
keys i
expect 1 "${turn[@]}" i
"$probe" close "$wid"
expect 1 "${turn[@]}" i x
keys n
turn+=(i x n)
expect 1 "${turn[@]}"
"$probe" close "$wid"
expect 1 "${turn[@]}" x
"$probe" close "$wid"
closed_by_hangup
echo "ok: closing the window asked the quit question, on the turn screen and over the inventory, and closing it again ended the game by SIGHUP"
setxkbmap us
# The window is remembered as it was.
[[ $(state_of "$work/config-run1") == "size=1000x500 aspect=1:1 fullscreen=no " ]] ||
    fail "the window's state: $(cat "$work/config-run1/korvan2/window")"

# --- started without a terminal: the window by itself ------------------------

# From here on under a window manager, as on a desktop: full screen is the
# window manager's to give, and without one F11 does nothing.
wm=""
if command -v openbox > /dev/null 2>&1; then
    start_openbox
    wm=openbox
else
    echo "SKIP: openbox is not installed: full screen not tested"
fi

start run2 --mute
# At first, the largest picture at 4:3 that fits nine tenths of the
# display, smoothed sharp; its smallest size is that of scale 1.
expect fill@4:3 --size 1200x900 --colours 28,4
has_property WM_NORMAL_HINTS "minimum size: 720 by 540"
if [[ -n $wm ]]; then
    # A wide window has the picture in its middle; the window manager keeps
    # the window no smaller than scale 1.
    xdotool windowsize --sync "$wid" 1100 600
    expect fill@4:3 --size 1100x600
    xdotool windowsize "$wid" 500 300
    expect fill@4:3 --size 720x540
    xdotool windowsize --sync "$wid" 1200 900
fi
keys 1 Return s
xdotool type --delay 40 "nie/x"
keys Return H
turn=(1 Enter s nie/x Enter H)
expect fill@4:3 "${turn[@]}"
# Muted: the speaker never opened its device.
[[ ! -e $work/run2.raw ]] || fail "--mute: the audio device was opened"
# West twice is the deadly place: its screen, a key, the death screen, Enter
# and the farewell, which stays until a key is pressed.
keys Left Left
turn+=(Left Left)
expect fill@4:3 "${turn[@]}"
if [[ -n $wm ]]; then
    # Full screen with the largest picture that fits, centred on black, and
    # back to the window. The game sees neither key: its screen is still
    # the one that any key ends.
    keys F11
    expect fill@4:3 --size 1600x1000 "${turn[@]}"
    keys alt+Return
    expect fill@4:3 --size 1200x900 "${turn[@]}"
fi
keys H Return
turn+=(H Enter)
expect fill@4:3 --final "${turn[@]}"
sleep 0.3
kill -0 "$pid" 2> /dev/null || fail "the game's last screen did not stay"
if [[ -n $wm ]]; then
    # Nor do they count as the key that ends the last screen.
    keys alt+Return
    expect fill@4:3 --size 1600x1000 --final "${turn[@]}"
    keys F11
    expect fill@4:3 --size 1200x900 --final "${turn[@]}"
    kill -0 "$pid" 2> /dev/null || fail "full screen ended the game's last screen"
    echo "ok: full screen and back, with F11 and Alt+Enter"
fi
keys space
rc=0
wait "$pid" || rc=$?
((rc == 0)) || fail "the game ended with status $rc after its last screen"
echo "ok: the last screen stayed until a key"
[[ $(state_of "$work/config-run2") == "size=1200x900 aspect=4:3 fullscreen=no " ]] ||
    fail "the window's state: $(cat "$work/config-run2/korvan2/window")"

# --- the window as it was, or as the options say --------------------------

# Remembered: square pixels, full screen, and the size out of it; a close on
# the title menu ends the game at once.
mkdir -p "$work/config-run3/korvan2"
full=no
[[ -n $wm ]] && full=yes
printf '%s\n' "size=1000x750" "aspect=1:1" "fullscreen=$full" > "$work/config-run3/korvan2/window"
start run3 --mute
if [[ -n $wm ]]; then
    expect fill@1:1 --size 1600x1000
    keys F11
fi
expect fill@1:1 --size 1000x750
"$probe" close "$wid"
closed_by_hangup
[[ $(state_of "$work/config-run3") == "size=1000x750 aspect=1:1 fullscreen=no " ]] ||
    fail "the window's state: $(cat "$work/config-run3/korvan2/window")"
# The command line wins, and a damaged file is ignored with a note.
echo "size=huge" > "$work/config-run3/korvan2/window"
config=$work/config-run3 start run4 --mute --scale 1
expect 1@4:3 --size 720x540
grep -q "window: riadok 1 sa nedá prečítať, okno ho nepoužije" "$work/run4.err" ||
    fail "no note of the damaged file: $(cat "$work/run4.err")"
"$probe" close "$wid"
closed_by_hangup
echo "ok: the window as it was, the command line first, a damaged file noted"

# --- inside the desktop's work area ------------------------------------------

if [[ -n $wm ]]; then
    # A panel leaves 810 lines of the desktop's 1000: scale 2 with square
    # pixels (800 lines) would fit them, but not with the window's frame.
    "$probe" panel 190 > "$work/panel.out" 2>&1 &
    pids+=($!)
    panel_pid=$!
    for ((i = 0; i < 50; i++)); do
        xprop -root _NET_WORKAREA | grep -q ', 810' && break
        sleep 0.1
    done
    xprop -root _NET_WORKAREA | grep -q ', 810' || fail "no work area of 810 lines: $(xprop -root _NET_WORKAREA)"
    for options in "--integer" "--scale 2" ""; do
        config=$work/config-run5 start run5 --mute --aspect 1:1 $options
        inside_work_area
        [[ -n $options ]] && expect 1 --size 720x400
        "$probe" close "$wid"
        closed_by_hangup
        rm -rf "$work/config-run5"
    done
    # A remembered size larger than that is made smaller.
    mkdir -p "$work/config-run5/korvan2"
    printf '%s\n' "size=1500x1000" "aspect=4:3" "fullscreen=no" > "$work/config-run5/korvan2/window"
    config=$work/config-run5 start run5 --mute
    inside_work_area
    "$probe" close "$wid"
    closed_by_hangup
    echo "ok: --integer, --scale 2, the first window and a remembered one inside the work area, frame and all"
    # Maximised, the window is remembered so, with the size it had before,
    # and opens maximised again; taken back from maximised it has that size.
    start run6 --mute --scale 1
    "$probe" maximise "$wid"
    expect fill@4:3 --size 1600x791
    "$probe" close "$wid"
    closed_by_hangup
    [[ $(state_of "$work/config-run6") == "size=720x540 aspect=4:3 fullscreen=no maximised=yes " ]] ||
        fail "the window's state: $(cat "$work/config-run6/korvan2/window")"
    config=$work/config-run6 start run7 --mute
    has_property _NET_WM_STATE "_NET_WM_STATE_MAXIMIZED_VERT, _NET_WM_STATE_MAXIMIZED_HORZ"
    expect fill@4:3 --size 1600x791
    "$probe" maximise "$wid" off
    expect fill@4:3 --size 720x540
    "$probe" close "$wid"
    closed_by_hangup
    [[ $(state_of "$work/config-run6") == "size=720x540 aspect=4:3 fullscreen=no " ]] ||
        fail "the window's state: $(cat "$work/config-run6/korvan2/window")"
    kill "$panel_pid"
    echo "ok: maximised, remembered and opened so again"
fi

# --- without a sound device -----------------------------------------------------

# ALSA without its configuration has no device: the beep gives our one note
# and nothing of ALSA's own, and leaves no thread or wake-up behind.
printf '' > "$work/no-alsa.conf"
XDG_CONFIG_HOME="$work/config-run8" SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH="$work/no-alsa.conf" \
    "$game" --window < /dev/null > "$work/run8.out" 2> "$work/run8.err" &
pid=$!
pids+=("$pid")
await_window run8
keys 1 Return s
xdotool type --delay 40 "nie/x"
keys Return
expect fill@4:3 1 Enter s nie/x Enter
grep -q "^korvan2: bez zvuku: " "$work/run8.err" || fail "no note of the missing sound device"
[[ $(wc -l < "$work/run8.err") == 1 ]] || fail "more than one line on the error output: $(cat "$work/run8.err")"
threads=$(awk '/^Threads:/ { print $2 }' "/proc/$pid/status")
((threads == 1)) || fail "$threads threads after the beep: $(cat /proc/"$pid"/task/*/comm | tr '\n' ' ')"
switches() { cat /proc/"$pid"/task/*/status | awk '/ctxt_switches/ { n += $2 } END { print n }'; }
before=$(switches)
sleep 1
after=$(switches)
((after - before <= 2)) || fail "the waiting game woke $((after - before)) times in 1 s after the beep"
# The message takes the close as its key and the quit question follows;
# a second close ends the game.
"$probe" close "$wid"
expect fill@4:3 1 Enter s nie/x Enter x
"$probe" close "$wid"
closed_by_hangup
echo "ok: without a sound device one note, one thread and $((after - before)) wake-ups in 1 s"

# --- through OpenGL ------------------------------------------------------------

# Where a graphics card draws, SDL shows the window's pixels through its
# renderer (here Mesa's, on the processor): the same picture, in the same
# place.
XDG_CONFIG_HOME="$work/config-run9" SDL_RENDER_DRIVER=opengl SDL_AUDIODRIVER=disk \
    SDL_DISKAUDIOFILE="$work/run9.raw" "$game" --window --mute < /dev/null > "$work/run9.out" \
    2> "$work/run9.err" &
pid=$!
pids+=("$pid")
for ((i = 0; i < 100; i++)); do
    xdotool search --onlyvisible --pid "$pid" > /dev/null 2>&1 && break
    kill -0 "$pid" 2> /dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2> /dev/null; then
    await_window run9
    [[ -z $wm ]] || inside_work_area
    expect fill@4:3 --size 1200x900
    keys 1 Return Up
    expect fill@4:3 1 Enter Up
    "$probe" close "$wid"
    expect fill@4:3 1 Enter Up x
    "$probe" close "$wid"
    closed_by_hangup
    echo "ok: through OpenGL"
else
    echo "SKIP: no OpenGL here: $(cat "$work/run9.err")"
fi

echo "1 passed, 0 failed"
