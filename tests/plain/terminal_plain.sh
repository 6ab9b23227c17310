#!/usr/bin/env bash
# The plain front on a real terminal (tmux): single key presses read raw,
# arrows and a lone Esc decoded as in the terminal game, the lines written
# to the terminal, and the terminal's modes given back as they were, at the
# end of the input (Ctrl-D) and when a signal ends the game.
#
# usage: terminal_plain.sh GAME
set -euo pipefail

game=$(realpath "$1")
source "$(dirname "$0")/../support/tmux.sh"
require_tmux

work=$(mktemp -d)
one_tmux_server
servers=0
T() { tmux -S "$work/tmux-$servers" -f /dev/null "$@"; }

# Everything the pane has shown, its history included.
screen() { T capture-pane -p -S - -t plain; }
count() { screen | grep -cF -- "$1" || true; }

# start NAME: the game in a fresh pane, with the terminal's modes noted
# before and after it, and its exit code.
start() {
    rm -f "$work/before" "$work/after" "$work/exit" "$work/pid"
    T kill-server > /dev/null 2>&1 || true
    # A server of its own for each game: kill-server returns before the old
    # one is gone, and a session started on its socket could reach it dying.
    servers=$((servers + 1))
    mkdir -p "$work/play"
    T new-session -d -s plain -x 80 -y 25 \
        "env -i PATH='$PATH' HOME='$work' TERM=xterm LANG=C.UTF-8 LC_ALL=C.UTF-8 \
         ASAN_OPTIONS='${ASAN_OPTIONS:-}' UBSAN_OPTIONS='${UBSAN_OPTIONS:-}' \
         bash --norc --noprofile -c \"cd '$work/play'; stty -g > '$work/before'; \
           (echo \\\$BASHPID > '$work/pid'; exec '$game' --plain); echo \\\$? > '$work/exit'; \
           stty -g > '$work/after'; sleep 600\""
    T set-option -t plain history-limit 5000 > /dev/null
}
wait_exit() {
    local i
    for ((i = 0; i < 200; i++)); do
        if [[ -s $work/exit && -s $work/after ]]; then return 0; fi
        sleep 0.05
    done
    fail "the game did not end"
}

# bytes_read: how many bytes the game has read so far.
bytes_read() { sed -n 's/^rchar: //p' "/proc/$(cat "$work/pid")/io" 2> /dev/null || echo 0; }
# wait_taken BEFORE: until the game has read more than BEFORE bytes and has
# come to wait for a key with no time limit (poll with a timeout of -1, or
# ppoll without one): whatever it was sent has been taken as keys. Without
# /proc, a pause stands in for it.
wait_taken() {
    local pid i call
    pid=$(cat "$work/pid")
    if [[ ! -r /proc/$pid/syscall ]]; then
        sleep 0.5
        return 0
    fi
    for ((i = 0; i < 600; i++)); do
        if (($(bytes_read) > $1)); then
            read -ra call < "/proc/$pid/syscall" 2> /dev/null || call=()
            case "${call[0]:-} ${call[3]:-}" in
                "7 0xffffffff" | "7 0xffffffffffffffff" | "271 0x0" | "73 0x0") return 0 ;;
            esac
        fi
        sleep 0.05
    done
    fail "the game did not come back to wait for a key"
}

start
wait_for "1 - Nová hra"
T send-keys -t plain 1 Enter
wait_for "Deň: 1, Čas: 8:00, Skóre: 0"
# An arrow: home has no way south.
T send-keys -t plain Down
wait_for "- Na juh sa nedá ísť!"
# A lone Esc leaves the choice dialog; F1 is no command; Left has no way
# either.
T send-keys -t plain o
wait_for "Vyber, čo chceš použiť:"
# The Esc is taken by itself before the next key is sent.
read_before=$(bytes_read)
T send-keys -t plain Escape
wait_taken "$read_before"
T send-keys -t plain F1 Left
wait_for "- Na západ sa nedá ísť!"
[[ $(count "Vyber, čo chceš použiť:") == 1 ]] || fail "the dialog came more than once"
# The command bar is said at the first turn, not again when the turn screen
# comes back after the dialog.
[[ $(count "I - Inventár, D - Ďalší deň") == 1 ]] || fail "the command bar: not once"
# Ctrl-R says the last announcement again, Ctrl-L the whole screen with
# its command bar.
T send-keys -t plain C-r
wait_for_count() {
    local i
    for ((i = 0; i < 100; i++)); do
        [[ $(count "$1") == "$2" ]] && return 0
        sleep 0.1
    done
    fail "not $2 times: $1"
}
wait_for_count "- Na západ sa nedá ísť!" 2
T send-keys -t plain C-l
wait_for_count "I - Inventár, D - Ďalší deň" 2
# At a terminal a key that does nothing is answered: F1 above, and a
# capital letter; Ctrl-K switches the places to whole and back.
[[ $(count "Tento kláves tu nič nerobí.") == 1 ]] || fail "F1 was not answered once"
T send-keys -t plain H
wait_for "Príkazy sú malé písmená."
T send-keys -t plain C-k
wait_for "Miesta vždy celé."
T send-keys -t plain C-k
wait_for "Známe miesta stručne."
# A typed name: each key echoed as it comes, Backspace naming what went.
T send-keys -t plain s
wait_for "Napíš názov hry, ktorú chceš uložiť:"
T send-keys -t plain h r b BSpace a Enter
wait_for "Súbor hra.sav bol uložený/načítaný v poriadku."
screen | grep -A9 -F "Napíš názov hry" | tr '\n' '|' | grep -qF "|h|r|b|zmazané: b|a|" ||
    fail "the typed name was not echoed key by key"
T send-keys -t plain C-d
wait_for "Koniec vstupu: hra sa skončila."
wait_exit
[[ $(cat "$work/exit") == 0 ]] || fail "exit code $(cat "$work/exit") at the end of the input"
cmp -s "$work/before" "$work/after" || fail "the terminal's modes were not given back"
echo "ok: keys from the terminal, the end of the input"

# A signal that ends the game gives the terminal back too.
for sig in TERM HUP PIPE PROF RTMIN+3; do
    start
    wait_for "1 - Nová hra"
    kill -"$sig" "$(cat "$work/pid")"
    wait_exit
    [[ $(cat "$work/exit") != 0 ]] || fail "SIG$sig: exit code 0"
    cmp -s "$work/before" "$work/after" || fail "SIG$sig: the terminal's modes were not given back"
done
echo "ok: the terminal given back after a signal"
