#!/usr/bin/env bash
# A bubble made at load holds the object that found no cell (two saved objects on one cell); tapped later, it
# unwraps the object onto a free open cell, and every object is saved on a cell of its own, none lost.
set -euo pipefail
source "$(dirname "$0")/lib/game.sh"
e2e_init "$@"
HOUSE=1100001
COIN=1210101
PEARL=1201101

run() {  # name, data folder
    run_game "$1" "$1.txt" --seed 7 --data-dir "$2"
}
printf '0 tap-ui Play\n300 pause\n' > first.txt
run first data
python3 "$source_dir/tests/e2e/lib/board_layout.py" data \
    "{\"objects\": [[$HOUSE,17,15],[$COIN,18,14],[$PEARL,18,14]]}"

# The same start three times: one run to find the bubble, one to pan the board camera to it and find it
# again, one to tap it.
printf '0 tap-ui Play\n240 screenshot start.png\n' > start.txt
cp -r data start-data
run start start-data
grep -q "Bubble Created" start.log
cat > where.py <<'PY'
import json
from scenedump import board_view, pixel, positions_with
def where(name):
    return {"bubbles": positions_with(name + ".json", "Bubble"), "camera": board_view(name + ".json")}
def saved(data):
    return [(o["objectID"], o["x"], o["y"]) for o in json.load(open(f"{data}/campobj"))["listObjects"]]
PY
pan=$(python3 "$PYTHONPATH/scenedump.py" pan start.json Bubble)
cp -r data probe-data
printf "${pan}screenshot probe.png\n" > probe.txt
run probe probe-data
read -r x y < <(python3 - <<'PY'
from where import *
found = where("probe")
assert len(found["bubbles"]) == 1, found
x, y = pixel(found["camera"], found["bubbles"][0])
assert 10 < x < 530 and 10 < y < 950, (x, y)
# While wrapped, the pearl is saved without a cell; the others stay where they were.
assert sorted(saved("probe-data")) == sorted([(1100001, 17, 15), (1210101, 18, 14), (1201101, -1, -1)]), \
    saved("probe-data")
print(x, y)
PY
)

printf "${pan}tap $x $y\n60 screenshot tapped.png\n" > tap.txt
run tap data
python3 - <<'PY'
import json
from where import *
assert where("tap")["bubbles"] == [], where("tap")
objects = saved("data")
assert sorted(o for o, _, _ in objects) == sorted([1100001, 1210101, 1201101]), objects
cells = {(c["x"], c["y"]): c for c in json.load(open("data/campdata"))["listCells"]}
places = [(x, y) for _, x, y in objects]
assert len(set(places)) == len(places), objects
for oid, x, y in objects:
    cell = cells.get((x, y))
    assert cell and cell["areaid"] == 1 and not cell["isdisabled"], (oid, x, y, cell)
# The house and the coin stay where they were.
assert (1100001, 17, 15) in objects and (1210101, 18, 14) in objects, objects
PY
test -s tapped.png

# After a restart nothing is wrapped again and every object is where it was saved.
cp data/campobj unwrapped.json
printf '0 tap-ui Play\n60 pause\n' > again.txt
run again data
! grep -q "Bubble Created" again.log
python3 - <<'PY'
import json
from where import *
before = [(o["objectID"], o["x"], o["y"]) for o in json.load(open("unwrapped.json"))["listObjects"]]
assert sorted(saved("data")) == sorted(before), (before, saved("data"))
PY
echo "bubble_unwrap: ok"
