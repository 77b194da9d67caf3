#!/usr/bin/env bash
# Tapping a coin on the board in play counts the HUD's coin counter up to the new balance over a second, and
# the balance saved in "userdata" grows by the coin's amount.
set -euo pipefail
source "$(dirname "$0")/lib/game.sh"
e2e_init "$@"
COIN=1210105

seed_data data
# One coin of the top level in the middle of the start view; the coin and mission-1 pages were seen before,
# so nothing covers the counter.
python3 "$PYTHONPATH/board_layout.py" data "{\"objects\": [[$COIN, 17, 16]]}"
python3 -c 'from saves import mark_seen; mark_seen("data", "TUTORIALCOINAPPEAR", "TUTORIALMISSION1")'
before=$(python3 -c "import json; print(json.load(open('data/userdata'))['_coin'])")
amount=$(python3 - "$source_dir/assets/initial/rawdata" <<PY
import json, sys
[row] = [r for r in json.load(open(sys.argv[1]))["listConsume"] if r["objID"] == $COIN]
print(row["amount"])
PY
)

run() {  # name
    run_game "$1" "$1.txt" --seed 7 --size 540x960 --data-dir "$work/data-$1"
}
# The same start twice: once ending half-way through the count, once after it.
# The camera goes to mission 1's island as it rises; back to the start view once the rise lets go.
start() {
    printf '0 tap-ui Play\n23'
    back_to_land
    printf '5 screenshot before.png\n1 tap-cell 17 16\n30 screenshot mid.png\n'
}
start > mid.txt
{ start; printf '90 screenshot after.png\n'; } > tap.txt
cp -r data data-mid
cp -r data data-tap
run mid
run tap

python3 - "$before" "$amount" <<'PY'
import json, sys
from pngread import load_png
from scenedump import find_objects
before, amount = map(int, sys.argv[1:])

def counter(dump):
    [bar] = find_objects(dump, "Lobby", "UICoinBar")
    [count] = [c for c in bar["children"] if c["name"] == "Count"]
    assert count["activeInHierarchy"], count
    return int(count["text"].replace(",", ""))

# Half-way the counter shows a value on its way; at the end the new balance.
mid = counter("mid.json")
assert before < mid < before + amount, (before, mid, amount)
assert counter("tap.json") == before + amount, counter("tap.json")
saved = json.load(open("data-tap/userdata"))["_coin"]
assert saved == before + amount, (saved, before, amount)
left = [o for o in json.load(open("data-tap/campobj"))["listObjects"] if o["objectID"] == 1210105]
assert not left, left

# The counter's digits on the screen change while it counts and once more when it ends.
def digits(path):
    width, height, pixels = load_png(path)
    assert (width, height) == (540, 960), (width, height)
    return [pixels(x, y) for y in range(18, 58, 2) for x in range(80, 170, 2)]
shots = {name: digits(f"{name}.png") for name in ("before", "mid", "after")}
for a, b in (("before", "mid"), ("mid", "after"), ("before", "after")):
    changed = sum(1 for p, q in zip(shots[a], shots[b]) if p != q)
    assert changed > 10, (a, b, changed)
PY
echo "hud_coin_tap: ok"
