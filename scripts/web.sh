#!/usr/bin/env bash
# Builds the browser game into BUILD/web/ (default build/web/): index.html, murkdelve.js, .wasm
# and .data. Installs what it needs itself on a Debian 12 machine and says so: Debian's emscripten
# with node-acorn, and the libraries the game links, built for the browser from Debian's own
# source packages once, into BUILD/web-deps/, which later builds reuse.
#
# Usage: scripts/web.sh [BUILD]   (JOBS sets the parallel build jobs)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${1:-build}
mkdir -p "$build"
build=$(cd "$build" && pwd)
jobs=${JOBS:-$(nproc)}
deps=$build/web-deps
prefix=$deps/prefix
export NODE_PATH=/usr/share/nodejs
export EMCC_SKIP_SANITY_CHECK=1

# emcmake names the command it runs on stderr; the rest of stderr is kept.
emcmake() { command emcmake "$@" 2> >(grep -v '^configure: ' >&2); }

# The desktop's packages (fonts, the icon set, the build of the icon gatherer), and the browser's.
scripts/setup.sh
scripts/setup.sh --packages emscripten node-acorn dpkg-dev

as_root() {
  if [[ $(id -u) == 0 ]]; then
    "$@"
  elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    sudo "$@"
  else
    echo "web: this needs root: $*" >&2
    exit 1
  fi
}

# apt-get source needs a deb-src entry for bookworm; one is added when none is there.
ensure_deb_src() {
  if grep -rqs '^\(deb-src\|Types:.*deb-src\)' /etc/apt/sources.list /etc/apt/sources.list.d/; then return; fi
  local list=/etc/apt/sources.list.d/murkdelve-deb-src.sources
  echo "== adding a deb-src entry for Debian bookworm (main) in $list, for apt-get source" >&2
  as_root tee "$list" >/dev/null <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  as_root apt-get update -qq >&2
}

# The unpacked source of a Debian package at a version, in $deps/src; prints its folder.
fetch_source() {
  local package=$1 version=$2 folder=$3
  if [[ ! -d $deps/src/$folder ]]; then
    ensure_deb_src
    mkdir -p "$deps/src"
    echo "== fetching the Debian source of $package $version" >&2
    (cd "$deps/src" && apt-get source -qq "$package=$version" >/dev/null 2>&1 ||
      apt-get source -qq "$package" >/dev/null)
  fi
  [[ -d $deps/src/$folder ]] || { echo "web: $package's source did not unpack into $folder" >&2; exit 1; }
  echo "$deps/src/$folder"
}

# Each library once: a stamp beside the installed files says it is there.
built() { [[ -f $prefix/.built-$1 ]]; }
stamp() { touch "$prefix/.built-$1"; }
mkdir -p "$prefix/include" "$prefix/lib"

if ! built sdl2-2.26.5; then
  src=$(fetch_source libsdl2 2.26.5+dfsg-1 libsdl2-2.26.5+dfsg)
  echo "== building SDL2 2.26.5 for the browser"
  emcmake cmake -S "$src" -B "$deps/build/sdl2" -DCMAKE_BUILD_TYPE=Release -DSDL_SHARED=OFF -DSDL_STATIC=ON \
    -DSDL_TEST=OFF -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
  cmake --build "$deps/build/sdl2" -j "$jobs" >/dev/null
  cmake --install "$deps/build/sdl2" >/dev/null
  stamp sdl2-2.26.5
fi

if ! built freetype-2.12.1; then
  src=$(fetch_source freetype 2.12.1+dfsg-5+deb12u4 freetype-2.12.1+dfsg)
  echo "== building FreeType 2.12.1 for the browser"
  emcmake cmake -S "$src" -B "$deps/build/freetype" -DCMAKE_BUILD_TYPE=Release -DFT_DISABLE_ZLIB=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
    -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
  cmake --build "$deps/build/freetype" -j "$jobs" >/dev/null
  cmake --install "$deps/build/freetype" >/dev/null
  stamp freetype-2.12.1
fi

sdl_flags=(-O2 -I"$prefix/include/SDL2")

