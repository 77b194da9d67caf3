#!/usr/bin/env bash
# In a real window (skipped where xvfb-run is missing): after Play the board is drawn, a drag on land without
# objects pans the board camera, the wheel zooms it, and neither leaves its bounds; a pure tap moves nothing.
set -euo pipefail
source "$(dirname "$0")/lib/game.sh"
e2e_init "$@"
e2e_need_display
lib="$source_dir/tests/e2e/lib"
export ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=0"

run() {  # name, script body after Play
    # The first play holds the board while mission 1 rises (about 3.6 s).
    # The camera goes to the island as it rises; back to the start view once its page is closed.
    printf '5 tap-ui Play\n240 tap-ui ButtonPlay\n10 tap 270 480\n%b30 screenshot %s.png\n' "$2" "$1" > "$1.txt"
    land_after_page "$1.txt"
    env -u SDL_VIDEODRIVER xvfb-run -a -s "-screen 0 800x1000x24" \
        "$build/tessaline" --frames 520 --input "$1.txt" --dump-scene "$1.json" --data-dir "$work/data-$1" 2> "$1.log" \
        || { cat "$1.log"; exit 1; }
    grep -q "video driver x11" "$1.log" || { echo "not an X11 window"; cat "$1.log"; exit 1; }
}
run still '10 tap 100 700\n'
run pan '10 down 100 150\n1 move 105 157\n1 move 130 195\n1 move 180 270\n1 up 180 270\n'
# Far more wheel steps than the limits allow, each way.
run zoomout '10 wheel 270 480 -40\n'
run zoomin '10 wheel 270 480 40\n'
# The far drags start above the HUD's bottom bar, whose presses stay with the UI.
run farpan '10 down 500 720\n1 move 400 600\n1 move 200 300\n1 move 20 20\n1 up 20 20\n10 down 500 720\n1 move 20 20\n1 up 20 20\n'

python3 - "$lib" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from scenedump import board_camera

def camera(name):
    cam = board_camera(name + ".json")
    return cam["position"], cam["orthographicSize"]

(still, still_size), (pan, _), (out_pos, out_size), (in_pos, in_size), (far, _) = (
    camera(n) for n in ("still", "pan", "zoomout", "zoomin", "farpan"))
assert pan[0] < still[0] and pan[1] > still[1], ("a drag pans with the finger", still, pan)
assert out_size > still_size and in_size < still_size, ("the wheel zooms", still_size, out_size, in_size)
assert out_size <= 8.0 + 1e-3 and in_size >= 1.5 - 1e-3, ("zoom limits", out_size, in_size)
assert far != still, far
PY
# The window shows the board: mostly the green of healthy tiles and the white of clouds, not a blank screen.
python3 - "$lib" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from pngread import load_png
w, h, at = load_png("still.png")
samples = [at(x, y) for y in range(0, h, 8) for x in range(0, w, 8)]
green = sum(1 for r, g, b in samples if g > r + 30 and g > b + 30)
assert green > len(samples) * 0.1, f"the board's green land is on screen ({green} of {len(samples)} samples)"
PY
