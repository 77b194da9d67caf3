#!/usr/bin/env bash
# The dragon of the starting save lives on the board: it is made at the board's load, started when the
# lobby starts, roams, is drawn on the land and stays in "campcreature" after quit. After a restart with its
# record tired and no wake-up time it comes back without stamina and walks home to sleep.
set -euo pipefail
source "$(dirname "$0")/lib/game.sh"
e2e_init "$@"
data="$work/data"
printf '0 tap-ui Play\n240 tap-ui ButtonPlay\n660 screenshot board.png\n' > script.txt
land_after_page script.txt
run_game scene script.txt --seed 5 --frames 1200
for line in "OnEnterState : DragonEmber_1-INIT_LOAD" "OnEnterState : DragonEmber_1-IDLE" \
    "OnEnterState : DragonEmber_1-ROAMING"; do
    grep -qF "$line" scene.log || { echo "missing log line: $line"; grep -i dragon scene.log; exit 1; }
done
PYTHONPATH="$2/tests/e2e/lib" python3 - "$data" <<'PY'
import json, sys

from pngread import load_png

data = sys.argv[1]
saved = json.load(open(f"{data}/campcreature"))["listCreatures"]
assert [(c["uid"], c["creatureID"], c["_stamina"]) for c in saved] == [(1, 2500101, 16)], saved

doc = json.load(open("scene.json"))
def find(objects, name):
    for o in objects:
        if o["name"] == name: return o
        hit = find(o["children"], name)
        if hit: return hit
lobby = next(s for s in doc["scenes"] if s["name"] == "Lobby")
dragon = find(lobby["objects"], "DragonEmber_1")
assert dragon and dragon["activeInHierarchy"], dragon

# The dragon's placeholder colour is on the board.
w, h, px = load_png("board.png")
hits = sum(1 for y in range(0, h, 3) for x in range(0, w, 3)
           if abs(px(x, y)[0] - 0xE8) < 12 and abs(px(x, y)[1] - 0x55) < 12 and abs(px(x, y)[2] - 0x3D) < 12)
assert hits > 50, hits

# Tired, and it never lay down before the save.
saved[0]["_stamina"] = 0
saved[0]["awakeTimeInTicks"] = ""
json.dump({"listCreatures": saved}, open(f"{data}/campcreature", "w"))
PY
# The mission-1 tutorial was seen in the first run.
printf '0 tap-ui Play\n' > again.txt
run_game again again.txt --seed 5 --frames 1200
grep -qF "OnEnterState : DragonEmber_1-SLEEP_MOVE_HOME" again.log \
    || { echo "the tired dragon did not go home"; grep -i dragon again.log; exit 1; }
python3 - "$data" <<'PY'
import json, sys
saved = json.load(open(f"{sys.argv[1]}/campcreature"))["listCreatures"]
assert [(c["uid"], c["_stamina"]) for c in saved] == [(1, 0)], saved
PY
