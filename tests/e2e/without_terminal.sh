#!/usr/bin/env bash
# The game started without a terminal, or without its data: a clear message
# on the error output and a failing exit code, never a hang or a garbled tty.
#
# usage: without_terminal.sh GAME MAKE_WORLD
set -euo pipefail

game=$(realpath "$1")
make_world=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*"
    echo "--- error output:"
    cat "$work/err" 2> /dev/null || true
    exit 1
}

"$make_world" "$work/world"
cd "$work/world"

# Not a terminal on either side.
for redirect in stdin stdout both; do
    rc=0
    case $redirect in
        stdin) timeout 10 "$game" < /dev/null > /dev/null 2> "$work/err" || rc=$? ;;
        stdout) timeout 10 "$game" > "$work/out" 2> "$work/err" < /dev/null || rc=$? ;;
        both) echo "x" | timeout 10 "$game" > "$work/out" 2> "$work/err" || rc=$? ;;
    esac
    [[ $rc != 0 && $rc != 124 ]] || fail "without a terminal ($redirect): exit code $rc"
    grep -q "korvan2: .*terminál" "$work/err" || fail "without a terminal ($redirect): no message"
done
echo "ok: without a terminal"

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
