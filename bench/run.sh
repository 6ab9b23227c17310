#!/usr/bin/env bash
# The game's figures from fixed scripts: what the binary loads, starting and
# quitting at the title, the walkthrough (in the game's loop, and through
# the plain front), and a fixed terminal session. Tools that are missing
# leave their figures out: valgrind (callgrind), strace, tmux.
#
# usage: run.sh GAME BENCH WALKTHROUGH_KEYS BUILD_DIR
set -euo pipefail

game=$(realpath "$1")
bench=$(realpath "$2")
keys=$(realpath "$3")
build=$(realpath "$4")
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8
have() { command -v "$1" > /dev/null 2>&1; }
# TIMES COMMAND...: the mean wall time of TIMES runs, in ms, and the peak
# resident size of one, in kB (stdin from $input).
timed() {
    local times=$1 start end i
    shift
    /usr/bin/time -f '%M' -o "$work/rss" "$@" < "$input" > /dev/null
    start=$(date +%s%N)
    for ((i = 0; i < times; i++)); do "$@" < "$input" > /dev/null; done
    end=$(date +%s%N)
    echo "$(((end - start) / times / 1000))e-3 ms, $(cat "$work/rss") kB" |
        awk '{ printf "%.1f ms, %s kB resident\n", $1, $3 }'
}
# Instructions of a command, counted by callgrind.
instructions() {
    valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" "$@" > /dev/null 2>&1
    grep -m1 '^summary:' "$work/cg.out" | awk '{print $2}'
}

echo "== the binary"
echo "  libraries needed:        $(readelf -d "$game" | grep -c NEEDED)" \
    "($(readelf -d "$game" | grep NEEDED | grep -o '\[.*\]' | tr -d '[]' | tr '\n' ' '))"
echo "  shared objects loaded:   $(ldd "$game" | wc -l)"
relocations=$(LD_DEBUG=statistics "$game" --version 2>&1 > /dev/null |
    awk '/number of relocations:/ { s = $NF } /number of relative relocations:/ { print s + $NF; exit }')
echo "  relocations at start:    ${relocations:-?}"

# From an empty directory: the world comes from beside the binary.
mkdir "$work/play"
cd "$work/play"

# The game reads a world file again at every lookup while it is younger
# than a few seconds (a file changed within the file system's clock tick
# would keep its times); right after a build the files are that young. The
# figures are those of files that have settled, as an installed game has
# them.
settle=3
newest=$(stat -c %Y "$build"/{smery,popisy,predmety,pouzi}.dat | sort -n | tail -1)
age=$(($(date +%s) - newest))
if ((age <= settle)); then sleep $((settle + 1 - age)); fi

echo "== start and quit at the title (plain front)"
printf '5a' > "$work/quit"
if have valgrind; then
    echo "  instructions:            $(instructions "$game" --plain --no-delay < "$work/quit")"
fi
input=$work/quit
echo "  wall time:               $(timed 20 "$game" --plain --no-delay)"

echo "== the walkthrough in the game's loop"
"$bench" "$keys" "$build" 20 | sed 's/^/  /'
if have valgrind; then
    valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" \
        --toggle-collect='korvan::runGame(korvan::Game&)' "$bench" "$keys" "$build" 1 > /dev/null 2>&1
    echo "  instructions in runGame: $(grep -m1 '^summary:' "$work/cg.out" | awk '{print $2}')"
fi

echo "== the walkthrough through the plain front"
awk '/^\? / { next } { sub(/#.*/, ""); gsub(/[ \t]+/, ""); if ($0 != "") print }' \
    "$keys" > "$work/walkthrough.script"
walk() { "$@" "$game" --plain --no-delay --seed 1 < "$work/walkthrough.script" > /dev/null; }
input=$work/walkthrough.script
echo "  wall time:               $(timed 10 "$game" --plain --no-delay --seed 1)"
if have valgrind; then
    echo "  instructions:            $(instructions "$game" --plain --no-delay --seed 1 < "$work/walkthrough.script")"
fi
if have strace; then
    walk strace -f -e trace=openat,open -o "$work/strace"
    echo "  world files opened:      $(grep -cE '\.dat"' "$work/strace")" \
        "($(grep -oE '[a-z]+\.dat"' "$work/strace" | sort | uniq -c | awk '{printf "%s %s ", $2, $1}' | tr -d '"'))"
fi

if have tmux; then
    echo "== a terminal session of 20 steps and 5 repaints"
    if have valgrind; then export CALLGRIND=1; fi
    "$here/terminal_session.sh" "$game" | sed 's/^/  /'
fi
