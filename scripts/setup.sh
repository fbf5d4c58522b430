#!/usr/bin/env bash
# Installs what building and running the game needs on a Debian 12 machine, and says so.
# With --test it also installs what the tests need (the reference binary formatter, clang's fuzzer
# runtime, the formatter that keeps the code's style);
# with --packages P... it installs just those packages when they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ "${1:-}" == "--packages" ]]; then
  shift
  packages=("$@")
  only_packages=1
else
  packages=(cmake g++ make pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
            libbox2d-dev nlohmann-json3-dev fonts-dejavu-core fonts-ebgaramond fonts-cardo fonts-gotico-antiqua nodejs npm)
  if [[ "${1:-}" == "--test" ]]; then
    packages+=(libgtest-dev libgmock-dev libbenchmark-dev mono-mcs mono-runtime clang-14 libclang-rt-14-dev
              clang-format)
  fi
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    # nodejs/npm may come from elsewhere than Debian; the commands are what count.
    if [[ "$p" == nodejs || "$p" == npm ]] && command -v "${p/nodejs/node}" >/dev/null; then continue; fi
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "== installing Debian packages: ${missing[*]}"
  if [[ $(id -u) == 0 ]]; then
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
  elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    sudo apt-get update -qq && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
  else
    echo "Cannot install packages (not root, no sudo). Run:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
fi

[[ -n "${only_packages:-}" ]] && exit 0

if [[ ! -f content/node_modules/@iconify-json/game-icons/icons.json ]]; then
  echo "== installing the icon set (npm, pinned in content/package-lock.json)"
  (cd content && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
fi
