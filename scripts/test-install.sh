#!/usr/bin/env bash
# Installs the game with `make install` into a staging folder (DESTDIR) and checks the result as a
# desktop would: the programs, the content and icon set, the desktop entry and its icons; then
# starts the installed game offscreen and shows that it reads the installed content.
# Usage: scripts/test-install.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
prefix=/usr/local

fail() { echo "install: FAIL: $*"; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/murkdelve-install-XXXXXX")
trap 'rm -rf "$work"' EXIT
stage=$work/stage
root=$stage$prefix

make --no-print-directory install BUILD="$build" DESTDIR="$stage" PREFIX="$prefix" >"$work/make.log" 2>&1 ||
  { cat "$work/make.log"; fail "make install failed"; }

for f in bin/murkdelve bin/murkdelve-save; do [[ -x $root/$f ]] || fail "$f is not installed"; done
if [[ -x $build/bin/murkdelve-sim ]]; then [[ -x $root/bin/murkdelve-sim ]] || fail "the simulator is not installed"; fi
for f in items.json creatures.json locations.json settings.json stories.json CREDITS.md art/board.json \
         icons-used.json node_modules/@iconify-json/game-icons/icons.json; do
  [[ -s $root/share/murkdelve/$f ]] || fail "share/murkdelve/$f is not installed"
done
# Every content file but the icon set's package is there as it is in the source tree.
(cd content && find . -path ./node_modules -prune -o -type f ! -name 'package*.json' -print) | while read -r f; do
  cmp -s "content/$f" "$root/share/murkdelve/$f" || fail "share/murkdelve/${f#./} differs from content/"
done
[[ ! -e $root/share/murkdelve/package.json && ! -e $root/share/murkdelve/node_modules/@iconify-json/game-icons/index.js ]] ||
  fail "the icon set's package files were installed"
[[ -z $(find "$stage" -path "$root" -prune -o -type f -print) ]] || fail "files outside the prefix"

entry=$root/share/applications/murkdelve.desktop
[[ -f $entry ]] || fail "no desktop entry"
[[ $(head -1 "$entry") == "[Desktop Entry]" ]] || fail "the desktop entry has no [Desktop Entry] group"
for line in "Type=Application" "Name=Murkdelve" "Exec=$prefix/bin/murkdelve" "Icon=murkdelve" "Terminal=false"; do
  grep -qx "$line" "$entry" || fail "the desktop entry lacks $line"
done
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$entry" || fail "desktop-file-validate"; fi

# Each icon is a PNG of its folder's size (the width and height of the PNG header, big-endian).
for size in 48 64 128 256; do
  png=$root/share/icons/hicolor/${size}x${size}/apps/murkdelve.png
  [[ -s $png ]] || fail "no ${size}x${size} icon"
  [[ $(od -An -tx1 -N8 "$png" | tr -d ' \n') == 89504e470d0a1a0a ]] || fail "the ${size}x${size} icon is no PNG"
  read -r w h < <(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [[ $w == "$size" && $h == "$size" ]] || fail "the ${size}x${size} icon is ${w}x${h}"
done

version=$("$root/bin/murkdelve" --version)
[[ $version == "murkdelve "* && $(wc -l <<<"$version") == 1 ]] || fail "--version printed: $version"

# The installed game plays from the installed content: a screenshot of a battle, a profile the
# installed save tool reads, and a broken installed table that stops it naming that file.
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
"$root/bin/murkdelve" --data-dir "$work/data" --scene Game --window 270x480 --screenshot "$work/shot.png" --after 4 \
  >"$work/out.txt" 2>&1 || { cat "$work/out.txt"; fail "the installed game did not take its screenshot"; }
[[ -s $work/shot.png ]] || fail "no screenshot"
# It draws with the icons gathered at build time and installed beside the content, not the whole set.
shoot() {
  "$root/bin/murkdelve" --data-dir "$work/$1" --scene Game --window 270x480 --screenshot "$work/$1.png" --after 4 \
    >"$work/out.txt" 2>&1 || { cat "$work/out.txt"; fail "the installed game did not take its screenshot"; }
}
set_=$root/share/murkdelve/node_modules/@iconify-json/game-icons/icons.json
mv "$set_" "$set_.away"
shoot without-set
mv "$set_.away" "$set_"
cmp -s "$work/shot.png" "$work/without-set.png" || fail "without the whole icon set the installed game draws differently"
cp "$root/share/murkdelve/icons-used.json" "$work/icons-used.json"
echo '{}' >"$root/share/murkdelve/icons-used.json"
shoot without-gathered
cp "$work/icons-used.json" "$root/share/murkdelve/icons-used.json"
! cmp -s "$work/shot.png" "$work/without-gathered.png" || fail "the installed game does not read its installed icons-used.json"
"$root/bin/murkdelve-save" dump "$work/data/bc.dat" | grep -q '"level"' || fail "the installed save tool cannot read the profile"
if [[ -x $root/bin/murkdelve-sim ]]; then
  "$root/bin/murkdelve-sim" --jobs 1 --hours 0.01 --data-dir "$work/sim" >"$work/out.txt" 2>&1 ||
    { cat "$work/out.txt"; fail "the installed simulator did not play"; }
  "$root/bin/murkdelve-save" dump "$work/sim/seed-1/bc.dat" | grep -q '"prologShown":true' ||
    fail "the installed simulator left no profile of its own"
fi
echo '{}' >"$root/share/murkdelve/items.json"
if "$root/bin/murkdelve" --data-dir "$work/data" --screenshot "$work/broken.png" --after 0 >"$work/out.txt" 2>&1; then
  fail "the installed game ignored its installed content"
fi
grep -q "$root/share/murkdelve/items.json" "$work/out.txt" || { cat "$work/out.txt"; fail "the stop does not name the installed table"; }
if [[ -x $root/bin/murkdelve-sim ]]; then
  if "$root/bin/murkdelve-sim" --jobs 1 --hours 0.01 >"$work/out.txt" 2>&1; then
    fail "the installed simulator ignored its installed content"
  fi
  grep -q "$root/share/murkdelve/items.json" "$work/out.txt" || { cat "$work/out.txt"; fail "the simulator's stop does not name the installed table"; }
fi

echo "install: PASS ($version into DESTDIR$prefix)"
