#!/usr/bin/env bash
# Scripted merges on the shipped starting world clear missions 1, 2 and 3 in turn, each with the objects its
# own island brings: island 1 by a TreeOfLife of level 1, island 2 by one of level 3, island 3 by a
# JewelMushroom of level 4. Each clear plays the reward and the next island rises after its delay; after the
# third "nmot" holds the open time of island 4, which rises a second later.
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
data="$work/data"

{
    echo "0 tap-ui Play"
    # Pan the board camera over the island once the rise has let go of the board.
    echo "240 tap-ui ButtonPlay"
    echo "20 down 20 300"
    for i in 1 2 3 4 5; do printf '1 move 270 300\n1 move 520 300\n1 up 520 300\n5 down 20 300\n'; done
    echo "1 up 20 300"
    for i in 1 2; do printf '5 down 270 100\n1 move 270 300\n1 move 270 500\n1 up 270 500\n'; done
    # Island 1: three small plants make one, three of those a TreeOfLife of level 1.
    echo "30 drag-cell 9 30 10 30 20"
    echo "150 drag-cell 8 29 9 29 20"
    # Back out a little: islands 2 and 3 reach further than island 1.
    echo "700 wheel 270 480 -1"
    echo "5 wheel 270 480 -1"
    echo "5 wheel 270 480 -1"
    echo "20 screenshot second.png"
    # Island 2: its three level-1 trees in a row make a level-2 one beside the island's two.
    echo "0 drag-cell 11 29 9 30 20"
    echo "150 drag-cell 9 30 8 28 20"
    echo "700 wheel 270 480 -1"
    echo "5 wheel 270 480 -1"
    echo "20 screenshot third.png"
    # Island 3: the same with its mushrooms, level 2 to 3, then 3 to 4.
    echo "0 drag-cell 12 29 9 30 20"
    echo "150 drag-cell 9 30 8 28 20"
    echo "700 key escape"
} > play.txt
before=$(date +%s)
"$build/tessaline" --headless --seed 3 --input play.txt --dump-scene play.json --data-dir "$data" 2> play.log ||
    { cat play.log; exit 1; }
after=$(date +%s)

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
