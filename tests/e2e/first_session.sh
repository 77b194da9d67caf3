#!/usr/bin/env bash
# A whole first session on a fresh persistent folder, played from one script: the title, Play, the tutorial
# pages, mission 1 cleared by merging, an egg bought in the shop, eggs merged into a dragon in the collection,
# the dragons harvesting, an area unlocked. Then "analytics/events.jsonl" holds the first-session funnel in
# order, each step once, the mission funnel of mission 1 and the records of the game events the session
# caused, each with its keys and values. A second start on the same folder sends no funnel step and reports
# the time away once. The same script runs again in a real window where xvfb-run exists. Screenshots of each
# step are kept in <build>/artefacts/first_session/.
set -euo pipefail
source "$(dirname "$0")/lib/game.sh"
e2e_init "$@"
art="$build/artefacts/first_session"
rm -rf "$art"
mkdir -p "$art"

source "$source_dir/tests/e2e/lib/first_session_script.sh"
# 2026-03-02 09:00 universal time, the start of the session; local times do not depend on the machine.
start=1772442000
export TZ=UTC

run() {  # name, data folder, input script; the rest goes to the game
    local name="$1" data="$2" input="$3"
    shift 3
    "$build/tessaline" --headless --seed 7 --input "$input" --data-dir "$data" "$@" 2> "$name.log" ||
        { cat "$name.log"; exit 1; }
}

