#!/usr/bin/env bash
# The game killed (SIGKILL) at random moments of its first sessions: every restart loads a consistent game.
# Every save or its backup parses, the mission level matches the island's records, no cell holds two
# objects, and coins never drop below what they were before the kill.
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
data="$work/data"
printf '0 tap-ui Play\n600 key escape\n' > play.txt
seed="${KILL_LOOP_SEED:-7}"
rounds="${KILL_LOOP_ROUNDS:-30}"
coins=0
for i in $(seq 1 "$rounds"); do
    delay=$(python3 -c "import random; random.seed($seed * 100 + $i); print(round(random.uniform(0.3, 4.0), 2))")
    { timeout -s KILL "$delay" "$build/tessaline" --headless --input play.txt --data-dir "$data" 2> "run$i.log"; } \
        2> /dev/null || true
    coins=$(python3 - "$data" "$build/assets/initial/rawdata" "$coins" "$i" <<'PY'
import json, os, sys
data, rawpath, before, i = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
def load(name):
    for path in (f"{data}/{name}", f"{data}/{name}.bak"):
        try:
            with open(path) as f:
                return json.load(f)
        except (OSError, ValueError):
            pass
    return None
if not os.path.exists(f"{data}/userdata") and not os.path.exists(f"{data}/userdata.bak"):
    print(before)  # killed before the first save
    sys.exit(0)
user, camp, objs = load("userdata"), load("campdata"), load("campobj")
assert user is not None and camp is not None, ("round", i, "a save and its backup are both unreadable")
level = user["_missionlevel"]
missions = [m["uid"] for m in camp["_listMissionData"]]
cells = [c for c in camp["listCells"] if c["isMissionCell"]]
# Island records newer than the level are adopted at the next start; older ones never stay.
assert all(u >= level for u in missions), ("round", i, level, missions)
assert len(missions) <= 1, ("round", i, missions)
assert all(c["areaid"] in missions for c in cells), ("round", i, "ghost mission cells")
spots = [(c["x"], c["y"]) for c in cells]
assert len(spots) == len(set(spots)), ("round", i, "a mission cell bound twice")
if objs is not None:
    placed = [(o["x"], o["y"]) for o in objs["listObjects"] if o["x"] >= 0]
    assert len(placed) == len(set(placed)), ("round", i, "two objects on one cell")
assert user["_coin"] >= before, ("round", i, user["_coin"], before)
print(user["_coin"])
PY
)
done
# After the loop a full run ends with island 1 up and the level at 1.
"$build/tessaline" --headless --input play.txt --data-dir "$data" 2> final.log
python3 - "$data" <<'PY'
import json, sys
data = sys.argv[1]
user = json.load(open(f"{data}/userdata"))
camp = json.load(open(f"{data}/campdata"))
assert user["_missionlevel"] == 1, user["_missionlevel"]
assert [m["uid"] for m in camp["_listMissionData"]] == [1], camp["_listMissionData"]
PY
