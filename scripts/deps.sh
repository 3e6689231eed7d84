#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, when any is missing.
# Non-interactive; uses sudo when not root. Nothing is downloaded from anywhere but the package archive.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev
  libsqlite3-dev nlohmann-json3-dev libcairo2-dev libcurl4-openssl-dev libpng-dev
  libnotify-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-dejavu-core fonts-dejavu-extra xvfb xauth python3
  libcpp-httplib-dev libpq-dev libssl-dev postgresql util-linux
  desktop-file-utils appstream lintian dpkg-dev fakeroot file man-db
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
