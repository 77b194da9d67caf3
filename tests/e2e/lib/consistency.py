"""The saves of a data folder after a kill: what the next start will load must be one consistent game."""
import json
import os
import sys


def load(data, name):
    """A save or, when it does not parse, its backup; None when neither does."""
    for path in (f"{data}/{name}", f"{data}/{name}.bak"):
        try:
            with open(path) as f:
                return json.load(f)
        except (OSError, ValueError):
            pass
    return None


def check(data, coins_before, label, mode="rise"):
    """Asserts the folder's saves hold one consistent game; answers its coins (coins_before when nothing
    was saved yet). The island records by mode: "rise", killed while islands only rose (a record newer than
    the level is adopted at the next start, an older one never stays); "any", killed at any moment (a kill
    inside a clear may also leave the old island's record, which the next start removes); "settled", saved by
    a start that loaded them (a record is the level's own)."""
    if not os.path.exists(f"{data}/userdata") and not os.path.exists(f"{data}/userdata.bak"):
        return coins_before  # killed before the first save
    user, camp, objs = load(data, "userdata"), load(data, "campdata"), load(data, "campobj")
    assert user is not None and camp is not None, (label, "a save and its backup are both unreadable")
    level = user["_missionlevel"]
    missions = [m["uid"] for m in camp["_listMissionData"]]
    cells = [c for c in camp["listCells"] if c["isMissionCell"]]
    if mode == "rise":
        assert all(u >= level for u in missions), (label, level, missions)
    if mode == "settled":
        assert missions in ([], [level]), (label, "island records of another level", level, missions)
    assert len(missions) <= 1, (label, missions)
    assert all(c["areaid"] in missions for c in cells), (label, "ghost mission cells")
    spots = [(c["x"], c["y"]) for c in cells]
    assert len(spots) == len(set(spots)), (label, "a mission cell bound twice")
    if objs is not None:
        placed = [(o["x"], o["y"]) for o in objs["listObjects"] if o["x"] >= 0]
        assert len(placed) == len(set(placed)), (label, "two objects on one cell")
    assert user["_coin"] >= coins_before, (label, user["_coin"], coins_before)
    return user["_coin"]


if __name__ == "__main__":
    # consistency.py DATA COINS_BEFORE LABEL [rise|any|settled]: prints the folder's coins.
    print(check(sys.argv[1], int(sys.argv[2]), sys.argv[3], *sys.argv[4:5]))
