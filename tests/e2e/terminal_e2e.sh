#!/usr/bin/env bash
# The real binary on a real terminal: tmux runs an interactive shell at
# 80x25, the game is started from it in a small world of its own, keys are
# typed with send-keys and the screen is read back with capture-pane.
#
# usage: terminal_e2e.sh GAME MAKE_WORLD
set -euo pipefail

game=$(realpath "$1")
make_world=$(realpath "$2")

source "$(dirname "$0")/../support/tmux.sh"
require_tmux

work=$(mktemp -d)
# One tmux server for each shell, each on a socket of its own in the work
# directory.
sessions=0
T() { tmux -S "$work/tmux-$sessions" -f /dev/null "$@"; }
cleanup() {
    local n
    for ((n = 1; n <= sessions; n++)); do
        tmux -S "$work/tmux-$n" kill-server > /dev/null 2>&1 || true
    done
    # The shell of the pane may still be on its way out.
    rm -rf "$work" 2> /dev/null || { sleep 0.5; rm -rf "$work"; }
}
trap cleanup EXIT

"$make_world" "$work/world"

# --- reading the pane --------------------------------------------------------

screen() { T capture-pane -p -t e2e; }
colours() { T capture-pane -p -e -t e2e; }
row() { screen | sed -n "${1}p"; }
# The pane as the terminal draws it: capture-pane shows a character of the
# line-drawing set as its letter between shift-out and shift-in.
drawn() {
    colours | LC_ALL=C awk '
        BEGIN {
            split("l ┌ k ┐ m └ j ┘ q ─ x │ a ▒ - ↑ . ↓ , ← + →", p, " ")
            for (i = 1; i < 22; i += 2) acs[p[i]] = p[i + 1]
            on = 0
        }
        {
            out = ""
            n = length($0)
            for (i = 1; i <= n; i++) {
                c = substr($0, i, 1)
                if (c == "\016") { on = 1; continue }
                if (c == "\017") { on = 0; continue }
                if (c == "\033") {
                    if (substr($0, i + 1, 1) == "[") {
                        i += 2
                        while (i <= n && substr($0, i, 1) !~ /[@-~]/) i++
                    }
                    continue
                }
                out = out ((on && (c in acs)) ? acs[c] : c)
            }
            print out
        }'
}
drawn_row() { drawn | sed -n "${1}p"; }

alternate() { T display-message -p -t e2e '#{alternate_on}'; }



# wait_gone TEXT [SECONDS]: until the pane no longer shows TEXT.
wait_gone() {
    local text=$1 limit=${2:-10} i
    for ((i = 0; i < limit * 20; i++)); do
        # The pane is read whole first: grep -q may stop reading early, and
        # the capture it cut off would count as a failure (pipefail).
        if ! grep -qF -- "$text" <<< "$(screen)"; then return 0; fi
        sleep 0.05
    done
    fail "timed out after ${limit}s waiting for this to go: $text"
}

# wait_file FILE: until FILE exists and is not empty.
wait_file() {
    local i
    for ((i = 0; i < 200; i++)); do
        if [[ -s $1 ]]; then return 0; fi
        sleep 0.05
    done
    fail "timed out waiting for $1"
}

# wait_row N TEXT: until row N reads TEXT.
wait_row() {
    local i
    for ((i = 0; i < 200; i++)); do
        if [[ $(row "$1") == "$2" ]]; then return 0; fi
        sleep 0.05
    done
    fail "row $1 is [$(row "$1")], expected [$2]"
}

# wait_same CAPTURE WHAT: until the screen with its colours is CAPTURE again.
wait_same() {
    local i
    for ((i = 0; i < 200; i++)); do
        if [[ $(colours) == "$1" ]]; then return 0; fi
        sleep 0.05
    done
    fail "$2"
}

expect_row() {
    local actual
    actual=$(row "$1")
    [[ $actual == "$2" ]] || fail "row $1 is [$actual], expected [$2]"
}

