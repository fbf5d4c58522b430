#!/usr/bin/env bash
# Tries the files of a data folder (bc.dat, options.json, achievements.json) as a clumsy or
# hostile player would: the game killed with SIGKILL while it writes all three, then started
# again; a folder that cannot be written; a damaged and an unreadable achievements list; a
# profile reached through a link, with a mode of its own. Every case leaves the files whole
# (old or new contents, never half) and tells the player what was not kept.
# Usage: scripts/test-side-files.sh BUILD_DIR
# SIDE_FILES_CASES picks cases (default: kill readonly damaged unreadable linked); SIDE_FILES_KILLS
# sets how many kills (12).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
game=$build/bin/murkdelve
save=$build/bin/murkdelve-save

fail() { echo "side-files: FAIL: $*"; exit 1; }
[[ -x $game && -x $save ]] || fail "no game in $build/bin"

work=$(mktemp -d "${TMPDIR:-/tmp}/murkdelve-side-files-XXXXXX")
mounts=()
cleanup() {
  for m in "${mounts[@]}"; do umount "$m" 2>/dev/null || true; done
  chattr -R -i "$work" 2>/dev/null || true
  chmod -R u+rwX "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_FRAMEBUFFER_ACCELERATION=0
notes=()
cases=" ${SIDE_FILES_CASES:-kill readonly damaged unreadable linked} "
want() { [[ $cases == *" $1 "* ]]; }

# The settings opened, then the music and tile-symbol switches tapped in turn until GAME_END:
# every tap writes bc.dat or options.json.
switches() {
  awk -v end="$1" 'BEGIN {
    print "2.50 press 540 1670"; print "2.55 release"
    for (t = 3.4; t <= end + 0.001; t += 0.2)
      printf "%.2f press 894 260\n%.2f release\n%.2f press 894 546\n%.2f release\n", t, t + 0.05, t + 0.1, t + 0.15
  }'
}
switches 40 >"$work/many.txt"
# Once each: the music switch, the failure notice's button (where one shows), the symbols switch.
{
  printf '2.50 press 540 1670\n2.55 release\n3.40 press 894 260\n3.45 release\n'
  printf '3.80 press 540 1240\n3.85 release\n4.20 press 894 546\n4.25 release\n'
} >"$work/once.txt"

# Plays DIR for SECONDS of game time (fixed frames) with the script, if any; the log goes to LOG.
play() {
  local dir=$1 seconds=$2 log=$3; shift 3
  "$game" --data-dir "$dir" --window 108x192 --screenshot "$work/shot.png" --after "$seconds" "$@" >"$log" 2>&1
}
# A start of DIR that finds every file whole: nothing damaged, nothing unreadable, no leftovers
# once it has started, and a profile the save tool reads.
expect_whole() {
  local dir=$1 what=$2
  play "$dir" 0.5 "$work/restart.log" || { cat "$work/restart.log"; fail "$what: the restart failed"; }
  if grep -e damaged -e 'could not be read' "$work/restart.log"; then fail "$what: a file was left broken"; fi
  [[ -z $(find "$dir" -name '*.damaged*' -o -name '*.writing-*') ]] ||
    { ls -la "$dir"; fail "$what: damaged copies or leftovers remain after the restart"; }
  "$save" dump "$dir/bc.dat" >/dev/null || fail "$what: bc.dat is not a profile"
}
set_level() {
  "$save" dump "$1/bc.dat" | sed "s/\"level\":[0-9]*/\"level\":$2/" >"$work/profile.json"
  "$save" write "$work/profile.json" "$1/bc.dat"
}

# ---- killed while writing, then started again ----
if want kill; then
  kills=${SIDE_FILES_KILLS:-12}
  cut=0
  data=$work/killed
  play "$data" 5 "$work/first.log" --input "$work/once.txt" || { cat "$work/first.log"; fail "the first start failed"; }
  [[ -s $data/options.json && -s $data/achievements.json ]] || fail "the first start wrote no options or list"
  for ((i = 0; i < kills; i++)); do
    # A higher level is reported to the list at sign-in, so the list is written on every start too.
    set_level "$data" $((i + 2))
    "$game" --data-dir "$data" --window 108x192 --screenshot "$work/shot.png" --after 40 --input "$work/many.txt" \
      >"$work/killed.log" 2>&1 &
    pid=$!
    sleep "0.$((RANDOM % 9 + 1))$((RANDOM % 10))"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    [[ -n $(find "$data" -name '*.writing-*') ]] && cut=$((cut + 1))
    expect_whole "$data" "kill $((i + 1))"
  done
  "$save" dump "$data/bc.dat" | grep -q "\"level\":$((kills + 1))" || fail "the last level set did not survive"
fi

# ---- a folder that cannot be written ----
if want readonly; then
  ro=$work/readonly
  mkdir "$ro"
  play "$ro" 5 "$work/ro-first.log" --input "$work/once.txt" || fail "the read-only case's first start failed"
  readonly_how=""
  if [[ $EUID -ne 0 ]]; then
    chmod a-w "$ro" && readonly_how="chmod"
  else
    # Root writes into a folder whatever its mode says: use a file system mounted read-only.
    mkdir "$work/mnt"
    if mount -t tmpfs -o size=4m tmpfs "$work/mnt" 2>/dev/null; then
      mounts+=("$work/mnt")
      cp -a "$ro/." "$work/mnt/"
      if mount -o remount,ro "$work/mnt" 2>/dev/null; then
        ro=$work/mnt
        readonly_how="read-only tmpfs"
      fi
    fi
