#!/usr/bin/env bash
# keys_and_pad.sh RABBITRUN ASSETS: the window played with real key presses (xdotool) and with a
# gamepad (SDL's virtual one, through SDL's controller events): Tab focuses a title button and
# Enter presses it; a held jump goes higher than a tapped one, by key and by pad.
set -euo pipefail
bin=$1 assets=$2
work=$(mktemp -d)
display=":$((100 + ($$ + 7) % 400))"

Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
game=
cleanup() {
    [ -n "$game" ] && kill "$game" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY="$display" SDL_AUDIODRIVER=dummy
# See window_click.sh: SDL's X11 backend leaves allocations behind at exit.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

fail() { echo "FAIL: $*"; cat "$work"/*.log 2>/dev/null | tail -n 30; exit 1; }
# waitfor FILE: until the game wrote it (a dump at a known frame).
waitfor() {
    for _ in $(seq 600); do [ -s "$1" ] && return 0; sleep 0.05; done
    fail "no $1"
}
# start NAME: runs the game on the script $work/NAME.txt in a 960x640 window at the top left.
start() {
    "$bin" --assets "$assets" --save-dir "$work/save-$1" --fake-clock --seed 1 \
        --script "$work/$1.txt" --log "$work/$1.log" >"$work/$1.out" 2>&1 &
    game=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --name "Rabbit Run" | head -n 1)
    xdotool windowmove --sync "$window" 0 0 windowfocus --sync "$window"
}
finish() { wait "$game" || fail "the game failed ($1)"; game=; }
# peak PREFIX FIRST LAST: the rabbit's highest y over the dumps PREFIX.FIRST .. PREFIX.LAST.
peak() {
    for f in $(seq "$2" 2 "$3"); do
        grep -o '"type": "Player", "tag": [-0-9]*, "z": [-0-9]*, "position": \[[-0-9.]*, [-0-9.]*\]' \
            "$1.$f" 2>/dev/null | sed 's/.*, \([-0-9.]*\)\]$/\1/' || true
    done | sort -g | tail -n 1
}
dumps() { for f in $(seq "$2" 2 "$3"); do echo "$f dump $1.$f"; done; }
focus() { grep '^"focus"' "$1"; }

# 1. Keyboard: Tab shows the ring on the item store button, Enter opens the shop.
cat >"$work/menu.txt" <<SCRIPT
60 dump $work/menu.ready
200 dump $work/menu.tab
340 dump $work/menu.shop
360 quit
SCRIPT
start menu
waitfor "$work/menu.ready"
xdotool key Tab
waitfor "$work/menu.tab"
focus "$work/menu.tab" | grep -q '"position": \[890.00, 580.00\]' ||
    fail "Tab did not focus the item store button: $(focus "$work/menu.tab")"
xdotool key Return
waitfor "$work/menu.shop"
grep -q '"tag": 10002' "$work/menu.shop" || fail "Enter did not open the item shop"
finish menu

# 2. Keyboard: Space held for 0.6 s jumps higher than Space tapped.
for kind in held tapped; do
    { echo "30 tap 480 200"; echo "300 tap 890 530"; echo "400 dump $work/$kind.ready"
      dumps "$work/$kind" 400 700; echo "720 quit"; } >"$work/$kind.txt"
    start "$kind"
    waitfor "$work/$kind.ready"
    if [ "$kind" = held ]; then
        xdotool keydown space; sleep 0.6; xdotool keyup space
    else
        xdotool key space
    fi
    finish "$kind"
done
held=$(peak "$work/held" 400 700) tapped=$(peak "$work/tapped" 400 700)
echo "keyboard jump peaks: held $held, tapped $tapped"
awk -v h="$held" -v t="$tapped" 'BEGIN { exit !(h > t + 30 && t > 230) }' ||
    fail "a held Space should jump higher than a tapped one (held $held, tapped $tapped)"

# 3. Gamepad (virtual, through SDL's controller events): the d-pad focuses, A presses; A held
# jumps higher than A tapped.
export RABBITRUN_TEST_VIRTUAL_PAD=1
cat >"$work/padmenu.txt" <<SCRIPT
60 pad dpad_down down
61 pad dpad_down up
100 dump $work/padmenu.focus
110 pad a down
111 pad a up
160 dump $work/padmenu.shop
170 quit
SCRIPT
start padmenu
finish padmenu
grep -q "gamepad connected: Rabbit Run test pad" "$work/padmenu.log" || fail "no gamepad connected"
focus "$work/padmenu.focus" | grep -q '"position": \[890.00, 580.00\]' ||
    fail "the d-pad did not focus the item store button: $(focus "$work/padmenu.focus")"
grep -q '"tag": 10002' "$work/padmenu.shop" || fail "A did not open the item shop"
for kind in padheld padtapped; do
    hold=$([ "$kind" = padheld ] && echo 40 || echo 1)
    { echo "30 tap 480 200"; echo "300 tap 890 530"; echo "500 pad a down"
      echo "$((500 + hold)) pad a up"; dumps "$work/$kind" 500 600; echo "610 quit"; } >"$work/$kind.txt"
    start "$kind"
    finish "$kind"
done
held=$(peak "$work/padheld" 500 600) tapped=$(peak "$work/padtapped" 500 600)
echo "gamepad jump peaks: held $held, tapped $tapped"
awk -v h="$held" -v t="$tapped" 'BEGIN { exit !(h > t + 30 && t > 230) }' ||
    fail "a held A should jump higher than a tapped one (held $held, tapped $tapped)"
echo "e2e: keyboard and gamepad reach the game"
