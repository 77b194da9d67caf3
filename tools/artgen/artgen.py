#!/usr/bin/env python3
"""Writes the game's vector art: one SVG per sprite under assets/art/<atlas>/<sprite>.svg.

Run it from anywhere: python3 tools/artgen/artgen.py [assets/art]. The output is checked in; the build only
bakes it. Drawings are flat fills with a darker outline so the grey tint and small sizes stay readable.

Conventions of the root element: data-pivot="x y" (0..1, origin bottom-left) is the point that sits on the
object's position, data-ppu the pixels per world unit (100 unless given).
"""

import colorsys
import math
import os
import sys

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets", "art")


def hexc(r, g, b):
    return "#%02x%02x%02x" % (max(0, min(255, round(r))), max(0, min(255, round(g))), max(0, min(255, round(b))))


def parse(c):
    return int(c[1:3], 16), int(c[3:5], 16), int(c[5:7], 16)


def shade(c, f):
    """f < 1 darkens, f > 1 lightens toward white."""
    r, g, b = parse(c)
    if f <= 1:
        return hexc(r * f, g * f, b * f)
    t = f - 1
    return hexc(r + (255 - r) * t, g + (255 - g) * t, b + (255 - b) * t)


def hsv(h, s, v):
    r, g, b = colorsys.hsv_to_rgb((h % 360) / 360.0, s, v)
    return hexc(r * 255, g * 255, b * 255)


def fmt(v):
    s = ("%.2f" % v).rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pts(points):
    return " ".join(fmt(x) + "," + fmt(y) for x, y in points)


def poly(points, fill, stroke=None, sw=3, extra=""):
    st = ' stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (stroke, fmt(sw)) if stroke else ""
    return '<polygon points="%s" fill="%s"%s%s/>' % (pts(points), fill, st, extra)


def circle(cx, cy, r, fill, stroke=None, sw=3, extra=""):
    st = ' stroke="%s" stroke-width="%s"' % (stroke, fmt(sw)) if stroke else ""
    return '<circle cx="%s" cy="%s" r="%s" fill="%s"%s%s/>' % (fmt(cx), fmt(cy), fmt(r), fill, st, extra)


def ellipse(cx, cy, rx, ry, fill, stroke=None, sw=3, extra=""):
    st = ' stroke="%s" stroke-width="%s"' % (stroke, fmt(sw)) if stroke else ""
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"%s%s/>' % (
        fmt(cx), fmt(cy), fmt(rx), fmt(ry), fill, st, extra)


def rect(x, y, w, h, fill, stroke=None, sw=3, rx=0, extra=""):
    st = ' stroke="%s" stroke-width="%s"' % (stroke, fmt(sw)) if stroke else ""
    r = ' rx="%s"' % fmt(rx) if rx else ""
    return '<rect x="%s" y="%s" width="%s" height="%s"%s fill="%s"%s%s/>' % (
        fmt(x), fmt(y), fmt(w), fmt(h), r, fill, st, extra)


def path(d, fill, stroke=None, sw=3, extra=""):
    st = ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (
        stroke, fmt(sw)) if stroke else ""
    return '<path d="%s" fill="%s"%s%s/>' % (d, fill, st, extra)


def star(cx, cy, r1, r2, n=5, rot=-90):
    out = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180.0 / n)
        r = r1 if i % 2 == 0 else r2
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


WRITTEN = []


def write(atlas, name, w, h, body, pivot=(0.5, 0.5), ppu=100, page_group=None):
    """page_group: sprites of one group are baked onto pages of their own (the title's, so that it waits
    for one small page only)."""
    folder = os.path.join(OUT, atlas)
    os.makedirs(folder, exist_ok=True)
    group = ' data-page-group="%s"' % page_group if page_group else ""
    text = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d" '
            'data-pivot="%s %s" data-ppu="%s"%s>\n%s\n</svg>\n') % (
        w, h, w, h, fmt(pivot[0]), fmt(pivot[1]), fmt(ppu), group, "\n".join(body))
    with open(os.path.join(folder, name + ".svg"), "w", encoding="utf-8") as f:
        f.write(text)
    WRITTEN.append((atlas, name))


# ---------------------------------------------------------------------------------------------------------
# Board objects. Canvas 128 x 128; the foot of the drawing stands at (64, 100) and the object's position is
# 20 px below it, so a skin placed at its cell's position stands in the middle of the tile.
OBJ_W, OBJ_H, FOOT_X, FOOT_Y = 128, 128, 64, 100
OBJ_PIVOT = (0.5, (OBJ_H - FOOT_Y - 20) / OBJ_H)


def level_scale(level, top):
    # Levels grow a little; what tells them apart is their outline (see clustered and the drawings).
    if top <= 1:
        return 0.85
    return 0.8 + 0.2 * (level - 1) / (top - 1)


def group(x, y, s, parts):
    return ['<g transform="translate(%s,%s) scale(%s)">' % (fmt(x), fmt(y), fmt(s))] + parts + ["</g>"]


def clustered(draw):
    """A drawing of one thing made into a chain: each level adds to the heap around it, so neighbouring
    levels differ in outline. Level 2 gains a small one on the right, 3 one on the left, 4 a tall one behind
    that makes the heap a peak, 5 a mound under them all, 6 a burst of light behind."""
    def drawn(c, lv, top):
        k = lv - 1 if top > 1 else 0
        out = []
        if k >= 5:
            out.append(poly(star(0, -44, 56, 30, 8, -67.5), shade(c, 1.5), shade(c, 0.8), 2))
        if k >= 3:
            out += group(0, -50, 0.5, draw(c, lv, top))
        lift = 0
        if k >= 4:
            out.append(path("M-50,0 Q-44,-22 0,-24 Q44,-22 50,0 Z", shade(c, 0.7), shade(c, 0.45)))
            lift = -16
        main = 1.0 if k == 0 else 0.9 if k < 3 else 0.8
        if k >= 2:
            out += group(-38, lift + 2, 0.46, draw(c, lv, top))
        if k >= 1:
            out += group(38, lift + 2, 0.52, draw(c, lv, top))
        out += group(0, lift, main, draw(c, lv, top))
        return out
    return drawn


def sparkles(level, top, colour):
    """Top levels get sparkles, so the last level reads as the prize."""
    out = []
    if top > 1 and level == top:
        for x, y, r in ((-44, -80, 7), (40, -92, 5), (46, -40, 6)):
            out.append(poly(star(x, y, r, r * 0.4, 4), "#fffbe6", shade(colour, 0.6), 1.2))
    return out


# Each drawing works in a frame with the foot at (0, 0), y down, fitting in x -50..50, y -95..0.
def d_house(c, lv, top):
    roof = shade(c, 0.7)
    b = [rect(-36, -50, 72, 50, c, shade(c, 0.5)),
         poly([(-46, -48), (0, -88), (46, -48)], roof, shade(c, 0.4)),
         rect(-10, -26, 20, 26, shade(c, 0.45), rx=8)]
    if lv >= 2:
        # A lean-to on the right.
        b.insert(0, rect(30, -40, 26, 40, shade(c, 0.9), shade(c, 0.5)))
        b.insert(1, poly([(26, -38), (58, -54), (58, -38)], roof, shade(c, 0.4), 2))
        b.append(rect(-28, -42, 12, 12, "#fff3b0", shade(c, 0.5), 2))
        b.append(rect(16, -42, 12, 12, "#fff3b0", shade(c, 0.5), 2))
    if lv >= 3:
        b.insert(0, rect(18, -92, 10, 28, shade(c, 0.55)))
        # A tower on the left.
        b.insert(0, poly([(-64, -66), (-47, -97), (-30, -66)], roof, shade(c, 0.4), 2))
        b.insert(0, rect(-62, -68, 28, 68, shade(c, 0.9), shade(c, 0.5)))
        b.append(path("M-20,-80 L-20,-104", "none", "#6d4c2a", 3))
        b.append(poly([(-20, -104), (-4, -99), (-20, -94)], "#ff6f61", "#a03a30", 1.5))
        b.append(poly(star(0, -64, 8, 3.5), "#ffe066"))
    return b


def d_tree(c, lv, top):
    trunk = "#8a5a2b"
    b = [rect(-8, -40, 16, 40, trunk, "#5a3a1b", 2.5)]
    n = 3
    for i in range(n):
        a = math.pi * (i / max(1, n - 1)) if n > 1 else math.pi / 2
        x = -30 * math.cos(a) if n > 1 else 0
        y = -58 - 18 * math.sin(a) if n > 1 else -62
        b.append(circle(x, y, 26, c, shade(c, 0.55)))
    b.append(circle(0, -66, 24, shade(c, 1.15)))
    return b


def d_leaf(c, lv, top):
    b = [path("M0,0 C-50,-30 -40,-80 0,-94 C40,-80 50,-30 0,0 Z", c, shade(c, 0.5)),
         path("M0,-4 L0,-86", "none", shade(c, 0.55), 3)]
    for i in range(1, 2 + lv):
        y = -10 - i * 70 / (2 + lv)
        b.append(path("M0,%s L-20,%s M0,%s L20,%s" % (fmt(y), fmt(y - 14), fmt(y), fmt(y - 14)), "none",
                      shade(c, 0.6), 2))
    return b


def d_clam(c, lv, top):
    b = [path("M-46,-20 Q0,-10 46,-20 Q40,0 0,0 Q-40,0 -46,-20 Z", shade(c, 0.75), shade(c, 0.45)),
         path("M-46,-22 Q-44,-80 0,-84 Q44,-80 46,-22 Q0,-10 -46,-22 Z", c, shade(c, 0.45))]
    for i in range(-2, 3):
        b.append(path("M%s,-18 L%s,-76" % (fmt(i * 14), fmt(i * 8)), "none", shade(c, 0.6), 2))
    if lv >= 2:
        b.append(circle(0, -20, 6 + lv * 2, "#f8f4ff", "#b9b2d6", 2))
    return b


def d_statue(c, lv, top, ancient=False):
    stone = c
    b = [rect(-32, -18, 64, 18, shade(stone, 0.7), shade(stone, 0.45)),
         rect(-20, -62, 40, 46, stone, shade(stone, 0.45)),
         circle(0, -74, 16, stone, shade(stone, 0.45))]
    if ancient:
        b.append(poly([(-18, -88), (-10, -104), (0, -90), (10, -104), (18, -88)], "#ffd34d", "#a07a10", 2))
    else:
        b.append(path("M-14,-44 L14,-30 M-8,-58 L6,-50", "none", shade(stone, 0.5), 2.5))
    if lv >= 3:
        b.append(circle(0, -74, 5, "#7fe3ff"))
    return b


