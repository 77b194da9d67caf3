#!/usr/bin/env bash
# The game killed (SIGKILL) at 30 random moments of a scripted first session that clears missions 1 to 3: each
# kill leaves saves that load one consistent game (every save or its backup parses, the mission level matches
# the island records, no object on two cells, coins never lower than before), and the restart loads it.
set -euo pipefail
source "$(dirname "$0")/lib/game.sh"
e2e_init "$@"
cp "$source_dir/tests/e2e/lib/clear_missions_1_to_3.txt" play.txt
printf '0 tap-ui Play\n' > restart.txt
check="$source_dir/tests/e2e/lib/consistency.py"
start_coins=$(python3 -c "import json; print(json.load(open('$source_dir/assets/initial/userdata'))['_coin'])")

# The whole session once, for its length.
seed_data data
t0=$(date +%s.%N)
run_game whole play.txt --seed 3
length=$(python3 -c "import time; print(time.time() - $t0)")

one_round() {  # number; writes round<i>/level, or round<i>/failed with the reason
    local i="$1" dir="round$1" delay coins
    seed_data "$dir/data"
    delay=$(python3 -c "import random; random.seed(300 + $i); print(round(random.uniform(0.3, $length), 2))")
    { timeout -s KILL "$delay" "$build/tessaline" --headless --seed 3 --input play.txt --data-dir "$dir/data" \
        2> "$dir/killed.log"; } 2> /dev/null || true
    coins=$(python3 "$check" "$dir/data" "$start_coins" "round $i, killed at $delay s" any 2> "$dir/failed") ||
        return 0
    python3 - "$dir/data" > "$dir/level" <<'PY'
import os, sys
from consistency import load
user = load(sys.argv[1], "userdata")
print(user["_missionlevel"] if user else 0)
PY
    env -u DISPLAY -u WAYLAND_DISPLAY "$build/tessaline" --headless --frames 240 --input restart.txt \
        --data-dir "$dir/data" 2> "$dir/restart.log" || { echo "round $i: the restart failed" > "$dir/failed"; return 0; }
    python3 "$check" "$dir/data" "$coins" "round $i, after the restart" settled > /dev/null 2> "$dir/failed" ||
        return 0
    rm "$dir/failed"
}

rounds="${KILL_LOOP_ROUNDS:-30}"
for i in $(seq 1 "$rounds"); do
    one_round "$i" &
    while [ "$(jobs -rp | wc -l)" -ge 6 ]; do wait -n || true; done
done
wait
failed=0
for i in $(seq 1 "$rounds"); do
    if [ -e "round$i/failed" ]; then
        cat "round$i/failed"
        failed=1
    fi
done
[ "$failed" = 0 ] || exit 1
levels=$(cat round*/level | tr '\n' ' ')
echo "mission levels at the kills: $levels"
# The kills spread over the session: they fall in more than one mission.
distinct=$(tr ' ' '\n' <<< "$levels" | grep -v '^$' | sort -u | wc -l)
[ "$distinct" -ge 2 ] || { echo "every kill fell in one mission: $levels"; exit 1; }
