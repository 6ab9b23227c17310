# What the scripts that run the window on a virtual X server share: a
# scratch directory with the processes to end, and a display of their own.
# Source it; it sets `work` and `pids` and ends every process in `pids` and
# removes `work` when the script exits.

# require_tools TOOL...: skips the script (exit 77) without one of them.
require_tools() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" > /dev/null 2>&1; then
            echo "SKIP: $tool is not installed"
            exit 77
        fi
    done
}

work=$(mktemp -d)
pids=()
cleanup() {
    local p
    for p in "${pids[@]}"; do kill "$p" 2> /dev/null || true; done
    for p in "${pids[@]}"; do wait "$p" 2> /dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# start_display WxH [Xvfb option...]: an X server of its own for the rest of
# the script, as DISPLAY (Wayland's left out); its output is in
# $work/xvfb.log. Returns 1 if it did not come up within 10 s.
start_display() {
    local geometry=$1
    shift
    Xvfb -displayfd 3 -screen 0 "${geometry}x24" -nolisten tcp "$@" 3> "$work/display" \
        > "$work/xvfb.log" 2>&1 &
    pids+=($!)
    local i
    for ((i = 0; i < 100; i++)); do
        [[ -s $work/display ]] && break
        sleep 0.1
    done
    [[ -s $work/display ]] || return 1
    export DISPLAY=":$(head -1 "$work/display")"
    unset WAYLAND_DISPLAY
}

# await_window NAME: waits up to 10 s for the window of the game $pid and
# focuses it; sets wid. Calls the script's fail with NAME when the game ends
# first or shows no window.
await_window() {
    local i
    wid=""
    for ((i = 0; i < 100; i++)); do
        wid=$(xdotool search --onlyvisible --pid "$pid" 2> /dev/null | head -1 || true)
        [[ -n $wid ]] && break
        kill -0 "$pid" 2> /dev/null || fail "$1: the game ended before its window opened"
        sleep 0.1
    done
    [[ -n $wid ]] || fail "$1: no window"
    xdotool windowfocus --sync "$wid"
}
