#!/usr/bin/env bash
# The first play raises mission 1; a restart keeps that island as it is; a restart before the next island's
# open time ("nmot") keeps it hidden and counts down; a restart after it raises the island.
set -euo pipefail
source "$(dirname "$0")/lib/game.sh"
e2e_init "$@"
data="$work/data"

run() {  # name
    printf '0 tap-ui Play\n60 key escape\n' > "$1.txt"
    run_game "$1" "$1.txt"
}

check() {  # name, expected level, expected mission uid or none, expected timer text prefix or ""
    python3 - "$@" "$data" "$build/assets/initial/rawdata" <<'PY'
import json, sys
name, level, uid, timer, data, rawpath = sys.argv[1:]
user = json.load(open(f"{data}/userdata"))
camp = json.load(open(f"{data}/campdata"))
objs = json.load(open(f"{data}/campobj"))
raw = json.load(open(rawpath))
assert user["_missionlevel"] == int(level), (name, user["_missionlevel"])
missions = [m["uid"] for m in camp["_listMissionData"]]
cells = [c for c in camp["listCells"] if c["isMissionCell"]]
if uid == "none":
    assert missions == [], (name, missions)
    assert cells == [], (name, len(cells))
else:
    uid = int(uid)
    assert missions == [uid], (name, missions)
    rows = [r for r in raw["listMission"] if r["missionKeyMissionNumber"] == uid and r["energy"] != -999]
    assert len(cells) == len(rows), (name, len(cells), len(rows))
    assert all(c["areaid"] == uid for c in cells), name
    # No cell is bound twice, and every object the design puts on the island is saved on its cell.
    spots = {(c["x"], c["y"]) for c in cells}
    assert len(spots) == len(cells), name
    placed = {(o["x"], o["y"]): o["objectID"] for o in objs["listObjects"]}
    for r in rows:
        if r["objectID"]:
            assert any(placed.get(p) == r["objectID"] for p in spots), (name, r)
doc = json.load(open(f"{name}.json"))
texts = []
def walk(o):
    if o["name"] == "MissionTimer":
        texts.append(o.get("text", ""))
    for c in o["children"]:
        walk(c)
for s in doc["scenes"]:
    for o in s["objects"]:
        walk(o)
assert len(texts) == 1, texts
assert texts[0].startswith(timer), (name, texts[0], timer)
PY
}

# First play: level 1, island 1 in the saves with its objects.
run first
check first 1 1 ""
grep -q "IsFirstPlayUser : True" first.log

# A restart restores the same island, once.
run again
check again 1 1 ""

# Killed after the first start was recorded and before mission 1 reached the disk: it still rises.
python3 - "$data" <<'PY'
import sys
from saves import drop_island
drop_island(sys.argv[1], 0)
PY
rm -f "$data"/*.bak
run cut
check cut 1 1 ""
grep -q "IsFirstPlayUser : False" cut.log

# Mission 6 is done and island 7 opens in an hour: set the saves as a cleared island leaves them.
python3 - "$data" 3600 7 <<'PY'
import sys
from saves import drop_island, open_next_island_in
data, seconds, level = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
drop_island(data, level)
open_next_island_in(data, seconds)
PY
rm -f "$data"/*.bak
run before
check before 7 none "59m"
grep -q "다음 미션섬 열리기까지 " before.log

# The open time has passed while the game was closed: island 7 rises at start.
python3 - "$data" <<'PY'
import json, sys
data = sys.argv[1]
prefs = json.load(open(f"{data}/preferences.json"))
prefs["LocalUser_nmot"]["value"] = str(int(prefs["LocalUser_nmot"]["value"]) - 7200 * 10_000_000)
json.dump(prefs, open(f"{data}/preferences.json", "w"), indent=4)
PY
run after
check after 7 7 ""

# Scripted merges on the shipped starting world clear mission 1: three of the island's small plants make
# one, three of those make a TreeOfLife of level 1; the island plays its reward and goes, and mission 2
# rises after its one-second delay.
data="$work/merge"
{
    echo "0 tap-ui Play"
    # The camera went to the island as it rose.
    echo "240 tap-ui ButtonPlay"
    echo "30 drag-cell 9 30 10 30 20"
    echo "150 drag-cell 8 29 9 29 20"
    echo "700 key escape"
} > merge.txt
run_game merge merge.txt
check merge 2 2 ""
