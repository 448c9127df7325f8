# Sourced by the window tests with their arguments BIN_DIR OUT_DIR: sets $bin and $out (made), starts
# the virtual display with its scratch data folder $data (tools/scripts/virtual-display.sh), and the
# window size $width x $height.
bin=$1
out=$2
mkdir -p "$out"
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/scripts/virtual-display.sh"
width=450 height=936

# consent_button BIN_DIR WIDTH HEIGHT prints "X Y": where the consent screen's Agree button lies in
# a window of that size, asked of the driver at the same size.
consent_button() {
    printf 'until btnYes 20\nwhere btnYes\n' | "$1/varnok-drive" --from-launch --size "$2x$3" --lang en - |
        tail -n 1 |
        python3 -c 'import json,sys; p=json.loads(sys.stdin.readline()); print(p["x"], p["y"])'
}

# give_consent WINDOW X Y clicks there until the consent is stored: the loading bar comes first and
# the consent screen after it. Fails when it never is.
give_consent() {
    for _ in $(seq 40); do
        xdotool mousemove --window "$1" "$2" "$3" click 1
        sleep 0.5
        grep -q '"Agreement"' "$data/settings.json" 2>/dev/null && return 0
    done
    echo "the click at $2,$3 did not give the consent" >&2
    cat "$data/settings.json" >&2 2>/dev/null || true
    return 1
}

# on_stage waits until the stage is on the screen, where there is a game to save, and the loading
# screen over it, which takes the clicks while it stays, has closed.
on_stage() {
    for _ in $(seq 300); do
        grep -q "The loading screen closed" "$data/logs/varnok.log" 2>/dev/null && break
        sleep 0.1
    done
    grep -q "Load scene 'scenes/Stage.*' OK" "$data/logs/varnok.log" 2>/dev/null ||
        { echo "the stage did not load" >&2; return 1; }
    grep -q "The loading screen closed" "$data/logs/varnok.log" ||
        { echo "the loading screen stays over the stage" >&2; return 1; }
}