def d_lotus(c, lv, top):
    b = [ellipse(0, -8, 46, 10, "#4caf7a", "#2e6b4a", 2.5)]
    n = 5
    for i in range(n):
        a = -90 + (i - (n - 1) / 2) * (150 / n)
        r = math.radians(a)
        x, y = 34 * math.cos(r), -14 + 40 * math.sin(r)
        b.append(path("M0,-12 Q%s,%s %s,%s Q%s,%s 0,-12 Z" % (
            fmt(x * 0.2 - 14), fmt(y * 0.5), fmt(x), fmt(y), fmt(x * 0.2 + 14), fmt(y * 0.5)), c, shade(c, 0.55),
            2))
    b.append(circle(0, -24, 8, "#ffe066", "#b38f00", 2))
    return b


def d_flower(c, lv, top):
    b = [path("M0,0 L0,-50", "none", "#3f8f3f", 6), ellipse(-12, -22, 12, 6, "#4caf50")]
    n = 6
    for i in range(n):
        a = 2 * math.pi * i / n
        b.append(ellipse(18 * math.cos(a), -66 + 18 * math.sin(a), 13, 13, c, shade(c, 0.55), 2))
    b.append(circle(0, -66, 11, "#fff176", "#b3a100", 2))
    return b


def d_cactus(c, lv, top):
    b = [rect(-14, -86, 28, 86, c, shade(c, 0.5), 3, rx=14)]
    if lv >= 2:
        b.append(path("M-14,-40 L-30,-40 L-30,-64", "none", shade(c, 0.5), 14))
        b.append(path("M-14,-40 L-30,-40 L-30,-64", "none", c, 8))
    if lv >= 3:
        b.append(path("M14,-52 L30,-52 L30,-74", "none", shade(c, 0.5), 14))
        b.append(path("M14,-52 L30,-52 L30,-74", "none", c, 8))
    if lv >= 4:
        b.append(circle(0, -88, 10, "#ff6fa8", "#a0305e", 2))
        b.append(poly([(-32, -22), (32, -22), (24, 0), (-24, 0)], "#c8734a", "#7a4026", 2.5))
    b.append(path("M-4,-70 L4,-70 M-4,-50 L4,-50 M-4,-30 L4,-30", "none", shade(c, 0.6), 2))
    return b


def d_mushroom(c, lv, top):
    b = [rect(-12, -40, 24, 40, "#f4ead5", "#b8a888", 2.5, rx=6),
         path("M-48,-38 Q-46,-92 0,-94 Q46,-92 48,-38 Z", c, shade(c, 0.5))]
    for i in range(min(lv + 1, 6)):
        x = -30 + i * 12
        b.append(poly([(x, -54 - (i % 2) * 14), (x + 5, -60 - (i % 2) * 14), (x, -66 - (i % 2) * 14),
                       (x - 5, -60 - (i % 2) * 14)], "#ffffff", shade(c, 0.5), 1.5))
    return b


def d_floatstone(c, lv, top):
    return [ellipse(0, -4, 30, 6, "#00000040"),
            poly([(-40, -50), (-20, -80), (20, -84), (42, -56), (24, -30), (-22, -28)], c, shade(c, 0.5)),
            poly([(-20, -80), (20, -84), (10, -64), (-14, -62)], shade(c, 1.25))] + (
        [circle(0, -56, 6 + lv * 2, "#a7f3ff", "#2a8fa5", 2)] if lv >= 2 else [])


def d_sinkhole(c, lv, top):
    b = []
    if lv >= 2:
        b.append(path("M-46,-22 L-58,-30 M46,-22 L60,-14 M-20,-40 L-26,-54 M24,-2 L30,8", "none",
                      shade(c, 0.5), 5))
    b += [ellipse(0, -20, 48, 22, shade(c, 1.3), shade(c, 0.6)), ellipse(0, -18, 36, 15, c),
          ellipse(0, -16, 20 + lv * 2, 8, shade(c, 0.5))]
    if lv >= 3:
        b.append(poly([(-44, -30), (-36, -58), (-22, -36)], shade(c, 1.1), shade(c, 0.5), 2))
        b.append(poly([(26, -36), (40, -66), (48, -28)], shade(c, 1.1), shade(c, 0.5), 2))
    return b


def d_ore(c, lv, top):
    b = [poly([(-46, 0), (-34, -40), (0, -52), (36, -38), (46, 0)], "#8d8d94", "#55555c")]
    for i in range(3):
        x = -14 + i * 14
        h = 30 + (i % 2) * 16
        b.append(poly([(x - 7, -30), (x, -30 - h), (x + 7, -30)], c, shade(c, 0.5), 2))
    return b


def d_coral(c, lv, top):
    b = []
    n = lv + 1
    for j in range(n):
        i = j - (n - 1) / 2
        x = i * 16
        b.append(path("M%s,0 Q%s,-40 %s,-%s" % (fmt(x * 0.3), fmt(x), fmt(x * 1.3), fmt(70 + abs(i) * -6)),
                      "none", shade(c, 0.55), 13))
        b.append(path("M%s,0 Q%s,-40 %s,-%s" % (fmt(x * 0.3), fmt(x), fmt(x * 1.3), fmt(70 + abs(i) * -6)),
                      "none", c, 8))
    return b


def d_essence(c, lv, top):
    return [path("M0,-92 Q34,-46 30,-28 Q24,0 0,0 Q-24,0 -30,-28 Q-34,-46 0,-92 Z", c, shade(c, 0.5)),
            ellipse(-10, -34, 7, 12, shade(c, 1.5))]


def d_manastone(c, lv, top):
    return [poly([(0, -96), (28, -56), (18, 0), (-18, 0), (-28, -56)], c, shade(c, 0.45)),
            poly([(0, -96), (28, -56), (0, -40), (-28, -56)], shade(c, 1.3)),
            path("M0,-40 L0,0", "none", shade(c, 0.6), 2)]


def d_pearl(c, lv, top):
    b = [circle(0, -40, 38, c, shade(c, 0.6)), ellipse(-12, -54, 10, 7, "#ffffff")]
    return b


def d_gem(c, lv, top):
    return [poly([(-44, -60), (-24, -86), (24, -86), (44, -60), (0, 0)], c, shade(c, 0.45)),
            poly([(-44, -60), (44, -60), (0, 0)], shade(c, 0.8)),
            poly([(-24, -86), (24, -86), (12, -60), (-12, -60)], shade(c, 1.35))]


def d_coin(c, lv, top):
    b = []
    n = 2
    for i in range(min(n, 5)):
        y = -10 - i * 12
        b.append(ellipse(0, y, 46, 17, shade(c, 0.8), shade(c, 0.5), 2.5))
    y = -10 - (min(n, 5) - 1) * 12 - 4
    b.append(ellipse(0, y, 46, 17, c, shade(c, 0.5), 2.5))
    b.append(ellipse(0, y, 24, 8, "none", shade(c, 0.6), 2))
    return b


def d_chest(c, lv, top, trim="#ffd34d"):
    if lv >= 4:
        # Raised on a plinth, with wings.
        wings = [poly([(side * 30, -60), (side * 62, -96), (side * 60, -56), (side * 36, -34)],
                      shade(trim, 1.2), shade(trim, 0.5), 2) for side in (-1, 1)]
        plinth = [poly([(-40, -20), (40, -20), (52, 0), (-52, 0)], shade(c, 0.7), shade(c, 0.4))]
        return wings + plinth + group(0, -18, 0.82, d_chest(c, 3, top, trim))
    b = []
    heap = []
    # The lid thrown open on its loot, then loot spilt at both feet.
    if lv >= 3:
        heap += [(50, -10, 11), (54, -30, 8), (-50, -10, 11), (-54, -30, 8)]
    for x, y, r in heap:
        b.append(circle(x, y, r, trim, shade(trim, 0.5), 2))
    if lv >= 2:
        lid = [poly([(-44, -54), (-52, -96), (52, -96), (44, -54)], shade(c, 1.2), shade(c, 0.45)),
               rect(-50, -98, 100, 8, trim, shade(trim, 0.5), 2)]
        lid += [circle(x, -58, r, trim, shade(trim, 0.5), 2) for x, r in ((-24, 10), (-4, 13), (18, 11))]
    else:
        lid = [path("M-44,-50 Q0,-96 44,-50 Z", shade(c, 1.2), shade(c, 0.45))]
    return b + lid[:1] + [rect(-44, -50, 88, 50, c, shade(c, 0.45))] + lid[1:] + [
            rect(-44, -56, 88, 10, trim, shade(trim, 0.5), 2),
            rect(-8, -62, 16, 22, trim, shade(trim, 0.5), 2),
            rect(-30, -46, 8, 46, shade(trim, 0.85)), rect(22, -46, 8, 46, shade(trim, 0.85))]


def d_seedoflife(c, lv, top):
    return [ellipse(0, -6, 40, 9, shade(c, 0.7)),
            ellipse(0, -26, 26, 20, c, shade(c, 0.55)),
            path("M0,-44 Q-4,-58 6,-66", "none", "#6b8f3a", 5),
            ellipse(14, -68, 10, 5, "#7fae48", "#4d6e2a", 1.5)]


def d_sapling(c, lv, top):
    return [ellipse(0, -2, 30, 6, shade(c, 0.7)),
            path("M0,0 L0,-70", "none", shade(c, 0.6), 9), path("M0,0 L0,-70", "none", c, 5),
            path("M0,-40 Q-30,-48 -38,-70 Q-10,-66 0,-40 Z", "#7fae48", "#4d6e2a", 2),
            path("M0,-58 Q30,-64 36,-88 Q8,-84 0,-58 Z", "#7fae48", "#4d6e2a", 2)]


def d_buddingtree(c, lv, top):
    return d_deadtree(c, lv, top) + [circle(x, y, 7, "#9ccc65", "#4d6e2a", 1.5)
                                     for x, y in ((-26, -82), (24, -86), (8, -92), (-14, -66))]


def d_deadtree(c, lv, top):
    return [path("M-6,0 L-4,-56 L-26,-80 M-4,-56 L10,-74 L24,-84 M10,-74 L8,-90", "none", shade(c, 0.6), 14),
            path("M-6,0 L-4,-56 L-26,-80 M-4,-56 L10,-74 L24,-84 M10,-74 L8,-90", "none", c, 8),
            ellipse(0, -2, 30, 6, shade(c, 0.7))]


def d_bone(c, lv, top, pile=0):
    def bone(x, y, a):
        r = math.radians(a)
        dx, dy = 34 * math.cos(r), 34 * math.sin(r)
        return [path("M%s,%s L%s,%s" % (fmt(x - dx), fmt(y - dy), fmt(x + dx), fmt(y + dy)), "none",
                     shade(c, 0.55), 18),
                path("M%s,%s L%s,%s" % (fmt(x - dx), fmt(y - dy), fmt(x + dx), fmt(y + dy)), "none", c, 12),
                circle(x - dx, y - dy + 4, 10, c, shade(c, 0.55), 2.5),
                circle(x - dx, y - dy - 6, 10, c, shade(c, 0.55), 2.5),
                circle(x + dx, y + dy + 4, 10, c, shade(c, 0.55), 2.5),
                circle(x + dx, y + dy - 6, 10, c, shade(c, 0.55), 2.5)]
    b = []
    if pile == 2:
        b += [path("M-30,0 Q-30,-70 0,-72 Q30,-70 30,0 Z", "#9b9ba6", "#5d5d68"),
              path("M0,-58 L0,-20 M-12,-44 L12,-44", "none", "#5d5d68", 5)]
        b += bone(0, -8, -10)
        return b
    b += bone(0, -20, -15)
    if pile == 1:
        b += bone(-8, -40, 25) + bone(6, -58, -40)
    return b


