#!/usr/bin/env bash
# A heal orb used on the board heals the nearest dead cell step by step: one orb carries 5 of the 10 the
# cell needs, so the first leaves it half healed with its gauge at 5/10 (screenshot, "campdata"), and a
# second orb finishes it: the cell is healthy and its gauge goes.
set -euo pipefail
build="$1"
source_dir="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
ORB=1200101
export PYTHONPATH="$source_dir/tests/e2e/lib"

printf '0 tap-ui Play\n300 pause\n' > first.txt
"$build/tessaline" --headless --seed 4 --input first.txt --data-dir data 2> first.log || { cat first.log; exit 1; }
# Two orbs and one dead cell on the open land of the start, the house in a corner; the cell needs 10.
python3 "$source_dir/tests/e2e/lib/board_layout.py" data \
    "{\"objects\": [[1100001, 20, 18], [$ORB, 16, 15], [$ORB, 17, 17]], \"dead\": [[18, 15]]}"
cat > cell.py <<'PY'
import json, sys
def cell():
    [c] = [c for c in json.load(open("data/campdata"))["listCells"] if (c["x"], c["y"]) == (18, 15)]
    return c
def orbs():
    return [(o["x"], o["y"]) for o in json.load(open("data/campobj"))["listObjects"] if o["objectID"] == 1200101]
def gauge_texts(dump):
    out = []
    def walk(o):
        if "Healed" in o.get("text", "") and o["activeInHierarchy"]:
            out.append(o["text"])
        for c in o["children"]:
            walk(c)
    for s in json.load(open(dump))["scenes"]:
        for o in s["objects"]:
            walk(o)
    return out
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
    "$build/tessaline" --headless --seed 4 --input "$1.txt" --data-dir data --dump-scene "$1.json" 2> "$1.log" ||
        { cat "$1.log"; exit 1; }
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
