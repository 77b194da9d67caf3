#!/usr/bin/env bash
# tap-ui taps only what a player could: a button covered by a popup, an egg-shop slot scrolled out of the
# window, and one half hidden by the slots' mask each stop the run (exit 3) naming the button and why, with
# nothing bought. The shop as it stood is kept in <build>/artefacts/tap_ui_refusals/.
set -euo pipefail
source "$(dirname "$0")/lib/game.sh"
e2e_init "$@"
# 2026-03-02 09:00 universal time.
e2e_clock=1772442000
art="$build/artefacts/tap_ui_refusals"
rm -rf "$art"
mkdir -p "$art"

seed() {  # folder; "shop": the first coin and mission-1 pages seen, so the egg shop opens with nothing over it
    seed_data "$1"
    [ "${2:-}" = shop ] || return 0
    python3 - "$1" <<'PY'
import sys
from saves import load, mark_seen, store
dst = sys.argv[1]
user = load(dst, "userdata")
user["_coin"] = 100
store(dst, "userdata", user)
mark_seen(dst, "TUTORIALCOINAPPEAR", "TUTORIALMISSION1")
PY
}
refused() {  # name, expected text, script text
    printf '%b' "$3" > "$1.txt"
    set +e
    env -u DISPLAY -u WAYLAND_DISPLAY "$build/tessaline" --headless --seed 5 --clock "$e2e_clock" \
        --input "$1.txt" --data-dir "$work/$1" 2> "$1.log"
    local rc=$?
    set -e
    [ "$rc" = 3 ] || { echo "$1: exit $rc, expected 3"; cat "$1.log"; exit 1; }
    grep -qF "$2" "$1.log" || { echo "$1: missing \"$2\""; grep -F "[error]" "$1.log"; exit 1; }
}
# Drags the shop's slots left by 90 pixels and holds still before the release, so they stop there.
scroll='60 down 390 450\n1 move 370 450\n1 move 340 450\n1 move 310 450\n1 move 300 450\n10 move 300 450\n10 up 300 450\n'

seed covered
refused covered 'tap-ui: "ButtonMyDragon" cannot be tapped within 600 frames: it is covered by "Lobby/LobbyCanvas/PopupManager/PopupTutorial/ImageBlocker"' \
    '0 tap-ui Play\n240 tap-ui ButtonMyDragon\n'

seed outside shop
refused outside 'input script line 3: tap-ui: "ButtonBuyEgg4" cannot be tapped within 600 frames: its centre (596, 621) is outside the 540x960 window' \
    '0 tap-ui Play\n240 tap-ui ButtonShopDragon\n30 tap-ui ButtonBuyEgg4\n'

seed clipped shop
refused clipped 'tap-ui: "ButtonBuyEgg1" cannot be tapped within 600 frames: its centre is clipped by the mask of "Viewport"' \
    "0 tap-ui Play\n240 tap-ui ButtonShopDragon\n${scroll}30 screenshot $art/clipped.png\n0 tap-ui ButtonBuyEgg1\n"
[ -s "$art/clipped.png" ] || { echo "no screenshot of the shop"; exit 1; }

# Nothing was bought in the shop runs: the coins stand and no egg was reported.
for run in outside clipped; do
    python3 - "$run" <<'PY'
import json, os, sys
from saves import load
run = sys.argv[1]
assert load(run, "userdata")["_coin"] == 100, run
events = f"{run}/analytics/events.jsonl"
names = [json.loads(l)["name"] for l in open(events)] if os.path.exists(events) else []
assert "BEHAVIOR_EGG_PURCHASED_O" not in names, (run, names)
PY
done
echo "covered, outside and clipped buttons refused"
