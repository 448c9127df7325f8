#!/usr/bin/env bash
# A player with the tutorial off plays the first stage in the real window by the mouse alone:
# hires a catching cat at the first pond, raises the first machine's revenue, builds the second
# machine, buys the cargo boat, upgrades the pier cart, turns the sound and the music off, switches the
# language there and back, quits by the window's close button, collects the offline earnings on
# return and, as the prepared save's coins and cat coins cover the next stage's price, opens it.
# After each action the save, the settings or the log must show it.
#
# Where to click is asked of the driver, which plays the same steps from the same save at the same
# size and prints each place (`where`). The stage's camera follows a drag exactly when each step of
# the drag moves the pointer far enough and the pointer rests before the release, so the window's
# drags, made that way, leave its camera where the driver's drags leave the driver's.
# Usage: main-line-window-test.sh BIN_DIR OUT_DIR
set -euo pipefail
bin=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
source "$here/../../tools/scripts/virtual-display.sh"
# A window manager, for the title bar whose close button quits the game.
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true; cleanup' EXIT

width=450 height=936
# A new game with the tutorial off that the driver was granted 200,000 coins and 20 cat coins in
# (`grant 1_1_200000`, `grant 1_6_20`): more than the second stage's price and the steps before it.
save=$here/../saves/stage1-price.json
log=$data/logs/varnok.log

