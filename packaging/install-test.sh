#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR, moves the installed prefix elsewhere (the programs
# must find their files from their own location), and runs the installed programs from there.
#
#   install-test.sh BUILD_DIR game     the game, the solver, the desktop entry, metainfo, man pages
#   install-test.sh BUILD_DIR server   the server on a free port (exit 77, skipped, when the
#                                      build has no server)
#
# The temporary folder is made outside the build, so an installed program that failed to find
# its own tree could not fall back on the build's.
set -euo pipefail
build=$(cd "$1" && pwd)
part=$2
tmp=$(mktemp -d "${TMPDIR:-/tmp}/klondike-install-XXXXXX")
server_pid=""
cleanup() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$tmp/dest" cmake --install "$build" --prefix /usr > "$tmp/install.log" ||
  { cat "$tmp/install.log" >&2; fail "cmake --install"; }
mv "$tmp/dest/usr" "$tmp/moved"
prefix="$tmp/moved"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

if [ "$part" = server ]; then
  if [ ! -e "$prefix/bin/klondike-server" ]; then
    echo "SKIPPED: this build has no klondike-server target, so no server was installed or started"
    exit 77
  fi
  [ -x "$prefix/bin/klondike-server" ] || fail "bin/klondike-server is not executable"
  ls "$prefix"/lib/systemd/system/klondike-server.service "$prefix"/share/man/man1/klondike-server.1.gz \
    > /dev/null || fail "the server's unit or manual page"
  # The settings file goes to the configured prefix's etc (/etc for /usr), wherever it is installed.
  [ -n "$(find "$tmp" -path '*/etc/default/klondike-server')" ] || fail "the server's settings file"
  "$prefix/bin/klondike-server" --port 0 --store "sqlite:$tmp/server.sqlite3" > "$tmp/server.out" 2> "$tmp/server.err" &
  server_pid=$!
  port=""
  for _ in $(seq 100); do
    port=$(head -n 1 "$tmp/server.out" | grep -Eo '[0-9]+' | tail -n 1 || true)
    [ -n "$port" ] && break
    kill -0 "$server_pid" 2>/dev/null || { cat "$tmp/server.err" >&2; fail "the server exited at start"; }
    sleep 0.1
  done
  [ -n "$port" ] || fail "the server printed no port"
  # The port is listening when a connection to it is accepted.
  (exec 3<> "/dev/tcp/127.0.0.1/$port") || fail "nothing listens on the port $port the server printed"
  echo "PASS: the installed klondike-server listens on port $port"
  exit 0
fi

# The layout a Linux desktop and its tools look for.
app_id=$(basename "$prefix"/share/applications/*.desktop .desktop)
for f in bin/klondike bin/klondike-solve share/klondike/Fonts/DejaVuSans.ttf \
    "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" \
    share/man/man6/klondike.6.gz share/man/man6/klondike-solve.6.gz \
    share/doc/klondike/copyright share/doc/klondike/changelog.gz; do
  [ -e "$prefix/$f" ] || fail "$f is not installed"
done
for size in 16 32 48 64 128 256 512; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  [ -e "$icon" ] || fail "no ${size}x${size} icon"
  file "$icon" | grep -q "PNG image data, $size x $size" || fail "$icon is not a ${size}x${size} PNG"
done
desktop-file-validate "$prefix/share/applications/$app_id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$app_id.metainfo.xml" ||
  fail "appstreamcli validate"

# Each manual page renders without a warning and names every option its program's --help lists.
for program in klondike klondike-solve; do
  page="$prefix/share/man/man6/$program.6.gz"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 > "$tmp/$program.txt") ||
    fail "man cannot show $page"
  [ -z "$warnings" ] || fail "$page: $warnings"
  for option in $("$prefix/bin/$program" --help | grep -Eo '(^|[ ,])--?[a-z][a-z-]*' | tr -d ' ,' | sort -u); do
    grep -q -- "$option" "$tmp/$program.txt" || fail "$page does not describe $option"
  done
done

# The installed game reaches the table and takes a screenshot, with every asset found.
shot="$tmp/table.png"
printf '%s\n' '{"cmd":"until","scene":"GamePlay","state":"Playing","timeout":30}' \
  "{\"cmd\":\"screenshot\",\"path\":\"$shot\"}" '{"cmd":"quit"}' > "$tmp/script.jsonl"
status=0
"$prefix/bin/klondike" --headless --data-dir "$tmp/data" --seed 7 --script "$tmp/script.jsonl" \
  > "$tmp/game.out" 2> "$tmp/game.err" < /dev/null || status=$?
[ "$status" -eq 0 ] || { cat "$tmp/game.err" >&2; fail "klondike --headless exited with $status"; }
[ "$(grep -c '"ok":true' "$tmp/game.out")" -eq 3 ] || { cat "$tmp/game.out" >&2; fail "a driver command failed"; }
file "$shot" | grep -q "PNG image data" || fail "no screenshot"
if grep -i "missing" "$tmp/game.err"; then fail "the installed game misses resources"; fi

# The installed solver solves a deal of the installed library.
deal="$prefix/share/klondike/JsonData/Desk/desk1_13_100.json"
# The whole answer first: grep -q stops reading at its match, and the solver's write into the
# closed pipe would then fail the pipeline under pipefail.
answer=$("$prefix/bin/klondike-solve" --draw 3 "$deal") || fail "klondike-solve on $deal"
grep -q "verdict: solvable" <<<"$answer" || fail "klondike-solve on $deal"
answer=$("$prefix/bin/klondike-solve" --seed 5 --json) || fail "klondike-solve --seed 5"
grep -q '"verdict":"solvable"' <<<"$answer" || fail "klondike-solve --seed 5"
echo "PASS: the installed game reached the table and drew it; the solver solved an installed deal"
