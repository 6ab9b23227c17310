#!/usr/bin/env bash
# The window's voice end to end: the real binary with --speak in a window of
# a virtual X server, xdotool's keys, and a stand-in speech service on a
# Unix socket (SPEECHD_ADDRESS) that records what it is asked to say and
# when. Checks what is said at the title menu, the introduction and the
# first turn, that a key cuts off the speech in progress, that F12 turns
# the voice off and on, that Ctrl-R and Ctrl-L say what the plain front
# says for them, that the service is started where nothing listens, that
# without it the game says so on one line and plays on; that a service
# that answers late, never, with nonsense, or dies never keeps the window
# from drawing the next screen within 100 ms of a key, that a lost voice
# says so once with a line and a tone and comes back with the service; and
# that where the desktop says its screen reader is on, the window speaks
# unasked. Prints the time from a key to the service receiving the text of
# the screen it brought, and from a key to the window's drawing.
#
# usage: window_speech.sh GAME STANDIN PROBE A11Y_STANDIN
set -euo pipefail

game=$(realpath "$1")
standin=$(realpath "$2")
# The game speaks Slovak here unless told otherwise, whatever the
# developer's own locale says.
export LC_ALL=C.UTF-8
unset LANGUAGE
probe=$(realpath "$3")
a11y=$(realpath "$4")

source "$(dirname "$0")/../../tools/virtual_display.sh"
require_tools Xvfb xdotool tmux

