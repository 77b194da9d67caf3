#!/usr/bin/env bash
# A dragon on the board in play follows a drag and stays where it is let go; after a restart it is made again
# from its record: rested it idles, tired with its wake-up time passed it wakes with full stamina.
set -euo pipefail
source "$(dirname "$0")/lib/game.sh"
e2e_init "$@"
DRAGON=2500101

run() {  # name, data folder
    run_game "$1" "$1.txt" --seed 7 --data-dir "$2"
}
printf '0 tap-ui Play\n300 pause\n' > first.txt
run first data
# An empty island, so that the dragon is let go over bare land.
python3 "$source_dir/tests/e2e/lib/board_layout.py" data '{"objects": []}'
# where(NAME): the board camera (position, world units per pixel) and the dragon sprites, from a dump.
cat > where.py <<'PY'
import json
from scenedump import board_view, pixel, positions_with
def where(name):
    return {"dragons": positions_with(name + ".json", "CreatureSkin"), "camera": board_view(name + ".json")}
PY
# The same start three times: one run to find where the dragon stands, one to pan the board camera until it is
# in view and find it again, one to drag it from there.
printf '0 tap-ui Play\n240 screenshot start.png\n' > start.txt
cp -r data start-data
run start start-data
# A few long drags across the screen bring the dragon to the middle (quickly: the dragon roams).
pan=$(python3 "$PYTHONPATH/scenedump.py" pan start.json CreatureSkin)
cp -r data probe-data
printf "${pan}screenshot probe.png\n" > probe.txt
run probe probe-data
read -r x y < <(python3 - <<'PY'
from where import *
found = where("probe")
assert len(found["dragons"]) == 1, found
x, y = pixel(found["camera"], found["dragons"][0])
assert 40 < x < 500 and 40 < y < 900, (x, y)
# The sprite stands on its feet: press a little above them.
print(x, y - 20)
PY
)
# Let go further in on the island (off it, on the clouds, the dragon would walk back at once).
tx=$((x - 120)) ty=$((y - 40))
cp -r data drag-data
printf "${pan}down $x $y\n5 move $((x - 10)) $((y - 4))\n5 move $((x - 60)) $((y - 20))\n5 move $tx $ty\n5 up $tx $ty\n3 screenshot drag.png\n" > drag.txt
run drag drag-data
python3 - "$tx" "$ty" "$x" "$y" <<'PY'
import sys
from where import *
tx, ty, x, y = map(int, sys.argv[1:])
before, after = where("probe"), where("drag")
assert after["camera"] == before["camera"], (before, after)
[dragon] = after["dragons"]
# It stands under the finger where it was let go, far from where it was.
px, py = pixel(after["camera"], dragon)
assert abs(px - tx) <= 3 and abs(py - ty) <= 30, ((px, py), (tx, ty))
ox, oy = pixel(before["camera"], before["dragons"][0])
assert abs(px - ox) >= 100, (px, ox)
PY
grep -q "\[Creature\] OnDragBegin - DragonEmber_1" drag.log
grep -q "\[Creature\] OnDragEnd - DragonEmber_1" drag.log
grep -q "OnEnterState : DragonEmber_1-DRAGING" drag.log
# The screenshot shows it there: red scales just above where it was let go.
python3 - "$tx" "$ty" <<'PY'
import sys
from pngread import load_png
tx, ty = map(int, sys.argv[1:])
width, height, pixels = load_png("drag.png")
def red(x, y):
    r, g, b = pixels(x, y)[:3]
    return r > g + 60 and r > b + 60
assert any(red(x, y) for x in range(tx - 20, tx + 21, 2) for y in range(ty - 60, ty - 10, 2)), "no dragon"
PY

# dragon MODE [STAMINA]: "tired" makes the saved dragon tired with its wake-up time a minute ago; "has"
# checks its record.
dragon() {
    python3 - drag-data "$@" <<'PY'
import json, sys, time
data, mode = sys.argv[1], sys.argv[2]
path = f"{data}/campcreature"
doc = json.load(open(path))
[dragon] = [c for c in doc["listCreatures"] if c["creatureID"] == 2500101]
if mode == "tired":
    now = (int(time.time()) + time.localtime().tm_gmtoff) * 10_000_000 + 621355968000000000
    dragon.update(_stamina=0, awakeTimeInTicks=str(now - 60 * 10_000_000))
    json.dump(doc, open(path, "w"))
else:
    assert len(doc["listCreatures"]) == 1, doc
    assert dragon["awakeTimeInTicks"] == "", dragon
    assert dragon["_stamina"] == int(sys.argv[3]), dragon
PY
}
stamina=$(python3 -c "import json; print(json.load(open('drag-data/campcreature'))['listCreatures'][0]['_stamina'])")
[ "$stamina" -gt 0 ]
printf '0 tap-ui Play\n120 pause\n' > again.txt
# Rested, it is loaded and idles with the stamina it had.
run again drag-data
dragon has "$stamina"
grep -q "OnEnterState : DragonEmber_1-INIT_LOAD" again.log
grep -q "OnEnterState : DragonEmber_1-IDLE" again.log
# Tired and past its wake-up time, it is loaded rested: full stamina, no wake-up time, idling.
dragon tired
run again drag-data
full=$(python3 -c "import json; print(json.load(open('drag-data/campcreature'))['listCreatures'][0]['_stamina'])")
[ "$full" -gt 0 ]
dragon has "$full"
grep -q "OnEnterState : DragonEmber_1-IDLE" again.log
! grep -q "SLEEP" again.log
echo "dragon_drag: ok"
