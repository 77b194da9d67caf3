#!/usr/bin/env bash
# A mana stone used on the board sends its mana to the switched-on chest island: the stone goes, and a
# moment after the flight the island's slider shows the mana (9 of the 10 its chest asks).
set -euo pipefail
source "$(dirname "$0")/lib/game.sh"
e2e_init "$@"
STONE=1201103

seed_data data
python3 - <<'PY'
from saves import load, store
behaviour = load("data", "userbehaviour")
behaviour["chestIsland"].update(activated=True, chestCycleIndex=1, currentChestID=1310101, reqMana=10,
                                earnedMana=0)
store("data", "userbehaviour", behaviour)
PY
python3 "$PYTHONPATH/board_layout.py" data "{\"objects\": [[1100001, 20, 18], [$STONE, 16, 15]]}"

# Quit once before the mana arrives and once after.
for frames in 60 200; do
    rm -rf "run$frames" && cp -r data "run$frames"
    printf "0 tap-ui Play\n240 tap-ui ButtonPlay\n30 tap-cell 16 15\n$frames pause\n" > "play$frames.txt"
    land_after_page "play$frames.txt"
    run_game "scene$frames" "play$frames.txt" --seed 2 --data-dir "$work/run$frames"
done

python3 - <<'PY'
import json
from scenedump import every_object
def island(run):
    return json.load(open(f"{run}/userbehaviour"))["chestIsland"]
def stones(run):
    return [o for o in json.load(open(f"{run}/campobj"))["listObjects"] if o["objectID"] == 1201103]
def progress(dump):
    return [o.get("text", "") for o in every_object(dump) if o["name"] == "txtProgress" and o["activeInHierarchy"]]
# In flight: the stone is used, no mana yet.
assert stones("run60") == [], stones("run60")
assert island("run60")["earnedMana"] == 0, island("run60")
assert progress("scene60.json") == ["0/10"], progress("scene60.json")
# Landed: the island holds it and its slider shows it.
assert stones("run200") == [], stones("run200")
assert island("run200")["earnedMana"] == 9, island("run200")
assert progress("scene200.json") == ["9/10"], progress("scene200.json")
PY
