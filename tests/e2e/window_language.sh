#!/usr/bin/env bash
# window_language.sh RABBITRUN ASSETS: the about screen's language button in a real window, both
# ways: a click switches the game and the window title at once and keeps the choice in
# settings.conf, which the next start follows over the locale; --lang still wins over it.
set -euo pipefail
bin=$1 assets=$2
work=$(mktemp -d)
display=":$((100 + ($$ + 29) % 400))"

Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
game=
cleanup() {
    [ -n "$game" ] && kill "$game" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY="$display" SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$work/config"
# See window_click.sh: SDL's X11 backend leaves allocations behind at exit.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# A Chinese locale; only the settings file and --lang may say otherwise.
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=zh_CN.UTF-8
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

settings=$work/config/rabbitrun/settings.conf
fail() { echo "FAIL ($session): $*"; tail -n 20 "$work/$session.log" 2>/dev/null; exit 1; }
# titled TITLE: the game's window, once it carries that title (exactly). xdotool's name search
# does not match a Chinese title, so each window's name is compared.
titled() {
    local w
    for _ in $(seq 100); do
        for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do
            [[ $(xdotool getwindowname "$w" 2>/dev/null) == "$1" ]] && { echo "$w"; return 0; }
        done
        sleep 0.1
    done
    return 1
}
# start SESSION ARGS...: a 960x640 window, so that window pixels are design pixels (y flipped).
start() {
    session=$1
    shift
    "$bin" --assets "$assets" --save-dir "$work/save" --window 960x640 --log "$work/$session.log" \
        "$@" >"$work/$session.out" 2>&1 &
    game=$!
}
# finish: Esc closes the about screen, Esc again leaves the game from the title screen.
finish() {
    xdotool key --delay 300 Escape Escape
    for _ in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$game" 2>/dev/null && fail "the game did not end on Esc"
    wait "$game" || fail "the game ended with an error"
    game=
}
# switch FROM TO CODE: in the window titled FROM, open the settings bar and the about screen and
# press the language button; the window is titled TO at once and the file keeps CODE.
switch() {
    local window
    window=$(titled "$1") || fail "no window titled $1"
    xdotool windowmove --sync "$window" 0 0 windowfocus --sync "$window"
    sleep 1
    xdotool mousemove --window "$window" 60 588 click 1   # the settings tab, design (60, 52)
    sleep 0.8
    xdotool mousemove --window "$window" 40 590 click 1   # the bar's about button, design (40, 50)
    sleep 0.8
    xdotool mousemove --window "$window" 480 508 click 1  # the language button, design (480, 132)
    titled "$2" >/dev/null || fail "the title did not turn to $2 (log: $(grep -c . "$work/$session.log") lines)"
    grep -qx "lang = $3" "$settings" 2>/dev/null || fail "settings.conf does not keep lang = $3: $(cat "$settings" 2>/dev/null)"
    grep -q "began at design (480, 132)" "$work/$session.log" || fail "the click missed the button"
}

start to-english
switch "兔子快跑" "Rabbit Run" en
finish

# The saved English wins over the Chinese locale; the button goes back to Chinese.
start to-chinese
switch "Rabbit Run" "兔子快跑" zh
finish

# --lang wins over the saved Chinese, and a start that chose nothing leaves the file as it was.
start lang-option --lang en
titled "Rabbit Run" >/dev/null || fail "--lang en did not win over the saved language"
xdotool key Escape
for _ in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
wait "$game" || fail "the game ended with an error"
game=
grep -qx "lang = zh" "$settings" || fail "a start with --lang changed the saved language: $(cat "$settings")"
echo "e2e: the language button switches both ways in a window and the choice is kept"
