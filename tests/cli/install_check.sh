#!/usr/bin/env bash
# install_check.sh CMAKE BUILD_DIR BUILT_IN_ASSET_DIR
# Installs the build into a fresh prefix and plays 30 headless frames with the installed program,
# which must find its asset pack under share/rabbitrun and its library under lib/ on its own.
set -euo pipefail
cmake=$1 build=$2 built_in_assets=$3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

"$cmake" --install "$build" --prefix "$prefix" >"$prefix/install.log"
bin=$prefix/games/rabbitrun
lib=$(find "$prefix" -name librabbitrun.so -path "*/lib*/*" | head -n 1)
[[ -x $bin && -n $lib ]] || { echo "install lacks games/rabbitrun or lib/librabbitrun.so"; exit 1; }
[[ -f $prefix/share/rabbitrun/Data/actor.csv ]] || { echo "install lacks share/rabbitrun"; exit 1; }

# The installed program loads the installed library (its run path), not the build tree's.
loaded=$(env -u LD_LIBRARY_PATH ldd "$bin" | awk '$1 == "librabbitrun.so" { print $3 }')
if [[ -z $loaded || $(realpath "$loaded") != $(realpath "$lib") ]]; then
    echo "games/rabbitrun loads '${loaded:-nothing}' instead of $lib"; exit 1
fi

play() {
    (cd "$prefix" && env -u LD_LIBRARY_PATH -u DISPLAY HOME="$prefix/home" XDG_DATA_HOME="$prefix/data" \
        "$bin" --headless --frames 30 --verbose 2>&1)
}
if ! out=$(play); then
    echo "installed rabbitrun failed:"; echo "$out"; exit 1
fi
grep -q "level is 1" <<<"$out" || { echo "the game did not start:"; echo "$out"; exit 1; }
# A headless run plays on a temporary save, never on the player's.
[[ ! -e $prefix/data ]] || { echo "a headless run wrote into XDG_DATA_HOME"; exit 1; }

# Without the installed pack the binary has nothing to load (unless a pack sits where the build
# was configured to install, which the binary also tries).
if [[ ! -e $built_in_assets/Data/actor.csv ]]; then
    mv "$prefix/share/rabbitrun" "$prefix/share/moved"
    if out=$(play); then echo "ran without its asset pack:"; echo "$out"; exit 1; fi
    grep -q "no asset pack found" <<<"$out" || { echo "unexpected failure:"; echo "$out"; exit 1; }
fi
echo "install check: the installed rabbitrun found its library and asset pack"
