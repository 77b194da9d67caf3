#!/usr/bin/env bash
# A new player's first session shows the mission-1 tutorial page once mission 1 has risen; OK closes it, the
# funnel hears the page appear and close once each, and its done flag is saved. When mission 1 rises again
# on that folder, the saved flag keeps the page away; without the flag the page shows again.
set -euo pipefail
build="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
run() {  # data folder, script, scene dump
    env -u DISPLAY -u WAYLAND_DISPLAY "$build/tessaline" --headless --seed 11 --size 540x960 \
        --data-dir "$1" --input "$2" --dump-scene "$3" 2> "$3.log" || { cat "$3.log"; exit 1; }
}

# The page is on screen from its pop-in to the tap on OK, found by its name.
cat > first.txt <<'TXT'
0 tap-ui Play
300 screenshot page1.png
0 tap-ui ButtonPlay
40 screenshot closed.png
10 pause
TXT
run "$work/data" first.txt first.json

# Mission 1 rises again on the saved folder (the level and the island forgotten, everything else kept).
python3 - "$work/data" <<'PY'
import json, shutil, sys
data = sys.argv[1]
for copy in ("again", "control"):
    shutil.copytree(data, f"{data}-{copy}")
    user = json.load(open(f"{data}-{copy}/userdata"))
    user["_missionlevel"] = 0
    json.dump(user, open(f"{data}-{copy}/userdata", "w"))
    camp = json.load(open(f"{data}-{copy}/campdata"))
    camp["_listMissionData"] = []
    camp["listCells"] = [c for c in camp["listCells"] if not c["isMissionCell"]]
    json.dump(camp, open(f"{data}-{copy}/campdata", "w"))
kv = json.load(open(f"{data}-control/keyvaluepair"))
kv["listKeyValues"] = [e for e in kv["listKeyValues"] if e["key"] != "TUTORIALMISSION1"]
json.dump(kv, open(f"{data}-control/keyvaluepair", "w"))
PY
cat > again.txt <<'TXT'
0 tap-ui Play
300 screenshot again.png
10 pause
TXT
run "$work/data-again" again.txt again.json
cat > control.txt <<'TXT'
0 tap-ui Play
300 screenshot control.png
0 tap-ui ButtonPlay
10 pause
TXT
run "$work/data-control" control.txt control.json

PYTHONPATH="$here/lib" python3 - "$work" <<'PY'
import json, sys
from pngread import load_png
work = sys.argv[1]

def flags(folder):
    return {kv["key"]: kv["value"] for kv in json.load(open(f"{folder}/keyvaluepair"))["listKeyValues"]}

def steps(folder):
    out = []
    for line in open(f"{folder}/analytics/events.jsonl"):
        event = json.loads(line)
        if event["name"] == "FTUE_FUNNEL_O":
            out.append(event["params"]["STEP"])
    return out

def page_shown(png):
    # The share of the page picture's sky colour where the picture sits in the popup.
    w, h, px = load_png(png)
    sky = (0xBF, 0xE6, 0xFF)
    hits = total = 0
    for y in range(300, 370, 2):
        for x in range(110, 430, 2):
            total += 1
            hits += all(abs(a - b) <= 8 for a, b in zip(px(x, y), sky))
    return hits / total

def shown_popups(dump):
    doc = json.load(open(dump))
    def walk(o):
        yield o
        for c in o.get("children", []):
            yield from walk(c)
    return [o["name"] for s in doc["scenes"] for root in s["objects"] for o in walk(root)
            if o["name"].startswith("PopupTutorial") and o.get("activeInHierarchy", o.get("active"))]

assert page_shown("page1.png") > 0.4, page_shown("page1.png")
assert page_shown("closed.png") < 0.05, page_shown("closed.png")
assert shown_popups("first.json") == [], shown_popups("first.json")
assert flags(f"{work}/data").get("TUTORIALMISSION1") == "99", flags(f"{work}/data")
first = steps(f"{work}/data")
opened, closed = "04. Tutorial 01 Popup Appeared", "05. Tutorial 01 Popup Closed"
assert first.count(opened) == 1 and first.count(closed) == 1, first
assert first.index(opened) < first.index(closed), first

# The flag holds the page back although mission 1 rose again; the board is live under no popup.
assert page_shown("again.png") < 0.05, page_shown("again.png")
assert shown_popups("again.json") == [], shown_popups("again.json")
assert [m["uid"] for m in json.load(open(f"{work}/data-again/campdata"))["_listMissionData"]] == [1]
assert steps(f"{work}/data-again").count(opened) == 1, steps(f"{work}/data-again")

# Without the flag the same rise shows the page and writes the flag again.
assert page_shown("control.png") > 0.4, page_shown("control.png")
assert flags(f"{work}/data-control").get("TUTORIALMISSION1") == "99"
PY
