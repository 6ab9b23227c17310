#!/usr/bin/env bash
# A save written in place (the file has a second link, so no rename may
# replace it) that fails part-way leaves the old save whole: under a
# file-size limit (prlimit --fsize) and with the system's calls made to
# fail one at a time (strace's fault injection), for a new save shorter
# than the old one, as long and longer. The game says so with its disk
# write error; both names keep the old bytes.
#
# usage: in_place_faults.sh GAME DATA_DIR
set -euo pipefail

game=$(realpath "$1")
data=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY

for tool in strace prlimit; do
    command -v "$tool" > /dev/null || {
        echo "SKIP: no $tool"
        exit 77
    }
done
strace -o /dev/null true 2> /dev/null || {
    echo "SKIP: strace may not trace here"
    exit 77
}

fail() {
    echo "FAIL: $*"
    exit 1
}

# A new game saved as hra at its first turn: 153 bytes. What the game
# says goes through a pipe: a file-size limit is the game's alone.
keys='1<Enter>shra<Enter>'
play() {
    printf '%s' "$keys" | { "$@" "$game" --plain --no-delay --data-dir "$data" \
        --save-dir "$work/saves" 2>&1 || true; } | cat > "$work/out"
}

checked=0
for old in 400 153 60; do
    # The old save: a game of its own, padded to its size.
    old_bytes=$work/old.$old
    head -c "$old" < <(yes 'stara hra' | sed 's/$/\r/') > "$old_bytes"
    # A limit below the new size; a call, its error and which of its calls
    # fails (the first fsync is the new bytes', the second the cut tail's).
    for fault in fsize=100 fsize=152 pwrite64:EIO:1 pwrite64:ENOSPC:1 fsync:EIO:1 \
        ftruncate:EIO:1 fsync:EIO:2 fallocate:ENOSPC:1; do
        # Room is reserved only for a save that grows; only a shorter one
        # cuts the old tail.
        [[ $fault == fallocate:* && $old -ge 153 ]] && continue
        [[ ($fault == ftruncate:* || $fault == fsync:*:2) && $old -le 153 ]] && continue
        rm -rf "$work/saves"
        mkdir "$work/saves"
        cp "$old_bytes" "$work/saves/hra.sav"
        ln "$work/saves/hra.sav" "$work/saves/druha.sav"
        case $fault in
            fsize=*) play prlimit "--${fault}" ;;
            *)
                IFS=: read -r call error when <<< "$fault"
                play strace -f -o /dev/null -e trace="$call" -e inject="$call:error=$error:when=$when"
                ;;
        esac
        grep -qF "Nastala chyba č.101" "$work/out" || {
            cat "$work/out"
            fail "$old bytes, $fault: no disk write error shown"
        }
        for name in hra.sav druha.sav; do
            cmp -s "$old_bytes" "$work/saves/$name" ||
                fail "$old bytes, $fault: $name is $(stat -c %s "$work/saves/$name") bytes and not the old save"
        done
        [[ $(ls -A "$work/saves" | wc -l) == 2 ]] || fail "$old bytes, $fault: $(ls -A "$work/saves")"
        echo "ok: $old bytes, $fault: the old save, $old bytes, under both names"
        checked=$((checked + 1))
    done
done

# And with nothing in the way the same save is written, under both names.
rm -rf "$work/saves"
mkdir "$work/saves"
cp "$work/old.400" "$work/saves/hra.sav"
ln "$work/saves/hra.sav" "$work/saves/druha.sav"
play prlimit --fsize=153
grep -qF "Súbor hra.sav bol uložený/načítaný v poriadku." "$work/out" || fail "the save that fits"
[[ $(stat -c %s "$work/saves/druha.sav") == 153 ]] || fail "the save that fits is not 153 bytes"
echo "ok: $checked failures left the old save whole; the save that fits is written"
