#!/usr/bin/env bash
# Saves and analytics files as the game writes them in play: a change marks its save, written once at the end
# of the frame (a board full of forgotten statues choosing their quests at load writes "userbehaviour" once); the pause
# writes all seven saves and the quit right after it writes none again. A long event file moves to
# "events.jsonl.1" and a new one starts.
set -euo pipefail
source "$(dirname "$0")/lib/game.sh"
e2e_init "$@"
STATUE=1102003

seed_data data
printf '0 tap-ui Play\n300 pause\n' > first.txt
run_game first first.txt --seed 3
python3 "$PYTHONPATH/board_layout.py" "$work/data" "{\"objects\": [], \"fill\": $STATUE}"
# An event file just short of its cap: the next events roll it over.
python3 - "$work/data/analytics/events.jsonl" <<'PY'
import json, sys
def line(pad):
    return json.dumps({"name": "OLD_O", "value": None, "params": {"PAD": "x" * pad}}) + "\n"
cap, full = 8 * 1024 * 1024, line(1000)
lines = [full] * (cap // len(full) - 1)
last = cap - 20 - sum(map(len, lines))
lines.append(line(last - len(line(0))))
with open(sys.argv[1], "w") as f:
    f.write("".join(lines))
PY
printf '0 tap-ui Play\n300 pause\n' > play.txt
run_game play play.txt --seed 3

python3 - "$work/play.log" "$work/data" <<'PY'
import json, os, sys
log, data = open(sys.argv[1]).read().splitlines(), sys.argv[2]
names = ["userdata", "campdata", "campobj", "campcreature", "discover", "userbehaviour", "keyvaluepair"]
quit_at = next(i for i, l in enumerate(log) if "application quits, saving" in l)
writes = [(i, l.split("SaveToFile : ")[1].strip()) for i, l in enumerate(log) if "SaveToFile : " in l]
after_quit = [n for i, n in writes if i > quit_at]
assert after_quit == [], f"the quit wrote again: {after_quit}"
# The pause wrote each save once, right before the quit.
at_pause = [n for i, n in writes[-7:]]
assert sorted(at_pause) == sorted(names), at_pause
before_pause = [n for i, n in writes[:-7]]
assert before_pause.count("userbehaviour") <= 2, f"userbehaviour written {before_pause.count('userbehaviour')} times"
# The rolled file holds only the old events; the new file only new ones.
old = [json.loads(l)["name"] for l in open(f"{data}/analytics/events.jsonl.1")]
new = [json.loads(l)["name"] for l in open(f"{data}/analytics/events.jsonl")]
assert set(old) == {"OLD_O"} and old, set(old)
assert new and "OLD_O" not in new, new[:5]
assert os.path.getsize(f"{data}/analytics/events.jsonl.1") <= 8 * 1024 * 1024
print(f"saves before the pause: {len(before_pause)}, userbehaviour {before_pause.count('userbehaviour')}; "
      f"events rolled: {len(old)} old, {len(new)} new")
PY
