#!/usr/bin/env bash
# What the player must see or tap lies clear of the HUD and of the letterbox. In the start view a dead cell's
# heal gauge, shown by a tap on the cell just above the bottom buttons, stands over no HUD panel. In a wide
# window (1080x960) the HUD lays out inside the design area between the letterbox's side bars, where the
# egg-shop button takes its tap; the egg bought there makes three eggs, which the collection opens on as
# whole cards inside its strip. Screenshots are kept in <build>/artefacts/hud_layout/.
set -euo pipefail
source "$(dirname "$0")/lib/game.sh"
e2e_init "$@"
art="$build/artefacts/hud_layout"
rm -rf "$art"
mkdir -p "$art"

# A first play leaves the saves with the next area ready to open; the next start shows the start view.
seed_data "$work/data"
printf '0 tap-ui Play\n300 pause\n' > first.txt
run_game first first.txt --seed 7 --size 540x960
python3 - "$work/data" <<'PY'
import sys
from saves import mark_seen
# The egg-shop button is out since the first coin.
mark_seen(sys.argv[1], "TUTORIALCOINAPPEAR")
PY
cp -r "$work/data" "$work/wide"

# The area opened, a tap on its dead cell (17, 12) just above the Dragons button shows the cell's gauge.
printf '0 tap-ui Play\n240 tap-ui ButtonUnlockArea\n180 tap-cell 17 12\n10 screenshot gauge.png\n' > gauge.txt
run_game gauge gauge.txt --seed 7 --size 540x960

cat > wide.txt <<'TXT'
0 tap-ui Play
240 screenshot wide.png
0 tap-ui ButtonShopDragon
40 screenshot wide_shop.png
0 tap-ui ButtonBuyEgg1
30 tap-ui ButtonX
30 tap-ui ButtonMyDragon
60 screenshot wide_collection.png
TXT
data="$work/wide" run_game wide wide.txt --seed 7 --size 1080x960
cp ./*.png "$art/"

python3 - <<'PY'
from pngread import load_png
from scenedump import every_object

HUD = ("UICoinBar", "UIPearlBar", "UIDiamondBar", "ButtonShopDragon", "ButtonMyDragon", "NormalPanel",
       "ButtonShowAndHide")

def shown(dump, name):
    return [o for o in every_object(dump) if o["name"] == name and o["activeInHierarchy"]]

def overlap(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]

def inside(a, b, slack=0.5):
    return (a[0] >= b[0] - slack and a[1] >= b[1] - slack and a[0] + a[2] <= b[0] + b[2] + slack
            and a[1] + a[3] <= b[1] + b[3] + slack)

# The gauge shows, inside the window and over no panel of the HUD.
gauges = [c for g in shown("gauge.json", "PotionGauge") for c in g["children"] if c["name"] == "Canvas"]
assert len(gauges) == 1, gauges
rect = gauges[0]["windowRect"]
assert inside(rect, [0, 0, 540, 960]), rect
panels = {name: o["windowRect"] for name in HUD for o in shown("gauge.json", name)}
assert "ButtonMyDragon" in panels and "NormalPanel" in panels, panels
covered = [name for name, r in panels.items() if overlap(rect, r)]
assert not covered, (rect, covered)
w, h, px = load_png("gauge.png")
x, y = round(rect[0] + rect[2] / 2), round(rect[1] + rect[3] * 0.7)
r, g, b = px(x, y)[:3]
assert max(r, g, b) < 90, ("the gauge's dark bar", x, y, (r, g, b))

# The wide window: 9:16 inside 1080x960 is 540 wide, between side bars of 270 pixels.
design = [270, 0, 540, 960]
panels = {name: o["windowRect"] for name in HUD for o in shown("wide.json", name)}
assert set(panels) == set(HUD), panels
outside = {name: r for name, r in panels.items() if not inside(r, design)}
assert not outside, outside
w, h, px = load_png("wide.png")
shop = panels["ButtonShopDragon"]
r, g, b = px(round(shop[0] + shop[2] / 2), round(shop[1] + shop[3] * 0.75))[:3]
assert g > 120 and g > r + 30 and g > b + 30, ("the green egg-shop button", (r, g, b))
assert max(px(100, 500)[:3]) < 30 and max(px(980, 500)[:3]) < 30, "the side bars"

# The collection opens on its first card: the three eggs as whole cards inside its strip, the dragon after
# them (the strip inside the design area).
[strip] = shown("wide.json", "MyDragonScroll")
view = strip["windowRect"]
assert inside(view, design), view
[content] = [c for c in strip["children"] if c["name"] == "Content"]
cards = sorted((s["windowRect"] for s in content["children"] if s["activeInHierarchy"]), key=lambda r: r[0])
assert len(cards) == 4, cards
cut = [r for r in cards[:3] if not inside(r, view)]
assert not cut, (view, cut)
assert cards[0][0] - view[0] < 10, (view, cards[0])
PY
