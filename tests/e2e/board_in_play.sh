#!/usr/bin/env bash
# After Play the lobby shows the board: tiles of every land state, clouds, the saved objects on their cells.
# A tap on a board cell is carried out; a cell off the board stops the script with exit 3.
set -euo pipefail
source "$(dirname "$0")/lib/game.sh"
e2e_init "$@"
here="$source_dir/tests/e2e"
mkdir data

# Starting saves, with one healthy open cell in view turned into dead land.
python3 - "$here/../../assets/initial" <<'PY'
import json, sys, shutil
src = sys.argv[1]
for name in ["userdata", "campobj", "campcreature", "discover", "userbehaviour", "keyvaluepair"]:
    shutil.copy(f"{src}/{name}", f"data/{name}")
camp = json.load(open(f"{src}/campdata"))
for c in camp["listCells"]:
    if (c["x"], c["y"]) == (18, 15):
        c["isRequiredHeal"], c["intRequiredHeal"] = True, 5
open("data/campdata", "w").write(json.dumps(camp))
PY

# The first island rises where the camera goes; its page closed, the view comes back to the start view.
cat > play.txt <<'TXT'
0 tap-ui Play
240 tap-ui ButtonPlay
30 tap-cell 18 16
30 screenshot shot.png
TXT
land_after_page play.txt
run_game scene play.txt --size 540x960

PYTHONPATH="$here/lib" python3 - <<'PY'
import json
from pngread import load_png

VX = (0.675, 0.2644628 / 1.983471)
VY = (-0.325, 0.74380165 / 1.983471)
def display(x, y):
    return (VX[0] * x + VY[0] * y, VX[1] * x + VY[1] * y)
def centre_pixel(x, y):
    wx = VX[0] * (x + 0.5) + VY[0] * (y + 0.5) - 0.18
    wy = VX[1] * (x + 0.5) + VY[1] * (y + 0.5) - 0.056
    units = 2 * 2.5 / 960
    return int((wx - 7) / units + 270), int(960 - ((wy - 8.4) / units + 480))

doc = json.load(open("scene.json"))
lobby = [s for s in doc["scenes"] if s["name"] == "Lobby"][0]
found = {}
def walk(o, parent):
    found.setdefault(parent, []).append(o)
    for c in o["children"]:
        walk(c, o["name"])
for o in lobby["objects"]:
    walk(o, "")
tiles = [o for o in found.get("GridContainer", []) if o["name"].rstrip("01").endswith("Grid")]
assert len(tiles) > 1000, len(tiles)
assert any(o["name"].startswith("WinterGrid") for o in tiles)
assert any(o["name"] == "Cloud_1" for o in found.get("CloudContainer", []))

records = json.load(open("data/campobj"))["listObjects"]
objects = [o for o in found.get("ObjectContainer", []) if o.get("active", True)]
# The chest island stands beside the board without a saved record.
islands = [o for o in objects if o["name"].endswith("ChestIsland")]
assert len(islands) == 1, [o["name"] for o in objects]
objects = [o for o in objects if o not in islands]
assert len(objects) == len(records), (len(objects), len(records))
left = [tuple(o["position"][:2]) for o in objects]
for r in records:
    want = display(r["x"], r["y"])
    hit = [p for p in left if abs(p[0] - want[0]) < 1e-3 and abs(p[1] - want[1]) < 1e-3]
    assert hit, (r, want)
    left.remove(hit[0])

width, height, pixels = load_png("shot.png")
assert (width, height) == (540, 960), (width, height)
def rgb(x, y):
    return pixels(x, y)
r, g, b = rgb(*centre_pixel(17, 15))
assert g > r + 30 and g > b + 30, ("healthy land", r, g, b)
r, g, b = rgb(*centre_pixel(18, 15))
assert max(r, g, b) - min(r, g, b) < 12 and 60 < r < 190, ("dead land", r, g, b)
r, g, b = rgb(*centre_pixel(19, 20))
assert min(r, g, b) > 190, ("cloud", r, g, b)
PY

# The saves: every object still saved, the dead cell still dead, the first play's reminders scheduled.
python3 - "$here/../../assets/initial" <<'PY'
import json, sys
def places(path):
    return sorted((o["objectID"], o["x"], o["y"]) for o in json.load(open(path))["listObjects"])
saved = places("data/campobj")
# Every starting object is still saved; the first play adds mission 1's objects.
assert all(p in saved for p in places(sys.argv[1] + "/campobj")), saved
reminders = json.load(open("data/notifications.json"))
assert sorted(n["id"] for n in reminders) == [3, 4, 5], reminders
assert all(n["text"] == "All your dragons miss you! Come and PLAY!" for n in reminders)
cells = {(c["x"], c["y"]): c for c in json.load(open("data/campdata"))["listCells"]}
assert cells[(18, 15)]["isRequiredHeal"] is True
events = [json.loads(l) for l in open("data/analytics/events.jsonl")]
steps = [e["params"].get("STEP", "") for e in events if e["name"] == "FTUE_FUNNEL_O"]
assert any("Game Start Button Touched" in s for s in steps), steps
PY
grep -q ">>> CampEngine::init <<<" scene.log

# A cell off the board, or off the screen, stops the script.
for cell in "0 0" "99 99"; do
    printf '0 tap-ui Play\n10 tap-cell %s\n' "$cell" > off.txt
    set +e
    env -u DISPLAY -u WAYLAND_DISPLAY "$build/tessaline" --headless --data-dir "$work/data" --input off.txt \
        2> off.log
    rc=$?
    set -e
    [ "$rc" -eq 3 ] || { echo "tap-cell $cell: exit $rc"; cat off.log; exit 1; }
    grep -q "input script line 2: tap-cell: no board is present or cell ($(echo "$cell" | sed 's/ /, /'))" off.log
done
