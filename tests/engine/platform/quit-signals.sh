#!/bin/sh
# SIGTERM and SIGINT end the game promptly, running or in the middle of a long load, saves intact.
# Usage: quit-signals.sh EXECUTABLE
set -u
exe=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*"
    cat "$work/out" 2>/dev/null | tail -5
    exit 1
}

# stop SIGNAL SECONDS ARGS...: starts the game, sends SIGNAL after SECONDS; sets status and ms, the
# milliseconds from the signal to the end.
stop() {
    signal=$1
    delay=$2
    shift 2
    "$exe" "$@" >"$work/out" 2>&1 &
    pid=$!
    sleep "$delay"
    start=$(date +%s%N)
    kill -"$signal" "$pid"
    wait "$pid"
    status=$?
    ms=$((($(date +%s%N) - start) / 1000000))
}

stop TERM 3 --headless --data-dir "$work/data"
[ "$status" -eq 143 ] || fail "a running game ended by SIGTERM exits $status, not 143"
[ "$ms" -lt 2000 ] || fail "a running game took $ms ms to end after SIGTERM"
"$exe" --dump-prefs --data-dir "$work/data" >"$work/prefs" 2>&1 || fail "the saves do not read after SIGTERM"
grep -q "SkinIndex" "$work/prefs" || fail "the saves lost what the first level stored: $(cat "$work/prefs")"

stop INT 3 --headless --data-dir "$work/data"
[ "$status" -eq 130 ] || fail "a running game ended by SIGINT exits $status, not 130"

# A scene of 200,000 objects: seconds to load in a checked build, the signal lands in the middle.
mkdir -p "$work/slow/Resources/Scenes"
awk 'BEGIN {
    printf "{\"name\": \"Slow\", \"children\": [\n"
    for (i = 0; i < 200000; i++) printf "{\"name\": \"P%d\", \"position\": [%d, 0, %d]},\n", i, i % 100, i / 100
    printf "{\"name\": \"Last\"}]}\n"
}' >"$work/slow/Resources/Scenes/Slow.json"
stop TERM 1 --headless --assets "$work/slow" --scene Slow --data-dir "$work/data"
[ "$status" -eq 143 ] || fail "a game loading a big scene ended by SIGTERM exits $status, not 143"
[ "$ms" -lt 4000 ] || fail "a game loading a big scene took $ms ms to end after SIGTERM"
"$exe" --dump-prefs --data-dir "$work/data" >/dev/null 2>&1 || fail "the saves do not read after a SIGTERM in a load"
echo "ok"
