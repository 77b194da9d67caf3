#!/usr/bin/env bash
# The committed art sources are what the art generator writes: every SVG the same, none missing, none extra.
set -euo pipefail
source "$(dirname "$0")/lib/game.sh"
e2e_init "$@"
PYTHONDONTWRITEBYTECODE=1 python3 "$source_dir/tools/artgen/artgen.py" "$work/art" > /dev/null
if ! diff -r "$work/art" "$source_dir/assets/art" > diff.txt; then
    echo "assets/art differs from what tools/artgen/artgen.py writes (run it and commit the result):"
    head -40 diff.txt
    exit 1
fi
