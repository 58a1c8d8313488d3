#!/bin/sh
# The first things a new player or a tester types: each says what is wrong and leaves nothing behind.
# Usage: first-start.sh EXECUTABLE TOOLS_PLAY
set -u
exe=$1
play=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
fail() {
    echo "FAIL: $*"
    exit 1
}

"$exe" --dump-prefs --data-dir "$work/fresh" >out 2>&1
status=$?
[ "$status" -eq 0 ] || fail "--dump-prefs on a fresh folder exits $status"
grep -q "^No saves" out || fail "--dump-prefs on a fresh folder says: $(cat out)"
[ ! -e "$work/fresh" ] || fail "--dump-prefs made the folder it only looked in"

"$exe" --data-dir --headless --frames 1 >out 2>&1
[ $? -eq 2 ] || fail "--data-dir --headless is not refused with status 2"
grep -q -- "--data-dir needs a value, got the flag --headless" out || fail "--data-dir --headless says: $(head -1 out)"
[ ! -e "$work/--headless" ] || fail "--data-dir --headless made a folder named --headless"

"$exe" --headless --frames 10 --at-frame 20 --screenshot shot.png >out 2>&1
[ $? -eq 2 ] || fail "--at-frame past --frames is not refused with status 2"

env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$exe" --frames 5 --data-dir "$work/data" >out 2>&1
status=$?
[ "$status" -ne 0 ] || fail "the game without a display exits 0"
grep -q "No window can be shown" out || fail "the game without a display says: $(cat out)"

env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$play" >out 2>&1
status=$?
[ "$status" -ne 0 ] || fail "tools/play without a display exits 0"
grep -q "no display" out || fail "tools/play without a display says: $(cat out)"

# A drawn run ends cleanly, in the sanitizer build too (the graphics driver's own leaks aside).
"$exe" --headless --frames 3 --at-frame 2 --screenshot shot.png --data-dir "$work/data" >out 2>&1
status=$?
[ "$status" -eq 0 ] || fail "a drawn run exits $status: $(tail -5 out)"
[ -s shot.png ] || fail "a drawn run wrote no screenshot"
echo "ok"
