#!/usr/bin/env bash
# The window's memory on the late save: starts the game in a window on a virtual display (Xvfb),
# waits, and prints one line per second with the resident and the peak resident memory in MB and
# the time from launch, then the peak.
# Usage: tools/scripts/window-memory.sh [SECONDS [WIDTHxHEIGHT]]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-60}
size=${2:-}
source "$root/tools/scripts/virtual-display.sh"
cp "$root/tests/saves/late.json" "$data/save.json"
echo '{"first_session": 1, "Agreement": true}' >"$data/settings.json"

"$root/build/release/bin/varnok" --data-dir "$data" ${size:+--size "$size"} >"$data/out.txt" 2>&1 &
game=$!
peak=0
for second in $(seq "$seconds"); do
    sleep 1
    read -r rss hwm < <(awk '/^VmRSS:/{r=$2} /^VmHWM:/{h=$2} END{print r, h}' "/proc/$game/status")
    peak=$hwm
    echo "t=${second}s rss_mb=$((rss / 1024)) peak_mb=$((hwm / 1024))"
done
echo "peak_mb=$((peak / 1024))"
