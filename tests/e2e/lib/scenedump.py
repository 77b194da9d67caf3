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


def every_object(path):
    """Every object of every scene, each before its children."""
    def walk(o):
        yield o
        for c in o["children"]:
            yield from walk(c)

    for s in json.load(open(path))["scenes"]:
        for o in s["objects"]:
            yield from walk(o)


def board_camera(path):
    """The lobby's board camera object."""
    found = find_objects(path, "Lobby", "Main Camera")
    assert len(found) == 1, found
    assert "TouchCamera" in found[0]["components"], found[0]["components"]
    return found[0]


def board_view(path):
    """The board camera as (x, y, world units per window pixel) for a 540 x 960 window."""
    camera = board_camera(path)
    return camera["position"][:2] + [2 * camera["orthographicSize"] / 960]


def pixel(view, p):
    """The window pixel of a world point."""
    x, y, units = view
    return round((p[0] - x) / units + 270), round(480 - (p[1] - y) / units)


def pan_script(view, p, delay):
    """Input-script lines (after `delay` frames) of a few quick drags that bring world point p to the middle of
    the window; the text ends with the delay of the command that follows."""
    x, y = pixel(view, p)
    dx, dy = 270 - x, 480 - y
    if abs(dx) < 20 and abs(dy) < 20:
        return f"{delay} "
    steps = max(1, int(max(abs(dx) / 420, abs(dy) / 800)) + 1)
    sx, sy = (60 if dx > 0 else 480), (80 if dy > 0 else 880)
    out = f"{delay} "
    for _ in range(steps):
        ex, ey = round(sx + dx / steps), round(sy + dy / steps)
        out += f"down {sx} {sy}\n1 move {sx + (12 if ex >= sx else -12)} {sy}\n"
        for k in range(1, 4):
            out += f"1 move {round(sx + (ex - sx) * k / 3)} {round(sy + (ey - sy) * k / 3)}\n"
        out += f"1 up {ex} {ey}\n4 "
    return out


def positions_with(path, component, scene="Lobby"):
    """World positions of the active objects of the scene that carry the component."""
    doc = json.load(open(path))
    found = []

    def walk(o):
        if component in o["components"] and o["activeInHierarchy"]:
            found.append(o["position"])
        for c in o["children"]:
            walk(c)

    for s in doc["scenes"]:
        if s["name"] == scene:
            for o in s["objects"]:
                walk(o)
    return found


def only_position(path, component):
    """The world position of the one active object carrying the component."""
    found = positions_with(path, component)
    assert len(found) == 1, (path, component, found)
    return found[0]


if __name__ == "__main__":
    # scenedump.py pan DUMP COMPONENT: the start of a script (Play, then the pan) that brings the object to
    #   the middle of the window, as it stood in DUMP.
    # scenedump.py pixel DUMP COMPONENT: the object's window pixel "x y" in DUMP.
    import sys
    what, dump, component = sys.argv[1:4]
    view, at = board_view(dump), only_position(dump, component)
    if what == "pan":
        print("0 tap-ui Play\n" + pan_script(view, at, 240), end="")
    else:
        print(*pixel(view, at))
