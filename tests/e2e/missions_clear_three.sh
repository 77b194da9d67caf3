#!/usr/bin/env bash
# Scripted merges on the shipped starting world clear missions 1, 2 and 3 in turn, each with the objects its
# own island brings: island 1 by a TreeOfLife of level 1, island 2 by one of level 3, island 3 by a
# JewelMushroom of level 4. Each clear plays the reward and the next island rises after its delay; after the
# third "nmot" holds the open time of island 4, which rises a second later.
set -euo pipefail
source "$(dirname "$0")/lib/game.sh"
e2e_init "$@"
data="$work/data"

cp "$source_dir/tests/e2e/lib/clear_missions_1_to_3.txt" play.txt
# The run keeps its own clock from 2026-03-02 09:00 universal time, by its frames.
e2e_clock=1772442000
before=$e2e_clock
run_game play play.txt --seed 3
frames=$(sed -n 's/.*Tessaline quit after \([0-9]*\) frames.*/\1/p' play.log)
after=$((before + frames / 60 + 1))

python3 - "$data" "$build/assets/initial/rawdata" "$before" "$after" <<'PY'
import json, sys, time
data, rawpath, before, after = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
user = json.load(open(f"{data}/userdata"))
camp = json.load(open(f"{data}/campdata"))
assert user["_missionlevel"] == 4, user["_missionlevel"]
assert [m["uid"] for m in camp["_listMissionData"]] == [4], camp["_listMissionData"]
raw = json.load(open(rawpath))
rows = [r for r in raw["listMission"] if r["missionKeyMissionNumber"] == 4 and r["energy"] != -999]
cells = [c for c in camp["listCells"] if c["isMissionCell"]]
assert len(cells) == len(rows) and all(c["areaid"] == 4 for c in cells), (len(cells), len(rows))
events = [json.loads(l) for l in open(f"{data}/analytics/events.jsonl")]
cleared = [e for e in events if "clear" in json.dumps(e).lower() and "mission" in json.dumps(e).lower()]
assert cleared, "no mission clear reported"
# "nmot": local-time ticks of the moment island 4 opens, one second after island 3 went.
prefs = json.load(open(f"{data}/preferences.json"))
ticks = int(prefs["LocalUser_nmot"]["value"])
def local_ticks(t):
    return 621355968000000000 + int((t + time.localtime(t).tm_gmtoff) * 10_000_000)
assert local_ticks(before) + 10_000_000 <= ticks <= local_ticks(after + 1) + 10_000_000, (before, ticks, after)
PY
for level in 1 2 3; do
    grep -q "미션 클리어 연출 완료후 날씨 시스템 체크 mission uid = $level" play.log ||
        { echo "mission $level did not clear"; exit 1; }
done
