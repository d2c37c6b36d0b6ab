#!/usr/bin/env bash
# Installs the component "program" of a build into a staging folder, as a
# package would, and checks what a Linux desktop looks for there.
# Usage: check_desktop_install.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=$1
build=$2
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

DESTDIR="$stage" "$cmake" --install "$build" --prefix /usr --component program >/dev/null

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

for program in zettlbox zbtool; do
  [ -f "$stage/usr/bin/$program" ] && [ -x "$stage/usr/bin/$program" ] || fail "usr/bin/$program is missing or not executable"
done
"$stage/usr/bin/zbtool" --version | grep -q '^zbtool ' || fail "the installed zbtool does not run"

entry="$stage/usr/share/applications/zettlbox.desktop"
if [ -f "$entry" ]; then
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry" || fail "desktop-file-validate rejects the desktop entry"
  else
    echo "note: desktop-file-validate is not installed; the entry is checked by its keys only" >&2
  fi
  for line in 'Type=Application' 'Name=Zettlbox' 'Exec=zettlbox %f' 'Icon=zettlbox'; do
    grep -qx "$line" "$entry" || fail "the desktop entry lacks $line"
  done
  grep -Eq '^Categories=(.*;)?Office;' "$entry" || fail "the desktop entry is not in the category Office"
  grep -Eq '^GenericName=.+' "$entry" || fail "the desktop entry has no GenericName"
  grep -Eq '^Comment=.+' "$entry" || fail "the desktop entry has no Comment"
else
  fail "usr/share/applications/zettlbox.desktop is missing"
fi

# Width and height stand big-endian at bytes 16..23 of a PNG.
for size in 48 64 128; do
  icon="$stage/usr/share/icons/hicolor/${size}x${size}/apps/zettlbox.png"
  if [ ! -f "$icon" ]; then
    fail "icon ${size}x${size} is missing"
    continue
  fi
  read -r width height < <(od -An -tu4 --endian=big -j16 -N8 "$icon")
  [ "$width" = "$size" ] && [ "$height" = "$size" ] || fail "icon ${size}x${size} is ${width}x${height}"
done

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "desktop installation: binaries, entry and icons in place"
