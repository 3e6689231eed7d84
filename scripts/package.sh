#!/usr/bin/env bash
# Builds the Debian packages (klondike, and klondike-server when the server is built): a build for /usr with Debian's hardening flags into
# build-package/ (or $KLONDIKE_PACKAGE_BUILD_DIR), `cpack -G DEB`, then lintian on the packages.
# Prints the packages' paths last. KLONDIKE_JOBS caps the parallel build jobs (default: nproc).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
build_dir="${KLONDIKE_PACKAGE_BUILD_DIR:-build-package}"
jobs="${KLONDIKE_JOBS:-$(nproc)}"

# Debian's compiler and linker flags (fortify, stack protector, relro, bindnow, PIE) as a
# package build of the archive would use them.
export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
cppflags="$(dpkg-buildflags --get CPPFLAGS)"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
  -DKLONDIKE_SYSTEM_FONTS=ON -DKLONDIKE_GAMES_BINDIR=games -DKLONDIKE_SYSTEMD_UNIT_DIR=/lib/systemd/system \
  -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CFLAGS) $cppflags" \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $cppflags" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" > /dev/null
cmake --build "$build_dir" -j "$jobs"
rm -f "$build_dir"/*.deb
(cd "$build_dir" && cpack -G DEB > cpack.log) || { cat "$build_dir/cpack.log" >&2; exit 1; }
debs=("$build_dir"/*.deb)
# Errors and warnings fail the package; the info tags left are explained in packaging/README.md.
lintian --fail-on error,warning --info "${debs[@]}"
printf "%s\n" "${debs[@]}"
