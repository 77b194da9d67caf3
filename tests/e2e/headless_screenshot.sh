#!/usr/bin/env bash
# A headless run writes a PNG of the last frame and a JSON scene dump, without any display.
set -euo pipefail
source "$(dirname "$0")/lib/game.sh"
e2e_init "$@"
env -u DISPLAY -u WAYLAND_DISPLAY LANG=en_US.UTF-8 "$build/tessaline" --headless --frames 30 --screenshot shot.png \
    --dump-scene scene.json --data-dir "$work/data" 2> log.txt
[ "$(head -c 8 shot.png | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || { echo "not a PNG"; exit 1; }
[ "$(stat -c %s shot.png)" -gt 10000 ] || { echo "PNG too small to hold a drawn frame"; exit 1; }
python3 - <<'PY'
import json, sys
doc = json.load(open("scene.json"))
names, texts = [], []
def walk(o):
    names.append(o["name"])
    if "text" in o: texts.append(o["text"])
    for c in o["children"]: walk(c)
for s in doc["scenes"]:
    for o in s["objects"]: walk(o)
assert "Play" in names, names
assert "UICamera" in names, names
assert [sc["name"] for sc in doc["scenes"]][:2] == ["Container", "Loader"], doc["scenes"]
assert "Welcome to Tessaline" in texts, texts
assert doc["frame"] >= 30, doc["frame"]
PY
grep -q "Tessaline quit after 30 frames" log.txt
