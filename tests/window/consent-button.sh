# Sourced by the window tests. consent_button BIN_DIR WIDTH HEIGHT prints "X Y": where the consent
# screen's Agree button lies in a window of that size, asked of the driver at the same size.
consent_button() {
    printf 'until btnYes 20\nwhere btnYes\n' | "$1/varnok-drive" --from-launch --size "$2x$3" --lang en - |
        tail -n 1 |
        python3 -c 'import json,sys; p=json.loads(sys.stdin.readline()); print(p["x"], p["y"])'
}
