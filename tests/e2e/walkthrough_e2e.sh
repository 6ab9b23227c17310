#!/usr/bin/env bash
# The winning way through the whole game, played on the real binary in a
# real terminal: tmux at 80x25 in a UTF-8 locale, the keys of the
# walkthrough typed one by one, and every screen the walkthrough names
# awaited before the next key, up to the victory and the closing lines that
# stay in the terminal after the game.
#
# usage: walkthrough_e2e.sh GAME WALKTHROUGH_KEYS
set -euo pipefail

game=$(realpath "$1")
keys=$(realpath "$2")

source "$(dirname "$0")/../support/tmux.sh"
require_tmux

work=$(mktemp -d)
one_tmux_server

screen() { T capture-pane -p -t walk; }

# Each screen of the walkthrough may take up to 20 s to come.
wait_limit=20

# The game runs in its own world (beside the binary) from an empty
# directory, and its exit code is kept for the end.
mkdir "$work/play"
T new-session -d -s walk -x 80 -y 25 \
    "env -i PATH='$PATH' HOME='$work' TERM=screen LANG=C.UTF-8 LC_ALL=C.UTF-8 \
     ASAN_OPTIONS='${ASAN_OPTIONS:-}' UBSAN_OPTIONS='${UBSAN_OPTIONS:-}' \
     bash --norc --noprofile -c \"cd '$work/play' && '$game'; echo \\\$? > '$work/exit'; sleep 600\""

sent=0
while IFS= read -r line || [[ -n $line ]]; do
    if [[ $line == "? "* ]]; then
        wait_for "${line#? }"
        continue
    fi
    [[ $line == "?en "* ]] && continue
    line=${line%%#*}
    for word in $line; do
        case $word in
            "<up>") T send-keys -t walk Up ;;
            "<down>") T send-keys -t walk Down ;;
            "<left>") T send-keys -t walk Left ;;
            "<right>") T send-keys -t walk Right ;;
            "<enter>") T send-keys -t walk Enter ;;
            "<space>") T send-keys -t walk Space ;;
            *)
                for ((i = 0; i < ${#word}; i++)); do
                    T send-keys -t walk -l "${word:i:1}"
                    sleep 0.02
                done
                ;;
        esac
        sent=$((sent + 1))
        sleep 0.02
    done
done < "$keys"

# After the last Enter the game ends: its two closing lines stay readable.
for ((i = 0; i < 400; i++)); do
    [[ -s $work/exit ]] && break
    sleep 0.05
done
[[ -s $work/exit ]] || fail "the game did not end after the victory"
[[ $(cat "$work/exit") == 0 ]] || fail "the game ended with exit code $(cat "$work/exit")"
wait_for "Dovidenia pri ďalších textovkách od firmy KORVAN."
wait_for "Na trhu čoskoro: \"Organizácia Korvan 3 - Noc v prístave\""
echo "PASS: the whole game won in a real terminal ($sent key words)"
