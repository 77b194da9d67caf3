#!/usr/bin/env bash
# The first coin used shows the two coin pages, writes their done flag, and the board is live again after
# them; a later run with that flag saved uses a coin without any page.
set -euo pipefail
source "$(dirname "$0")/lib/game.sh"
e2e_init "$@"
here="$source_dir/tests/e2e"
seed_data data
# Two coins on open land and nothing else.
python3 "$here/lib/board_layout.py" data '{"objects": [[1210101, 17, 16], [1210101, 16, 16]]}'
run() {  # script, dump
    run_game "${2%.json}" "$1" --size 540x960
}

cat > first.txt <<'TXT'
0 tap-ui Play
240 tap-ui ButtonPlay
30 tap-cell 17 16
40 tap-ui ButtonPlay
60 tap-ui ButtonClose
30 pause
TXT
land_after_page first.txt
run first.txt first.json

python3 - <<'PY'
import json
keys = {kv["key"]: kv["value"] for kv in json.load(open("data/keyvaluepair"))["listKeyValues"]}
assert keys.get("TUTORIALCOINAPPEAR") == "99", keys
coins = [(o["x"], o["y"]) for o in json.load(open("data/campobj"))["listObjects"] if o["objectID"] == 1210101]
assert coins == [(16, 16)], coins
PY

cat > again.txt <<'TXT'
0 tap-ui Play
240 tap-cell 16 16
30 screenshot again.png
TXT
run again.txt again.json

python3 - <<'PY'
import json
doc = json.load(open("again.json"))
def walk(o):
    yield o
    for c in o.get("children", []):
        yield from walk(c)
shown = [o for s in doc["scenes"] for root in s["objects"] for o in walk(root)
         if o["name"].startswith("PopupTutorial") and o.get("active", True)]
assert not shown, shown
coins = [o for o in json.load(open("data/campobj"))["listObjects"] if o["objectID"] == 1210101]
assert not coins, coins
PY