repeat() { local s="" i; for ((i = 0; i < $2; i++)); do s+=$1; done; printf '%s' "$s"; }

# The pane's screen stays the same for a while.
expect_steady() {
    local before after
    before=$(colours)
    sleep 0.3
    after=$(colours)
    [[ $before == "$after" ]] || fail "the screen changed by itself"
}

# --- the shell in the pane ---------------------------------------------------

# start_shell LOCALE COLUMNS ROWS [TERM [NAME=VALUE...]]: the shell's
# environment has only these besides PATH and HOME.
start_shell() {
    T kill-server > /dev/null 2>&1 || true
    sessions=$((sessions + 1))
    T new-session -d -s e2e -x "$2" -y "$3" \
        "env -i PATH='$PATH' HOME='$work' TERM=${4:-screen} LANG=$1 LC_ALL=$1 ${*:5} PS1='e2e$ ' \
         ASAN_OPTIONS='${ASAN_OPTIONS:-}' UBSAN_OPTIONS='${UBSAN_OPTIONS:-}' \
         bash --norc --noprofile -i"
    wait_for 'e2e$'
    # Core files of the crash signals below are of no use to anyone.
    T send-keys -t e2e "ulimit -c 0; cd '$work/world'" Enter
}

# Goes past the title menu and the introduction, if the game has them (they
# are being built), to location 1.
pass_menu() {
    local i shown=""
    for ((i = 0; i < 200; i++)); do
        shown=$(screen)
        if grep -qF "Miesto 1, riadok 1." <<< "$shown"; then return 0; fi
        if grep -qF "1 - Nov" <<< "$shown"; then break; fi
        sleep 0.05
    done
    if grep -qF "1 - Nov" <<< "$shown"; then
        T send-keys -t e2e 1
        wait_for "Stla"
        T send-keys -t e2e Enter
    fi
    wait_for "Miesto 1, riadok 1."
}

# Starts the game from the shell and goes on to location 1.
enter_game() {
    T send-keys -t e2e "clear; $1" Enter
    pass_menu
}

# Walks west twice from location 1, into the deadly place 9, and ends the
# game there with a key.
walk_to_death() {
    T send-keys -t e2e Left
    wait_for "Miesto 4, riadok 1."
    T send-keys -t e2e Left
    wait_for "Miesto 9, riadok 1."
    T send-keys -t e2e Enter
}

# --- UTF-8: the screen, the keys, the window, Ctrl-Z, the last screen -------

start_shell C.UTF-8 80 25
[[ $(alternate) == 0 ]] || fail "the shell starts on the alternate screen"
enter_game "'$game'"
[[ $(alternate) == 1 ]] || fail "the game is not on the alternate screen"

expect_row 1 " Choď na: ↑ - Sever, ↓ - Juh, ← - Západ, → - Východ"
expect_row 2 " H - Hľadaj, P - Preskúmaj, V - Vezmi, O - Použi, C - Čakaj, Q - Stav"
expect_row 4 "┌$(repeat ─ 78)┐"
expect_row 5 "│ Miesto 1, riadok 1.$(repeat ' ' 58)│"
expect_row 14 "│ Vidíš: telefónny zoznam a telefón.$(repeat ' ' 43)│"
expect_row 16 "│ Môžeš ísť na: sever, juh, východ, západ.$(repeat ' ' 37)│"
expect_row 17 "└$(repeat ─ 78)┘"
expect_row 18 "$(repeat ░ 80)"
expect_row 24 "$(repeat ░ 80)"
expect_row 25 "Organizácia Korvan 2 - Mestá bez zákonov       Deň: 1   Čas: 8:00   Skóre: 0"
# Black on light grey from the first cell on, with no other colour after it
# (capture-pane -e writes a colour only where it changes).
grep -qF $'\e[30m\e[47m Cho' <<< "$(colours | sed -n 1p)" ||
    fail "row 1 is not black on light grey: $(colours | head -1 | cat -v)"
