"""Lays out the open area of a saved board for a merge scenario.

board_layout.py DATA_DIR LAYOUT_JSON
LAYOUT_JSON: {"objects": [[objectID, x, y], ...], "dead": [[x, y], ...], "fill": objectID or null}
Every saved object is replaced by the layout's; "fill" covers every other open cell of area 1.
"""
import json
import sys

data, layout = sys.argv[1], json.loads(sys.argv[2])
objects = json.load(open(f"{data}/campobj"))
template = dict(objects["listObjects"][0])
cells = json.load(open(f"{data}/campdata"))
open_cells = [(c["x"], c["y"]) for c in cells["listCells"] if c["areaid"] == 1 and not c["isdisabled"]]

placed = [tuple(o) for o in layout.get("objects", [])]
taken = {(x, y) for _, x, y in placed}
if layout.get("fill"):
    placed += [(layout["fill"], x, y) for (x, y) in sorted(open_cells, key=lambda c: (c[1], c[0]))
               if (x, y) not in taken]
records = []
for uid, (oid, x, y) in enumerate(placed, start=1):
    r = json.loads(json.dumps(template))
    r.update({"uid": uid, "objectID": oid, "x": x, "y": y})
    records.append(r)
objects["listObjects"] = records
json.dump(objects, open(f"{data}/campobj", "w"))

dead = {tuple(c) for c in layout.get("dead", [])}
for c in cells["listCells"]:
    if (c["x"], c["y"]) in dead:
        c.update({"isRequiredHeal": True, "intRequiredHeal": 3, "intCurrentHeal": 0})
json.dump(cells, open(f"{data}/campdata", "w"))
