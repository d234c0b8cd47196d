#!/usr/bin/env bash
# 30 minutes of headless autoplay (108000 frames) with every fsync made 20 ms slower by a
# preloaded shim; prints the worst frame and the frame time percentiles from --stats.
# Usage: tests/bench/slow_storage.sh [BUILD_DIR] [FRAMES]
set -euo pipefail
build=${1:-build}
frames=${2:-108000}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
LD_PRELOAD="$build/bin/libslow_fsync.so" RABBITRUN_SLOW_FSYNC_MS=20 \
    "$build/bin/rabbitrun" --headless --autoplay --fake-clock --seed 1 --frames "$frames" \
    --save-dir "$out/save" --stats "$out/stats.json" --log "$out/log" >/dev/null 2>&1
grep -o '"frame_ms": {[^}]*}' "$out/stats.json"
grep -o '"runs": [0-9]*' "$out/stats.json"
