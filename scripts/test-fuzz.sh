#!/usr/bin/env bash
# Fuzzes the save-file reader with libFuzzer (clang 14, AddressSanitizer + UndefinedBehaviorSanitizer)
# for a fixed time, starting from a few valid profiles. Fails on any crash, leak or broken property;
# the input that broke it is kept under BUILD_DIR/fuzz-artifacts/.
# Usage: scripts/test-fuzz.sh BUILD_DIR [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
seconds=${2:-30}
tool=$build/bin/murkdelve-save
artifacts=$build/fuzz-artifacts

fail() { echo "fuzz: FAIL: $*"; exit 1; }

command -v clang++-14 >/dev/null || fail "clang++-14 is missing (apt-get install clang-14 libclang-rt-14-dev)"
[[ -x $tool ]] || fail "$tool is missing; build first"

# A folder of this run's own, so two runs side by side never share one.
work=$(mktemp -d "${TMPDIR:-/tmp}/murkdelve-fuzz-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" "$work/seeds" "$artifacts"
clang++-14 -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -Isrc src/nrbf/*.cpp src/game/core/SaveFile.cpp src/engine/core/AtomicFile.cpp src/engine/core/PlainFile.cpp tests/fuzz/ReaderFuzz.cpp -o "$work/reader_fuzz"

# Seeds: a fresh profile, a busy one with extreme values, and two of the formatter's own files when
# Mono is there to write them.
ints() { local v=$1 n=$2 s=""; for ((k = 0; k < n; k++)); do s+="${s:+,}$v"; done; echo "[$s]"; }
bools() { local v=$1 n=$2 s=""; for ((k = 0; k < n; k++)); do s+="${s:+,}$v"; done; echo "[$s]"; }
profile() {
  local i=$1 b=$2 loc=""
  for ((k = 0; k < 10; k++)); do
    loc+="${loc:+,}{\"storyPlayed\":$b,\"locationUnlocked\":$b,\"maxEnemyDefeatedIndex\":$i,\"enemyDefeated\":$(ints "$i" 10)}"
  done
  echo "{\"level\":$i,\"xp\":$i,\"weaponLevel\":$i,\"shieldLevel\":$i,\"actions\":$(ints "$i" 4),\"enemiesSlain\":$i,\
\"enemiesEncountered\":$i,\"prologShown\":$b,\"locaitonData\":[$loc],\"soundMusic\":$b,\"soundFX\":$b,\
\"achievements\":$(bools "$b" 61),\"spellsCast\":$(ints "$i" 4),\"numOfRewards\":$i}"
}
profile 0 false >"$work/seeds/fresh.json"
profile -2147483648 true >"$work/seeds/extreme.json"
for s in fresh extreme; do
  "$tool" write "$work/seeds/$s.json" "$work/corpus/$s.dat" || fail "could not write the seed $s"
done
if command -v mcs >/dev/null && command -v mono >/dev/null; then
  mkdir -p "$work/peer"
  mcs -nologo -out:"$work/MurkdelvePeer.exe" tests/nrbf/interop/Peer.cs
  mono "$work/MurkdelvePeer.exe" gen 6 20261222 "$work/peer"
  for i in 0 5; do cp "$work/peer/p$i.dat" "$work/corpus/peer-p$i.dat"; done
fi

log=$work/fuzz.log
if ! ASAN_OPTIONS=detect_leaks=1 "$work/reader_fuzz" "$work/corpus" -max_total_time="$seconds" \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$artifacts/" >"$log" 2>&1; then
  tail -40 "$log"
  fail "the reader crashed; input saved under $artifacts/"
fi
runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
echo "fuzz: PASS ($runs inputs in ${seconds} s, no crash)"
