#!/usr/bin/env bash
# The game quit normally, or killed (SIGKILL), at moments of the reward of missions 1, 2 and 3 (after the merge
# that clears the island, before the island is gone), then started again: the restored island clears again, the
# mission level rises by one, the next island comes, and the clear is reported once.
set -euo pipefail
source "$(dirname "$0")/lib/game.sh"
e2e_init "$@"
cp "$source_dir/tests/e2e/lib/clear_missions_1_to_3.txt" play.txt
printf '0 tap-ui Play\n' > restart.txt

# up_to_clear MISSION: the session's lines up to the drag that clears the island of MISSION (the 2nd, 4th and
# 6th drag of the session).
up_to_clear() {
    awk -v n=$(($1 * 2)) '{ print } /drag-cell/ && ++d == n { exit }' play.txt
}

# one_run NAME MISSION HOW AT: HOW "quit" ends the session AT frames after the clearing drag began; "kill"
# kills it AT seconds after the island reports its clear. Then the restart, and the checks.
one_run() {
    local name="$1" mission="$2" how="$3" at="$4" dir="$1" pid waited=0
    mkdir -p "$dir"
    seed_data "$dir/data"
    if [ "$how" = quit ]; then
        { up_to_clear "$mission"; echo "$at screenshot $work/$dir/quit.png"; } > "$dir/play.txt"
        env -u DISPLAY -u WAYLAND_DISPLAY "$build/tessaline" --headless --seed 3 --input "$dir/play.txt" \
            --data-dir "$dir/data" 2> "$dir/first.log" || { echo "$name: the session failed" > "$dir/failed"; return 0; }
    else
        { up_to_clear "$mission"; echo "900 screenshot $work/$dir/late.png"; } > "$dir/play.txt"
        : > "$dir/first.log"
        env -u DISPLAY -u WAYLAND_DISPLAY "$build/tessaline" --headless --seed 3 --input "$dir/play.txt" \
            --data-dir "$dir/data" 2> "$dir/first.log" &
        pid=$!
        until grep -q "\[미션\] island $mission cleared" "$dir/first.log"; do
            sleep 0.005
            waited=$((waited + 1))
            if [ "$waited" -gt 12000 ] || ! kill -0 "$pid" 2> /dev/null; then
                kill -9 "$pid" 2> /dev/null || true
                echo "$name: island $mission never cleared" > "$dir/failed"
                return 0
            fi
        done
        sleep "$at"
        kill -9 "$pid" 2> /dev/null || true
        wait "$pid" 2> /dev/null || true
    fi
    # Inside the reward: cleared, not yet removed.
    if ! grep -q "\[미션\] island $mission cleared" "$dir/first.log"; then
        echo "$name: island $mission did not clear before the end" > "$dir/failed"
        return 0
    fi
    if grep -q "미션 클리어 연출 완료후 날씨 시스템 체크 mission uid = $mission" "$dir/first.log"; then
        echo "late" > "$dir/late"  # the kill fell after the reward: still a valid restart
    fi
    python3 - "$dir/data" "$mission" "$how" "$([ -e "$dir/late" ] && echo late || echo inside)" \
        > "$dir/between" 2> "$dir/failed" <<'PY' || return 0
import sys
from consistency import load
data, mission, how, when = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
user, camp = load(data, "userdata"), load(data, "campdata")
level = user["_missionlevel"]
records = camp["_listMissionData"]
if when == "inside":
    # The game went with the island cleared but not removed: the level has not risen yet.
    assert level == mission, (how, "level", level)
    assert [m["uid"] for m in records] == [mission], records
    if how == "quit":
        assert records[0]["type"] != 0, ("the clear was not kept", records)
print(level)
PY
    env -u DISPLAY -u WAYLAND_DISPLAY "$build/tessaline" --headless --frames 1200 --input restart.txt \
        --data-dir "$dir/data" --screenshot "$dir/restart.png" 2> "$dir/restart.log" ||
        { echo "$name: the restart failed" > "$dir/failed"; return 0; }
    python3 - "$dir/data" "$mission" "$build/assets/initial/rawdata" 2> "$dir/failed" <<'PY' || return 0
import json, sys
from consistency import load
data, mission, rawpath = sys.argv[1], int(sys.argv[2]), sys.argv[3]
user, camp = load(data, "userdata"), load(data, "campdata")
nxt = mission + 1
assert user["_missionlevel"] == nxt, ("level", user["_missionlevel"], nxt)
assert [m["uid"] for m in camp["_listMissionData"]] == [nxt], camp["_listMissionData"]
cells = [c for c in camp["listCells"] if c["isMissionCell"]]
rows = [r for r in json.load(open(rawpath))["listMission"]
        if r["missionKeyMissionNumber"] == nxt and r["energy"] != -999]
assert cells and all(c["areaid"] == nxt for c in cells), ("the next island", [c["areaid"] for c in cells])
assert len(cells) == len(rows), (len(cells), len(rows))
events = [json.loads(l) for l in open(f"{data}/analytics/events.jsonl")]
cleared = [e for e in events
           if e["name"].startswith("MISSION_CLEARED") and e["params"].get("MISSION_NUMBER") == mission]
assert len(cleared) == 1, ("clear reported", len(cleared))
PY
    rm "$dir/failed"
}

runs=()
for mission in 1 2 3; do
    for at in 40 150 280; do runs+=("m$mission-quit-$at $mission quit $at"); done
    for at in 0 0.02 0.05; do runs+=("m$mission-kill-$at $mission kill $at"); done
done
for run in "${runs[@]}"; do
    # shellcheck disable=SC2086  # the words of one run
    one_run $run &
    # Three at a time: the other checks that run beside this one keep their pace.
    while [ "$(jobs -rp | wc -l)" -ge 3 ]; do wait -n || true; done
done
wait
failed=0
for run in "${runs[@]}"; do
    name="${run%% *}"
    if [ -e "$name/failed" ]; then
        echo "$name: $(cat "$name/failed")"
        failed=1
    fi
done
[ "$failed" = 0 ] || exit 1
# Each mission had a kill inside its reward, not only after it.
for mission in 1 2 3; do
    [ ! -e "m$mission-kill-0/late" ] || { echo "the first kill of mission $mission fell after its reward"; exit 1; }
done
