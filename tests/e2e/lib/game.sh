# Set-up shared by the end-to-end scripts. Source it, then call e2e_init with the script's arguments:
#
#   set -euo pipefail
#   source "$(dirname "$0")/lib/game.sh"
#   e2e_init "$@"
#
# e2e_init BUILD SOURCE    sets build, source_dir and work (a fresh folder, removed when the script exits),
#                          moves into work and lets python find the helpers of this folder
# e2e_on_exit COMMAND      runs COMMAND (shell text) when the script exits, before work is removed
# e2e_need_display         ends the script as skipped (exit $E2E_SKIP, a skip to ctest) when xvfb-run is
#                          missing or no X server starts under it
# seed_data DIR [SAVE...]  DIR holds copies of the packaged starting saves: the seven, or those named
# back_to_land             input-script lines (each after a few frames) that pan a 540 x 960 view from
#                          mission 1's island, where a first play's camera goes as the island rises, back to
#                          the start view, by drags that start on open water
# run_game NAME SCRIPT [OPTION...]
#                          runs the game headless on the input script SCRIPT, on the data folder $data
#                          (default $work/data) unless an option gives --data-dir, with the scene dumped
#                          to NAME.json and the log in NAME.log; a run that fails prints its log and ends
#                          the script. The run keeps the game's own clock from the system time; where the
#                          script sets e2e_clock (Unix seconds) and no option gives --clock, the run starts
#                          at e2e_clock instead, which then moves on by an hour, so that runs on one folder
#                          follow each other in time and replay exactly
# e2e_fail MESSAGE [LOG]   prints the message (and the log, when given) and ends the script

E2E_SAVES=(userdata campdata campobj campcreature discover userbehaviour keyvaluepair)
E2E_SKIP=77
_e2e_exit_steps=()

e2e_init() {
    build="$1"
    source_dir="${2:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)}"
    work="$(mktemp -d)"
    trap _e2e_exit EXIT
    cd "$work"
    export PYTHONPATH="$source_dir/tests/e2e/lib"
    # Local times of the game do not depend on the machine's zone.
    export TZ=UTC
    e2e_clock=""
}

e2e_on_exit() {
    _e2e_exit_steps+=("$1")
}

_e2e_exit() {
    local step
    for step in "${_e2e_exit_steps[@]}"; do
        eval "$step" || true
    done
    rm -rf "$work"
}

e2e_need_display() {
    if ! command -v xvfb-run > /dev/null; then
        echo "xvfb-run not found: skipped"
        exit "$E2E_SKIP"
    fi
    if ! xvfb-run -a -s "-screen 0 64x64x24" true > /dev/null 2>&1; then
        echo "no X server starts under xvfb-run: skipped"
        exit "$E2E_SKIP"
    fi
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

e2e_fail() {
    echo "$1"
    [ -z "${2:-}" ] || cat "$2"
    exit 1
}

back_to_land() {
    printf '5 down 20 650\n1 move 20 638\n1 move 20 450\n1 move 20 275\n1 up 20 275\n'
    printf '5 down 20 650\n1 move 20 638\n1 move 20 450\n1 move 20 246\n1 up 20 246\n'
    local i
    for i in 1 2 3; do printf '5 down 520 200\n1 move 508 200\n1 move 270 200\n1 move 16 200\n1 up 16 200\n'; done
    printf '5 down 520 200\n1 move 508 200\n1 move 270 200\n1 move 73 200\n1 up 73 200\n'
}

# land_after_page FILE     puts back_to_land into the input script FILE after its first close of a page
#                          ("240 tap-ui ButtonPlay", the first island's page)
land_after_page() {
    local file="$1" pan
    pan="$(back_to_land)"
    python3 - "$file" "$pan" <<'PY'
import sys
path, pan = sys.argv[1], sys.argv[2]
lines = open(path).read().split("\n")
at = lines.index("240 tap-ui ButtonPlay") + 1
open(path, "w").write("\n".join(lines[:at] + pan.split("\n") + lines[at:]))
PY
}
