#!/usr/bin/env bash
# Three alike eggs dragged together on the starting board hatch a dragon: it is saved in "campcreature", the
# eggs are gone from "campobj", and it is still there after a restart.
set -euo pipefail
source "$(dirname "$0")/lib/game.sh"
e2e_init "$@"
layout="$source_dir/tests/e2e/lib/board_layout.py"
EGG=1500101
DRAGON=2500101

printf '0 tap-ui Play\n300 pause\n' > "$work/first.txt"
run_game first "$work/first.txt" --seed 7
python3 "$layout" "$work/data" "{\"objects\": [[$EGG,16,14],[$EGG,17,14],[$EGG,19,16]]}"
before=$(python3 -c "import json,sys; print(sum(1 for c in json.load(open(sys.argv[1]))['listCreatures'] if c['creatureID'] == $DRAGON))" "$work/data/campcreature")

cat > "$work/merge.txt" <<SCRIPT
0 tap-ui Play
90 pause
1 resume
0 drag-cell 19 16 18 14 20
120 screenshot $work/hatched.png
30 pause
SCRIPT
run_game merge "$work/merge.txt" --seed 7

python3 - "$work/data" "$before" <<PY || { tail -40 "$work/merge.log"; exit 1; }
import json, sys
data, before = sys.argv[1], int(sys.argv[2])
objects = [o["objectID"] for o in json.load(open(f"{data}/campobj"))["listObjects"]]
creatures = [c["creatureID"] for c in json.load(open(f"{data}/campcreature"))["listCreatures"]]
assert $EGG not in objects, f"the eggs are used up: {objects}"
assert creatures.count($DRAGON) == before + 1, f"one dragon hatched: {creatures}"
PY
test -s "$work/hatched.png"

# After a restart the dragon is made again from its record.
printf '0 tap-ui Play\n120 pause\n' > "$work/again.txt"
run_game again "$work/again.txt" --seed 7
python3 - "$work/data" "$before" <<PY
import json, sys
data, before = sys.argv[1], int(sys.argv[2])
creatures = [c["creatureID"] for c in json.load(open(f"{data}/campcreature"))["listCreatures"]]
assert creatures.count($DRAGON) == before + 1, f"the dragon is kept: {creatures}"
PY
grep -q "OnEnterState : .*INIT_LOAD" "$work/again.log"
echo "egg_hatch: ok"
