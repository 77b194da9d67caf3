#!/usr/bin/env python3
"""Fails when a source file includes a header of a higher layer.

The layers, lowest first: engine, framework, data, analytics, board, creatures, ui, then scenes and content
side by side, then app. A file may include its own layer and the ones below. The lines of the tolerated
file (``including-file -> included-file``) are known upward includes still waiting to be turned into calls
through a service; a tolerated line that no longer occurs is reported too, so the list only shrinks.

Usage: check_layers.py SOURCE_DIR TOLERATED_FILE [STAMP_FILE]
       check_layers.py SOURCE_DIR TOLERATED_FILE --prune   (drops the tolerated lines that no longer occur)
"""
import pathlib
import re
import sys

LAYERS = [["engine"], ["framework"], ["data"], ["analytics"], ["board"], ["creatures"], ["ui"],
          ["scenes", "content"], ["app"]]
RANK = {folder: rank for rank, folders in enumerate(LAYERS) for folder in folders}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".inl"}


def layer_of(path):
    return RANK.get(path.split("/", 1)[0])


def read_tolerated(path):
    entries = set()
    for number, line in enumerate(pathlib.Path(path).read_text(encoding="utf-8").splitlines(), 1):
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        parts = [part.strip() for part in line.split("->")]
        if len(parts) != 2 or not all(parts):
            sys.exit(f"{path}:{number}: expected 'including-file -> included-file', got '{line}'")
        entries.add((parts[0], parts[1]))
    return entries


def upward_includes(root):
    found = set()
    for folder in RANK:
        for source in sorted((root / folder).rglob("*")):
            if source.suffix not in SUFFIXES or not source.is_file():
                continue
            name = source.relative_to(root).as_posix()
            own = layer_of(name)
            for included in INCLUDE.findall(source.read_text(encoding="utf-8", errors="replace")):
                target = layer_of(included)
                if target is not None and target > own:
                    found.add((name, included))
    return found


def prune(path, found):
    kept = []
    for line in pathlib.Path(path).read_text(encoding="utf-8").splitlines():
        entry = line.split("#", 1)[0].strip()
        if entry and tuple(part.strip() for part in entry.split("->")) not in found:
            continue
        kept.append(line)
    pathlib.Path(path).write_text("".join(line + "\n" for line in kept), encoding="utf-8")
    return 0


def main(argv):
    if len(argv) not in (3, 4):
        sys.exit(__doc__)
    root = pathlib.Path(argv[1])
    tolerated = read_tolerated(argv[2])
    found = upward_includes(root)
    if len(argv) == 4 and argv[3] == "--prune":
        return prune(argv[2], found)
    failed = False
    for name, included in sorted(found - tolerated):
        print(f"{name}: includes {included}, a higher layer", file=sys.stderr)
        failed = True
    for name, included in sorted(tolerated - found):
        print(f"{argv[2]}: '{name} -> {included}' no longer occurs; remove the line", file=sys.stderr)
        failed = True
    if failed:
        return 1
    if len(argv) == 4:
        pathlib.Path(argv[3]).write_text(f"{len(tolerated)} tolerated upward includes\n", encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
