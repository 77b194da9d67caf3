#!/usr/bin/env bash
# Hostile starts: an unwritable persistent folder stops before anything is played, endless or folder
# scripts are refused at once, an empty packaged folder on a fresh folder refuses to start, and leftover temporary files
# of interrupted saves are removed.
set -euo pipefail
source "$(dirname "$0")/lib/game.sh"
e2e_init "$@"
alive=""
e2e_on_exit 'if [ -n "$alive" ]; then kill "$alive" 2> /dev/null || true; fi'

run() {  # expected exit code, log file, options...
    local expected="$1" log="$2"
    shift 2
    set +e
    timeout 60 "$build/tessaline" --headless "$@" 2> "$log"
    local rc=$?
    set -e
    [ "$rc" = "$expected" ] || { echo "exit $rc, expected $expected for: $*"; cat "$log"; exit 1; }
}

# An unwritable persistent folder: one message, exit 4, nothing started.
echo junk > "$work/a-file"
for folder in /proc "$work/a-file" "$work/a-file/below"; do
    run 4 "$work/unwritable.log" --frames 30 --data-dir "$folder"
    [ "$(grep -c . "$work/unwritable.log")" = "1" ] || { echo "more than one line for $folder"; cat "$work/unwritable.log"; exit 1; }
    grep -q "cannot be written" "$work/unwritable.log"
done

# Scripts that never end or are no file.
start=$(date +%s)
run 2 "$work/zero.log" --input /dev/zero --data-dir "$work/data"
[ $(( $(date +%s) - start )) -lt 20 ] || { echo "/dev/zero took too long"; exit 1; }
grep -q "larger than" "$work/zero.log"
[ "$(wc -c < "$work/zero.log")" -lt 2000 ] || { echo "the message echoes the input"; exit 1; }
mkdir "$work/script-folder"
run 2 "$work/folder.log" --input "$work/script-folder" --data-dir "$work/data"
grep -q "is a folder" "$work/folder.log"

# A long line of binary bytes is named, cut and escaped.
{ printf '0 tap '; head -c 100000 /dev/urandom | tr -d '\n#'; printf '\n'; } > "$work/binary.txt"
run 2 "$work/binary.log" --input "$work/binary.txt" --data-dir "$work/data"
[ "$(wc -c < "$work/binary.log")" -lt 2000 ] || { echo "the message echoes the whole line"; exit 1; }
if LC_ALL=C grep -q '[^[:print:][:space:]]' "$work/binary.log"; then echo "raw bytes reach the terminal"; exit 1; fi
printf '0 tap nan 5\n' > "$work/nan.txt"
run 2 "$work/nan.log" --input "$work/nan.txt" --data-dir "$work/data"
grep -q '"nan" is not a pixel position' "$work/nan.log"

# An empty packaged folder on a fresh persistent folder: one message, exit 6, no save written over an empty
# world, however the run was meant to go.
mkdir "$work/empty-assets"
printf '0 tap-ui Play\n30 tap 270 480\n' > "$work/play.txt"
for options in "--frames 200" "--frames 800 --input $work/play.txt"; do
    # shellcheck disable=SC2086  # the options are words
    run 6 "$work/empty.log" $options --data-dir "$work/empty-data" --assets "$work/empty-assets"
    [ "$(grep -c . "$work/empty.log")" = "1" ] || { echo "more than one line for $options"; cat "$work/empty.log"; exit 1; }
    grep -q 'Cannot start: the packaged folder .* has no starting copy of the save "userdata"' "$work/empty.log"
    [ -z "$(ls -A "$work/empty-data")" ] || { echo "written with $options:"; ls -la "$work/empty-data"; exit 1; }
done

# Temporary files of interrupted saves are removed by the next start; those of a running process stay.
mkdir -p "$work/tmp-data"
echo '{"_coin":1' > "$work/tmp-data/userdata.tmp-999999999-0"
echo '{}' > "$work/tmp-data/preferences.json.tmp-999999998-3"
sleep 300 & alive=$!
running=$alive
echo '{}' > "$work/tmp-data/campobj.tmp-$running-0"
run 0 "$work/tmp.log" --frames 5 --data-dir "$work/tmp-data"
kill "$alive"
alive=""
[ ! -e "$work/tmp-data/userdata.tmp-999999999-0" ] && [ ! -e "$work/tmp-data/preferences.json.tmp-999999998-3" ]
[ -e "$work/tmp-data/campobj.tmp-$running-0" ]

# Pipes and devices where the game reads or writes a file: refused at once, never waited on; writing the
# screenshot or the scene dump to a full disk is a failure (exit 1), not a quiet success.
mkfifo "$work/pipe"
start=$(date +%s)
run 2 "$work/pipe-input.log" --input "$work/pipe" --data-dir "$work/data"
grep -q "is not a regular file" "$work/pipe-input.log"
run 1 "$work/pipe-shot.log" --frames 5 --screenshot "$work/pipe" --data-dir "$work/data"
grep -q "Screenshot: cannot write" "$work/pipe-shot.log"
for option in --screenshot --dump-scene; do
    run 1 "$work/full.log" --frames 5 "$option" /dev/full --data-dir "$work/data"
    grep -q "cannot write \"/dev/full\"" "$work/full.log"
done
[ -c /dev/full ] || { echo "/dev/full was replaced"; exit 1; }
# A pipe as the event file: the game plays on, events are failed sends logged once, and the away report is
# not marked as sent.
mkdir -p "$work/pipe-data/analytics"
mkfifo "$work/pipe-data/analytics/events.jsonl"
run 0 "$work/pipe-events.log" --frames 60 --data-dir "$work/pipe-data"
run 0 "$work/pipe-events2.log" --frames 60 --data-dir "$work/pipe-data"
[ "$(grep -c "could not write event" "$work/pipe-events2.log")" = "1" ] || { echo "not one line"; cat "$work/pipe-events2.log"; exit 1; }
[ -p "$work/pipe-data/analytics/events.jsonl" ]
grep -q 'sessionoverkey"' "$work/pipe-data/preferences.json"
if grep -q 'sessionoverpublished"' "$work/pipe-data/preferences.json"; then echo "a report nobody got is marked sent"; exit 1; fi
[ $(( $(date +%s) - start )) -lt 60 ] || { echo "pipes took too long"; exit 1; }
