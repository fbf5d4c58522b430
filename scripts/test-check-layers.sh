#!/usr/bin/env bash
# Runs the layer check on small trees of its own: each case is one file with one include, and
# the line the check must print for it (none when the include is allowed).
# Usage: scripts/test-check-layers.sh [BUILD_DIR]   (the build folder is not needed)
set -euo pipefail
cd "$(dirname "$0")/.."
check=$PWD/scripts/check-layers.sh

work=$(mktemp -d "${TMPDIR:-/tmp}/murkdelve-layers-XXXXXX")
trap 'rm -rf "$work"' EXIT

# The headers the cases include, one per layer and engine folder.
for h in src/engine/core/Log.h src/engine/input/Input.h src/engine/render/Sprite.h src/engine/ui/Canvas.h \
  src/engine/runtime/Application.h src/nrbf/Reader.h src/platform/sdl/SdlPlatform.h \
  src/platform/headless/HeadlessPlatform.h src/clients/Client.h src/game/core/Enums.h src/scenes/Scenes.h \
  src/app/Options.h tests/support/Harness.h tests/support/game/BoardFixture.h src/game/board/GameBoardManager.h \
  src/game/game_scene/GameUIManager.h src/game/achievements/AchievementHandler.h src/game/extra/Extra.h; do
  mkdir -p "$work/$(dirname "$h")"
  : >"$work/$h"
done

