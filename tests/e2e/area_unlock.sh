#!/usr/bin/env bash
# An area opens by a tap once the dragons' power covers it. With the starting dragon's power the button
# stands over the next area (screenshot); a tap on it records the area as unlocked in "campdata" and opens
# its cells. Without dragons the area only shows its gauge and no button.
set -euo pipefail
source "$(dirname "$0")/lib/game.sh"
e2e_init "$@"

run() {  # name, data folder
    run_game "$1" "$1.txt" --seed 11 --data-dir "$work/$2"
}
cat > where.py <<'PY'
import json
from scenedump import board_view, find_objects, pixel
def button(name):
    """The active unlock buttons of a dump, as window pixels."""
    view = board_view(name + ".json")
    found = find_objects(name + ".json", "Lobby", "ButtonUnlockArea")
    return [pixel(view, o["position"]) for o in found if o["activeInHierarchy"]], view
PY

# The first play: the starting dragon's power (2) covers area 2.
printf '0 tap-ui Play\n300 pause\n' > first.txt
run first data
python3 - <<'PY'
import json
from where import button
shown, _ = button("first")
assert len(shown) == 1, shown
areas = [a["areaid"] for a in json.load(open("data/campdata"))["_listUserUnlockAreas"]]
assert 2 not in areas, areas
PY

# On the next start the view is the start view, where the button stands clear of the HUD: look at it, tap
# it.
pan="0 tap-ui Play
240 "
cp -r data shown-data
printf "${pan}screenshot shown.png\n" > shown.txt
run shown shown-data
python3 - <<'PY'
from pngread import load_png
from where import button
[(x, y)], _ = button("shown")
assert 60 < x < 480 and 100 < y < 800, (x, y)
width, height, pixels = load_png("shown.png")
def orange(px, py):
    r, g, b = pixels(px, py)[:3]
    return r > 200 and 120 < g < 210 and b < 110
hits = sum(orange(px, py) for px in range(int(x) - 20, int(x) + 21, 2) for py in range(int(y) - 20, int(y) + 21, 2))
assert hits > 20, ("no button drawn", x, y, hits)
PY

printf "${pan}tap-ui ButtonUnlockArea\n120 pause\n" > tap.txt
run tap data
python3 - "$source_dir/assets/initial/rawdata" <<'PY'
import json, sys
from where import button
shown, _ = button("tap")
assert shown == [], shown
campdata = json.load(open("data/campdata"))
areas = [a["areaid"] for a in campdata["_listUserUnlockAreas"]]
assert areas.count(2) == 1, areas
land = [(r["coordX"], r["coordY"]) for r in json.load(open(sys.argv[1]))["listLand"] if r["areaSeq"] == 2]
opened = {(c["x"], c["y"]) for c in campdata["listCells"] if c["areaid"] == 2}
assert land and opened == set(land), (len(land), len(opened))
PY

# Without dragons: no button, the gauge shows 0 of 2.
printf '0 tap-ui Play\n300 pause\n' > bare.txt
seed_data bare
python3 - <<'PY'
from saves import load, store
c = load("bare", "campcreature")
c["listCreatures"] = []
store("bare", "campcreature", c)
PY
run bare bare
python3 - <<'PY'
import json
from scenedump import find_objects
from where import button
shown, _ = button("bare")
assert shown == [], shown
gauges = [o for o in find_objects("bare.json", "Lobby", "AreaUnlockGauge") if o["activeInHierarchy"]
          and "UIAreaUnlock" in o["components"]]
assert gauges, "no gauge"
areas = [a["areaid"] for a in json.load(open("bare/campdata"))["_listUserUnlockAreas"]]
assert 2 not in areas, areas
PY
