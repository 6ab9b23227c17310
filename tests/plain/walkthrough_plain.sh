#!/usr/bin/env bash
# The whole winning walkthrough as a script through the plain front, with
# no delays and a fixed seed: its transcript must be the golden one, line
# for line, so that any change of a text, of an order or of a hand-over
# between screens shows as a diff.
#
# The script is made from tests/story/walkthrough.keys at test time (its
# words joined, "? text" and "?en text" lines and comments dropped: the
# notation of the plain front reads <up>, <enter> and <space> as they stand
# there). With the language "en" the game plays in English and its
# transcript is checked against the "?en" lines.
#
# When the transcript changes on purpose (the world texts were edited),
# take the new one as the golden transcript with
#     KORVAN2_UPDATE_GOLDEN=1 ctest --test-dir build -R walkthrough_plain
# (walkthrough_plain_en for the English one)
# or copy the file that a failing run names.
#
# usage: walkthrough_plain.sh GAME WALKTHROUGH_KEYS GOLDEN OUT_DIR [sk|en]
set -euo pipefail

game=$(realpath "$1")
keys=$(realpath "$2")
golden=$(realpath -m "$3")
out=$(realpath -m "$4")
language=${5:-sk}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8

fail() {
    echo "FAIL: $*"
    exit 1
}

awk '/^\?/ { next } { sub(/#.*/, ""); gsub(/[ \t]+/, ""); if ($0 != "") print }' \
    "$keys" > "$out/walkthrough.script"

# From an empty directory: the world comes from beside the binary.
mkdir "$work/play"
cd "$work/play"
play() {
    local rc=0
    "$game" --plain --no-delay --seed 1 --language "$language" < "$out/walkthrough.script" \
        > "$1" 2> "$work/err" || rc=$?
    [[ $rc == 0 ]] || fail "exit code $rc; error output: $(cat "$work/err")"
    [[ ! -s $work/err ]] || fail "error output: $(cat "$work/err")"
}
start=$(date +%s%N)
play "$out/walkthrough.actual"
end=$(date +%s%N)
echo "the walkthrough took $(((end - start) / 1000000)) ms, $(wc -c < "$out/walkthrough.actual") bytes"

# The same keys and seed, the same transcript.
play "$work/again"
cmp -s "$out/walkthrough.actual" "$work/again" || fail "a second run gave another transcript"

# Words only: no frame, shade or block character.
if grep -nP '[\x{2500}-\x{259F}]' "$out/walkthrough.actual" | head -5 | grep .; then
    fail "the transcript holds frame or shade characters"
fi

# Every text that the walkthrough expects on a screen comes, in its order,
# and the game ends with the victory's farewell rather than the end of the
# input. Of a line laid out in fields (the status line) a listener hears
# only the fields that changed: its first field must come. A long number is
# said in groups of digits: the groups are read together again.
if [[ $language == en ]]; then
    expected='?en ' farewell='See you in the next text adventures' end_of_input='End of input'
else
    expected='? ' farewell='Dovidenia' end_of_input='Koniec vstupu'
fi
awk -v transcript="$out/walkthrough.actual" -v expected="$expected" '
    BEGIN {
        while ((getline l < transcript) > 0) {
            while (match(l, /[0-9] [0-9]/)) l = substr(l, 1, RSTART) substr(l, RSTART + 2)
            lines[++n] = l
        }
        at = 1
    }
    index($0, expected) == 1 {
        want = substr($0, length(expected) + 1)
        sub(/   .*/, "", want)
        while (at <= n && index(lines[at], want) == 0) at++
        if (at > n) { print "FAIL: not in the transcript (in order): " want; bad = 1; exit }
    }
    END { exit bad }' "$keys"
tail -n 3 "$out/walkthrough.actual" | grep -qF "$farewell" || fail "the game did not end with the farewell"
! grep -qF "$end_of_input" "$out/walkthrough.actual" || fail "the keys ran out before the end"
# In English the listener hears no letter of Slovak's own.
if [[ $language == en ]] && grep -nP '[^\x00-\x7F]' "$out/walkthrough.actual" | head -5 | grep .; then
    fail "the English transcript holds a character that is not plain ASCII"
fi

if [[ ${KORVAN2_UPDATE_GOLDEN:-} == 1 ]]; then
    cp "$out/walkthrough.actual" "$golden"
    echo "ok: the golden transcript written anew: $golden"
    exit 0
fi
[[ -f $golden ]] || fail "no golden transcript; to make it: cp '$out/walkthrough.actual' '$golden'"
if ! diff -u "$golden" "$out/walkthrough.actual"; then
    echo "FAIL: the transcript differs from the golden one (above)."
    echo "If the change is meant, take the new transcript:"
    echo "    cp '$out/walkthrough.actual' '$golden'"
    echo "or run: KORVAN2_UPDATE_GOLDEN=1 ctest --test-dir <build> -R walkthrough_plain"
    exit 1
fi
echo "ok: the walkthrough's transcript is the golden one"
