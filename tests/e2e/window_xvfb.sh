#!/usr/bin/env bash
# The app opens a real window on an X server (skipped where xvfb-run is missing).
set -euo pipefail
source "$(dirname "$0")/lib/game.sh"
e2e_init "$@"
e2e_need_display
# Play is shown about a second after the start.
printf '5 tap-ui Play\n' > script.txt
# The X11, D-Bus and GL driver libraries keep small allocations to process exit; our own code is checked
# for leaks by the headless runs.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=0"
env -u SDL_VIDEODRIVER xvfb-run -a -s "-screen 0 800x1000x24" \
    "$build/tessaline" --frames 200 --input script.txt --screenshot shot.png --data-dir "$work/data" 2> log.txt \
    || { cat log.txt; exit 1; }
grep -q "video driver x11" log.txt || { echo "not an X11 window"; cat log.txt; exit 1; }
grep -q "Tessaline started (window" log.txt
grep -q "\[Loader\] Play pressed" log.txt || { echo "click did not arrive"; cat log.txt; exit 1; }
[ "$(head -c 8 shot.png | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ]
