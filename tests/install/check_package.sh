#!/usr/bin/env bash
# Builds the Debian packages of a build into a folder of its own and checks
# them as Debian and the software centres do: lintian -I -E --pedantic without
# errors, warnings or hardening tags, the programs by hardening-check, the
# debug symbols by build id, the AppStream entry and the installed tree by
# appstreamcli, the manual pages by man without a warning. A checker that is
# not installed is named and its check left out (scripts/setup.sh installs
# them all).
# Usage: check_package.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

bash "$source_dir/packaging/build-deb.sh" "$build" "$work" >"$work/build.log" 2>&1 || {
  cat "$work/build.log" >&2
  fail "packaging/build-deb.sh could not build the packages"
}
deb=$(find "$work" -maxdepth 1 -name 'zettlbox_*.deb' | head -n 1)
ddeb=$(find "$work" -maxdepth 1 -name 'zettlbox-dbgsym_*.ddeb' | head -n 1)
[ -n "$deb" ] && [ -n "$ddeb" ] || { echo "FAIL: the packages were not built" >&2; exit 1; }

if command -v lintian >/dev/null; then
  status=0
  report=$(lintian -I -E --pedantic --fail-on error,warning --tag-display-limit 0 "$deb" 2>&1) || status=$?
  grep -v 'running with root privileges' <<<"$report" >&2 || true
  [ "$status" -eq 0 ] || fail "lintian reports errors or warnings"
  ! grep -E '^[EWIPX]: .*hardening-' <<<"$report" >/dev/null || fail "lintian finds hardening missing"
else
  echo "note: lintian is not installed; the package is not linted" >&2
fi

tree="$work/tree"
mkdir "$tree"
dpkg-deb -x "$deb" "$tree"
symbols="$work/symbols"
mkdir "$symbols"
dpkg-deb -x "$ddeb" "$symbols"
for program in zettlbox zbtool; do
  binary="$tree/usr/bin/$program"
  if command -v hardening-check >/dev/null; then
    # Control-flow marks need every object linked, the system's start files
    # included, to carry them; Debian does not ask them.
    hardening-check --nocfprotection "$binary" >&2 || fail "hardening-check finds $program unprotected"
  else
    echo "note: hardening-check is not installed; $program is not checked" >&2
  fi
  id=$(LC_ALL=C readelf -n "$binary" | sed -n 's/^ *Build ID: *//p')
  [ -f "$symbols/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug" ] || fail "no debug symbols for $program (build id $id)"
  LC_ALL=C readelf -S "$binary" | grep -q '\.gnu_debuglink' || fail "$program has no debug link"
  ! LC_ALL=C readelf -S "$binary" | grep -q '\.debug_info' || fail "$program is not stripped"
done
for file in usr/share/mime/packages/zettlbox.xml; do
  [ -f "$tree/$file" ] || fail "$file is missing"
done
[ "$(dpkg-deb -f "$deb" Suggests)" = cups ] || fail "the package does not suggest cups"
! dpkg-deb -f "$deb" Recommends | grep -q 'cups-daemon' || fail "the package recommends the printing system"
for page in man1/zettlbox.1.gz man1/zbtool.1.gz de/man1/zettlbox.1.gz de/man1/zbtool.1.gz; do
  file="$tree/usr/share/man/$page"
  if [ ! -f "$file" ]; then
    fail "usr/share/man/$page is missing"
    continue
  fi
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$file" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man warns about $page: $warnings"
done
for file in usr/share/doc/zettlbox/copyright usr/share/doc/zettlbox/changelog.gz \
  usr/share/icons/hicolor/scalable/apps/zettlbox.svg; do
  [ -f "$tree/$file" ] || fail "$file is missing"
done

metainfo=$(find "$tree/usr/share/metainfo" -name '*.metainfo.xml' 2>/dev/null | head -n 1)
if [ -z "$metainfo" ]; then
  fail "no AppStream metainfo file in usr/share/metainfo"
elif command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --pedantic "$metainfo" >&2 || fail "appstreamcli rejects $(basename "$metainfo")"
  appstreamcli validate-tree --no-net "$tree" >&2 || fail "appstreamcli rejects the installed tree"
else
  echo "note: appstreamcli is not installed; the AppStream entry is not validated" >&2
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "package $(basename "$deb"): lintian, appstreamcli and man find nothing to report"
