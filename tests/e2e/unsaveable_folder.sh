#!/usr/bin/env bash
# A folder made read-only or full mid-play (a small tmpfs in a private mount namespace): nothing already on
# disk is lost, one log line per file says which copy holds the last progress, the player sees the notice
# (a toast), and the run exits 5. A start with room again reads everything back.
set -euo pipefail
source "$(dirname "$0")/lib/game.sh"
e2e_init "$@"

unshare -rm true 2>/dev/null || { echo "no private mount namespace here (unshare -rm): skipped"; exit "$E2E_SKIP"; }
seed_data played
printf '0 tap-ui Play\n120 key escape\n' > first.txt
data="$work/played" run_game first first.txt --seed 3

# Once the lobby is up the shell makes the folder read-only (a remount) or fills it; the pause then saves
# (and fails), the toast shows, and the quit saves (and fails) again.
cat > midplay.txt <<'TXT'
0 tap-ui Play
1200 pause
30 resume
10 screenshot notice.png
150 screenshot later.png
30 key escape
TXT
cat > midplay.sh <<'SH'
set -euo pipefail
build="$1" kind="$2"
mount -t tmpfs -o size=8m tmpfs "mnt-$kind"
cp -r played "mnt-$kind/data"
env -u DISPLAY -u WAYLAND_DISPLAY "$build/tessaline" --headless --input midplay.txt --seed 3 \
    --data-dir "mnt-$kind/data" 2> "$kind.log" &
game=$!
for _ in $(seq 1 2400); do
    grep -q 'CampEngine::init' "$kind.log" && break
    sleep 0.05
done
grep -q 'CampEngine::init' "$kind.log" || { kill "$game"; echo "the lobby never came up"; exit 90; }
if [ "$kind" = readonly ]; then
    mount -o remount,ro "mnt-$kind"
else
    dd if=/dev/zero of="mnt-$kind/filler" bs=64k status=none 2>/dev/null || true
fi
mkdir -p "$kind-before"
cp "mnt-$kind"/data/* "$kind-before/" 2>/dev/null || true
set +e
wait "$game"
rc=$?
set -e
rm -f "mnt-$kind/filler"
mkdir -p "$kind-after"
cp -r "mnt-$kind"/data/. "$kind-after/"
exit "$rc"
SH

for kind in readonly full; do
    mkdir -p "mnt-$kind"
    set +e
    unshare -rm bash midplay.sh "$build" "$kind"
    rc=$?
    set -e
    [ "$rc" = 5 ] || e2e_fail "$kind: exit $rc, expected 5" "$kind.log"
    python3 - "$kind" <<'PY'
import collections, json, os, re, sys
kind = sys.argv[1]
log = open(f"{kind}.log").read()
# One line per file that could not be written, however often it was tried; it says which copy holds what.
lines = [l for l in log.splitlines() if "was not written" in l]
files = collections.Counter(re.search(r"SaveFileStore: (\S+) was not written", l).group(1) for l in lines)
assert all(n == 1 for n in files.values()), lines
assert sum("[Preferences] not saved" in l for l in log.splitlines()) == 1, log
# The player is told once.
assert sum("Toast: Progress cannot be saved" in l for l in log.splitlines()) == 1, log
names = ("userdata", "campdata", "campobj", "campcreature", "discover", "userbehaviour", "keyvaluepair")
def last_copy(folder, name):
    path = f"{folder}/{name}"
    return json.load(open(path if os.path.exists(path) else path + ".bak"))
if kind == "readonly":
    # The main copy could not become the backup: it still holds the last copy, and nothing changed on disk.
    assert len(lines) == len(names), lines
    assert all("the main copy still holds the last copy" in l for l in lines), lines
    for name in names:
        assert last_copy("readonly-after", name) == last_copy("readonly-before", name), name
else:
    # A save replaces its backup, whose room it then takes: saves mostly go on, the preferences (no
    # backup) do not. A save that failed says where its last copy is, and every save reads back whole.
    assert all("holds the last copy" in l for l in lines), lines
    for name in names:
        assert last_copy("full-after", name), name
PY
    # The notice: a dark band with white text near the bottom, gone two seconds later.
    python3 - <<'PY'
from pngread import load_png
w, h, notice = load_png("notice.png")
_, _, later = load_png("later.png")
band = [(x, y) for x in range(w // 5, w * 4 // 5) for y in range(int(h * 0.91), int(h * 0.95))]
dark = sum(1 for p in band if max(notice(*p)) < 70 and notice(*p) != later(*p))
white = sum(1 for p in band if min(notice(*p)) > 200 and notice(*p) != later(*p))
assert dark > len(band) // 4 and white > 50, (dark, white, len(band))
PY
    mv notice.png "notice-$kind.png"
done

# A start on the full folder's copy, with room again, reads everything back and exits 0.
cp -r full-after refilled
data="$work/refilled" run_game refilled first.txt --seed 3
python3 - <<'PY'
import json, os
from saves import load
before = "full-before/userdata" if os.path.exists("full-before/userdata") else "full-before/userdata.bak"
assert load("refilled", "userdata")["_coin"] == json.load(open(before))["_coin"]
PY
