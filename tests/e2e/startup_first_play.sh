#!/usr/bin/env bash
# A first play: the loader reads the design document, shows Play, Play opens the lobby and unloads the
# loader; the funnel steps reach the event sink in order, the preferences and the seven saves are written.
# A second run on the same folder is not a first play and reports no funnel step.
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
data="$work/data"
printf '0 tap-ui Play\n60 screenshot lobby.png\n' > script.txt
"$build/tessaline" --headless --frames 300 --input script.txt --dump-scene scene.json --data-dir "$data" \
    2> log.txt || { cat log.txt; exit 1; }
for line in "[RawData] Embeded" "Loader Completed!!!" "[Loader] Play pressed"; do
    grep -qF "$line" log.txt || { echo "missing log line: $line"; cat log.txt; exit 1; }
done
for save in userdata campdata campobj campcreature discover userbehaviour keyvaluepair; do
    [ -s "$data/$save" ] || { echo "save $save not written"; exit 1; }
done
[ -s lobby.png ] || { echo "no screenshot of the lobby"; exit 1; }
python3 - "$data" <<'PY'
import json, sys
data = sys.argv[1]
steps = []
for line in open(f"{data}/analytics/events.jsonl"):
    event = json.loads(line)
    if event["name"] == "FTUE_FUNNEL_O":
        steps.append(event["params"]["STEP"])
assert steps == ["01. App Launched", "02. Title Screen is Disaplyed", "03. Game Start Button Touched",
                 "03-1. Game Start Script Complete", "04. Tutorial 01 Popup Appeared"], steps
doc = json.load(open("scene.json"))
scenes = {s["name"]: s for s in doc["scenes"]}
assert "Loader" not in scenes, list(scenes)
assert scenes["Lobby"]["active"], scenes["Lobby"]
lobby = scenes["Lobby"]["objects"][0]
assert lobby["name"] == "Lobby" and lobby["activeInHierarchy"], lobby
assert any(c["name"] == "Main Camera" and c["activeInHierarchy"] for c in lobby["children"]), lobby
prefs = json.load(open(f"{data}/preferences.json"))
for key in ("LocalUser_KFV", "LocalUser_v200207"):
    assert key in prefs, (key, list(prefs))
PY
lines_before="$(wc -l < "$data/analytics/events.jsonl")"

"$build/tessaline" --headless --frames 300 --input script.txt --dump-scene scene2.json --data-dir "$data" \
    2> log2.txt || { cat log2.txt; exit 1; }
grep -qF "[Loader] Play pressed" log2.txt || { echo "second run: Play not pressed"; cat log2.txt; exit 1; }
if grep -q '"FTUE_FUNNEL_O"' <(tail -n +"$((lines_before + 1))" "$data/analytics/events.jsonl"); then
    echo "a second run sent funnel steps"
    exit 1
fi
python3 - <<'PY'
import json
doc = json.load(open("scene2.json"))
active = [s["name"] for s in doc["scenes"] if s["active"]]
assert active == ["Lobby"], active
PY
