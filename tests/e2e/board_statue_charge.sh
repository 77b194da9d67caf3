#!/usr/bin/env bash
# An ancient statue on the board in play charges for the time the game was closed, exactly once: a quit
# and a restart credit nothing twice, and moving the clock on by the rest of an interval adds one item.
set -euo pipefail
source "$(dirname "$0")/lib/game.sh"
e2e_init "$@"
data="$work/data"
printf '0 tap-ui Play\n' > play.txt
run() {
    run_game "run$1" play.txt --seed 7 --frames 240
}
run 0
# The statue (room for two, an item every 80 s) was last charging 100 s ago; "back" moves that start
# further into the past, as a clock moved forward would.
statue() {
    python3 - "$data" "$1" "$2" <<'PY'
import json, sys, time
data, mode, seconds = sys.argv[1], sys.argv[2], int(sys.argv[3])
path = f"{data}/campobj"
objects = json.load(open(path))
now = (int(time.time()) + time.localtime().tm_gmtoff) * 10_000_000 + 621355968000000000
statues = [o for o in objects["listObjects"] if o["objectID"] == 1102101]
if mode == "place":
    assert not statues
    statue = json.loads(json.dumps(objects["listObjects"][0]))
    statue.update(uid=0, objectID=1102101, x=18, y=14, locked=False)
    statue["chargeData"] = {"chargedItems": [], "remainChargeableCount": -1,
                            "chargeStarTime": now - seconds * 10_000_000}
    objects["listObjects"].append(statue)
elif mode == "back":
    statues[0]["chargeData"]["chargeStarTime"] -= seconds * 10_000_000
else:
    assert len(statues) == 1, statues
    items = statues[0]["chargeData"]["chargedItems"]
    assert len(items) == seconds, (mode, items)
    assert all(i == 1210101 for i in items), items
json.dump(objects, open(path, "w"))
PY
}
statue place 100
run 1
statue check 1
run 2
statue check 1
statue back 70
run 3
statue check 2