check_session() {  # data folder, log, "full" for every check
    python3 - "$@" <<'PY'
import json, sys
data, log, mode = sys.argv[1:]
full = mode == "full"
events = [json.loads(l) for l in open(f"{data}/analytics/events.jsonl")]
def params(e):
    return e.get("params") or {}
def named(name):
    return [e for e in events if e["name"] == name]

steps = [params(e)["STEP"] for e in named("FTUE_FUNNEL_O")]
funnel = ["01. App Launched", "02. Title Screen is Disaplyed", "03. Game Start Button Touched",
          "03-1. Game Start Script Complete", "04. Tutorial 01 Popup Appeared", "05. Tutorial 01 Popup Closed",
          "06. Player Merged for the First Time"]
first_steps = [s for s in steps if s[:2] in ("01", "02", "03", "04", "05", "06")]
assert first_steps == funnel, first_steps
assert steps.count("11-9. Mission 01 Cleared") == 1, steps
assert steps.index("11-9. Mission 01 Cleared") > steps.index(funnel[-1]), steps
first = named("FTUE_FUNNEL_O")[0]
assert first["value"] == 0 and params(first)["TIME_ELAPSED_SINCE_LAST_STEP_IN_SECONDS"] == 0, first

# Key behaviours, each once, in the order the script reaches them.
behaviours = [params(e)["BEHAVIOR"] for e in named("FTUE_KEY_BEHAVIORS_OCCURRED_O")]
assert len(behaviours) == len(set(behaviours)), behaviours
for b in ("Scroll", "Drag Object", "Merge anything", "Zoom Out", "Zoom In") + (("Unlock New Area",) if full else ()):
    assert b in behaviours, (b, behaviours)
assert behaviours.index("Drag Object") < behaviours.index("Merge anything") < behaviours.index("Zoom Out"), \
    behaviours
assert behaviours.index("Zoom Out") < behaviours.index("Zoom In"), behaviours

# Each record with its keys in the order they are set.
context = ["DAYS_SINCE_INSTALL", "IS_FIRST_SESSION", "MISSION_NUMBER_CURRENT", "AREA_NUMBER_UNLOCKABLE_MAX",
           "CURRENT_DRAGON_POWER", "CURRENT_DRAGON_COUNT"]
keys = {
    "FTUE_FUNNEL_O": ["STEP", "DEVICE_MODEL", "TIME_ELAPSED_SINCE_LAUNCH_IN_SECONDS",
                      "TIME_ELAPSED_SINCE_LAST_STEP_IN_SECONDS"],
    "FTUE_KEY_BEHAVIORS_OCCURRED_O": ["SESSION_TIME_SO_FAR", "MISSION_NUMBER_CURRENT", "BEHAVIOR"],
    "FIRST_SESSION_TIME_FUNNEL_5_MIN_O": ["PLAYER_UID", "DEVICE_MODEL", "SESSION_TIME_SO_FAR"],
    "FIRST_SESSION_TIME_FUNNEL_10_MIN_O": ["PLAYER_UID", "DEVICE_MODEL", "SESSION_TIME_SO_FAR"],
    "FIRST_SESSION_TIME_FUNNEL_STRICT_O": ["PLAYER_UID", "DEVICE_MODEL", "SESSION_TIME_SO_FAR",
                                           "DID_EVER_MERGED"],
    "MISSION_CLEARED_O": ["MISSION_NUMBER", "IS_FIRST_SESSION"],
    "MISSION_APPEARED_O": ["MISSION_NUMBER", "IS_FIRST_SESSION"],
    "BEHAVIOR_MERGE_O": ["OBJECT_ID", "OBJECT_CHAIN_ID", "OBJECT_CHAIN_NAME", "MISSION_NUMBER_CURRENT",
                         "IS_FIRST_SESSION"],
    "USED_DRAGON_STAMINA_FOR_O": ["IS_FIRST_SESSION", "DID_PLAYER_ORDER", "OBJECT_ID", "OBJECT_CHAIN_ID",
                                  "OBJECT_CHAIN_NAME"],
    "DEAD_LAND_HEALED_O": ["MISSION_NUMBER_CURRENT", "DEAD_LAND_IN_WHERE", "DID_HEAL_BY_MERGE",
                           "IS_FIRST_SESSION"],
    "AREA_UNLOCKED_O": context[:3] + context[4:] + ["AREA_NUMBER"],
    "BEHAVIOR_EGG_PURCHASED_O": context + ["OBJECT_CHAIN_NAME", "OBJECT_CHAIN_ID", "PRICE_IN_COIN"],
    "BEHAVIOR_DRAGON_MERGED_O": context[:3] + context[4:] + ["CREATURE_CHAIN_ID", "CREATURE_CHAIN_NAME",
                                                             "CREATURE_LEVEL"],
    "BEHAVIOR_DISCOVER_NEW_OBJECT_O": context + ["NEW_OBJECT_CHAIN_ID", "NEW_OBJECT_CHAIN_NAME",
                                                 "NEW_OBJECT_LEVEL"],
    "BEHAVIOR_ALL_CREATURES_ASLEEP_O": context,
    "QUEST_CLEARED_O": ["QUEST_ID"] + context,
    "EARN_CHEST_ISLAND_CHEST_O": ["CHEST_CYCLE_NUMBER"] + context,
    "LAUNCH_FROM_PUSH_NOTI_O": ["WHICH_NOTIFICATION", "MESSAGE"],
}
for e in events:
    assert e["name"] in keys, ("an event of this session that is not expected", e)
    assert list(params(e)) == keys[e["name"]], e
    # Everything in the first session of a first-play player.
    if "IS_FIRST_SESSION" in params(e):
        assert params(e)["IS_FIRST_SESSION"] == "YES", e

# The player id is the install id and never shows in the log.
prefs = json.load(open(f"{data}/preferences.json"))
uids = {params(e)["PLAYER_UID"] for e in events if "PLAYER_UID" in params(e)}
assert len(uids) == 1, uids
[uid] = uids
assert len(uid) == 36 and uid.count("-") == 4, uid
assert uid not in open(log, encoding="utf-8", errors="replace").read(), "the player id is in the log"

# Mission 1: two merges on the island, cleared, then mission 2 rises.
merges = named("BEHAVIOR_MERGE_O")
assert [params(e)["OBJECT_ID"] for e in merges[:2]] == [1400201, 1400101], merges
assert [params(e)["MISSION_NUMBER_CURRENT"] for e in merges[:2]] == [1, 1], merges
[cleared] = named("MISSION_CLEARED_O")
assert params(cleared)["MISSION_NUMBER"] == 1 and cleared["value"] is None, cleared
appeared = named("MISSION_APPEARED_O")
assert [params(e)["MISSION_NUMBER"] for e in appeared] == [2], appeared
assert events.index(cleared) < events.index(appeared[0]), "cleared before the next island"

# Discoveries: each object once.
found = [(params(e)["NEW_OBJECT_CHAIN_ID"], params(e)["NEW_OBJECT_LEVEL"])
         for e in named("BEHAVIOR_DISCOVER_NEW_OBJECT_O")]
assert len(found) == len(set(found)), found

if full:
    # One egg bought: the red dragons' egg at its first price, sent before the egg is on the land.
    [bought] = named("BEHAVIOR_EGG_PURCHASED_O")
    p = params(bought)
    assert (p["OBJECT_CHAIN_ID"], p["OBJECT_CHAIN_NAME"], p["PRICE_IN_COIN"]) == (5001, "Ember Dragon Egg", 30), p
    assert p["CURRENT_DRAGON_COUNT"] == 1 and bought["value"] == p["DAYS_SINCE_INSTALL"] == 0, bought
    # Eggs merged in the collection hatch a dragon and send no creature merge.
    assert not named("BEHAVIOR_DRAGON_MERGED_O"), named("BEHAVIOR_DRAGON_MERGED_O")
    # The area: its key behaviour first, then the area with the two dragons' power.
    [area] = named("AREA_UNLOCKED_O")
    p = params(area)
    assert p["AREA_NUMBER"] == 2 and p["CURRENT_DRAGON_COUNT"] == 2, area
    assert p["CURRENT_DRAGON_POWER"] > params(bought)["CURRENT_DRAGON_POWER"], (bought, area)
    assert area["value"] == p["DAYS_SINCE_INSTALL"] == 0, area
    unlock = [e for e in named("FTUE_KEY_BEHAVIORS_OCCURRED_O") if params(e)["BEHAVIOR"] == "Unlock New Area"]
    assert events.index(unlock[0]) == events.index(area) - 1, "the key behaviour right before the area"
    harvests = named("USED_DRAGON_STAMINA_FOR_O")
    # By position: two harvests of the same object are equal records.
    harvested_at = [i for i, e in enumerate(events) if e["name"] == "USED_DRAGON_STAMINA_FOR_O"]
    assert any(i > events.index(bought) for i in harvested_at), "no harvest after the hatch"
    for h in harvests:
        p = params(h)
        assert p["DID_PLAYER_ORDER"] in ("YES", "NO"), h
        assert p["OBJECT_CHAIN_ID"] == (p["OBJECT_ID"] - 1000000) // 100, h
        assert h["value"] in (0, 1), h

# The time funnels report n x 5 seconds in their n-th report.
for name in ("FIRST_SESSION_TIME_FUNNEL_5_MIN_O", "FIRST_SESSION_TIME_FUNNEL_10_MIN_O",
             "FIRST_SESSION_TIME_FUNNEL_STRICT_O"):
    reports = named(name)
    assert reports, name
    assert [params(e)["SESSION_TIME_SO_FAR"] for e in reports] == [5 * (i + 1) for i in range(len(reports))]
strict = named("FIRST_SESSION_TIME_FUNNEL_STRICT_O")
assert params(strict[0])["DID_EVER_MERGED"] == "NO" and params(strict[-1])["DID_EVER_MERGED"] == "YES"
assert not named("SECOND_SESSION_STARTED_O"), "no time away in the first session"
PY
}