def d_spore(c, lv, top, seed=False):
    if seed:
        return [ellipse(0, -30, 22, 30, c, shade(c, 0.5)), path("M0,-60 Q10,-80 22,-84", "none", "#4caf50", 5),
                ellipse(-6, -38, 5, 9, shade(c, 1.4))]
    b = [circle(0, -46, 30, c, shade(c, 0.5))]
    for i in range(8):
        a = 2 * math.pi * i / 8
        b.append(circle(30 * math.cos(a), -46 + 30 * math.sin(a), 8, shade(c, 1.3), shade(c, 0.5), 2))
    return b


def d_ruin(c, lv, top):
    return [rect(-46, -12, 92, 12, shade(c, 0.75), shade(c, 0.45)),
            rect(-36, -76, 18, 64, c, shade(c, 0.45)), rect(18, -54, 18, 42, c, shade(c, 0.45)),
            rect(-42, -84, 30, 10, shade(c, 1.15), shade(c, 0.45)),
            poly([(14, -60), (40, -60), (36, -52), (18, -52)], shade(c, 1.15), shade(c, 0.45), 2)]


def d_egg(c, lv, top, spots="#ffffff", mark=None):
    b = [path("M0,-92 C32,-92 40,-40 38,-30 C36,-6 20,0 0,0 C-20,0 -36,-6 -38,-30 C-40,-40 -32,-92 0,-92 Z",
              c, shade(c, 0.5)),
         circle(-14, -56, 7, spots), circle(12, -34, 9, spots), circle(16, -70, 5, spots)]
    if mark == "?":
        b.append(path("M-10,-56 Q-10,-70 0,-70 Q12,-70 12,-58 Q12,-50 2,-46 L2,-38", "none", "#ffffff", 6))
        b.append(circle(2, -26, 4, "#ffffff"))
    elif mark == "star":
        b.append(poly(star(0, -46, 16, 7), "#fff59d", "#b39b00", 2))
    return b


def d_nest(c, lv, top, egg="#ffffff", mark=None):
    # An empty woven bowl: the eggs are separate pictures on the skin, shown as many as the nest holds.
    b = [ellipse(0, -38, 46, 12, shade(c, 0.55), shade(c, 0.4)),
         path("M-52,-40 Q-50,0 0,0 Q50,0 52,-40 Q0,-26 -52,-40 Z", c, shade(c, 0.5))]
    if mark == "?":
        b.append(path("M-8,-22 Q-8,-32 0,-32 Q9,-32 9,-24 Q9,-18 1,-16 L1,-11", "none", "#ffffff", 4))
    elif top > 1:
        for i in range(lv):
            x = -30 * (lv - 1) / 2 + 30 * i
            high = lv == 3 and i == 1
            b.insert(0, ellipse(x, -70 if high else -52, 13, 20, egg, shade(egg, 0.5), 2))
    b.append(path("M-46,-28 Q0,-12 46,-28", "none", shade(c, 0.6), 3))
    b.append(path("M-40,-16 Q0,-4 40,-16", "none", shade(c, 1.2), 3))
    return b


def d_chestisland(c, lv, top):
    return [path("M-50,-30 Q-40,0 0,0 Q40,0 50,-30 Z", "#8d6e4b", "#5a4530"),
            ellipse(0, -30, 50, 14, c, shade(c, 0.5)),
            rect(-18, -62, 36, 26, "#b5651d", "#6d3b0f", 2.5),
            rect(-18, -66, 36, 8, "#ffd34d", "#a07a10", 2)]


def d_unknown(c, lv, top):
    return [rect(-36, -76, 72, 72, c, shade(c, 0.5), 3, rx=10),
            path("M-12,-52 Q-12,-66 0,-66 Q14,-66 14,-54 Q14,-46 2,-42 L2,-32", "none", "#ffffff", 7),
            circle(2, -18, 5, "#ffffff")]


# chain skin -> (drawing, key colour). The key colour is the body's flat fill; every chain has its own.
EGG_COLOURS = ["#e8553a", "#5fae3b", "#3a8fe0", "#a6e3e0", "#9a7b5a", "#bfe6ff", "#f08cc8"]
SPECIAL_COLOURS = ["#ffd23f", "#9aa7ff", "#ff9d2e", "#c070ff", "#7ff0d8"]
RANDOM_COLOURS = ["#d9c7a0", "#c7a0d9", "#a0d9c7", "#d9a0a0", "#a0b4d9"]
NEST_COLOURS = ["#c8963e", "#b88a3a", "#a87d36", "#d4a24a", "#9c7432", "#c49a52", "#b0803e"]


def object_chains():
    t = {
        "UNKNOWN": (d_unknown, "#9e9e9e"),
        "CreatureHouse": (d_house, "#e9c48a"),
        "TreeOfLife": (clustered(d_tree), "#3fbf4f"),
        "GiantLeaf": (clustered(d_leaf), "#8bd448"),
        "PearlClam": (clustered(d_clam), "#f2a6b8"),
        "ForgottenStatue": (clustered(d_statue), "#a3a8b5"),
        "AncientStatue": (clustered(lambda c, l, t: d_statue(c, l, t, True)), "#d8cfae"),
        "StrangeLotus": (clustered(d_lotus), "#ff8fc4"),
        "StrangeFlower": (clustered(d_flower), "#ff5a5a"),
        "Cactus": (d_cactus, "#2f9e6a"),
        "JewelMushroom": (clustered(d_mushroom), "#b04ae0"),
        "FloatingStone": (clustered(d_floatstone), "#7f8fa6"),
        "Sinkhole": (d_sinkhole, "#5b4636"),
        "OreDeposit": (clustered(d_ore), "#ff8a3d"),
        "DeepSeaCoral": (d_coral, "#ff6f61"),
        "LifeEssence": (clustered(d_essence), "#46e08c"),
        "ManaStone": (clustered(d_manastone), "#4a7dff"),
        "Pearl": (clustered(d_pearl), "#f3ecff"),
        "Gemstone": (clustered(d_gem), "#ff3d8b"),
        "Coin": (clustered(d_coin), "#ffc928"),
        "TreasureChest": (d_chest, "#b5651d"),
        "PearlChest1": (lambda c, l, t: d_chest(c, l, t, "#f3ecff"), "#5e9bd6"),
        "PearlChest2": (lambda c, l, t: d_chest(c, l, t, "#f3ecff"), "#3c5fb0"),
        "ChestIsland1": (lambda c, l, t: d_chest(c, l, t, "#9ef0ff"), "#7a4a9e"),
        "ChestIsland2": (lambda c, l, t: d_chest(c, l, t, "#9ef0ff"), "#5a2e7e"),
        "SpecificChest1": (lambda c, l, t: d_chest(c, l, t, "#ffffff"), "#2e8b57"),
        "SpecificChest2": (lambda c, l, t: d_chest(c, l, t, "#ffffff"), "#1f6b43"),
        "PaidChest1": (lambda c, l, t: d_chest(c, l, t, "#ff5ad1"), "#c0392b"),
        "PaidChest2": (lambda c, l, t: d_chest(c, l, t, "#ff5ad1"), "#8e1f16"),
        "TreeofLifeMinus1": (d_buddingtree, "#7d6a58"),
        "TreeofLifeMinus2": (d_sapling, "#6b5a4a"),
        "TreeofLifeMinus3": (d_seedoflife, "#594a3d"),
        "Bone": (clustered(d_bone), "#efe6cf"),
        "BonePile": (clustered(lambda c, l, t: d_bone(c, l, t, 1)), "#e0d3b0"),
        "BoneGrave": (clustered(lambda c, l, t: d_bone(c, l, t, 2)), "#d2c394"),
        "MagicalSpore": (clustered(d_spore), "#c3e04a"),
        "SporeSeed": (clustered(lambda c, l, t: d_spore(c, l, t, True)), "#a88b4a"),
        "ForgottenRuin": (clustered(d_ruin), "#c2b59b"),
        "ChestIsland": (d_chestisland, "#4caf50"),
    }
    for i, c in enumerate(EGG_COLOURS):
        t["Egg%d" % (i + 1)] = (d_egg, c)
        t["EggNest%d" % (i + 1)] = (lambda col, l, tp, e=c: d_nest(col, l, tp, e), NEST_COLOURS[i])
    for i, c in enumerate(SPECIAL_COLOURS):
        t["EggSpecial%d" % (i + 1)] = (lambda col, l, tp: d_egg(col, l, tp, "#fff8d0", "star"), c)
        t["EggNestSpecial%d" % (i + 1)] = (
            lambda col, l, tp, e=c: d_nest(col, l, tp, e), hsv(15 + i * 14, 0.62, 0.86))
    for i, c in enumerate(RANDOM_COLOURS):
        t["EggRandom%d" % (i + 1)] = (lambda col, l, tp: d_egg(col, l, tp, shade(col, 0.8), "?"), c)
        t["EggNestRandom%d" % (i + 1)] = (
            lambda col, l, tp, e=c: d_nest(col, l, tp, e, "?"), hsv(40 + i * 5, 0.3, 0.55 + i * 0.06))
    return t


def read_chain_levels():
    """Chain skin names and level counts from the design data."""
    import json
    root = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "initial", "rawdata")
    with open(root, encoding="utf-8") as f:
        raw = json.load(f)
    chains = [(r["skinName"], r["totalChainCount"]) for r in raw["listObjChain"]]
    creatures = {}
    for row in raw["listCrtGeneral"]:
        chain = row["creatureID"] // 100
        creatures[chain] = max(creatures.get(chain, 0), row["creatureID"] % 100)
    crt = []
    for r in raw["listCrtChain"]:
        chain = 25000 + r["chainID"] % 1000
        crt.append((r["skinName"], creatures.get(chain, 0)))
    quests = sorted({r["imageID"] for r in raw["listQuest"]})
    return chains, crt, quests


def write_objects(chains):
    table = object_chains()
    seen = set()
    for skin, top in [("UNKNOWN", 1)] + chains:
        if skin in seen:
            continue
        seen.add(skin)
        draw, colour = table.get(skin, (d_unknown, "#9e9e9e"))
        if skin not in table:
            print("artgen: no drawing for chain %s, using the unknown one" % skin, file=sys.stderr)
        for lv in range(1, top + 1):
            s = level_scale(lv, top)
            body = ['<g transform="translate(%d,%d) scale(%s)">' % (FOOT_X, FOOT_Y, fmt(s))]
            body += draw(colour, lv, top)
            body += sparkles(lv, top, colour)
            body.append("</g>")
            name = skin if skin == "UNKNOWN" else "%s_%d" % (skin, lv)
            write("Camp", name, OBJ_W, OBJ_H, body, OBJ_PIVOT)


