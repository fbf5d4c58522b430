#!/usr/bin/env bash
# Fails when a tracked C++ file is not as clang-format (Debian's, version 14, reading the root
# .clang-format) writes it, and names the places.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format >/dev/null; then
  scripts/setup.sh --packages clang-format || { echo "check-format: FAIL: clang-format is not installed"; exit 1; }
fi
version=$(clang-format --version)
[[ $version == *" 14."* ]] || echo "check-format: note: the style is kept with clang-format 14; this is: $version"

mapfile -t files < <(git ls-files '*.cpp' '*.h')
if ((${#files[@]} == 0)); then
  echo "check-format: FAIL: no tracked C++ files (not a git checkout?)"
  exit 1
fi
if ! clang-format --dry-run -Werror "${files[@]}"; then
  echo "check-format: FAIL: run clang-format -i on the files above"
  exit 1
fi
echo "check-format: PASS (${#files[@]} files)"
