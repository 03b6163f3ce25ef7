#!/usr/bin/env bash
# Installs the Debian packages Sugarcloud needs, when they are missing (as root or through sudo).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config vorbis-tools pngquant
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libbox2d-dev libcairo2-dev libpng-dev fonts-comic-neue
  libgtest-dev libgmock-dev libbenchmark-dev
  desktop-file-utils appstream
)
# scripts/fuzz.sh builds with clang and its sanitizer runtimes.
[ "${1:-}" = fuzz ] && packages+=(clang libclang-rt-14-dev)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages are installed"
  exit 0
fi

echo "setup: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "setup: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
