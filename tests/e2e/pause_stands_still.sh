#!/usr/bin/env bash
# A minute paused (the window minimised) counts for nothing: a session paused for 3600 frames and then resumed
# saves the same play time and sends the same first-session time reports as one that played the same frames
# without a pause; only the strict report, which ends at the first pause, stops.
set -euo pipefail
source "$(dirname "$0")/lib/game.sh"
e2e_init "$@"

printf '0 tap-ui Play\n600 pause\n3600 resume\n' > paused.txt
printf '0 tap-ui Play\n' > played.txt
data="$work/paused" run_game paused paused.txt --frames 5400 --seed 4 --screenshot "$work/paused.png"
data="$work/played" run_game played played.txt --frames 1800 --seed 4
python3 - "$work" <<'PY'
import json, sys
work = sys.argv[1]
def session(name):
    user = json.load(open(f"{work}/{name}/userdata"))
    events = [json.loads(l)["name"] for l in open(f"{work}/{name}/analytics/events.jsonl")]
    return user["playingTime"], {n: events.count(n) for n in set(events)}
paused_time, paused = session("paused")
played_time, played = session("played")
# Thirty seconds played either way: six day-0 ticks of five seconds.
assert 25 <= played_time <= 35, played_time
assert abs(paused_time - played_time) <= 5, (paused_time, played_time)
for funnel in ("FIRST_SESSION_TIME_FUNNEL_5_MIN_O", "FIRST_SESSION_TIME_FUNNEL_10_MIN_O"):
    assert played.get(funnel, 0) >= 5, (funnel, played)
    assert abs(paused.get(funnel, 0) - played[funnel]) <= 1, (funnel, paused.get(funnel), played[funnel])
strict = "FIRST_SESSION_TIME_FUNNEL_STRICT_O"
assert paused.get(strict, 0) < played.get(strict, 0), (paused.get(strict), played.get(strict))
PY
grep -q "Tessaline quit after 5400 frames" paused.log
test -s paused.png
