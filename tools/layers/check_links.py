#!/usr/bin/env python3
"""Fails when a library calls up a layer: an object file that needs a symbol which only a higher layer defines.

An include that runs up a layer is caught before compiling (check_layers.py); this catches the same call made
without one (a local declaration, or a header of the own layer whose definitions live higher up).

Usage: check_links.py STAMP_FILE RANK:ARCHIVE...   (equal ranks sit side by side and may call each other)
"""
import pathlib
import subprocess
import sys

DEFINED_WEAK = {"W", "V", "u", "i"}


def read_symbols(archive):
    """(defined names, {member: needed names}) of the archive's global symbols."""
    out = subprocess.run(["nm", "-g", "-P", archive], check=True, capture_output=True, text=True).stdout
    defined, needed, member = set(), {}, None
    for line in out.splitlines():
        if line.endswith("]:") and "[" in line:
            member = line[line.rindex("[") + 1:-2]
            continue
        fields = line.split()
        if len(fields) < 2:
            continue
        name, kind = fields[0], fields[1]
        if kind == "U":
            needed.setdefault(member, set()).add(name)
        elif kind.isupper() or kind in DEFINED_WEAK:
            defined.add(name)
    return defined, needed


def demangle(names):
    out = subprocess.run(["c++filt"], input="\n".join(names), capture_output=True, text=True).stdout
    return out.splitlines() if out else names


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    layers = []
    for arg in argv[2:]:
        rank, _, archive = arg.partition(":")
        defined, needed = read_symbols(archive)
        layers.append((int(rank), pathlib.Path(archive).name, defined, needed))
    failed = False
    for rank, name, _, needed in layers:
        own_or_below = set().union(*(d for r, _, d, _ in layers if r <= rank))
        higher = {}
        for r, other, defined, _ in layers:
            if r > rank:
                for symbol in defined - own_or_below:
                    higher.setdefault(symbol, other)
        for member, symbols in sorted(needed.items()):
            up = sorted(symbols & higher.keys())
            for symbol, readable in zip(up, demangle(up)):
                print(f"{name}({member}): calls {readable}, defined higher up in {higher[symbol]}", file=sys.stderr)
                failed = True
    if failed:
        return 1
    pathlib.Path(argv[1]).write_text(f"{len(layers)} libraries call no layer above their own\n", encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
