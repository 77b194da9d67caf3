#!/usr/bin/env bash
# The lobby HUD over the board: the counters show the saved balances with thousands grouped, the description
# bar shows its idle prompt in the player's language, and a dead cell carries its heal gauge.
set -euo pipefail
build="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

seed() {  # folder
    mkdir -p "$1"
    python3 - "$here/../../assets/initial" "$1" <<'PY'
import json, sys, shutil
src, dst = sys.argv[1], sys.argv[2]
for name in ["campobj", "campcreature", "discover", "userbehaviour", "keyvaluepair"]:
    shutil.copy(f"{src}/{name}", f"{dst}/{name}")
user = json.load(open(f"{src}/userdata"))
user.update({"_coin": 1234567, "_pearl": 0, "_diamond": 12})
open(f"{dst}/userdata", "w").write(json.dumps(user))
camp = json.load(open(f"{src}/campdata"))
for c in camp["listCells"]:
    if (c["x"], c["y"]) == (18, 15):
        c.update({"isRequiredHeal": True, "intRequiredHeal": 7, "intCurrentHeal": 3})
open(f"{dst}/campdata", "w").write(json.dumps(camp))
PY
}

cat > play.txt <<'TXT'
0 tap-ui Play
30 screenshot shot.png
TXT
for lang in en ko; do
    seed "data-$lang"
    case $lang in en) locale=en_US.UTF-8 ;; ko) locale=ko_KR.UTF-8 ;; esac
    LANG=$locale env -u DISPLAY -u WAYLAND_DISPLAY "$build/tessaline" --headless --size 540x960 \
        --data-dir "$work/data-$lang" --input play.txt --dump-scene "scene-$lang.json" 2> "log-$lang.txt" ||
        { cat "log-$lang.txt"; exit 1; }
done

PYTHONPATH="$here/lib" python3 - <<'PY'
import json
from pngread import load_png

def texts(path):
    found = {}
    def walk(o, parent):
        p = parent + "/" + o["name"]
        if "text" in o:
            found.setdefault(p, []).append((o["text"], o.get("activeInHierarchy", True)))
        for c in o["children"]:
            walk(c, p)
    for s in json.load(open(path))["scenes"]:
        for o in s["objects"]:
            walk(o, s["name"])
    return found

def one(found, suffix):
    hits = [v for k, v in found.items() if k.endswith(suffix)]
    assert len(hits) == 1 and len(hits[0]) == 1, (suffix, hits)
    return hits[0][0]

for lang in ("en", "ko"):
    found = texts(f"scene-{lang}.json")
    assert one(found, "UICoinBar/Count") == ("1,234,567", True), one(found, "UICoinBar/Count")
    assert one(found, "UIPearlBar/Count") == ("0", True), one(found, "UIPearlBar/Count")
    assert one(found, "UIDiamondBar/Count") == ("12", True), one(found, "UIDiamondBar/Count")
    idle, shown = one(found, "UIDescriptionBar/NormalPanel/TextMain")
    assert shown and idle, idle
    hangul = any("\uac00" <= ch <= "\ud7a3" for ch in idle)
    assert hangul == (lang == "ko"), (lang, idle)
    assert one(found, "UIDescriptionBar/NormalPanel/TextSub")[0] == "", found
    gauges = [v for k, v in found.items() if k.endswith("GridContainer/PotionGauge/Canvas/Text")]
    assert gauges == [[("Healed : 3/7", False)]], gauges  # shown only while the cell heals
    saved = json.load(open(f"data-{lang}/userdata"))
    assert (saved["_coin"], saved["_pearl"], saved["_diamond"]) == (1234567, 0, 12), saved

width, height, pixels = load_png("shot.png")
assert (width, height) == (540, 960), (width, height)
r, g, b = pixels(36, 38)  # the coin icon
assert r > 200 and g > 150 and b < 100, ("coin icon", r, g, b)
r, g, b = pixels(150, 20)  # the counter's panel
assert b > r and max(r, g, b) < 120, ("counter panel", r, g, b)
r, g, b = pixels(270, 930)  # the description bar
assert b > r and max(r, g, b) < 120, ("description bar", r, g, b)
PY
