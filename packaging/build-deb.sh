#!/usr/bin/env bash
# Builds the Debian packages of a build folder as Debian's own tools would:
# zettlbox_<version>_<arch>.deb with the stripped programs, and
# zettlbox-dbgsym_<version>_<arch>.ddeb with their symbols under
# usr/lib/debug/.build-id, each program keeping a debug link to its file.
# Every file time is SOURCE_DATE_EPOCH (by default the date of the newest
# changelog entry), owners are root, and the file lists are sorted, so that
# one commit always gives the same bytes.
# Usage: build-deb.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=$(realpath "$1")
out=$(mkdir -p "$2" && realpath "$2")
source_dir=$(cd "$(dirname "$0")/.." && pwd)
changelog="$source_dir/packaging/changelog"

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(date -d "$(sed -n 's/^ -- .*>  //p' "$changelog" | head -n 1)" +%s)
fi
export SOURCE_DATE_EPOCH
version=$(sed -n '1s/^zettlbox (\([^)]*\)).*/\1/p' "$changelog")
arch=$(dpkg --print-architecture)
maintainer=$(sed -n 's/^ -- \(.*>\)  .*/\1/p' "$changelog" | head -n 1)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
main="$work/main"
debug="$work/dbgsym"
mkdir -p "$main/DEBIAN" "$debug/DEBIAN"
DESTDIR="$main" cmake --install "$build" --prefix /usr --component program >/dev/null

# The programs and the preview's module of Qt's print support.
binaries=("$main"/usr/bin/* "$main"/usr/lib/zettlbox/*.so)
build_ids=()
for program in "${binaries[@]}"; do
  id=$(LC_ALL=C readelf -n "$program" | sed -n 's/^ *Build ID: *//p')
  [ -n "$id" ] || { echo "build-deb: $program has no build id" >&2; exit 1; }
  symbols="$debug/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug"
  mkdir -p "$(dirname "$symbols")"
  objcopy --only-keep-debug --compress-debug-sections "$program" "$symbols"
  chmod 0644 "$symbols"
  strip --strip-unneeded --remove-section=.comment --remove-section=.note "$program"
  objcopy --add-gnu-debuglink="$symbols" "$program"
  build_ids+=("$id")
done

# dpkg-shlibdeps reads the package's name from a debian/control beside it.
mkdir -p "$work/shlibs/debian"
printf 'Source: zettlbox\n\nPackage: zettlbox\nArchitecture: any\n' >"$work/shlibs/debian/control"
depends=$(cd "$work/shlibs" && dpkg-shlibdeps -O "${binaries[@]}" 2>/dev/null | sed -n 's/^shlibs:Depends=//p')

installed_size() { du -sk --exclude=DEBIAN "$1" | cut -f1; }
sums() { (cd "$1" && find . -type f ! -path './DEBIAN/*' -printf '%P\n' | LC_ALL=C sort | xargs -d '\n' md5sum) >"$1/DEBIAN/md5sums"; }

cat >"$main/DEBIAN/control" <<CONTROL
Package: zettlbox
Version: $version
Architecture: $arch
Maintainer: $maintainer
Installed-Size: $(installed_size "$main")
Depends: $depends
Recommends: fonts-dejavu-core, libcups2, qt6-wayland
Suggests: cups
Section: misc
Priority: optional
Description: Presse-Artikel-Verwaltung - catalogue of press clippings
 Zettlbox findet Zeitungsausschnitte schnell wieder: ein kurzer Datensatz aus
 sechs Feldern je Artikel, in sechs Kategorien von Publikationen, mit Suche,
 Sortierung, Druck und Export. Dazu zbtool für Skripte und Tabellen.
 .
 Zettlbox keeps a catalogue of press clippings: six short fields per article,
 six categories of publications, search, sorting, printing and export. It
 comes with zbtool, a command-line companion for scripts and spreadsheets.
CONTROL
cat >"$debug/DEBIAN/control" <<CONTROL
Package: zettlbox-dbgsym
Version: $version
Architecture: $arch
Maintainer: $maintainer
Installed-Size: $(installed_size "$debug")
Depends: zettlbox (= $version)
Section: debug
Priority: optional
Auto-Built-Package: debug-symbols
Build-Ids: ${build_ids[*]}
Description: debug symbols for zettlbox
CONTROL

for tree in "$main" "$debug"; do
  sums "$tree"
  chmod 0644 "$tree"/DEBIAN/*
  find "$tree" -type d -exec chmod 0755 {} +
  find "$tree" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
done
dpkg-deb --root-owner-group -Zxz --build "$main" "$out/zettlbox_${version}_${arch}.deb" >/dev/null
dpkg-deb --root-owner-group -Zxz --build "$debug" "$out/zettlbox-dbgsym_${version}_${arch}.ddeb" >/dev/null
echo "$out/zettlbox_${version}_${arch}.deb"
echo "$out/zettlbox-dbgsym_${version}_${arch}.ddeb"
