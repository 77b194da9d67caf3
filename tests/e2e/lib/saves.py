"""Reads and edits the saves of a data folder, for the end-to-end checks."""
import json


def load(folder, name):
    """One save of the folder, parsed."""
    return json.load(open(f"{folder}/{name}"))


def store(folder, name, doc):
    json.dump(doc, open(f"{folder}/{name}", "w"))


def flags(folder):
    """The saved key-value pairs ("keyvaluepair") as a dict."""
    return {kv["key"]: kv["value"] for kv in load(folder, "keyvaluepair")["listKeyValues"]}


def mark_seen(folder, *keys):
    """Saves the tutorial pages of these keys as seen, so none of them covers the screen."""
    doc = load(folder, "keyvaluepair")
    doc["listKeyValues"] += [{"key": key, "value": "99"} for key in keys]
    store(folder, "keyvaluepair", doc)


def drop_island(folder, level):
    """The saves as a cleared island leaves them at that mission level: no mission record, no mission cell and
    no object on one."""
    user = load(folder, "userdata")
    user["_missionlevel"] = level
    store(folder, "userdata", user)
    camp = load(folder, "campdata")
    camp["_listMissionData"] = []
    island = {(c["x"], c["y"]) for c in camp["listCells"] if c["isMissionCell"]}
    camp["listCells"] = [c for c in camp["listCells"] if not c["isMissionCell"]]
    store(folder, "campdata", camp)
    objs = load(folder, "campobj")
    objs["listObjects"] = [o for o in objs["listObjects"] if (o["x"], o["y"]) not in island]
    store(folder, "campobj", objs)


def open_next_island_in(folder, seconds):
    """The next island's open time ("nmot"): local-time ticks of now + seconds."""
    import time
    now = time.time()
    ticks = 621355968000000000 + int((now + time.localtime(now).tm_gmtoff + seconds) * 10_000_000)
    prefs = json.load(open(f"{folder}/preferences.json"))
    prefs["LocalUser_nmot"] = {"type": "string", "value": str(ticks)}
    json.dump(prefs, open(f"{folder}/preferences.json", "w"), indent=4)
