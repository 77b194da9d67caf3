#!/usr/bin/env bash
# A malformed script line stops the run before it starts, naming the line; commands that cannot be carried
# out stop the run with a clear message.
set -euo pipefail
source "$(dirname "$0")/lib/game.sh"
e2e_init "$@"

expect_failure() {  # code, fragment, script text
    printf '%b' "$3" > script.txt
    set +e
    "$build/tessaline" --headless --frames 2000 --input script.txt --data-dir "$work/data" 2> log.txt
    rc=$?
    set -e
    [ "$rc" = "$1" ] || { echo "exit $rc, expected $1 for: $3"; cat log.txt; exit 1; }
    grep -qF "$2" log.txt || { echo "missing \"$2\" for: $3"; cat log.txt; exit 1; }
}

expect_failure 2 'input script line 3: unknown command "jump"' '0 down 1 1\n# ok\n0 jump 4 4\n'
expect_failure 2 'input script line 1: tap takes 2 argument(s), not 1' '0 tap 4\n'
expect_failure 2 'input script line 2: answer must be ok or cancel' '0 pause\n0 answer maybe\n'
expect_failure 3 'input script line 2: tap-cell: no board is present' '1 tap 5 5\n0 tap-cell 12 7\n'
expect_failure 3 'input script line 1: drag-cell: no board is present' '0 drag-cell 3 4 5 4 20\n'
expect_failure 3 'tap-ui: no active UI object named "Missing" within 600 frames' '0 tap-ui Missing\n'

set +e
"$build/tessaline" --headless --input "$work/none.txt" 2> log.txt
rc=$?
"$build/tessaline" --frames ten 2> log2.txt
rc2=$?
set -e
[ "$rc" = "2" ] && grep -q "cannot be read" log.txt
[ "$rc2" = "2" ] && grep -q -- '--frames: "ten"' log2.txt