failures=0
# FILE | INCLUDE LINE | WHAT THE CHECK PRINTS FOR IT ("" when allowed)
cases=(
  'src/nrbf/A.cpp|#include "engine/core/Log.h"|nrbf must not include engine/core ("engine/core/Log.h")'
  'src/nrbf/B.cpp|#include "nrbf/Reader.h"|'
  'src/engine/core/A.cpp|#include "engine/input/Input.h"|engine/core must not include engine/input ("engine/input/Input.h")'
  'src/engine/core/B.cpp|#include "engine/core/Log.h"|'
  'src/engine/ui/A.cpp|#include "engine/render/Sprite.h"|'
  'src/engine/ui/B.cpp|#include "engine/runtime/Application.h"|engine/ui must not include engine/runtime ("engine/runtime/Application.h")'
  'src/engine/core/C.cpp|#include "engine/runtime/Application.h"|engine/core must not include engine/runtime ("engine/runtime/Application.h")'
  'src/engine/runtime/A.cpp|#include "engine/ui/Canvas.h"|'
  'src/engine/render/A.cpp|#include "nrbf/Reader.h"|engine/render must not include nrbf ("nrbf/Reader.h")'
  'src/engine/render/B.cpp|#include "platform/sdl/SdlPlatform.h"|engine/render must not include platform/sdl ("platform/sdl/SdlPlatform.h")'
  'src/platform/headless/A.cpp|#include "platform/sdl/SdlPlatform.h"|platform/headless must not include platform/sdl ("platform/sdl/SdlPlatform.h")'
  'src/platform/sdl/A.cpp|#include "platform/headless/HeadlessPlatform.h"|platform/sdl must not include platform/headless ("platform/headless/HeadlessPlatform.h")'
  'src/platform/sdl/B.cpp|#include "engine/runtime/Application.h"|'
  'src/platform/sdl/C.cpp|#include <SDL.h>|'
  'src/clients/A.cpp|#include "game/core/Enums.h"|clients must not include game ("game/core/Enums.h")'
  'src/clients/B.cpp|#include "engine/ui/Canvas.h"|'
  'src/game/A.cpp|#include "scenes/Scenes.h"|game must not include scenes ("scenes/Scenes.h")'
  'src/game/B.cpp|#include "platform/headless/HeadlessPlatform.h"|game must not include platform/headless ("platform/headless/HeadlessPlatform.h")'
  'src/game/C.cpp|#include "nrbf/Reader.h"|'
  'src/game/D.cpp|#include "clients/Client.h"|'
  'src/game/E.cpp|#include "../scenes/Scenes.h"|game must not include scenes ("../scenes/Scenes.h")'
  'src/game/F.cpp|  #  include "scenes/Scenes.h"|game must not include scenes ("scenes/Scenes.h")'
  'src/game/G.cpp|// #include "scenes/Scenes.h"|'
  'src/game/H.cpp|#include <scenes/Scenes.h>|game must not include scenes ("scenes/Scenes.h")'
  'src/game/I.cpp|#include "scenes/Missing.h"|game must not include scenes ("scenes/Missing.h")'
  'src/game/J.cpp|#include <SDL.h>|game must not include SDL ("SDL.h")'
  'src/game/K.cpp|#include "app/Options.h"|game must not include app ("app/Options.h")'
  'src/game/L.cpp|#include <vector>|'
  'src/scenes/A.cpp|#include "nrbf/Reader.h"|scenes must not include nrbf ("nrbf/Reader.h")'
  'src/scenes/B.cpp|#include "game/core/Enums.h"|'
  'src/scenes/C.cpp|#include "platform/sdl/SdlPlatform.h"|scenes must not include platform/sdl ("platform/sdl/SdlPlatform.h")'
  'src/engine/audio/A.cpp|#include <SDL2/SDL_mixer.h>|engine/audio must not include SDL ("SDL2/SDL_mixer.h")'
  'src/app/A.cpp|#include "scenes/Scenes.h"|'
  'src/app/B.cpp|#include <SDL.h>|'
  'tests/game/ATest.cpp|#include "scenes/Scenes.h"|game must not include scenes ("scenes/Scenes.h")'
  'tests/game/BTest.cpp|#include "support/Harness.h"|'
  'tests/game/CTest.cpp|#include "platform/headless/HeadlessPlatform.h"|'
  'tests/game/DTest.cpp|#include "support/game/BoardFixture.h"|'
  'tests/engine/ui/ATest.cpp|#include "support/game/BoardFixture.h"|engine/ui must not include game ("support/game/BoardFixture.h")'
  'tests/engine/core/ATest.cpp|#include "engine/render/Sprite.h"|engine/core must not include engine/render ("engine/render/Sprite.h")'
  'tests/clients/ATest.cpp|#include <SDL.h>|clients must not include SDL ("SDL.h")'
  'tests/platform/sdl/ATest.cpp|#include <SDL_image.h>|'
  'tests/app/ATest.cpp|#include <SDL.h>|'
  'tests/support/A.cpp|#include "game/core/Enums.h"|support must not include game ("game/core/Enums.h")'
  'tests/support/B.cpp|#include "platform/headless/HeadlessPlatform.h"|'
  'tests/support/game/A.cpp|#include "scenes/Scenes.h"|game must not include scenes ("scenes/Scenes.h")'
  'tests/support/game/B.cpp|#include "game/core/Enums.h"|'
  'bench/a.cpp|#include "scenes/Scenes.h"|'
  'src/game/board/A.cpp|#include "game/game_scene/GameUIManager.h"|game/board must not include game/game_scene ("game/game_scene/GameUIManager.h")'
  'src/game/game_scene/A.cpp|#include "game/board/GameBoardManager.h"|'
  'src/game/menu_scene/A.cpp|#include "game/core/Enums.h"|'
  'src/game/board/B.cpp|#include "game/board/GameBoardManager.h"|'
  'src/game/board/C.cpp|#include "GameBoardManager.h"|'
  'src/game/core/A.cpp|#include "game/board/GameBoardManager.h"|game/core must not include game/board ("game/board/GameBoardManager.h")'
  'src/game/battle/A.cpp|#include <game/board/GameBoardManager.h>|game/battle must not include game/board ("game/board/GameBoardManager.h")'
  'src/game/rewards/A.cpp|#include "../game_scene/GameUIManager.h"|game/rewards must not include game/game_scene ("../game_scene/GameUIManager.h")'
  'src/game/rewards/B.cpp|#include "game/game_scene/Missing.h"|game/rewards must not include game/game_scene ("game/game_scene/Missing.h")'
  'src/game/menu_scene/B.cpp|#include "game/game_scene/GameUIManager.h"|game/menu_scene must not include game/game_scene ("game/game_scene/GameUIManager.h")'
  'src/game/services/A.cpp|#include "game/achievements/AchievementHandler.h"|game/services must not include game/achievements ("game/achievements/AchievementHandler.h")'
  'src/game/extra/A.cpp|#include "game/core/Enums.h"|game/extra must not include game/core ("game/core/Enums.h")'
  'src/game/menu_scene/C.cpp|#include "game/extra/Extra.h"|game/menu_scene must not include game/extra ("game/extra/Extra.h")'
  'src/game/extra/B.cpp|#include "game/extra/Extra.h"|'
  'tests/game/core/ATest.cpp|#include "game/game_scene/GameUIManager.h"|'
  'src/scenes/D.cpp|#include "game/board/GameBoardManager.h"|'
  'bench/b.cpp|#include <SDL.h>|'
)