changes=$(colours | grep -o $'\e\[[0-9;]*m' | tr -d '\n' | cat -v)
[[ $changes == '^[[30m^[[47m' ]] || fail "colours of the turn screen: $changes"

# Walking with the arrows; a blocked way shows its message for a while.
T send-keys -t e2e Left
wait_for "Miesto 4, riadok 1."
T send-keys -t e2e Up
wait_for "Miesto 1, riadok 1."
T send-keys -t e2e Down
wait_for "Miesto 3, riadok 1."
T send-keys -t e2e Down
wait_for "- Na juh sa nedá ísť!"
[[ $(row 21) == "- Na juh sa nedá ísť!$(repeat ░ 59)" ]] || fail "the message is not on row 21"
wait_gone "- Na juh sa nedá ísť!" 5
expect_row 21 "$(repeat ░ 80)"

# Keys that do nothing, and the keys that ended DOS programs: the game goes
# on. The keys are all read once the game has answered a key sent after
# them (the blocked way's message, or the choice dialog, which go again);
# only then is the screen compared, however slow the machine, as Ctrl-L
# draws it anew on the way. Esc comes alone: any key right after it would
# be that key with Alt; it draws nothing.
before=$(colours)
T send-keys -t e2e F1 H C-c 'C-\' C-l Down
wait_for "- Na juh sa nedá ísť!"
wait_gone "- Na juh sa nedá ísť!" 5
expect_steady
[[ $(colours) == "$before" ]] || fail "F1, H, Ctrl-C, Ctrl-\\ or Ctrl-L changed the screen"
T send-keys -t e2e Escape
expect_steady
[[ $(colours) == "$before" ]] || fail "Esc changed the screen"
T send-keys -t e2e Up
wait_for "Miesto 1, riadok 1."
before=$(colours)
T send-keys -t e2e F7 Home End PageUp PageDown IC DC p
wait_for "Vyber, čo chceš"
T send-keys -t e2e Escape
wait_gone "Vyber, čo chceš"
expect_steady
[[ $(colours) == "$before" ]] || fail "F7, Home, End, PageUp, PageDown, Insert or Delete changed the screen"
expect_row 5 "│ Miesto 1, riadok 1.$(repeat ' ' 58)│"

# Esc counts as a key as soon as no sequence follows it, not after a second:
# it closes the choice dialog of the examine command at once. How long the
# dialog takes to open (no Esc in it) is what this machine and tmux take by
# themselves; the Esc may take little more.
ms_since() { echo $((($(date +%s%N) - $1) / 1000000)); }
start=$(date +%s%N)
T send-keys -t e2e p
wait_for "Vyber, čo chceš"
opened=$(ms_since "$start")
start=$(date +%s%N)
T send-keys -t e2e Escape
wait_gone "Vyber, čo chceš"
took=$(ms_since "$start")
((took < opened + 400)) || fail "Esc took ${took} ms to count as a key (the dialog opened in ${opened} ms)"
wait_for "Miesto 1, riadok 1."
echo "ok: Esc closed the dialog after ${took} ms (it opened in ${opened} ms)"

# A window too small: a message, then the same screen again.
before=$(colours)
T resize-window -t e2e -x 60 -y 20
wait_for "príliš malé"
[[ $(alternate) == 1 ]] || fail "the game left the alternate screen while the window was small"
T resize-window -t e2e -x 80 -y 25
wait_same "$before" "the screen after the small window differs from the one before"

# A larger window: the 80x25 screen in its middle.
T resize-window -t e2e -x 100 -y 31
wait_row 4 "           Choď na: ↑ - Sever, ↓ - Juh, ← - Západ, → - Východ"
wait_row 28 "          Organizácia Korvan 2 - Mestá bez zákonov       Deň: 1   Čas: 8:00   Skóre: 0"
expect_row 3 ""
expect_row 29 ""
T resize-window -t e2e -x 80 -y 25
wait_same "$before" "the screen after the large window differs from the one before"

