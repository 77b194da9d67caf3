#!/usr/bin/env bash
# On a full board a dragon that harvested a tree waits with the leaf it carries; once a merge frees cells it
# carries the leaf to a free one. After quit "campobj" holds every object on its own cell, the leaf included.
set -euo pipefail
source "$(dirname "$0")/lib/game.sh"
e2e_init "$@"
LEAF=1210101

run() {  # name, data folder, extra options
    local name="$1" data="$2"
    shift 2
    run_game "$name" "$name.txt" --seed 7 --data-dir "$data" "$@"
}
printf '0 tap-ui Play\n300 pause\n' > first.txt
run first data
# The dragon's house, one fresh tree, leaves on every other open cell.
python3 "$source_dir/tests/e2e/lib/board_layout.py" data \
    "{\"objects\": [[1100001, 17, 16], [1100201, 19, 16]], \"fill\": $LEAF}"
python3 - data <<'PY'
import json, sys
path = f"{sys.argv[1]}/campobj"
doc = json.load(open(path))
doc["listObjects"][1]["harvestData"]["remainHarvestCount"] = 8
json.dump(doc, open(path, "w"))
PY
printf '0 tap-ui Play\n240 screenshot probe.png\n' > probe.txt
cp -r data probe-data
run probe probe-data --dump-scene probe.json
read -r x y tx ty < <(python3 - <<'PY'
from scenedump import board_view, find_objects, pixel
view = board_view("probe.json")
[dragon] = [o for o in find_objects("probe.json", "Lobby", "DragonEmber_1") if "DragonBase" in o["components"]]
[tree] = [o for o in find_objects("probe.json", "Lobby", "1100201_12")]
x, y = pixel(view, dragon["position"])
tx, ty = pixel(view, tree["position"])
for px, py in ((x, y), (tx, ty)):
    assert 20 < px < 520 and 20 < py < 940, (px, py)
print(x, y - 20, tx, ty)
PY
)
# Drag the dragon onto the tree; 16 s later merge the leaves at the front row, then mark a few more seconds.
{
    printf "0 tap-ui Play\n240 down %d %d\n5 move %d %d\n5 move %d %d\n5 move %d %d\n5 up %d %d\n" \
        "$x" "$y" $((x + 10)) $((y + 8)) $(((x + tx) / 2)) $(((y + ty) / 2)) "$tx" "$ty" "$tx" "$ty"
    for i in $(seq 1 16); do printf '60 screenshot t%d.png\n' "$i"; done
    printf '0 drag-cell 16 14 17 14 20\n'
    for i in $(seq 1 8); do printf '60 screenshot u%d.png\n' "$i"; done
} > drag.txt
run drag data
python3 - data <<'PY'
import json, re, sys
data = sys.argv[1]
lines = [l for l in open("drag.log").read().splitlines()
         if "DragonEmber_1" in l or "Screenshot written" in l or "[Merge] 1210101" in l]
def after(text, start):
    hits = [i for i, l in enumerate(lines) if i > start and text in l]
    assert hits, (text, lines[start:])
    return hits[0]
harvest = after("DragonEmber_1-HARVEST_ING", -1)
carry = after("DragonEmber_1-HARVEST_MOVE_DROP", harvest)
wait = after("DragonEmber_1-HARVEST_WAIT_DROP", carry)
merge = after("[Merge] 1210101", wait)
# It waited, carrying, until the merge and no longer.
between = lines[wait + 1:merge]
assert sum("Screenshot written" in l for l in between) >= 5, between
assert not [l for l in between if "OnEnterState" in l], between
drop = after("DragonEmber_1-HARVEST_MOVE_DROP", merge)
idle = after("DragonEmber_1-IDLE", drop)
assert not [l for l in lines[merge:idle] if "OnEnterState" in l and "WAIT" in l], lines[merge:idle]

merged, levelled = map(int, re.search(r"1210101 (\d+)\D+LvUp:(\d+)", lines[merge]).groups())
objects = json.load(open(f"{data}/campobj"))["listObjects"]
cells = [(o["x"], o["y"]) for o in objects]
assert len(set(cells)) == len(cells), cells
open_cells = {(c["x"], c["y"]) for c in json.load(open(f"{data}/campdata"))["listCells"]
              if c["areaid"] == 1 and not c["isdisabled"]}
assert set(cells) <= open_cells, set(cells) - open_cells
leaves = len(open_cells) - 2
# House, tree, the leaves left out of the merge, its results and the carried leaf.
assert len(objects) == 2 + leaves - merged + levelled + 1, (len(objects), leaves, merged, levelled)
[creature] = json.load(open(f"{data}/campcreature"))["listCreatures"]
assert creature["_stamina"] == 15, creature
PY
echo "dragon_full_board_wait: ok"
