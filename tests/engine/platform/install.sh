#!/bin/sh
# An installed copy runs from its prefix with the assets installed beside it, wherever the prefix is
# moved, and --assets points it at another folder.
# Usage: install.sh CMAKE BUILD_DIR
set -u
cmake=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

"$cmake" --install "$build" --prefix "$work/prefix" >/dev/null || fail "cmake --install failed"
mv "$work/prefix" "$work/moved"
prefix=$work/moved
exe=$prefix/bin/equilibrist
data=$prefix/share/equilibrist
[ -x "$exe" ] || fail "no executable in bin/"
[ -f "$prefix/share/applications/equilibrist.desktop" ] || fail "no .desktop file"
[ -f "$prefix/share/icons/hicolor/scalable/apps/equilibrist.svg" ] || fail "no icon"
ls "$data"/generated/Resources/Sounds/*.wav >/dev/null 2>&1 || fail "no generated sounds"

"$exe" --validate-assets >"$work/out" 2>&1 || fail "the installed assets do not validate: $(tail -3 "$work/out")"
"$exe" --headless --frames 30 --data-dir "$work/saves" >"$work/out" 2>&1 || fail "the installed game does not run"

# It reads its own copy: break an installed file and the installed game says so.
cp -r "$data/assets" "$work/mod"
printf '{' >"$data/assets/Resources/Layers/BossFinish.json"
"$exe" --validate-assets >"$work/out" 2>&1 && fail "a broken installed file passes"
grep -q "Layers/BossFinish.json: malformed JSON" "$work/out" || fail "a broken installed file: $(head -3 "$work/out")"

# --assets reads another folder instead, here an intact copy with a FIFO dropped in it.
mkfifo "$work/mod/Resources/Layers/Pipe.json"
timeout 120 "$exe" --validate-assets --assets "$work/mod" >"$work/out" 2>&1
[ $? -eq 1 ] || fail "--assets with a FIFO in it does not exit 1"
grep -q "Layers/Pipe.json: refused .*: it is a FIFO, not a regular file" "$work/out" ||
    fail "--assets with a FIFO says: $(head -3 "$work/out")"
grep -q "BossFinish" "$work/out" && fail "--assets read the broken installed file: $(cat "$work/out")"
"$exe" --validate-assets --assets "$work/nowhere" >"$work/out" 2>&1 && fail "--assets with no folder passes"
grep -q "there is no folder" "$work/out" || fail "--assets with no folder says: $(cat "$work/out")"
echo "ok"
