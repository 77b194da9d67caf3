#!/usr/bin/env bash
# The lobby HUD over the board: the counters show the saved balances with thousands grouped, the description
# bar shows its idle prompt and the selected object's name and level in the player's language, selling that
# object through the popup removes it (and no other) and counts its price into the coins, and a dead cell
# carries its heal gauge.
set -euo pipefail
source "$(dirname "$0")/lib/game.sh"
e2e_init "$@"
here="$source_dir/tests/e2e"

seed() {  # folder
    mkdir -p "$1"
    python3 - "$here/../../assets/initial" "$1" <<'PY'
import json, sys, shutil
src, dst = sys.argv[1], sys.argv[2]
for name in ["campobj", "campcreature", "discover", "userbehaviour", "keyvaluepair"]:
    shutil.copy(f"{src}/{name}", f"{dst}/{name}")
user = json.load(open(f"{src}/userdata"))
user.update({"_coin": 1234567, "_pearl": 0, "_diamond": 12})
open(f"{dst}/userdata", "w").write(json.dumps(user))
camp = json.load(open(f"{src}/campdata"))
for c in camp["listCells"]:
    if (c["x"], c["y"]) == (18, 15):
        c.update({"isRequiredHeal": True, "intRequiredHeal": 7, "intCurrentHeal": 3})
open(f"{dst}/campdata", "w").write(json.dumps(camp))
PY
}

cat > idle.txt <<'TXT'
0 tap-ui Play
30 screenshot shot.png
TXT
# The Tree of Life of level 1 stands on cell (17, 16) of the starting board.
cat > select.txt <<'TXT'
0 tap-ui Play
240 tap-ui ButtonPlay
30 tap-cell 17 16
20 screenshot selected.png
TXT
cat > sell.txt <<'TXT'
0 tap-ui Play
240 tap-ui ButtonPlay
30 tap-cell 17 16
20 tap-ui ButtonSell
20 screenshot popup.png
0 tap-ui ButtonConfirm
80 screenshot sold.png
TXT
land_after_page select.txt
land_after_page sell.txt
run() {  # name locale script
    seed "data-$1"
    LANG=$2 run_game "scene-$1" "$3" --size 540x960 --data-dir "$work/data-$1"
}
run en en_US.UTF-8 idle.txt
run ko ko_KR.UTF-8 idle.txt
run select-en en_US.UTF-8 select.txt
run select-ko ko_KR.UTF-8 select.txt
run sell en_US.UTF-8 sell.txt

# A locked chest that costs 50 coins, for a player with 49: the unlock popup, then the shortage popup.
cat > unlock.txt <<'TXT'
0 tap-ui Play
240 tap-ui ButtonPlay
5 tap-cell 18 17
20 tap-ui ButtonBuy
30 screenshot short.png
TXT
land_after_page unlock.txt
mkdir -p data-unlock
python3 - "$here/../../assets/initial" data-unlock <<'PY'
import json, sys, shutil
src, dst = sys.argv[1], sys.argv[2]
for name in ["campcreature", "discover", "userbehaviour", "keyvaluepair", "campdata"]:
    shutil.copy(f"{src}/{name}", f"{dst}/{name}")
user = json.load(open(f"{src}/userdata"))
user.update({"_coin": 49, "isNewUser": False})
open(f"{dst}/userdata", "w").write(json.dumps(user))
objects = json.load(open(f"{src}/campobj"))
chest = dict(objects["listObjects"][0])
chest.update({"uid": 77, "objectID": 1350201, "x": 18, "y": 17, "locked": True})
objects["listObjects"].append(chest)
open(f"{dst}/campobj", "w").write(json.dumps(objects))
PY
LANG=en_US.UTF-8 run_game scene-unlock unlock.txt --size 540x960 --data-dir "$work/data-unlock"

PYTHONPATH="$here/lib" python3 - <<'PY'
import json
from pngread import load_png

