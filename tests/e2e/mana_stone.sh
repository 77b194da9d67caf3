#!/usr/bin/env bash
# A mana stone used on the board sends its mana to the switched-on chest island: the stone goes, and a
# moment after the flight the island's slider shows the mana (9 of the 10 its chest asks).
set -euo pipefail
build="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir data
STONE=1201103

python3 - "$here/../../assets/initial" <<'PY'
import json, sys, shutil
src = sys.argv[1]
for name in ["userdata", "campobj", "campcreature", "discover", "campdata"]:
    shutil.copy(f"{src}/{name}", f"data/{name}")
# The mission-1 page and the first mana stone's pages are seen already.
pairs = json.load(open(f"{src}/keyvaluepair"))
for flag in ("TUTORIALMISSION1", "TUTORIALMANASTONECONSUME"):
    pairs["listKeyValues"].append({"key": flag, "value": "99"})
open("data/keyvaluepair", "w").write(json.dumps(pairs))
behaviour = json.load(open(f"{src}/userbehaviour"))
behaviour["chestIsland"].update(activated=True, chestCycleIndex=1, currentChestID=1310101, reqMana=10,
                                earnedMana=0)
open("data/userbehaviour", "w").write(json.dumps(behaviour))
PY
python3 "$here/lib/board_layout.py" data "{\"objects\": [[1100001, 20, 18], [$STONE, 16, 15]]}"

# Quit once before the mana arrives and once after.
for frames in 60 200; do
    rm -rf "run$frames" && cp -r data "run$frames"
    printf "0 tap-ui Play\n260 tap-cell 16 15\n$frames pause\n" > "play$frames.txt"
    "$build/tessaline" --headless --seed 2 --input "play$frames.txt" --data-dir "run$frames" \
        --dump-scene "scene$frames.json" 2> "log$frames.txt" || { cat "log$frames.txt"; exit 1; }
done

python3 - <<'PY'
import json
def island(run):
    return json.load(open(f"{run}/userbehaviour"))["chestIsland"]
def stones(run):
    return [o for o in json.load(open(f"{run}/campobj"))["listObjects"] if o["objectID"] == 1201103]
def progress(dump):
    out = []
    def walk(o):
        if o["name"] == "txtProgress" and o["activeInHierarchy"]:
            out.append(o.get("text", ""))
        for c in o["children"]:
            walk(c)
    for s in json.load(open(dump))["scenes"]:
        for o in s["objects"]:
            walk(o)
    return out
# In flight: the stone is used, no mana yet.
assert stones("run60") == [], stones("run60")
assert island("run60")["earnedMana"] == 0, island("run60")
assert progress("scene60.json") == ["0/10"], progress("scene60.json")
# Landed: the island holds it and its slider shows it.
assert stones("run200") == [], stones("run200")
assert island("run200")["earnedMana"] == 9, island("run200")
assert progress("scene200.json") == ["9/10"], progress("scene200.json")
PY
