#!/usr/bin/env bash
# The collection button opens the my-dragons list on three level-1 eggs of the first chain lying on the
# board; "Merge 3!" hatches a dragon that "campcreature" keeps after quitting, the eggs are gone from
# "campobj", the list closes and the board camera moves to the house.
set -euo pipefail
build="$1"
source_dir="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
lib="$source_dir/tests/e2e/lib"
EGG=1500101
DRAGON=2500101
HOUSE=1100001

printf '0 tap-ui Play\n300 pause\n' > "$work/first.txt"
"$build/tessaline" --headless --seed 7 --input "$work/first.txt" --data-dir "$work/data" 2> "$work/first.log" ||
    { cat "$work/first.log"; exit 1; }
python3 "$lib/board_layout.py" "$work/data" \
    "{\"objects\": [[$HOUSE,18,16],[$EGG,16,14],[$EGG,17,14],[$EGG,19,16]]}"
before=$(python3 -c "import json,sys; print(sum(1 for c in json.load(open(sys.argv[1]))['listCreatures'] if c['creatureID'] == $DRAGON))" "$work/data/campcreature")
cp -r "$work/data" "$work/look"

# Opened: one slot with "Merge 3!" for each egg.
cat > "$work/open.txt" <<SCRIPT
0 tap-ui Play
240 tap-ui ButtonMyDragon
40 screenshot $work/open.png
0 pause
SCRIPT
"$build/tessaline" --headless --seed 7 --size 540x960 --input "$work/open.txt" --data-dir "$work/look" \
    --dump-scene "$work/open.json" 2> "$work/open.log" || { cat "$work/open.log"; exit 1; }
grep -q "chainID = 5001 eggcount = 3 creaturecount = $before" "$work/open.log" ||
    { tail -40 "$work/open.log"; exit 1; }
python3 - "$work/open.json" "$work/open.png" "$lib" <<'PY'
import json, sys
sys.path.insert(0, sys.argv[3])
from pngread import load_png
dump, shot = sys.argv[1], sys.argv[2]
buttons = []
def walk(o, shown):
    shown = shown and o["activeSelf"]
    if o["name"] == "ButtonMerge" and shown:
        labels = [c.get("text") for c in o["children"] if c["name"] == "Label"]
        buttons.append((labels, o["position"]))
    for c in o["children"]:
        walk(c, shown)
for s in json.load(open(dump))["scenes"]:
    for o in s["objects"]:
        walk(o, True)
assert [b[0] for b in buttons] == [["Merge 3!"]] * 3, buttons
# The first button is on screen in its own orange (canvas 720 x 1280 drawn at 540 x 960).
width, height, px = load_png(shot)
assert (width, height) == (540, 960), (width, height)
x, y = buttons[0][1][:2]
r, g, b = px(round(270 + x * 0.75), round(480 - y * 0.75) + 12)
assert r > 200 and 100 < g < 200 and b < 100, (r, g, b)
PY

cat > "$work/merge.txt" <<SCRIPT
0 tap-ui Play
240 tap-ui ButtonMyDragon
40 tap-ui ButtonMerge
90 screenshot $work/merged.png
0 pause
SCRIPT
"$build/tessaline" --headless --seed 7 --size 540x960 --input "$work/merge.txt" --data-dir "$work/data" \
    --dump-scene "$work/merge.json" 2> "$work/merge.log" || { cat "$work/merge.log"; exit 1; }
python3 - "$work/data" "$before" "$work/merge.json" "$lib" <<PY || { tail -40 "$work/merge.log"; exit 1; }
import json, sys
sys.path.insert(0, sys.argv[4])
from scenedump import board_camera, positions_with
data, before, dump = sys.argv[1], int(sys.argv[2]), sys.argv[3]
objects = [o["objectID"] for o in json.load(open(f"{data}/campobj"))["listObjects"]]
creatures = [c["creatureID"] for c in json.load(open(f"{data}/campcreature"))["listCreatures"]]
assert $EGG not in objects, f"the eggs are used up: {objects}"
assert creatures.count($DRAGON) == before + 1, f"one dragon hatched: {creatures}"
shown = []
def walk(o):
    if "PopupMyDragons" in o["components"]:
        shown.append(o["activeInHierarchy"])
    for c in o["children"]:
        walk(c)
for s in json.load(open(dump))["scenes"]:
    for o in s["objects"]:
        walk(o)
assert shown == [False], f"the list closed: {shown}"
houses = positions_with(dump, "CreatureHouse")
assert len(houses) == 1, houses
camera = board_camera(dump)["position"]
assert abs(camera[0] - houses[0][0]) < 0.05 and abs(camera[1] - houses[0][1]) < 0.05, (camera, houses)
PY
grep -q "OnEnterState : .*INIT_HATCH" "$work/merge.log"
test -s "$work/merged.png"
echo "dragon_collection: ok"
