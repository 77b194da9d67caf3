#!/usr/bin/env bash
# An input script presses the Play button by name and by pixels, and a miss outside it does nothing.
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
cat > script.txt <<'SCRIPT'
# wait for the button, then tap it
0 tap-ui Play
10 tap 270 795      # its centre in window pixels
10 tap 40 40        # nothing there
5 down 270 795
1 move 275 800
1 up 275 800
0 key escape
2 pause
2 resume
0 screenshot mid.png
5 down 270 795
1 up 500 60         # released outside: no click
SCRIPT
"$build/tessaline" --headless --input script.txt --dump-scene scene.json --data-dir "$work/data" 2> log.txt
clicks="$(grep -c "\[Loader\] Play pressed" log.txt || true)"
[ "$clicks" = "3" ] || { echo "expected 3 clicks, saw $clicks"; cat log.txt; exit 1; }
[ -s mid.png ] || { echo "no screenshot from the script"; exit 1; }
grep -q '"text": "Play x3"' scene.json || { echo "button caption not updated"; exit 1; }
