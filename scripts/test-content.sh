#!/usr/bin/env bash
# Starts the game on broken copies of its content, laid out as an installation (PREFIX/bin beside
# PREFIX/share/murkdelve), and checks each is refused at once: exit 1 and one line naming the
# file and the entry. A broken build-time icon set stops the icon tool the same way.
# Usage: scripts/test-content.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
game=$build/bin/murkdelve
icons_tool=$build/bin/murkdelve-icons

fail() { echo "content: FAIL: $*"; exit 1; }

[[ -x $game ]] || fail "$game is missing; build first"
[[ -f content/node_modules/@iconify-json/game-icons/icons.json ]] ||
  { echo "content: SKIP: the icon set is not installed (scripts/setup.sh)"; exit 0; }

work=$(mktemp -d "${TMPDIR:-/tmp}/murkdelve-content-XXXXXX")
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_FRAMEBUFFER_ACCELERATION=0

# A fresh installation-like copy: the program and the content beside it.
fresh() {
  rm -rf "$work/root"
  mkdir -p "$work/root/bin" "$work/root/share"
  cp "$game" "$work/root/bin/murkdelve"
  mkdir -p "$work/root/share/murkdelve"
  for f in content/*; do [[ $f == content/node_modules ]] || cp -r "$f" "$work/root/share/murkdelve/"; done
  ln -s "$PWD/content/node_modules" "$work/root/share/murkdelve/node_modules"
  if [[ -f $build/content/icons-used.json ]]; then cp "$build/content/icons-used.json" "$work/root/share/murkdelve/"; fi
}
share=$work/root/share/murkdelve

# Runs the copy; the start must stop within a few seconds, exit 1, and print one line holding
# every given part.
refused() {
  local what=$1; shift
  local rc=0
  timeout 20 "$work/root/bin/murkdelve" --data-dir "$work/data" --window 270x480 \
    --screenshot "$work/shot.png" --after 1 >"$work/out.txt" 2>&1 || rc=$?
  [[ $rc == 1 ]] || { cat "$work/out.txt"; fail "$what: exit $rc, not 1"; }
  local lines; lines=$(grep -c . "$work/out.txt" || true)
  [[ $lines == 1 ]] || { cat "$work/out.txt"; fail "$what: $lines lines, not one"; }
  for part in "$@"; do
    grep -qF -- "$part" "$work/out.txt" || { cat "$work/out.txt"; fail "$what: the message lacks \"$part\""; }
  done
}

py() { python3 - "$@"; }
command -v python3 >/dev/null || { echo "content: SKIP: python3 is missing"; exit 0; }

fresh
timeout 30 "$work/root/bin/murkdelve" --data-dir "$work/data" --window 270x480 --screenshot "$work/shot.png" \
  --after 1 >"$work/out.txt" 2>&1 || { cat "$work/out.txt"; fail "the intact copy did not start"; }

fresh; rm "$share/art/board.json"
refused "art file missing" "art/board.json: is missing"

fresh; py "$share/art/ui.json" <<'PY'
import json, sys
p = sys.argv[1]; d = json.load(open(p)); k = next(iter(d)); d[k]["icon"] = "no-such-icon"; json.dump(d, open(p, "w"))
PY
refused "unknown icon" "art/ui.json: entry" 'icon "no-such-icon" is not in the icon set'

fresh; py "$share/stories.json" <<'PY'
import sys
p = sys.argv[1]; t = open(p).read()
t = t.replace('"blocks": {', '"blocks": {"Prologue": {"pages": [{"picture": "UI/AppIcon", "text": "t"}], "end": "LoadGame"},', 1)
open(p, "w").write(t)
PY
refused "story block named twice" 'stories.json: key "Prologue" appears twice in blocks'

fresh; py "$share/stories.json" <<'PY'
import json, sys
p = sys.argv[1]; d = json.load(open(p)); del d["blocks"]["windmill"]; json.dump(d, open(p, "w"))
PY
refused "story block missing" 'stories.json: block "windmill" is missing'

fresh; printf '{"achievements": ' >"$share/settings.json"
refused "settings broken" "settings.json: not valid JSON"

fresh; py "$share/items.json" <<'PY'
import json, sys
p = sys.argv[1]; d = json.load(open(p)); d["_weapons"][-1]["maxLevel"] = 2147483647; json.dump(d, open(p, "w"))
PY
refused "item level at the integer limit" "items.json: _weapons[" "maxLevel 2147483647 must be at most 1000"

fresh; py "$share/items.json" <<'PY'
import json, sys
p = sys.argv[1]; d = json.load(open(p)); d["_shields"][0]["minLevel"] = -2147483648; d["_shields"][0]["maxLevel"] = 2147483647
json.dump(d, open(p, "w"))
PY
refused "item over the whole integer range" "items.json: _shields[0]" "minLevel -2147483648 must be at least 0"

fresh; py "$share/creatures.json" <<'PY'
import json, sys
p = sys.argv[1]; d = json.load(open(p)); d["_enemies"][0]["creatureName"] = "r" * (1 << 20); json.dump(d, open(p, "w"))
PY
refused "creature name of a megabyte" "creatures.json: _enemies[0]" "creatureName holds 1048576 characters"

# The icon tool, which gathers the icons at build time, refuses an absent set naming the package.
if [[ -x $icons_tool ]]; then
  rc=0
  "$icons_tool" "$work/no-set/icons.json" content/art "$work/icons-used.json" >"$work/out.txt" 2>&1 || rc=$?
  [[ $rc == 1 ]] || { cat "$work/out.txt"; fail "the icon tool without a set: exit $rc"; }
  grep -qF "@iconify-json/game-icons" "$work/out.txt" || { cat "$work/out.txt"; fail "the icon tool names no package"; }
  [[ ! -e $work/icons-used.json ]] || fail "the icon tool wrote a list without a set"
fi

echo "content: PASS (a missing art file, an unknown icon, a story named twice or missing, broken settings, item levels at the integer limits, a long name and a missing icon set are refused)"
