#!/usr/bin/env bash
# The collection's egg merge killed (SIGKILL) at random moments: three merges of five eggs each, and after
# every kill a short run loads the saves. The eggs used and the dragons made always agree (five eggs gone
# for every two dragons, never both kept, never both lost), and no merge record outlives a start.
set -euo pipefail
source "$(dirname "$0")/lib/game.sh"
e2e_init "$@"
EGG=1500101
DRAGON=2500101
HOUSE=1100001

printf '0 tap-ui Play\n300 pause\n' > first.txt
run_game first first.txt --seed 7
# The house and fifteen eggs on the healthy open cells nearest to it.
layout=$(python3 - "$work/data" <<PY
import json, sys
cells = json.load(open(f"{sys.argv[1]}/campdata"))["listCells"]
healthy = sorted(((c["x"] - 18) ** 2 + (c["y"] - 16) ** 2, c["x"], c["y"]) for c in cells
                 if c["areaid"] == 1 and not c["isdisabled"] and not c["isRequiredHeal"] and (c["x"], c["y"]) != (18, 16))
print(json.dumps([[$HOUSE, 18, 16]] + [[$EGG, x, y] for _, x, y in healthy[:15]]))
PY
)
python3 "$PYTHONPATH/board_layout.py" "$work/data" "{\"objects\": $layout}"
count() {  # data folder -> "eggs dragons"
    python3 - "$1" <<PY
import json, sys
data = sys.argv[1]
eggs = sum(o["objectID"] == $EGG for o in json.load(open(f"{data}/campobj"))["listObjects"])
dragons = sum(c["creatureID"] == $DRAGON for c in json.load(open(f"{data}/campcreature"))["listCreatures"])
print(eggs, dragons)
PY
}
read -r eggs0 dragons0 < <(count "$work/data")
[ "$eggs0" = 15 ] || { echo "the layout holds $eggs0 eggs"; exit 1; }
cp -r "$work/data" "$work/pristine"

{
    printf '0 tap-ui Play\n240 tap-ui ButtonMyDragon\n'
    for i in 1 2 3; do printf '40 tap-ui ButtonMerge\n60 tap-ui ButtonMyDragon\n'; done
    printf '10 key escape\n'
} > merge.txt
# An uninterrupted run makes all three merges; its length bounds the moments to kill at.
cp -r "$work/pristine" "$work/whole"
start=$(date +%s.%N)
run_game whole merge.txt --seed 7 --data-dir "$work/whole"
length=$(python3 -c "print(max(1.0, $(date +%s.%N) - $start))")
read -r eggs dragons < <(count "$work/whole")
[ "$eggs" = 0 ] && [ "$dragons" = $((dragons0 + 6)) ] || { echo "whole run: $eggs eggs, $dragons dragons"; exit 1; }

seed="${KILL_LOOP_SEED:-5}"
rounds="${KILL_LOOP_ROUNDS:-8}"
for i in $(seq 1 "$rounds"); do
    rm -rf "$work/loop"
    cp -r "$work/pristine" "$work/loop"
    delay=$(python3 -c "import random; random.seed($seed * 100 + $i); print(round(random.uniform(0.3, 1.0) * $length, 2))")
    { timeout -s KILL "$delay" env -u DISPLAY -u WAYLAND_DISPLAY "$build/tessaline" --headless --seed 7 \
        --input merge.txt --data-dir "$work/loop" 2> "loop$i.log"; } 2> /dev/null || true
    env -u DISPLAY -u WAYLAND_DISPLAY "$build/tessaline" --headless --frames 200 --data-dir "$work/loop" \
        2> "load$i.log" || { cat "load$i.log"; exit 1; }
    [ ! -e "$work/loop/eggmerge" ] || { echo "round $i: the merge record outlived a start"; exit 1; }
    read -r eggs dragons < <(count "$work/loop")
    used=$((eggs0 - eggs))
    made=$((dragons - dragons0))
    [ $((used % 5)) = 0 ] && [ $((used / 5 * 2)) = "$made" ] ||
        { echo "round $i (kill at ${delay}s): $used eggs used, $made dragons made"; tail -20 "load$i.log"; exit 1; }
    echo "round $i: kill at ${delay}s, $((used / 5)) merges kept"
done
echo "merges completed at a start: $(cat load*.log | grep -c 'completing an egg merge' || true)"
