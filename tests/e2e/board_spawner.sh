#!/usr/bin/env bash
# A spawner on the board in play, left for its time, drops objects on free cells near it and leaves when its
# count runs out. Its design row is made quick (a coin every 1 to 2 s, two spawns) in a copy of the packaged
# design document.
set -euo pipefail
source "$(dirname "$0")/lib/game.sh"
e2e_init "$@"
data="$work/data"
cp -r "$build/assets" assets
python3 - <<'PY'
import json
path = "assets/initial/rawdata"
doc = json.load(open(path))
for row in doc["listSpawn"]:
    if row["objID"] == 1110401:
        row.update(minTime=1, maxTime=2, spawnLimit=2, result="1,1210101")
json.dump(doc, open(path, "w"))
PY
printf '0 tap-ui Play\n' > play.txt
run() {
    run_game "run$1" play.txt --seed 7 --frames "$2" --assets assets
}
run 0 120
python3 - "$data" <<'PY'
import json, sys
path = f"{sys.argv[1]}/campobj"
objects = json.load(open(path))
taken = {(o["x"], o["y"]) for o in objects["listObjects"]}
assert (18, 14) not in taken, taken
spawner = json.loads(json.dumps(objects["listObjects"][0]))
spawner.update(uid=0, objectID=1110401, x=18, y=14, locked=False)
spawner["spawnData"] = {"remainSpawnCount": -2147483648}
objects["listObjects"].append(spawner)
json.dump(objects, open(path, "w"))
open("before.json", "w").write(json.dumps([o["objectID"] for o in objects["listObjects"]]))
PY
# Play starts about a second in; two spawns take at most 4 s more.
run 1 600
python3 - "$data" <<'PY'
import json, sys
objects = json.load(open(f"{sys.argv[1]}/campobj"))["listObjects"]
before = json.load(open("before.json"))
# The spawner made its two coins and left; they stand within three cells of where it stood.
assert not any(o["objectID"] == 1110401 for o in objects), objects
coins = [o for o in objects if o["objectID"] == 1210101]
assert len(coins) == before.count(1210101) + 2, coins
for o in coins[-2:]:
    assert 1 <= abs(o["x"] - 18) + abs(o["y"] - 14) <= 3, o
assert len(objects) == len(before) + 1, (len(objects), len(before))
cells = [(o["x"], o["y"]) for o in objects]
assert len(cells) == len(set(cells)), cells
PY
