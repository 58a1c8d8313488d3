#!/bin/sh
# A headless run is silent: it never loads the sound library or the decoders it brings, so it starts
# without their cost. The loader's own log (glibc's LD_DEBUG) names every library the run loads.
# Usage: silent-start.sh EXECUTABLE
set -u
exe=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

LD_DEBUG=files LD_DEBUG_OUTPUT="$work/loads" "$exe" --headless --frames 3 --data-dir "$work/data" \
    >"$work/out" 2>&1
status=$?
[ "$status" -eq 0 ] || fail "a headless run exits $status: $(tail -5 "$work/out")"
cat "$work"/loads.* >"$work/all" 2>/dev/null
grep -q "file=libSDL2-2.0.so" "$work/all" || fail "the loader's log names no SDL library: LD_DEBUG is not working here"
if grep -q "file=libSDL2_mixer" "$work/all"; then
    fail "a headless run loaded SDL2_mixer: $(grep "file=libSDL2_mixer" "$work/all" | head -1)"
fi
echo "ok"
