#!/usr/bin/env bash
# The loader's two faces: the gauge growing while the data loads, then the Play button alone.
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
printf '40 screenshot gauge.png\n' > script.txt
"$build/tessaline" --headless --frames 150 --input script.txt --screenshot play.png --data-dir "$work/data" \
    2> log.txt || { cat log.txt; exit 1; }
python3 - <<'PY'
import struct, sys, zlib

def load_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            channels = {2: 3, 6: 4}[colour]
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        f, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = prev[x]
            c = prev[x - channels] if x >= channels else 0
            if f == 1: line[x] = (line[x] + a) & 255
            elif f == 2: line[x] = (line[x] + b) & 255
            elif f == 3: line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, lambda x, y: tuple(rows[y][x * channels:x * channels + 3])

def gold(rgb):
    r, g, b = rgb
    return r > 200 and 150 < g < 220 and b < 90

# 540x960: canvas units are 0.75 pixels; the gauge sits at y = -260, the Play button at y = -420.
gauge_y, play_y = 480 + 195, 480 + 315
w, h, px = load_png("gauge.png")
assert (w, h) == (540, 960), (w, h)
assert gold(px(120, gauge_y)), ("gauge bar", px(120, gauge_y))
assert not gold(px(270, play_y)), ("Play before loading ended", px(270, play_y))
w, h, px = load_png("play.png")
assert gold(px(270, play_y)), ("Play button", px(270, play_y))
assert not gold(px(120, gauge_y)), ("gauge left on", px(120, gauge_y))
PY
