#!/usr/bin/env bash
# The egg shop: buying an egg takes its price from the coins, raises that chain's next price by 5 and drops
# the egg onto the board (saved in "campobj", in the scene, and reported once); with too few coins the slot
# is grey with a red price and nothing changes. Killed (SIGKILL) at random moments among purchases, the game
# never keeps coins spent without the egg, nor an egg without its price paid.
set -euo pipefail
source "$(dirname "$0")/lib/game.sh"
e2e_init "$@"

seed() {  # folder coins [Egg2 eggs bought before]
    seed_data "$1"
    python3 - "$1" "$2" "${3:-0}" <<'PY'
import sys
from saves import load, mark_seen, store
dst, coins, bought = sys.argv[1], int(sys.argv[2]), sys.argv[3]
user = load(dst, "userdata")
user["_coin"] = coins
store(dst, "userdata", user)
pairs = load(dst, "keyvaluepair")
for p in pairs["listKeyValues"]:
    if p["key"] == "eggboughtcountEgg2":
        p["value"] = bought
store(dst, "keyvaluepair", pairs)
# The first coin and the mission-1 pages are seen: the shop button shows and nothing covers the shop.
mark_seen(dst, "TUTORIALCOINAPPEAR", "TUTORIALMISSION1")
PY
}
run() {  # folder script [locale]
    LANG="${3:-en_US.UTF-8}" run_game "scene-$1" "$2" --size 540x960 --seed 5 --data-dir "$work/$1"
}

cat > buy.txt <<'TXT'
0 tap-ui Play
240 tap-ui ButtonShopDragon
30 screenshot before.png
0 tap-ui ButtonBuyEgg2
30 screenshot after.png
1 screenshot end.png
TXT
seed rich 70
run rich buy.txt
cat > poor.txt <<'TXT'
0 tap-ui Play
240 tap-ui ButtonShopDragon
30 tap-ui ButtonBuyEgg2
30 screenshot poor.png
1 screenshot end.png
TXT
seed poor 34 1
run poor poor.txt
cat > look.txt <<'TXT'
0 tap-ui Play
240 tap-ui ButtonShopDragon
30 screenshot look.png
TXT
seed ko 70
run ko look.txt ko_KR.UTF-8

python3 - <<'PY'
import json
from pngread import load_png
from saves import flags, load
from scenedump import find_objects

def saves(folder):
    counts = {key: value for key, value in flags(folder).items() if key.startswith("eggboughtcount")}
    eggs = [o for o in load(folder, "campobj")["listObjects"] if o["objectID"] == 1500201]
    return load(folder, "userdata")["_coin"], counts, eggs

def texts(path):
    found = {}
    def walk(o, parent):
        p = parent + "/" + o["name"]
        if "text" in o:
            found[p] = o["text"]
        for c in o["children"]:
            walk(c, p)
    for s in json.load(open(path))["scenes"]:
        for o in s["objects"]:
            walk(o, s["name"])
    return found

def price(found, chain):
    hits = [v for k, v in found.items() if k.endswith(f"EggSlot{chain}/ButtonBuy{chain}/Cost")]
    assert len(hits) == 1, (chain, hits)
    return hits[0]

# One egg bought for 30 of 70 coins (the shop opens on its first slots): the next Egg2 costs 35, the others
# still 30.
coins, counts, eggs = saves("rich")
assert coins == 40, coins
assert counts == {f"eggboughtcountEgg{k}": ("1" if k == 2 else "0") for k in range(1, 8)}, counts
assert len(eggs) == 1 and eggs[0]["x"] >= 0 and eggs[0]["y"] >= 0, eggs
found = texts("scene-rich.json")
assert [price(found, f"Egg{k}") for k in range(1, 8)] == ["30", "35", "30", "30", "30", "30", "30"], found
def board_eggs(path):
    found = []
    for container in find_objects(path, "Lobby", "ObjectContainer"):
        found += [o for o in container["children"] if o["name"].startswith("1500201_") and o["activeSelf"]]
    return found
assert len(board_eggs("scene-rich.json")) == 1, board_eggs("scene-rich.json")
events = [json.loads(l) for l in open("rich/analytics/events.jsonl")]
bought = [e for e in events if e["name"] == "BEHAVIOR_EGG_PURCHASED_O"]
assert [(e["params"]["OBJECT_CHAIN_ID"], e["params"]["PRICE_IN_COIN"]) for e in bought] == [(5002, 30)], bought

