#!/usr/bin/env bash
# A cached design document in the persistent folder whose charge, spawn and harvest rows can never run (an
# interval of 0 or less, a harvest in no time, results that are empty or can roll no id): each row is refused
# with one line naming it, the game plays on without those abilities, the log stays small, and SIGTERM quits
# the game normally within a second.
set -euo pipefail
source "$(dirname "$0")/lib/game.sh"
e2e_init "$@"
data="$work/data"
seed_data "$data"
python3 - "$build/assets/initial/rawdata" "$data/rawdata" > rows.txt <<'PY'
import json, sys
raw = json.load(open(sys.argv[1]))
bad = {"listCharge": [("minTime", 0), ("maxTime", 0), ("result", "0,5")],
       "listSpawn": [("minTime", -3), ("result", "")],
       "listHarvest": [("harvestTime", 0.0), ("result", "7,0")]}
for table, changes in bad.items():
    for row in raw[table]:
        for key, value in changes:
            row[key] = value
        print(table, row["objID"])
json.dump(raw, open(sys.argv[2], "w"), ensure_ascii=False)
PY
rows=$(wc -l < rows.txt)

cat > play.txt <<S
0 tap-ui Play
240 tap-ui ButtonPlay
600 screenshot $work/played.png
S
run_game play play.txt --seed 5
grep -q "Tessaline quit after" play.log
# One line for each refused row, naming it.
while read -r table id; do
    n=$(grep -c "row of object $id refused" play.log || true)
    [ "$n" = 1 ] || { echo "$table row $id: $n lines"; exit 1; }
done < rows.txt
[ "$(grep -c "refused:" play.log)" -ge "$rows" ]
size=$(stat -c %s play.log)
[ "$size" -lt 1000000 ] || { echo "the log grew to $size bytes"; exit 1; }
test -s played.png

# A run with no end: SIGTERM ends it within a second. (Nothing in it waits for a button that a returning
# player is not shown: such a wait gives up after 600 frames and ends the run.)
printf "0 tap-ui Play\n100000 screenshot $work/never.png\n" > endless.txt
"$build/tessaline" --headless --input endless.txt --data-dir "$data" 2> endless.log &
pid=$!
trap 'kill -KILL "$pid" 2> /dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 600); do
    grep -q "refused:" endless.log && break
    sleep 0.1
done
sleep 3
kill -0 "$pid" || { echo "the game ended on its own"; cat endless.log; exit 1; }
t0=$EPOCHREALTIME
kill -TERM "$pid"
rc=0
wait "$pid" || rc=$?
t1=$EPOCHREALTIME
# The frame loop takes the signal within half a second and the quit is bounded (a quit that cannot write its
# files in time ends with 128 + 15): 2 s, 6 s in a sanitizer build; the rest is slack for a loaded machine.
limit=3
[ -z "${TESSALINE_SANITIZED:-}" ] || limit=8
python3 -c "import sys; sys.exit(0 if $t1 - $t0 < $limit else 1)" || { echo "SIGTERM took $t0 .. $t1"; exit 1; }
[ "$rc" -eq 0 ] || [ "$rc" -eq 143 ] || { echo "exit code $rc"; tail -5 endless.log; exit 1; }
grep -q "Signal received, quitting" endless.log
size=$(stat -c %s endless.log)
[ "$size" -lt 1000000 ] || { echo "the log grew to $size bytes"; exit 1; }
