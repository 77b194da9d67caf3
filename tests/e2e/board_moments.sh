#!/usr/bin/env bash
# The moments of a first play a newcomer watches, each from a fresh start on the shipped saves: mission 1's
# island rises where the camera looks (its objects hidden until the last cell is up), its page closes over
# the island with no pan, the island's goal made by two merges plays the "You made it!" banner, the island
# sinks with its objects hidden, and a later wait for the next island shows its cloud with the time left,
# puffs over the awaited island's cells with the sea around them.
# Layers: clouds draw over dragons and under the chest island's gauge; the HUD's badge and guide arrow are
# art; the egg shop opens on its first slot with whole cards. Screenshots are kept in
# <build>/artefacts/board_moments/.
set -euo pipefail
source "$(dirname "$0")/lib/game.sh"
e2e_init "$@"
art="$build/artefacts/board_moments"
rm -rf "$art"
mkdir -p "$art"
run() {  # name, data folder; the script is NAME.txt
    data="$2" run_game "$1" "$1.txt" --seed 7 --size 540x960
    if grep -q "without a controller" "$1.log"; then
        echo "an animator without a controller in $1"
        exit 1
    fi
}

seed_data "$work/rise"
printf '0 tap-ui Play\n40 screenshot 01_rising.png\n' > rise.txt
run rise "$work/rise"

seed_data "$work/risen"
printf '0 tap-ui Play\n300 screenshot 02_page.png\n0 tap-ui ButtonPlay\n30 screenshot 03_risen.png\n' > risen.txt
run risen "$work/risen"

# The goal of mission 1 made by two merges on the island, as the camera shows it after the rise.
merges='0 tap-ui Play
300 tap-ui ButtonPlay
30 drag-cell 9 30 10 30 20
150 drag-cell 8 29 9 29 20'
seed_data "$work/banner"
printf '%s\n120 screenshot 04_banner.png\n' "$merges" > banner.txt
run banner "$work/banner"
seed_data "$work/sink"
printf '%s\n190 screenshot 05_sinking.png\n' "$merges" > sink.txt
run sink "$work/sink"

