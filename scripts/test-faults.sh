#!/usr/bin/env bash
# Tries the data folder as a clumsy or hostile user would, each case in a folder of its own:
# two games on one folder (the second refused, exit 1, the first's half-written save left alone),
# a killed game's lock (it does not stick), two simulator runs on one --data-dir, output paths
# aimed at the save (refused, exit 2, the save intact), a folder or a FIFO where a file is read
# (named, never waited on), an oversize --input, and a full disk where root may mount a tmpfs.
# Usage: scripts/test-faults.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:-build}" && pwd)
game=$build/bin/murkdelve
sim=$build/bin/murkdelve-sim

fail() { echo "faults: FAIL: $*"; exit 1; }
[[ -x $game ]] || fail "no $game"

work=$(mktemp -d "${TMPDIR:-/tmp}/murkdelve-faults-XXXXXX")
mounted=""
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null || true; done
  [[ -z $mounted ]] || umount "$mounted" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_FRAMEBUFFER_ACCELERATION=0
skipped=()

# The game, bounded in time: a run that waits for ever fails here rather than hanging make test.
play() { timeout 60 "$game" --window 270x480 "$@"; }
# Exit code of a run; its standard error in $work/err.
code_of() { local c=0; play "$@" >"$work/out" 2>"$work/err" || c=$?; echo "$c"; }
one_line() {
  [[ $(wc -l <"$work/err") == 1 ]] || { cat "$work/err"; fail "$1: not one line"; }
  grep -qF -- "$2" "$work/err" || { cat "$work/err"; fail "$1: the line does not say \"$2\""; }
}
# Waits until a process holds the lock on a data folder.
wait_held() {
  for _ in $(seq 200); do
    [[ -e $1/murkdelve.lock ]] && ! flock -n "$1/murkdelve.lock" true && return 0
    sleep 0.05
  done
  fail "nobody took the lock on $1"
}

# ---- two games on one folder; a killed game's lock does not stick ----
data=$work/shared
[[ $(code_of --data-dir "$data" --screenshot "$work/first.png" --after 0.1) == 0 ]] || { cat "$work/err"; fail "a first game did not start"; }
cp "$data/bc.dat" "$work/profile.dat"
"$game" --window 270x480 --data-dir "$data" >"$work/first.log" 2>&1 &
pids+=($!)
first=$!
wait_held "$data"
# Past its own start (which clears what killed saves left), the first game's save under way.
for _ in $(seq 200); do grep -q "Logged in" "$work/first.log" && break; sleep 0.05; done
echo "half a save" >"$data/bc.dat.writing-AbC123"
c=$(code_of --data-dir "$data" --screenshot "$work/second.png" --after 0.1)
[[ $c == 1 ]] || fail "a second game on a folder in use exited with $c, not 1"
one_line "a second game" "the data folder $data is in use by another game (process $first)"
[[ $(cat "$data/bc.dat.writing-AbC123") == "half a save" ]] || fail "the second game removed the first's temporary file"
[[ ! -e $work/second.png ]] || fail "the second game played"
kill -9 "$first"
wait "$first" 2>/dev/null || true
c=$(code_of --data-dir "$data" --screenshot "$work/third.png" --after 0.1)
[[ $c == 0 ]] || { cat "$work/err"; fail "after kill -9 the folder stayed locked (exit $c)"; }
[[ ! -e $data/bc.dat.writing-AbC123 ]] || fail "the lock's holder left the killed save's temporary file"

# ---- two simulator runs on one --data-dir ----
if [[ -x $sim ]]; then
  "$sim" --jobs 1 --hours 0.3 --data-dir "$work/sim" >"$work/sim1.out" 2>&1 &
  pids+=($!)
  first=$!
  wait_held "$work/sim/seed-1"
  c=0
  timeout 60 "$sim" --jobs 1 --hours 0.01 --data-dir "$work/sim" >"$work/out" 2>"$work/err" || c=$?
  [[ $c == 1 ]] || fail "a second simulator run on a --data-dir in use exited with $c, not 1"
  one_line "a second simulator run" "the data folder $work/sim/seed-1 is in use by another game"
  wait "$first" || { cat "$work/sim1.out"; fail "the first simulator run failed beside the refused one"; }
  grep -q "bad profile" "$work/sim1.out" && fail "the first simulator run's profile was written over"
