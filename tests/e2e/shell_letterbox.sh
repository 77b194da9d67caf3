#!/usr/bin/env bash
# The app opens "Container", which loads "Loader" beside it; on a 768x1024 screen the letterbox frames the
# 9:16 design area, also once the loader shows Play.
set -euo pipefail
source "$(dirname "$0")/lib/game.sh"
e2e_init "$@"
cat > script.txt <<'SCRIPT'
150 screenshot after.png
SCRIPT
"$build/tessaline" --headless --size 768x1024 --frames 200 --input script.txt --screenshot shot.png \
    --dump-scene scene.json --data-dir "$work/data" 2> log.txt || { cat log.txt; exit 1; }
grep -q "\[Keldravo\]InitStart" log.txt || { echo "the loader did not start"; cat log.txt; exit 1; }
grep -q "\[OnVornalisInitialize\]" log.txt || { echo "the bootstrap did not complete"; cat log.txt; exit 1; }
python3 - <<'PY'
import json

from pngread import load_png

for shot in ("shot.png", "after.png"):
    w, h, px = load_png(shot)
    assert (w, h) == (768, 1024), (w, h)
    # 9:16 inside 768x1024 is 576 wide: bars of 96 pixels at each side.
    for x in (10, 90, 677, 757):
        r, g, b = px(x, 300)
        assert max(r, g, b) < 30, (shot, x, (r, g, b))
    r, g, b = px(384, 300)
    assert max(r, g, b) > 60, (shot, "design area", (r, g, b))

doc = json.load(open("scene.json"))
names = [s["name"] for s in doc["scenes"]]
assert names[:2] == ["Container", "Loader"], names
def find(objects, name):
    for o in objects:
        if o["name"] == name: return o
        hit = find(o["children"], name)
        if hit: return hit
container = {o["name"]: o for o in doc["scenes"][0]["objects"]}
for root in ("Container", "UICamera", "ContainerCanvas", "SoundManager", "FontManager", "VornalisDK"):
    assert root in container, (root, list(container))
box = find(doc["scenes"][0]["objects"], "LetterBox")
assert box and box["activeInHierarchy"], box
PY