# Ctrl-Z stops the game as it stops any program; fg brings its screen back.
T send-keys -t e2e C-z
wait_for "Stopped"
[[ $(alternate) == 0 ]] || fail "the stopped game left the alternate screen on"
T send-keys -t e2e "fg" Enter
wait_same "$before" "the screen after fg differs from the one before Ctrl-Z"
[[ $(alternate) == 1 ]] || fail "the game came back without the alternate screen"

# The way west of 4 is deadly: its screen, then a key ends the game.
walk_to_death
wait_for "Lúčim sa s tebou s heslom: Skús to ešte raz!"
wait_for 'e2e$'
[[ $(alternate) == 0 ]] || fail "the alternate screen is still on after the game ended"
T send-keys -t e2e 'echo "rc=$?"' Enter
wait_for "rc=0"
# The farewell stays on the normal screen, on a line of its own.
grep -qx "Lúčim sa s tebou s heslom: Skús to ešte raz!" <<< "$(screen)" ||
    fail "the farewell is not on a line of its own"
echo "ok: UTF-8 screen, keys, window sizes, Ctrl-Z and the last screen"

# --- a locale without UTF-8: plain letters and the terminal's line drawing ---

start_shell C 70 20
T send-keys -t e2e "clear; '$game'" Enter
wait_for "prilis male"
wait_for "80 x 25"
T resize-window -t e2e -x 80 -y 25
# The game waited with its first screen until the window was large enough.
wait_for "Organizacia Korvan 2"
pass_menu
check_drawn() {
    local actual
    actual=$(drawn_row "$1")
    [[ $actual == "$2" ]] || fail "row $1 is drawn as [$actual], expected [$2]"
}
check_drawn 1 " Chod na: ↑ - Sever, ↓ - Juh, ← - Zapad, → - Vychod"
check_drawn 3 " I - Inventar, D - Dalsi den, W - Pomoc, S - Save, L - Load, X - Koniec"
check_drawn 4 "┌$(repeat ─ 78)┐"
check_drawn 5 "│ Miesto 1, riadok 1.$(repeat ' ' 58)│"
check_drawn 14 "│ Vidis: telefonny zoznam a telefon.$(repeat ' ' 43)│"
check_drawn 17 "└$(repeat ─ 78)┘"
check_drawn 18 "$(repeat ▒ 80)"
check_drawn 24 "$(repeat ▒ 80)"
check_drawn 25 "Organizacia Korvan 2 - Mesta bez zakonov       Den: 1   Cas: 8:00   Skore: 0"
T send-keys -t e2e Left Left Enter
wait_for "Lucim sa s tebou s heslom: Skus to este raz!"
[[ $(alternate) == 0 ]] || fail "the alternate screen is still on after the game ended"
echo "ok: the C locale"

# --- signals: the terminal is given back --------------------------------------

# The game runs under a script that records the terminal's modes before and
# after it (an interactive shell would drop the rest of its command line
# after a SIGINT). The exit code is written last.
cat > "$work/run.sh" << EOF
stty -a > "$work/stty.before"
sh -c 'echo \$\$ > "\$1"; exec "\$0"' "$game" "$work/pid"
echo \$? > "$work/rc.next"
stty -a > "$work/stty.after"
mv "$work/rc.next" "$work/rc"
EOF
start_shell C.UTF-8 80 25
# A sample of the signals whose default action ends the program: those that
# a shell sends, the faults, and the rarer ones down to the real-time ones.
for signal in TERM HUP QUIT INT SEGV ABRT PIPE TRAP PROF IO STKFLT XCPU RTMIN+3 RTMAX; do
    rm -f "$work/pid" "$work/rc" "$work/stty.before" "$work/stty.after"
    T send-keys -t e2e "clear; bash '$work/run.sh'" Enter
    wait_file "$work/pid"
    pass_menu
    [[ $(alternate) == 1 ]] || fail "the game is not on the alternate screen"
    kill "-$signal" "$(cat "$work/pid")"
    wait_file "$work/rc"
    rc=$(cat "$work/rc")
    [[ $(alternate) == 0 ]] || fail "SIG$signal left the alternate screen on"
    [[ $(T display-message -p -t e2e '#{cursor_flag}') == 1 ]] || fail "SIG$signal left the cursor hidden"
    diff "$work/stty.before" "$work/stty.after" > /dev/null ||
        fail "SIG$signal left the terminal modes changed: $(diff "$work/stty.before" "$work/stty.after")"
    number=$(kill -l "$signal")
    case $signal in
        SEGV | ABRT)
            # A sanitizer reports the fault its own way; the game must not
            # end as if nothing had happened.
            [[ $rc != 0 ]] || fail "SIG$signal: exit code 0"
            ;;
        *) [[ $rc == $((128 + number)) ]] || fail "SIG$signal: exit code $rc, expected $((128 + number))" ;;
    esac
    echo "ok: SIG$signal (exit code $rc)"
