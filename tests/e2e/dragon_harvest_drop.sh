#!/usr/bin/env bash
# A dragon let go over a tree of life harvests it for the tree's harvest time over the dragon's harvest speed,
# then sets the leaf it made down on a free cell: after quit the leaf is in "campobj" and the dragon has one
# stamina less in "campcreature".
set -euo pipefail
source "$(dirname "$0")/lib/game.sh"
e2e_init "$@"
TREE=1100201

run() {  # name, data folder, extra options
    local name="$1" data="$2"
    shift 2
    run_game "$name" "$name.txt" --seed 7 --data-dir "$data" "$@"
}
printf '0 tap-ui Play\n300 pause\n' > first.txt
run first data
# The dragon's house and one tree, both in the board camera's first view.
python3 "$source_dir/tests/e2e/lib/board_layout.py" data "{\"objects\": [[1100001, 17, 16], [$TREE, 19, 16]]}"
python3 - data <<'PY'
import json, sys
path = f"{sys.argv[1]}/campobj"
doc = json.load(open(path))
doc["listObjects"][1]["harvestData"]["remainHarvestCount"] = 8  # a fresh tree
json.dump(doc, open(path, "w"))
PY
# Where the dragon and the tree stand when the island has risen (the same seed gives the same start).
printf '0 tap-ui Play\n240 screenshot probe.png\n' > probe.txt
cp -r data probe-data
run probe probe-data --dump-scene probe.json
read -r x y tx ty < <(python3 - <<'PY'
from scenedump import board_view, find_objects, pixel
view = board_view("probe.json")
[dragon] = [o for o in find_objects("probe.json", "Lobby", "DragonEmber_1") if "DragonBase" in o["components"]]
trees = [o for o in find_objects("probe.json", "Lobby", "1100201_12")]
assert len(trees) == 1, trees
x, y = pixel(view, dragon["position"])
tx, ty = pixel(view, trees[0]["position"])
for px, py in ((x, y), (tx, ty)):
    assert 20 < px < 520 and 20 < py < 940, (px, py)
assert abs(tx - x) > 100, (x, tx)
# The sprite stands on its feet: press a little above them.
print(x, y - 20, tx, ty)
PY
)
# Drag it onto the tree, then mark every half second in the log with a screenshot line.
{
    printf "0 tap-ui Play\n240 down %d %d\n5 move %d %d\n5 move %d %d\n5 move %d %d\n5 up %d %d\n" \
        "$x" "$y" $((x + 10)) $((y + 8)) $(((x + tx) / 2)) $(((y + ty) / 2)) "$tx" "$ty" "$tx" "$ty"
    for i in $(seq 1 30); do printf '30 screenshot t%d.png\n' "$i"; done
} > drag.txt
run drag data
python3 - data "$source_dir/assets/initial/rawdata" <<'PY'
import json, sys
data, rawdata = sys.argv[1:]
lines = [l for l in open("drag.log").read().splitlines()
         if "DragonEmber_1" in l or "Screenshot written" in l]
def at(text):
    hits = [i for i, l in enumerate(lines) if l.endswith(text)]
    assert hits, (text, lines)
    return hits[0]
order = ["OnDragBegin - DragonEmber_1", "DragonEmber_1-DRAGING", "DragonEmber_1-DRAG_HARVEST",
         "DragonEmber_1-HARVEST_ING", "DragonEmber_1-HARVEST_MOVE_DROP", "DragonEmber_1-IDLE"]
steps = [at(order[0])]
for text in order[1:]:
    later = [i for i, l in enumerate(lines) if l.endswith(text) and i > steps[-1]]
    assert later, (text, lines)
    steps.append(later[0])
# Half-second marks between the start of the harvest and the drop: harvestTime / harvestSpeed seconds.
raw = json.load(open(rawdata))
[harvest] = [r for r in raw["listHarvest"] if r["objID"] == 1100201]
[dragon] = [r for r in raw["listCrtGeneral"] if r["creatureID"] == 2500101]
seconds = harvest["harvestTime"] / dragon["harvestSpeed"]
marks = sum(1 for l in lines[steps[3]:steps[4]] if "Screenshot written" in l)
assert abs(marks / 2 - seconds) <= 1, (marks, seconds)

objects = json.load(open(f"{data}/campobj"))["listObjects"]
cells = [(o["x"], o["y"]) for o in objects]
assert len(set(cells)) == len(cells), cells
products = {int(p.split(",")[1]) for p in harvest["result"].split("/")}
open_cells = {(c["x"], c["y"]) for c in json.load(open(f"{data}/campdata"))["listCells"]
              if c["areaid"] == 1 and not c["isdisabled"]}
made = [o for o in objects if o["objectID"] in products]
assert len(made) == 1, objects
assert (made[0]["x"], made[0]["y"]) in open_cells - {(17, 16), (19, 16)}, made
assert sorted(o["objectID"] for o in objects if o not in made) == [1100001, 1100201], objects
[creature] = json.load(open(f"{data}/campcreature"))["listCreatures"]
assert creature["_stamina"] == 15, creature
PY
echo "dragon_harvest_drop: ok"