# Slot names and descriptions come from the string table in the player's language.
for folder, name, korean in (("rich", "Moss Dragon Egg", False), ("ko", None, True)):
    found = texts(f"scene-{folder}.json")
    names = [v for k, v in found.items() if "/EggSlotEgg2/Name" in k]
    descs = [v for k, v in found.items() if "/EggSlotEgg2/Description" in k]
    assert len(names) == 1 and len(descs) == 1 and names[0] and descs[0], (names, descs)
    assert name is None or names[0] == name, names
    hangul = any("\uac00" <= ch <= "\ud7a3" for ch in names[0] + descs[0])
    assert hangul == korean, (folder, names, descs)

# The screenshots show the new price on the bought slot only: its buy button changed, its neighbour's (Egg1) not.
_, _, before = load_png("before.png")
_, _, after = load_png("after.png")
def changed(x0, x1, y0, y1):
    return sum(before(x, y) != after(x, y) for x in range(x0, x1) for y in range(y0, y1))
assert changed(250, 330, 610, 650) > 50, "the Egg2 price did not change on screen"
assert changed(75, 155, 610, 650) == 0, "the Egg1 price changed on screen"

# 34 coins against 35: nothing bought, the slot grey with a red price, its neighbour (30) white.
coins, counts, eggs = saves("poor")
assert coins == 34 and eggs == [] and counts["eggboughtcountEgg2"] == "1", (coins, counts, eggs)
assert board_eggs("scene-poor.json") == []
found = texts("scene-poor.json")
assert price(found, "Egg2") == "35", price(found, "Egg2")
_, _, poor = load_png("poor.png")
grey, white = poor(195, 470), poor(372, 470)
assert all(90 <= c <= 150 for c in grey), grey
assert all(c >= 230 for c in white), white
reds = [poor(x, y) for x in range(280, 320) for y in range(615, 645)]
assert any(r > 180 and g < 80 and b < 80 for r, g, b in reds), "no red price"
PY

# Kill loop: purchases of two chains back to back, SIGKILLed at random moments; after each kill a short run
# loads the saves. Every egg bought is paid for at its price and every price paid has its egg.
{
    printf '0 tap-ui Play\n240 tap-ui ButtonShopDragon\n'
    for i in $(seq 1 25); do printf '3 tap-ui ButtonBuyEgg2\n3 tap-ui ButtonBuyEgg3\n'; done
    printf '10 key escape\n'
} > shop-loop.txt
seed loop 100000
# The whole loop once, on a copy, for its length on this machine: the purchases fill its second half.
seed whole 100000
t0=$(date +%s.%N)
run_game whole shop-loop.txt --seed 1 --data-dir "$work/whole"
length=$(python3 -c "import time; print(time.time() - $t0)")
seed="${KILL_LOOP_SEED:-11}"
rounds="${KILL_LOOP_ROUNDS:-20}"
for i in $(seq 1 "$rounds"); do
    delay=$(python3 -c "import random; random.seed($seed * 100 + $i); print(round(random.uniform(0.45, 1.0) * $length, 2))")
    { timeout -s KILL "$delay" env -u DISPLAY -u WAYLAND_DISPLAY "$build/tessaline" --headless --seed "$i" \
        --input shop-loop.txt --data-dir "$work/loop" 2> "loop$i.log"; } 2> /dev/null || true
    env -u DISPLAY -u WAYLAND_DISPLAY "$build/tessaline" --headless --frames 200 --data-dir "$work/loop" \
        2> "load$i.log" || { cat "load$i.log"; exit 1; }
    python3 - "$work/loop" "$i" <<'PY'
import os, sys
from saves import flags, load
data, i = sys.argv[1], sys.argv[2]
assert not os.path.exists(f"{data}/eggpurchase"), ("round", i, "the purchase record outlived a start")
counts = {key: int(value) for key, value in flags(data).items()}
objects = load(data, "campobj")["listObjects"]
spent = 0
for chain, egg in (("Egg3", 1500301), ("Egg2", 1500201)):
    n = counts[f"eggboughtcount{chain}"]
    eggs = sum(o["objectID"] == egg for o in objects)
    assert eggs == n, ("round", i, chain, "bought", n, "eggs", eggs)
    spent += sum(30 + 5 * k for k in range(n))
coins = load(data, "userdata")["_coin"]
assert coins == 100000 - spent, ("round", i, "coins", coins, "expected", 100000 - spent)
print(f"round {i}: Egg3 {counts['eggboughtcountEgg3']}, Egg2 {counts['eggboughtcountEgg2']}, coins {coins}")
PY
done
# The loop made purchases; how many kills fell inside one shows in the load logs.
python3 - "$work/loop" <<'PY'
import sys
from saves import flags
counts = {key: int(value) for key, value in flags(sys.argv[1]).items()}
assert counts["eggboughtcountEgg3"] + counts["eggboughtcountEgg2"] > 0, counts
PY
echo "purchases completed at a start: $(cat load*.log | grep -c 'completing the purchase' || true)"
