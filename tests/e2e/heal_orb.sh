#!/usr/bin/env bash
# A heal orb used on the board heals the nearest dead cell step by step: one orb carries 5 of the 10 the
# cell needs, so the first leaves it half healed with its gauge at 5/10 (screenshot, "campdata"), and a
# second orb finishes it: the cell is healthy and its gauge goes.
set -euo pipefail
source "$(dirname "$0")/lib/game.sh"
e2e_init "$@"
ORB=1200101

printf '0 tap-ui Play\n300 pause\n' > first.txt
run_game first first.txt --seed 4
# Two orbs and one dead cell on the open land of the start, the house in a corner; the cell needs 10.
python3 "$source_dir/tests/e2e/lib/board_layout.py" data \
    "{\"objects\": [[1100001, 20, 18], [$ORB, 16, 15], [$ORB, 17, 17]], \"dead\": [[18, 15]]}"
cat > cell.py <<'PY'
import json, sys
from scenedump import every_object
def cell():
    [c] = [c for c in json.load(open("data/campdata"))["listCells"] if (c["x"], c["y"]) == (18, 15)]
    return c
def orbs():
    return [(o["x"], o["y"]) for o in json.load(open("data/campobj"))["listObjects"] if o["objectID"] == 1200101]
def gauge_texts(dump):
    return [o["text"] for o in every_object(dump) if "Healed" in o.get("text", "") and o["activeInHierarchy"]]
PY
python3 - <<'PY'
import json
from cell import cell
c = json.load(open("data/campdata"))
for r in c["listCells"]:
    if (r["x"], r["y"]) == (18, 15):
        r["intRequiredHeal"] = 10
json.dump(c, open("data/campdata", "w"))
before = cell()
assert before["isRequiredHeal"] and before["intCurrentHeal"] == 0, before
PY

run() {  # name, orb cell x, y
    printf "0 tap-ui Play\n60 tap-cell $2 $3\n150 screenshot $1.png\n10 pause\n" > "$1.txt"
    run_game "$1" "$1.txt" --seed 4
}
run half 16 15
python3 - <<'PY'
from cell import cell, orbs, gauge_texts
from pngread import load_png
c = cell()
assert c["isRequiredHeal"] and c["intCurrentHeal"] == 5, c
assert orbs() == [(17, 17)], orbs()
assert gauge_texts("half.json") == ["Healed : 5/10"], gauge_texts("half.json")
# The gauge's red fill stands on screen.
width, height, pixels = load_png("half.png")
def red(x, y):
    r, g, b = pixels(x, y)[:3]
    return r > 190 and g < 100 and b < 100
assert sum(red(x, y) for x in range(0, width, 3) for y in range(0, height, 3)) > 50, "no gauge drawn"
PY
run healed 17 17
python3 - <<'PY'
from cell import cell, orbs, gauge_texts
c = cell()
assert not c["isRequiredHeal"] and c["intCurrentHeal"] >= 10, c
assert orbs() == [], orbs()
assert gauge_texts("healed.json") == [], gauge_texts("healed.json")
PY
