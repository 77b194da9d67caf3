#!/usr/bin/env bash
# Session tracking across runs: a first play reports its first-session time funnels and counts day-0 play
# time; quitting records when the game was left; the next run reports the time away once, and no later run
# reports it again.
set -euo pipefail
source "$(dirname "$0")/lib/game.sh"
e2e_init "$@"
data="$work/data"
printf '0 tap-ui Play\n' > script.txt
for run in 1 2 3; do
    run_game "run$run" script.txt --frames 400
    wc -l < "$data/analytics/events.jsonl" > "lines$run.txt"
done
python3 - "$data" <<'PY'
import json, sys
data = sys.argv[1]
events = [json.loads(line) for line in open(f"{data}/analytics/events.jsonl")]
ends = [int(open(f"lines{run}.txt").read()) for run in (1, 2, 3)]
runs = [events[:ends[0]], events[ends[0]:ends[1]], events[ends[1]:ends[2]]]
names = [[e["name"] for e in run] for run in runs]
funnels = ["FIRST_SESSION_TIME_FUNNEL_10_MIN_O", "FIRST_SESSION_TIME_FUNNEL_5_MIN_O",
           "FIRST_SESSION_TIME_FUNNEL_STRICT_O"]
for name in funnels:
    assert name in names[0], (name, names[0])
    assert name not in names[1] + names[2], name
assert "SECOND_SESSION_STARTED_O" not in names[0], names[0]
assert names[1].count("SECOND_SESSION_STARTED_O") == 1, names[1]
assert "SECOND_SESSION_STARTED_O" not in names[2], names[2]
away = next(e for e in runs[1] if e["name"] == "SECOND_SESSION_STARTED_O")
assert away["params"]["TIME_PASSED_SINCE_LEFT_IN_SEC"] >= 0, away
prefs = json.load(open(f"{data}/preferences.json"))
assert prefs["LocalUser_sessionoverpublished"]["value"] == 1, prefs["LocalUser_sessionoverpublished"]
assert "LocalUser_sessionoverkey" in prefs, list(prefs)
user = json.load(open(f"{data}/userdata"))
assert user["playingTime"] >= 15, user
PY
