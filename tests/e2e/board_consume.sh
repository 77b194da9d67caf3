#!/usr/bin/env bash
# Tapping things on the board in play: a coin pays its amount into "userdata" and leaves "campobj"; a locked
# chest asks first, stays locked when the answer is cancel, opens on ok and, tapped again, gives its contents
# in a bubble; a forgotten statue's merge quest counts the matching merge and turns into its reward statue.
set -euo pipefail
source "$(dirname "$0")/lib/game.sh"
e2e_init "$@"
data="$work/data"
layout="$source_dir/tests/e2e/lib/board_layout.py"
TREE=1100101
TREE2=1100102
COIN=1210101
CHEST=1300101
STATUE=1102003
REWARD=1102101

run() {
    run_game "$1" "$work/$1.txt" --seed 7
}
printf '0 tap-ui Play\n300 pause\n' > "$work/first.txt"
run first
python3 "$layout" "$data" \
    "{\"objects\": [[$TREE,16,14],[$TREE,17,14],[$TREE,19,16],[$COIN,17,16],[$CHEST,16,16],[$STATUE,19,14]]}"
# The chest is saved locked; the statue holds the quest "merge one tree of life" (qid 1) with nothing done.
python3 - "$data" <<PY
import json, sys
path = f"{sys.argv[1]}/campobj"
doc = json.load(open(path))
for o in doc["listObjects"]:
    if o["objectID"] == $CHEST:
        o["locked"] = True
    if o["objectID"] == $STATUE:
        o["questData"] = {"qid": 1, "progress": 0}
json.dump(doc, open(path, "w"))
PY
saved() {
    python3 - "$data" "$@" <<'PY'
import json, sys
data, what = sys.argv[1], sys.argv[2:]
objects = json.load(open(f"{data}/campobj"))["listObjects"]
coins = json.load(open(f"{data}/userdata"))["_coin"]
def find(oid):
    return [o for o in objects if o["objectID"] == oid]
for check in what:
    kind, arg = check.split("=")
    if kind == "coins":
        assert coins == int(arg), ("coins", coins, arg)
    elif kind == "none":
        assert not find(int(arg)), ("gone", arg, find(int(arg)))
    elif kind == "locked":
        oid, flag = arg.split(":")
        assert [o["locked"] for o in find(int(oid))] == [flag == "yes"], ("locked", arg, find(int(oid)))
    elif kind == "at":
        oid, x, y = map(int, arg.split(":"))
        assert [(o["x"], o["y"]) for o in find(oid)] == [(x, y)], ("at", arg, find(oid))
    elif kind == "quest":
        oid, qid, progress = map(int, arg.split(":"))
        assert [o["questData"] for o in find(oid)] == [{"qid": qid, "progress": progress}], ("quest", arg)
    elif kind == "count":
        assert len(objects) == int(arg), ("count", [(o["objectID"], o["x"], o["y"]) for o in objects])
PY
}
saved coins=70 count=6

# unlock_popup NAME: whether the chest unlock popup was open when the run ended.
unlock_popup() {
    python3 - "$work/$1.json" "$source_dir/tests/e2e/lib" <<'PY'
import sys
sys.path.insert(0, sys.argv[2])
from scenedump import find_objects
import json
doc = json.load(open(sys.argv[1]))
found = []
def walk(o):
    if "PopupObjectUnlock" in o["components"] and o["activeInHierarchy"]:
        found.append(o)
    for c in o["children"]:
        walk(c)
for scene in doc["scenes"]:
    for o in scene["objects"]:
        walk(o)
sys.exit(0 if found else 1)
PY
}

# The coin (2 coins) is tapped and its first-coin pages closed (once the first island has risen); the chest is
# tapped and the unlock popup asks.
cat > "$work/coin.txt" <<'S'
0 tap-ui Play
240 tap-cell 17 16
40 tap-ui ButtonPlay
60 tap-ui ButtonPlay
60 tap-cell 16 16
60 screenshot ${work}/asked.png
30 pause
S
sed -i "s|\${work}|$work|" "$work/coin.txt"
run coin
saved coins=72 none=$COIN locked=$CHEST:yes count=5
unlock_popup coin
test -s "$work/asked.png"

# Closed, the popup leaves the chest locked.
printf '0 tap-ui Play\n240 tap-cell 16 16\n30 tap-ui ButtonX\n30 pause\n' > "$work/cancel.txt"
run cancel
! unlock_popup cancel
saved coins=72 locked=$CHEST:yes count=5

# Unlocked (this chest is free) it opens and stays open after the restart; the next tap gives its contents in a
# bubble.
printf '0 tap-ui Play\n240 tap-cell 16 16\n30 tap-ui ButtonBuy\n60 pause\n' > "$work/unlock.txt"
run unlock
saved coins=72 locked=$CHEST:no at=$CHEST:16:16 count=5
printf '0 tap-ui Play\n240 tap-cell 16 16\n60 pause\n' > "$work/open.txt"
run open
! unlock_popup open
grep -q "Bubble Created" "$work/open.log"
saved coins=72 none=$CHEST
python3 - "$data" <<PY
import json, sys
objects = json.load(open(f"{sys.argv[1]}/campobj"))["listObjects"]
rows = {r["chestID"]: r for r in json.load(open("$source_dir/assets/initial/rawdata"))["listChest"]}
faces = [int(f.split(",")[1]) for f in rows[$CHEST]["result"].split("/")]
given = [o["objectID"] for o in objects if (o["x"], o["y"]) == (-1, -1)]
assert rows[$CHEST]["minCount"] <= len(given) <= rows[$CHEST]["maxCount"], given
assert all(g in faces for g in given), (given, faces)
PY

# Three trees merged: the statue's quest is done and the statue becomes the ancient one on its cell.
saved quest=$STATUE:1:0
cat > "$work/merge.txt" <<S
0 tap-ui Play
240 drag-cell 19 16 18 14 20
120 screenshot $work/merged.png
30 pause
S
run merge
grep -q "\[OnQuestProgress\] MERGE 1/1" "$work/merge.log"
saved none=$TREE none=$STATUE at=$TREE2:18:14 at=$REWARD:19:14
python3 - "$data" <<'PY'
import json, sys
events = [json.loads(l) for l in open(f"{sys.argv[1]}/analytics/events.jsonl")]
cleared = [e["params"]["QUEST_ID"] for e in events if e["name"] == "QUEST_CLEARED_O"]
assert cleared == [1], cleared
merges = [e["params"]["OBJECT_ID"] for e in events if e["name"] == "BEHAVIOR_MERGE_O"]
assert merges == [1100101], merges
PY
test -s "$work/merged.png"
echo "board_consume: ok"
