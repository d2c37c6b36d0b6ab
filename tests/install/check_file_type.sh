#!/usr/bin/env bash
# Installs the component "program" into a staging folder and asks the
# desktop's own tools, pointed at that folder and a private home only, what a
# collection file is and what opens it: by each of the six extensions in any
# letter case, and by its first bytes under a foreign name.
# Usage: check_file_type.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for tool in xdg-mime update-mime-database update-desktop-database mimetype; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/setup.sh installs it)"; exit 0; }
done

stage="$work/stage"
DESTDIR="$stage" "$cmake" --install "$build" --prefix /usr --component program >/dev/null
export HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" XDG_CONFIG_HOME="$work/home/.config"
export XDG_DATA_DIRS="$stage/usr/share" XDG_CONFIG_DIRS="$work/etc"
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID
mkdir -p "$HOME" "$work/files"
update-mime-database "$stage/usr/share/mime"
update-desktop-database "$stage/usr/share/applications"


failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
expect_type() {
  local file=$1 want=$2 got
  got=$(xdg-mime query filetype "$file" 2>&1 | sed 's/;.*//')
  [ "$got" = "$want" ] || fail "$(basename "$file") is $got, not $want"
}

# A collection file's first 28 bytes: name, version, category, end of text,
# no state block, the field table and no record.
header() { printf 'Zettlbox_01.30_%s\x1a\x00\x06\x50\x50\x28\x3c\x3c\x3c\x00\x00' "$1"; }
for name in zeitung.zbz ILLUS.ZBI Computer.Zbc hobby.zbh FACH.zbf literatur.ZBL; do
  header ZT >"$work/files/$name"
  expect_type "$work/files/$name" application/x-zettlbox
done
header LT >"$work/files/umbenannt.dat"
expect_type "$work/files/umbenannt.dat" application/x-zettlbox
printf 'Nur ein Text.\n' >"$work/files/notiz.txt"
expect_type "$work/files/notiz.txt" text/plain

default=$(xdg-mime query default application/x-zettlbox)
[ "$default" = zettlbox.desktop ] || fail "the default application is '$default', not zettlbox.desktop"
grep -qx 'Exec=zettlbox %f' "$stage/usr/share/applications/zettlbox.desktop" || fail "the desktop entry does not hand over the file"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "file type: six extensions in any case and the header's magic are application/x-zettlbox, opened by zettlbox.desktop"