fi
if [[ -z $readonly_how && $EUID -eq 0 ]] && chattr +i "$ro" 2>/dev/null; then readonly_how="chattr +i"; fi
if [[ -z $readonly_how ]]; then
  notes+=("read-only folder skipped: neither a read-only mount nor chattr +i is allowed here")
else
  before=$(cd "$ro" && cksum bc.dat options.json achievements.json)
  play "$ro" 5 "$work/ro.log" --input "$work/once.txt" || { cat "$work/ro.log"; fail "a read-only folder stopped the game"; }
  grep -q '^error: Your progress could not be saved: .*bc\.dat' "$work/ro.log" ||
    { cat "$work/ro.log"; fail "a failed profile save did not reach the player"; }
  grep -q '^error: Your progress could not be saved: .*options\.json' "$work/ro.log" ||
    { cat "$work/ro.log"; fail "a failed options save did not reach the player"; }
  [[ $(cd "$ro" && cksum bc.dat options.json achievements.json) == "$before" ]] || fail "a read-only folder's files changed"
  [[ -z $(find "$ro" -name '*.writing-*') ]] || fail "a read-only folder holds leftovers"
  "$save" dump "$ro/bc.dat" | grep -q '"soundMusic":false' || fail "the profile lost its music setting"
  notes+=("read-only folder by $readonly_how")
fi
fi

# ---- a damaged achievements list ----
if want damaged; then
  dmg=$work/damaged
  mkdir "$dmg"
  printf '{"achievements": {"lvl": 10' >"$dmg/achievements.json"
  play "$dmg" 1 "$work/dmg.log" || { cat "$work/dmg.log"; fail "a damaged list stopped the game"; }
  grep -q 'achievements.json is damaged; it was kept as .*achievements.json.damaged' "$work/dmg.log" ||
    { cat "$work/dmg.log"; fail "the damaged list was not told of"; }
  [[ $(cat "$dmg/achievements.json.damaged") == '{"achievements": {"lvl": 10' ]] || fail "the damaged list was not kept whole"
  mv "$dmg/achievements.json.damaged" "$work/kept.json"
  expect_whole "$dmg" "after a damaged list"
fi

# ---- an achievements list that cannot be read ----
if want unreadable; then
  unr=$work/unreadable
  mkdir "$unr"
  printf '{"achievements": {"lvl": 30}}\n' >"$unr/achievements.json"
  chmod 000 "$unr/achievements.json"
  as_player=()
  if [[ $EUID -eq 0 ]]; then
    # A permission does not stop root: play as nobody, who owns the folder but may not read the list.
    if command -v setpriv >/dev/null && chmod 755 "$work" && chown -R 65534:65534 "$unr" &&
      setpriv --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null; then
      as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups)
      notes+=("unreadable list played as nobody")
    else
      notes+=("unreadable list skipped: cannot play as a user that a permission stops")
    fi
fi
if [[ $EUID -ne 0 || ${#as_player[@]} -gt 0 ]]; then
  "${as_player[@]}" "$game" --data-dir "$unr" --window 108x192 --screenshot "$unr/shot.png" --after 1 \
    >"$work/unr.log" 2>&1 || { cat "$work/unr.log"; fail "an unreadable list stopped the game"; }
  grep -q 'achievements.json could not be read (.*Permission denied); it was left as it is' "$work/unr.log" ||
    { cat "$work/unr.log"; fail "the unreadable list was not told of"; }
  chmod 600 "$unr/achievements.json"
  [[ $(cat "$unr/achievements.json") == '{"achievements": {"lvl": 30}}' ]] || fail "the unreadable list was written over"
  [[ ! -e $unr/achievements.json.damaged ]] || fail "the unreadable list was taken for a damaged one"
fi
fi

# ---- a profile reached through a link keeps the link and its mode ----
if want linked; then
  lnk=$work/linked
  mkdir -p "$lnk/data" "$lnk/real"
  play "$lnk/real" 0.5 "$work/link-first.log"
  mv "$lnk/real/bc.dat" "$lnk/real/profile"
  chmod 600 "$lnk/real/profile"
  ln -s ../real/profile "$lnk/data/bc.dat"
  old=$(cksum <"$lnk/real/profile")
  play "$lnk/data" 5 "$work/link.log" --input "$work/once.txt" || fail "a linked profile stopped the game"
  [[ -L $lnk/data/bc.dat ]] || fail "the link was replaced by a file"
  [[ $(cksum <"$lnk/real/profile") != "$old" ]] || fail "the link's target was not written"
  [[ $(stat -c %a "$lnk/real/profile") == 600 ]] || fail "the profile's mode became $(stat -c %a "$lnk/real/profile")"
  "$save" dump "$lnk/data/bc.dat" | grep -q '"soundMusic":false' || fail "the music switch was not kept through the link"
fi

note=$(printf '%s; ' "${notes[@]}"); note=${note%; }
echo "side-files: PASS (${kills:-0} kills, ${cut:-0} cut a write short; ${note})"
