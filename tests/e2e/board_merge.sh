#!/usr/bin/env bash
# Merging by hand on the starting board (area 1: cells 16..20 x 14..18), from input scripts on a seeded
# headless run: each scenario lays out the saved board after a first play, plays a script after Play and
# checks the saves written at quit.
set -euo pipefail
source "$(dirname "$0")/lib/game.sh"
e2e_init "$@"
layout="$source_dir/tests/e2e/lib/board_layout.py"
T1=1100201  # a level-1 object of a chain that merges into 1100202
T2=1100202

# scenario NAME LAYOUT_JSON SCRIPT_LINES...: a first play, the layout, then the script after Play.
scenario() {
    local name="$1" board="$2"
    shift 2
    local dir="$work/$name"
    mkdir -p "$dir"
    printf '0 tap-ui Play\n300 pause\n' > "$dir/first.txt"
    run_game "$dir/first" "$dir/first.txt" --seed 7 --data-dir "$dir/data"
    python3 "$layout" "$dir/data" "$board"
    { echo "0 tap-ui Play"; echo "90 pause"; echo "1 resume"; printf '%s\n' "$@"; echo "30 pause"; } > "$dir/script.txt"
    run_game "$dir/script" "$dir/script.txt" --seed 7 --data-dir "$dir/data"
}

# check NAME PYTHON: runs the check with `objects` (id, x, y), `cells` and `discover` of the saves.
check() {
    local name="$1" code="$2"
    python3 - "$work/$name/data" "$name" <<PY || { echo "--- log of $name"; tail -40 "$work/$name/script.log"; exit 1; }
import json, sys
data, name = sys.argv[1], sys.argv[2]
objects = [(o["objectID"], o["x"], o["y"]) for o in json.load(open(f"{data}/campobj"))["listObjects"]]
cells = {(c["x"], c["y"]): c for c in json.load(open(f"{data}/campdata"))["listCells"]}
discover = json.load(open(f"{data}/discover"))["listDiscovered"]
def count(oid):
    return sum(1 for o in objects if o[0] == oid)
try:
$code
except AssertionError as e:
    print(name, "failed:", e, objects)
    raise
PY
}

# Three alike: one of the next level on the drop cell, none of the three; the discovery is saved.
scenario three "{\"objects\": [[$T1,16,14],[$T1,17,14],[$T1,19,16]]}" "0 drag-cell 19 16 18 14 20"
check three "    assert objects == [($T2, 18, 14)], 'one next-level object at the drop cell'
    assert $T2 in discover, 'discovered'"

# Five alike give two of the next level.
scenario five "{\"objects\": [[$T1,16,14],[$T1,17,14],[$T1,18,14],[$T1,16,15],[$T1,19,17]]}" \
    "0 drag-cell 19 17 19 14 20"
check five "    assert count($T2) == 2 and count($T1) == 0, 'two next-level objects'
    assert ($T2, 19, 14) in objects, 'the first on the drop cell'"

# Two alike do not merge: the dragged object stays where it was dropped, beside the other.
scenario two "{\"objects\": [[$T1,16,14],[$T1,19,17]]}" "0 drag-cell 19 17 17 14 20"
check two "    assert sorted(objects) == [($T1, 16, 14), ($T1, 17, 14)], 'both kept'"

# A candidate on a dead cell joins the merge, and the merge heals its cell.
scenario dead "{\"objects\": [[$T1,16,14],[$T1,17,14],[$T1,19,16]], \"dead\": [[16,14]]}" \
    "0 drag-cell 19 16 18 14 20"
check dead "    assert objects == [($T2, 18, 14)], 'merged'
    assert not cells[(16, 14)]['isRequiredHeal'], 'healed by the merge'"

# A tap selects; a tap on an empty cell then moves the selected object there (saved at once).
scenario move "{\"objects\": [[$T1,16,14]]}" "0 tap-cell 16 14" "40 tap-cell 19 17" "30 pause" "1 resume"
check move "    assert objects == [($T1, 19, 17)], 'moved by a tap'"

# A double tap on an object without a double-tap action toggles the selection off: nothing moves.
scenario double "{\"objects\": [[$T1,16,14]]}" "0 tap-cell 16 14" "20 tap-cell 16 14" "40 tap-cell 19 17"
check double "    assert objects == [($T1, 16, 14)], 'the second tap deselected'"

# A long press (0.67 s) is no tap action but toggles the selection on: a later tap moves the object.
scenario long "{\"objects\": [[$T1,16,14]]}" "0 drag-cell 16 14 16 14 40" "40 tap-cell 18 18"
check long "    assert objects == [($T1, 18, 18)], 'selected by the long press'"
