#!/usr/bin/env bash
# The game started without a terminal plays as plain text: the words of
# its screens as lines, its keys from standard input, and at the end of the
# input a last line and exit code 0. Without its data: a clear message on
# the error output and a failing exit code. Never a hang or a garbled tty.
#
# usage: without_terminal.sh GAME MAKE_WORLD
set -euo pipefail

game=$(realpath "$1")
make_world=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8
# With a display the game would open its window instead.
unset DISPLAY WAYLAND_DISPLAY

fail() {
    echo "FAIL: $*"
    echo "--- error output:"
    cat "$work/err" 2> /dev/null || true
    exit 1
}

"$make_world" "$work/world"
cd "$work/world"

last="Koniec vstupu: hra sa skončila."

# Not a terminal on either side: the title menu, then the end of the input.
for redirect in stdin stdout both; do
    rc=0
    case $redirect in
        stdin) timeout 10 "$game" < /dev/null > "$work/out" 2> "$work/err" || rc=$? ;;
        stdout) timeout 10 "$game" > "$work/out" 2> "$work/err" < /dev/null || rc=$? ;;
        both) echo "x" | timeout 10 "$game" > "$work/out" 2> "$work/err" || rc=$? ;;
    esac
    [[ $rc == 0 ]] || fail "without a terminal ($redirect): exit code $rc"
    grep -qxF "1 - Nová hra" "$work/out" || fail "without a terminal ($redirect): no title menu"
    [[ $(tail -n 1 "$work/out") == "$last" ]] || fail "without a terminal ($redirect): no last line"
    [[ ! -s $work/err ]] || fail "without a terminal ($redirect): error output"
done

# The bytes a terminal sends: 1, Enter (through the introduction) to the
# turn screen; then Up, a walk, with real delays and without them.
for delay in "" --no-delay; do
    rc=0
    printf '1\r\e[A' | timeout 10 "$game" $delay > "$work/out" 2> "$work/err" || rc=$?
    [[ $rc == 0 ]] || fail "a short play ($delay): exit code $rc"
    grep -qF "Deň: 1" "$work/out" || fail "a short play ($delay): no status line"
    [[ $(tail -n 1 "$work/out") == "$last" ]] || fail "a short play ($delay): no last line"
    if grep -qP '[\x{2500}-\x{259F}]' "$work/out"; then fail "frame or shade in the text"; fi
done
echo "ok: without a terminal, as plain text"

# No world data: the binary copied where there is none.
mkdir "$work/bin" "$work/empty"
cp "$game" "$work/bin/korvan2"
cd "$work/empty"
installed=
for dir in /usr/{local/,}share/{games/,}korvan2; do [[ -e $dir/smery.dat ]] && installed=$dir; done
if [[ -n $installed ]]; then
    echo "skipped: the game's data is installed on this machine"
else
    rc=0
    timeout 10 "$work/bin/korvan2" < /dev/null > /dev/null 2> "$work/err" || rc=$?
    [[ $rc == 1 ]] || fail "without data: exit code $rc"
    grep -qF "smery.dat" "$work/err" || fail "without data: the message does not name the file"
    echo "ok: without data"
fi
