#!/usr/bin/env bash
# Builds the page and runs the browser test against it (the ctest entry web_browser).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
mkdir -p "$root/build-web"
"$root/scripts/web.sh" >"$root/build-web/web.log" 2>&1 || { tail -40 "$root/build-web/web.log"; exit 1; }
cd "$root/web/test"
if [ ! -d node_modules/playwright-core ]; then
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
fi
exec node browser-test.js "$root/build-web/site"
