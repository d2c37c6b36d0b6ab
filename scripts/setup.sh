#!/usr/bin/env bash
# Installs what building, running and testing need, from Debian's packages.
# Quick when everything is there: only missing packages are fetched.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-private-dev libgl-dev libxcb1-dev libwayland-dev libicu-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  fonts-dejavu-core
  xvfb xdotool x11-utils x11-xkb-utils xkb-data imagemagick openbox
  qt6-wayland weston qt6-gtk-platformtheme
  libcups2-dev cups cups-client cups-bsd cups-filters ghostscript poppler-utils
  libacl1-dev acl attr fusefat dosfstools
  python3
  libxlsxwriter-dev python3-openpyxl ripgrep
  dbus-daemon dbus-bin at-spi2-core python3-pyatspi gir1.2-atspi-2.0
  desktop-file-utils lintian appstream gzip groff-base
  devscripts xdg-utils shared-mime-info libfile-mimeinfo-perl
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
