#!/usr/bin/env bash
# --from-notification ID reaches the notification service: the game sees it was opened from that notification.
set -euo pipefail
source "$(dirname "$0")/lib/game.sh"
e2e_init "$@"
"$build/tessaline" --headless --frames 2 --from-notification 7 --data-dir "$work/data" 2> log.txt
grep -q "Opened from notification 7" log.txt || { echo "launch not seen"; cat log.txt; exit 1; }
"$build/tessaline" --headless --frames 2 --data-dir "$work/data" 2> log.txt
if grep -q "Opened from notification" log.txt; then
    echo "a plain start counts as opened from a notification"
    exit 1
fi
rc=0
"$build/tessaline" --headless --frames 2 --from-notification x --data-dir "$work/data" 2> log.txt || rc=$?
[ "$rc" -ne 0 ] || { echo "a bad id was accepted"; exit 1; }
grep -q '"x" is not a notification id' log.txt || { cat log.txt; exit 1; }
