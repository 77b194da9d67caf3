#!/usr/bin/env bash
# An input script misses the Play button, presses on it and releases outside (no click), then taps it by
# pixels, which opens the lobby; tap-ui finds a button by name.
set -euo pipefail
source "$(dirname "$0")/lib/game.sh"
e2e_init "$@"
# Play is shown about a second after the start and pops in over 0.6 s; by frame 150 it stands still.
cat > script.txt <<'SCRIPT'
150 tap 40 40       # nothing there
5 down 270 795
1 move 275 800
1 up 500 60         # released outside: no click
0 key escape
2 pause
2 resume
0 screenshot mid.png
10 tap 270 795      # its centre in window pixels
30 screenshot lobby.png
SCRIPT
"$build/tessaline" --headless --frames 260 --input script.txt --dump-scene scene.json --data-dir "$work/data" \
    2> log.txt || { cat log.txt; exit 1; }
clicks="$(grep -c "\[Loader\] Play pressed" log.txt || true)"
[ "$clicks" = "1" ] || { echo "expected 1 click, saw $clicks"; cat log.txt; exit 1; }
[ -s mid.png ] && [ -s lobby.png ] || { echo "no screenshot from the script"; exit 1; }
python3 - <<'PY'
import json
doc = json.load(open("scene.json"))
active = [s["name"] for s in doc["scenes"] if s["active"]]
assert active == ["Lobby"], active
PY

# By name: tap-ui waits until Play exists and is interactable.
printf '0 tap-ui Play\n' > byname.txt
"$build/tessaline" --headless --frames 200 --input byname.txt --data-dir "$work/data2" 2> log2.txt ||
    { cat log2.txt; exit 1; }
grep -q "\[Loader\] Play pressed" log2.txt || { echo "tap-ui did not press Play"; cat log2.txt; exit 1; }