# The driver's plan: the same steps, with the place of each click (one line of JSON each, in
# window pixels) and, at the vehicles, the list of widgets to find the pier cart's button in.
# Drags are in canvas pixels; two to the pond and two back.
plan=$(cat <<'EOF' | "$bin/varnok-drive" --no-tutorial --size ${width}x${height} --lang en --save "$save" -
wait 2
drag 200 1000 700 750
wait 1
drag 200 1000 700 750
wait 1
where fishpond_1
tap fishpond_1
until fishing_cat_hire_btn 5
wait 1
where fishing_cat_hire_btn
tap fishing_cat_hire_btn
where close_btn
tap close_btn
wait 1.5
drag 700 750 200 1000
wait 1
drag 700 750 200 1000
wait 1
where machine_ditan
tap machine_ditan
until revenueUpgrade_Btn 5
wait 1.5
where revenueUpgrade_Btn
tap revenueUpgrade_Btn
where close_Btn
tap close_Btn
wait 1.5
where build_btn
tap build_btn
until manager_Toggle2 5
wait 1
where buy_Btn
tap buy_Btn
wait 1.5
where build_btn
tap build_btn
until manager_Toggle2 5
wait 1
where manager_Toggle2
tap manager_Toggle2
wait 1
where buy_Btn
tap buy_Btn
wait 1
wheel -12
wait 1
tree
where close_Btn
tap close_Btn
wait 1
where settings_btn
tap settings_btn
until SoundEffect_Toggle 5
wait 1
where SoundEffect_Toggle
where Music_Toggle
where _langRightBtn
where _langLeftBtn
where close_Btn
tap close_Btn
wait 1
away 3600
until btnReceive 10
wait 1
where btnReceive
tap btnReceive
wait 2
where stage_btn
tap stage_btn
until expand_btn 5
wait 1.5
where expand_btn
EOF
)
echo "$plan" >"$out/plan.txt"
mapfile -t spots < <(python3 -c '
import json, sys
lines = [json.loads(l) for l in sys.stdin if l.startswith(("{", "[{"))]
for item in lines:
    if isinstance(item, dict):
        print(item["x"], item["y"])
        continue
    # The vehicles list after the scroll: the first upgrade button below the boat, the pier cart'"'"'s.
    name = ""
    for w in item:
        if w["path"].endswith("/info/machineName_Tex"):
            name = w["text"]
        elif w["path"].endswith("/carBg_Img/buy_Btn") and name == "Upgrade":
            x, y, ww, hh = w["rect"]
            s = min('$width' / 750, '$height' / 1560)
            print(round((x + ww / 2) * s), round('$height' - (y + hh / 2) * s))
            break
' <<<"$plan")
[ "${#spots[@]}" -eq 22 ] || { echo "the driver's plan found ${#spots[@]} places, not 22:" >&2; echo "$plan" >&2; exit 1; }
read -r pond_x pond_y <<<"${spots[0]}"
read -r hire_x hire_y <<<"${spots[1]}"
read -r farm_close_x farm_close_y <<<"${spots[2]}"
read -r machine_x machine_y <<<"${spots[3]}"
read -r revenue_x revenue_y <<<"${spots[4]}"
read -r machine_close_x machine_close_y <<<"${spots[5]}"
read -r build_x build_y <<<"${spots[6]}"
read -r washer_x washer_y <<<"${spots[7]}"
read -r vehicles_x vehicles_y <<<"${spots[9]}"
read -r boat_x boat_y <<<"${spots[10]}"
read -r cart_x cart_y <<<"${spots[11]}"
read -r build_close_x build_close_y <<<"${spots[12]}"
read -r settings_x settings_y <<<"${spots[13]}"
read -r sound_x sound_y <<<"${spots[14]}"
read -r music_x music_y <<<"${spots[15]}"
read -r right_x right_y <<<"${spots[16]}"
read -r left_x left_y <<<"${spots[17]}"
read -r settings_close_x settings_close_y <<<"${spots[18]}"
step=0
shot() { import -window "$window" "$out/$(printf %02d $step)-$1.png" 2>/dev/null || true; step=$((step + 1)); }
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
# A drag the camera follows exactly: twelve steps of more than its pan threshold, a rest, the release.
drag() {
    local x0=$1 y0=$2 x1=$3 y1=$4 i
    xdotool mousemove --window "$window" "$x0" "$y0" mousedown 1
    sleep 0.1
    for i in $(seq 12); do
        xdotool mousemove --window "$window" $((x0 + (x1 - x0) * i / 12)) $((y0 + (y1 - y0) * i / 12))
        sleep 0.05
    done
    sleep 0.3
    xdotool mouseup 1
}
# Canvas pixels (y up) to window pixels, for the drags.
to_window() { python3 -c "s=min($width/750,$height/1560); print(round($1*s), round($height-$2*s))"; }
fail() {
    shot failed
    echo "$1" >&2
    exit 1
}
# Waits up to 20 s (two of the game's 10-second saves) until the saved record satisfies a Python
# condition on `u`, the player record.
saved() {
    local what=$1 condition=$2
    for _ in $(seq 40); do
        python3 -c "import json,sys; u=json.load(open(sys.argv[1]))['values']['userData']; sys.exit(0 if ($condition) else 1)" \
            "$data/save.json" 2>/dev/null && return 0
        sleep 0.5
    done
    fail "$what: the save does not show it ($condition)"
}
record() { python3 -c "import json,sys; u=json.load(open(sys.argv[1]))['values']['userData']; print($1)" "$data/save.json"; }
setting() { python3 -c "import json,sys; print(json.load(open(sys.argv[1])).get('$1'))" "$data/settings.json"; }
# Waits up to 5 s until a stored setting is (or, with a third word "not", is no longer) a value.
setting_is() {
    local value
    for _ in $(seq 20); do
        value=$(setting "$1")
        if [ "${3:-}" = not ]; then [ "$value" != "$2" ] && return 0; else [ "$value" = "$2" ] && return 0; fi
        sleep 0.25
    done
    return 1
}
start_game() {
    LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 SDL_AUDIODRIVER=dummy "$bin/varnok" --no-tutorial --data-dir "$data" \
        --size ${width}x${height} >>"$out/window.log" 2>&1 &
    game=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Varnok$' | head -n 1)
}
on_stage() {
    for _ in $(seq 300); do
        grep -q "Load scene 'scenes/Stage1/Stage1.xml' OK" "$log" 2>/dev/null && break
        sleep 0.1
    done
    grep -q "Load scene 'scenes/Stage1/Stage1.xml' OK" "$log" 2>/dev/null || fail "the stage did not load"
    # The loading screen takes the clicks until it closes; then the camera settles, as the driver's
    # plan waits for it.
    for _ in $(seq 100); do grep -q "The loading screen closed" "$log" && break; sleep 0.1; done
    grep -q "The loading screen closed" "$log" || fail "the loading screen stays over the stage"
    sleep 2
}
# The .NET ticks (0.1 us since year 1) that the record keeps its leave time in.
ticks_now() { python3 -c 'import time; print(int((time.time() + 62135596800) * 10**7))'; }
set_leave_time() {
    python3 -c '
import json, sys
path = sys.argv[1]
d = json.load(open(path))
d["values"]["userData"]["userOfflineTicks"]["0"] = int(sys.argv[2])
json.dump(d, open(path, "w"))
' "$data/save.json" "$1"
}

# The prepared save was left at the driver's clock; it left just now, so that the first start
# shows no offline earnings.
cp "$save" "$data/save.json"
set_leave_time "$(ticks_now)"
start_game
# Agree on the consent screen where the other window tests find it.
rect=$(printf 'until btnYes 20\ntree\n' | "$bin/varnok-drive" --from-launch --size ${width}x${height} --lang en - |
       tail -n 1 |
       python3 -c 'import json,sys; w=[x for x in json.loads(sys.stdin.readline()) if x["path"].endswith("/btnYes")]; print(*w[0]["rect"])')
read -r ax ay < <(python3 -c "r='$rect'.split(); s=min($width/750,$height/1560); print(round((float(r[0])+float(r[2])/2)*s), round($height-(float(r[1])+float(r[3])/2)*s))")
for _ in $(seq 40); do
    click "$ax" "$ay"
    sleep 0.5
    grep -q '"Agreement"' "$data/settings.json" 2>/dev/null && break
done
on_stage
shot stage

# Hire a catching cat at the first pond.
read -r fx fy < <(to_window 200 1000)
read -r tx ty < <(to_window 700 750)
drag "$fx" "$fy" "$tx" "$ty"; sleep 1
drag "$fx" "$fy" "$tx" "$ty"; sleep 1
shot pond
click "$pond_x" "$pond_y"; sleep 2
shot fish-farm
cats=$(record "u['dicStageData']['1']['fishingCatAmount']")
click "$hire_x" "$hire_y"
saved "hiring a cat" "u['dicStageData']['1']['fishingCatAmount'] == $cats + 1"
click "$farm_close_x" "$farm_close_y"; sleep 1.5

# Raise the first machine's revenue.
drag "$tx" "$ty" "$fx" "$fy"; sleep 1
drag "$tx" "$ty" "$fx" "$fy"; sleep 1
click "$machine_x" "$machine_y"; sleep 2.5
shot machine
level=$(record "u['dicStageData']['1']['dicMachine']['101']['level']")
click "$revenue_x" "$revenue_y"
saved "the machine's upgrade" "u['dicStageData']['1']['dicMachine']['101']['level'] > $level"
click "$machine_close_x" "$machine_close_y"; sleep 1.5

# Build the second machine from the build panel.
click "$build_x" "$build_y"; sleep 2
shot build
click "$washer_x" "$washer_y"
saved "building the second machine" "'201' in u['dicStageData']['1']['dicMachine']"
sleep 1.5

# Buy the cargo boat and upgrade the pier cart.
click "$build_x" "$build_y"; sleep 2
click "$vehicles_x" "$vehicles_y"; sleep 1.5
shot vehicles
click "$boat_x" "$boat_y"
saved "buying the cargo boat" "u['dicStageData']['1']['dicCars']['1001']['Amount'] == 1"
sleep 1
xdotool mousemove --window "$window" $((width / 2)) $((height / 2))
for _ in $(seq 12); do xdotool click 5; sleep 0.05; done
sleep 1
shot vehicles-scrolled
cart=$(record "u['dicStageData']['1']['dicCars']['1002']['level']")
click "$cart_x" "$cart_y"
saved "upgrading the pier cart" "u['dicStageData']['1']['dicCars']['1002']['level'] == $cart + 1"
click "$build_close_x" "$build_close_y"; sleep 1

# The sound and the music off, the language to the next and back.
click "$settings_x" "$settings_y"; sleep 2
shot settings
[ "$(setting Setting.SFXVolume)" = 1.0 ] || fail "the sound was not on at first"
click "$sound_x" "$sound_y"
setting_is Setting.SFXVolume 0.0 || fail "the sound switch did not turn the sound off"
[ "$(setting Setting.MusicVolume)" = 1.0 ] || fail "the music was not on at first"
click "$music_x" "$music_y"
setting_is Setting.MusicVolume 0.0 || fail "the music switch did not turn the music off"
language=$(setting Setting.Language)
click "$right_x" "$right_y"
setting_is Setting.Language "$language" not || fail "the language button did not change the language"
sleep 0.5
shot language
click "$left_x" "$left_y"
setting_is Setting.Language "$language" || fail "the other language button did not change it back"
click "$settings_close_x" "$settings_close_y"; sleep 1

# Quit by the close button of the window's title bar: openbox puts it at the bar's right end.
read -r top < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //' | awk -F', ' '{print $3}')
shot before-quit
click $((width - 10)) $((-top / 2))
for _ in $(seq 200); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game" 2>/dev/null && fail "the title bar's close button did not quit the game"
status=0; wait "$game" || status=$?
game=
[ "$status" -eq 0 ] || fail "the game exited with status $status after the close button"
coins_before=$(record "int(u['coin'])")

# An hour away: the record's leave time (`userOfflineTicks`, the last moment the game was seen
# running, in ticks) moves an hour back in the save before the game starts again, as if the player
# had come back an hour later.
set_leave_time $(( $(record "u['userOfflineTicks']['0']") - 3600 * 10000000 ))
rm -f "$log"
start_game
on_stage
# The earnings screen works out its amount when it opens (the log's base line); its Collect button
# takes a click once the screen has settled, and the paid amount is logged on the final line.
for _ in $(seq 100); do grep -q '【基础离线收益】' "$log" && break; sleep 0.2; done
grep -q '【基础离线收益】' "$log" || fail "no offline earnings screen came up"
sleep 1.5
read -r x y <<<"${spots[19]}"
shot offline
for _ in $(seq 5); do
    click "$x" "$y"
    for _ in $(seq 12); do grep -q '最终离线收益' "$log" && break 2; sleep 0.25; done
done
earned=$(grep -o '最终离线收益 : [0-9]*' "$log" | tail -n 1 | grep -o '[0-9]*$' || true)
[ -n "$earned" ] && [ "$earned" -gt 0 ] || fail "collecting the offline earnings paid nothing"
saved "the offline earnings" "int(u['coin']) >= $coins_before + $earned"
sleep 1

# Open the next stage: the curtain covers the change of scene.
read -r x y <<<"${spots[20]}"
click "$x" "$y"; sleep 2.5
shot stages
read -r x y <<<"${spots[21]}"
click "$x" "$y"; sleep 0.3
shot curtain
for _ in $(seq 100); do grep -q "Load scene 'scenes/Stage2/Stage2.xml' OK" "$log" && break; sleep 0.1; done
grep -q "Load scene 'scenes/Stage2/Stage2.xml' OK" "$log" || fail "the next stage's scene did not load"
saved "opening the next stage" "u['stageId'] == 2 and u['currentStage'] == 2"
sleep 2
shot new-stage
kill -TERM "$game"
for _ in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
wait "$game" || true
game=
echo "main-line window test: cat, machine, new machine, boat, cart, sound, music, language, quit, offline earnings of $earned and the next stage, all by the mouse"