# Mission 6 is done and island 7 opens in an hour: the saves as a cleared island leaves them.
cp -r "$work/risen" "$work/wait"
python3 - "$work/wait" <<'PY'
import sys
from saves import drop_island, mark_seen, open_next_island_in
data = sys.argv[1]
drop_island(data, 7)
open_next_island_in(data, 3600)
# The egg-shop button is out since the first coin.
mark_seen(data, "TUTORIALCOINAPPEAR")
PY
rm -f "$work/wait"/*.bak
cp -r "$work/wait" "$work/wait-view"
cp -r "$work/wait" "$work/shop"
printf '0 tap-ui Play\n60 screenshot 06_start_view.png\n' > wait.txt
run wait "$work/wait"
{
    python3 "$source_dir/tests/e2e/lib/scenedump.py" pan wait.json UIMissionCloudTimer
    echo "wheel 270 480 -3"
    echo "30 screenshot 07_cloud.png"
} > cloud.txt
run cloud "$work/wait-view"
printf '0 tap-ui Play\n60 tap-ui ButtonShopDragon\n40 screenshot 08_shop.png\n' > shop.txt
run shop "$work/shop"
cp ./*.png "$art/"

python3 - <<'PY'
import json
from pngread import load_png
from scenedump import board_view, every_object, find_objects, pixel

# The board's cell axes (world units per cell) and the mission island's cells.
AX, AY = (0.675, 0.2644628 / 1.983471), (-0.325, 0.74380165 / 1.983471)
def cell_of(p):
    det = AX[0] * AY[1] - AY[0] * AX[1]
    return ((p[0] * AY[1] - p[1] * AY[0]) / det, (AX[0] * p[1] - AX[1] * p[0]) / det)
def on_island(p):
    x, y = cell_of(p)
    return 4.5 <= x < 15.5 and 24.5 <= y < 35.5

def island_objects(dump):
    [container] = find_objects(dump, "Lobby", "ObjectContainer")
    found = [o for o in container["children"] if o["activeInHierarchy"] and on_island(o["position"])]
    return found
def skins_shown(obj):
    [pivot] = [c for c in obj["children"] if c["name"] == "pivot"]
    return [s["activeSelf"] for s in pivot["children"] if "ObjectSkin" in s["components"]]

def one(dump, name):
    found = find_objects(dump, "Lobby", name)
    assert len(found) == 1, (name, found)
    return found[0]

# The rise: the camera went to the island's objects, which stay hidden while the tiles come up.
rising = island_objects("rise.json")
assert len(rising) >= 4, rising
assert all(not any(skins_shown(o)) for o in rising), [(o["name"], skins_shown(o)) for o in rising]
view = board_view("rise.json")
for o in rising:
    x, y = pixel(view, o["position"])
    assert 0 <= x < 540 and 0 <= y < 960, (o["name"], x, y)

# Risen and the page closed: every island object shows, inside the window and clear of the HUD's bars,
# with no pan.
risen = island_objects("risen.json")
assert len(risen) == len(rising), (risen, rising)
view = board_view("risen.json")
for o in risen:
    assert all(skins_shown(o)), (o["name"], skins_shown(o))
    x, y = pixel(view, o["position"])
    assert 20 <= x < 520 and 80 <= y < 800, (o["name"], x, y)

# The banner plays its state with its controller, a dark ribbon under light text.
banner = one("banner.json", "MissionResultBanner")
assert banner["activeInHierarchy"], banner
assert banner["animator"] == {"controller": "BoardBanner", "state": "MADEIT"}, banner["animator"]
w, h, px = load_png("04_banner.png")
navy = [px(x, 325) for x in range(120, 420, 10)]
assert all(sum(c[:3]) < 250 for c in navy), navy
bright = sum(1 for x in range(100, 440) for y in range(345, 375) if min(px(x, y)[:2]) > 200)
assert bright > 300, bright

# Sinking: what is left on the island is hidden.
left = island_objects("sink.json")
assert all(not any(skins_shown(o)) for o in left), [(o["name"], skins_shown(o)) for o in left]

# The wait: the cloud is in with its countdown, over the island's area, in view after the pan.
cloud = one("cloud.json", "MissionCloud")
assert cloud["animator"] == {"controller": "MissionCloud", "state": "FADEIN"}, cloud["animator"]
[countdown] = [o for o in every_object("cloud.json") if o["name"] == "Countdown"]
assert countdown["activeInHierarchy"], countdown
[text] = [c["text"] for c in countdown["children"] if c["name"] == "txtRemain"]
assert text.startswith("59m ") or text.startswith("1h "), text
x, y = pixel(board_view("cloud.json"), cloud["position"])
assert 100 < x < 440 and 200 < y < 760, (x, y)
# It is a puff over each cell of the awaited island, not a sheet over the view: the sea shows around it.
puffs = [o for o in every_object("cloud.json") if o["name"] == "Puff" and o["activeInHierarchy"]]
assert len(puffs) >= 4, len(puffs)
w, h, px = load_png("07_cloud.png")
samples = [px(x, y)[:3] for x in range(10, 540, 20) for y in range(80, 720, 20)]
white = sum(1 for c in samples if min(c) > 220)
sea = sum(1 for c in samples if c[2] > c[0] + 40)
assert white > len(samples) // 5 and sea > len(samples) // 10, (white, sea, len(samples))

# Layers: dragons under the clouds, the clouds under the chest island's gauge.
def orders(dump, pred):
    return [o["sortingOrder"] for o in every_object(dump) if "sortingOrder" in o and pred(o)]
dragons = orders("risen.json", lambda o: o["name"].startswith("Dragon") and "SpriteRenderer" in o["components"])
clouds = orders("risen.json", lambda o: o.get("sprite") in ("Cloud", "Cloud_1", "MissionCloudBank"))
gauge = orders("risen.json", lambda o: o["name"] == "canvasChestIsland")
assert dragons and clouds and gauge, (dragons, clouds, gauge)
assert max(dragons) < min(clouds) and max(clouds) < min(gauge), (dragons, clouds, gauge)

# The HUD's badge and guide arrow are art.
sprites = {o["name"]: o.get("sprite") for o in every_object("risen.json")}
assert sprites["IconMergeable"] == "IconBadge", sprites["IconMergeable"]
assert sprites["GuideArrow"] == "IconGuideArrow", sprites["GuideArrow"]

# The shop opens on its first slot with three whole cards in its viewport (canvas units, 225 wide cards
# drawn at 0.93).
[content] = [o for o in every_object("shop.json") if o["name"] == "Content" and o["activeInHierarchy"]]
[viewport] = [o for o in every_object("shop.json") if o["name"] == "Viewport" and o["activeInHierarchy"]]
half_card, half_view = 225 * 0.93 / 2, 330
left, right = viewport["position"][0] - half_view, viewport["position"][0] + half_view
slots = sorted(content["children"], key=lambda c: c["localPosition"][0])
whole = [c["name"] for c in slots if left <= c["position"][0] - half_card and c["position"][0] + half_card <= right]
assert whole == [c["name"] for c in slots[:3]], (whole, [(c["name"], c["position"][0]) for c in slots])
PY
