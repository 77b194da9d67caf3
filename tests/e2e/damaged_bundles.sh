#!/usr/bin/env bash
# Installed table bundles that are damaged (a flipped bit, a cut file, a missing manifest, two bundles
# swapped, the folder replaced by a file, a bundle or a manifest replaced by a folder, which is kept aside) are
# installed again by the next start, with one summary line,
# and every table loads.
set -euo pipefail
source "$(dirname "$0")/lib/game.sh"
e2e_init "$@"
data="$work/data"
bundles="$data/JsonData"

start() {  # log file
    "$build/tessaline" --headless --frames 150 --data-dir "$data" 2> "$1"
}

tables_loaded() {  # log file
    if grep -Eq 'json is null|Parse error|design tables did not load' "$1"; then
        echo "tables failed to load:"; cat "$1"; exit 1
    fi
}

start "$work/first.log"
tables_loaded "$work/first.log"
[ -f "$bundles/objecttables" ] || { echo "no bundles installed"; exit 1; }

flip_byte() {  # file, offset
    local byte
    byte=$(od -An -tu1 -j "$2" -N1 "$1" | tr -d ' ')
    printf "$(printf '\\%03o' $(( byte ^ 1 )))" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}

damage() {  # case
    case "$1" in
        bit_flip) flip_byte "$bundles/objecttables" 100 ;;
        truncated) truncate -s 40 "$bundles/worldtables" ;;
        manifest_bit_flip) flip_byte "$bundles/stringtable.manifest" 20 ;;
        missing) rm "$bundles/worldtables" ;;
        swapped)
            mv "$bundles/objecttables" "$work/swap"
            mv "$bundles/worldtables" "$bundles/objecttables"
            mv "$work/swap" "$bundles/worldtables" ;;
        folder_is_a_file) rm -rf "$bundles"; echo junk > "$bundles" ;;
        bundle_is_a_folder) rm "$bundles/objecttables"; mkdir -p "$bundles/objecttables/inner" ;;
        manifest_is_a_folder) rm "$bundles/worldtables.manifest"; mkdir "$bundles/worldtables.manifest" ;;
    esac
}

for kind in bit_flip truncated manifest_bit_flip missing swapped folder_is_a_file bundle_is_a_folder \
    manifest_is_a_folder; do
    damage "$kind"
    start "$work/$kind.log"
    count=$(grep -c 'installed again' "$work/$kind.log" || true)
    [ "$count" = "1" ] || { echo "$kind: $count summary lines"; cat "$work/$kind.log"; exit 1; }
    tables_loaded "$work/$kind.log"
    case "$kind" in
        bundle_is_a_folder)
            [ -d "$bundles/objecttables.corrupt-1/inner" ] && [ -f "$bundles/objecttables" ] ||
                { echo "$kind: the folder was not kept aside"; ls -la "$bundles"; exit 1; } ;;
        manifest_is_a_folder)
            [ -d "$bundles/worldtables.manifest.corrupt-1" ] && [ -f "$bundles/worldtables.manifest" ] ||
                { echo "$kind: the folder was not kept aside"; ls -la "$bundles"; exit 1; } ;;
    esac
    start "$work/$kind.after.log"
    if grep -q 'installed again' "$work/$kind.after.log"; then
        echo "$kind: repaired again on the next start"; cat "$work/$kind.after.log"; exit 1
    fi
    tables_loaded "$work/$kind.after.log"
done
