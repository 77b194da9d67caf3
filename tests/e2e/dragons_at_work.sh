#!/usr/bin/env bash
# The dragon of the starting save works on its own: within the first 15 s on the board the automatic harvest
# sends it to a tree, it harvests, and the leaves it carried stand on free cells of "campobj" after quit.
# Tired, it walks to the house, lies down and the house shows its countdown; restored after its wake-up time
# has passed, it wakes rested once and stays rested.
set -euo pipefail
source "$(dirname "$0")/lib/game.sh"
e2e_init "$@"
data="$work/data"
printf '0 tap-ui Play\n' > script.txt
run_game work script.txt --seed 5 --frames 2400
for line in "[AutoHavestTimer] Success" "OnEnterState : DragonEmber_1-A_HARVEST_ING" \
    "OnEnterState : DragonEmber_1-A_HARVEST_MOVE_DROP"; do
    grep -qF "$line" work.log || { echo "missing log line: $line"; grep -i "dragon\|AutoHav" work.log; exit 1; }
done
python3 - "$data" "$2/assets/initial/campobj" work.log <<'PY'
import json, sys
data, initial, log = sys.argv[1:]
lines = open(log).read().splitlines()
# The first order comes 15 s after the board starts: before 16 s of frames (60 a second) have passed.
first = next(i for i, l in enumerate(lines) if "[AutoHavestTimer]" in l)
assert "Success" in lines[first], lines[first]
before = json.load(open(initial))["listObjects"]
after = json.load(open(f"{data}/campobj"))["listObjects"]
# The first island's objects came with it; the rest were harvested.
rows = json.load(open(initial.replace("campobj", "rawdata")))["listMission"]
island = sum(1 for r in rows if r["missionKeyMissionNumber"] == 1 and r["objectID"] != 0)
harvested = len(after) - len(before) - island
assert harvested > 0, (len(before), len(after), island)
cells = [(o["x"], o["y"]) for o in after]
assert all(x >= 0 and y >= 0 for x, y in cells), cells
assert len(set(cells)) == len(cells), cells
dragon = json.load(open(f"{data}/campcreature"))["listCreatures"][0]
assert dragon["_stamina"] == 16 - harvested, (dragon, harvested)

# Tired, never lain down.
creatures = json.load(open(f"{data}/campcreature"))
creatures["listCreatures"][0].update({"_stamina": 0, "awakeTimeInTicks": "", "houseUID": 0})
json.dump(creatures, open(f"{data}/campcreature", "w"))
PY
run_game scene script.txt --seed 5 --frames 900
grep -qF "OnEnterState : DragonEmber_1-SLEEP_ING" scene.log \
    || { echo "the tired dragon did not lie down"; grep -i dragon scene.log; exit 1; }
python3 - "$data" <<'PY'
import json, re, sys
data = sys.argv[1]
doc = json.load(open("scene.json"))
def find(objects, name):
    for o in objects:
        if o["name"] == name: return o
        hit = find(o["children"], name)
        if hit: return hit
lobby = next(s for s in doc["scenes"] if s["name"] == "Lobby")
timer = find(lobby["objects"], "uiRemainTimer")
assert timer and timer["activeInHierarchy"], timer
assert "UIRemainTimer" in timer["components"], timer["components"]
text = find(timer["children"], "txtRemain")["text"]
assert re.fullmatch(r"4\dm \d+s", text), text
creatures = json.load(open(f"{data}/campcreature"))
dragon = creatures["listCreatures"][0]
assert dragon["_stamina"] == 0 and dragon["houseUID"] == 1 and dragon["awakeTimeInTicks"], dragon
# The clock moves past the wake-up time while the game is closed.
dragon["awakeTimeInTicks"] = str(int(dragon["awakeTimeInTicks"]) - 3600 * 10**7)
json.dump(creatures, open(f"{data}/campcreature", "w"))
PY
for run in 3 4; do
    run_game "again$run" script.txt --seed 5 --frames 300
    if grep -qF "DragonEmber_1-SLEEP" "again$run.log"; then
        echo "run $run: the dragon slept again"; grep -i dragon "again$run.log"; exit 1
    fi
    python3 - "$data" <<'PY'
import json, sys
dragon = json.load(open(f"{sys.argv[1]}/campcreature"))["listCreatures"][0]
assert dragon["_stamina"] == 12 and dragon["awakeTimeInTicks"] == "", dragon  # maxStamina
PY
done
