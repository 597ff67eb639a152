# shellcheck shell=bash
# Sourced by the shell tests that run a program in a real terminal, after
# skip.sh: a tmux pane read back as text, on a private server.
#   tmux_begin NAME    the work folder $work, the cleanup at exit, and a fail
#                      that counts ($failures) instead of ending the test;
#                      each message names $case_name where the test sets it.
#                      Servers are called NAME-PID-N.
#   tmux_pane [--record] WIDTH HEIGHT COMMAND
#                      ends the server of the case before, then runs the
#                      shell COMMAND in a pane of that size on a new server.
#                      Its exit status goes to $work/status and the pane stays
#                      open after it, so that the last screen can be read.
#                      --record: the bytes sent to the terminal are kept in
#                      $work/sent from the program's first byte on.
#   t ARGS...          tmux on the current server
#   screen [-e]        the pane's text (-e: with its colours)
#   row N              the pane's row N, counted from 0
#   wait_for [-F] TEXT waits until the pane shows TEXT (a grep pattern; -F:
#                      taken literally); fails and shows the pane if it does not
#   wait_gone TEXT     waits until TEXT has left the pane
#   wait_end           waits until COMMAND has ended
#   expect_status N    waits for the end, and checks its status
# A wait gives up after $tmux_timeout seconds.
need tmux tmux

tmux_timeout=10
sock=""
tmux_servers=0

tmux_begin() {
    tmux_name="$1"
    work="$(mktemp -d)"
    trap tmux_cleanup EXIT
    failures=0
    case_name=""
    fail() {
        if [ -n "$case_name" ]; then
            echo "FAIL [$case_name]: $*"
        else
            echo "FAIL: $*"
        fi
        failures=$((failures + 1))
    }
}
tmux_cleanup() {
    tmux_end_server
    rm -rf "$work"
}
# Ends the current server and removes its socket, which tmux leaves behind.
tmux_end_server() {
    [ -n "$sock" ] || return 0
    t kill-server 2>/dev/null
    rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$sock"
}

t() { tmux -L "$sock" "$@"; }

tmux_pane() {
    local record=""
    if [ "$1" = --record ]; then
        record=1
        shift
    fi
    local width="$1" height="$2" command="$3"
    # A server of its own for each pane: no case meets a server still going.
    tmux_end_server
    tmux_servers=$((tmux_servers + 1))
    sock="$tmux_name-$$-$tmux_servers"
    rm -f "$work/status" "$work/go"
    # The command waits for the go file, so that the pipe of the bytes sent
    # is in place before the program writes anything.
    t new-session -d -x "$width" -y "$height" \
        "while [ ! -e $work/go ]; do sleep 0.02; done; $command; echo \$? > $work/status; sleep 600"
    [ -n "$record" ] && t pipe-pane -o "cat > $work/sent"
    touch "$work/go"
}

screen() { t capture-pane -p "$@" 2>/dev/null; }
row() { screen | sed -n "$(($1 + 1))p"; }

# Tries a test command every tenth of a second until it holds or the time is up.
tmux_poll() {
    local tries=$((tmux_timeout * 10))
    for _ in $(seq "$tries"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
tmux_shows() { screen | grep -q "$@"; }
tmux_lacks() { ! screen | grep -q -- "$1"; }
tmux_ended() { [ -s "$work/status" ]; }

wait_for() {
    local flags=(--)
    if [ "$1" = -F ]; then
        flags=(-F --)
        shift
    fi
    tmux_poll tmux_shows "${flags[@]}" "$1" && return 0
    fail "timed out waiting for '$1'"
    screen | sed 's/^/    | /'
    return 1
}
wait_gone() {
    tmux_poll tmux_lacks "$1" && return 0
    fail "'$1' still on the screen"
    return 1
}
wait_end() {
    tmux_poll tmux_ended && return 0
    fail "the program did not end"
    return 1
}
expect_status() {
    wait_end || return 1
    [ "$(cat "$work/status")" = "$1" ] || fail "status $(cat "$work/status"), expected $1"
}
