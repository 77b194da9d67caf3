#!/usr/bin/env bash
# The egg shop: buying an egg takes its price from the coins, raises that chain's next price by 5 and drops
# the egg onto the board (saved in "campobj", in the scene, and reported once); with too few coins the slot
# is grey with a red price and nothing changes. Killed (SIGKILL) at random moments among purchases, the game
# never keeps coins spent without the egg, nor an egg without its price paid.
set -euo pipefail
build="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

seed() {  # folder coins [Egg4 eggs bought before]
    mkdir -p "$1"
    python3 - "$here/../../assets/initial" "$1" "$2" "${3:-0}" <<'PY'
import json, sys, shutil
src, dst, coins, bought = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
for name in ["campobj", "campdata", "campcreature", "discover", "userbehaviour"]:
    shutil.copy(f"{src}/{name}", f"{dst}/{name}")
user = json.load(open(f"{src}/userdata"))
user["_coin"] = coins
open(f"{dst}/userdata", "w").write(json.dumps(user))
pairs = json.load(open(f"{src}/keyvaluepair"))
for p in pairs["listKeyValues"]:
    if p["key"] == "eggboughtcountEgg4":
        p["value"] = bought
# The first-coin tutorial, which brings the shop's button, and the mission-1 page are seen already.
for flag in ("TUTORIALCOINAPPEAR", "TUTORIALMISSION1"):
    pairs["listKeyValues"].append({"key": flag, "value": "99"})
open(f"{dst}/keyvaluepair", "w").write(json.dumps(pairs))
PY
}
run() {  # folder script [locale]
    LANG="${3:-en_US.UTF-8}" env -u DISPLAY -u WAYLAND_DISPLAY "$build/tessaline" --headless --size 540x960 --seed 5 \
        --data-dir "$work/$1" --input "$2" --dump-scene "scene-$1.json" 2> "log-$1.txt" ||
        { cat "log-$1.txt"; exit 1; }
}

cat > buy.txt <<'TXT'
0 tap-ui Play
240 tap-ui ButtonShopDragon
30 screenshot before.png
0 tap-ui ButtonBuyEgg4
30 screenshot after.png
1 screenshot end.png
TXT
seed rich 70
run rich buy.txt
cat > poor.txt <<'TXT'
0 tap-ui Play
240 tap-ui ButtonShopDragon
30 tap-ui ButtonBuyEgg4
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

PYTHONPATH="$here/lib" python3 - <<'PY'
import json
from pngread import load_png
from scenedump import find_objects

def saves(folder):
    load = lambda name: json.load(open(f"{folder}/{name}"))
    counts = {p["key"]: p["value"] for p in load("keyvaluepair")["listKeyValues"]
              if p["key"].startswith("eggboughtcount")}
    eggs = [o for o in load("campobj")["listObjects"] if o["objectID"] == 1500401]
    return load("userdata")["_coin"], counts, eggs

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

# One egg bought for 30 of 70 coins: the next Egg4 costs 35, the others still 30.
coins, counts, eggs = saves("rich")
assert coins == 40, coins
assert counts == {f"eggboughtcountEgg{k}": ("1" if k == 4 else "0") for k in range(1, 8)}, counts
assert len(eggs) == 1 and eggs[0]["x"] >= 0 and eggs[0]["y"] >= 0, eggs
found = texts("scene-rich.json")
assert [price(found, f"Egg{k}") for k in range(1, 8)] == ["30", "30", "30", "35", "30", "30", "30"], found
def board_eggs(path):
    found = []
    for container in find_objects(path, "Lobby", "ObjectContainer"):
        found += [o for o in container["children"] if o["name"].startswith("1500401_") and o["activeSelf"]]
    return found
assert len(board_eggs("scene-rich.json")) == 1, board_eggs("scene-rich.json")
events = [json.loads(l) for l in open("rich/analytics/events.jsonl")]
bought = [e for e in events if e["name"] == "BEHAVIOR_EGG_PURCHASED_O"]
assert [(e["params"]["OBJECT_CHAIN_ID"], e["params"]["PRICE_IN_COIN"]) for e in bought] == [(5004, 30)], bought

