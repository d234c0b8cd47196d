#!/usr/bin/env bash
# window_click.sh RABBITRUN ASSETS PNG_CHECK
set -euo pipefail
bin=$1 assets=$2 png_check=$3
work=$(mktemp -d)
display=":$((100 + $$ % 400))"

Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
cleanup() { kill "$xvfb" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
export DISPLAY="$display" SDL_AUDIODRIVER=dummy
# In sanitizer builds: SDL's X11 and D-Bus backends leave a few allocations behind at exit (an
# empty SDL program shows the same), some from libraries SDL has already unloaded, so they
# cannot be suppressed by name. Leak checking of our own code is done by the headless tests;
# every other AddressSanitizer check stays on here.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

cat >"$work/script" <<SCRIPT
540 screenshot $work/window.png
600 quit
SCRIPT
# click SIZE X Y DESIGN: a window of SIZE clicked at its point (X, Y) reaches design point DESIGN.
click() {
    # The machine's own window settings (full screen, say) stay out of the test and untouched.
    XDG_CONFIG_HOME="$work/config" "$bin" --assets "$assets" --save-dir "$work/save" --window "$1" \
        --script "$work/script" --log "$work/game.log" >"$work/stdout.log" 2>&1 &
    game=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --name "Rabbit Run" | head -n 1)
    sleep 2
    xdotool mousemove --window "$window" "$2" "$3" click 1
    wait "$game"
    if ! grep -q "began at design ($4)" "$work/game.log"; then
        echo "a click at ($2, $3) of a $1 window did not reach design ($4):"
        grep "began at" "$work/game.log" || true
        cat "$work/stdout.log"
        exit 1
    fi
}
# The play picture's centre is design (480, 200): in a 1200x800 window that is (600, 550).
click 1200x800 600 550 "480, 200"
"$png_check" "$work/window.png" 960 640
# A window wider than the game's shape shows it whole and centred, 1.25 times, with bars left
# and right: design (200, 100) is 40 + 250 across and 540 * 1.25 down.
click 1280x800 290 675 "200, 100"
"$png_check" "$work/window.png" 960 640
echo "e2e: clicks reached the game, letterboxed where the window has another shape; window screenshots show it"
