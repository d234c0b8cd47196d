#!/usr/bin/env bash
# A long headless session with the built-in player: 30 minutes of game time (108000 frames).
# It must end cleanly after going through several runs, bank them in the save store, and keep
# the number of live actors and scene nodes bounded (no leak that grows run after run), and the
# player must carry its runs far on average.
# Usage: long_run.sh RABBITRUN_BINARY ASSET_DIR
set -u

binary=$1
assets=$2
frames=108000
min_runs=5
max_nodes=2000
max_actors=500

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

"$binary" --headless --autoplay --fake-clock --seed 1 --frames "$frames" --assets "$assets" \
    --save-dir "$work/save" --stats "$work/stats.json" --log "$work/game.log" >"$work/out.txt" 2>&1
status=$?
[ "$status" -eq 0 ] || { tail -n 20 "$work/out.txt"; fail "rabbitrun exited with $status"; }
[ -s "$work/stats.json" ] || fail "no statistics written"

# The statistics are one JSON object with one "windows" entry per 3600 frames.
number() { grep -o "\"$1\": *[0-9.]*" "$work/stats.json" | head -n 1 | sed 's/.*: *//'; }
column() { grep -o "\"$1\": *[0-9]*" "$work/stats.json" | sed 's/.*: *//'; }

[ "$(number frames)" = "$frames" ] || fail "the session stopped after $(number frames) frames"
runs=$(number runs)
[ "${runs:-0}" -ge "$min_runs" ] || fail "only ${runs:-0} runs reached the result screen"

# Each window against a fixed bound, and the last one against the first few: a leak shows as
# a count that keeps growing.
check_bounded() {
    local name=$1 bound=$2 values
    values=$(column "$name")
    [ "$(echo "$values" | wc -l)" -ge $((frames / 3600)) ] || fail "too few windows with $name"
    echo "$values" | awk -v name="$name" -v bound="$bound" '
        { v[NR] = $1; if ($1 >= bound) { print "FAIL: " name " " $1 " in window " NR; bad = 1 } }
        NR <= 5 && $1 > early { early = $1 }
        END {
            if (v[NR] > 2 * early + 20) { print "FAIL: " name " grew from " early " to " v[NR]; bad = 1 }
            exit bad
        }' || exit 1
}
check_bounded live_nodes "$max_nodes"
check_bounded live_actors "$max_actors"

# The finished runs are banked: key 1 holds the total distance, key 4 the play time.
"$binary" --assets "$assets" --save-dir "$work/save" --dump-save >"$work/save.txt" 2>&1 ||
    fail "--dump-save failed"
saved() { awk -v line=$(($1 + 1)) 'NR == line { print $3 }' "$work/save.txt"; }
[ "$(saved 1)" -gt 0 ] || fail "no total distance banked (key 1: $(saved 1))"
[ "$(saved 4)" -gt 0 ] || fail "no play time banked (key 4: $(saved 4))"
# The player is meant to carry most runs past 1000 m, where every kind of enemy has appeared.
average=$(($(saved 1) / runs))
[ "$average" -ge 1000 ] || fail "runs average only $average m"

hits=$(grep -c "Player Attacked By" "$work/game.log")
echo "runs $runs, hits $hits, total distance $(saved 1) m, best $(saved 6) m, play time $(saved 4)"
