#!/usr/bin/env bash
# SIGINT and SIGTERM end a run that has no frame count like a normal quit: exit 0, scene dump written.
set -euo pipefail
source "$(dirname "$0")/lib/game.sh"
e2e_init "$@"
pid=""
e2e_on_exit '[ -n "$pid" ] && kill -KILL "$pid" 2> /dev/null'
for sig in INT TERM; do
    rm -f scene.json log.txt
    "$build/tessaline" --headless --dump-scene scene.json --data-dir "$work/data" 2> log.txt &
    pid=$!
    for _ in $(seq 600); do
        grep -q "Tessaline started" log.txt && break
        kill -0 "$pid" 2> /dev/null || break
        sleep 0.1
    done
    grep -q "Tessaline started" log.txt || { echo "SIG$sig: never started"; cat log.txt; exit 1; }
    # Past the first frames, which load the title: the signal comes while frames run at their pace.
    sleep 2
    kill -"$sig" "$pid"
    rc=0
    wait "$pid" || rc=$?
    pid=""
    [ "$rc" -eq 0 ] || { echo "SIG$sig: exit code $rc"; cat log.txt; exit 1; }
    grep -q "Signal received, quitting" log.txt || { echo "SIG$sig: no quit line"; cat log.txt; exit 1; }
    grep -q "Tessaline quit after" log.txt
    python3 -c 'import json; d = json.load(open("scene.json")); assert d["scenes"], d'
done