# SDL2_ttf is one file; its own CMake does not find an SDL2 built this way.
if ! built sdl2-ttf-2.20.1; then
  src=$(fetch_source libsdl2-ttf 2.20.1+dfsg-2 libsdl2-ttf-2.20.1+dfsg)
  echo "== building SDL2_ttf 2.20.1 for the browser"
  mkdir -p "$deps/build/ttf"
  emcc "${sdl_flags[@]}" -I"$prefix/include/freetype2" -c "$src/SDL_ttf.c" -o "$deps/build/ttf/SDL_ttf.o"
  rm -f "$prefix/lib/libSDL2_ttf.a"
  emar rcs "$prefix/lib/libSDL2_ttf.a" "$deps/build/ttf/SDL_ttf.o"
  cp "$src/SDL_ttf.h" "$prefix/include/SDL2/"
  stamp sdl2-ttf-2.20.1
fi

# SDL2_image with the decoders it carries itself: SVG (nanosvg) and PNG (stb_image).
if ! built sdl2-image-2.6.3; then
  src=$(fetch_source libsdl2-image 2.6.3+dfsg-1 libsdl2-image-2.6.3+dfsg)
  echo "== building SDL2_image 2.6.3 for the browser (SVG and PNG)"
  mkdir -p "$deps/build/image"
  objs=()
  for f in "$src"/IMG*.c; do
    [[ $f == */IMG_WIC.c ]] && continue
    o=$deps/build/image/$(basename "${f%.c}").o
    emcc "${sdl_flags[@]}" -DLOAD_SVG -DLOAD_PNG -DUSE_STBIMAGE -DSDL_IMAGE_SAVE_PNG=0 -I"$src" -c "$f" -o "$o"
    objs+=("$o")
  done
  rm -f "$prefix/lib/libSDL2_image.a"
  emar rcs "$prefix/lib/libSDL2_image.a" "${objs[@]}"
  cp "$src"/SDL_image.h "$prefix/include/SDL2/"
  stamp sdl2-image-2.6.3
fi

if ! built box2d-2.4.1; then
  src=$(fetch_source box2d 2.4.1-3 box2d-2.4.1)
  echo "== building Box2D 2.4.1 for the browser"
  emcmake cmake -S "$src" -B "$deps/build/box2d" -DCMAKE_BUILD_TYPE=Release -DBOX2D_BUILD_UNIT_TESTS=OFF \
    -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
  cmake --build "$deps/build/box2d" -j "$jobs" >/dev/null
  cmake --install "$deps/build/box2d" >/dev/null
  stamp box2d-2.4.1
fi

# nlohmann-json's headers as Debian has them.
if ! built nlohmann-json; then
  cp -r /usr/include/nlohmann "$prefix/include/"
  stamp nlohmann-json
fi

# The icons the art picks use are gathered by the desktop's own tool, in the desktop build.
if [[ ! -f $build/CMakeCache.txt ]]; then
  echo "== configuring the desktop build in $build/ (for the icon gatherer)"
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
echo "== gathering the icons the art picks use"
cmake --build "$build" --target icons_used -j "$jobs" >/dev/null

echo "== configuring and building the browser game in $build/web-cmake/"
emcmake cmake -S . -B "$build/web-cmake" -DCMAKE_BUILD_TYPE=Release -DMURKDELVE_TESTS=OFF -DMURKDELVE_BENCH=OFF \
  -DMURKDELVE_WEB_DEPS="$prefix" -DMURKDELVE_WEB_ICONS_USED="$build/content/icons-used.json" \
  -DMURKDELVE_WEB_OUT="$build/web" >/dev/null
cmake --build "$build/web-cmake" --target murkdelve-web -j "$jobs"

# The page around it, written here rather than by emcc (its page generator cannot run on Debian),
# the icons drawn from the game's own art by the desktop's icon maker, and the offline keeper
# named after this build, so that a new build replaces the one kept.
cp web/page/index.html web/page/page.js web/page/manifest.webmanifest "$build/web/"
cmake --build "$build" --target murkdelve-icon -j "$jobs" >/dev/null
for size in 192 512; do
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$build/bin/murkdelve-icon" content UI/AppIcon "$size" \
    "$build/web/icon-$size.png"
done
id=$(cat "$build"/web/{index.html,page.js,manifest.webmanifest,murkdelve.js,murkdelve.wasm,murkdelve.data} | sha256sum | cut -c1-16)
sed "s/@BUILD@/$id/" web/page/sw.js >"$build/web/sw.js"
echo "== the browser game is in $build/web/: serve it, e.g. python3 -m http.server -d $build/web 8080"