def texts(path):
    found = {}
    def walk(o, parent):
        p = parent + "/" + o["name"]
        if "text" in o:
            found.setdefault(p, []).append((o["text"], o.get("activeInHierarchy", True)))
        for c in o["children"]:
            walk(c, p)
    for s in json.load(open(path))["scenes"]:
        for o in s["objects"]:
            walk(o, s["name"])
    return found

def one(found, suffix):
    hits = [v for k, v in found.items() if k.endswith(suffix)]
    assert len(hits) == 1 and len(hits[0]) == 1, (suffix, hits)
    return hits[0][0]

for lang in ("en", "ko"):
    found = texts(f"scene-{lang}.json")
    assert one(found, "UICoinBar/Count") == ("1,234,567", True), one(found, "UICoinBar/Count")
    assert one(found, "UIPearlBar/Count") == ("0", True), one(found, "UIPearlBar/Count")
    assert one(found, "UIDiamondBar/Count") == ("12", True), one(found, "UIDiamondBar/Count")
    idle, shown = one(found, "UIDescriptionBar/NormalPanel/TextMain")
    assert shown and idle, idle
    hangul = any("\uac00" <= ch <= "\ud7a3" for ch in idle)
    assert hangul == (lang == "ko"), (lang, idle)
    assert one(found, "UIDescriptionBar/NormalPanel/TextSub")[0] == "", found
    gauges = [v for k, v in found.items() if k.endswith("GridContainer/PotionGauge/Canvas/Text")]
    assert gauges == [[("Healed : 3/7", False)]], gauges  # shown only while the cell heals
    saved = json.load(open(f"data-{lang}/userdata"))
    assert (saved["_coin"], saved["_pearl"], saved["_diamond"]) == (1234567, 0, 12), saved

for lang in ("en", "ko"):
    found = texts(f"scene-select-{lang}.json")
    main, shown = one(found, "UIDescriptionBar/NormalPanel/TextMain")
    assert shown and " - " in main, main
    hangul = any("\uac00" <= ch <= "\ud7a3" for ch in main)
    assert hangul == (lang == "ko"), (lang, main)
    assert one(found, "UIDescriptionBar/NormalPanel/Buttons/ButtonSell/Price") == ("2", True), found

before = json.load(open("data-en/campobj"))["listObjects"]
after = json.load(open("data-sell/campobj"))["listObjects"]
sold = [o for o in before if (o["objectID"], o["x"], o["y"]) == (1100101, 17, 16)]
assert len(sold) == 1, sold
assert not [o for o in after if (o["objectID"], o["x"], o["y"]) == (1100101, 17, 16)], after
key = lambda o: (o["objectID"], o["x"], o["y"])
assert all(key(o) in {key(a) for a in after} for o in before if o is not sold[0]), "another object went"
assert json.load(open("data-sell/userdata"))["_coin"] == 1234567 + 2
found = texts("scene-sell.json")
assert one(found, "UICoinBar/Count") == ("1,234,569", True), one(found, "UICoinBar/Count")
assert one(found, "UIDescriptionBar/NormalPanel/TextMain")[0] == texts("scene-en.json")[
    [k for k in texts("scene-en.json") if k.endswith("NormalPanel/TextMain")][0]][0][0]

found = texts("scene-unlock.json")
assert one(found, "WindowCoin/Amount") == ("49", True), one(found, "WindowCoin/Amount")
assert json.load(open("data-unlock/userdata"))["_coin"] == 49
chest = [o for o in json.load(open("data-unlock/campobj"))["listObjects"] if o["uid"] == 77]
assert len(chest) == 1 and chest[0]["locked"], chest

width, height, pixels = load_png("shot.png")
assert (width, height) == (540, 960), (width, height)
r, g, b = pixels(36, 38)  # the coin icon
assert r > 200 and g > 150 and b < 100, ("coin icon", r, g, b)
r, g, b = pixels(150, 20)  # the counter's panel
assert b > r and max(r, g, b) < 120, ("counter panel", r, g, b)
r, g, b = pixels(270, 930)  # the description bar
assert b > r and max(r, g, b) < 120, ("description bar", r, g, b)
PY
