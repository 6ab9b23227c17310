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

# The command line's texts in the characters of the locale: plain letters
# where it has no accents, its own bytes where it has them (Latin-2, made
# here when the machine has the locale sources).
LC_ALL=C "$game" --help > "$work/out"
grep -qF "Pouzitie: korvan2 [VOLBA]..." "$work/out" || fail "--help in C: $(head -1 "$work/out")"
if LC_ALL=C grep -q $'[\x80-\xff]' "$work/out"; then fail "--help in C has bytes beyond ASCII"; fi
mkdir "$work/locales"
if localedef -i sk_SK -f ISO-8859-2 "$work/locales/sk_SK.ISO-8859-2" > /dev/null 2>&1; then
    latin2() { LOCPATH=$work/locales LC_ALL=sk_SK.ISO-8859-2 "$game" "$@"; }
    latin2 --help > "$work/out"
    LC_ALL=C grep -q $'^Pou\xbeitie: korvan2 \[VO\xa5BA\]' "$work/out" ||
        fail "--help in Latin-2: $(head -1 "$work/out" | od -c | head -2)"
    rc=0
    latin2 --scale x 2> "$work/err" || rc=$?
    [[ $rc == 2 ]] || fail "a bad option in Latin-2: exit code $rc"
    LC_ALL=C grep -q $'^korvan2: vo\xb5ba --scale chce' "$work/err" ||
        fail "a bad option in Latin-2: $(head -1 "$work/err" | od -c | head -2)"
    echo "ok: the command line in Latin-2"
else
    echo "skipped: no Latin-2 locale can be made here"
fi

# Outputs that take nothing, and a --save-dir that is a file: each says so,
# with exit code 1.
check_refusal() {  # WHAT EXPECTED-MESSAGE COMMAND...
    local what=$1 says=$2 rc=0
    shift 2
    "$@" 2> "$work/err" || rc=$?
    [[ $rc == 1 ]] || fail "$what: exit code $rc"
    grep -qF "korvan2: $says" "$work/err" || fail "$what: the message"
}
check_refusal "--help to a full device" "Na štandardný výstup sa nedá zapisovať" \
    "$game" --help > /dev/full
check_refusal "--version to a closed output" "Na štandardný výstup sa nedá zapisovať" \
    "$game" --version >&-
check_refusal "the game to a full device" "Na výstup hry sa nedá zapisovať" \
    "$game" < /dev/null > /dev/full
touch "$work/file"
check_refusal "--save-dir at a file" "Adresár pre uložené hry $work/file nie je adresár." \
    "$game" --save-dir "$work/file" < /dev/null > /dev/null
echo "ok: outputs that fail and a --save-dir that is a file"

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
