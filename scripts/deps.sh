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
  # The browser build and its test: emscripten, tclsh for SQLite's amalgamation, Chromium,
  # node and npm for playwright-core.
  emscripten tcl chromium nodejs
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# npm: Debian's own package, unless a node from elsewhere already brings it.
if ! command -v npm >/dev/null 2>&1 && ! dpkg-query -W -f='${Status}' npm 2>/dev/null | grep -q "install ok installed"; then
  missing+=(npm)
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

# The browser build's libraries come from Debian's source packages (apt-get source), which need
# a deb-src list of the same archive.
src_list=/etc/apt/sources.list.d/klondike-deb-src.sources
need_update=0
if ! grep -rqs "^Types:.*deb-src\|^deb-src " /etc/apt/sources.list /etc/apt/sources.list.d/; then
  codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$codename" "$codename" | $sudo tee "$src_list" >/dev/null
  need_update=1
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  $sudo apt-get update -qq
  need_update=0
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
[ "$need_update" = 1 ] && $sudo apt-get update -qq

# playwright-core for the browser test, at the version web/test/package-lock.json pins; it drives
# the system Chromium and never downloads a browser.
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ ! -d "$root/web/test/node_modules/playwright-core" ]; then
  (cd "$root/web/test" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null)
fi
exit 0
