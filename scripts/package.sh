#!/usr/bin/env bash
# Builds the Debian package of the game: a Release build in build-package/, the menu entry and the
# metainfo through their validators, screenshots for the metainfo, then cpack.
#
#   scripts/package.sh            build build-package/sugarcloud_<version>_<arch>.deb
#   scripts/package.sh --check    also run Debian's checker, lintian, on it (an error or a warning
#                                 fails), and unpack it into a throwaway root and play it from there
#   scripts/package.sh --install  also install it on this machine with apt-get (root or sudo) and
#                                 start the installed game the way its menu entry does; it stays
#                                 installed (remove it with: apt-get remove sugarcloud)
set -euo pipefail
cd "$(dirname "$0")/.."

check=0
install=0
for arg in "$@"; do
  case "$arg" in
    --check) check=1 ;;
    --install) install=1 ;;
    -h|--help) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "package: unknown argument '$arg' (try --help)" >&2; exit 2 ;;
  esac
done

build=build-package
jobs="${JOBS:-8}"
app_id=io.github.sugarcloud.Sugarcloud

say() { echo "package: $*"; }

# What building and checking the package needs beyond scripts/setup.sh: the validators,
# dpkg-shlibdeps (dpkg-dev) and file, which cpack uses to find the binaries to scan, and lintian.
scripts/setup.sh
extra=(desktop-file-utils appstream dpkg-dev file)
[ "$check" -eq 1 ] && extra+=(lintian)
missing=()
for p in "${extra[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  say "installing ${missing[*]}"
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Only the game and its assets are built; cpack then installs without building the tests.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSUGARCLOUD_BENCH=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
# The music goes in as Ogg Vorbis when oggenc is there (as the build then makes it).
targets=(sugarcloud sugarcloud_docs)
command -v oggenc >/dev/null && targets+=(ogg_sound_assets)
cmake --build "$build" --target "${targets[@]}" -j "$jobs"

say "desktop-file-validate $build/packaging/$app_id.desktop"
desktop-file-validate "$build/packaging/$app_id.desktop"
say "appstreamcli validate --no-net $build/packaging/$app_id.metainfo.xml"
appstreamcli validate --no-net "$build/packaging/$app_id.metainfo.xml"

# plays the game headless with the built-in player; $1: the executable, $2: the data folder.
# Runs from a folder of its own, so nothing can be found relative to the working directory.
play() {
  local exe="$1" data="$2" here
  here="$(mktemp -d)"
  (cd "$here" && "$exe" --headless --autoplay --seed 1 --seconds 400 --data-dir "$data" "${@:3}") >"$data/stdout.txt" 2>&1
  rmdir "$here"
  if grep -q "autoplay: back home" "$data/sugarcloud.log" &&
     ! grep -E "art missing|art unreadable|\" not found|can't open font" "$data/sugarcloud.log"; then
    say "$exe played a candy through and came back home"
  else
    say "$exe did not come back home, or missed an asset; its log:" >&2
    cat "$data/sugarcloud.log" >&2
    return 1
  fi
}

# The screenshots the metainfo names, taken from the built-in player's run: a screen a little way
# into each step (the shots are named <frame>_<scene>.png, one a second).
shots="$(mktemp -d)"
play "$PWD/$build/src/sugarcloud" "$shots" --shots "$shots/all"
mkdir -p "$build/screenshots"
pick() {  # $1: scene, $2: how far into its shots (percent), $3: the name to give it
  local list=("$shots"/all/*_"$1".png)
  cp "${list[$(( (${#list[@]} - 1) * $2 / 100 ))]}" "$build/screenshots/$3.png"
}
pick Gameplay 12 making
pick Gameplay 48 machine
pick Gameplay 92 decorating
pick Gameplay2 20 eating
rm -rf "$shots"
say "screenshots for the metainfo in $build/screenshots/: $(cd "$build/screenshots" && echo *.png)"

rm -f "$build"/sugarcloud_*.deb
(cd "$build" && cpack -G DEB)
deb="$(ls "$PWD/$build"/sugarcloud_*.deb)"
say "built $deb"
dpkg-deb --field "$deb" Package Version Architecture Depends

if [ "$check" -eq 1 ]; then
  # Debian's own checker: every tag it prints is a finding, errors and warnings fail.
  say "lintian $deb"
  as_root=()
  [ "$(id -u)" -ne 0 ] || as_root=(--allow-root)  # lintian's note on running as root is no finding
  lintian_out="$(lintian "${as_root[@]}" --fail-on error,warning "$deb")" || { echo "$lintian_out" >&2; say "lintian found the above" >&2; exit 1; }
  [ -z "$lintian_out" ] || echo "$lintian_out"
  depends="$(dpkg-deb --field "$deb" Depends)"
  for need in fonts-comic-neue libsdl2 libsdl2-mixer libsdl2-ttf libbox2d; do
    if ! grep -qE "(^|, )$need[-0-9.]*( |,|$)" <<<"$depends"; then
      say "the package does not depend on $need: $depends" >&2
      exit 1
    fi
  done
  root="$(mktemp -d)"
  dpkg-deb -x "$deb" "$root"
  desktop-file-validate "$root/usr/share/applications/$app_id.desktop"
  data="$(mktemp -d)"
  play "$root/usr/games/sugarcloud" "$data"
  rm -rf "$root" "$data"
fi

if [ "$install" -eq 1 ]; then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  # --reinstall: a rebuilt package of the same version replaces the installed one.
  "${sudo[@]}" apt-get install -y --reinstall "$deb"
  entry="/usr/share/applications/$app_id.desktop"
  # The command the menu runs, without the field codes (%f, %U, ...) a launcher would fill in.
  exec_line="$(sed -n 's/^Exec=//p' "$entry" | head -n 1 | sed 's/ *%[a-zA-Z]//g')"
  say "the menu entry runs: $exec_line"
  # Debian's PATH for a desktop session holds /usr/games; a shell's may not.
  exe="$(PATH="$PATH:/usr/games" command -v "${exec_line%% *}")" || { say "'$exec_line' is not on the PATH" >&2; exit 1; }
  data="$(mktemp -d)"
  play "$exe" "$data"
  rm -rf "$data"
  say "installed; remove it with: ${sudo[*]:+${sudo[*]} }apt-get remove sugarcloud"
fi