fail() {
    echo "FAIL: $*"
    for f in "$work"/*.err "$work"/*.said "$work/plain.out"; do
        [[ -s $f ]] && { echo "--- $f:"; cut -c1-300 "$f" | tail -40; }
    done
    exit 1
}

start_display 1600x1000 || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
export SDL_AUDIODRIVER=dummy
# No session bus of the machine's: whether a screen reader is on is this
# test's to say.
export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus
# Nothing here starts the machine's own speech service: where the game
# would start one, it starts this, which records how it was asked and
# runs a stand-in at the socket it was given.
cat > "$work/spawn" << EOF
#!/bin/sh
echo "\$*" >> "$work/spawned"
[ "\$1 \$2 \$3 \$4" = "--spawn --communication-method unix_socket --socket-path" ] || exit 3
"$standin" "\$5" "$work/spawned.said" 2> /dev/null &
while [ ! -S "\$5" ]; do sleep 0.05; done
EOF
chmod +x "$work/spawn"
export SPEECHD_CMD=$work/spawn

# service NAME [OPTION...]: a stand-in at $work/NAME.sock recording in
# $work/NAME.said; sets spid.
service() {
    local name=$1 i
    shift
    rm -f "$work/$name.sock"
    "$standin" "$work/$name.sock" "$work/$name.said" "$@" 2> "$work/standin-$name.err" &
    spid=$!
    pids+=("$spid")
    for ((i = 0; i < 50; i++)); do
        [[ -S $work/$name.sock ]] && return 0
        sleep 0.1
    done
    fail "the stand-in service $name did not start"
}

# From an empty directory: the world comes from beside the binary.
mkdir "$work/play"
cd "$work/play"

# start NAME SOCKET [OPTION...]: the game with --speak talking to SOCKET
# (its audio, if any, in $work/NAME.raw); sets pid, wid.
start() {
    local name=$1 socket=$2
    shift 2
    SPEECHD_ADDRESS="unix_socket:$socket" SDL_DISKAUDIOFILE="$work/$name.raw" \
        XDG_CONFIG_HOME="$work/config-$name" \
        "$game" --seed 1 "$@" < /dev/null > "$work/$name.out" 2> "$work/$name.err" &
    pid=$!
    pids+=("$pid")
    await_window "$name"
}

# The service whose log the checks below read.
log=$work/speak.said
# The texts said so far, one SPEAK a line.
spoken() { grep '^SPEAK ' "$log" 2> /dev/null || true; }
count() { spoken | grep -cF -- "$1" || true; }
# said TEXT [N [SECONDS]]: until the service has been asked N times (1) to
# say TEXT, at most SECONDS (5).
said() {
    local n=${2:-1} limit=${3:-5} i
    for ((i = 0; i < limit * 20; i++)); do
        (($(count "$1") >= n)) && return 0
        sleep 0.05
    done
    fail "not said${2:+ $n times} within ${limit}s: $1"
}
# The text of the last SPEAK, its lines as lines.
last_said() { spoken | tail -1 | cut -d' ' -f3- | sed 's/\\n/\n/g'; }
# drawn KEY...: each key pressed; fails unless the window drew within
# 100 ms of each. Prints the times.
drawn() {
    local out
    out=$("$probe" drawn "$wid" 100 "$@" 2>&1) || fail "not drawn in time: $(echo $out)"
    echo "$out" | sed 's/ ms$//; s/.*: //' | tr '\n' ' '
}
kill_service() { { kill -9 "$spid" && wait "$spid"; } 2> /dev/null || true; }
alive() { kill -0 "$pid" 2> /dev/null || fail "the game ended ($1)"; }
# lines NAME N TEXT: the game's error output has N lines of its own, the
# last holding TEXT (within 10 s). SDL's disk audio adds lines of its own.
lines() {
    local i
    for ((i = 0; i < 200; i++)); do
        [[ $(grep -c '^korvan2: ' "$work/$1.err") == "$2" ]] &&
            grep '^korvan2: ' "$work/$1.err" | tail -1 | grep -qF -- "$3" && return 0
        sleep 0.05
    done
    fail "$1: the error output is not $2 line(s) with: $3"
}

# In English the window asks the service for English and speaks English.
log=$work/english.said
service english
start english "$work/english.sock" --speak --language en
said "1 - New game"
grep -qxF "# SET self LANGUAGE en" "$log" || fail "the service was not asked for English"
xdotool key 1
said "After Zazu Rodad left the state police and became a private detective"
kill "$pid"
wait "$pid" 2> /dev/null || true
kill_service
echo "ok: in English the window asks the service for English and speaks it"

log=$work/speak.said
service speak
start speak "$work/speak.sock" --speak
said "1 - Nová hra"
grep -qxF "# SET self LANGUAGE sk" "$log" || fail "the service was not asked for Slovak"
xdotool key 1
said "Potom, čo Zazu Rodad vystúpil zo služieb štátnej polície"
xdotool key Return
said "Si doma."
turn=$(spoken | grep -F "Si doma." | head -1)
for want in "Vidíš: telefónny zoznam a telefón." "Môžeš ísť na: sever, východ," \
    "Deň: 1, Čas: 8:00, Skóre: 0" "Choď na: hore - Sever, dole - Juh"; do
    [[ $turn == *"$want"* ]] || fail "the first turn does not say: $want"
done
# The service was asked to stop the introduction when its key came.
grep -q '^CANCEL ' "$log" || fail "a key did not cut off the speech"

# The time from a key to the text of the screen it brings, walking to the
# street and back home ten times.
times=()
for ((k = 1; k <= 10; k++)); do
    before=$(count "Stojíš na Dunajskej ulici")
    t0=$(date +%s%N)
    xdotool key Up
    said "Stojíš na Dunajskej ulici" $((before + 1))
    t1=$(spoken | grep -F "Stojíš na Dunajskej ulici" | tail -1 | cut -d' ' -f2)
    times+=($(((t1 - t0) / 1000)))
    xdotool key Down
    said "Si doma." $((k + 1))
done
sorted=$(printf '%s\n' "${times[@]}" | sort -n)
echo "key to speech service: median $(echo "$sorted" | sed -n 5p) µs," \
    "min $(echo "$sorted" | head -1) µs, max $(echo "$sorted" | tail -1) µs (10 keys)"

n=$(spoken | wc -l)
xdotool key ctrl+l
for ((i = 0; i < 100; i++)); do
    (($(spoken | wc -l) > n)) && break
    sleep 0.05
done
window_whole=$(last_said)
[[ $window_whole == "Si doma."*"Deň: 1, Čas: "*"Choď na: hore - Sever"* ]] || fail "Ctrl-L: $window_whole"

# F12 turns the voice off: a message said then goes unsaid; F12 again
# turns it on.
xdotool key F12
said "Reč vypnutá."
xdotool key h
sleep 0.5
[[ $(count "Čo by si asi chcel nájsť u seba doma") == 0 ]] || fail "spoken with the voice off"
xdotool key F12
said "Reč zapnutá."
xdotool key h
said "Čo by si asi chcel nájsť u seba doma"
alive "F12"
echo "ok: the window speaks its screens, a key cuts off the speech, F12 turns it off and on"

# Ctrl-R says the last announcement again (here the message of h), Ctrl-L
# the whole screen (the turn screen, before it): what the plain front says
# for them after the same keys, in a terminal.
xdotool key ctrl+r
said "Čo by si asi chcel nájsť u seba doma" 2
window_repeat=$(last_said)
alive "Ctrl-R and Ctrl-L"

T() { tmux -S "$work/tmux" -f /dev/null "$@"; }
T new-session -d -s plain -x 80 -y 25 \
    "env -i PATH='$PATH' HOME='$work' TERM=xterm LANG=C.UTF-8 LC_ALL=C.UTF-8 \
     ASAN_OPTIONS='${ASAN_OPTIONS:-}' UBSAN_OPTIONS='${UBSAN_OPTIONS:-}' \
     '$game' --plain --seed 1 > '$work/plain.out' 2> '$work/plain.err'; sleep 600"
pids+=("$(T display -p -t plain '#{pid}')")
# plain_said TEXT N: until the plain front has written TEXT N times.
plain_said() {
    local i
    for ((i = 0; i < 100; i++)); do
        (($(grep -cF -- "$1" "$work/plain.out" 2> /dev/null || true) >= $2)) && return 0
        sleep 0.05
    done
    fail "the plain front did not write: $1"
}
plain_blocks() { awk -v RS= 'END { print NR }' "$work/plain.out"; }
plain_said "1 - Nová hra" 1
T send-keys -t plain 1
plain_said "Potom, čo Zazu Rodad" 1
T send-keys -t plain Enter
plain_said "Si doma." 1
for ((k = 1; k <= 10; k++)); do
    T send-keys -t plain Up
    plain_said "Stojíš na Dunajskej ulici" "$k"
    T send-keys -t plain Down
    plain_said "Si doma." $((k + 1))
done
b=$(plain_blocks)
T send-keys -t plain C-l
plain_said "Choď na: hore - Sever" 2
sleep 0.2
plain_whole=$(awk -v RS= -v n=$((b + 1)) 'NR == n' "$work/plain.out")
T send-keys -t plain h
plain_said "Čo by si asi chcel nájsť u seba doma" 1
T send-keys -t plain h
plain_said "Čo by si asi chcel nájsť u seba doma" 2
b=$(plain_blocks)
T send-keys -t plain C-r
plain_said "Čo by si asi chcel nájsť u seba doma" 3
sleep 0.2
plain_repeat=$(awk -v RS= -v n=$((b + 1)) 'NR == n' "$work/plain.out")
T kill-server
[[ $window_repeat == "$plain_repeat" ]] ||
    fail "Ctrl-R in the window: <$window_repeat>, in plain text: <$plain_repeat>"
[[ $window_whole == "$plain_whole" ]] ||
    fail "Ctrl-L in the window: <$window_whole>, in plain text: <$plain_whole>"
echo "ok: Ctrl-R and Ctrl-L say what the plain front says ($(echo "$plain_whole" | wc -l) lines for the whole screen)"

# A key that does nothing is answered in the window as at a terminal (the
# first z closes the message of h, the second is pressed at the place);
# Ctrl-K has every place said whole from then on, and the window keeps
# that for its next start.
xdotool key z
sleep 0.2
xdotool key z
said "Tento kláves tu nič nerobí."
xdotool key ctrl+k
said "Miesta vždy celé."
xdotool key Up
said "Po chodníku sa ponáhľajú ľudia s taškami"
alive "Ctrl-K"
"$probe" close "$wid"
"$probe" close "$wid"
for ((i = 0; i < 100; i++)); do
    kill -0 "$pid" 2> /dev/null || break
    sleep 0.05
done
grep -qx "places=whole" "$work/config-speak/korvan2/window" ||
    fail "Ctrl-K was not remembered: $(cat "$work/config-speak/korvan2/window" 2>&1)"
# Started again so: home, heard before, comes back whole.
log=$work/again.said
service again
mkdir -p "$work/config-again/korvan2"
cp "$work/config-speak/korvan2/window" "$work/config-again/korvan2/window"
start again "$work/again.sock" --speak
said "1 - Nová hra"
xdotool key 1
said "Potom, čo Zazu Rodad"
xdotool key Return
said "Si doma."
xdotool key Up
said "Stojíš na Dunajskej ulici"
xdotool key Down
said "Teda doma... v podnájme" 2
kill "$pid" "$spid"
echo "ok: a key that does nothing is answered, Ctrl-K says every place whole, and the window keeps it"

# A service that dies: the window draws on, says once that the voice is
# lost (a line and a low tone), and speaks again when the service is back,
# by itself or at once on F12.
log=$work/die.said
service die
SDL_AUDIODRIVER=disk start die "$work/die.sock" --speak
said "1 - Nová hra"
xdotool key 1
said "Potom, čo Zazu Rodad"
xdotool key Return
said "Si doma."
kill_service
echo "dead service, key to drawing (ms): $(drawn Up Down Up Down)"
lines die 1 "hlasová služba (speech-dispatcher) stíchla (zavrela spojenie)"
for ((i = 0; i < 50; i++)); do
    "$probe" tone "$work/die.raw" 220 150 > /dev/null 2>&1 && break
    sleep 0.1
done
"$probe" tone "$work/die.raw" 220 150 > "$work/tone.out" || fail "the lost voice's tone: $(cat "$work/tone.out")"
before=$(count "Si doma.")
service die
t0=$(date +%s%N)
said "Si doma." $((before + 1)) 8
echo "ok: back $((($(date +%s%N) - t0) / 1000000)) ms after the service, saying where the game is"
xdotool key Up
said "Stojíš na Dunajskej ulici"
kill_service
xdotool key Down
lines die 2 "stíchla"
# Past the first look for it again, so that F12 comes first.
sleep 1.5
service die
t0=$(date +%s%N)
xdotool key F12
said "Reč zapnutá." 1 2
echo "ok: F12 finds the service again in $((($(date +%s%N) - t0) / 1000000)) ms"
alive "the service died"

# A service that answers late, never, or with nonsense: the window draws
# every screen in time and plays on, and the voice's end is one line.
for fault in "slow --delay 2000" "silent --silent" "garbled --garbage"; do
    read -r name option value <<< "$fault"
    log=$work/$name.said
    service "$name" $option $value
    start "$name" "$work/$name.sock" --speak
    sleep 0.5
    first=$(drawn 1)
    sleep 0.5
    echo "$name service, key to drawing (ms): $first$(drawn Return Up Down Up Down Up Down)"
    alive "$name service"
    case $name in
        slow)
            # The newest screen is said, late, and those it replaced never.
            for ((i = 0; i < 600; i++)); do
                last_said | grep -qF "Si doma." && break
                sleep 0.05
            done
            last_said | grep -qF "Si doma." || fail "the slow service was not given the newest screen"
            (($(count "Stojíš na Dunajskej") < 3)) || fail "the slow service was given every screen"
            [[ -z $(cat "$work/slow.err") ]] || fail "the slow service counted as lost"
            echo "ok: the slow service said $(spoken | wc -l) of the 9 screens, the last one last"
            ;;
        silent) lines silent 1 "nie je dostupná (socket $work/silent.sock: neodpovedá)" ;;
        garbled) lines garbled 1 "nie je dostupná (socket $work/garbled.sock: odpovedá nezrozumiteľne)" ;;
    esac
    kill "$pid" "$spid"
done
echo "ok: a slow, silent, garbled or dead service never holds the window"

# Nothing at the address: the service is started there, as its library
# starts it.
log=$work/spawned.said
start spawned "$work/spawned.sock" --speak
said "1 - Nová hra"
grep -qxF -- "--spawn --communication-method unix_socket --socket-path $work/spawned.sock" \
    "$work/spawned" || fail "the service was started otherwise: $(cat "$work/spawned")"
pids+=($(pgrep -f "$standin $work/spawned.sock" || true))
kill "$pid"
echo "ok: the service is started where nothing listens"

# No service, and none to start: one line on the error output, in our
# words with the starter's own, and the game plays on.
cat > "$work/nospawn" << 'EOF'
#!/bin/sh
printf 'Autospawn failed: Mismatch in soc\nket path\n' >&2
exit 1
EOF
chmod +x "$work/nospawn"
SPEECHD_CMD=$work/nospawn start nobody "$work/nobody.sock" --speak
sleep 0.3
xdotool key 1
sleep 0.3
xdotool key Return
sleep 0.3
alive "without the service"
[[ $(wc -l < "$work/nobody.err") == 1 ]] || fail "not one line without the service"
grep -qF "speech-dispatcher" "$work/nobody.err" || fail "the line does not name the service"
grep -qF "sa nespustil: Autospawn failed: Mismatch in soc ket path); hra pokračuje bez reči." \
    "$work/nobody.err" || fail "the starter's words are not on the line"
echo "ok: without the service one line on the error output: $(cat "$work/nobody.err")"
kill "$pid"

# The desktop's screen reader: on, the window speaks without --speak and
# says once how to turn it off; off, it stays silent until F12.
if ! command -v dbus-daemon > /dev/null; then
    echo "skipped: the screen reader (no dbus-daemon)"
    exit 0
fi
dbus-daemon --session --nofork --nopidfile --print-address=3 3> "$work/bus" 2> /dev/null &
pids+=($!)
for ((i = 0; i < 50; i++)); do
    [[ -s $work/bus ]] && break
    sleep 0.1
done
export DBUS_SESSION_BUS_ADDRESS=$(head -1 "$work/bus")
for reader in true false; do
    "$a11y" "$reader" > "$work/a11y.out" &
    apid=$!
    pids+=("$apid")
    for ((i = 0; i < 50; i++)); do
        grep -q ready "$work/a11y.out" && break
        kill -0 "$apid" 2> /dev/null || break
        sleep 0.1
    done
    if ! grep -q ready "$work/a11y.out"; then
        grep -q "without libdbus" "$work/a11y.out" || fail "the accessibility stand-in did not start"
        echo "skipped: the screen reader (built without libdbus)"
        exit 0
    fi
    log=$work/reader-$reader.said
    service "reader-$reader"
    start "reader-$reader" "$work/reader-$reader.sock"
    if [[ $reader == true ]]; then
        said "Kláves F12 reč vypne aj zapne."
        last_said | grep -qF "1 - Nová hra" || fail "the hint came without the menu"
        xdotool key 1
        said "Potom, čo Zazu Rodad"
        [[ $(count "Kláves F12") == 1 ]] || fail "the hint was said more than once"
        echo "ok: with the screen reader on, the window speaks unasked, and says once how to stop it"
    else
        sleep 1.5
        [[ $(spoken | wc -l) == 0 && ! -s $work/reader-false.err ]] ||
            fail "spoken with the screen reader off"
        xdotool key F12
        said "Reč zapnutá."
        echo "ok: with the screen reader off, the window is silent until F12"
    fi
    kill "$pid" "$apid" "$spid"
    wait "$apid" 2> /dev/null || true
done
