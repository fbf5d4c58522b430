#!/usr/bin/env bash
# Checks that every include goes down the layers, never up or sideways, and prints each one that
# does not as `file:line: <layer> must not include <layer> ("header")`. All of them in one run;
# exits 1 when there is any.
#
# Layers, bottom to top: nrbf (alone); engine; platform/headless and platform/sdl (engine only,
# never each other); clients (engine only); game (engine, clients, nrbf); scenes (game, engine,
# clients); app (anything). Inside the engine, engine/core includes no other engine folder and
# only engine/runtime (the frame loop) includes engine/runtime. Inside the game, its folders stand
# on floors, bottom to top: core; services and achievements; battle; board; rewards; game_scene and
# menu_scene. A folder includes only folders on lower floors (never one beside it on its floor), so
# a call upward goes through an interface the lower folder owns and the higher one fills in; a
# folder on no floor includes no other folder and is included by none. SDL headers only in
# platform/sdl and app. tests/<layer>/ follow their layer and may also use tests/support/ and the
# headless backend (and may stand up any floor of the game around the piece they test);
# tests/support/<layer>/ follow that layer; bench/ may include anything.
#
# Usage: scripts/check-layers.sh [--skip RULE]... [ROOT]
#   RULE is one of: layers, engine-folders, game-folders, sdl. ROOT defaults to this checkout.
set -euo pipefail

usage() {
  echo "usage: $0 [--skip layers|engine-folders|game-folders|sdl]... [ROOT]" >&2
  exit 2
}

skip=""
root=""
while (($#)); do
  case $1 in
    --skip)
      (($# >= 2)) || usage
      case $2 in layers | engine-folders | game-folders | sdl) skip+=" $2" ;; *) usage ;; esac
      shift 2
      ;;
    -*) usage ;;
    *)
      [[ -z $root ]] || usage
      root=$1
      shift
      ;;
  esac
done
root=${root:-$(dirname "$0")/..}
# The game's floors, bottom to top; folders that share a floor are split by spaces.
game_floors="core|services achievements|battle|board|rewards|game_scene menu_scene"
cd "$root"

mapfile -t files < <(find src tests bench -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) \
  2>/dev/null | LC_ALL=C sort)
