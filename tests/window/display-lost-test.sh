#!/usr/bin/env bash
# Opens the real game window on a virtual display, gives the consent by a click, waits for the stage,
# and then ends the display under the running game, as when the desktop session goes away. The game
# must end by itself, with status 1 and its message rather than an abort, and leave a fresh save.
# Usage: display-lost-test.sh BIN_DIR OUT_DIR
set -euo pipefail
source "$(dirname "$0")/game-window.sh" "$@"
read -r cx cy < <(consent_button "$bin" $width $height)

LANG=en_US.UTF-8 SDL_AUDIODRIVER=dummy "$bin/varnok" --data-dir "$data" --no-tutorial --size ${width}x${height} \
    >"$out/window.log" 2>&1 &
game=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Varnok$' | head -n 1)
give_consent "$window" "$cx" "$cy"
on_stage

# The save from now on must be the game's last one; the one before it is set aside.
rm -f "$data/save.json"
kill "$xvfb"
wait "$xvfb" 2>/dev/null || true
xvfb=
for _ in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$game" 2>/dev/null; then
    echo "the game still runs after its display went away" >&2
    exit 1
fi
status=0; wait "$game" || status=$?
game=
if [ "$status" -ne 1 ] || ! grep -q "the connection to the display broke" "$out/window.log"; then
    echo "the game did not end cleanly when its display went away (status $status)" >&2
    tail -n 20 "$out/window.log" >&2
    exit 1
fi
python3 -c 'import json,sys; json.load(open(sys.argv[1]))' "$data/save.json" 2>/dev/null ||
    { echo "no readable save after the display went away" >&2; exit 1; }
echo "display-lost test: the game saved and ended when its display went away"
