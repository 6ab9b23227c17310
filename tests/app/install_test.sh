#!/usr/bin/env bash
# The game installed into a temporary prefix and started from another
# directory: it finds its data in the layout it was installed in and in the
# other one, shows the title screen, and honours --data-dir, --save-dir and
# --save-dir-xdg.
#
# The screens are read from the plain front (--plain --no-delay: standard
# input a script of keys, <Enter> for Enter; the screens' lines on
# standard output) where the game has one, else from the terminal front in
# tmux; without either the screen checks are skipped.
#
# usage: install_test.sh BUILD_DIR MAKE_WORLD VERSION
set -euo pipefail

build=$(realpath "$1")
make_world=$(realpath "$2")
version=$3
# The game speaks Slovak here, whatever the developer's own locale says.
export LC_ALL=C.UTF-8
unset LANGUAGE
work=$(mktemp -d)
sockets=()
cleanup() {
    local s
    for s in "${sockets[@]}"; do tmux -S "$s" kill-server > /dev/null 2>&1 || true; done
    rm -rf "$work" 2> /dev/null || { sleep 0.5; rm -rf "$work"; }
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    [[ -s $work/out ]] && { echo "--- output:"; cat "$work/out"; }
    [[ -s $work/err ]] && { echo "--- error output:"; cat "$work/err"; }
    exit 1
}

# --- the install -------------------------------------------------------------

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" > "$work/out" || fail "cmake --install failed"
if [[ -x $prefix/games/korvan2 ]]; then
    game=$prefix/games/korvan2 data=$prefix/share/games/korvan2
    other_bin=bin other_data=share/korvan2
else
    game=$prefix/bin/korvan2 data=$prefix/share/korvan2
    other_bin=games other_data=share/games/korvan2
fi
[[ -x $game ]] || fail "no binary in games/ or bin/ of the prefix"
for file in "$data"/{smery,popisy,predmety,pouzi}.dat \
    "$prefix"/share/man/man6/korvan2.6* \
    "$prefix"/share/applications/org.example.korvan2.desktop \
    "$prefix"/share/icons/hicolor/scalable/apps/org.example.korvan2.svg \
    "$prefix"/share/metainfo/org.example.korvan2.metainfo.xml \
    "$prefix"/share/doc/korvan2/copyright "$prefix"/share/doc/korvan2/README.md*; do
    [[ -f $file ]] || fail "not installed: ${file#"$prefix"/}"
done
echo "ok: installed into ${game#"$prefix"/} and ${data#"$prefix"/}"
# The menu entry starts the binary where this install put it, whatever the
# prefix configured.
for file in smery.dat popisy.dat predmety.dat pouzi.dat; do
    [[ -f $data/en/$file ]] || fail "the English world lacks $file in ${data#"$prefix"/}/en"
done
entry=$prefix/share/applications/org.example.korvan2.desktop
grep -qxF "Exec=$game --window --save-dir-xdg" "$entry" && grep -qxF "TryExec=$game" "$entry" ||
    { cp "$entry" "$work/out"; fail "the menu entry does not name $game"; }
echo "ok: the menu entry names the installed binary"

elsewhere=$work/elsewhere
mkdir "$elsewhere"
cd "$elsewhere"

[[ $("$game" --version) == "korvan2 $version" ]] || fail "--version: $("$game" --version)"

# A --data-dir without the world is an error naming the file, and the game's
# own data is not taken instead.
rc=0
"$game" --data-dir "$elsewhere" < /dev/null > "$work/out" 2> "$work/err" || rc=$?
[[ $rc == 1 ]] || fail "--data-dir without data: exit code $rc"
grep -qF "smery.dat (v $elsewhere)" "$work/err" || fail "--data-dir without data: no file named"
rc=0
"$game" --data-dir "$data" --save-dir "$work/nowhere" < /dev/null > "$work/out" 2> "$work/err" || rc=$?
[[ $rc == 1 ]] || fail "--save-dir to nowhere: exit code $rc"
grep -qF "$work/nowhere" "$work/err" || fail "--save-dir to nowhere: the directory is not named"
[[ ! -e $work/nowhere ]] || fail "--save-dir created a directory"
# In English the world is the one in en/ of the directory.
rc=0
"$game" --language en --data-dir "$elsewhere" < /dev/null > "$work/out" 2> "$work/err" || rc=$?
[[ $rc == 1 ]] || fail "--language en --data-dir without data: exit code $rc"
grep -qF "smery.dat (in $elsewhere/en)" "$work/err" || fail "--language en --data-dir: no file named"
echo "ok: errors of --data-dir and --save-dir"

