# Set-up shared by the end-to-end scripts. Source it, then call e2e_init with the script's arguments:
#
#   set -euo pipefail
#   source "$(dirname "$0")/lib/game.sh"
#   e2e_init "$@"
#
# e2e_init BUILD SOURCE    sets build, source_dir and work (a fresh folder, removed when the script exits),
#                          moves into work and lets python find the helpers of this folder
# seed_data DIR [SAVE...]  DIR holds copies of the packaged starting saves: the seven, or those named
# run_game NAME SCRIPT [OPTION...]
#                          runs the game headless on the input script SCRIPT, on the data folder $data
#                          (default $work/data) unless an option gives --data-dir, with the scene dumped
#                          to NAME.json and the log in NAME.log; a run that fails prints its log and ends
#                          the script. The run keeps the game's own clock from the system time; where the
#                          script sets e2e_clock (Unix seconds) and no option gives --clock, the run starts
#                          at e2e_clock instead, which then moves on by an hour, so that runs on one folder
#                          follow each other in time and replay exactly

E2E_SAVES=(userdata campdata campobj campcreature discover userbehaviour keyvaluepair)

e2e_init() {
    build="$1"
    source_dir="${2:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)}"
    work="$(mktemp -d)"
    # shellcheck disable=SC2064  # the folder is known now
    trap "rm -rf '$work'" EXIT
    cd "$work"
    export PYTHONPATH="$source_dir/tests/e2e/lib"
    # Local times of the game do not depend on the machine's zone.
    export TZ=UTC
    e2e_clock=""
}


seed_data() {
    local dir="$1"
    shift
    local saves=("$@")
    [ "${#saves[@]}" -gt 0 ] || saves=("${E2E_SAVES[@]}")
    mkdir -p "$dir"
    local name
    for name in "${saves[@]}"; do
        cp "$source_dir/assets/initial/$name" "$dir/"
    done
}

run_game() {
    local name="$1" script="$2"
    shift 2
    local folder=(--data-dir "${data:-$work/data}") clock=() option
    [ -z "${e2e_clock:-}" ] || clock=(--clock "$e2e_clock")
    for option in "$@"; do
        [ "$option" != --data-dir ] || folder=()
        [ "$option" != --clock ] || clock=()
    done
    [ "${#clock[@]}" = 0 ] || e2e_clock=$((e2e_clock + 3600))
    env -u DISPLAY -u WAYLAND_DISPLAY "$build/tessaline" --headless --input "$script" \
        --dump-scene "$name.json" "${folder[@]}" "${clock[@]}" "$@" 2> "$name.log" || {
        echo "the game failed on $script (exit $?); its log:"
        cat "$name.log"
        exit 1
    }
}