check_second() {  # data folder, number of first-session events
    python3 - "$@" <<'PY'
import json, sys
data, before = sys.argv[1], int(sys.argv[2])
events = [json.loads(l) for l in open(f"{data}/analytics/events.jsonl")][before:]
names = [e["name"] for e in events]
assert "FTUE_FUNNEL_O" not in names, names
assert "FTUE_KEY_BEHAVIORS_OCCURRED_O" not in names, names
assert not any(n.startswith("FIRST_SESSION_TIME_FUNNEL") for n in names), names
seconds = [e for e in events if e["name"] == "SECOND_SESSION_STARTED_O"]
assert len(seconds) == 1, names
p = seconds[0]["params"]
assert list(p) == ["TIME_PASSED_SINCE_LEFT_IN_SEC", "TIME_PASSED_SINCE_LEFT_IN_MIN",
                   "TIME_PASSED_SINCE_LEFT_IN_HOUR"], p
s = p["TIME_PASSED_SINCE_LEFT_IN_SEC"]
assert 0 <= s < 600 and p["TIME_PASSED_SINCE_LEFT_IN_MIN"] == s // 60, p
assert seconds[0]["value"] == s, seconds[0]
for e in events:
    if "IS_FIRST_SESSION" in (e.get("params") or {}):
        assert e["params"]["IS_FIRST_SESSION"] == "NO", e
launches = [e for e in events if e["name"] == "LAUNCH_FROM_PUSH_NOTI_O"]
assert len(launches) == 1 and launches[0]["value"] is None, launches
assert launches[0]["params"] == {"WHICH_NOTIFICATION": "Unknown", "MESSAGE": "Unknown"}, launches
prefs = json.load(open(f"{data}/preferences.json"))
assert prefs["LocalUser_sessionoverpublished"]["value"] == 1, prefs["LocalUser_sessionoverpublished"]
PY
}