# ---------------------------------------------------------------------------------------------------------
# Dragons. Canvas 352 x 352 at 100 px per unit, drawn 1.8 times the size of the drawing frame (the board
# scales a creature's pivot down to 0.3); the foot is at (176, 336) and is the pivot.
DR_W, DR_H, DR_FX, DR_FY, DR_SCALE = 352, 352, 176, 336, 1.8
DRAGONS = {
    "DragonEmber": ("#e8553a", "#ffb347", "ember"),
    "DragonMoss": ("#5fae3b", "#c8e86b", "moss"),
    "DragonTide": ("#3a8fe0", "#9fe0ff", "tide"),
    "DragonBreeze": ("#7fd6cf", "#f0fff8", "breeze"),
    "DragonPebble": ("#9a7b5a", "#d9c2a0", "pebble"),
    "DragonFrost": ("#a9d8ff", "#ffffff", "frost"),
    "DragonBloom": ("#f08cc8", "#fff0a0", "bloom"),
    "DragonStar": ("#ffd23f", "#fff8d0", "star"),
    "DragonMoon": ("#7c83e8", "#e6e8ff", "moon"),
    "DragonSun": ("#ff9d2e", "#fff06a", "sun"),
    "DragonRainbow": ("#c070ff", "#7ff0d8", "rainbow"),
    "DragonCrystal": ("#5fe8d8", "#e8fffb", "crystal"),
}
POSES = ["", "_idle1", "_walk0", "_walk1", "_sleep", "_wake"]


def dragon(body, belly, motif, level, top, pose):
    out = []
    line = shade(body, 0.45)
    bob = -8 if pose == "_idle1" else 0
    if pose == "_sleep":
        out.append(ellipse(0, -4, 54, 8, "#00000030"))
        out.append(path("M40,-14 Q70,-20 64,-40 Q56,-30 36,-28 Z", body, line, 3))  # tail round the front
        out.append(ellipse(0, -30, 50, 30, body, line))
        out.append(ellipse(4, -22, 30, 14, belly))
        out.append(path("M-20,-56 Q-4,-84 26,-62 Q6,-54 -20,-56 Z", shade(body, 0.8), line, 2.5))  # folded wing
        out.append(poly([(-44, -44), (-30, -62), (-34, -42)], belly, line, 2))  # horn
        out.append(ellipse(-44, -24, 22, 18, body, line))
        out.append(ellipse(-62, -18, 12, 8, belly, line, 2))  # snout resting on the ground
        out.append(path("M-50,-30 Q-44,-25 -38,-30", "none", line, 3))  # closed eye
        out.append(path("M-64,-64 l12,0 l-12,12 l12,0", "none", "#ffffff", 3.5))
        out.append(path("M-80,-84 l8,0 l-8,8 l8,0", "none", "#ffffff", 3))
        return out
    out.append(ellipse(0, -3, 42, 7, "#00000030"))
    # (shift, lift) of the front and back leg: a walk swings them apart and lifts one foot.
    step = {"_walk0": ((-7, 9), (7, 0)), "_walk1": ((7, 0), (-7, 9))}.get(pose, ((0, 0), (0, 0)))
    wing_up = pose in ("_idle1", "_wake")
    # tail
    out.append(path("M26,%s Q62,%s 70,%s Q60,%s 26,%s Z" % (
        fmt(-30 + bob), fmt(-26 + bob), fmt(-56 + bob), fmt(-40 + bob), fmt(-46 + bob)), body, line, 3))
    # back wing
    wy = -112 if wing_up else -92
    out.append(path("M6,%s Q30,%s 54,%s Q40,%s 20,%s Z" % (
        fmt(-74 + bob), fmt(wy + bob), fmt(wy - 6 + bob), fmt(-78 + bob), fmt(-58 + bob)), shade(body, 0.8),
        line, 3))
    # legs
    for x, (shift, lift) in ((-16, step[0]), (14, step[1])):
        out.append(rect(x + shift - 7, -30 + bob, 14, 30 - lift - bob, shade(body, 0.85), line, 2.5, rx=6))
    # body
    out.append(ellipse(0, -48 + bob, 38, 30, body, line))
    out.append(ellipse(-4, -40 + bob, 22, 18, belly))
    # head and neck
    hx, hy = -34, -92 + bob
    if pose == "_wake":
        hy -= 8
    out.append(path("M-14,%s L%s,%s" % (fmt(-62 + bob), fmt(hx + 6), fmt(hy + 12)), "none", line, 22))
    out.append(path("M-14,%s L%s,%s" % (fmt(-62 + bob), fmt(hx + 6), fmt(hy + 12)), "none", body, 15))
    out.append(ellipse(hx, hy, 26, 22, body, line))
    out.append(ellipse(hx - 18, hy + 6, 12, 9, belly, line, 2))
    # horns grow with the level
    hl = 8 + 5 * level
    out.append(poly([(hx + 4, hy - 16), (hx + 14, hy - 16 - hl), (hx + 14, hy - 12)], belly, line, 2))
    if level >= 3:
        out.append(poly([(hx - 8, hy - 18), (hx - 6, hy - 18 - hl * 0.8), (hx + 2, hy - 18)], belly, line, 2))
    # eye
    if pose == "_wake":
        out.append(circle(hx - 6, hy - 4, 7, "#ffffff", line, 2))
        out.append(circle(hx - 7, hy - 4, 3.5, "#222222"))
    else:
        out.append(circle(hx - 6, hy - 4, 5, "#222222"))
        out.append(circle(hx - 7.5, hy - 5.5, 1.8, "#ffffff"))
    # front wing
    out.append(path("M-4,%s Q%s,%s %s,%s Q18,%s 24,%s Z" % (
        fmt(-66 + bob), fmt(10), fmt(wy - 4 + bob), fmt(36), fmt(wy - 12 + bob), fmt(-80 + bob), fmt(-54 + bob)),
        shade(body, 1.15), line, 3))
    # the chain's motif on the belly
    mx, my = -4, -42 + bob
    if motif in ("star", "sun"):
        out.append(poly(star(mx, my, 9, 4), belly if motif == "star" else "#fff06a", line, 1.5))
    elif motif == "moon":
        out.append(path("M%s,%s a9,9 0 1,0 8,12 a7,7 0 1,1 -8,-12 Z" % (fmt(mx), fmt(my - 8)), "#fff8c0", line,
                        1.5))
    elif motif == "rainbow":
        for i, col in enumerate(("#ff5a5a", "#ffd23f", "#5fd35f", "#4a7dff")):
            out.append(path("M%s,%s a%d,%d 0 0,1 %d,0" % (fmt(mx - 14 + i * 3), fmt(my + 6), 14 - i * 3,
                                                           14 - i * 3, 2 * (14 - i * 3)), "none", col, 3))
    elif motif == "crystal":
        out.append(poly([(mx, my - 10), (mx + 7, my), (mx, my + 10), (mx - 7, my)], "#ffffff", line, 1.5))
    elif motif == "ember":
        out.append(path("M%s,%s q-8,-10 0,-18 q8,8 0,18 Z" % (fmt(mx), fmt(my + 8)), "#ffdd55", line, 1.5))
    # spikes along the back grow with the level
    for i in range(min(level + 1, 5)):
        x = -18 + i * 11
        out.append(poly([(x - 5, -74 + bob + i * 2), (x, -84 + bob + i * 2), (x + 5, -74 + bob + i * 2)], belly,
                        line, 1.5))
    return out


def write_dragons(creatures):
    for skin, top in creatures:
        body, belly, motif = DRAGONS.get(skin, ("#9e9e9e", "#dddddd", ""))
        for lv in range(1, top + 1):
            s = 0.62 + 0.38 * (lv - 1) / max(1, top - 1)
            for pose in POSES:
                out = ['<g transform="translate(%d,%d) scale(%s)">' % (DR_FX, DR_FY, fmt(s * DR_SCALE))]
                out += dragon(body, belly, motif, lv, top, pose)
                out.append("</g>")
                write("Creature", "%s_%d%s" % (skin, lv, pose), DR_W, DR_H, out, (0.5, (DR_H - DR_FY) / DR_H))


# ---------------------------------------------------------------------------------------------------------
# Tiles: the parallelogram spanned by the grid's two axes, 100 px per unit. The pivot is the cell's position,
# which lies at the grid offset from the cell's lower corner; the fill is bled half a pixel outward so
# neighbours overlap instead of showing a seam.
VEC_X = (0.675, 0.2644628 / 1.983471)
VEC_Y = (-0.325, 0.74380165 / 1.983471)
OFFSET = (0.18, 0.056)
TILE_MARGIN = 2


def tile_geometry():
    xs = [0, VEC_X[0], VEC_Y[0], VEC_X[0] + VEC_Y[0]]
    ys = [0, VEC_X[1], VEC_Y[1], VEC_X[1] + VEC_Y[1]]
    minx, maxx, maxy = min(xs), max(xs), max(ys)
    w = math.ceil((maxx - minx) * 100 + 2 * TILE_MARGIN)
    h = math.ceil(maxy * 100 + 2 * TILE_MARGIN)
    ox = TILE_MARGIN - minx * 100  # svg x of the lower corner
    oy = h - TILE_MARGIN  # svg y of the lower corner

    def at(u, v):
        return (ox + 100 * (u * VEC_X[0] + v * VEC_Y[0]), oy - 100 * (u * VEC_X[1] + v * VEC_Y[1]))

    px = ox + 100 * OFFSET[0]
    py = oy - 100 * OFFSET[1]
    return w, h, at, ((px / w), (h - py) / h)


TILES = {
    "DefaultGrid": ("#7cc95a", "#6bb84c"),
    "MissionGrid": ("#e8cf8f", "#dcbf7a"),
    "WinterGrid": ("#eef6ff", "#dbe9f7"),
    "Grid": ("#86c9a0", "#76b98f"),
    "DeadGrid": ("#8c8577", "#7c7568"),
}


