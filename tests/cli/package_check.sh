#!/usr/bin/env bash
# package_check.sh BUILD_DIR
# Builds the Debian package from the build (cpack), checks it with lintian (no errors), unpacks
# it into a temporary root and checks what a desktop needs: the program plays headless from the
# unpacked tree with its unpacked pack, the icon theme holds every size, the menu entry and the
# AppStream metadata validate, and the manual page renders.
set -euo pipefail
build=$1
for tool in cpack lintian dpkg-deb objdump desktop-file-validate appstreamcli man; do
    command -v "$tool" >/dev/null || { echo "package check needs $tool (scripts/bootstrap installs it)"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package check: $*"; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/out/rabbitrun_*.deb 2>/dev/null | head -n 1)
[[ -n $deb ]] || fail "cpack wrote no rabbitrun_*.deb"

# Errors fail the check; warnings are shown for whoever reads the log.
lintian_ok=true
lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || lintian_ok=false
grep -v "running with root privileges" "$work/lintian.log" || true
$lintian_ok || fail "lintian reports errors"

root=$work/root
dpkg-deb -x "$deb" "$root"
bin=$root/usr/games/rabbitrun
[[ -x $bin ]] || fail "no usr/games/rabbitrun"

# Every system library the program and its private library load comes from a package that
# Depends names, so apt brings it onto a clean machine.
depends=$(dpkg-deb -f "$deb" Depends)
depended=$(tr ',' '\n' <<<"$depends" | awk '{ print $1 }')
for elf in "$bin" "$root"/usr/lib/games/rabbitrun/*.so; do
    for needed in $(objdump -p "$elf" | awk '$1 == "NEEDED" { print $2 }'); do
        [[ $needed == librabbitrun.so ]] && continue
        path=$(ldconfig -p | awk -v lib="$needed" '$1 == lib && !found { print $NF; found = 1 }')
        [[ -n $path ]] || fail "$needed is not installed here"
        owner=$(dpkg -S "$(realpath "$path")" 2>/dev/null || dpkg -S "$path" 2>/dev/null)
        owner=${owner%%:*}
        grep -qxF "$owner" <<<"$depended" || fail "$needed comes from $owner, which Depends lacks: $depends"
    done
done
[[ -f $root/usr/share/rabbitrun/Data/actor.csv ]] || fail "no asset pack under usr/share/rabbitrun"

# The unpacked program finds its private library and its pack by itself, and a headless run
# leaves the player's folders alone.
home=$work/home
mkdir -p "$home"
out=$(cd "$work" && env -u LD_LIBRARY_PATH -u DISPLAY HOME="$home" XDG_DATA_HOME="$home/data" \
    XDG_CONFIG_HOME="$home/config" "$bin" --headless --frames 30 2>&1) || { echo "$out"; fail "the unpacked program failed"; }
grep -q "level is 1" <<<"$out" || { echo "$out"; fail "the game did not start"; }
[[ -z $(ls -A "$home") ]] || fail "a headless run wrote into the player's home: $(ls -A "$home")"

icon=$(sed -n 's/^Icon=//p' "$root"/usr/share/applications/*.desktop)
[[ -n $icon ]] || fail "the desktop entry names no icon"
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216 + $2*65536 + $3*256 + $4 "x" $5*16777216 + $6*65536 + $7*256 + $8 }'; }
for size in 32 48 64 128 256 512; do
    file=$root/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png
    [[ -f $file ]] || fail "no ${size}x${size} icon $icon.png"
    [[ $(png_size "$file") == "${size}x${size}" ]] || fail "$file is $(png_size "$file")"
done
svg=$root/usr/share/icons/hicolor/scalable/apps/$icon.svg
[[ -f $svg ]] && grep -q "<svg" "$svg" || fail "no scalable icon $icon.svg"

for entry in "$root"/usr/share/applications/*.desktop; do
    desktop-file-validate "$entry" || fail "$(basename "$entry") does not validate"
    exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
    [[ -x $root/usr/games/$exec_name ]] || fail "Exec=$exec_name is not in usr/games"
done
metainfo=("$root"/usr/share/metainfo/*.metainfo.xml)
appstreamcli validate --no-net "${metainfo[@]}" || fail "the AppStream metadata does not validate"
grep -q "<project_license>MIT</project_license>" "${metainfo[@]}" || fail "the metainfo names no MIT project licence"
grep -q '<name xml:lang="zh-CN">' "${metainfo[@]}" || fail "the metainfo has no Chinese name"
grep -q '^Name\[zh_CN\]=' "$root"/usr/share/applications/*.desktop || fail "the menu entry has no Chinese name"
# The machine-readable copyright file gives the game itself (Files: *) the MIT licence.
awk '/^Files: \*$/ { f = 1; next } f && /^License:/ { print $2; exit }' "$root/usr/share/doc/rabbitrun/copyright" |
    grep -qx MIT || fail "the copyright file does not license the game under MIT"
launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "${metainfo[@]}")
[[ -f $root/usr/share/applications/$launchable ]] || fail "metainfo launches '$launchable', not shipped"

# Started from the menu entry (its Exec line through the PATH, as a desktop does) the game opens
# its window and plays on the player's own progress.
if command -v xvfb-run >/dev/null && command -v xdotool >/dev/null; then
    entry=("$root"/usr/share/applications/*.desktop)
    player=$work/player
    mkdir -p "$player"
    export ENTRY_EXEC=$(sed -n 's/^Exec=//p' "${entry[0]}") PLAYER=$player GAMES=$root/usr/games
    xvfb-run -a bash -c '
        cd "$PLAYER" && env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$PLAYER" \
            PATH="$GAMES:$PATH" $ENTRY_EXEC >"$PLAYER.log" 2>&1 &
        game=$!
        for _ in $(seq 100); do xdotool search --onlyvisible --name "^Rabbit Run$" >/dev/null 2>&1 && break; sleep 0.1; done
        xdotool search --onlyvisible --name "^Rabbit Run$" >/dev/null 2>&1 && up=1
        sleep 1
        kill "$game"; wait "$game"
        [[ ${up:-} == 1 ]]' || { cat "$player.log"; fail "the menu entry opened no window"; }
    [[ -f $player/.local/share/rabbitrun/UserDefault.xml ]] ||
        fail "the game from the menu did not keep progress in ~/.local/share/rabbitrun"
fi

page=$root/usr/share/man/man6/rabbitrun.6.gz
[[ -f $page ]] || fail "no manual page"
rendered=$(MANWIDTH=100 man --warnings -l "$page" 2>"$work/man.err")
[[ ! -s $work/man.err ]] || { cat "$work/man.err"; fail "the manual page has troff warnings"; }
for option in --save-dir --headless --set --dump-save; do
    grep -q -- "$option" <<<"$rendered" || fail "the manual page lacks $option"
done
echo "package check: $(basename "$deb") passes lintian and unpacks into a working game"
