#!/usr/bin/env bash
# The browser game in a real browser: builds it (scripts/web.sh, reusing what is built), serves
# BUILD/web/ with a plain static server and plays it in Debian's chromium as a touch phone
# (web/test/phone.mjs, driven by puppeteer-core from web/test/package-lock.json; no browser is
# downloaded). The browser's save is also read by the desktop's murkdelve-save.
#
# Usage: scripts/test-web.sh [BUILD]   (SHOTS=FOLDER keeps the page's screenshots there)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
mkdir -p "$build"
build=$(cd "$build" && pwd)
started=$(date +%s)

scripts/setup.sh --packages chromium >/dev/null
scripts/web.sh "$build" >/dev/null
[[ -x $build/bin/murkdelve-save ]] || cmake --build "$build" --target murkdelve-save -j "${JOBS:-$(nproc)}" >/dev/null
if [[ ! -d web/test/node_modules/puppeteer-core ]]; then
  echo "== installing puppeteer-core (npm, pinned in web/test/package-lock.json)"
  (cd web/test && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null)
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/murkdelve-web-test.XXXXXX")
server=""
cleanup() {
  # The server ends by our signal: its status is no verdict on the test.
  if [[ -n $server ]]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# A free port of the system's choosing, read from the server's first line.
python3 -u -m http.server --bind 127.0.0.1 -d "$build/web" 0 >"$work/server.log" 2>&1 &
server=$!
port=""
for _ in $(seq 100); do
  port=$(sed -n 's/.*port \([0-9]*\).*/\1/p' "$work/server.log" | head -1)
  [[ -n $port ]] && break
  sleep 0.1
done
[[ -n $port ]] || { echo "test-web: the static server did not start" >&2; cat "$work/server.log" >&2; exit 1; }

rc=0
SAVE_COPY=$work/bc.dat SAVE_TOOL=$build/bin/murkdelve-save node web/test/phone.mjs "http://127.0.0.1:$port/" "${SHOTS:-}" || rc=1
if [[ -f $work/bc.dat ]]; then
  if "$build/bin/murkdelve-save" dump "$work/bc.dat" | grep -q '"soundMusic":false'; then
    echo "ok    the browser's bc.dat is read by murkdelve-save, the music off in it"
  else
    echo "FAILED the browser's bc.dat is not read by murkdelve-save as saved"
    rc=1
  fi
fi
echo "test-web: $((rc == 0 ? 1 : 0)) of 1 passed in $(($(date +%s) - started)) s"
exit $rc
