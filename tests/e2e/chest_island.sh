#!/usr/bin/env bash
# The chest island stands beside the board. Saved mana that covers its chest shows the collect prompt;
# a tap on the island puts the chest on the board, keeps the surplus and moves to the next chest.
set -euo pipefail
source "$(dirname "$0")/lib/game.sh"
e2e_init "$@"
here="$source_dir/tests/e2e"
mkdir data

python3 - "$here/../../assets/initial" <<'PY'
import json, sys, shutil
src = sys.argv[1]
for name in ["userdata", "campobj", "campcreature", "discover", "keyvaluepair", "campdata"]:
    shutil.copy(f"{src}/{name}", f"data/{name}")
behaviour = json.load(open(f"{src}/userbehaviour"))
behaviour["chestIsland"].update(activated=True, chestCycleIndex=1, currentChestID=1310101, reqMana=10,
                                earnedMana=25)
open("data/userbehaviour", "w").write(json.dumps(behaviour))
PY
# One object far from where the camera is dragged, so every drag pans.
python3 "$here/lib/board_layout.py" data '{"objects": [[1100101, 16, 14]]}'

cat > play.txt <<'TXT'
0 tap-ui Play
# Once the first island has risen, pan the camera right until the chest island is in view.
240 tap-ui ButtonPlay
30 down 500 700
1 move 450 700
1 move 300 700
1 move 100 700
1 up 100 700
5 down 500 700
1 move 450 700
1 move 300 700
1 move 100 700
1 up 100 700
5 down 500 700
1 move 450 700
1 move 300 700
1 move 100 700
1 up 100 700
5 down 500 700
1 move 450 700
1 move 300 700
1 move 100 700
1 up 100 700
5 down 500 700
1 move 450 700
1 move 300 700
1 move 100 700
1 up 100 700
30 tap-cell 32 14
30 screenshot shot.png
TXT
land_after_page play.txt
run_game scene play.txt --size 540x960

python3 - "$here/../../assets/initial/rawdata" <<'PY'
import json, sys
island = json.load(open("data/userbehaviour"))["chestIsland"]
assert island["activated"], island
assert island["earnedMana"] == 15, island
assert island["chestCycleIndex"] == 2, island
assert island["reqMana"] == 10 and island["currentManaReqSequence"] == 1, island
assert island["dtLastEarnedTime"] > 0, island
after = [o["objectID"] for o in json.load(open("data/campobj"))["listObjects"]]
# Besides the first mission island's objects: the tree and the collected chest.
rows = json.load(open(sys.argv[1]))["listMission"]
island = [r["objectID"] for r in rows if r["missionKeyMissionNumber"] == 1 and r["objectID"] != 0]
for oid in island:
    after.remove(oid)
assert after.count(1310101) == 1 and len(after) == 2, after
log = open("scene.log").read()
assert "[SelectNextChest] ChestCycleID : 2" in log, log[-2000:]
PY
