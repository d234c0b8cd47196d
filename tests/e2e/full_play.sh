#!/usr/bin/env bash
# full_play.sh RABBITRUN ASSETS: a whole play in a window without the mouse, once with real key
# presses (xdotool) and once with a gamepad (SDL's virtual one): title -> item store -> a start
# item bought, a prop upgraded and a mission unlocked down the shop's list -> a costume bought
# and worn -> a run with the first-run help closed, a pause and a resume, a held jump -> the
# result screen -> restart -> a tapped jump, lower than the held one -> the result screen ->
# back to the title -> leaving, which asks once; the game then ends by itself.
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
# check: what both plays must show. $1..$2: the held jump's dumps, $3: a dump while paused.
check() {
    grep -q '"tag": 10001' "$(dump "$3")" || fail "no pause screen at frame $3"
    [ "$(save 8)" = 19 ] || fail "the costume worn is $(save 8), not the one bought (19)"
    [ "$(save 9)" = 1 ] || fail "the magnet was not upgraded (level $(save 9))"
    [ "$(save 19)" = 5 ] || fail "no mission was unlocked (next mission $(save 19))"
    local coins; coins=$(save 0)
    [ "$coins" -lt 50000 ] || fail "nothing was bought ($coins coins)"
    echo "$play: held jump rose $held, tapped $tapped; $coins coins left"
    awk -v h="$held" -v t="$tapped" 'BEGIN { exit !(h > t + 30 && t > 20) }' ||
        fail "the held jump should rise higher than the tapped one (held $held, tapped $tapped)"
}
# The game left by itself (the title's leave, asked once) well before the script's last frame.
left() {
    wait "$game" || fail "the game failed"
    game=
    [ -s "$(dump "$1")" ] && fail "the game was still running at frame $1"
    return 0
}

# --- keyboard -------------------------------------------------------------------------------
play=keys
start 6000 </dev/null
keys() { waitfor "$1"; shift; xdotool key --delay 90 "$@"; }
keys 60 Tab Return                       # the item store opens the shop
keys 110 Tab Tab Tab Tab Return          # past the title's buttons to the first start item: buy it
keys 200 Down Down Down Down Return      # down the list to the first prop upgrade
keys 290 Down Down Down Down Down Return # further down to the first mission to unlock
keys 380 Escape                          # close the shop: the ring is back on the item store
keys 420 Return                          # the item store again
keys 480 Tab Return                      # the costume button
keys 540 Tab Tab Tab Tab Tab Return Up Return  # the second costume: pick it, buy and wear it
keys 680 Escape
keys 720 Down Return                     # from the item store down to play
help=$(waitgrep '"tag": 10006' 740)
keys $((help + 10)) Escape               # closes the first run's help
keys $((help + 70)) Escape               # pauses
paused=$((help + 110))
keys $((help + 120)) Escape              # resumes
jump=$((help + 180))
waitfor "$jump"
xdotool keydown space; sleep 0.6; xdotool keyup space
waitfor $((jump + 110))
held=$(rise "$jump" $((jump + 110)))
result=$(waitgrep ResultLayer $((jump + 110)))
keys "$result" Return                    # Enter on the result screen restarts
run2=$(waitgrep '"type": "Player"' $((result + 2)))
waitfor $((run2 + 60))
from=$(newest)
xdotool key space
waitfor $((from + 80))
tapped=$(rise "$from" $((from + 80)))
result=$(waitgrep ResultLayer $((from + 80)))
keys $((result + 10)) Escape             # back to the title
title=$(waitgrep '"tag": 10013' $((result + 12)))
keys $((title + 10)) Escape              # asks
asked=$(waitgrep '"tag": 10019' $((title + 12)))
keys $((asked + 4)) Return               # and leaves
left 6000
check "$jump" $((jump + 110)) "$paused"

# --- gamepad --------------------------------------------------------------------------------
play=pad
export RABBITRUN_TEST_VIRTUAL_PAD=1
pad() { local f=$1; shift; for b in "$@"; do echo "$f pad $b down"; echo "$((f + 1)) pad $b up"; f=$((f + 8)); done; }
{
    pad 60 dpad_up a                     # the first Up goes to the item store: the shop
    pad 100 dpad_down a                  # the first start item: buy it
    pad 130 dpad_down dpad_down dpad_down dpad_down a  # down to the first prop upgrade
    pad 180 dpad_down dpad_down dpad_down dpad_down dpad_down a  # down to a mission to unlock
    pad 240 b                            # close the shop: the ring is back on the item store
    pad 270 a                            # the item store again
    pad 310 dpad_up a                    # the costume button
    pad 350 dpad_down dpad_down dpad_left dpad_left dpad_left a dpad_up a  # the second costume
    pad 450 b
    pad 480 dpad_down a                  # down to play
    pad 700 b                            # closes the first run's help
    pad 720 start                        # pauses
    pad 760 start                        # resumes
    echo "780 pad a down"; echo "820 pad a up"  # a held jump
    pad 1100 b                           # the result screen's back goes to the title
    pad 1130 dpad_down a                 # the first Down is play
    echo "1250 pad a down"; echo "1251 pad a up"  # a tapped jump
    pad 1460 b                           # back to the title again
    pad 1500 b a                         # leaving asks; A leaves
} >"$work/pad.input"
start 2400 <"$work/pad.input"
left 1600
grep -q "gamepad connected: Rabbit Run test pad" "$work/pad.log" || fail "no gamepad connected"
grep -q ResultLayer "$(dump 1098)" || fail "no result screen by frame 1098"
grep -q '"tag": 10013' "$(dump 1120)" || fail "the result screen's back did not go to the title"
grep -q ResultLayer "$(dump 1240)" && fail "no second run"
grep -q ResultLayer "$(dump 1458)" || fail "no second result screen by frame 1458"
grep -q '"tag": 10019' "$(dump 1504)" || fail "leaving did not ask"
held=$(rise 776 860)
tapped=$(rise 1246 1330)
check 776 860 740
echo "e2e: whole plays by keyboard and by gamepad"
