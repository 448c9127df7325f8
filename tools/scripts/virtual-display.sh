# Sourced by the scripts that run the real game window. Makes a scratch data folder ($data), starts
# a virtual display (Xvfb) of its own and exports DISPLAY; on exit it ends the game (once the caller
# has set $game) and waits for it, as it saves on its way out, then the display, and removes the folder.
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

# A number that looks free can be taken by another script before our server starts on it; that
# server then ends at once, and our game would open on the other's display and vanish with it. So the
# display counts as ours only while our server runs and its lock file, which a server takes
# atomically, names it; otherwise the next number is tried.
display=99
xvfb=
for _ in $(seq 20); do
    while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
    Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 50); do
        kill -0 "$xvfb" 2>/dev/null || break
        DISPLAY=":$display" xdpyinfo >/dev/null 2>&1 && break
        sleep 0.1
    done
    if kill -0 "$xvfb" 2>/dev/null && [ "$(tr -d ' \n' <"/tmp/.X$display-lock" 2>/dev/null)" = "$xvfb" ]; then break; fi
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    xvfb=
    display=$((display + 1))
done
[ -n "$xvfb" ] || { echo "no virtual display could be started" >&2; exit 1; }
export DISPLAY=":$display"