done

# A data error in the middle of a game: the terminal is given back, then the
# message is shown on the normal screen.
mkdir "$work/broken"
cp "$work/world/"*.dat "$work/broken/"
sed -i '/^3 :/d' "$work/broken/smery.dat"
rm -f "$work/pid" "$work/rc" "$work/stty.before" "$work/stty.after"
T send-keys -t e2e "clear; cd '$work/broken'; bash '$work/run.sh'" Enter
wait_file "$work/pid"
pass_menu
T send-keys -t e2e Down
wait_file "$work/rc"
[[ $(cat "$work/rc") == 1 ]] || fail "a data error: exit code $(cat "$work/rc")"
[[ $(alternate) == 0 ]] || fail "a data error left the alternate screen on"
diff "$work/stty.before" "$work/stty.after" > /dev/null || fail "a data error left the terminal modes changed"
wait_for "korvan2: V súbore smery.dat chýba záznam miesta 3."
echo "ok: a data error"

# --- terminals that lack what the game's screen needs -------------------------

# One that cannot place the cursor: the game plays as plain text and says
# why, with nothing sent that such a terminal cannot show.
start_shell C.UTF-8 80 25 dumb
T pipe-pane -t e2e -o "cat > '$work/dumb'"
T send-keys -t e2e "'$game'; echo rc=\$?" Enter
wait_for "korvan2: Terminál bez presúvania kurzora (TERM=dumb)"
wait_for "1 - Nová hra"
T send-keys -t e2e 5
wait_for "Naozaj chceš odtiaľto vypadnúť?"
T send-keys -t e2e a
wait_for "rc=0"
T pipe-pane -t e2e
if grep -q $'\e' "$work/dumb"; then
    fail "TERM=dumb was sent escape sequences: $(grep -a $'\e' "$work/dumb" | cat -v | head -3)"
fi
echo "ok: TERM=dumb plays as plain text"

# Terminals without an alternate screen: the last screen is cleared in the
# terminal's own colours, and the farewell stands alone.
for term in linux vt100; do
    start_shell C.UTF-8 80 25 "$term"
    enter_game "'$game'"
    [[ $(alternate) == 0 ]] || fail "TERM=$term has no alternate screen, yet it is on"
    walk_to_death
    wait_for 'e2e$'
    wait_gone "Miesto 9, riadok 1."
    [[ $(screen | grep -cv '^$') == 2 ]] || fail "TERM=$term: more than the farewell and the prompt are left"
    [[ $(row 1) == "Lúčim sa s tebou s heslom: Skús to ešte raz!" ]] ||
        fail "TERM=$term: the farewell is not on the first row"
    if colours | grep $'\e\[[0-9;]*m' > /dev/null; then
        fail "TERM=$term: colours are left: $(colours | grep $'\e\[' | cat -v | head -3)"
    fi
    echo "ok: TERM=$term: the farewell alone, in the terminal's own colours"
done

# --- the VGA colours where the terminal says it shows 24-bit colour ---------

