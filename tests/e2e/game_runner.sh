#!/usr/bin/env bash
# The shared set-up of the end-to-end scripts: a seeded data folder holds the packaged saves, a game run
# writes its dump and log and the saves of the folder it is given, a run that fails fails the script with
# its log shown, and the work folder is gone once the script ends.
set -euo pipefail
lib="$(cd "$(dirname "$0")" && pwd)/lib/game.sh"
source "$lib"
e2e_init "$@"

seed_data data
for name in userdata campdata campobj campcreature discover userbehaviour keyvaluepair; do
    cmp -s "$source_dir/assets/initial/$name" "data/$name" || { echo "seed_data: $name not copied"; exit 1; }
done
seed_data some campobj userdata
[ "$(ls some | sort | tr '\n' ' ')" = "campobj userdata " ] || { echo "seed_data: $(ls some)"; exit 1; }

# A run on another folder leaves $data alone.
printf '0 tap-ui Play\n30 pause\n' > play.txt
before=$(md5sum data/userdata)
run_game play play.txt --seed 3 --data-dir "$work/other"
[ -s play.json ] && [ -s play.log ] || { echo "no dump or log"; exit 1; }
grep -q '"scenes"' play.json || { echo "not a scene dump"; exit 1; }
[ -s other/campobj ] || { echo "the given folder holds no saves"; exit 1; }
[ "$(md5sum data/userdata)" = "$before" ] || { echo "\$data was written"; exit 1; }
data="$work/mine" run_game mine play.txt
[ -s mine/userdata ] || { echo "\$data was not used"; exit 1; }

# A run that fails ends the script with the game's own message; the script's later lines never run.
printf '0 jump 4 4\n' > bad.txt
set +e
out=$(run_game bad bad.txt; echo "went on")
rc=$?
set -e
[ "$rc" = 1 ] || { echo "a failed run gave $rc"; exit 1; }
case "$out" in
*"went on"*) echo "the script went on after a failed run"; exit 1 ;;
esac
grep -qF 'unknown command "jump"' <<< "$out" || { echo "the log was not shown: $out"; exit 1; }

# The work folder goes with the script, whatever its end.
for end in "exit 0" "exit 1" "false"; do
    folder=$(bash -c "set -euo pipefail; source '$lib'; e2e_init '$build' '$source_dir'; pwd; $end" || true)
    [ -n "$folder" ] && [ ! -e "$folder" ] || { echo "after '$end': $folder left behind"; exit 1; }
done
echo "game_runner: ok"
