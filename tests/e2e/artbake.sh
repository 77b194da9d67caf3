#!/usr/bin/env bash
# The art baker: trimmed sprites packed apart on pages no larger than they fill, a page group on pages of its
# own before the others, pivots that follow the trim, the same bytes on every run, and bad sources named
# without losing the good ones.
set -u
source "$(dirname "$0")/lib/game.sh"
e2e_init "$@"
tool="$build/tools/artbake"
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

svg() {  # file width height attributes body
    mkdir -p "$(dirname "$1")"
    printf '<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" %s>%s</svg>\n' "$2" "$3" "$4" "$5" >"$1"
}

src="$work/src"
svg "$src/A/red.svg" 20 10 'data-pivot="0.25 0" data-ppu="50"' '<rect width="20" height="10" fill="#ff0000"/>'
svg "$src/A/margin.svg" 40 40 '' '<rect x="5" y="25" width="10" height="10" fill="#0000ff"/>'
svg "$src/A/empty.svg" 8 8 '' ''
svg "$src/B/green.svg" 6 4 '' '<rect width="6" height="4" fill="#00ff00"/>'
svg "$src/B/tall.svg" 100 100 'data-page-group="title"' '<rect width="100" height="100" fill="#0000ff"/>'
svg "$src/B/bar1.svg" 90 10 'data-page-group="title"' '<rect width="90" height="10" fill="#ff0000"/>'
svg "$src/B/bar2.svg" 90 10 'data-page-group="title"' '<rect width="90" height="10" fill="#ff0000"/>'
mkdir -p "$work/out"
: >"$work/out/Stale_0.png"

if ! "$tool" "$src" "$work/out" >"$work/log.txt" 2>&1; then
    fail "clean sources: $(cat "$work/log.txt")"
fi
[ -e "$work/out/Stale_0.png" ] && fail "a page of a removed atlas is left behind"
cp -r "$work/out" "$work/first"
"$tool" "$src" "$work/out" >/dev/null 2>&1
diff -r "$work/first" "$work/out" >/dev/null || fail "two bakes of the same sources differ"

PYTHONPATH="$source_dir/tests/e2e/lib" python3 - "$work/out" <<'PY' || failures=$((failures + 1))
import json, sys
from pngread import load_png
out = sys.argv[1]
index = json.load(open(out + "/atlas.json"))
assert index["version"] == 1, index["version"]
assert list(index["atlases"]) == ["A", "B"], list(index["atlases"])
a = index["atlases"]["A"]
assert a["pages"] == ["A_0.png"], a["pages"]
s = a["sprites"]
assert list(s) == ["empty", "margin", "red"], list(s)
red, margin, empty = s["red"], s["margin"], s["empty"]
assert (red["w"], red["h"], red["pivotX"], red["pivotY"], red["ppu"]) == (20, 10, 0.25, 0, 50), red
# The 10 x 10 square sits 5 px in from the left and 5 px up from the bottom of a 40 x 40 drawing: its
# centre pivot lands at 1.5 of the trimmed size.
assert (margin["w"], margin["h"], margin["pivotX"], margin["pivotY"], margin["ppu"]) == (10, 10, 1.5, 1.5, 100), margin
assert (empty["w"], empty["h"]) == (1, 1), empty
rects = [(v["x"], v["y"], v["w"], v["h"]) for v in s.values()]
for i, p in enumerate(rects):
    for q in rects[i + 1:]:
        apart = p[0] + p[2] + 2 <= q[0] or q[0] + q[2] + 2 <= p[0] or p[1] + p[3] + 2 <= q[1] or q[1] + q[3] + 2 <= p[1]
        assert apart, ("sprites closer than 2 px", p, q)
w, h, px = load_png(out + "/A_0.png")
assert (w, h) == (max(x + rw for x, _, rw, _ in rects), max(y + rh for _, y, _, rh in rects)), (w, h)
for name, colour in (("red", (255, 0, 0)), ("margin", (0, 0, 255))):
    v = s[name]
    for x, y in ((v["x"], v["y"]), (v["x"] + v["w"] - 1, v["y"] + v["h"] - 1)):
        assert px(x, y) == colour, (name, x, y, px(x, y))
# The group's sprites share the first page, stacked rather than on one wide shelf; the others follow.
b = index["atlases"]["B"]
assert b["pages"] == ["B_0.png", "B_1.png"], b["pages"]
bs = b["sprites"]
assert [bs[n]["page"] for n in ("tall", "bar1", "bar2", "green")] == [0, 0, 0, 1], bs
w, h, px = load_png(out + "/B_0.png")
assert w * h < (100 + 2 + 90 + 2 + 90) * 100, (w, h)
for name, colour in (("tall", (0, 0, 255)), ("bar1", (255, 0, 0)), ("bar2", (255, 0, 0))):
    v = bs[name]
    assert v["x"] + v["w"] <= w and v["y"] + v["h"] <= h, (name, v, w, h)
    assert px(v["x"], v["y"]) == colour and px(v["x"] + v["w"] - 1, v["y"] + v["h"] - 1) == colour, name
PY

# A broken source is named; the others still bake.
bad="$work/bad"
cp -r "$src" "$bad"
printf '<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect' >"$bad/A/broken.svg"
svg "$bad/A/huge.svg" 3000 10 '' '<rect width="3000" height="10" fill="#ff0000"/>'
"$tool" "$bad" "$work/badout" >"$work/log.txt" 2>&1
status=$?
[ "$status" -eq 1 ] || fail "broken sources: exit status $status, expected 1"
grep -q "broken.svg" "$work/log.txt" || fail "the broken file is not named: $(cat "$work/log.txt")"
grep -q "huge.svg.*1..2048" "$work/log.txt" || fail "the oversized file is not named: $(cat "$work/log.txt")"
python3 - "$work/badout/atlas.json" <<'PY' || fail "the good sprites of a broken atlas are missing"
import json, sys
s = json.load(open(sys.argv[1]))["atlases"]["A"]["sprites"]
assert sorted(s) == ["empty", "margin", "red"], sorted(s)
PY

# Sprites that cannot share a page go to the next one.
big="$work/big"
for n in 1 2 3; do
    svg "$big/Big/s$n.svg" 1500 1500 '' '<rect width="1500" height="1500" fill="#808080"/>'
done
"$tool" "$big" "$work/bigout" >/dev/null 2>&1 || fail "big sprites: the bake failed"
python3 - "$work/bigout" <<'PY' || fail "big sprites are not spread over pages"
import json, os, sys
a = json.load(open(sys.argv[1] + "/atlas.json"))["atlases"]["Big"]
assert a["pages"] == ["Big_0.png", "Big_1.png", "Big_2.png"], a["pages"]
assert sorted(v["page"] for v in a["sprites"].values()) == [0, 1, 2], a["sprites"]
assert all(os.path.exists(sys.argv[1] + "/" + p) for p in a["pages"])
PY

"$tool" >/dev/null 2>&1
[ $? -eq 2 ] || fail "no arguments: expected exit status 2"

[ "$failures" -eq 0 ] && echo "artbake: all cases passed"
[ "$failures" -eq 0 ]
