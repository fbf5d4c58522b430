#!/usr/bin/env bash
# Checks our save files against the .NET runtime's own binary formatter (Mono):
#  (a) profiles the formatter writes, under a library name of its own, are read back exactly;
#  (b) files we write are read back exactly by the formatter;
#  (c) our bytes equal the formatter's for the same profile once both name the same library.
# Usage: scripts/test-interop.sh BUILD_DIR [COUNT] [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
count=${2:-300}
seed=${3:-20261222}
tool=$build/bin/murkdelve-save

fail() { echo "interop: FAIL: $*"; exit 1; }

[[ -x $tool ]] || fail "$tool is missing; build first"

command -v mcs >/dev/null && command -v mono >/dev/null ||
  scripts/setup.sh --packages mono-mcs mono-runtime || fail "mono is not installed"

# A folder of this run's own, so two runs side by side never share one; a failure names the seed
# that repeats it.
work=$(mktemp -d "${TMPDIR:-/tmp}/murkdelve-interop-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/peer" "$work/same"
# The same classes twice: once in a library named unlike ours, once named exactly as ours.
mcs -nologo -out:"$work/MurkdelvePeer.exe" tests/nrbf/interop/Peer.cs
mcs -nologo -out:"$work/Murkdelve.exe" tests/nrbf/interop/Peer.cs

echo "seed $seed, $count profiles"
mono "$work/MurkdelvePeer.exe" gen "$count" "$seed" "$work/peer"
mono "$work/Murkdelve.exe" gen "$count" "$seed" "$work/same"

for ((i = 0; i < count; i++)); do
  # (a) the formatter's file, dumped by us, gives the formatter's values.
  "$tool" dump "$work/peer/p$i.dat" >"$work/peer/dump$i.json" || fail "(a) could not read p$i.dat (seed $seed)"
  cmp -s "$work/peer/dump$i.json" "$work/peer/p$i.json" ||
    fail "(a) p$i.dat read back as $(cat "$work/peer/dump$i.json"), expected $(cat "$work/peer/p$i.json") (seed $seed)"
  # Our file from the same values, for (b) and (c).
  "$tool" write "$work/peer/p$i.json" "$work/peer/ours$i.dat" || fail "(b) could not write from p$i.json (seed $seed)"
  cmp -s "$work/peer/ours$i.dat" "$work/same/p$i.dat" ||
    fail "(c) our bytes for profile $i differ from the formatter's: $(cmp "$work/peer/ours$i.dat" "$work/same/p$i.dat" || true) (seed $seed)"
done
cmp -s "$work/peer/p0.dat" "$work/same/p0.dat" && fail "the two peer libraries wrote the same bytes; (a) proves nothing"

# (b) the formatter reads our files.
mono "$work/MurkdelvePeer.exe" check "$count" "$work/peer" ours || fail "(b) the formatter read our files differently (seed $seed)"

echo "interop: PASS ($count profiles read from the formatter, read by it and byte-equal to it)"
