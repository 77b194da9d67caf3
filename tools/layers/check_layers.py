#!/usr/bin/env python3
"""Fails when a source file includes a header of a higher layer.

The layers, lowest first: engine, framework, data, analytics, board, creatures, ui, then scenes, content and
the development test components side by side, then app. A file may include its own layer and the ones below.
A lower layer that must reach a higher one declares a typed interface that the higher one implements.

Usage: check_layers.py SOURCE_DIR [STAMP_FILE]
"""
import pathlib
import re
import sys

LAYERS = [["engine"], ["framework"], ["data"], ["analytics"], ["board"], ["creatures"], ["ui"],
          ["scenes", "content", "devtest"], ["app"]]
RANK = {folder: rank for rank, folders in enumerate(LAYERS) for folder in folders}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".inl"}


def layer_of(path):
    return RANK.get(path.split("/", 1)[0])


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


def main(argv):
    if len(argv) not in (2, 3):
        sys.exit(__doc__)
    found = upward_includes(pathlib.Path(argv[1]))
    for name, included in sorted(found):
        print(f"{name}: includes {included}, a higher layer", file=sys.stderr)
    if found:
        return 1
    if len(argv) == 3:
        pathlib.Path(argv[2]).write_text("no include runs up a layer\n", encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
