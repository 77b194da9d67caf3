#!/usr/bin/env bash
# The game killed (SIGKILL) at random moments of its first sessions: every restart loads a consistent game.
# Every save or its backup parses, the mission level matches the island's records, no cell holds two
# objects, and coins never drop below what they were before the kill.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$(dirname "$0")/lib/game.sh"
e2e_init "$@"
data="$work/data"
printf '0 tap-ui Play\n600 key escape\n' > play.txt
seed="${KILL_LOOP_SEED:-7}"
rounds="${KILL_LOOP_ROUNDS:-30}"
coins=0
for i in $(seq 1 "$rounds"); do
    delay=$(python3 -c "import random; random.seed($seed * 100 + $i); print(round(random.uniform(0.3, 4.0), 2))")
    { timeout -s KILL "$delay" "$build/tessaline" --headless --input play.txt --data-dir "$data" 2> "run$i.log"; } \
        2> /dev/null || true
    coins=$(python3 "$here/lib/consistency.py" "$data" "$coins" "round $i")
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