def write_tiles():
    w, h, at, pivot = tile_geometry()
    outline = [at(0, 0), at(1, 0), at(1, 1), at(0, 1)]
    inner = [at(0.12, 0.12), at(0.88, 0.12), at(0.88, 0.88), at(0.12, 0.88)]
    for name, colours in TILES.items():
        for i, c in enumerate(colours):
            body = [poly(outline, c, c, 1.2),
                    poly(inner, "none", shade(c, 1.12), 1.5)]
            if name == "WinterGrid":
                for u, v in ((0.3, 0.35), (0.65, 0.6), (0.5, 0.2)):
                    x, y = at(u, v)
                    body.append(circle(x, y, 1.6, "#ffffff"))
            elif name in ("DefaultGrid", "Grid"):
                for u, v in ((0.3, 0.4), (0.7, 0.55), (0.45, 0.75)):
                    x, y = at(u, v)
                    body.append(path("M%s,%s l-2,-5 M%s,%s l2,-5" % (fmt(x), fmt(y), fmt(x), fmt(y)), "none",
                                     shade(c, 0.8), 1.2))
            elif name == "DeadGrid":
                x, y = at(0.5, 0.5)
                body.append(path("M%s,%s l8,-3 l4,4 l8,-2" % (fmt(x - 12), fmt(y)), "none", shade(c, 0.7), 1.2))
            write("Board", "%s%d" % (name, i), w, h, body, pivot)
    # The mission island and tile island stand-ins, the highlight of a cell.
    write("Board", "GridHighlight", w, h, [poly(outline, "#ffffff55", "#ffffff", 2.5)], pivot)
    write("Board", "TILEISLAND", w, h, [poly(outline, "#6bb84c", "#3e7a2a", 2)], pivot)


# ---------------------------------------------------------------------------------------------------------
# Everything else on the board: clouds, the dead-land marker, gauges, the unlock button, guides, effects.
def cloud(w, h, colour="#ffffff", edge="#c9d6e8"):
    cx, cy = w / 2, h * 0.6
    parts = [(-0.3, 0.05, 0.22), (0, -0.12, 0.3), (0.28, 0.02, 0.24), (-0.05, 0.12, 0.26), (0.18, 0.14, 0.2)]
    out = [ellipse(cx + dx * w, cy + dy * h, r * w, r * h * 1.4, edge) for dx, dy, r in parts]
    out += [ellipse(cx + dx * w, cy + dy * h - 3, r * w * 0.92, r * h * 1.3, colour) for dx, dy, r in parts]
    return out


def mission_cloud_bank(w, h, ppu):
    # One bank of puffs over the whole mission island (10 x 10 cells), centred on the island's middle: the
    # island's slanted cell axes in world units, as the board lays them out.
    ax, ay = (0.675, 0.2644628 / 1.983471), (-0.325, 0.74380165 / 1.983471)
    def at(u, v):
        x, y = u * ax[0] + v * ay[0], u * ax[1] + v * ay[1]
        return w / 2 + x * ppu, h / 2 - y * ppu
    shadow, light = [], []
    steps = [-6.0 + 1.5 * k for k in range(9)]
    for j, v in enumerate(steps):
        for i, u in enumerate(steps):
            x, y = at(u, v)
            r = 0.95 + 0.25 * ((i * 7 + j * 3) % 3) / 2
            rx, ry = r * ppu, r * ppu * 0.72
            shadow.append(ellipse(x, y + 6, rx, ry, "#b9c6da"))
            light.append(ellipse(x, y, rx * 0.94, ry * 0.92, "#f4f2ff"))
    return shadow + light