for c in "${cases[@]}"; do
  IFS='|' read -r file line expected <<<"$c"
  mkdir -p "$work/$(dirname "$file")"
  printf '%s\n' "$line" >"$work/$file"
  rc=0
  out=$("$check" "$work" 2>&1) || rc=$?
  rm "$work/$file"
  want=${expected:+$file:1: $expected}
  got=$(grep -v '^check-layers: ' <<<"$out" || true)
  if [[ $got != "$want" || $rc != $([[ -n $want ]] && echo 1 || echo 0) ]]; then
    echo "FAIL: $file with '$line'"
    echo "  expected: ${want:-(nothing, exit 0)}"
    echo "  got:      ${got:-(nothing)} (exit $rc)"
    failures=$((failures + 1))
  fi
done

# Every violation in one run, in file order, and a rule can be left out.
printf '#include "scenes/Scenes.h"\n#include "engine/core/Log.h"\n#include "nrbf/Reader.h"\n' >"$work/src/clients/X.cpp"
printf '#include "engine/input/Input.h"\n' >"$work/src/engine/core/X.cpp"
expected_all='src/clients/X.cpp:1: clients must not include scenes ("scenes/Scenes.h")
src/clients/X.cpp:3: clients must not include nrbf ("nrbf/Reader.h")
src/engine/core/X.cpp:1: engine/core must not include engine/input ("engine/input/Input.h")
check-layers: FAIL: 3 includes cross a layer border'
rc=0
got=$("$check" "$work" 2>&1) || rc=$?
if [[ $got != "$expected_all" || $rc != 1 ]]; then
  printf 'FAIL: all in one run\n  expected:\n%s\n  got (exit %s):\n%s\n' "$expected_all" "$rc" "$got"
  failures=$((failures + 1))
fi
rc=0
got=$("$check" --skip engine-folders "$work" 2>&1) || rc=$?
if [[ $got == *engine/core/X.cpp* || $got != *"2 includes cross"* || $rc != 1 ]]; then
  printf 'FAIL: --skip engine-folders\n  got (exit %s):\n%s\n' "$rc" "$got"
  failures=$((failures + 1))
fi

# The floors of the game are a rule of their own, which can be left out.
printf '#include "game/game_scene/GameUIManager.h"\n' >"$work/src/game/board/X.cpp"
rc=0
got=$("$check" "$work" 2>&1) || rc=$?
if [[ $got != *'src/game/board/X.cpp:1: game/board must not include game/game_scene'* || $rc != 1 ]]; then
  printf 'FAIL: a climbing include with every rule\n  got (exit %s):\n%s\n' "$rc" "$got"
  failures=$((failures + 1))
fi
rc=0
got=$("$check" --skip game-folders "$work" 2>&1) || rc=$?
if [[ $got == *src/game/board/X.cpp* || $rc != 1 ]]; then
  printf 'FAIL: --skip game-folders\n  got (exit %s):\n%s\n' "$rc" "$got"
  failures=$((failures + 1))
fi
rm "$work/src/game/board/X.cpp"

if ((failures)); then
  echo "check-layers test: FAIL ($failures of $((${#cases[@]} + 4)) cases)"
  exit 1
fi
echo "check-layers test: PASS (${#cases[@]} includes, one run with several, two with a rule left out)"
