#!/usr/bin/env bash
# Builds the browser version of the game into build-web/ (index.html, sugarcloud.js, .wasm, the
# art, sound and fonts in pieces of at most 512 KiB in packs/, the manifest, the icons and the
# service worker).
#
#   scripts/web.sh                  build (installs what is missing, as root or through sudo)
#   scripts/web.sh --serve [PORT]   build, then serve build-web/ on http://127.0.0.1:PORT/ (8765)
#   scripts/web.sh --test           build, then play it in headless Chromium (web/test/)
#
# The browser builds of zlib, libpng, FreeType, SDL2, SDL2_ttf, SDL2_mixer and Box2D are made
# from Debian's source packages in $SUGARCLOUD_WEB_CACHE (default ~/.cache/sugarcloud-web), once;
# later runs reuse them. The art and sound come from the native generators (build/).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

serve=0
run_tests=0
port=8765
case "${1:-}" in
  "") ;;
  --serve) serve=1; port="${2:-8765}" ;;
  --test) run_tests=1 ;;
  -h|--help) sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
  *) echo "web.sh: unknown argument \"$1\" (try --help)" >&2; exit 2 ;;
esac

cache="${SUGARCLOUD_WEB_CACHE:-$HOME/.cache/sugarcloud-web}"
mkdir -p "$cache"
cache="$(cd "$cache" && pwd -P)"
case "$cache/" in
  "$(pwd -P)"/*) echo "web.sh: the cache $cache is inside the repository; put it elsewhere" >&2; exit 2 ;;
esac
prefix="$cache/prefix"
jobs="${WEB_JOBS:-$(nproc)}"
[ "$jobs" -le 8 ] || jobs=8
out="$root/build-web"
begun=$(date +%s)

say() { printf 'web.sh: %s\n' "$*"; }
as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }
elapsed() { local s=$(( $(date +%s) - $1 )); printf '%dm%02ds' $((s / 60)) $((s % 60)); }

# Runs a build step with its output in a log; on failure shows the log's end.
logged() {
  local log=$1
  shift
  if ! "$@" >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "web.sh: failed; the whole log is $log" >&2
    exit 1
  fi
}

# --- Tools --------------------------------------------------------------------------------------
tools=(emscripten cmake make pkg-config dpkg-dev xz-utils python3 strace)
missing=()
for p in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  say "installing ${missing[*]}"
  as_root apt-get update -q >/dev/null
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" >/dev/null
fi
scripts/setup.sh  # the native build: it draws the art and makes the sounds

# Debian's source packages need source entries: a copy of the system's own list with deb-src.
if [ -z "$(apt-cache showsrc zlib 2>/dev/null | sed -n '/^Package:/p')" ]; then
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    say "enabling Debian source packages (/etc/apt/sources.list.d/sugarcloud-deb-src.sources)"
    sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      as_root tee /etc/apt/sources.list.d/sugarcloud-deb-src.sources >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    say "enabling Debian source packages (/etc/apt/sources.list.d/sugarcloud-deb-src.list)"
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | as_root tee /etc/apt/sources.list.d/sugarcloud-deb-src.list >/dev/null
  else
    echo "web.sh: no apt sources list to copy for source packages" >&2
    exit 1
  fi
  as_root apt-get update -q >/dev/null
fi

# --- Dependencies, built for the browser into the cache -----------------------------------------
mkdir -p "$cache/src" "$cache/build" "$cache/stamps" "$cache/logs" "$prefix"
# One build in the cache at a time (a dependency build still running holds it too).
exec 9>"$cache/lock"
if ! flock -n 9; then
  say "another web.sh is using $cache; waiting for it"
  flock 9
fi
# Emscripten's pkg-config and CMake look in the cache's prefix.
export EM_PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
# Every configure check runs the compiler; the sanity check each time adds nothing.
export EMCC_SKIP_SANITY_CHECK=1
# emcc's JavaScript optimizer needs Debian's node modules (acorn), which a node from elsewhere
# doesn't look for; and the generated JS of this emscripten mistakes node 18+'s fetch for a
# browser's.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
export NODE_OPTIONS="--no-experimental-fetch${NODE_OPTIONS:+ $NODE_OPTIONS}"
cmake_common=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF)

# fetch SOURCE-PACKAGE: the unpacked Debian source folder of it, downloaded once. The newest
# version first; a mirror that lacks it (security updates often are) gets the next one.
fetch() {
  local pkg=$1 dir="$cache/src/$1" found v
  found=$(find "$dir" -mindepth 1 -maxdepth 1 -type d 2>/dev/null | head -n 1)
  if [ -z "$found" ]; then
    say "getting the source package $pkg" >&2
    for v in $(apt-cache showsrc "$pkg" | sed -n 's/^Version: //p' | sort -u -V -r); do
      rm -rf "$dir"
      mkdir -p "$dir"
      if (cd "$dir" && apt-get source -q "$pkg=$v") >"$cache/logs/$pkg-source.log" 2>&1; then
        found=$(find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n 1)
        break
      fi
    done
    if [ -z "$found" ]; then
      tail -n 20 "$cache/logs/$pkg-source.log" >&2
      echo "web.sh: can't get the source package $pkg" >&2
      exit 1
    fi
  fi
  echo "$found"
}

# A dependency is rebuilt when its source folder or its recipe changed.
is_built() { [ -f "$cache/stamps/$1" ] && [ "$(cat "$cache/stamps/$1")" = "$2" ]; }
mark_built() { echo "$2" >"$cache/stamps/$1"; }

# cmake_dep NAME SOURCE-DIR CMAKE-ARGS...: configure, build and install one CMake project.
cmake_dep() {
  local name=$1 src=$2
  shift 2
  local key="$src|$*|1"
  is_built "$name" "$key" && return 0
  local b="$cache/build/$name" t
  t=$(date +%s)
  say "building $name for the browser (log: $cache/logs/$name.log)"
  rm -rf "$b"
  logged "$cache/logs/$name.log" bash -c '
    set -e
    emcmake cmake -S "$1" -B "$2" "${@:4}"
    cmake --build "$2" -j"$3"
    cmake --install "$2"' _ "$src" "$b" "$jobs" "${cmake_common[@]}" "$@"
  mark_built "$name" "$key"
  say "$name done in $(elapsed "$t")"
}

started=$(date +%s)

# SDL2: the configure step is the slow one (about 6 minutes: each check runs the compiler, one at
# a time), so it runs beside the others.
sdl_src=$(fetch libsdl2)
cmake_dep sdl2 "$sdl_src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF &
sdl_job=$!

# zlib: its own configure script, which builds in its folder.
src=$(fetch zlib)
key="$src|1"
if ! is_built zlib "$key"; then
  say "building zlib for the browser"
  rm -rf "$cache/build/zlib"
  cp -a "$src" "$cache/build/zlib"
  logged "$cache/logs/zlib.log" bash -c "cd '$cache/build/zlib' && CFLAGS=-O2 emconfigure ./configure --static --prefix='$prefix' &&
    emmake make -j$jobs libz.a && emmake make install"
  mark_built zlib "$key"
fi

# libpng: autotools; no SIMD paths (the host's CPU is not the browser's).
src=$(fetch libpng1.6)
key="$src|1"
if ! is_built libpng "$key"; then
  say "building libpng for the browser"
  rm -rf "$cache/build/libpng"
  mkdir -p "$cache/build/libpng"
  logged "$cache/logs/libpng.log" bash -c "cd '$cache/build/libpng' &&
    CFLAGS=-O2 CPPFLAGS='-I$prefix/include' LDFLAGS='-L$prefix/lib' emconfigure '$src/configure' --prefix='$prefix' \
      --disable-shared --enable-static --disable-hardware-optimizations &&
    emmake make -j$jobs && emmake make install"
  mark_built libpng "$key"
fi

# FreeType: the game's font is an OpenType file. Its gzip support uses our zlib rather than the
# copy it carries, which would clash with it at link time.
cmake_dep freetype "$(fetch freetype)" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

cmake_dep box2d "$(fetch box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
wait $sdl_job || exit 1

cmake_dep sdl2-ttf "$(fetch libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF

# SDL2_mixer: the game's sounds are Ogg Vorbis (its own stb_vorbis decoder) and WAV; no other
# codec. In a prefix of its own, so that a build from before Ogg (WAV alone) keeps its copy.
mixer_prefix="$cache/prefix-mixer-ogg"
cmake_dep sdl2-mixer-ogg "$(fetch libsdl2-mixer)" -DCMAKE_INSTALL_PREFIX="$mixer_prefix" -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON

say "dependencies ready in $cache/prefix ($(elapsed "$started"))"

# --- The art and sound, drawn natively -----------------------------------------------------------
say "drawing the art and making the sounds (native build in build/)"
logged "$cache/logs/native.log" bash -c "scripts/configure.sh default && cmake --build --preset default -j$jobs --target art_assets sound_assets ogg_sound_assets web_art_assets sugarcloud"

# --- The game for the browser --------------------------------------------------------------------
t=$(date +%s)
say "building the game for the browser (build-wasm/ → build-web/)"
mkdir -p "$out"
# Only what this build makes is served and kept offline.
find "$out" -mindepth 1 ! -name sugarcloud.js ! -name sugarcloud.wasm -delete
logged "$cache/logs/game.log" bash -c "
  emcmake cmake -S . -B build-wasm -DCMAKE_BUILD_TYPE=Release -DSUGARCLOUD_BENCH=OFF \
    -DSUGARCLOUD_WEB_PREFIX='$prefix' -DSUGARCLOUD_WEB_MIXER_PREFIX='$mixer_prefix' -DSUGARCLOUD_WEB_ASSETS='$root/build/assets' -DSUGARCLOUD_WEB_OUT='$out' &&
  cmake --build build-wasm -j$jobs --target sugarcloud"
say "game built in $(elapsed "$t")"

# --- The page: index, manifest, icons, the packed files, and the offline copy of every file -----
cp web/manifest.webmanifest "$out/"
rm -rf build-wasm/fonts && mkdir -p build-wasm/fonts
for face in Regular Bold Italic BoldItalic; do cp "/usr/share/fonts/opentype/comic-neue/ComicNeue-$face.otf" build-wasm/fonts/; done
mkdir -p "$out/icons" build-wasm/tools
logged "$cache/logs/icons.log" bash -c "c++ -O2 -std=c++17 web/icons.cpp \$(pkg-config --cflags --libs cairo) -o build-wasm/tools/sugarcloud_icons &&
  build-wasm/tools/sugarcloud_icons build/assets/art/logo.png '$out/icons'"
# The art, sound and fonts in pieces of at most 512 KiB, the home screen's first; the page
# carries their list. The version is a hash of every file: a new build is a new offline copy.
version=$( (find build/assets-web/art build/assets-web/sound build-wasm/fonts -type f | LC_ALL=C sort | xargs sha256sum
  sha256sum web/index.html "$out/sugarcloud.js" "$out/sugarcloud.wasm") | sha256sum | cut -c1-16)
cp web/index.html "$out/index.html"
# What the splash and the home screen open (their first 12 s, headless, every frame drawn) comes
# first: a first visit starts on those files alone.
trace_dir=$(mktemp -d)
SUGARCLOUD_DRAW_EVERY_FRAME=1 strace -f -e trace=openat -o "$trace_dir/trace" build/src/sugarcloud --headless --seconds 12 \
  --data-dir "$trace_dir/data" >"$trace_dir/out" 2>&1 || { tail -n 5 "$trace_dir/out" >&2; echo "web.sh: the home screen's run failed" >&2; exit 1; }
grep -o 'assets/art/[A-Za-z0-9_.-]*\.png' "$trace_dir/trace" | sed 's|^assets/art/||' | LC_ALL=C sort -u >build-wasm/home-art.txt
rm -rf "$trace_dir"
python3 web/pack.py --home-also build-wasm/home-art.txt "$out/packs" "$out/index.html" "$version" build/assets-web/art=/assets/art build/assets-web/sound=/assets/sound \
  build-wasm/fonts=/assets/art
# The service worker keeps the page's own files at once and every other one as it arrives.
files=$(cd "$out" && find . -type f ! -name sw.js | sed 's|^\./||' | LC_ALL=C sort)
list="'./'"
for f in $files; do list="$list, './$f'"; done
shell="'./'"
for f in $(cd "$out" && find . -type f ! -name sw.js ! -name '*.pack' ! -name '*.wasm' | sed 's|^\./||' | LC_ALL=C sort); do shell="$shell, './$f'"; done
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|$list|" -e "s|@SHELL@|$shell|" web/sw.js >"$out/sw.js"

size() { stat -c %s "$1"; }
gz() { gzip -9 -c "$1" | wc -c; }
total=0
for f in $files sw.js; do total=$((total + $(gz "$out/$f"))); done
say "build-web/ is ready: wasm $(($(size "$out/sugarcloud.wasm") / 1024)) KiB ($(($(gz "$out/sugarcloud.wasm") / 1024)) KiB gzipped), \
largest piece $(($(find "$out/packs" -name '*.pack' -printf '%s\n' | sort -n | tail -n 1) / 1024)) KiB, everything $((total / 1024)) KiB gzipped ($(elapsed "$begun") in all)"

if [ $run_tests = 1 ]; then
  # Debian's Chromium, driven by playwright-core from npm (which downloads no browser).
  if ! dpkg-query -W -f='${Status}' chromium 2>/dev/null | grep -q "ok installed"; then
    say "installing chromium"
    as_root apt-get update -q >/dev/null
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q chromium >/dev/null
  fi
  (cd web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
  say "playing it in headless Chromium (web/test/; screenshots in build-web-test/)"
  t=$(date +%s)
  (cd web && env -u NODE_OPTIONS -u NODE_PATH node --test test/)
  say "browser tests done in $(elapsed "$t")"
fi

if [ $serve = 1 ]; then
  say "serving build-web/ on http://127.0.0.1:$port/ (Ctrl-C stops)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$out"
fi