else
  skipped+=("no simulator built")
fi

# ---- output paths aimed at the save ----
data=$work/outputs
mkdir -p "$data/sub"
cp "$work/profile.dat" "$data/bc.dat"
ln -s "$data/bc.dat" "$work/link.dat"
for args in "--record $data/bc.dat" "--screenshot $data/bc.dat --after 0" "--record $work/link.dat" \
            "--screenshot $data/sub/../bc.dat --after 0" "--record $data/options.json" \
            "--screenshot $data/murkdelve.lock --after 0"; do
  # shellcheck disable=SC2086
  c=$(code_of --data-dir "$data" $args)
  [[ $c == 2 ]] || fail "$args exited with $c, not 2"
  one_line "$args" "is the data folder's"
  cmp -s "$data/bc.dat" "$work/profile.dat" || fail "$args changed the save"
done
[[ ! -e $data/options.json ]] || fail "a refused --record left a file"

# ---- a folder or a FIFO where a file is read ----
for name in bc.dat options.json achievements.json; do
  for kind in folder fifo; do
    data=$work/odd-$name-$kind
    mkdir -p "$data"
    if [[ $kind == folder ]]; then mkdir "$data/$name"; else mkfifo "$data/$name"; fi
    # --record reads every start file at once.
    c=$(code_of --data-dir "$data" --record "$work/odd.replay" --scene Game --screenshot "$work/odd.png" --after 3)
    [[ $c != 124 ]] || fail "a $kind as $name stalled the game"
    [[ $c == 0 ]] || { cat "$work/err"; fail "a $kind as $name stopped the game (exit $c)"; }
    if [[ $name != options.json ]]; then
      grep -qF "$data/$name is a" "$work/err" || { cat "$work/err"; fail "a $kind as $name is not named"; }
    fi
    if [[ $kind == folder ]]; then [[ -d $data/$name ]]; else [[ -p $data/$name ]]; fi ||
      fail "the $kind in $name's place was replaced"
  done
done
mkdir "$work/input-folder"
mkfifo "$work/input-fifo"
truncate -s 65M "$work/input-huge"
for what in "--input input-folder:it is a folder, not a file" "--input input-fifo:it is a FIFO (named pipe), not a file" \
            "--replay input-fifo:it is a FIFO (named pipe), not a file" "--input input-huge:it is larger than 64 MB" \
            "--replay input-huge:it is larger than 64 MB"; do
  option=${what%% *}
  rest=${what#* }
  file=$work/${rest%%:*}
  c=$(code_of --data-dir "$work/inputs" "$option" "$file" --screenshot "$work/in.png" --after 0)
  [[ $c == 2 ]] || fail "$option $file exited with $c, not 2"
  one_line "$option $file" "$file: ${rest#*:}"
done

# ---- a full disk ----
if [[ $(id -u) != 0 ]]; then
  skipped+=("full disk: not root")
else
  full=$work/full
  mkdir -p "$full"
  if mount -t tmpfs -o size=512k tmpfs "$full" 2>/dev/null; then
    mounted=$full
    mkdir "$full/fresh" "$full/kept"
    cp "$work/profile.dat" "$full/kept/bc.dat"
    dd if=/dev/zero of="$full/filler" bs=4k 2>/dev/null || true
    for d in fresh kept; do
      c=$(code_of --data-dir "$full/$d" --screenshot "$work/full-$d.png" --after 0.5)
      [[ $c == 0 ]] || { cat "$work/err"; fail "a full disk stopped the game in a $d folder (exit $c)"; }
      [[ -z $(find "$full/$d" -name '*.writing-*') ]] || fail "a full disk left temporary files in $d"
      [[ $d != fresh ]] || grep -q "No space left on device" "$work/err" || { cat "$work/err"; fail "the disk was not full"; }
    done
    cmp -s "$full/kept/bc.dat" "$work/profile.dat" || fail "a full disk damaged the save"
    [[ ! -e $full/fresh/bc.dat || -s $full/fresh/bc.dat ]] || fail "a full disk left an empty profile"
  else
    skipped+=("full disk: tmpfs cannot be mounted here")
  fi
fi

echo "faults: PASS${skipped[*]:+ (skipped: ${skipped[*]})}"
