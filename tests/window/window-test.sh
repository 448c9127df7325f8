#!/usr/bin/env bash
# Opens the real game window on a virtual display, agrees to the terms with a mouse click on the
# consent screen and checks that the consent reached the stored settings; then asks the game to quit,
# once by SIGTERM and once by the window's close button, and checks that each quit saved the game.
# Usage: window-test.sh BIN_DIR OUT_DIR
set -euo pipefail
source "$(dirname "$0")/game-window.sh" "$@"
read -r cx cy < <(consent_button "$bin" $width $height)

LANG=en_US.UTF-8 SDL_AUDIODRIVER=dummy "$bin/varnok" --data-dir "$data" --size ${width}x${height} >"$out/window.log" 2>&1 &
game=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Varnok$' | head -n 1)
consented=0
give_consent "$window" "$cx" "$cy" || consented=$?
import -window root "$out/window.png" 2>/dev/null || true
[ "$consented" -eq 0 ] || exit 1

# Waits up to 30 s (the machine may be busy with other tests) for the game to end by itself after it
# was asked to quit, and checks that it ended well.
ended_well() {
    for _ in $(seq 300); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$game" 2>/dev/null; then
        echo "the game did not quit when asked to ($1)" >&2
        exit 1
    fi
    status=0; wait "$game" || status=$?
    [ "$status" -eq 0 ] || { echo "the game exited with status $status ($1)" >&2; cat "$out/window.log" >&2; exit 1; }
    game=
    [ -s "$data/save.json" ] || { echo "no save after the quit ($1)" >&2; exit 1; }
}

# An orderly quit, as the desktop asks for one when the session ends.
on_stage
kill -TERM "$game"
ended_well "SIGTERM"
first_save=$(md5sum <"$data/save.json")

# Again on the same folder, past the loading bar, and closed by the window's close button.
rm -f "$data/logs/varnok.log"
LANG=en_US.UTF-8 SDL_AUDIODRIVER=dummy "$bin/varnok" --data-dir "$data" --size ${width}x${height} >"$out/window.log" 2>&1 &
game=$!
on_stage
# The window is looked up once the stage is up, when it is surely the one that takes the close.
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Varnok$' | head -n 1)
/usr/bin/python3 "$(dirname "$0")/close-window.py" "$window"
ended_well "close button"
[ "$(md5sum <"$data/save.json")" != "$first_save" ] || { echo "the close did not save anew" >&2; exit 1; }
echo "window test: the click gave the consent, and SIGTERM and the close button each quit and saved"
