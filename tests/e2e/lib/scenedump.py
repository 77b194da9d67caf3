"""Reads a --dump-scene file, for the end-to-end checks."""
import json


def find_objects(path, scene, name):
    """Every object of that name in the scene, at any depth."""
    doc = json.load(open(path))
    found = []

    def walk(o):
        if o["name"] == name:
            found.append(o)
        for c in o["children"]:
            walk(c)

    for s in doc["scenes"]:
        if s["name"] == scene:
            for o in s["objects"]:
                walk(o)
    return found


def board_camera(path):
    """The lobby's board camera object."""
    found = find_objects(path, "Lobby", "Main Camera")
    assert len(found) == 1, found
    assert "TouchCamera" in found[0]["components"], found[0]["components"]
    return found[0]
