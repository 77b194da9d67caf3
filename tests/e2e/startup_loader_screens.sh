#!/usr/bin/env bash
# The loader's two faces: the gauge growing while the data loads, then the Play button alone.
set -euo pipefail
source "$(dirname "$0")/lib/game.sh"
e2e_init "$@"
printf '40 screenshot gauge.png\n' > script.txt
"$build/tessaline" --headless --frames 150 --input script.txt --screenshot play.png --data-dir "$work/data" \
    2> log.txt || { cat log.txt; exit 1; }
python3 - <<'PY'
from pngread import load_png

def gold(rgb):
    r, g, b = rgb
    return r > 200 and 150 < g < 220 and b < 90

# 540x960: canvas units are 0.75 pixels; the gauge sits at y = -260, the Play button at y = -420.
gauge_y, play_y = 480 + 195, 480 + 315
w, h, px = load_png("gauge.png")
assert (w, h) == (540, 960), (w, h)
assert gold(px(120, gauge_y)), ("gauge bar", px(120, gauge_y))
assert not gold(px(270, play_y)), ("Play before loading ended", px(270, play_y))
w, h, px = load_png("play.png")
assert gold(px(270, play_y)), ("Play button", px(270, play_y))
assert not gold(px(120, gauge_y)), ("gauge left on", px(120, gauge_y))
PY
