# What the tests that play the real binary in tmux share. Source it after
# `set -euo pipefail`; the test defines screen() (what its pane shows) and,
# for a single tmux server, calls one_tmux_server once $work exists.

# Skips the test (exit 77) on a machine without tmux.
require_tmux() {
    if ! command -v tmux > /dev/null 2>&1; then
        echo "SKIP: tmux is not installed"
        exit 77
    fi
}

# T ARGS...: tmux on the test's own server, and its removal with $work when
# the test ends.
one_tmux_server() {
    T() { tmux -S "$work/tmux" -f /dev/null "$@"; }
    cleanup() {
        T kill-server > /dev/null 2>&1 || true
        # The shell of the pane may still be on its way out.
        rm -rf "$work" 2> /dev/null || { sleep 0.5; rm -rf "$work"; }
    }
    trap cleanup EXIT
}

fail() {
    echo "FAIL: $*"
    echo "--- the pane:"
    screen | sed 's/^/|/'
    echo "---"
    exit 1
}

# wait_for TEXT [SECONDS]: until the pane shows TEXT, at most SECONDS
# (default $wait_limit, else 10).
wait_for() {
    local text=$1 limit=${2:-${wait_limit:-10}} i
    for ((i = 0; i < limit * 20; i++)); do
        if screen | grep -qF -- "$text"; then return 0; fi
        sleep 0.05
    done
    fail "timed out after ${limit}s waiting for: $text"
}