# Slot names and descriptions come from the string table in the player's language.
for folder, name, korean in (("rich", "Breeze Dragon Egg", False), ("ko", None, True)):
    found = texts(f"scene-{folder}.json")
    names = [v for k, v in found.items() if "/EggSlotEgg4/Name" in k]
    descs = [v for k, v in found.items() if "/EggSlotEgg4/Description" in k]
    assert len(names) == 1 and len(descs) == 1 and names[0] and descs[0], (names, descs)
    assert name is None or names[0] == name, names
    hangul = any("\uac00" <= ch <= "\ud7a3" for ch in names[0] + descs[0])
    assert hangul == korean, (folder, names, descs)

# The screenshots show the new price on the bought slot only: its buy button changed, its neighbour's not.
_, _, before = load_png("before.png")
_, _, after = load_png("after.png")
def changed(x0, x1, y0, y1):
    return sum(before(x, y) != after(x, y) for x in range(x0, x1) for y in range(y0, y1))
assert changed(250, 330, 610, 650) > 50, "the Egg4 price did not change on screen"
assert changed(75, 155, 610, 650) == 0, "the Egg3 price changed on screen"

# 34 coins against 35: nothing bought, the slot grey with a red price, its neighbour (30) white.
coins, counts, eggs = saves("poor")
assert coins == 34 and eggs == [] and counts["eggboughtcountEgg4"] == "1", (coins, counts, eggs)
assert board_eggs("scene-poor.json") == []
found = texts("scene-poor.json")
assert price(found, "Egg4") == "35", price(found, "Egg4")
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
    for i in $(seq 1 25); do printf '3 tap-ui ButtonBuyEgg4\n3 tap-ui ButtonBuyEgg3\n'; done
    printf '10 key escape\n'
} > shop-loop.txt
seed loop 100000
seed="${KILL_LOOP_SEED:-11}"
rounds="${KILL_LOOP_ROUNDS:-20}"
for i in $(seq 1 "$rounds"); do
    delay=$(python3 -c "import random; random.seed($seed * 100 + $i); print(round(random.uniform(2.5, 6.0), 2))")
    { timeout -s KILL "$delay" env -u DISPLAY -u WAYLAND_DISPLAY "$build/tessaline" --headless --seed "$i" \
        --input shop-loop.txt --data-dir "$work/loop" 2> "loop$i.log"; } 2> /dev/null || true
    env -u DISPLAY -u WAYLAND_DISPLAY "$build/tessaline" --headless --frames 200 --data-dir "$work/loop" \
        2> "load$i.log" || { cat "load$i.log"; exit 1; }
    python3 - "$work/loop" "$i" <<'PY'
import json, os, sys
data, i = sys.argv[1], sys.argv[2]
load = lambda name: json.load(open(f"{data}/{name}"))
assert not os.path.exists(f"{data}/eggpurchase"), ("round", i, "the purchase record outlived a start")
counts = {p["key"]: int(p["value"]) for p in load("keyvaluepair")["listKeyValues"]}
objects = load("campobj")["listObjects"]
spent = 0
for chain, egg in (("Egg3", 1500301), ("Egg4", 1500401)):
    n = counts[f"eggboughtcount{chain}"]
    eggs = sum(o["objectID"] == egg for o in objects)
    assert eggs == n, ("round", i, chain, "bought", n, "eggs", eggs)
    spent += sum(30 + 5 * k for k in range(n))
coins = load("userdata")["_coin"]
assert coins == 100000 - spent, ("round", i, "coins", coins, "expected", 100000 - spent)
print(f"round {i}: Egg3 {counts['eggboughtcountEgg3']}, Egg4 {counts['eggboughtcountEgg4']}, coins {coins}")
PY
done
# The loop made purchases; how many kills fell inside one shows in the load logs.
python3 - "$work/loop" <<'PY'
import json, sys
counts = {p["key"]: int(p["value"]) for p in json.load(open(f"{sys.argv[1]}/keyvaluepair"))["listKeyValues"]}
assert counts["eggboughtcountEgg3"] + counts["eggboughtcountEgg4"] > 0, counts
PY
echo "purchases completed at a start: $(cat load*.log | grep -c 'completing the purchase' || true)"
