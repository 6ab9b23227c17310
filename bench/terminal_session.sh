#!/usr/bin/env bash
# A fixed session of the terminal front in tmux: the title, a new game, 20
# steps (north and south by turns) and 5 repaints (Ctrl-L), then the end.
# Prints the bytes the game sends to the terminal for each step and each
# repaint; with CALLGRIND=1 the game runs under callgrind and the script
# also prints its instructions for the whole session. WIRE_DIR=DIR keeps
# the bytes sent, as DIR/TERM.wire, and what the pane showed after each key,
# as DIR/TERM.screens.
#
# usage: terminal_session.sh GAME [TERM...]   (default: screen tmux-256color xterm-256color)
set -euo pipefail

game=$(realpath "$1")
shift
terms=("$@")
[[ ${#terms[@]} -gt 0 ]] || terms=(screen tmux-256color xterm-256color)
command -v tmux > /dev/null || { echo "tmux is not installed" >&2; exit 77; }

work=$(mktemp -d)
T() { tmux -S "$work/tmux" -f /dev/null "$@"; }
trap 'T kill-server > /dev/null 2>&1 || true; rm -rf "$work"' EXIT

bytes() { stat -c %s "$work/wire"; }
# What the pane shows (the colours of blanks may differ between a screen
# drawn whole and the same screen drawn in parts).
pane() { T capture-pane -p -t game; }
# How often the game has cleared the screen: each repaint begins so.
clears() { { grep -aoF -- "$clear" "$work/wire" 2> /dev/null || true; } | wc -l; }
# KEY WANTED...: sends the key and waits until the pane shows what the game
# answers, by its content, not by a time: the screen WANTED (a capture),
# or, with "anew", the screen it showed again after clearing it.
press() {
    local key=$1 wanted=$2 anew=${3:-} before i
    before=$(clears)
    T send-keys -t game "$key"
    for ((i = 0; i < 1200; i++)); do
        if [[ -z $anew || $(clears) -gt $before ]] && [[ $(pane) == "$wanted" ]]; then
            # WIRE_DIR: what the pane shows after each key, with its colours
            [[ -z ${WIRE_DIR:-} ]] || T capture-pane -p -e -t game >> "$work/screens"
            return 0
        fi
        sleep 0.05
    done
    echo "no frame after the key $key" >&2
    T capture-pane -p -t game >&2
    exit 1
}
# KEY: sends it and waits until the pane shows something else, once it has
# stopped changing (the screen that the key leads to, learnt).
press_new() {
    local key=$1 was now i
    was=$(pane)
    T send-keys -t game "$key"
    for ((i = 0; i < 1200; i++)); do
        now=$(pane)
        if [[ $now != "$was" ]]; then
            sleep 0.05
            [[ $(pane) == "$now" ]] && return 0
        fi
        sleep 0.05
    done
    echo "no frame after the key $key" >&2
    T capture-pane -p -t game >&2
    exit 1
}
wait_for() {
    local i
    for ((i = 0; i < 1200; i++)); do
        T capture-pane -p -t game | grep -qF -- "$1" && return 0
        sleep 0.05
    done
    echo "timed out waiting for: $1" >&2
    T capture-pane -p -t game >&2
    exit 1
}

printf '%-16s %10s %12s %14s\n' TERM "bytes/step" "bytes/repaint" "instructions"
for term in "${terms[@]}"; do
    rm -f "$work/wire" "$work/callgrind.out" "$work/screens"
    runner=()
    if [[ ${CALLGRIND:-0} == 1 ]]; then
        runner=(valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out")
    fi
    # The game starts once everything it sends is recorded.
    rm -f "$work/go" && mkfifo "$work/go"
    T new-session -d -s game -x 80 -y 25 \
        sh -c 'read _ < "$0"; exec "$@"' "$work/go" \
        env TERM="$term" LC_ALL="${SESSION_LOCALE:-C.UTF-8}" "${runner[@]}" "$game" --seed 1
    T set-option -t game status off
    T pipe-pane -o -t game "cat >> $work/wire"
    echo > "$work/go"
    # The terminal's clear, as the game sends it (tput adds E3, the clearing
    # of the scrollback, where the terminal has it).
    clear=$(tput -T "$term" clear)
    clear=${clear%"$(tput -T "$term" E3 2> /dev/null || true)"}
    wait_for "1 - Nov"
    press_new 1
    T send-keys -t game Enter
    # The status line is the last row of the first turn's screen.
    wait_for "as: 8:00"
    home=$(pane)
    # Once north and back, to learn the screen there.
    press_new Up
    north=$(pane)
    press Down "$home"
    [[ -z ${WIRE_DIR:-} ]] || T capture-pane -p -e -t game >> "$work/screens"
    start=$(bytes)
    for ((i = 0; i < 10; i++)); do
        press Up "$north"
        press Down "$home"
    done
    walked=$(bytes)
    for ((i = 0; i < 5; i++)); do press C-l "$home" anew; done
    repainted=$(bytes)
    T send-keys -t game x
    wait_for "A/N"
    T send-keys -t game a
    for ((i = 0; i < 1200; i++)); do
        T has-session -t game 2> /dev/null || break
        sleep 0.05
    done
    # WIRE_DIR=DIR keeps what the game sent, one file per terminal.
    if [[ -n ${WIRE_DIR:-} ]]; then
        cp "$work/wire" "$WIRE_DIR/$term.wire"
        cp "$work/screens" "$WIRE_DIR/$term.screens"
        [[ ! -f $work/callgrind.out ]] || cp "$work/callgrind.out" "$WIRE_DIR/$term.callgrind"
    fi
    ir=-
    if [[ -f $work/callgrind.out ]]; then
        ir=$(grep -m1 '^summary:' "$work/callgrind.out" | awk '{print $2}')
    fi
    printf '%-16s %10d %12d %14s\n' "$term" $(((walked - start) / 20)) \
        $(((repainted - walked) / 5)) "$ir"
done