def write_board_pieces():
    # The cell clouds stand on a cell's position like its tile and cover little more than the tile: their
    # centre sits over the tile's centre, 0.2 units above the position.
    for name in ("Cloud", "Cloud_1"):
        w, h, ppu = 160, 110, 140
        write("Board", name, w, h, cloud(w, h), (0.5, 0.5 - 0.2 * ppu / h), ppu)
    for name, w, h in (("Cloud1", 200, 130), ("Cloud2", 240, 150), ("MISSION_CLOUD", 260, 170)):
        write("Board", name, w, h, cloud(w, h, "#ffffff" if name != "MISSION_CLOUD" else "#f2f0ff"))
    write("Board", "MissionCloudBank", 760, 440, mission_cloud_bank(760, 440, 50), (0.5, 0.5), 50)
    skull = [circle(40, 36, 22, "#3b3b3b", "#111111", 2.5), rect(28, 50, 24, 14, "#3b3b3b", "#111111", 2.5, rx=4),
             circle(32, 36, 6, "#d9d9d9"), circle(48, 36, 6, "#d9d9d9")]
    # Markers, gauges and the unlock button are drawn large and shown at board scale (a cell is 1 unit wide).
    write("Board", "CompleteDeadStatus", 80, 80, skull, ppu=260)
    write("Board", "CompleteDeadStatus2", 80, 80, skull + [path("M12,70 L68,10", "none", "#ff5252", 4)], ppu=260)
    # heal gauge parts: frame, fill, icon
    write("Board", "PotionGauge", 120, 28, [rect(2, 2, 116, 24, "#2b2b36", "#0f0f14", 2, rx=12)], ppu=200)
    write("Board", "PotionGaugeFill", 112, 20, [rect(0, 0, 112, 20, "#5fe08a", rx=10)], ppu=200)
    write("Board", "PotionGaugeIcon", 40, 48, [
        path("M14,4 L26,4 L26,14 Q38,22 36,34 Q34,46 20,46 Q6,46 4,34 Q2,22 14,14 Z", "#5fe08a", "#23804a", 2.5),
        rect(12, 2, 16, 6, "#c8a070", "#7a5a30", 1.5)], ppu=200)
    write("Board", "AreaUnlockGauge", 160, 34, [rect(2, 2, 156, 30, "#2b2b36", "#0f0f14", 2, rx=15)], ppu=230)
    write("Board", "AreaUnlockGaugeFill", 150, 24, [rect(0, 0, 150, 24, "#ffb63d", rx=12)], ppu=230)
    write("Board", "DragonSleepGauge", 100, 22, [rect(2, 2, 96, 18, "#2b2b36", "#0f0f14", 2, rx=9)], ppu=200)
    write("Board", "DragonSleepGaugeFill", 92, 14, [rect(0, 0, 92, 14, "#7c83e8", rx=7)], ppu=200)
    write("Board", "TabToUnlcokArea", 120, 120, [
        circle(60, 60, 54, "#ffb63d", "#a05f00", 4), rect(38, 56, 44, 36, "#fff3d0", "#a05f00", 3, rx=6),
        path("M46,56 L46,44 Q46,30 60,30 Q74,30 74,44 L74,56", "none", "#fff3d0", 7),
        circle(60, 72, 5, "#a05f00")], ppu=260)
    write("Board", "imgLock", 48, 56, [
        path("M12,26 L12,18 Q12,4 24,4 Q36,4 36,18 L36,26", "none", "#6d6d78", 6),
        rect(6, 24, 36, 28, "#ffc928", "#8a6a00", 2.5, rx=5), circle(24, 38, 4, "#8a6a00")])
    write("Board", "imgUpper", 40, 44, [poly([(20, 2), (38, 22), (27, 22), (27, 42), (13, 42), (13, 22), (2, 22)],
                                             "#5fe08a", "#23804a", 2.5)])
    write("Board", "MergeGuide", 120, 80, [
        ellipse(60, 40, 56, 32, "#ffffff40", "#ffffff", 3, ' stroke-dasharray="10 6"')])
    write("Board", "Bubble", 120, 120, [
        circle(60, 60, 54, "#bfe9ff66", "#e8f8ff", 4), ellipse(40, 38, 14, 9, "#ffffffcc")])
    write("Board", "CreatureHighlight", 120, 60, [ellipse(60, 30, 54, 24, "#fff06a55", "#fff06a", 4)])
    write("Board", "WakeUpButton", 96, 96, [
        circle(48, 48, 44, "#7c83e8", "#3a3f9e", 4), path("M30,36 l14,0 l-14,14 l14,0", "none", "#ffffff", 4),
        path("M52,52 l10,0 l-10,10 l10,0", "none", "#ffffff", 3.5)])

    def burst(w, colour, n=8, inner=0.22, outer=0.46):
        return [poly(star(w / 2, w / 2, w * outer, w * inner, n, -90), colour, shade(colour, 0.7), 2)]

    effects = {
        "EffectObjectMerge": burst(128, "#fff06a", 10),
        "EffectDragonMerge": burst(160, "#ffb63d", 12),
        "EffectBubbleBurst": [circle(64, 64, 50, "none", "#bfe9ff", 6, ' stroke-dasharray="14 10"'),
                              circle(64, 64, 20, "#e8f8ffaa")],
        "Eff_purify_object": [circle(64, 64, 56, "#7fffd455"), poly(star(64, 64, 40, 14, 4), "#e8fff7", "#5fd3b0", 2)],
        "Eff_purify_trail": [circle(32, 32, 28, "#7fffd488"), circle(32, 32, 12, "#ffffff")],
        "Eff_bubble_trail": [circle(24, 24, 20, "#bfe9ff88", "#ffffff", 2)],
        "Eff_mana_trail": [circle(24, 24, 20, "#4a7dff88"), circle(24, 24, 9, "#d0e0ff")],
        "EffectArrow": [poly([(32, 60), (6, 30), (22, 30), (22, 4), (42, 4), (42, 30), (58, 30)], "#ffd23f",
                             "#a07a00", 3)],
        "EffectHarvestArrow": [poly([(32, 60), (6, 30), (22, 30), (22, 4), (42, 4), (42, 30), (58, 30)], "#5fe08a",
                                    "#23804a", 3)],
        "EffectDoubleTab": [circle(40, 40, 34, "none", "#7fdbff", 5), circle(40, 40, 20, "none", "#7fdbff", 4)],
        "EffectDragToMerge": [path("M10,40 L62,40", "none", "#2ecc40", 8),
                              poly([(60, 24), (78, 40), (60, 56)], "#2ecc40")],
        "EffectNextToMe": [poly(star(32, 32, 28, 12, 5), "#d08cff", "#7a2aa0", 2)],
        "EffectNext": [poly(star(32, 32, 28, 12, 5), "#ffd23f", "#a07a00", 2)],
        "EffectReward": burst(96, "#ffdc00", 8),
        "EffNewObject": [circle(64, 64, 58, "#ffffff55"), poly(star(64, 64, 50, 18, 8), "#ffffffcc")],
        "EffectOrb": [circle(32, 32, 26, "#46e08c", "#1f7a48", 3), ellipse(24, 24, 7, 5, "#ffffff")],
        "EffectEggPurchase": burst(128, "#f08cc8", 10),
        "ImmunedEffect": [circle(40, 40, 34, "#9ef0ff55", "#9ef0ff", 4)],
        "NoMoreDragonEffect": [circle(40, 40, 34, "#ff6b6b", "#a02020", 4), path("M22,40 L58,40", "none", "#fff", 8)],
        "NotEnoughCellEffect": [rect(6, 6, 68, 68, "#ff6b6b", "#a02020", 4, rx=12),
                                path("M26,26 L54,54 M54,26 L26,54", "none", "#fff", 7)],
        "TooTiredEffect": [circle(40, 40, 34, "#7c83e8", "#3a3f9e", 4),
                           path("M24,30 l16,0 l-16,18 l16,0", "none", "#fff", 4)],
        "RainDrop": [path("M8,0 Q16,14 16,20 Q16,28 8,28 Q0,28 0,20 Q0,14 8,0 Z", "#7fc4ff", "#3a7fc0", 1.5)],
        "SnowFlake": [path("M12,0 L12,24 M0,12 L24,12 M3,3 L21,21 M21,3 L3,21", "none", "#ffffff", 3)],
    }
    sizes = {"EffectObjectMerge": 128, "EffectDragonMerge": 160, "EffectBubbleBurst": 128, "Eff_purify_object": 128,
             "Eff_purify_trail": 64, "Eff_bubble_trail": 48, "Eff_mana_trail": 48, "EffectArrow": 64,
             "EffectHarvestArrow": 64, "EffectDoubleTab": 80, "EffectDragToMerge": 80, "EffectNextToMe": 64,
             "EffectNext": 64, "EffectReward": 96, "EffNewObject": 128, "EffectOrb": 64, "EffectEggPurchase": 128,
             "ImmunedEffect": 80, "NoMoreDragonEffect": 80, "NotEnoughCellEffect": 80, "TooTiredEffect": 80,
             "RainDrop": 16, "SnowFlake": 24}
    for name, body in effects.items():
        s = sizes[name]
        # Effects are shown at about a cell's size.
        write("Board", name, s, s if name not in ("RainDrop",) else 28, body, ppu=max(100, s * 100 // 80))
    # Board props named by the resource table.
    props = {
        "Portal_1": [ellipse(60, 70, 44, 56, "#6a3fbf", "#2e1a5a", 4), ellipse(60, 70, 30, 40, "#b58cff")],
        "Portal_2": [ellipse(60, 70, 44, 56, "#3f6abf", "#1a2e5a", 4), ellipse(60, 70, 30, 40, "#8cc4ff")],
        "PortalHeal_1": [ellipse(60, 70, 44, 56, "#3fbf8a", "#1a5a3e", 4), ellipse(60, 70, 30, 40, "#a0ffd8")],
        "PORTALSTONE": [poly([(30, 130), (40, 20), (80, 20), (90, 130)], "#8d8d94", "#55555c"),
                        circle(60, 60, 14, "#b58cff")],
        "Key_1": [circle(30, 30, 20, "none", "#ffc928", 8), rect(46, 26, 60, 10, "#ffc928", rx=3),
                  rect(86, 34, 8, 16, "#ffc928"), rect(100, 34, 6, 12, "#ffc928")],
        "RainFlower_1": [path("M60,130 L60,70", "none", "#3f8f3f", 8)] +
                        [ellipse(60 + 20 * math.cos(a), 56 + 20 * math.sin(a), 16, 16, "#7fc4ff", "#3a7fc0", 2)
                         for a in [i * math.pi / 3 for i in range(6)]] + [circle(60, 56, 12, "#ffffff")],
        "Well_3_DEAD": [ellipse(60, 100, 50, 22, "#7c7568", "#4c4638", 4), rect(10, 60, 100, 40, "#8c8577"),
                        ellipse(60, 60, 50, 22, "#5a5448", "#4c4638", 4)],
    }
    for n in (1, 2, 3, 4, 5):
        props["Dummy_%d" % n] = [rect(20, 40, 80, 80, hsv(n * 60, 0.4, 0.85), "#444444", 3, rx=12)]
        props["Dummy_%d_DEAD" % n] = [rect(20, 40, 80, 80, "#8c8577", "#444444", 3, rx=12)]
    for n in (1, 2, 3):
        props["Pudding_%d" % n] = [path("M20,120 L30,60 Q60,40 90,60 L100,120 Z", hsv(330 + n * 20, 0.5, 0.95),
                                        "#7a3050", 4), ellipse(60, 58, 30, 10, "#fff0f6")]
    props["Pudding_old"] = props["Pudding_1"]
    for n in (1, 2):
        props["Statue_%d" % n] = [rect(30, 100, 60, 20, "#8d8d94", "#55555c", 3), rect(42, 40, 36, 62, "#a3a8b5",
                                                                                          "#55555c", 3),
                                  circle(60, 30, 16, "#a3a8b5", "#55555c", 3)]
        chest = d_chest("#b5651d", 1, 1)
        props["TutorialChest_%d" % n] = ['<g transform="translate(60,120)">'] + chest + ["</g>"]
        props["TutorialChest_%d_DEAD" % n] = ['<g transform="translate(60,120)">'] + d_chest(
            "#8c8577", 1, 1, "#b0aa9c") + ["</g>"]
    for name, body in props.items():
        write("Board", name, 120, 140, body, (0.5, 20 / 140))


# ---------------------------------------------------------------------------------------------------------
# Screens: the title, the HUD and popups, buttons and currency icons.
def write_ui():
    w, h = 540, 960
    title = [rect(0, 0, w, h, "#2a6f86"), rect(0, h * 0.55, w, h * 0.45, "#1f5a6e")]
    for i, (x, y, r) in enumerate(((90, 160, 40), (420, 240, 56), (250, 110, 30), (470, 90, 24))):
        title.append(ellipse(x, y, r * 1.8, r, "#ffffff30"))
    title.append(path("M60,720 Q270,600 480,720 Q470,800 270,820 Q70,800 60,720 Z", "#6bb84c", "#3e7a2a", 5))
    title.append(path("M120,760 Q270,860 420,760 Q380,900 270,910 Q160,900 120,760 Z", "#8d6e4b", "#5a4530", 5))
    write("UI", "TitleBackdrop", w, h, title, ppu=100, page_group="title")
    logo = [rect(10, 30, 420, 120, "#1f5a6e", "#ffd23f", 6, rx=40),
            rect(24, 44, 392, 92, "none", "#2a7f99", 4, rx=30),
            poly(star(40, 40, 34, 14, 6), "#ffd23f", "#a07a00", 3),
            poly(star(400, 140, 30, 12, 6), "#ff8fc4", "#a0305e", 3)]
    write("UI", "TitleLogo", 440, 180, logo, page_group="title")
    write("UI", "TitleGauge", 400, 36, [rect(2, 2, 396, 32, "#1b3b48", "#0d1e25", 3, rx=16)], page_group="title")
    write("UI", "TitleGaugeFill", 388, 24, [rect(0, 0, 388, 24, "#ffd23f", rx=12)], page_group="title")
    write("UI", "PanelPopup", 480, 560, [rect(4, 4, 472, 552, "#fff8ec", "#8a6a40", 6, rx=36),
                                         rect(4, 4, 472, 80, "#f0c070", "#8a6a40", 6, rx=36)])
    write("UI", "PanelHud", 540, 120, [rect(0, 0, 540, 120, "#1b3b48cc"), rect(0, 112, 540, 8, "#0d1e25")])
    write("UI", "PanelSlot", 120, 120, [rect(4, 4, 112, 112, "#f4e6cc", "#b89a6a", 4, rx=18)])
    write("UI", "PanelDescription", 540, 160, [rect(4, 4, 532, 152, "#fff8ec", "#8a6a40", 5, rx=24)])
    for name, fill, edge in (("ButtonGreen", "#5fc35f", "#2e7a2e"), ("ButtonBlue", "#4a9de0", "#1f5a9e"),
                             ("ButtonRed", "#e85a4a", "#8e2a1f"), ("ButtonYellow", "#ffc928", "#9e7a00"),
                             ("ButtonGrey", "#b0b0b8", "#6d6d78")):
        # The title's Play button is yellow.
        write("UI", name, 240, 88, [rect(4, 8, 232, 76, shade(fill, 0.7), edge, 4, rx=30),
                                    rect(4, 4, 232, 70, fill, edge, 4, rx=30), rect(24, 14, 192, 16, shade(fill, 1.3),
                                                                                     rx=8)],
              page_group="title" if name == "ButtonYellow" else None)
    write("UI", "ButtonClose", 72, 72, [circle(36, 36, 32, "#e85a4a", "#8e2a1f", 4),
                                        path("M24,24 L48,48 M48,24 L24,48", "none", "#ffffff", 7)])
    write("UI", "ButtonBack", 72, 72, [circle(36, 36, 32, "#4a9de0", "#1f5a9e", 4),
                                       path("M42,20 L26,36 L42,52", "none", "#ffffff", 7)])
    write("UI", "ButtonSettings", 72, 72, [circle(36, 36, 32, "#b0b0b8", "#6d6d78", 4),
                                           poly(star(36, 36, 20, 13, 8), "#ffffff"), circle(36, 36, 7, "#b0b0b8")])
    write("UI", "ButtonShop", 88, 88, [circle(44, 44, 40, "#ffc928", "#9e7a00", 4),
                                       path("M30,34 Q30,18 44,18 Q58,18 58,34", "none", "#ffffff", 5),
                                       poly([(22, 32), (66, 32), (62, 68), (26, 68)], "#ffffff"),
                                       circle(44, 50, 9, "#ffc928", "#9e7a00", 2.5)])
    write("UI", "ButtonDragons", 88, 88, [circle(44, 44, 40, "#e8553a", "#8e2a1f", 4),
                                          ellipse(44, 50, 20, 14, "#ffffff"), circle(30, 34, 10, "#ffffff")])
    write("UI", "ButtonCollection", 88, 88, [circle(44, 44, 40, "#5fae3b", "#2e6b1f", 4),
                                             rect(24, 24, 40, 40, "#ffffff", rx=6),
                                             path("M32,36 L56,36 M32,46 L56,46 M32,56 L48,56", "none", "#5fae3b", 4)])
    icons = {
        "IconCoin": [circle(32, 32, 28, "#ffc928", "#9e7a00", 4), circle(32, 32, 16, "none", "#9e7a00", 3)],
        "IconDiamond": d_gem_icon("#4ad0ff"),
        "IconGem": d_gem_icon("#ff3d8b"),
        "IconPearl": [circle(32, 32, 26, "#f3ecff", "#9a90b8", 3), ellipse(24, 24, 8, 6, "#ffffff")],
        "IconMana": [poly([(32, 4), (50, 26), (44, 60), (20, 60), (14, 26)], "#4a7dff", "#1f3a9e", 3)],
        "IconPower": [poly([(36, 4), (14, 36), (30, 36), (24, 60), (50, 26), (34, 26)], "#ffd23f", "#9e7a00", 3)],
        "IconEssence": [path("M32,4 Q54,34 50,44 Q46,60 32,60 Q18,60 14,44 Q10,34 32,4 Z", "#46e08c", "#1f7a48", 3)],
        "IconEgg": [path("M32,4 C50,4 54,34 52,42 C50,56 42,60 32,60 C22,60 14,56 12,42 C10,34 14,4 32,4 Z",
                         "#f4ead5", "#a08a60", 3)],
        "IconQuest": [rect(8, 6, 48, 54, "#fff8ec", "#8a6a40", 3, rx=6),
                      path("M18,22 L46,22 M18,34 L46,34 M18,46 L36,46", "none", "#8a6a40", 4)],
        "IconCheck": [circle(32, 32, 28, "#5fc35f", "#2e7a2e", 3), path("M18,32 L28,42 L46,22", "none", "#fff", 6)],
        "IconBadge": [circle(32, 32, 27, "#e85a4a", "#ffffff", 5),
                      path("M32,14 L32,38", "none", "#ffffff", 8), circle(32, 49, 5, "#ffffff")],
        "IconGuideArrow": [poly([(32, 60), (6, 32), (21, 32), (21, 4), (43, 4), (43, 32), (58, 32)], "#ffd23f",
                                "#8a5a00", 4)],
    }
    for name, body in icons.items():
        write("UI", name, 64, 64, body)
    write("UI", "LetterBox", 8, 8, [rect(0, 0, 8, 8, "#000000")])
    # Dragon icons of the egg shop and the dragon list: a head on a badge, by colour and grade.
    for colour, body, belly in (("BLUE", "#3a8fe0", "#9fe0ff"), ("GREEN", "#5fae3b", "#c8e86b"),
                                ("ORANGE", "#ff9d2e", "#fff06a"), ("PURPLE", "#c070ff", "#e6d0ff"),
                                ("RED", "#e8553a", "#ffb347")):
        for grade in range(1, 5):
            line = shade(body, 0.45)
            icon = [circle(48, 48, 44, shade(belly, 1.2), line, 4)]
            hl = 8 + 6 * grade
            icon.append(poly([(52, 34), (62, 34 - hl), (64, 38)], belly, line, 2))
            icon.append(ellipse(50, 54, 28, 24, body, line, 3))
            icon.append(ellipse(30, 62, 14, 10, belly, line, 2))
            icon.append(circle(44, 48, 5, "#222222"))
            for i in range(grade):
                icon.append(poly(star(24 + i * 16, 86, 7, 3), "#ffd23f", "#a07a00", 1))
            write("UI", "ICON_%sDRAGON_%d" % (colour, grade), 96, 96, icon)


# The my-dragons collection: its window, chain tabs, list slots, merge button and power box.
def write_collection_ui():
    write("UI", "PanelCollection", 700, 1000, [rect(4, 4, 692, 992, "#fff8ec", "#8a6a40", 6, rx=40),
                                               rect(4, 4, 692, 96, "#f0c070", "#8a6a40", 6, rx=40),
                                               rect(24, 120, 652, 170, "#f4e6cc", "#d8c29a", 3, rx=24)])
    write("UI", "PanelTab", 230, 140, [rect(4, 8, 222, 128, "#b98c4e", "#7a5a2e", 4, rx=22),
                                       rect(4, 4, 222, 124, "#ffe3a8", "#7a5a2e", 4, rx=22),
                                       rect(20, 96, 190, 24, "#f0c070", rx=12)])
    write("UI", "PanelDragonSlot", 280, 420, [rect(4, 4, 272, 412, "#f4e6cc", "#b89a6a", 5, rx=28),
                                              ellipse(140, 150, 110, 100, "#fff8ec", "#e0ccaa", 3),
                                              rect(20, 250, 240, 50, "#e8d5b0", rx=16)])
    write("UI", "ButtonMerge", 240, 88, [rect(4, 8, 232, 76, shade("#ff9d2e", 0.7), "#9e4a00", 4, rx=30),
                                         rect(4, 4, 232, 70, "#ff9d2e", "#9e4a00", 4, rx=30),
                                         rect(24, 14, 192, 16, shade("#ff9d2e", 1.3), rx=8),
                                         poly(star(30, 40, 14, 6), "#fff06a", "#9e4a00", 2),
                                         poly(star(210, 40, 14, 6), "#fff06a", "#9e4a00", 2)])
    write("UI", "BoxPower", 220, 80, [rect(4, 4, 212, 72, "#1b3b48", "#0d1e25", 4, rx=24),
                                      poly([(44, 10), (24, 42), (38, 42), (32, 70), (58, 34), (42, 34)],
                                           "#ffd23f", "#9e7a00", 2)])


def d_gem_icon(c):
    return [poly([(4, 24), (16, 8), (48, 8), (60, 24), (32, 58)], c, shade(c, 0.5), 3),
            poly([(16, 8), (48, 8), (40, 24), (24, 24)], shade(c, 1.35))]


def write_quests(quests):
    # A quest picture per picture id: a framed medallion with its own hue and a simple mark.
    for q in quests:
        c = hsv(q * 360 / max(1, len(quests)), 0.55, 0.9)
        body = [rect(4, 4, 120, 120, "#fff8ec", shade(c, 0.5), 5, rx=22), circle(64, 64, 42, c, shade(c, 0.5), 4)]
        kind = q % 4
        if kind == 0:
            body.append(poly(star(64, 64, 26, 11), "#ffffff"))
        elif kind == 1:
            body.append(path("M44,66 L58,80 L86,48", "none", "#ffffff", 9))
        elif kind == 2:
            body.append(circle(64, 64, 18, "#ffffff"))
        else:
            body.append(poly([(64, 36), (88, 64), (64, 92), (40, 64)], "#ffffff"))
        write("Quest", str(q), 128, 128, body)


# ---------------------------------------------------------------------------------------------------------
# Tutorial pages: a picture of what each page teaches, 480 x 240, made of the board's own drawings.
TUT_W, TUT_H = 480, 240


def t_frame(sky="#bfe6ff", ground="#7ccf5a"):
    return [rect(3, 3, TUT_W - 6, TUT_H - 6, sky, "#8a6a40", 6, rx=24),
            path("M6,170 Q240,140 474,170 L474,214 Q474,234 454,234 L26,234 Q6,234 6,214 Z", ground)]


def t_tile(cx, cy, fill, w=80):
    h = w * 0.42
    return poly([(cx - w / 2, cy), (cx - w / 2 + w * 0.25, cy - h / 2), (cx + w / 2, cy - h / 2),
                 (cx + w / 2 - w * 0.25, cy)], fill, shade(fill, 0.6), 2.5)


def t_obj(chain, lv, top, x, y, s=0.7):
    draw, c = object_chains()[chain]
    return ['<g transform="translate(%s,%s) scale(%s)">' % (fmt(x), fmt(y), fmt(s))] + draw(c, lv, top) + ["</g>"]


def t_grey(items):
    return ['<g opacity="0.85" filter="none">'] + items + ["</g>"]


def t_dragon(x, y, s=0.55, pose="", skin="DragonMoss"):
    body, belly, motif = DRAGONS[skin]
    return ['<g transform="translate(%s,%s) scale(%s)">' % (fmt(x), fmt(y), fmt(s))] + \
        dragon(body, belly, motif, 2, 3, pose) + ["</g>"]


def t_arrow(x1, y1, x2, y2, colour="#ffffff", w=8):
    a = math.atan2(y2 - y1, x2 - x1)
    hx, hy = x2 - 16 * math.cos(a), y2 - 16 * math.sin(a)
    side = (math.cos(a + math.pi / 2) * 11, math.sin(a + math.pi / 2) * 11)
    return [path("M%s,%s L%s,%s" % (fmt(x1), fmt(y1), fmt(hx), fmt(hy)), "none", "#5a4530", w + 5),
            path("M%s,%s L%s,%s" % (fmt(x1), fmt(y1), fmt(hx), fmt(hy)), "none", colour, w),
            poly([(x2, y2), (hx + side[0], hy + side[1]), (hx - side[0], hy - side[1])], colour, "#5a4530", 2.5)]


def t_hand(x, y, taps=1):
    """A pointing finger whose tip is at (x, y), with a ring per tap."""
    out = [circle(x, y, 16 + 10 * i, "none", "#ffffff", 4, ' opacity="%s"' % fmt(0.9 - 0.3 * i)) for i in range(taps)]
    out += [rect(x - 7, y, 14, 34, "#ffe0c0", "#a0704a", 2.5, rx=7),
            rect(x - 16, y + 24, 36, 38, "#ffe0c0", "#a0704a", 2.5, rx=12)]
    return out


def t_bar(x, y, w, frac, fill):
    return [rect(x, y, w, 14, "#1b3b48", "#0d1e25", 2, rx=7), rect(x + 2, y + 2, max(4, (w - 4) * frac), 10, fill, rx=5)]


def t_zz(x, y):
    return [path("M%s,%s l14,0 l-14,14 l14,0" % (fmt(x + dx), fmt(y + dy)), "none", "#3c5fb0", 4)
            for dx, dy in ((0, 0), (18, -22), (34, -40))]


def t_drops(x0, y0, w, h, colour="#4a9de0"):
    out = []
    for i in range(14):
        x = x0 + (i * 37) % w
        y = y0 + (i * 23) % h
        out.append(path("M%s,%s l-5,16" % (fmt(x), fmt(y)), "none", colour, 4))
    return out


def t_sparkle(x, y, r=10):
    return [poly(star(x, y, r, r * 0.4, 4), "#fffbe6", "#c9a000", 1.5)]


def tutorial_pages():
    f = t_frame
    dead = "#9b9b9b"
    green = "#8fdc6a"
    pages = {}
    pages["img_tutorial_001"] = f() + [t_tile(x, 190, green) for x in (70, 150, 110)] + \
        t_obj("TreeOfLife", 1, 4, 70, 180) + t_obj("TreeOfLife", 1, 4, 150, 180) + \
        t_obj("TreeOfLife", 1, 4, 110, 130) + t_arrow(200, 150, 290, 150) + \
        [t_tile(370, 200, green, 110)] + t_obj("TreeOfLife", 2, 4, 370, 195, 1.0) + t_sparkle(420, 80)
    pages["img_tutorial_002"] = f(ground="#a8a8a8") + [t_tile(x, 195, dead) for x in (80, 160, 240)] + \
        t_obj("TreeofLifeMinus1", 1, 1, 80, 188) + t_obj("TreeofLifeMinus1", 1, 1, 160, 188) + \
        t_obj("TreeofLifeMinus1", 1, 1, 240, 188) + t_arrow(280, 150, 340, 150) + \
        [t_tile(400, 200, green, 110)] + t_sparkle(380, 120) + t_sparkle(430, 140)
    pages["img_tutorial_003"] = f() + [t_tile(x, 200, green) for x in (80, 180, 280, 380)] + \
        t_obj("TreeOfLife", 2, 4, 80, 192) + t_obj("StrangeFlower", 2, 4, 180, 192) + \
        t_obj("GiantLeaf", 2, 4, 280, 192) + t_obj("StrangeLotus", 2, 4, 380, 192) + \
        t_sparkle(130, 70) + t_sparkle(330, 60)
    pages["img_tutorial_004"] = f() + [t_tile(200, 205, green, 120)] + t_obj("TreeOfLife", 2, 4, 200, 200, 1.1) + \
        t_hand(250, 120, 2) + [circle(380, 110, 34, "#ffffff", "#5a4530", 3)] + \
        [path("M362,96 L398,124 M398,96 L362,124", "none", "#e85a4a", 6),
         path("M404,130 Q412,112 424,116 Q432,122 420,134 L406,150 L428,150", "none", "#e85a4a", 6)]
    pages["img_tutorial_005"] = f() + [t_tile(330, 205, green, 110)] + t_dragon(170, 200, 0.6) + \
        t_obj("LifeEssence", 1, 3, 330, 198, 0.8) + t_arrow(230, 130, 300, 150) + t_sparkle(360, 90)
    pages["img_tutorial_006"] = f() + t_obj("Egg1", 1, 1, 60, 190, 0.6) + t_obj("Egg1", 1, 1, 120, 190, 0.6) + \
        t_obj("Egg1", 1, 1, 90, 140, 0.6) + t_arrow(170, 150, 250, 150) + t_dragon(360, 205, 0.6, "_wake", "DragonEmber")
    pages["img_tutorial_007"] = f() + [t_tile(x, 200, green) for x in (90, 200, 310)] + \
        t_obj("TreeOfLife", 2, 4, 90, 192) + t_obj("TreeOfLife", 2, 4, 200, 192) + \
        t_obj("TreeOfLife", 2, 4, 310, 192) + t_hand(220, 110, 2) + \
        t_obj("LifeEssence", 1, 3, 410, 120, 0.55) + t_arrow(340, 110, 390, 95)
    pages["img_tutorial_008"] = f() + [t_tile(350, 205, green, 110)] + t_obj("TreeOfLife", 3, 4, 350, 198, 0.9) + \
        t_dragon(150, 205, 0.6, "_walk0") + t_arrow(220, 120, 290, 130) + t_obj("GiantLeaf", 1, 4, 120, 80, 0.4)
    pages["img_tutorial_009"] = f(sky="#8fa9c4") + \
        [ellipse(x, 48, 70, 28, "#e8eef5", "#a9b8c8", 3) for x in (140, 300)] + \
        t_drops(70, 80, 340, 70) + [t_tile(x, 205, green) for x in (120, 240, 360)] + \
        [ellipse(240, 198, 28, 8, "#5aa0e0", "#2f6fb0", 2)]
    pages["img_tutorial_010_1"] = f() + t_dragon(200, 205, 0.65) + t_bar(300, 80, 140, 0.12, "#e85a4a") + \
        [path("M300,120 q10,-12 20,0 q10,12 20,0", "none", "#3c5fb0", 4)]
    pages["img_tutorial_010_2"] = f() + t_obj("CreatureHouse", 2, 3, 140, 200, 1.2) + \
        t_dragon(320, 205, 0.6, "_sleep") + t_zz(360, 110)
    pages["img_tutorial_010_3"] = f() + t_dragon(220, 205, 0.65, "_sleep") + t_zz(270, 100) + t_hand(200, 150, 2)
    pages["img_tutorial_010_4"] = f() + t_dragon(160, 205, 0.65, "_wake") + t_bar(280, 80, 150, 1.0, "#5fc35f") + \
        [t_tile(380, 205, green)] + t_obj("TreeOfLife", 2, 4, 380, 198, 0.6) + t_sparkle(250, 60)
    pages["img_tutorial_011"] = f() + [t_tile(150, 205, green, 110)] + t_obj("Coin", 2, 4, 150, 198, 0.9) + \
        t_hand(180, 150) + t_arrow(230, 120, 330, 70) + \
        [circle(380, 60, 26, "#ffc928", "#9e7a00", 4), circle(380, 60, 14, "none", "#9e7a00", 3)]
    pages["img_tutorial_012"] = f() + [t_tile(150, 205, green, 110)] + t_obj("Pearl", 1, 4, 150, 198, 0.9) + \
        t_hand(180, 150) + t_arrow(230, 120, 330, 70) + [circle(380, 60, 24, "#f3ecff", "#9a90b8", 3)]
    pages["img_tutorial_013"] = f() + [circle(100, 110, 40, "#ffc928", "#9e7a00", 5),
                                         circle(100, 110, 22, "none", "#9e7a00", 4)] + t_arrow(160, 110, 240, 110) + \
        [circle(320, 110, 52, "#ffc928", "#9e7a00", 5),
         path("M300,100 Q300,76 320,76 Q340,76 340,100", "none", "#ffffff", 6),
         poly([(288, 98), (352, 98), (346, 146), (294, 146)], "#ffffff")] + t_obj("Egg3", 1, 1, 420, 200, 0.6)
    pages["img_tutorial_014"] = f() + [t_tile(x, 205, green) for x in (120, 240, 360)] + \
        cloud_at(60, 30, 150, 80) + t_arrow(150, 70, 150, 20) + t_obj("ForgottenStatue", 3, 3, 300, 198, 0.8) + \
        t_arrow(300, 40, 300, 100, "#ffd23f")
    pages["img_tutorial_015"] = f() + [t_tile(180, 205, green, 110)] + t_obj("ForgottenStatue", 3, 3, 180, 198, 0.9) + \
        [circle(330, 100, 40, "#5fc35f", "#2e7a2e", 4), path("M310,100 L325,116 L352,84", "none", "#ffffff", 9)]
    pages["img_tutorial_015_1"] = f() + [t_tile(240, 205, green, 120)] + \
        t_obj("AncientStatue", 2, 3, 240, 198, 1.0) + t_sparkle(170, 80, 14) + t_sparkle(310, 70, 12) + \
        t_sparkle(330, 140)
    pages["img_tutorial_016"] = f() + [t_tile(160, 205, green, 110)] + t_obj("AncientStatue", 2, 3, 160, 198, 0.9) + \
        t_arrow(230, 110, 290, 110) + [rect(310, 60, 90, 100, "#fff8ec", "#8a6a40", 4, rx=10),
                                       path("M328,88 L384,88 M328,110 L384,110 M328,132 L360,132", "none",
                                            "#8a6a40", 6)]
    pages["img_tutorial_017"] = f(sky="#9fd4f0", ground="#5aa0e0") + \
        [path("M140,170 Q240,120 340,170 Q300,220 240,222 Q180,220 140,170 Z", "#8d6e4b", "#5a4530", 4),
         path("M140,170 Q240,130 340,170 Q240,190 140,170 Z", green, "#3e7a2a", 3)] + \
        t_arrow(100, 200, 100, 120) + t_arrow(380, 200, 380, 120) + \
        [path("M240,160 L240,90", "none", "#5a4530", 5), poly([(240, 90), (280, 102), (240, 114)], "#e85a4a", "#8e2a1f", 2)]
    pages["img_tutorial_018"] = f() + [t_tile(200, 205, green, 110)] + t_obj("ManaStone", 2, 3, 200, 198, 0.9) + \
        t_hand(230, 150) + t_sparkle(150, 80) + t_sparkle(260, 70)
    pages["img_tutorial_019"] = f() + [t_tile(90, 205, green)] + t_obj("ManaStone", 1, 3, 90, 198, 0.7) + \
        [path("M120,120 Q240,20 350,110", "none", "#4a7dff", 6, ' stroke-dasharray="14 10"')] + \
        [circle(350, 110, 12, "#9ef0ff", "#4a7dff", 3)] + t_obj("ChestIsland", 1, 1, 390, 205, 1.1)
    pages["img_tutorial_020"] = f() + t_obj("ChestIsland", 1, 1, 170, 200, 1.4) + \
        t_bar(280, 110, 160, 0.7, "#4a7dff") + [circle(280, 117, 14, "#4a7dff", "#1f3a9e", 3)] + \
        t_arrow(300, 80, 420, 80, "#9ef0ff", 6)
    pages["img_tutorial_021"] = f() + t_obj("ChestIsland", 1, 1, 130, 200, 1.3) + t_hand(150, 130) + \
        t_bar(60, 40, 140, 1.0, "#ffd23f") + t_arrow(210, 150, 300, 160) + [t_tile(370, 205, green, 110)] + \
        t_obj("ChestIsland1", 1, 3, 370, 198, 0.8) + t_sparkle(420, 100)
    return pages


def cloud_at(x, y, w, h):
    return ['<g transform="translate(%s,%s)">' % (fmt(x), fmt(y))] + cloud(w, h) + ["</g>"]


def write_tutorial_pages():
    for name, body in tutorial_pages().items():
        write("UI", name, TUT_W, TUT_H, body)


def write_weather():
    write("Board", "RainDrop", 8, 30, [path("M5,2 L3,28", "none", "#9fd0ff", 4), path("M5,2 L4,12", "none", "#e8f6ff", 2)])
    write("Board", "SnowFlake", 20, 20, [poly(star(10, 10, 9, 3.5, 6), "#ffffff", "#b8d4ff", 1.2)])
    write("Board", "WeatherVeil", 16, 16, [rect(0, 0, 16, 16, "#ffffff")])
def write_shop_ui():
    # The egg shop: its window, a slot's panel (light, so a grey tint reads as unaffordable) and frames.
    write("UI", "PanelShop", 700, 760, [rect(5, 5, 690, 750, "#fff8ec", "#8a6a40", 7, rx=40),
                                        rect(5, 5, 690, 120, "#f0c070", "#8a6a40", 7, rx=40),
                                        rect(30, 128, 640, 8, "#e4cfa4", rx=4)])
    write("UI", "PanelEggSlot", 225, 500, [rect(6, 6, 213, 488, "#fdfaf3", "#c8b48c", 4, rx=26),
                                          ellipse(112, 180, 84, 84, "#efe4cc"),
                                          rect(20, 372, 185, 10, "#efe4cc", rx=5)])
    write("UI", "FrameEggSlot", 225, 500, [rect(3, 3, 219, 494, "none", "#d9a441", 5, rx=28),
                                          poly(star(28, 28, 14, 6), "#ffd23f", "#a07a00", 2),
                                          poly(star(197, 28, 14, 6), "#ffd23f", "#a07a00", 2)])
    write("UI", "FrameEggSlotLocked", 225, 500, [rect(3, 3, 219, 494, "#00000060", "#6d6d78", 5, rx=28),
                                                rect(82, 220, 60, 50, "#b0b0b8", "#6d6d78", 3, rx=8),
                                                path("M92,222 Q92,190 112,190 Q132,190 132,222", "none",
                                                     "#6d6d78", 6)])


def main():
    import shutil
    chains, creatures, quests = read_chain_levels()
    if os.path.isdir(OUT):
        for atlas in ("Camp", "Creature", "Board", "UI", "Quest"):
            shutil.rmtree(os.path.join(OUT, atlas), ignore_errors=True)
    write_objects(chains)
    write_dragons(creatures)
    write_tiles()
    write_board_pieces()
    write_ui()
    write_collection_ui()
    write_tutorial_pages()
    write_weather()
    write_shop_ui()
    write_quests(quests)
    print("artgen: %d sprites under %s" % (len(WRITTEN), os.path.normpath(OUT)))


if __name__ == "__main__":
    main()
