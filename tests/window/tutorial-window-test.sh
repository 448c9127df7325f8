#!/usr/bin/env bash
# A new player in the real window: a new game with the tutorial on, played through its first three
# groups (the welcome talk, the pond and the first catching cat, the build menu and the cargo boat,
# the boat's and the cart's tips and the first machine) by mouse clicks where the tutorial's pointer
# points, and nowhere else, in English and in Chinese. Where it points at this window size is asked
# of the driver, which plays the same steps; the window then waits for each step to come up (the
# game's log names every step it starts) before its click.
# Usage: tutorial-window-test.sh BIN_DIR OUT_DIR
set -euo pipefail
source "$(dirname "$0")/game-window.sh" "$@"

# Where Agree lies at this size.
read -r ax ay < <(consent_button "$bin" $width $height)

# The step each place to tap belongs to: the talk, then the six pointers.
steps=(1011 1013 1014 1021 1023 1034 1035)

step_shown() { grep -q "guide id ======== $1\$" "$log" 2>/dev/null; }
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }

# Where the driver, playing the same new game in LANG, finds the talk's button and then each
# pointer's hole: one "x y" line per step, in window pixels.
plan() {
    {
        printf 'until nextBtn 20\ntree\nfollow 3\n'
        for _ in 1 2 3 4 5 6; do printf 'until hole_frame 60\nwait 1.5\ntree\nfollow 1\n'; done
    } | "$bin/varnok-drive" --size ${width}x${height} --lang "$1" - |
        python3 -c '
import json, sys
scale = min('$width' / 750, '$height' / 1560)
for line in sys.stdin:
    if not line.startswith("[{"):
        continue
    widgets = json.loads(line)
    def find(suffix):
        return [w for w in widgets if w["path"].endswith(suffix)]
    hit = find("/hole_frame") or find("UIDialogueForm(Clone)/full_btn") or find("/nextBtn")
    x, y, w, h = hit[0]["rect"]
    print(round((x + w / 2) * scale), round('$height' - (y + h / 2) * scale))
'
}

# Plays the first three groups on a new game in one language (as the driver names it, and the
# locale the game reads it from), and checks the save.
play() {
    local lang=$1 locale=$2
    local run="$out/$lang" spots plan_lines
    mkdir -p "$run"
    rm -rf "$data" && mkdir -p "$data"
    plan_lines=$(plan "$lang")
    [ "$(wc -l <<<"$plan_lines")" -eq 7 ] || { echo "$lang: the driver found no seven places to tap: $plan_lines" >&2; exit 1; }
    mapfile -t spots <<<"$plan_lines"

    LANG=$locale LC_ALL=$locale SDL_AUDIODRIVER=dummy "$bin/varnok" --data-dir "$data" --size ${width}x${height} \
        >"$run/window.log" 2>&1 &
    game=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Varnok$' | head -n 1)
    log="$data/logs/varnok.log"
    for _ in $(seq 40); do
        xdotool mousemove --window "$window" "$ax" "$ay" click 1
        sleep 0.5
        grep -q '"Agreement"' "$data/settings.json" 2>/dev/null && break
    done

    local i step x y
    for i in "${!steps[@]}"; do
        step=${steps[$i]}
        read -r x y <<<"${spots[$i]}"
        for _ in $(seq 900); do step_shown "$step" && break; sleep 0.1; done
        if ! step_shown "$step"; then
            import -window root "$run/stalled.png" 2>/dev/null || true
            echo "$lang: step $step did not come up; the last steps were:" >&2
            grep "guide id" "$log" | tail -n 3 >&2 || true
            exit 1
        fi
        # Let the camera glide and the pointer settle, as a player looks before tapping.
        sleep 1.5
        import -window root "$run/step-$step.png" 2>/dev/null || true
        if [ "$step" = 1011 ]; then
            # The welcome talk goes on by a tap anywhere, a line at a time, until the camera moves on.
            for _ in $(seq 20); do
                step_shown 1012 && break
                click "$x" "$y"
                sleep 1
            done
        else
            click "$x" "$y"
        fi
    done

    # The first machine's tip ends the third group and the fourth begins; the game saves the
    # finished groups when asked to quit.
    for _ in $(seq 600); do step_shown 1041 && break; sleep 0.1; done
    import -window root "$run/after.png" 2>/dev/null || true
    kill -TERM "$game"
    for _ in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
    wait "$game" || true
    game=
    python3 -c '
import json, sys
done = json.load(open(sys.argv[1]))["values"]["userData"]["GuideFinishGroup"]
missing = [g for g in (101, 102, 103) if g not in done]
if missing:
    sys.exit(f"{sys.argv[2]}: groups {missing} are not finished; finished: {done}")
' "$data/save.json" "$lang"
}

play en en_US.UTF-8
play zh zh_CN.UTF-8
echo "tutorial window test: the first three groups were played by clicks where the tutorial pointed, in English and Chinese"
