#!/usr/bin/env bash
# A headless run replays exactly: the first-session script played twice with one seed and one --clock leaves
# byte-identical saves, preferences and analytics events; played with another seed it leaves other ones (the
# install id, and the player id in the events, come from the seed).
set -euo pipefail
source "$(dirname "$0")/lib/game.sh"
e2e_init "$@"
source "$source_dir/tests/e2e/lib/first_session_script.sh"
session_script "" > session.txt

# The three runs at once, each in its own folder.
pids=()
for run in a b c; do
    seed=7
    [ "$run" != c ] || seed=8
    mkdir "$run"
    (cd "$run" && data="$work/$run/data" run_game session ../session.txt --seed "$seed" --clock 2026-03-02T09:00:00Z) &
    pids+=("$!")
done
for pid in "${pids[@]}"; do
    wait "$pid"
done

files=("${E2E_SAVES[@]}" preferences.json analytics/events.jsonl)
for name in "${files[@]}"; do
    [ -s "a/data/$name" ] || { echo "the session left no $name"; exit 1; }
    cmp "a/data/$name" "b/data/$name" || { echo "$name differs between two runs of one seed and clock"; exit 1; }
done
# Nothing else the session writes differs either.
diff -r a/data b/data || { echo "the two runs left different folders"; exit 1; }
cmp -s a/data/preferences.json c/data/preferences.json && { echo "another seed, the same preferences"; exit 1; }
cmp -s a/data/analytics/events.jsonl c/data/analytics/events.jsonl && { echo "another seed, the same events"; exit 1; }
echo "two runs of seed 7 match byte for byte; seed 8 differs"