# The same install in the other layout: the binary moved, the data beside it.
moved=$work/moved
mkdir -p "$moved/$other_bin" "$moved/$other_data"
cp "$game" "$moved/$other_bin/korvan2"
cp "$data"/*.dat "$moved/$other_data/"
moved_game=$moved/$other_bin/korvan2

# The window's module, where the game has a window: loaded in both layouts
# (without a display the window then says so), and its absence named.
module=$(find "$prefix" -name korvan2-window.so | head -1)
if [[ -n $module ]]; then
    window_error() {  # GAME TEXT: --window without a display fails with TEXT
        local rc=0
        env -u DISPLAY -u WAYLAND_DISPLAY "$1" --window < /dev/null > "$work/out" 2> "$work/err" ||
            rc=$?
        [[ $rc == 1 ]] || fail "$1 --window without a display: exit code $rc"
        grep -qF "$2" "$work/err" || fail "$1 --window without a display: no \"$2\""
    }
    window_error "$game" "nie je tu displej"
    window_error "$moved_game" "chýba modul okna"
    if [[ $other_bin == games ]]; then other_lib=lib/games/korvan2; else other_lib=lib/korvan2; fi
    mkdir -p "$moved/$other_lib"
    cp "$module" "$moved/$other_lib/"
    window_error "$moved_game" "nie je tu displej"
    echo "ok: the window's module in ${module#"$prefix"/} and in $other_lib"
fi

# --- the screens ---------------------------------------------------------------

# How the screens are read: "plain" when the plain front shows the title
# menu, else "tmux", else none.
# The title menu, "5 - Exit", and "A" to the question.
plain_title() { printf '5A' | timeout 10 "$@" --plain --no-delay 2> "$work/err"; }
front=
if plain_title "$game" > "$work/out" && grep -qF "1 - Nová hra" "$work/out"; then
    front=plain
elif command -v tmux > /dev/null 2>&1; then
    front=tmux
else
    echo "SKIP: neither the plain front nor tmux shows the title screen"
    exit 77
fi
echo "reading the screens from: $front"

# tmux: one server for each game, the game in an 80x25 pane.
sessions=0
run_in_tmux() {  # DIR COMMAND...: starts the game; sets $socket
    sessions=$((sessions + 1))
    socket=$work/tmux-$sessions
    sockets+=("$socket")
    local dir=$1
    shift
    local command
    printf -v command '%q ' "$@"
    tmux -S "$socket" -f /dev/null new-session -d -x 80 -y 25 -s game \
        "cd '$dir' && LANG=C.UTF-8 LC_ALL=C.UTF-8 exec $command"
}
pane() { tmux -S "$socket" capture-pane -p -t game 2> /dev/null || true; }
wait_for() {
    local i
    for ((i = 0; i < 200; i++)); do
        if pane | grep -qF -- "$1"; then return 0; fi
        sleep 0.05
    done
    pane > "$work/out"
    fail "timed out waiting for: $1"
}
keys() { tmux -S "$socket" send-keys -t game "$@"; }

# title DIR COMMAND...: the game started in DIR shows its title menu.
title() {
    local dir=$1
    shift
    if [[ $front == plain ]]; then
        (cd "$dir" && plain_title "$@") > "$work/out" || fail "$* did not end well"
        grep -qF "1 - Nová hra" "$work/out" || fail "$*: no title menu"
    else
        run_in_tmux "$dir" "$@"
        wait_for "1 - Nová hra"
        tmux -S "$socket" kill-server
    fi
}

title "$elsewhere" "$game"
echo "ok: the installed game shows its title from another directory"
title "$elsewhere" "$moved_game"
echo "ok: so does the game moved to $other_bin/ with its data in $other_data/"
if [[ $front == plain ]]; then
    (cd "$elsewhere" && printf '1<Enter>xY' | timeout 10 "$game" --plain --no-delay \
        --language en > "$work/out" 2> "$work/err") || fail "the English game did not end well"
    grep -qF "You are at home." "$work/out" || fail "the English game is not in its own world"
    echo "ok: the installed game plays in English in its English world"
fi

# --data-dir: a small world of its own, though the installed one is there.
"$make_world" "$work/world"
# --save-dir-xdg: the user's data directory, made for the purpose.
export XDG_DATA_HOME=$work/xdg
if [[ $front == plain ]]; then
    # A new game, its introduction, a save named "skuska", a key for the
    # result, and the end.
    play() { (cd "$elsewhere" && printf '1<Enter>sskuska<Enter>cxA' | timeout 10 "$@" \
        --plain --no-delay > "$work/out" 2> "$work/err") || fail "$* did not end well"; }
    play "$game" --data-dir "$work/world" --save-dir "$work"
    grep -qF "Miesto 1, riadok 1." "$work/out" || fail "--data-dir: not the world given"
    play "$game" --save-dir-xdg
else
    play() {
        run_in_tmux "$elsewhere" "$@"
        wait_for "1 - Nová hra"
        keys 1
        wait_for "Stla"
        keys Enter
        wait_for "Deň: 1"
        pane > "$work/screen"
        keys s
        wait_for "Napíš názov hry"
        keys -l skuska
        keys Enter
        wait_for "bol uložený/načítaný v poriadku"
        tmux -S "$socket" kill-server
    }
    play "$game" --data-dir "$work/world" --save-dir "$work"
    grep -qF "Miesto 1, riadok 1." "$work/screen" || fail "--data-dir: not the world given"
    play "$game" --save-dir-xdg
fi
[[ -f $work/skuska.sav ]] || fail "--save-dir: no skuska.sav in the directory given"
echo "ok: --data-dir and --save-dir"
[[ -f $XDG_DATA_HOME/korvan2/skuska.sav ]] || fail "--save-dir-xdg: no skuska.sav in \$XDG_DATA_HOME/korvan2"
[[ $(stat -c %a "$XDG_DATA_HOME/korvan2") == 700 ]] || fail "--save-dir-xdg: not mode 700"
[[ -z $(find "$elsewhere" -name '*.sav') ]] || fail "a save landed in the current directory"
echo "ok: --save-dir-xdg, created with mode 700"