# capture-pane gives the pane's cells in the colours that the game sent, a
# 24-bit one as 38;2;R;G;B or 48;2;R;G;B, only where the colour changes.
vga='^[[38;2;0;0;0m^[[48;2;170;170;170m'
own='^[[30m^[[47m'
for setup in "COLORTERM=truecolor||$vga" "COLORTERM=24bit||$vga" "|--colors vga|$vga" \
    "COLORTERM=truecolor|--colors=terminal|$own" "COLORTERM=yes||$own"; do
    IFS='|' read -r variable option want <<< "$setup"
    start_shell C.UTF-8 80 25 screen $variable
    enter_game "'$game' $option"
    changes=$(colours | grep -o $'\e\[[0-9;]*m' | tr -d '\n' | cat -v)
    [[ $changes == "$want" ]] || fail "${variable:-no COLORTERM} $option: the turn screen's colours are $changes"
    walk_to_death
    wait_for 'e2e$'
    if colours | grep $'\e\[[0-9;]*m' > /dev/null; then
        fail "${variable:-no COLORTERM} $option: colours are left: $(colours | grep $'\e\[' | cat -v | head -3)"
    fi
    echo "ok: ${variable:-no COLORTERM} $option: the turn screen in $changes"
done

# --- a full repaint costs little more than the screen it draws ----------------

# The UTF-8 bytes of the pane's 80x25 screen, every row padded to 80 cells.
screen_bytes() {
    local total=0 line chars bytes
    while IFS= read -r line; do
        chars=$(LC_ALL=C.UTF-8 bash -c 'printf %s "${#1}"' _ "$line")
        bytes=$(LC_ALL=C bash -c 'printf %s "${#1}"' _ "$line")
        total=$((total + bytes + 80 - chars))
    done < <(screen | head -25)
    echo "$total"
}

# A terminal that says it knows synchronized output, in the shell's own
# terminfo ($HOME/.terminfo).
printf '%s\n' 'xterm-sync|xterm with synchronized output,' \
    '  Sync=\E[?2026%?%p1%{1}%-%tl%eh%;, use=xterm-256color,' > "$work/xterm-sync.src"
tic -x -o "$work/.terminfo" "$work/xterm-sync.src"
for term in screen tmux-256color xterm-256color xterm-sync "xterm-256color COLORTERM=truecolor"; do
    start_shell C.UTF-8 80 25 $term
    enter_game "'$game'"
    T pipe-pane -t e2e -o "cat > '$work/repaint.$term'"
    T send-keys -t e2e C-l
    # Until the output has stopped growing.
    size=-1
    for ((i = 0; i < 100; i++)); do
        sleep 0.1
        now=$(stat -c %s "$work/repaint.$term" 2> /dev/null || echo 0)
        if ((now > 0 && now == size)); then break; fi
        size=$now
    done
    T pipe-pane -t e2e
    expect_row 5 "│ Miesto 1, riadok 1.$(repeat ' ' 58)│"
    drawn_bytes=$(screen_bytes)
    ((size > 0)) || fail "TERM=$term: Ctrl-L sent nothing"
    ((size * 10 <= drawn_bytes * 12)) ||
        fail "TERM=$term: a repaint of a $drawn_bytes-byte screen sent $size bytes"
    # Synchronized output only where the terminal's description has it.
    sync=$(grep -ac $'\e\[?2026[hl]' "$work/repaint.$term" || true)
    caps=$(TERMINFO=$work/.terminfo infocmp -x "${term%% *}" 2> /dev/null || true)
    if [[ $caps == *Sync=* ]]; then
        ((sync > 0)) || fail "TERM=$term knows synchronized output, and the repaint did not use it"
    else
        ((sync == 0)) || fail "TERM=$term lacks synchronized output, and the repaint asked for it"
    fi
    echo "ok: TERM=$term: a repaint of a $drawn_bytes-byte screen sent $size bytes"
done

echo "ok: every check passed"