if ((${#files[@]} == 0)); then
  echo "check-layers: no sources under $(pwd)/src, tests or bench" >&2
  exit 2
fi

# The first input is the list of every source (so includes resolve as the compiler would: beside
# the including file, then src/, then tests/); the rest are the sources themselves.
printf '%s\n' "${files[@]}" | LC_ALL=C awk -v skip="$skip" -v floors="$game_floors" '
BEGIN {
    nfloors = split(floors, floor_list, "|")
    for (i = 1; i <= nfloors; i++) {
        k = split(floor_list[i], names, " ")
        for (j = 1; j <= k; j++) floor_of[names[j]] = i
    }
}
function normalise(path,    n, parts, out, i, k) {
    n = split(path, parts, "/")
    k = 0
    for (i = 1; i <= n; i++) {
        if (parts[i] == "" || parts[i] == ".") continue
        if (parts[i] == ".." && k > 0 && out[k] != "..") { k--; continue }
        out[++k] = parts[i]
    }
    path = ""
    for (i = 1; i <= k; i++) path = path (i > 1 ? "/" : "") out[i]
    return path
}
function dirname(path) {
    return sub(/\/[^\/]*$/, "", path) ? path : "."
}
# The layer a path under src/ belongs to; "" for anything that is not ours.
function src_layer(rest,    p, n) {
    n = split(rest, p, "/")
    if (p[1] == "engine" || p[1] == "platform") return n > 2 ? p[1] "/" p[2] : p[1]
    if (p[1] == "nrbf" || p[1] == "clients" || p[1] == "game" || p[1] == "scenes" || p[1] == "app") return p[1]
    return ""
}
# The layer of any file: src/ by folder; tests/ mirror src/, tests/support/ is the harness (or the
# layer it names), the fuzzer is a test of the save file; bench/ is above everything.
function layer_of(path,    rest, l) {
    if (path ~ /^src\//) return src_layer(substr(path, 5))
    if (path ~ /^bench\//) return "bench"
    if (path ~ /^tests\/support\//) {
        rest = substr(path, 15)
        l = src_layer(rest)
        return (l != "" && rest ~ /\//) ? l : "support"
    }
    if (path ~ /^tests\/fuzz\//) return "game"
    if (path ~ /^tests\//) return src_layer(substr(path, 7))
    return ""
}
# The folder of a game source under src/game/ ("board"); "" for anything else.
function game_folder(path,    p, n) {
    if (path !~ /^src\/game\//) return ""
    n = split(substr(path, 10), p, "/")
    return n > 1 ? p[1] : ""
}
# Whether a game source in folder `from` may include one in folder `to`: only from a higher floor.
function floor_allows(from, to) {
    if (from == "" || to == "" || from == to) return 1
    if (!(from in floor_of) || !(to in floor_of)) return 0
    return floor_of[to] < floor_of[from]
}
function top(layer) {
    return (layer ~ /^engine/) ? "engine" : layer
}
# "" when `from` may include `to`, else the rule it breaks.
function broken_rule(from, to, test,    f, t) {
    if (to == "" || from == to || from == "bench" || from == "app") return ""
    if (test && (to == "support" || to == "platform/headless")) return ""
    f = top(from)
    t = top(to)
    if (f == "engine" && t == "engine") {
        if (from == "engine/core") return "engine-folders"
        if (to == "engine/runtime" && from != "engine/runtime") return "engine-folders"
        return ""
    }
    if (f == "support") return (t == "engine" || to == "platform/headless") ? "" : "layers"
    if (f == "nrbf") return "layers"
    if (f == "engine" || f == "clients" || f == "platform/headless" || f == "platform/sdl")
        return t == "engine" ? "" : "layers"
    if (f == "game") return (t == "engine" || t == "clients" || t == "nrbf") ? "" : "layers"
    if (f == "scenes") return (t == "engine" || t == "clients" || t == "game") ? "" : "layers"
    return ""
}
function report(rule, from, to, header) {
    if (index(" " skip " ", " " rule " ")) return
    printf "%s:%d: %s must not include %s (\"%s\")\n", FILENAME, FNR, from, to, header
    ++violations
}
function resolve(header,    c) {
    c = normalise(dirname(FILENAME) "/" header)
    if (c in known) return c
    c = normalise("src/" header)
    if (c in known) return c
    c = normalise("tests/" header)
    if (c in known) return c
    return ""
}
NR == FNR { known[$0] = 1; next }
FNR == 1 {
    here = layer_of(FILENAME)
    test = FILENAME ~ /^tests\//
    ++sources
}
/^[ \t]*#[ \t]*include[ \t]*["<]/ {
    line = $0
    sub(/^[ \t]*#[ \t]*include[ \t]*/, "", line)
    angle = substr(line, 1, 1) == "<"
    header = substr(line, 2)
    if (!sub(angle ? ">.*$" : "\".*$", "", header)) next
    ++includes
    if (angle) {
        if (header ~ /^(SDL2\/)?SDL/) {
            if (here != "platform/sdl" && here != "app" && here != "bench") report("sdl", here, "SDL", header)
            next
        }
        # <engine/core/Scene.h> is ours as much as the quoted form.
        if (!(normalise("src/" header) in known)) next
        target = normalise("src/" header)
    } else {
        target = resolve(header)
        # A header that is missing still names its layer.
        if (target == "") target = "src/" header
    }
    if (here == "") next
    to = layer_of(target)
    rule = broken_rule(here, to, test)
    if (rule != "") report(rule, here, to, header)
    else if (!floor_allows(game_folder(FILENAME), game_folder(target)))
        report("game-folders", "game/" game_folder(FILENAME), "game/" game_folder(target), header)
}
END {
    if (violations) {
        printf "check-layers: FAIL: %d include%s cross%s a layer border\n", violations, violations == 1 ? "" : "s",
            violations == 1 ? "es" : ""
        exit 1
    }
    printf "check-layers: PASS (%d includes in %d files%s)\n", includes, sources, skip == "" ? "" : "; skipped:" skip
}
' - "${files[@]}"
