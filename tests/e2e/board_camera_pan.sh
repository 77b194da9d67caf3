#!/usr/bin/env bash
# After Play, a drag on the board pans the board camera with the finger; taps and wobbles inside the pan
# threshold leave it where it was.
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

run() {  # name, script body
    # The first play holds the board while mission 1 rises (about 3.6 s).
    printf '0 tap-ui Play\n240 tap-ui ButtonPlay\n30 tap 270 480\n%b' "$2" > "$1.txt"
    "$build/tessaline" --headless --input "$1.txt" --dump-scene "$1.json" --data-dir "$work/data-$1" \
        2> "$1.log" || { cat "$1.log"; exit 1; }
}
# Taps and a wobble of at most 10 pixels: nothing moves.
run still '10 tap 100 700\n10 down 270 480\n1 move 276 488\n1 move 264 476\n1 up 270 490\n10 tap 400 200\n5 key escape\n'
# A drag 80 px right and 120 px down from land without objects (a press on an object drags the object), then
# a tap.
run drag '10 down 100 150\n1 move 105 157\n1 move 130 195\n1 move 180 270\n1 up 180 270\n10 tap 100 100\n'
# Only the start: where the camera stands before any input.
printf '0 tap-ui Play\n240 key escape\n' > start.txt
"$build/tessaline" --headless --input start.txt --dump-scene start.json --data-dir "$work/data-start" \
    2> start.log || { cat start.log; exit 1; }

python3 - "$2/tests/e2e/lib" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from scenedump import board_camera

def camera(name):
    return board_camera(name + ".json")["position"]

start, still, drag = camera("start"), camera("still"), camera("drag")
assert still == start, (start, still)
dx, dy = drag[0] - start[0], drag[1] - start[1]
# The world follows the finger: the camera moves left and up, 120/80 as far up as left, z unchanged.
assert dx < 0 and dy > 0, (start, drag)
assert abs(dy / dx + 1.5) < 1e-3, (dx, dy)
assert drag[2] == start[2], (start, drag)
PY