session_script "" > session.txt
run session data session.txt --clock "$start"
cp ./*.png "$art/"
check_session data session.log full
grep -q "IsFirstPlayUser : True" session.log

# The same player comes back, opening the game from a reminder: a second session.
count=$(wc -l < data/analytics/events.jsonl)
printf '90 tap-ui Play\n240 screenshot 15_second_session.png\n' > second.txt
# Five minutes after the session's frames (tap-ui waits and taps add a little to them).
back=$(awk -v start="$start" '{ n += $1 } END { print start + int(n / 60) + 300 }' session.txt)
run second data second.txt --from-notification 3 --clock "$back"
cp 15_second_session.png "$art/"
grep -q "IsFirstPlayUser : False" second.log
check_second data "$count"
# Later starts never report the time away again.
count=$(wc -l < data/analytics/events.jsonl)
run third data second.txt --clock $((back + 3600))
python3 - data "$count" <<'PY'
import json, sys
data, before = sys.argv[1], int(sys.argv[2])
names = [json.loads(l)["name"] for l in open(f"{data}/analytics/events.jsonl")][before:]
for name in ("SECOND_SESSION_STARTED_O", "FTUE_FUNNEL_O", "LAUNCH_FROM_PUSH_NOTI_O"):
    assert name not in names, names
PY

# The same script in a real window.
if command -v xvfb-run > /dev/null; then
    # The window steps fixed frames from the same --clock, but loads the title in real time, so the dragons
    # may roam on another timeline and stand over the coin the script taps: the window plays the session up
    # to the return to the player's land.
    session_script "window_" | sed '/tap-cell 19 18/,$d' > window.txt
    # The X11, D-Bus and GL driver libraries keep small allocations to process exit.
    export ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=0"
    # Play may take longer to show in a window: room for tap-ui's wait.
    frames=$(awk '{ n += $1 } END { print n + 700 }' window.txt)
    env -u SDL_VIDEODRIVER xvfb-run -a -s "-screen 0 800x1000x24" \
        "$build/tessaline" --seed 7 --clock "$start" --frames "$frames" --input window.txt --data-dir window-data \
        2> window.log || { cat window.log; exit 1; }
    grep -q "video driver x11" window.log || { echo "not an X11 window"; cat window.log; exit 1; }
    cp window_*.png "$art/"
    check_session window-data window.log window
else
    echo "xvfb-run not found: the window run is skipped"
fi
