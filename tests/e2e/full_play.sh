#!/usr/bin/env bash
# full_play.sh RABBITRUN ASSETS: a whole play in a window without the mouse, once with real key
# presses (xdotool) and once with a gamepad (SDL's virtual one): title -> item store -> a
# purchase -> a costume bought and worn -> a run with the first-run help closed, a pause and a
# resume, a held jump -> the result screen -> restart -> a tapped jump, lower than the held one.
set -euo pipefail
bin=$1 assets=$2
work=$(mktemp -d)
display=":$((100 + ($$ + 13) % 400))"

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

fail() { echo "FAIL ($play): $*"; tail -n 20 "$work/$play.log" 2>/dev/null; exit 1; }
dump() { echo "$work/$play.d.$1"; }
# The frame of the newest dump written so far.
newest() { ls "$work" | sed -n "s/^$play\.d\.\([0-9]*\)$/\1/p" | sort -n | tail -n 1; }
# waitfor FRAME: until the dump of that frame is written.
waitfor() {
    for _ in $(seq 900); do [ -s "$(dump "$1")" ] && return 0; sleep 0.05; done
    fail "no dump of frame $1"
}
# waitgrep PATTERN FROM: the frame of the first dump from FROM on that holds PATTERN.
waitgrep() {
    local f=$2
    for _ in $(seq 1200); do
        if [ -s "$(dump "$f")" ]; then
            grep -q "$1" "$(dump "$f")" && { echo "$f"; return 0; }
            f=$((f + 2))
        else
            sleep 0.05
        fi
    done
    fail "no dump with $1 after frame $2"
}
playerY() { grep -o '"type": "Player", "tag": [-0-9]*, "z": [-0-9]*, "position": \[[-0-9.]*, [-0-9.]*\]' "$(dump "$1")" | sed 's/.*, \([-0-9.]*\)\]$/\1/'; }
# rise FROM TO: how far the rabbit rose over the dumps FROM..TO above where it was at FROM.
rise() {
    local base top y
    base=$(playerY "$1")
    top=$base
    for f in $(seq "$1" 2 "$2"); do
        y=$(playerY "$f" || true)
        [ -n "$y" ] && top=$(awk -v a="$top" -v b="$y" 'BEGIN { print (b > a) ? b : a }')
    done
    awk -v a="$top" -v b="$base" 'BEGIN { print a - b }'
}
save() { "$bin" --assets "$assets" --save-dir "$work/save-$play" --dump-save | sed -n "$(($1 + 1))p" | awk '{print $3}'; }
# start PLAY SCRIPT_TAIL: a window on the script (dumps every 2 frames from 60 to the end).
start() {
    { cat; for f in $(seq 60 2 "$1"); do echo "$f dump $(dump "$f")"; done; echo "$1 quit"; } \
        >"$work/$play.txt"
    "$bin" --assets "$assets" --save-dir "$work/save-$play" --fake-clock --seed 1 --lang en \
        --set 0=50000 --set 14=20 --script "$work/$play.txt" --log "$work/$play.log" \
        >"$work/$play.out" 2>&1 &
    game=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --name "Rabbit Run" | head -n 1)
    xdotool windowmove --sync "$window" 0 0 windowfocus --sync "$window"
}
finish() { wait "$game" || fail "the game failed"; game=; }
# check: what both plays must show. $1..$2: the held jump's dumps, $3: a dump while paused.
check() {
    grep -q '"tag": 10001' "$(dump "$3")" || fail "no pause screen at frame $3"
    [ "$(save 8)" = 22 ] || fail "the costume worn is $(save 8), not the one bought (22)"
    local coins; coins=$(save 0)
    [ "$coins" -lt 50000 ] || fail "nothing was bought ($coins coins)"
    echo "$play: held jump rose $held, tapped $tapped; $coins coins left"
    awk -v h="$held" -v t="$tapped" 'BEGIN { exit !(h > t + 30 && t > 20) }' ||
        fail "the held jump should rise higher than the tapped one (held $held, tapped $tapped)"
}

# --- keyboard -------------------------------------------------------------------------------
play=keys
start 2400 </dev/null
keys() { waitfor "$1"; shift; xdotool key --delay 90 "$@"; }
keys 60 Tab Return                       # the item store opens the shop
keys 150 Tab Tab Tab Tab Return          # buy the first start item
keys 260 Escape                          # close the shop
keys 330 Tab Tab Return                  # past the start item to the item store again
keys 420 Down Return                     # the costume button
keys 510 Down Down Return Up Return Return  # a costume: pick it, buy it, wear it
keys 640 Escape
keys 700 Return                          # Enter on the title plays
keys 860 Escape                          # closes the first run's help
keys 920 Escape                          # pauses
paused=960
keys 970 Escape                          # resumes
waitfor 1030
xdotool keydown space; sleep 0.6; xdotool keyup space
waitfor 1140
held=$(rise 1030 1140)
result=$(waitgrep ResultLayer 1140)
keys "$result" Return                    # Enter on the result screen restarts
run2=$(waitgrep '"type": "Player"' $((result + 2)))
waitfor $((run2 + 60))
from=$(newest)
xdotool key space
waitfor $((from + 80))
tapped=$(rise "$from" $((from + 80)))
kill "$game" 2>/dev/null || true
wait "$game" 2>/dev/null || true
game=
check 1030 1140 "$paused"

# --- gamepad --------------------------------------------------------------------------------
play=pad
export RABBITRUN_TEST_VIRTUAL_PAD=1
pad() { local f=$1; shift; for b in "$@"; do echo "$f pad $b down"; echo "$((f + 1)) pad $b up"; f=$((f + 8)); done; }
{
    pad 60 dpad_down a                   # the item store opens the shop
    pad 100 dpad_down dpad_down a        # buy the first start item
    pad 140 b
    pad 180 dpad_down dpad_right a       # past the start item to the item store
    pad 240 dpad_down a                  # the costume button
    pad 300 dpad_down dpad_down a dpad_up a a
    pad 480 b
    pad 500 dpad_down dpad_right dpad_down a  # to the play button, and play
    pad 700 b                            # closes the first run's help
    pad 720 start                        # pauses
    pad 760 start                        # resumes
    echo "780 pad a down"; echo "820 pad a up"  # a held jump
    pad 1100 dpad_down dpad_right dpad_right a  # on the result screen: home, shop, restart
    echo "1250 pad a down"; echo "1251 pad a up"  # a tapped jump
} >"$work/pad.input"
start 1340 <"$work/pad.input"
finish
grep -q "gamepad connected: Rabbit Run test pad" "$work/pad.log" || fail "no gamepad connected"
grep -q ResultLayer "$(dump 1098)" || fail "no result screen by frame 1098"
grep -q ResultLayer "$(dump 1240)" && fail "restart did not leave the result screen"
held=$(rise 776 860)
tapped=$(rise 1246 1330)
check 776 860 740
echo "e2e: whole plays by keyboard and by gamepad"
