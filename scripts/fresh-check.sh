#!/usr/bin/env bash
# Tries README's two commands as a new user would: a fresh clone of the
# committed HEAD (or of REF) in a temporary folder, then ./run.sh there with
# no display and standard input from /dev/null (it must write
# build/picture.png and end without waiting for a key), then ./test.sh.
# Prints each step's time and status and ends with test.sh's summary line.
# The clone is removed when every step passed, and kept for a look otherwise.
# Usage: scripts/fresh-check.sh [REF]   (JOBS=N is passed on to both commands)
set -uo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
ref="${1:-HEAD}"
commit=$(git -C "$top" rev-parse --verify --quiet "$ref^{commit}") || {
    echo "fresh-check: no commit $ref" >&2
    exit 2
}
[ -z "$(git -C "$top" status --porcelain --untracked-files=no)" ] ||
    echo "fresh-check: uncommitted changes in $top are not part of the check" >&2
work="$(mktemp -d "${TMPDIR:-/tmp}/fresh-check.XXXXXX")"
repo="$work/repo"
# The variables of the virtual PC would change what the commands do.
unset $(compgen -e | grep '^DOSPC_') 2>/dev/null

results=()
failed=0
step() {  # NAME TIMEOUT COMMAND...: runs COMMAND in the clone, output in NAME.log
    local name=$1 limit=$2 start=$SECONDS status=0 verdict
    shift 2
    echo "fresh-check: $name (log: $work/$name.log)"
    (cd "$repo" 2>/dev/null || cd "$work" && timeout "$limit" "$@") >"$work/$name.log" 2>&1 ||
        status=$?
    case $status in
    0) verdict=ok ;;
    124) verdict="FAILED (still running after $limit s)" ;;
    *) verdict="FAILED (status $status)" ;;
    esac
    results+=("$(printf '%-8s %5d s  %s' "$name" $((SECONDS - start)) "$verdict")")
    if [ "$status" -ne 0 ]; then
        failed=1
        tail -n 20 "$work/$name.log" | sed 's/^/    /'
    fi
    return "$status"
}

# No display, no terminal: the screen goes to build/picture.png and the key
# wait gets its end at once; a run.sh that waits for a key hits the time limit.
is_png() { [ "$(head -c 4 "$1" 2>/dev/null | od -An -tx1 | tr -d ' \n')" = 89504e47 ]; }
if step clone 600 bash -c 'git clone -q --no-checkout "$1" "$2" && git -C "$2" checkout -q --detach "$3"' \
    _ "$top" "$repo" "$commit"; then
    if step run.sh 3600 env -u DISPLAY -u WAYLAND_DISPLAY ./run.sh </dev/null; then
        if is_png "$repo/build/picture.png"; then
            results[-1]+=", build/picture.png written"
        else
            results[-1]+=", but build/picture.png is missing or not a PNG"
            failed=1
        fi
    fi
    step test.sh 7200 ./test.sh </dev/null
fi

echo "fresh-check: $(git -C "$top" log -1 --format='%h %s' "$commit")"
echo "fresh-check: $(nproc) cores, JOBS=${JOBS:-every core}"
printf '  %s\n' "${results[@]}"
summary=$(grep '^tests: ' "$work/test.sh.log" 2>/dev/null | tail -1)
if [ "$failed" -eq 0 ]; then
    rm -rf "$work"
else
    echo "fresh-check: the clone is kept for a look: $work"
fi
echo "${summary:-tests: no summary line (test.sh did not run to its end)}"
exit "$failed"
