#!/usr/bin/env bash
# Damaged folders and values: a folder where the purchase record belongs, the analytics file as a link, a
# mission level past the design data and an object at a position that is no whole number. Each case: one log
# line, nothing lost, a normal exit.
set -euo pipefail
source "$(dirname "$0")/lib/game.sh"
e2e_init "$@"

# One first play, the folder every case starts from.
seed_data played
printf '0 tap-ui Play\n120 key escape\n' > first.txt
data="$work/played" run_game first first.txt --seed 3
python3 - <<'PY'
from saves import load, mark_seen
# The first coin and the mission-1 pages are seen: nothing covers the board or the shop.
mark_seen("played", "TUTORIALCOINAPPEAR", "TUTORIALMISSION1")
assert load("played", "userdata")["_missionlevel"] == 1
PY

# --- a folder where the purchase record belongs --------------------------------------------------------
cp -r played egg
mkdir -p egg/eggpurchase/inner
python3 - <<'PY'
from saves import load, store
user = load("egg", "userdata")
user["_coin"] = 70
store("egg", "userdata", user)
PY
printf '0 tap-ui Play\n240 tap-ui ButtonShopDragon\n30 tap-ui ButtonBuyEgg2\n30 key escape\n' > buy.txt
data="$work/egg" run_game egg buy.txt --seed 3
[ "$(grep -c 'a folder was in the place of the purchase record' egg.log)" = 1 ] || e2e_fail "egg: log" egg.log
[ -d egg/eggpurchase.corrupt-1/inner ] && [ ! -e egg/eggpurchase ] || e2e_fail "egg: the folder was not set aside"
python3 - <<'PY'
from saves import flags, load
assert load("egg", "userdata")["_coin"] == 40, load("egg", "userdata")["_coin"]
assert flags("egg")["eggboughtcountEgg2"] == "1"
assert [o for o in load("egg", "campobj")["listObjects"] if o["objectID"] == 1500201]
PY

# --- the analytics file as a link ----------------------------------------------------------------------
cp -r played linked
echo "outside" > outside.txt
rm -f linked/analytics/events.jsonl
ln -s "$work/outside.txt" linked/analytics/events.jsonl
data="$work/linked" run_game linked first.txt --seed 3
[ "$(cat outside.txt)" = outside ] || e2e_fail "events were written through the link"
[ -L linked/analytics/events.jsonl ] || e2e_fail "the link was replaced"
[ "$(grep -c 'is a link, which is not followed' linked.log)" = 1 ] || e2e_fail "linked: log" linked.log

# --- values out of range -------------------------------------------------------------------------------
# A level past the design data plays the saved island, or the last mission when none is saved; an object
# at x 3.5 goes into a bubble.
last=$(python3 -c "import json,sys; print(max(r['missionKeyMissionNumber'] for r in json.load(open(sys.argv[1]))['listMission']))" \
    "$build/assets/initial/rawdata")
for case in 99999:kept 2147483647:kept 2147483647:gone; do
    level="${case%%:*}" island="${case##*:}"
    {
        name="level-$level-$island"
        cp -r played "$name"
        python3 - "$name" "$level" "$island" <<'PY'
import sys
from saves import load, store
folder, level, island = sys.argv[1], int(sys.argv[2]), sys.argv[3]
user = load(folder, "userdata")
user["_missionlevel"] = level
store(folder, "userdata", user)
if island == "gone":
    camp = load(folder, "campdata")
    camp["_listMissionData"] = []
    camp["listCells"] = [c for c in camp["listCells"] if not c["isMissionCell"]]
    store(folder, "campdata", camp)
PY
        data="$work/$name" run_game "$name" first.txt --seed 3
        [ "$(grep -c "mission level $level is past the last mission" "$name.log")" = 1 ] || e2e_fail "$name: log" "$name.log"
        python3 - "$name" "$island" "$last" <<'PY'
import sys
from saves import load
folder, island, last = sys.argv[1], sys.argv[2], int(sys.argv[3])
level = load(folder, "userdata")["_missionlevel"]
assert level == (1 if island == "kept" else last), (folder, level)
if island == "kept":
    assert [m["uid"] for m in load(folder, "campdata")["_listMissionData"]] == [1], folder
PY
    }
done

# Both copies hold the bad position (no backup to fall back on): the egg is read, with no position.
cp -r played position
rm -f position/campobj.bak
python3 - <<'PY'
from saves import load, store
objs = load("position", "campobj")
eggs = [o for o in objs["listObjects"] if o["objectID"] == 1500101]
assert eggs, "no egg to move"
eggs[0]["x"] = 3.5
store("position", "campobj", objs)
PY
data="$work/position" run_game position first.txt --seed 3
[ "$(grep -c 'listObjects\[[0-9]*\]\.x: expected int32, got 3.5' position.log)" = 1 ] || e2e_fail "position: log" position.log
grep -q 'Bubble Created' position.log || e2e_fail "position: no bubble" position.log
python3 - <<'PY'
from saves import load
eggs = [(o["x"], o["y"]) for o in load("position", "campobj")["listObjects"] if o["objectID"] == 1500101]
before = [o for o in load("played", "campobj")["listObjects"] if o["objectID"] == 1500101]
# Every egg is kept; the one without a position is in a bubble, not on column 0 where 3.5 used to land.
assert len(eggs) == len(before) and (-1, -1) in eggs and not [e for e in eggs if e[0] == 0], eggs
PY
echo "all folder cases passed"
