#!/usr/bin/env bash
# The window's voice end to end: the real binary with --speak in a window of
# a virtual X server, xdotool's keys, and a stand-in speech service on a
# Unix socket (SPEECHD_ADDRESS) that records what it is asked to say and
# when. Checks what is said at the title menu, the introduction and the
# first turn, that a key cuts off the speech in progress, that F12 turns
# the voice off and on, and that without the service the game says so once
# and plays on. Prints the time from a key to the service receiving the
# text of the screen it brought.
#
# usage: window_speech.sh GAME STANDIN
set -euo pipefail

game=$(realpath "$1")
standin=$(realpath "$2")

source "$(dirname "$0")/../../tools/virtual_display.sh"
require_tools Xvfb xdotool

fail() {
    echo "FAIL: $*"
    for f in "$work"/*.err "$work/said"; do
        [[ -s $f ]] && { echo "--- $f:"; cut -c1-300 "$f"; }
    done
    exit 1
}

start_display 1600x1000 || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
export SDL_AUDIODRIVER=dummy

"$standin" "$work/ssip.sock" "$work/said" 2> "$work/standin.err" &
pids+=($!)
for ((i = 0; i < 50; i++)); do
    [[ -S $work/ssip.sock ]] && break
    sleep 0.1
done
[[ -S $work/ssip.sock ]] || fail "the stand-in service did not start"

# From an empty directory: the world comes from beside the binary.
mkdir "$work/play"
cd "$work/play"

# start NAME SOCKET: the game with --speak talking to SOCKET; sets pid, wid.
start() {
    SPEECHD_ADDRESS="unix_socket:$2" "$game" --speak --seed 1 < /dev/null \
        > "$work/$1.out" 2> "$work/$1.err" &
    pid=$!
    pids+=("$pid")
    await_window "$1"
}

# The texts said so far, one SPEAK a line.
spoken() { grep '^SPEAK ' "$work/said" || true; }
count() { spoken | grep -cF -- "$1" || true; }
# said TEXT [N]: until the service has been asked N times (1) to say TEXT.
said() {
    local n=${2:-1}
    for ((i = 0; i < 100; i++)); do
        (($(count "$1") >= n)) && return 0
        sleep 0.05
    done
    fail "not said${2:+ $n times}: $1"
}

start speak "$work/ssip.sock"
said "1 - Nová hra"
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
grep -q '^CANCEL ' "$work/said" || fail "a key did not cut off the speech"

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
kill -0 "$pid" 2> /dev/null || fail "the game ended"
echo "ok: the window speaks its screens, a key cuts off the speech, F12 turns it off and on"

# No service: one line on the error output, and the game plays on.
start silent "$work/nobody.sock"
sleep 0.3
xdotool key 1
sleep 0.3
xdotool key Return
sleep 0.3
kill -0 "$pid" 2> /dev/null || fail "without the service the game ended"
[[ $(wc -l < "$work/silent.err") == 1 ]] || fail "not one line without the service"
grep -qF "speech-dispatcher" "$work/silent.err" || fail "the line does not name the service"
echo "ok: without the service one line on the error output: $(cat "$work/silent.err")"
