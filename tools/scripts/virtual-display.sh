# Sourced by the scripts that run the real game window. Makes a scratch data folder ($data), starts
# a virtual display (Xvfb) on the first free number and exports DISPLAY; on exit it ends the game
# (once the caller has set $game) and waits for it, as it saves on its way out, then the display, and
# removes the folder.
data=$(mktemp -d)
cleanup() {
    if [ -n "${game:-}" ]; then
        kill "$game" 2>/dev/null || true
        wait "$game" 2>/dev/null || true
    fi
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$data"
}
trap cleanup EXIT

display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=":$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
