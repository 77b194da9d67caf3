#!/usr/bin/env bash
# A locked chest priced in diamonds, tapped by a player without enough: the buy press closes the unlock popup,
# a toast says why, no diamond is spent and the chest stays locked on its cell; tapped again it asks again.
set -euo pipefail
source "$(dirname "$0")/lib/game.sh"
e2e_init "$@"
data="$work/data"
CHEST=1350101  # unlocked for 10 diamonds; the starting player has none

printf '0 tap-ui Play\n300 pause\n' > first.txt
run_game first first.txt --seed 7
python3 "$source_dir/tests/e2e/lib/board_layout.py" "$data" "{\"objects\": [[$CHEST,16,16]]}"
python3 - "$data" "$CHEST" <<'PY'
import json, sys
path = f"{sys.argv[1]}/campobj"
doc = json.load(open(path))
for o in doc["listObjects"]:
    o["locked"] = o["objectID"] == int(sys.argv[2])
json.dump(doc, open(path, "w"))
PY

# popup_open NAME: whether the unlock popup was open when the run NAME ended.
popup_open() {
    python3 - "$1.json" <<'PY'
import json, sys
doc = json.load(open(sys.argv[1]))
def walk(o):
    return ("PopupObjectUnlock" in o["components"] and o["activeInHierarchy"]) or any(walk(c) for c in o["children"])
sys.exit(0 if any(walk(o) for s in doc["scenes"] for o in s["objects"]) else 1)
PY
}
saved() {  # the chest's lock and cell, and the diamonds, as saved
    python3 - "$data" "$CHEST" <<'PY'
import json, sys
data, chest = sys.argv[1], int(sys.argv[2])
objects = [o for o in json.load(open(f"{data}/campobj"))["listObjects"] if o["objectID"] == chest]
assert [(o["locked"], o["x"], o["y"]) for o in objects] == [(True, 16, 16)], objects
user = json.load(open(f"{data}/userdata"))
assert user["_diamond"] == 0, user["_diamond"]
PY
}

cat > short.txt <<S
0 tap-ui Play
240 tap-cell 16 16
40 tap-ui ButtonBuy
20 screenshot $work/told.png
30 pause
S
run_game short short.txt --seed 7
grep -q "Toast: Not enough diamonds: 10 needed" short.log || { echo "the player was not told"; exit 1; }
! popup_open short || { echo "the unlock popup stayed open"; exit 1; }
saved
test -s told.png

# The chest's flow ended: the next tap on it asks again, in the same run.
cat > again.txt <<S
0 tap-ui Play
240 tap-cell 16 16
40 tap-ui ButtonBuy
60 tap-cell 16 16
40 screenshot $work/again.png
10 pause
S
run_game again again.txt --seed 7
popup_open again || { echo "the chest did not ask again"; exit 1; }
saved
