"""The 22 room backdrops (370 x 200, origin at the room's centre), the beds, the door and the
room's small pictures.

Layout of every room, in room coordinates (x -185..185, y -100..100):
- back wall y -100..-30, floor -30..100; guests walk along y = 0 and wander with their feet
  between y -25 and 62;
- the doorway on the back wall, 38 wide, and the bed (`futon_mc`, footprint 72 x 90) where the
  type's `LAYOUT` puts them: the bed to one side, back against the wall or forward into the
  room (the `door` pictures cover the doorway when closed);
- the rank plate takes the top inner corner (x -195..-75 in even rooms, 65..185 in odd ones);
- what makes a room itself stays within x -105..105, which is on screen on both sides of the
  corridor; the outer 80 units may lie beyond the screen edge;
- tall floor furniture (`furniture(...)`) also gets a picture of its own, front<type>_<k>,
  which the field draws over whoever stands behind it (clip RoomFront).
"""
import math
import random
import re

from svg import (OL, W_CHAR, W_THIN, W_BIG, c, circle, ellipse, path, rect, line, poly, polyline, g, star,
                 heart_d, write, picture, Defs, f, lines)

X0, Y0, W, H = -185, -100, 370, 200
WALL_B = -30
DOOR = (20, -88, 38, 58)  # x, y, w, h of the doorway


def wall(fill, top=None):
    return rect(X0, Y0, W, WALL_B - Y0, fill, stroke=None)


def floor(fill):
    return rect(X0, WALL_B, W, 100 - WALL_B, fill, stroke=None)


def skirting(fill):
    return rect(X0, WALL_B - 4, W, 6, fill, stroke=OL, sw=W_THIN)


def planks(colr, step=18, op=0.5):
    segs = []
    y = WALL_B + step
    i = 0
    while y < 100:
        segs.append((X0, y, -X0, y))
        off = (i % 2) * 40
        for x in range(-180 + off, 185, 80):
            segs.append((x, y - step, x, y))
        y += step
        i += 1
    return [lines(segs, stroke=colr, sw=1.2, opacity=op)]


def doorway(frame_col="wood_dark", inner="ink"):
    x, y, w, h = door_drawn()
    return [rect(x - 4, y - 4, w + 8, h + 4, c(frame_col), r=3),
            rect(x, y, w, h, c(inner), stroke=OL, sw=W_THIN)]


def window(x, y, w, h, d, sky=("sky", "white"), frame="wood", cross=True, curtains=None):
    out = [rect(x, y, w, h, d.vgrad(c(sky[0]), c(sky[1])), stroke=OL, sw=W_CHAR)]
    if cross:
        out += [line(x + w / 2, y, x + w / 2, y + h, stroke=c(frame), sw=3), line(x, y + h / 2, x + w, y + h / 2, stroke=c(frame), sw=3)]
    out.append(rect(x - 3, y + h - 1, w + 6, 5, c(frame), r=2, sw=W_THIN))
    if curtains:
        cc = c(curtains)
        out += [path("M%s,%s L%s,%s C%s,%s %s,%s %s,%s Z" % (f(x - 4), f(y - 4), f(x + w * 0.3), f(y - 4), f(x + w * 0.15), f(y + h * 0.5),
                                                        f(x + w * 0.2), f(y + h), f(x - 4), f(y + h + 2)), cc, sw=2),
                path("M%s,%s L%s,%s C%s,%s %s,%s %s,%s Z" % (f(x + w + 4), f(y - 4), f(x + w * 0.7), f(y - 4), f(x + w * 0.85), f(y + h * 0.5),
                                                        f(x + w * 0.8), f(y + h), f(x + w + 4), f(y + h + 2)), cc, sw=2)]
    return out


def frame_pic(x, y, w, h, inner, frame="gold"):
    return [rect(x, y, w, h, c(frame), r=2, sw=2), rect(x + 3, y + 3, w - 6, h - 6, inner, stroke=OL, sw=1)]


def plant(x, y, s=1.0, pot="orange", leaf="green"):
    return [g([path("M-8,-4 L8,-4 L6,10 L-6,10 Z", c(pot), sw=2),
               ellipse(-6, -12, 6, 10, c(leaf), sw=1.8, extra=' transform="rotate(-25 -6 -12)"'),
               ellipse(6, -12, 6, 10, c(leaf), sw=1.8, extra=' transform="rotate(25 6 -12)"'),
               ellipse(0, -17, 5, 11, c(leaf), sw=1.8)],
              transform="translate(%s %s) scale(%s)" % (f(x), f(y), f(s)))]


def rug(cx, cy, rx, ry, col1, col2=None):
    out = [ellipse(cx, cy, rx, ry, c(col1), sw=2)]
    if col2:
        out.append(ellipse(cx, cy, rx * 0.7, ry * 0.7, None, stroke=c(col2), sw=2))
    return out


def table(x, y, w=34, top="wood_light", legs="wood_dark"):
    return [rect(x - w / 2 + 3, y, 4, 14, c(legs), sw=1.5), rect(x + w / 2 - 7, y, 4, 14, c(legs), sw=1.5),
            rect(x - w / 2, y - 6, w, 8, c(top), r=3)]


def sparkle(x, y, r, colr="white", op=0.9):
    return poly(star(x, y, r, r * 0.3, 4), c(colr), stroke=None, opacity=op)


def border(d):
    return [rect(X0 + 1, Y0 + 1, W - 2, H - 2, None, stroke=OL, sw=W_BIG)]


# The tall floor furniture of the room being drawn, in drawing order: the field draws a piece
# again over a guest standing behind it, so that nobody seems to stand on a chair or a stove.
_PIECES = []


def _elements(svg_text):
    """The top-level elements of a run of generated SVG: self-closed shapes and <g> groups."""
    out, i = [], 0
    while i < len(svg_text):
        if svg_text.startswith("<g", i):
            depth, j = 0, i
            while True:
                m = re.compile(r"<g[ >]|</g>").search(svg_text, j)
                depth += 1 if m.group(0) != "</g>" else -1
                j = m.end()
                if depth == 0:
                    break
            out.append(svg_text[i:j])
            i = j
        else:
            j = svg_text.index("/>", i) + 2
            out.append(svg_text[i:j])
            i = j
    return out


def _shapes(parts, transform=""):
    """The shapes of `parts`, white, for a mask: each group's transform carried onto its
    shapes. (A clip path would not do: librsvg fills its shapes as one path, where a shape
    wound the other way cuts a hole in the one below.)"""
    out = []
    for e in _elements("".join(parts)):
        if e.startswith("<g"):
            head = e[:e.index(">") + 1]
            m = re.search(r' transform="([^"]*)"', head)
            inner = (transform + " " + m.group(1)).strip() if m else transform
            out += _shapes([e[len(head):-len("</g>")]], inner)
        elif transform:
            m = re.search(r' transform="([^"]*)"', e)
            if m:
                out.append(e.replace(m.group(0), ' transform="%s %s"' % (transform, m.group(1)), 1))
            else:
                out.append(re.sub(r"^(<\w+)", r'\1 transform="%s"' % transform, e, count=1))
        else:
            out.append(e)
    white = []
    for e in out:
        e = re.sub(r' (stroke|stroke-width|stroke-linejoin|stroke-linecap|opacity)="[^"]*"', "", e)
        white.append(re.sub(r' fill="(?!none")[^"]*"', ' fill="#ffffff"', e))
    return white


def furniture(parts, front, x0, x1, top, cover=None):
    """Keeps `parts` in the backdrop and records them as a piece one can stand behind: its
    front edge meets the floor at y `front`, it spans x0..x1 and reaches up to `top`. `cover`
    is what is drawn again over a guest behind it (the parts by default): leave contact
    shadows out of it, drawn twice they would darken."""
    _PIECES.append({"parts": list(parts), "cover": list(parts if cover is None else cover), "front": front,
                    "x0": x0, "x1": x1, "top": top})
    return parts


def piece(parts, front, x0, x1, top, dx=0, dy=0, cover=None):
    """`furniture`, the piece moved by (dx, dy) from where its parts are drawn."""
    if not dx and not dy:
        return furniture(parts, front, x0, x1, top, cover)
    t = "translate(%s %s)" % (f(dx), f(dy))
    return furniture([g(parts, transform=t)], front + dy, x0 + dx, x1 + dx, top + dy,
                     None if cover is None else [g(cover, transform=t)])


def moved(parts, dx, dy):
    return [g(parts, transform="translate(%s %s)" % (f(dx), f(dy)))]


# The lamps, candles and fires of the room being drawn: at night each casts its warm glow over
# the night's shade (`lights_body`), over the warm glow the field lays in every room.
_LIGHTS = []


def lit(x, y, r, core=(2, 3), cool=False):
    """A light at (x, y) glowing `r` round at night, its flame or bulb (rx, ry) bright; `cool`
    for a magic glow rather than a flame's."""
    _LIGHTS.append((x, y, r, core, cool))
    return []


# ---------------------------------------------------------------- the rooms

LOT_B = 28  # the lot's platform ends here: below it the roof and its sign show through


def room0(d):
    """Empty lot for the next room, on a scaffold: a grassy platform with a dug plot and a
    building sign, standing on poles so that the roof and its sign below stay in view."""
    out = []
    # poles and braces down to the roof (drawn first: the platform rests on them)
    for x in (-168, -60, 60, 168):
        out += [rect(x - 4, LOT_B - 6, 8, 100 - LOT_B + 6, c("wood"), r=2, sw=2)]
    for x0, x1 in ((-168, -60), (60, 168)):
        out += [line(x0, LOT_B + 4, x1, 96, stroke=c("wood_dark"), sw=3), line(x1, LOT_B + 4, x0, 96, stroke=c("wood_dark"), sw=3)]
    out += [rect(X0 + 4, LOT_B + 30, W - 8, 6, c("wood_light"), r=2, sw=1.8)]
    # the platform
    out += [rect(X0, Y0, W, LOT_B - Y0, d.vgrad(c("green"), c("leaf")), r=6, sw=W_BIG),
            rect(X0, LOT_B - 8, W, 10, c("wood"), r=3, sw=2)]
    rnd = random.Random(0)
    for _ in range(34):
        x, y = rnd.uniform(-175, 175), rnd.uniform(-92, LOT_B - 14)
        out.append(path("M%s,%s l2,-6 l2,6" % (f(x), f(y)), None, stroke=c("leaf_dark"), sw=1.3, opacity=0.7))
    out.append(rect(-120, -64, 240, 78, c("peach"), r=14, stroke=c("wood_dark"), sw=2, opacity=0.9))
    out.append(rect(-120, -64, 240, 78, None, r=14, stroke=c("wood"), sw=1.5, extra=' stroke-dasharray="6 5"'))
    for (x, y) in [(-118, -62), (118, -62), (-118, 12), (118, 12)]:
        out += [rect(x - 3, y - 14, 6, 18, c("wood"), r=1, sw=1.8)]
    out += [polyline([(-118, -70), (118, -70)], stroke=c("red"), sw=1.6), polyline([(-118, 6), (118, 6)], stroke=c("red"), sw=1.6)]
    # sign board with a hammer
    out += [rect(-8, -56, 6, 46, c("wood_dark"), sw=1.8), rect(-46, -90, 82, 40, c("cream"), r=5),
            g([rect(-4, -8, 8, 26, c("wood"), r=2, sw=1.8), rect(-14, -16, 28, 10, c("stone"), r=2, sw=1.8)],
              transform="translate(-5 -70) rotate(35) scale(0.8)")]
    out += [ellipse(70, -10, 14, 8, c("stone"), sw=1.8), ellipse(82, -16, 8, 5, c("grey"), sw=1.5),
            ellipse(-80, -16, 16, 6, c("wood_light"), sw=1.5),
            # a stack of planks waiting
            rect(130, -4, 44, 8, c("wood_light"), r=2, sw=1.5), rect(134, -12, 40, 8, c("wood"), r=2, sw=1.5)]
    return out


def room_base(d, wallc, floorc, skirt="wood_dark", plank="wood_dark", step=18):
    return [wall(wallc), floor(floorc)] + planks(c(plank), step) + [skirting(c(skirt))]


def room1(d):
    """A room with nothing in it: bare plaster, bare boards, one bulb."""
    out = room_base(d, d.vgrad(c("cream_dark"), c("cream")), c("wood_light"))
    out += doorway()
    out += [line(-20, -100, -20, -78, sw=1.5), circle(-20, -72, 6, c("lemon"), sw=1.8),
            circle(-20, -72, 14, c("lemon"), stroke=None, opacity=0.25)] + lit(-20, -72, 30, (4, 4))
    out += [ellipse(60, 40, 40, 6, c("ink"), stroke=None, opacity=0.06)]
    return out


def room2(d):
    """The shabby room: cracked wall, patched boards, a hole, a taped window, a bucket, cobwebs."""
    out = room_base(d, d.vgrad(c("grey"), c("grey_light")), c("wood"), plank="wood_dark", step=16)
    out += doorway("stone_dark")
    out += [path("M-40,-100 L-34,-86 L-40,-74 L-32,-60", None, sw=1.6),
            path("M120,-96 L112,-80 L118,-66", None, sw=1.6),
            rect(-150, -70, 30, 22, c("wood_light"), stroke=OL, sw=1.5, extra=' transform="rotate(-8 -135 -59)"'),
            ellipse(140, -60, 16, 10, c("stone"), stroke=None, opacity=0.35)]
    out += window(66, -86, 30, 34, d, ("grey_light", "white"), "stone", cross=False)
    out += [line(66, -86, 96, -52, stroke=c("cream_dark"), sw=5, opacity=0.9), line(96, -86, 66, -52, stroke=c("cream_dark"), sw=5, opacity=0.9)]
    out += [path("M-185,-100 Q-170,-90 -160,-100 M-185,-100 L-165,-80 M-185,-88 Q-172,-86 -170,-100", None, stroke=c("white"), sw=1, opacity=0.8)]
    out += [path("M185,-100 Q170,-90 160,-100 M185,-100 L165,-80", None, stroke=c("white"), sw=1, opacity=0.8)]
    out += [ellipse(30, 60, 18, 7, c("ink"), sw=2), rect(-14, 78, 30, 9, c("wood_light"), sw=1.5, extra=' transform="rotate(12 0 82)"')]
    out += furniture([path("M62,30 L86,30 L82,56 L66,56 Z", c("stone"), sw=2), ellipse(74, 30, 12, 3, c("grey"), sw=1.5)],
                     56, 61, 87, 26)
    out += [ellipse(-20, 90, 6, 3, c("stone"), stroke=None, opacity=0.6), ellipse(110, 10, 9, 4, c("stone"), stroke=None, opacity=0.4)]
    return out


def room3(d):
    """A decent room: sound plaster, the futon laid out under a small window, a stool and a
    coat on a hook by the door."""
    out = room_base(d, d.vgrad(c("cream_dark"), c("cream")), c("wood_light"), step=20)
    out += doorway()
    out += window(-56, -88, 36, 36, d, ("sky", "white"), "wood")
    out += [circle(72, -72, 3, c("wood_dark"), sw=1.5), path("M72,-69 L64,-50 L80,-50 Z", c("red"), sw=1.8)]
    out += rug(26, 62, 34, 11, "mint")
    out += furniture([rect(70, 20, 24, 6, c("wood"), r=3), rect(74, 26, 4, 14, c("wood_dark"), sw=1.5),
                      rect(86, 26, 4, 14, c("wood_dark"), sw=1.5)], 40, 69, 95, 19)
    out += [rect(74, 12, 8, 8, c("white"), r=2, sw=1.3)]
    return out


def room4(d):
    """A tidy room: striped paper, a bookshelf, a clock, a round rug."""
    out = [wall(c("cream"))]
    for x in range(-180, 186, 16):
        out.append(rect(x, -100, 7, 70, c("mint"), stroke=None, opacity=0.7))
    out += [floor(c("wood_light"))] + planks(c("wood"), 20) + [skirting(c("wood"))]
    out += doorway()
    out += window(-36, -86, 40, 36, d, ("sky_mid", "white"), "white", curtains="sky_mid")
    out += [rect(70, -92, 44, 62, c("wood"), r=3), rect(73, -72, 38, 3, c("wood_dark"), stroke=None), rect(73, -52, 38, 3, c("wood_dark"), stroke=None)]
    for i, col in enumerate(["red", "blue", "lemon", "green", "purple"]):
        out.append(rect(75 + i * 7, -88, 6, 15, c(col), sw=1))
        out.append(rect(75 + i * 7, -68, 6, 15, c(["leaf", "orange", "pink", "sky_mid", "gold"][i]), sw=1))
    out += [circle(-110, -70, 11, c("white"), sw=2), line(-110, -70, -110, -77, sw=1.6), line(-110, -70, -105, -68, sw=1.6)]
    out += rug(20, 55, 42, 15, "sky", "white")
    out += furniture(table(70, 30, 30), 44, 54, 86, 23)
    return out


def room5(d):
    """The heart-pounding room: pink hearts on the wall, the bed back under a curtained window,
    a heart rug before it and candles on a little table."""
    out = [wall(d.vgrad(c("pink"), c("cream")))]
    for i, (x, y) in enumerate([(-150, -80), (-110, -55), (-6, -86), (4, -50), (100, -86), (130, -55), (170, -80)]):
        out.append(path(heart_d(x, y, 7 if i % 2 else 5), c("pink_dark"), stroke=None, opacity=0.6))
    out += [floor(c("peach"))] + planks(c("pink_dark"), 22) + [skirting(c("rose"))]
    out += doorway("rose")
    out += window(-56, -90, 34, 32, d, ("lavender", "pink"), "white", curtains="rose")
    # a big heart on the wall by the door
    out += [path(heart_d(62, -48, 11), c("red"), sw=2), path(heart_d(62, -48, 5.5), c("pink"), stroke=None)]
    out += [path(heart_d(14, 64, 24), c("rose"), sw=2.5), path(heart_d(14, 64, 15), c("pink"), stroke=None)]
    # candles on a little table under the window
    out += piece(table(84, 30, 30, "white", "rose") + [
        rect(76, 10, 7, 14, c("white"), r=2, sw=1.5), path("M79.5,0 C76,6 83,6 79.5,10 Z", c("orange"), stroke=None),
        rect(88, 14, 7, 10, c("white"), r=2, sw=1.5), path("M91.5,4 C88,10 95,10 91.5,14 Z", c("orange"), stroke=None)],
        44, 68, 100, -1, dx=-10)
    out += [circle(76, 8, 16, c("lemon"), stroke=None, opacity=0.3)] + lit(70, 5, 20) + lit(82, 9, 18)
    return out


def room6(d):
    """The pretty room: mint and white, a big curtained window, flowers, a white table."""
    out = [wall(d.vgrad(c("mint"), c("white")))]
    out += [rect(X0, -62, W, 3, c("white"), stroke=None)]
    out += [floor(c("cream"))] + planks(c("cream_dark"), 22, 0.9) + [skirting(c("white"))]
    out += doorway("white", "stone_dark")
    out += window(-60, -92, 66, 50, d, ("sky_mid", "white"), "white", curtains="pink")
    flowers = table(80, 28, 36, "white", "grey") + [path("M74,16 L86,16 L84,24 L76,24 Z", c("sky_mid"), sw=1.8)]
    for (x, y, col) in [(74, 6, "pink_dark"), (80, 2, "lemon"), (86, 7, "rose")]:
        flowers += [line(80, 16, x, y, stroke=c("leaf"), sw=1.5), circle(x, y, 4, c(col), sw=1.3)]
    out += furniture(flowers, 42, 61, 99, -3)
    out += rug(10, 58, 44, 14, "pink", "white")
    out += furniture(plant(140, -10, 1.0, "white", "green"), 0, 127, 153, -39)
    for (x, y) in [(-20, -60), (100, -80), (150, -50)]:
        out.append(sparkle(x, y, 6))
    return out


def room7(d):
    """The hot room: wooden slats, the futon kicked forward from a roaring stove by the wall, a
    red-hot thermometer over the bed, a kettle on a bench, steam."""
    out = [wall(d.vgrad(c("red"), c("orange")))]
    for x in range(-180, 186, 20):
        out.append(line(x, -100, x, -30, stroke=c("red_dark"), sw=2, opacity=0.5))
    out += [floor(c("wood"))] + planks(c("red_dark"), 16) + [skirting(c("red_dark"))]
    out += doorway("red_dark")
    # the stove, in the far corner from the bed
    out += piece([rect(-30, -74, 40, 58, c("stone_dark"), r=6), rect(-22, -54, 24, 22, c("ink"), r=4, sw=1.8),
                  path("M-18,-32 C-20,-42 -14,-46 -12,-52 C-10,-44 -4,-46 -6,-54 C0,-46 0,-38 -2,-32 Z", c("orange"), sw=1.5),
                  path("M-14,-32 C-14,-38 -10,-40 -9,-44 C-7,-38 -4,-38 -6,-32 Z", c("lemon"), stroke=None),
                  rect(-20, -96, 10, 24, c("stone"), sw=2)], -16, -31, 11, -97, dx=88)
    out += [circle(78, -30, 40, c("lemon"), stroke=None, opacity=0.18)] + lit(78, -44, 44, None)
    # thermometer over the bed's head
    out += [rect(-46, -90, 10, 46, c("white"), r=5, sw=2), rect(-43, -84, 4, 36, c("red"), r=2, stroke=None),
            circle(-41, -44, 7, c("red"), sw=2)]
    for x in (-104, 51, 120):
        out.append(path("M%s,-20 C%s,-30 %s,-34 %s,-44 C%s,-54 %s,-58 %s,-68" % (x, x - 6, x + 6, x, x - 6, x + 6, x),
                        None, stroke=c("white"), sw=3, opacity=0.55))
    out += piece([rect(60, 30, 34, 10, c("wood_light"), r=2), rect(66, 40, 4, 12, c("wood_dark"), sw=1.2),
                  rect(84, 40, 4, 12, c("wood_dark"), sw=1.2),
                  path("M66,30 C62,18 74,14 78,24 C82,14 94,18 90,30 Z", c("stone"), sw=1.5)], 52, 59, 95, 17, dx=-44, dy=18)
    out += [circle(-104, -48, 12, c("lemon"), sw=2)] + [
        line(-104 + 16 * math.cos(a), -48 + 16 * math.sin(a), -104 + 21 * math.cos(a), -48 + 21 * math.sin(a), stroke=c("lemon"), sw=2)
        for a in [i * math.pi / 4 for i in range(8)]]
    return out


def room8(d):
    """The mysterious room: starry purple, a moon window, a crystal ball, candles."""
    out = [wall(d.vgrad(c("purple_dark"), c("purple")))]
    rnd = random.Random(8)
    for _ in range(22):
        out.append(sparkle(rnd.uniform(-180, 180), rnd.uniform(-96, -36), rnd.uniform(2, 4.5), "lemon", 0.8))
    out += [floor(c("navy"))] + planks(c("purple"), 20, 0.6) + [skirting(c("purple_dark"))]
    out += doorway("purple_dark", "night")
    out += [circle(-16, -66, 22, c("night")), path("M-24,-80 C-6,-78 -4,-54 -24,-52 C-12,-58 -12,-74 -24,-80 Z", c("lemon"), stroke=None)]
    out += [circle(-16, -66, 22, None, stroke=c("gold"), sw=3)]
    ball = table(70, 30, 40, "purple_dark", "ink") + [
        path("M56,24 L84,24 L80,18 L60,18 Z", c("gold"), sw=1.8),
        circle(70, 6, 14, d.radial([(0, c("white")), (0.5, c("sky")), (1, c("lavender"))], 0.35, 0.35, 0.7))]
    out += furniture(ball, 44, 49, 91, -9) + [circle(70, 6, 22, c("sky"), stroke=None, opacity=0.25)]
    out += rug(-10, 62, 48, 14, "purple_dark", "gold")
    out += [poly(star(-10, 62, 12, 5), c("gold"), stroke=None, opacity=0.8)]
    for x in (110, 124):
        out += [rect(x, -6, 7, 22, c("cream"), r=2, sw=1.5), path("M%s,-16 C%s,-10 %s,-10 %s,-6 Z" % (x + 3.5, x, x + 7, x + 3.5), c("lemon"), stroke=None)]
        lit(x + 3.5, -10, 18)
    out += [path("M100,-92 C104,-84 112,-84 116,-92", None, stroke=c("lemon"), sw=1.5, opacity=0.6)]
    return out


def stone_courses(stagger, brick):
    """Five courses of stone on the wall, bricks `brick` wide, every other course shifted."""
    out = []
    for row in range(5):
        y = -100 + row * 14
        off = (row % 2) * stagger
        out.append(line(X0, y, -X0, y, stroke=c("stone_dark"), sw=1.3))
        for x in range(-185 + off, 186, brick):
            out.append(line(x, y, x, y + 14, stroke=c("stone_dark"), sw=1.3))
    return out


def room9(d):
    """The save room: stone bricks, the bed back under the record board, and the glowing save
    crystal on its pedestal out in the room."""
    out = [wall(c("stone"))]
    out += stone_courses(18, 36)
    out += [floor(c("grey"))]
    for row in range(4):
        for col in range(-4, 5):
            out.append(rect(col * 44 - 22, WALL_B + 4 + row * 33, 42, 31, c("grey_light"), stroke=c("stone"), sw=1.5, r=3, opacity=0.7))
    out += [skirting(c("stone_dark"))]
    out += doorway("stone_dark")
    # the record board over the bed's head
    out += [rect(-56, -90, 40, 28, c("wood_light"), r=2), line(-36, -90, -36, -62, sw=1.5)]
    for y in (-83, -76, -69):
        out += [line(-51, y, -40, y, stroke=c("stone"), sw=1.2), line(-32, y, -21, y, stroke=c("stone"), sw=1.2)]
    # glowing crystal, out where everyone can reach it
    dx, dy = 82, 28
    out += moved([circle(-6, -16, 44, d.radial([(0, c("white"), 0.9), (0.5, c("sky"), 0.5), (1, c("sky"), 0)]), stroke=None)], dx, dy)
    out += piece([rect(-22, 0, 32, 14, c("stone_dark"), r=2), rect(-26, 12, 40, 8, c("stone"), r=2),
                  poly([(-6, -50), (8, -24), (-6, 0), (-20, -24)],
                       d.linear([(0, c("white")), (0.5, c("sky_mid")), (1, c("blue"))], 0, 0, 1, 1), sw=2.5),
                  line(-6, -50, -6, 0, stroke=c("white"), sw=1.2, opacity=0.8)], 20, -27, 15, -52, dx=dx, dy=dy)
    for (x, y, r) in [(-32, -40, 5), (18, -50, 4), (24, -10, 3.5), (-34, -6, 3)]:
        out.append(sparkle(x + dx, y + dy, r, "white"))
    lit(-6 + dx, -24 + dy, 40, (4, 9), cool=True)
    return out


def room10(d):
    """The forest-scented room: log walls, leaves, a stump table, mushrooms, a bird."""
    out = [wall(c("wood_light"))]
    for i in range(5):
        y = -100 + i * 14
        out.append(rect(X0, y, W, 14, c("wood") if i % 2 else c("wood_light"), stroke=c("wood_dark"), sw=1.2, r=7))
    out += [floor(d.vgrad(c("green"), c("leaf")))]
    rnd = random.Random(10)
    for _ in range(30):
        x, y = rnd.uniform(-180, 180), rnd.uniform(-26, 96)
        out.append(path("M%s,%s l2,-7 l2,7" % (f(x), f(y)), None, stroke=c("leaf_dark"), sw=1.4, opacity=0.7))
    out += [skirting(c("wood_dark"))]
    out += doorway("wood_dark", "leaf_dark")
    out += window(60, -88, 40, 38, d, ("mint", "green"), "wood_dark")
    out += [circle(70, -64, 8, c("leaf"), stroke=None), circle(86, -72, 10, c("leaf"), stroke=None)]
    # vines along the top
    for x in range(-180, 186, 24):
        out.append(ellipse(x, -96, 8, 5, c("leaf"), sw=1.5, extra=' transform="rotate(%d %d -96)"' % (20 if x % 48 else -20, x)))
    out += furniture([ellipse(75, 34, 18, 6, c("wood_light"), sw=2), rect(57, 34, 36, 14, c("wood_dark"), stroke=None),
                      path("M57,34 L57,48 C57,52 93,52 93,48 L93,34", None, sw=2), ellipse(75, 34, 18, 6, c("wood_light"), sw=2),
                      ellipse(75, 34, 10, 3, None, stroke=c("wood"), sw=1)], 52, 56, 94, 27)
    for (x, y, col) in [(20, 70, "red"), (34, 78, "orange"), (120, 60, "red")]:
        out += [rect(x - 2, y - 4, 4, 8, c("cream"), sw=1.2), path("M%s,%s C%s,%s %s,%s %s,%s Z" % (x - 7, y - 3, x - 7, y - 13, x + 7, y - 13, x + 7, y - 3), c(col), sw=1.5),
                circle(x - 2, y - 8, 1.3, c("white"), stroke=None)]
    out += furniture(plant(130, -12, 1.2, "wood", "leaf"), 0, 114, 146, -47)
    # a bird on the window sill
    out += [ellipse(64, -52, 8, 6, c("sky_mid"), sw=1.5), circle(70, -56, 4, c("sky_mid"), sw=1.5), poly([(73, -56), (78, -55), (73, -53)], c("orange"), sw=1)]
    return out


def room11(d):
    """The seasick ship cabin: hull planks, portholes on a rolling sea, a swinging lamp, a hammock."""
    out = [wall(c("wood"))]
    for y in range(-100, -30, 12):
        out.append(line(X0, y, -X0, y, stroke=c("wood_dark"), sw=1.5))
    out += [floor(c("wood_light"))] + planks(c("wood_dark"), 14) + [skirting(c("wood_dark"))]
    out += doorway("wood_dark")
    for x in (-40, 124):
        out += [circle(x, -64, 17, c("gold"), sw=2.5), circle(x, -64, 12, d.vgrad(c("sky_mid"), c("blue")), sw=1.5),
                path("M%s,-62 q4,-4 8,0 t8,0 t8,0" % (x - 12), None, stroke=c("white"), sw=1.5)]
        for a in range(0, 360, 60):
            out.append(circle(x + 15 * math.cos(math.radians(a)), -64 + 15 * math.sin(math.radians(a)), 1.3, c("gold_dark"), stroke=None))
    # swinging lamp, tilted
    out += [g([line(0, 0, 0, 20, sw=1.6), rect(-7, 20, 14, 18, c("lemon"), r=3), rect(-9, 18, 18, 4, c("wood_dark"), r=1, sw=1.2)],
              transform="translate(80 -100) rotate(18)")]
    out += [circle(70, -62, 16, c("lemon"), stroke=None, opacity=0.3)] + lit(72, -64, 20, None)
    # ship's wheel on the wall
    out += [circle(-130, -64, 16, None, stroke=c("wood_dark"), sw=4), circle(-130, -64, 4, c("wood_dark"), sw=1.5)]
    for a in range(0, 360, 45):
        ca, sa = math.cos(math.radians(a)), math.sin(math.radians(a))
        out.append(line(-130 + 4 * ca, -64 + 4 * sa, -130 + 22 * ca, -64 + 22 * sa, stroke=c("wood_dark"), sw=2.5))
    # anchor and a rope coil
    out += furniture([g([circle(0, -14, 3.5, None, sw=2), line(0, -10, 0, 12, sw=3), line(-6, -5, 6, -5, sw=2.5),
                         path("M-10,6 C-8,14 8,14 10,6", None, sw=3)], transform="translate(80 40)")], 54, 68, 92, 21)
    out += [ellipse(130, 40, 16, 7, c("lemon"), sw=1.8), ellipse(130, 38, 9, 4, None, stroke=c("wood"), sw=1.5)]
    # seasick swirl lines
    for (x, y) in [(-10, 30), (150, -20)]:
        out.append(path("M%s,%s c4,-6 10,-2 8,3 c-2,4 -8,3 -7,-1" % (x, y), None, stroke=c("leaf"), sw=1.6, opacity=0.8))
    return out


def room12(d):
    """The lean-back room: a red carpet from the door, the bed back under a proud portrait, a
    huge armchair out in the room and gold trim."""
    out = [wall(d.vgrad(c("red_dark"), c("red")))]
    out += [rect(X0, -52, W, 4, c("gold"), stroke=None), rect(X0, -98, W, 3, c("gold"), stroke=None)]
    out += [floor(c("wood_dark"))] + planks(c("ink"), 20, 0.35) + [skirting(c("gold_dark"))]
    out += doorway("gold_dark")
    dx0 = door_drawn()[0]
    out += [rect(dx0 - 8, WALL_B, 54, 130, c("red"), stroke=c("gold"), sw=2), rect(dx0 - 2, WALL_B, 42, 130, None, stroke=c("gold"), sw=1)]
    # portrait of a proud face over the bed
    out += (frame_pic(-48, -94, 36, 42, c("lemon")) + [
        circle(-30, -76, 9, c("skin"), sw=1.5), path("M-38,-62 C-36,-70 -24,-70 -22,-62", c("blue"), sw=1.5),
        path("M-35,-76 L-32,-77 M-28,-77 L-25,-76", None, sw=1.2), path("M-33,-71 Q-30,-73 -27,-71", None, sw=1.2),
        poly([(-38, -84), (-36, -90), (-32, -86), (-30, -92), (-28, -86), (-24, -90), (-22, -84)], c("gold"), sw=1)])
    # grand armchair out in the room, kept within x 105 so that even rooms show it whole
    chair = [ellipse(90, 42, 44, 6, c("ink"), stroke=None, opacity=0.18),
             path("M60,-34 C60,-66 120,-66 120,-34 L120,30 L60,30 Z", c("red_dark"), sw=2.5),
             path("M70,-36 C70,-54 110,-54 110,-36", None, stroke=c("gold"), sw=2),
             rect(54, -6, 72, 24, c("red"), r=8), rect(50, -18, 14, 40, c("gold"), r=6), rect(116, -18, 14, 40, c("gold"), r=6),
             rect(62, 30, 6, 10, c("gold_dark"), sw=1.5), rect(112, 30, 6, 10, c("gold_dark"), sw=1.5)]
    seat = "translate(76 68) scale(0.76) translate(-90 -40)"
    out += furniture([g(chair, transform=seat)], 68, 45, 107, -13, cover=[g(chair[1:], transform=seat)])
    for x in (-150, 150):
        out += [rect(x - 6, -80, 12, 46, c("gold"), r=3, sw=2), circle(x, -84, 7, c("gold"), sw=2)]
    return out


def room13(d):
    """The hidden room: walls of books, one case swung open on the secret passage that is the
    way in, the bed out in front of the books, torches and a treasure map."""
    out = [wall(c("wood_dark"))]
    out += [floor(c("stone"))]
    for row in range(4):
        for col in range(-4, 5):
            out.append(rect(col * 44 - 22 + (row % 2) * 22, WALL_B + 4 + row * 33, 42, 31, c("grey"), stroke=c("stone_dark"), sw=1.2, r=2))
    out += [skirting(c("ink"))]
    x, _, w, _ = door_drawn()
    x1 = x + w
    out += bookcase(-185, -105, seed=0) + bookcase(-104, -34, seed=2) + bookcase(x1 + 44, 185, seed=4)
    # the passage: a gap in the wall down to the floor, steps going down into the dark, and the
    # case that hid it swung out beside it
    out += [rect(x, -98, w, 68, c("ink"), stroke=OL, sw=2)]
    for i in range(4):
        out.append(rect(x + 5 + i * 2, -58 + i * 7, w - 10 - i * 4, 3, c("stone_dark"), stroke=None, opacity=0.9 - i * 0.15))
    out += [path("M%s,-36 L%s,-36 L%s,-30 L%s,-30 Z" % (f(x + 8), f(x1 - 8), f(x1 - 3), f(x + 3)), c("stone_dark"), stroke=None)]
    out += [poly([(x1, -98), (x1 + 18, -100), (x1 + 18, -28), (x1, -30)], c("wood"), sw=2)]
    for row in range(3):
        y = -94 + row * 21
        out.append(poly([(x1 + 2, y + 17), (x1 + 16, y + 16), (x1 + 16, y + 19), (x1 + 2, y + 20)], c("wood_dark"), stroke=None))
    # treasure map on the floor and a gold ring by the wall
    out += [g([rect(-20, -12, 46, 30, c("cream"), r=2, sw=2), path("M-12,10 C-4,-4 8,14 16,0", None, stroke=c("red"), sw=1.5, extra=' stroke-dasharray="3 2"'),
               path("M12,-6 L20,2 M20,-6 L12,2", None, stroke=c("red"), sw=2)], transform="translate(34 60) rotate(-10)")]
    out += piece([circle(140, 40, 12, c("gold"), sw=2), circle(140, 40, 6, c("lemon"), sw=1),
                  rect(134, 50, 12, 4, c("gold_dark"), stroke=None)], 54, 127, 153, 27, dx=-50, dy=-8)
    return out


def room14(d):
    """The splurge room: gold wallpaper, the gold bed out in the room under a chandelier, heaps
    of coins and money bags all about."""
    out = [wall(d.vgrad(c("gold"), c("lemon")))]
    for x in range(-170, 186, 30):
        for y in (-86, -58):
            out.append(poly(star(x + (15 if y == -58 else 0), y, 5, 2.2, 4), c("gold_dark"), stroke=None, opacity=0.5))
    out += [floor(c("red_dark"))] + planks(c("red"), 22, 0.4) + [skirting(c("gold_dark"))]
    out += doorway("gold_dark")
    # chandelier over the bed
    cx = -33
    out += [line(cx, -100, cx, -90, sw=1.5), path("M%s,-82 C%s,-72 %s,-72 %s,-82" % (cx - 20, cx - 13, cx + 13, cx + 20), None,
                                                   stroke=c("gold_dark"), sw=3)]
    for x in range(cx - 20, cx + 21, 10):
        out += [circle(x, -82, 3.2, c("white"), sw=1.2), circle(x, -86, 5, c("lemon"), stroke=None, opacity=0.5)]
    lit(cx, -84, 40, None)
    for x in range(cx - 20, cx + 21, 10):
        lit(x, -82, 8, (2, 2))
    # heaps of coins
    for (hx, hy, n) in [(64, 44, 6), (8, 78, 4), (84, 80, 3)]:
        heap = []
        for i in range(n):
            for j in range(n - i):
                heap.append(ellipse(hx - (n - i - 1) * 6 + j * 12, hy - i * 7, 6.5, 3.5, c("gold"), sw=1.5))
        out += furniture(heap, hy + 4, hx - (n - 1) * 6 - 7.5, hx + (n - 1) * 6 + 7.5, hy - (n - 1) * 7 - 4.5)
    # money bags
    for (x, y, s) in [(40, 14, 1.2), (-8, 34, 1.0)]:
        out += furniture([g([path("M-12,10 C-16,-6 -6,-10 -5,-12 L5,-12 C6,-10 16,-6 12,10 Z", c("cream_dark"), sw=2),
                             rect(-6, -16, 12, 5, c("wood"), r=2, sw=1.5),
                             path("M-4,2 C-4,-2 4,-2 4,0 C4,2 -4,2 -4,4 C-4,6 4,6 4,4 M0,-4 L0,8", None, stroke=c("gold_dark"), sw=1.8)],
                            transform="translate(%s %s) scale(%s)" % (x, y, s))],
                         y + 11 * s, x - 15 * s, x + 15 * s, y - 17 * s)
    for (x, y) in [(-140, -60), (88, -90), (150, -80), (30, 60)]:
        out.append(sparkle(x, y, 6))
    return out


def room15(d):
    """The trial room: a dojo with the bed laid out on its dais before a calligraphy scroll, a
    training dummy, weights and a target on the boards."""
    out = [wall(c("cream"))]
    for x in range(-185, 186, 46):
        out.append(rect(x, -100, 8, 70, c("wood_dark"), stroke=None))
    out += [rect(X0, -100, W, 6, c("wood_dark"), stroke=None)]
    out += [floor(c("wood_light"))] + planks(c("wood"), 24) + [skirting(c("wood_dark"))]
    out += doorway()
    out += [rect(-40, -92, 30, 56, c("paper"), sw=2), rect(-43, -94, 36, 4, c("wood_dark"), r=2, sw=1.2), rect(-43, -38, 36, 4, c("wood_dark"), r=2, sw=1.2),
            path("M-33,-80 L-17,-80 M-25,-86 L-25,-48 M-33,-64 L-17,-56", None, stroke=c("ink"), sw=3)]
    out += [path("M-185,-70 C-120,-60 -100,-60 -60,-70 L-60,-62 C-100,-52 -120,-52 -185,-62 Z", c("red"), sw=2)]
    out += [circle(80, 80, 16, None, stroke=c("red"), sw=3, opacity=0.8), circle(80, 80, 7, c("red"), stroke=None, opacity=0.8)]
    # training dummy
    out += furniture([rect(72, -8, 6, 52, c("wood_dark"), sw=1.5), rect(60, 0, 30, 6, c("wood_dark"), sw=1.5),
                      ellipse(75, -4, 12, 18, c("wood"), sw=2), circle(75, -28, 9, c("wood_light"), sw=2),
                      path("M70,-30 L73,-27 M80,-30 L77,-27", None, sw=1.5), ellipse(75, 46, 14, 4, c("stone"), sw=1.5)],
                     50, 59, 91, -38)
    # dumbbells
    out += piece([rect(118, 58, 30, 5, c("stone"), r=2, sw=1.5), rect(112, 52, 8, 16, c("ink"), r=2, sw=1.5),
                  rect(146, 52, 8, 16, c("ink"), r=2, sw=1.5)], 68, 111, 155, 51, dx=-100, dy=4)
    return out


def room16(d):
    """The slippery room: walls and floor of ice, icicles, the canopy bed slid forward under a
    frosty window, shine streaks and a penguin."""
    out = [wall(d.vgrad(c("sky_mid"), c("sky")))]
    for x in range(-180, 186, 40):
        out.append(poly([(x, -100), (x + 8, -100), (x + 4, -82)], c("white"), sw=1.5))
    out += [line(-150, -86, -120, -56, stroke=c("white"), sw=2, opacity=0.7), line(120, -90, 150, -60, stroke=c("white"), sw=2, opacity=0.7)]
    out += [floor(d.linear([(0, c("white")), (0.5, c("sky")), (1, c("sky_mid"))], 0, 0, 1, 1))]
    for (x, y, w_) in [(-120, 10, 60), (-20, 50, 80), (60, 20, 70), (100, 80, 50)]:
        out.append(line(x, y, x + w_, y - 14, stroke=c("white"), sw=3, opacity=0.8))
    out += [skirting(c("white"))]
    out += doorway("white", "blue_dark")
    out += window(-56, -90, 36, 36, d, ("navy", "blue"), "white")
    out += [circle(-30, -80, 2, c("white"), stroke=None), circle(-46, -64, 1.5, c("white"), stroke=None)]
    # penguin sliding
    out += furniture([g([ellipse(0, 0, 14, 18, c("ink")), ellipse(2, 3, 9, 13, c("white"), stroke=None),
                         circle(6, -8, 2, c("ink"), stroke=None),
                         poly([(11, -5), (18, -3), (11, -1)], c("orange"), sw=1), ellipse(0, 18, 8, 3, c("orange"), sw=1.2)],
                        transform="translate(80 40) rotate(-20)")], 61, 64, 97, 20)
    out += [path("M40,60 l-16,4 M44,68 l-18,4", None, stroke=c("white"), sw=2)]
    out += [ellipse(20, 82, 20, 9, c("white"), sw=1.8), ellipse(20, 79, 14, 5, c("sky"), stroke=None)]
    for (x, y) in [(-100, -40), (20, 0), (150, 60)]:
        out.append(sparkle(x, y, 6))
    return out


def room17(d):
    """The show-off room: the canopy bed back by the wall, a little stage with red curtains out
    in the room, spotlights on it and a mirror ball."""
    out = [wall(c("navy"))]
    out += [floor(c("purple_dark"))] + planks(c("purple"), 22, 0.5) + [skirting(c("gold"))]
    out += doorway("gold", "night")
    sx0, sx1 = 42, 100  # the stage
    mid = (sx0 + sx1) / 2
    for x in (-140, 140):
        out.append(poly([(x, -100), (mid - 24, 40), (mid + 24, 40)], c("lemon"), stroke=None, opacity=0.2))
        out.append(rect(x - 10, -100, 20, 12, c("stone_dark"), r=3, sw=2))
    # mirror ball
    out += [line(-40, -100, -40, -92, sw=1.5), circle(-40, -82, 10, d.radial([(0, c("white")), (1, c("grey"))], 0.35, 0.35, 0.7))]
    for i in range(-1, 2):
        out.append(line(-50, -82 + i * 5, -30, -82 + i * 5, stroke=c("stone"), sw=0.7))
    # the stage is stood on; its curtains, standing on it, hide who is behind them
    out += [rect(sx0, 24, sx1 - sx0, 12, c("wood"), r=3), rect(sx0, 34, sx1 - sx0, 6, c("wood_dark"), stroke=None),
            poly(star(mid, -10, 13, 6), c("gold"), sw=2)]
    for (x0, x1, inner) in ((sx0, sx0 + 16, sx0 + 22), (sx1 - 16, sx1, sx1 - 22)):
        edge = x0 if x0 == sx0 else x1
        curtain = path("M%s,-46 L%s,-46 C%s,-20 %s,4 %s,24 L%s,24 Z" % (f(edge), f(inner), f(inner - (inner - edge) * 0.5), f(inner - (inner - edge) * 0.2),
                                                                    f(edge + (inner - edge) * 0.6), f(edge)), c("red"), sw=2)
        out += furniture([curtain], 24, min(edge, inner) - 1, max(edge, inner) + 1, -47)
    out += [rect(sx0 - 2, -52, sx1 - sx0 + 4, 7, c("gold"), sw=1.5)]
    rnd = random.Random(17)
    for _ in range(12):
        out.append(sparkle(rnd.uniform(-180, 180), rnd.uniform(-95, 95), rnd.uniform(2.5, 5), "white", 0.85))
    return out


def room18(d):
    """The laundry-day room: the canopy bed forward under a wide-open sunny window, a
    clothesline with washing across the room, a basket."""
    out = [wall(d.vgrad(c("lemon"), c("cream")))]
    out += [floor(c("wood_light"))] + planks(c("wood"), 20) + [skirting(c("wood"))]
    out += doorway()
    out += window(-58, -94, 56, 42, d, ("sky_mid", "sky"), "white", cross=False)
    out += [circle(-14, -84, 8, c("gold"), sw=2), ellipse(-46, -70, 9, 4.5, c("white"), stroke=None), ellipse(-38, -74, 7, 3.5, c("white"), stroke=None)]
    out += [circle(-14, -84, 18, c("lemon"), stroke=None, opacity=0.3)]
    # clothesline across the room
    out += [path("M-185,-40 Q0,-20 185,-40", None, stroke=c("white"), sw=1.8)]
    items = [(-150, "pink", "shirt"), (-116, "sky_mid", "towel"), (0, "lemon", "sock"), (80, "mint", "shirt"),
             (124, "rose", "towel"), (160, "blue", "sock")]
    for (x, colr, kind) in items:
        y = -40 + 20 * (1 - (x / 185.0) ** 2)
        if kind == "shirt":
            out.append(path("M%s,%s l-14,6 l4,6 l4,-2 l0,18 l16,0 l0,-18 l4,2 l4,-6 l-14,-6 Z" % (x, y), c(colr), sw=1.8))
        elif kind == "towel":
            out.append(rect(x - 10, y, 20, 26, c(colr), r=2, sw=1.8))
            out.append(line(x - 10, y + 20, x + 10, y + 20, stroke=c("white"), sw=2))
        else:
            out.append(path("M%s,%s l8,0 l0,14 l6,4 l-2,5 l-12,-6 Z" % (x - 4, y), c(colr), sw=1.6))
        out.append(rect(x - 2, y - 4, 4, 7, c("wood"), sw=1))
    out += furniture([path("M56,40 L104,40 L98,70 L62,70 Z", c("wood_light"), sw=2.2),
                      path("M60,48 L100,48 M62,58 L98,58", None, stroke=c("wood"), sw=1.5),
                      path("M64,40 C66,30 76,32 80,40 C84,30 96,32 96,40", c("white"), sw=1.8)], 71, 55, 105, 31)
    return out


def room19(d):
    """The Japanese room: tatami, shoji, the bed laid forward before an alcove with a scroll
    and flowers, a low table with tea."""
    out = [wall(c("cream"))]
    out += [floor(c("green"))]
    for (x, y, w_, h_) in [(-185, -30, 90, 65), (-95, -30, 90, 65), (-5, -30, 90, 65), (85, -30, 100, 65),
                          (-185, 35, 65, 65), (-120, 35, 90, 65), (-30, 35, 90, 65), (60, 35, 125, 65)]:
        out.append(rect(x, y, w_, h_, d.vgrad(c("mint"), c("green")), stroke=c("leaf_dark"), sw=1.5))
        out.append(rect(x, y, w_, 4, c("leaf_dark"), stroke=None, opacity=0.7))
    out += [skirting(c("wood_dark"))]
    for x0 in (-185, 105):
        out.append(rect(x0, -100, 80, 70, c("paper"), stroke=c("wood_dark"), sw=3))
        for i in range(1, 4):
            out.append(line(x0 + i * 20, -100, x0 + i * 20, -30, stroke=c("wood_dark"), sw=1.4))
        for j in range(1, 4):
            out.append(line(x0, -100 + j * 17.5, x0 + 80, -100 + j * 17.5, stroke=c("wood_dark"), sw=1.4))
    # the sliding doors' frame and groove: open, the way shows dark
    dx = door_drawn()[0]
    out += [rect(dx - 4, -92, 46, 62, c("wood_dark"), r=1), rect(dx, -88, 38, 58, c("ink"), stroke=OL, sw=W_THIN)]
    # alcove with scroll and flowers, behind the bed
    ax = -60
    out += [rect(ax, -96, 54, 66, c("cream_dark"), stroke=c("wood_dark"), sw=2.5), rect(ax, -40, 54, 8, c("wood"), stroke=c("wood_dark"), sw=1.5),
            rect(ax + 9, -92, 18, 46, c("paper"), sw=1.5), path("M%s,-86 C%s,-80 %s,-70 %s,-60" % (ax + 15, ax + 25, ax + 13, ax + 21), None, stroke=c("ink"), sw=2.5),
            circle(ax + 18, -52, 3, c("red"), stroke=None),
            path("M%s,-42 L%s,-42 L%s,-52 L%s,-52 Z" % (ax + 36, ax + 44, ax + 43, ax + 37), c("stone"), sw=1.5),
            line(ax + 40, -52, ax + 38, -66, stroke=c("leaf"), sw=1.5), circle(ax + 38, -68, 4, c("pink"), sw=1)]
    # low table with tea and a cushion
    out += piece([rect(50, 26, 70, 10, c("wood_dark"), r=3), rect(56, 36, 6, 8, c("ink"), sw=1.2),
                  rect(108, 36, 6, 8, c("ink"), sw=1.2),
                  rect(66, 16, 10, 10, c("cream"), r=2, sw=1.5), rect(86, 18, 8, 8, c("cream"), r=2, sw=1.5),
                  path("M71,14 C69,8 73,6 71,2", None, stroke=c("white"), sw=1.5)], 45, 49, 121, 1, dx=-16, dy=4)
    out += [rect(44, 56, 26, 22, c("purple"), r=4, sw=1.8)]
    # a paper floor lamp on the mats
    out += piece([
        rect(83, 46, 22, 5, c("wood_dark"), r=1, sw=1.5), rect(85, 14, 18, 32, d.vgrad(c("paper"), c("lemon")), r=2, sw=1.8),
        lines([(85, 24, 103, 24), (85, 35, 103, 35), (94, 14, 94, 46)], stroke=c("wood_dark"), sw=1),
        rect(83, 10, 22, 5, c("wood_dark"), r=1, sw=1.5), rect(84, 51, 3, 5, c("wood_dark"), stroke=None),
        rect(101, 51, 3, 5, c("wood_dark"), stroke=None)], 56, 82, 106, 9, dx=-92, dy=6)
    out += [circle(2, 36, 22, c("lemon"), stroke=None, opacity=0.25)] + lit(2, 36, 34, (6, 10))
    return out


def room20(d):
    """The sparkling room: white marble with gold and pearl swags, the canopy bed back by the
    wall, a golden statue out in the room, sparkles everywhere."""
    out = [wall(d.linear([(0, c("white")), (0.5, c("lavender")), (1, c("white"))], 0, 0, 1, 0))]
    for x in range(-185, 186, 60):
        out += [rect(x, -100, 14, 70, d.vgrad(c("white"), c("grey_light")), stroke=c("gold"), sw=1.5)]
    out += [floor(c("white"))]
    for row in range(4):
        for col in range(-5, 5):
            if (row + col) % 2 == 0:
                out.append(rect(col * 40, WALL_B + row * 33, 40, 33, c("lavender"), stroke=None, opacity=0.6))
    out += [skirting(c("gold"))]
    out += doorway("gold", "purple_dark")
    # pearl swags between the pillars
    for x in range(-185, 186, 60):
        if x + 60 <= 186:
            out.append(path("M%s,-64 Q%s,-50 %s,-64" % (x + 14, x + 37, x + 60), None, stroke=c("white"), sw=3))
            out.append(path("M%s,-64 Q%s,-50 %s,-64" % (x + 14, x + 37, x + 60), None, stroke=c("lavender"), sw=1,
                            extra=' stroke-dasharray="1 3"'))
    out += piece([rect(66, 10, 30, 30, c("white"), r=2, sw=2), rect(62, 6, 38, 6, c("gold"), sw=1.5),
                  circle(81, -16, 9, c("gold"), sw=2), path("M72,6 C72,-6 90,-6 90,6 Z", c("gold"), sw=2),
                  poly(star(81, -30, 6, 2.5), c("lemon"), sw=1)], 41, 61, 101, -37, dy=20)
    rnd = random.Random(20)
    for _ in range(18):
        out.append(sparkle(rnd.uniform(-180, 180), rnd.uniform(-96, 96), rnd.uniform(3, 7), "lemon" if rnd.random() < 0.5 else "white", 0.95))
    out += [ellipse(14, 72, 40, 13, None, stroke=c("gold"), sw=2.5), ellipse(14, 72, 30, 9, c("lavender"), stroke=None, opacity=0.5)]
    return out


def room21(d):
    """The RPG room: castle stone, banners, the canopy bed back by the wall, a shield with
    crossed swords, torches and a treasure chest out on the carpet."""
    out = [wall(c("stone"))]
    out += stone_courses(20, 40)
    out += [floor(c("red_dark"))]
    out += [rect(-185, -26, 370, 126, c("stone_dark"), stroke=None)]
    out += [rect(-130, WALL_B, 260, 130, c("red"), stroke=c("gold"), sw=3), rect(-120, WALL_B, 240, 130, None, stroke=c("gold"), sw=1.2)]
    out += [skirting(c("ink"))]
    dx = door_drawn()[0]
    out += [rect(dx - 5, -94, 48, 66, c("stone_dark"), r=20), rect(dx, -88, 38, 58, c("ink"), stroke=OL, sw=W_THIN)]
    for (x, colr) in [(-160, "blue_dark"), (140, "red"), (168, "blue_dark")]:
        out += [rect(x - 14, -98, 28, 4, c("gold"), sw=1), path("M%s,-94 L%s,-94 L%s,-44 L%s,-52 L%s,-44 Z" % (x - 12, x + 12, x + 12, x, x - 12), c(colr), sw=2),
                poly(star(x, -74, 6, 2.6), c("gold"), stroke=None)]
    out += [g([line(-18, -18, 18, 18, stroke=c("grey_light"), sw=4), line(18, -18, -18, 18, stroke=c("grey_light"), sw=4),
               path("M-12,-14 C-12,-18 12,-18 12,-14 L12,0 C12,10 0,16 0,16 C0,16 -12,10 -12,0 Z", c("blue"), sw=2.5),
               poly(star(0, -2, 6, 2.5), c("gold"), sw=1)], transform="translate(82 -48) scale(0.8)")]
    out += torch(-125, -42)
    chest = [rect(60, 20, 50, 30, c("wood"), r=3), rect(60, 20, 50, 6, c("gold"), sw=1.5), rect(81, 26, 8, 10, c("gold"), r=2, sw=1.5),
             path("M60,20 L64,2 L106,2 L110,20 Z", c("wood_dark"), sw=2.5), ellipse(85, 18, 22, 5, c("gold"), sw=1.5)]
    for (x, y) in [(72, 10), (96, 8), (110, -4)]:
        chest.append(sparkle(x, y, 6, "lemon"))
    out += piece(chest, 51, 59, 111, 1, dx=-8, dy=14)
    out += [path("M14,70 l6,-16 l6,16 Z", c("sky_mid"), sw=1.5), ellipse(20, 72, 9, 3, c("ink"), stroke=None, opacity=0.2)]
    return out


ROOMS = [room0, room1, room2, room3, room4, room5, room6, room7, room8, room9, room10, room11, room12, room13,
         room14, room15, room16, room17, room18, room19, room20, room21]


# ---------------------------------------------------------------- rank decorations

def depth(n, d):
    """The room as a box: the side walls' corners receding at both ends, the wall's foot and the
    ceiling in shade."""
    out = [rect(X0, WALL_B + 2, W, 10, d.vgrad(c("ink"), c("ink")), stroke=None, opacity=0.07),
           rect(X0, Y0, W, 8, c("ink"), stroke=None, opacity=0.08)]
    for s in (1, -1):
        x0, x1 = s * X0, s * (X0 + 18)
        out += [poly([(x0, Y0), (x1, Y0 + 8), (x1, WALL_B), (x0, WALL_B + 16)], c("ink"), stroke=None, opacity=0.1),
                poly([(x0, WALL_B + 16), (x1, WALL_B), (x1 + s * 30, 100), (x0, 100)], c("ink"), stroke=None, opacity=0.05),
                polyline([(x0, Y0), (x1, Y0 + 8), (x1, WALL_B), (x0, WALL_B + 16)], stroke=OL, sw=1.2, opacity=0.35)]
    return out


# Where the named ranks' chandelier hangs, as laid out: over the bed, clear of the doorway's
# lamps and of the rank plate's corner on either side of the corridor. The Japanese room has its
# paper floor lamp instead.
CHANDELIER = {18: (-38, -76), 20: (-32, -80), 21: (-40, -80)}


def trim_lights(n):
    """The lights of `rank_trim`: the named ranks' chandelier and its three candles."""
    if n not in CHANDELIER:
        return []
    cx, cy = CHANDELIER[n]
    return [(cx, cy - 4, 40, None, False)] + [(x, (cy - 2 if x != cx else cy - 10) - 11, 9, (2, 3), False)
                                              for x in (cx - 18, cx, cx + 18)]


def rank_trim(n, d):
    """Richer with every rank, over the whole room: gold corners from type 8, a gilt frame line
    from 14, a gilt picture rail from 15, and for the named ranks a crown
    moulding, jewels along the floor and a chandelier. (What grows beside the door is in
    `door_dressing`.)"""
    out = []
    if n >= 8:
        for (x, y, sx, sy) in [(X0 + 3, Y0 + 3, 1, 1), (-X0 - 3, Y0 + 3, -1, 1)]:
            out.append(path("M%s,%s l%s,0 l%s,%s Z" % (x, y, 18 * sx, -18 * sx, 18 * sy), c("gold"), stroke=None, opacity=0.9))
    if n >= 14:
        out.append(rect(X0 + 5, Y0 + 5, W - 10, H - 10, None, stroke=c("gold"), sw=1.5, opacity=0.8))
    if n >= 15:
        # a gilt picture rail along the wall's top
        out.append(rect(X0 + 5, Y0 + 9, W - 10, 3, c("gold"), stroke=c("gold_dark"), sw=0.8))
    if n >= 18:
        # crown moulding with scallops, a gilt skirting line and jewels along the floor's edge
        out.append(rect(X0 + 5, Y0 + 5, W - 10, 6, d.vgrad(c("lemon"), c("gold")), stroke=c("gold_dark"), sw=1))
        out.append(path("".join("M%d,%d q6,7 12,0 " % (x, Y0 + 11) for x in range(X0 + 8, -X0 - 12, 12)),
                        c("gold"), stroke=c("gold_dark"), sw=0.8))
        out.append(line(X0 + 6, WALL_B + 2, -X0 - 6, WALL_B + 2, stroke=c("gold"), sw=2))
        for x in (-100, -50, 0, 50, 100):
            out.append(poly([(x, 88), (x + 5, 93), (x, 98), (x - 5, 93)], c("rose" if x % 100 else "sky_mid"),
                            stroke=c("gold_dark"), sw=1.1))
        for x in (X0 + 14, -X0 - 14):
            out.append(poly(star(x, Y0 + 22, 6, 2.2, 4), c("white"), stroke=None, opacity=0.9))
    if n in CHANDELIER:
        # a small gilt chandelier with lit candles and a hanging jewel
        cx, cy = CHANDELIER[n]
        out += [line(cx, Y0 + 11, cx, cy - 8, stroke=c("gold_dark"), sw=1.5),
                circle(cx, cy + 2, 22, d.radial([(0, c("lemon"), 0.5), (1, c("lemon"), 0)]), stroke=None),
                path("M%d,%d C%d,%d %d,%d %d,%d" % (cx - 18, cy - 2, cx - 14, cy + 10, cx + 14, cy + 10, cx + 18, cy - 2),
                     None, stroke=c("gold"), sw=3),
                path("M%d,%d C%d,%d %d,%d %d,%d" % (cx - 18, cy - 2, cx - 14, cy + 10, cx + 14, cy + 10, cx + 18, cy - 2),
                     None, stroke=c("gold_dark"), sw=1),
                circle(cx, cy - 6, 4, c("gold"), stroke=c("gold_dark"), sw=1),
                poly([(cx, cy + 6), (cx + 3.5, cy + 11), (cx, cy + 16), (cx - 3.5, cy + 11)], c("sky_mid"), stroke=c("gold_dark"), sw=1)]
        for x in (cx - 18, cx, cx + 18):
            yb = cy - 2 if x != cx else cy - 10
            out += [rect(x - 2, yb - 8, 4, 8, c("cream"), r=1, stroke=c("gold_dark"), sw=0.8),
                    ellipse(x, yb - 11, 2, 3, c("orange"), stroke=None)]
    return out


# ---------------------------------------------------------------- beds

# (kind, frame, blanket, pillow, pattern) per room type; types 0 and 1 have no bed.
BEDS = {
    2: ("mat", None, "cream_dark", "grey", "patch"),
    3: ("futon", None, "sky", "white", None),
    4: ("bed", "wood", "blue", "white", "stripe"),
    5: ("bed", "white", "pink", "rose", "hearts"),
    6: ("bed", "white", "mint", "white", "dots"),
    7: ("futon", None, "orange", "lemon", "stripe"),
    8: ("bed", "purple_dark", "purple", "lavender", "stars"),
    9: ("bed", "stone_dark", "sky_mid", "white", "stars"),
    10: ("bed", "wood_dark", "green", "cream", "leaves"),
    11: ("hammock", "wood_dark", "cream_dark", "white", "stripe"),
    12: ("bed", "gold", "red", "lemon", None),
    13: ("bed", "wood_dark", "stone", "grey_light", "patch"),
    14: ("bed", "gold", "gold", "white", "coins"),
    15: ("lacquer", "red_dark", "cream", "red", "waves"),
    16: ("canopy", "sky_mid", "sky", "white", "snow"),
    17: ("canopy", "gold", "purple", "pink", "stars"),
    18: ("canopy", "gold", "lemon", "white", "stars"),
    19: ("lacquer", "ink", "rose", "cream", "hearts"),
    20: ("canopy", "gold", "lavender", "white", "stars"),
    21: ("canopy", "gold", "red", "lemon", "stars"),
}


def pattern(kind, x0, y0, w, h, col_):
    out = []
    if kind == "stripe":
        for y in range(int(y0) + 8, int(y0 + h) - 2, 10):
            out.append(line(x0 + 2, y, x0 + w - 2, y, stroke=col_, sw=2, opacity=0.6))
    elif kind == "dots":
        for y in range(int(y0) + 8, int(y0 + h) - 4, 12):
            for x in range(int(x0) + 8, int(x0 + w) - 4, 12):
                out.append(circle(x, y, 2, col_, stroke=None, opacity=0.7))
    elif kind == "hearts":
        for y in range(int(y0) + 10, int(y0 + h) - 4, 16):
            for x in range(int(x0) + 10, int(x0 + w) - 6, 18):
                out.append(path(heart_d(x, y, 3.5), col_, stroke=None, opacity=0.8))
    elif kind == "stars":
        for y in range(int(y0) + 10, int(y0 + h) - 4, 16):
            for x in range(int(x0) + 10, int(x0 + w) - 6, 18):
                out.append(poly(star(x, y, 4, 1.7), col_, stroke=None, opacity=0.8))
    elif kind == "leaves":
        for y in range(int(y0) + 10, int(y0 + h) - 4, 16):
            for x in range(int(x0) + 10, int(x0 + w) - 6, 18):
                out.append(ellipse(x, y, 4, 2, col_, stroke=None, opacity=0.8, extra=' transform="rotate(-30 %d %d)"' % (x, y)))
    elif kind == "coins":
        for y in range(int(y0) + 10, int(y0 + h) - 4, 16):
            for x in range(int(x0) + 10, int(x0 + w) - 6, 18):
                out.append(circle(x, y, 3.5, col_, stroke=c("gold_dark"), sw=1, opacity=0.9))
    elif kind == "waves":
        for y in range(int(y0) + 10, int(y0 + h) - 4, 12):
            out.append(path("".join("M%d,%d q4.5,-5 9,0 " % (x, y) for x in range(int(x0) + 4, int(x0 + w) - 8, 9)),
                            None, stroke=col_, sw=1.5, opacity=0.7))
    elif kind == "snow":
        for y in range(int(y0) + 10, int(y0 + h) - 4, 16):
            for x in range(int(x0) + 10, int(x0 + w) - 6, 18):
                out.append(lines([(x - 4, y, x + 4, y), (x, y - 4, x, y + 4), (x - 3, y - 3, x + 3, y + 3),
                                  (x - 3, y + 3, x + 3, y - 3)], stroke=col_, sw=1.2, opacity=0.85))
    elif kind == "patch":
        out.append(rect(x0 + w * 0.55, y0 + h * 0.35, 14, 12, c("wood_light"), stroke=OL, sw=1, extra=' stroke-dasharray="2 2"'))
    return out


def bed(n, used, d):
    kind, frame, blanket, pillow, pat = BEDS[n]
    out = [ellipse(0, 44, 38, 6, c("ink"), stroke=None, opacity=0.15)]
    bl = c(blanket)
    pcol = c("white") if blanket not in ("white", "lemon", "cream_dark", "gold") else c("wood")
    if kind == "canopy":
        out += [rect(-40, -60, 6, 104, c(frame), r=2, sw=2), rect(34, -60, 6, 104, c(frame), r=2, sw=2),
                path("M-42,-62 C-20,-50 20,-50 42,-62 L42,-66 L-42,-66 Z", c(blanket), sw=2)]
    if kind == "hammock":
        out += [line(-40, -44, -30, -30, stroke=c("wood_dark"), sw=2), line(40, -44, 30, -30, stroke=c("wood_dark"), sw=2),
                path("M-34,-34 C-40,20 40,20 34,-34 Z" if not used else "M-34,-34 C-44,24 40,16 34,-34 Z", c(blanket), sw=W_CHAR)]
        out += pattern(pat, -30, -30, 60, 40, pcol)
        out += [ellipse(0, -28, 16, 7, c(pillow), sw=2) if not used else ellipse(8, -24, 16, 7, c(pillow), sw=2, extra=' transform="rotate(15 8 -24)"')]
        return out
    if kind in ("bed", "canopy"):
        fr = c(frame)
        out += [rect(-38, -46, 76, 18, fr, r=6), rect(-36, -30, 72, 76, fr, r=5)]
        x0, y0, w, h = -32, -30, 64, 70
    elif kind == "futon":
        x0, y0, w, h = -34, -40, 68, 84
        out += [rect(x0, y0, w, h, c("white"), r=6)]
    elif kind == "lacquer":
        # a thick futon on a low lacquered dais with gilt corners
        x0, y0, w, h = -34, -40, 68, 82
        out += [rect(-42, -46, 84, 98, c(frame), r=6), rect(-38, -42, 76, 90, None, r=4, stroke=c("gold"), sw=1.8)]
        for (cx, cy) in [(-38, -42), (38, -42), (-38, 48), (38, 48)]:
            out.append(circle(cx, cy, 3, c("gold"), stroke=c("gold_dark"), sw=1))
        out += [rect(x0, y0, w, h, c("white"), r=6), rect(x0 + 2, y0 + h - 8, w - 4, 6, c("grey_light"), r=3, stroke=None)]
    else:  # straw mat: thin and ragged
        x0, y0, w, h = -34, -40, 68, 82
        out += [rect(x0, y0, w, h, c("wood_light"), r=3)]
        for yy in range(-34, 40, 8):
            out.append(line(-32, yy, 32, yy, stroke=c("wood"), sw=1.2))
    # pillow
    if not used:
        out += [rect(-18, y0 - 4 if kind != "bed" and kind != "canopy" else -40, 36, 16, c(pillow), r=7, sw=2)]
    else:
        out += [g([rect(-18, -40, 36, 16, c(pillow), r=7, sw=2)], transform="rotate(-14 -10 -30) translate(-6 2)")]
    # blanket
    by = -16
    if not used:
        out += [rect(x0 + 1, by, w - 2, y0 + h - by, bl, r=5), rect(x0 + 1, by, w - 2, 8, c("white"), r=4, sw=1.5)]
        out += pattern(pat, x0 + 1, by + 8, w - 2, y0 + h - by - 8, pcol)
        if n >= 15:
            out += [rect(x0 + 1, by + 8, w - 2, 3, c("gold"), stroke=None),
                    rect(x0 + 1, y0 + h - 7, w - 2, 3, c("gold"), stroke=None)]
    else:
        out += [path("M%s,%s C%s,%s %s,%s %s,%s L%s,%s C%s,%s %s,%s %s,%s Z" % (
            f(x0 + 4), f(by + 16), f(x0 + 20), f(by + 4), f(x0 + 40), f(by + 26), f(x0 + w + 4), f(by + 12),
            f(x0 + w + 6), f(y0 + h + 2), f(x0 + 40), f(y0 + h + 6), f(x0 + 10), f(y0 + h - 2), f(x0 - 4), f(y0 + h + 4)), bl)]
        out += [path("M%s,%s C%s,%s %s,%s %s,%s" % (f(x0 + 10), f(by + 30), f(x0 + 24), f(by + 22), f(x0 + 40), f(by + 40), f(x0 + 56), f(by + 30)),
                     None, stroke=OL, sw=1.4, opacity=0.6),
                path("M%s,%s C%s,%s %s,%s %s,%s" % (f(x0 + 6), f(by + 48), f(x0 + 20), f(by + 42), f(x0 + 36), f(by + 56), f(x0 + 60), f(by + 46)),
                     None, stroke=OL, sw=1.4, opacity=0.6),
                path("M%s,%s q6,-4 10,0" % (f(x0 + 36), f(by + 6)), None, stroke=OL, sw=1.4, opacity=0.5)]
    if kind == "mat" and not used:
        out += [path("M30,20 l6,4 l-4,4", None, stroke=c("wood_dark"), sw=1.3)]
    return out


def door(d, tier=0):
    """The shut door, finer by tier (as the rank plates): planks, a panelled door with a brass
    knob, polished dark wood with a kick plate, red lacquer with gilt panels, white and gold
    with a jewel."""
    x, y, w, h = DOOR
    if tier == 0:
        return [rect(x, y, w, h, d.vgrad(c("wood"), c("wood_dark")), sw=W_CHAR),
                rect(x + 5, y + 6, w - 10, h * 0.38, None, stroke=c("wood_dark"), sw=1.5, r=2),
                rect(x + 5, y + h * 0.52, w - 10, h * 0.38, None, stroke=c("wood_dark"), sw=1.5, r=2),
                circle(x + w - 7, y + h * 0.5, 3, c("gold"), sw=1.5)]
    face, edge, trim, knob = [("wood_light", "wood", "wood_dark", "gold"), ("wood", "red_dark", "gold_dark", "gold"),
                              ("red", "red_dark", "gold", "lemon"), ("white", "lavender", "gold", "lemon")][tier - 1]
    out = [rect(x, y, w, h, d.vgrad(c(face), c(edge)), sw=W_CHAR)]
    if tier == 4:
        out += [path("M%s,%s L%s,%s C%s,%s %s,%s %s,%s Z" % (f(x + 5), f(y + 26), f(x + 5), f(y + 14), f(x + 5), f(y + 4),
                                                          f(x + w - 5), f(y + 4), f(x + w - 5), f(y + 14)) +
                     " L%s,%s Z" % (f(x + w - 5), f(y + 26)), None, stroke=c(trim), sw=1.6)]
    else:
        for (px, py) in [(x + 5, y + 5), (x + w / 2 + 1.5, y + 5)]:
            out.append(rect(px, py, w / 2 - 6.5, h * 0.4, None, stroke=c(trim), sw=1.5, r=2))
    for (px, py) in [(x + 5, y + h * 0.52), (x + w / 2 + 1.5, y + h * 0.52)]:
        out.append(rect(px, py, w / 2 - 6.5, h * 0.3, None, stroke=c(trim), sw=1.5, r=2))
    if tier >= 2:
        out.append(rect(x + 3, y + h - 8, w - 6, 5, c("gold"), r=1.5, stroke=c("gold_dark"), sw=1))
    if tier >= 3:
        for (sx, sy) in [(x + 4, y + 4), (x + w - 4, y + 4), (x + 4, y + h - 11), (x + w - 4, y + h - 11)]:
            out.append(circle(sx, sy, 1.6, c("gold"), stroke=None))
    if tier == 4:
        out.append(poly([(x + w / 2, y + 9), (x + w / 2 + 4, y + 14), (x + w / 2, y + 19), (x + w / 2 - 4, y + 14)],
                        c("rose"), stroke=c("gold_dark"), sw=1))
    out += [circle(x + w - 7, y + h * 0.48, 3.2, c(knob), stroke=OL, sw=1.5),
            circle(x + w - 7.8, y + h * 0.48 - 0.8, 1, c("white"), stroke=None)]
    return out


# Room types whose doorway is shut by sliding panels instead of a hinged door.
SLIDING = (15, 19)
HIDDEN_BOX = (DOOR[0] - 2, -100, DOOR[2] + 22, 72)  # the closed bookcase and the wall its leaf swung over


def door_picture(n):
    """The picture of type n's shut door."""
    t = plate_tier(n) if n >= 2 else 0
    if n == 13:
        return "room/door_hidden.svg"
    if n in SLIDING:
        return "room/door_slide.svg" if t == 0 else "room/door_slide_%d.svg" % t
    return "room/door.svg" if t == 0 else "room/door_%d.svg" % t


def door_slide(d, tier=0):
    """Two sliding panels shut in the doorway, finer by tier: paper screens in a plain lattice,
    the same over a wooden kick panel, painted paper panels with round pulls, gold-leaf panels
    with pines in red lacquer, and gold with clouds and a rising sun in black and gilt."""
    x, y, w, h = DOOR
    hw = w / 2
    frame = ["wood", "wood_dark", "ink", "red_dark", "ink"][tier]
    out = []
    for i in (0, 1):
        px = x + i * hw
        if tier < 2:
            # shoji: paper in a lattice, on a wooden kick panel from the second tier
            kick = 14 if tier == 1 else 0
            out.append(rect(px, y, hw, h, c("paper"), stroke=c(frame), sw=2.4))
            segs = [(px + hw / 3 * k, y, px + hw / 3 * k, y + h - kick) for k in (1, 2)]
            segs += [(px, y + (h - kick) / 5 * k, px + hw, y + (h - kick) / 5 * k) for k in range(1, 5 if kick else 5)]
            out.append(lines(segs, stroke=c(frame), sw=1.1))
            if kick:
                out.append(rect(px + 1, y + h - kick, hw - 2, kick - 1, c("wood"), stroke=c(frame), sw=1.2))
        else:
            face = {2: d.vgrad(c("cream"), c("paper")), 3: d.vgrad(c("lemon"), c("gold")),
                    4: d.vgrad(c("lemon"), c("gold"))}[tier]
            out.append(rect(px, y, hw, h, face, stroke=c(frame), sw=2.4))
            out.append(rect(px + 2, y + 2, hw - 4, h - 4, None, stroke=c("gold" if tier >= 3 else "wood"), sw=0.9))
    if tier == 2:
        # a misty mountain washed across both panels
        out += [path("M%s,%s L%s,%s L%s,%s L%s,%s L%s,%s" % (f(x + 3), f(y + 36), f(x + 12), f(y + 22), f(x + 20), f(y + 32),
                                                       f(x + 28), f(y + 18), f(x + w - 3), f(y + 34)),
                     None, stroke=c("stone"), sw=1.6),
                path("M%s,%s q6,-3 12,0 t12,0 t10,0" % (f(x + 3), f(y + 44)), None, stroke=c("sky_mid"), sw=1.4)]
    elif tier == 3:
        # a pine bough over both panels
        out += [path("M%s,%s C%s,%s %s,%s %s,%s" % (f(x + 4), f(y + 40), f(x + 14), f(y + 30), f(x + 22), f(y + 34), f(x + w - 4), f(y + 20)),
                     None, stroke=c("wood_dark"), sw=2)]
        for (px, py) in ((x + 11, y + 30), (x + 24, y + 28), (x + 32, y + 20)):
            out.append(ellipse(px, py, 6, 3, c("leaf_dark"), stroke=None, opacity=0.9))
    elif tier == 4:
        # a rising sun over drifting clouds, and waves along the foot
        out += [circle(x + w * 0.7, y + 14, 6, c("red"), stroke=None, opacity=0.9),
                path("M%s,%s q4,-5 8,0 q4,-5 8,0 q4,-5 8,0 Z" % (f(x + 3), f(y + 20)), c("white"), stroke=c("gold_dark"), sw=1),
                path("M%s,%s q4,-4 7,0 q4,-4 7,0 q4,-4 7,0 Z" % (f(x + w - 25), f(y + 38)), c("white"), stroke=c("gold_dark"), sw=1),
                path("M%s,%s q4,-4 8,0 t8,0 t8,0 t8,0" % (f(x + 3), f(y + h - 8)), None, stroke=c("blue"), sw=1.4)]
    # the rail along the top and the sill, and a pull on each panel by its outer edge
    out += [rect(x - 1, y - 2, w + 2, 4, c(frame), stroke=OL, sw=1), rect(x - 1, y + h - 2, w + 2, 3, c(frame), stroke=None)]
    for px in (x + 5, x + w - 5):
        if tier < 2:
            out.append(rect(px - 1.5, y + h * 0.45, 3, 7, c("wood_dark"), r=1.5, stroke=None))
        else:
            out += [circle(px, y + h * 0.5, 3, c("gold" if tier >= 3 else "stone"), stroke=OL, sw=1),
                    circle(px, y + h * 0.5, 1.4, c("ink"), stroke=None)]
    out.append(line(x + hw, y, x + hw, y + h, stroke=OL, sw=1.6))
    if tier == 4:
        out.append(poly([(x + hw, y - 3), (x + hw + 3, y), (x + hw, y + 3), (x + hw - 3, y)], c("rose"), stroke=c("gold_dark"), sw=0.8))
    return out


def bookcase(x0, x1, y0=-98, y1=-34, seed=0):
    """A bookcase on the hidden room's wall: three shelves of books."""
    w = x1 - x0
    out = [rect(x0, y0, w, y1 - y0, c("wood"), stroke=OL, sw=2)]
    for row in range(3):
        y = y0 + 4 + row * 21
        out.append(rect(x0, y + 17, w, 3, c("wood_dark"), stroke=None))
        for i in range(0, int(w) - 6, 8):
            colr = ["red", "blue_dark", "leaf", "gold_dark", "purple", "stone_dark"][(i // 8 + row + seed) % 6]
            out.append(rect(x0 + 3 + i, y + 2, 6, 15, c(colr), stroke=OL, sw=0.8))
    return out


def door_hidden(d):
    """The hidden room's way in, shut: the bookcase swung back into its place, and the wall
    that its open leaf stood over."""
    x, y, w, h = DOOR
    return [rect(x + w, -100, 20, 66, c("wood_dark"), stroke=None),
            rect(x + w, -34, 20, 6, c("ink"), stroke=OL, sw=W_THIN)] + bookcase(x, x + w, -98, -34, 3) + [
            rect(x, -34, w, 4, c("wood_dark"), stroke=OL, sw=1.2)]


def torch(x, y):
    """A torch in an iron ring on the wall, its flame at (x, y - 12)."""
    lit(x, y - 12, 30, (3, 5))
    return [circle(x, y - 8, 16, c("lemon"), stroke=None, opacity=0.3),
            path("M%s,%s L%s,%s L%s,%s L%s,%s Z" % (f(x - 3), f(y - 4), f(x + 3), f(y - 4), f(x + 2), f(y + 14), f(x - 2), f(y + 14)),
                 c("wood_dark"), sw=1.5),
            rect(x - 5, y - 6, 10, 4, c("stone_dark"), r=1, sw=1.2),
            path("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % (f(x), f(y - 22), f(x - 8), f(y - 12), f(x - 5), f(y - 6), f(x), f(y - 6),
                                                               f(x + 5), f(y - 6), f(x + 8), f(y - 12), f(x), f(y - 22)), c("orange"), sw=1.5),
            ellipse(x, y - 10, 2.5, 4, c("lemon"), stroke=None)]


def sconce(x, y, n, d):
    """A wall lamp: brass to gold, a glass shade from B; in the Japanese room a paper lantern."""
    metal = "gold_dark" if n < 11 else "gold"
    out = [circle(x, y + 2, 14, d.radial([(0, c("lemon"), 0.55), (1, c("lemon"), 0)]), stroke=None)]
    if n == 19:
        lit(x, y, 26, (4, 7))
        return out + [rect(x - 6, y - 9, 12, 18, d.vgrad(c("paper"), c("lemon")), r=3, stroke=OL, sw=1.3),
                      lines([(x - 6, y - 3, x + 6, y - 3), (x - 6, y + 3, x + 6, y + 3)], stroke=c("wood_dark"), sw=1),
                      rect(x - 4, y - 11, 8, 3, c("wood_dark"), r=1, stroke=None),
                      rect(x - 4, y + 8, 8, 3, c("wood_dark"), r=1, stroke=None)]
    out += [rect(x - 3, y + 6, 6, 8, c(metal), r=2, stroke=OL, sw=1.2),
            path("M%s,%s q%s,6 0,10" % (f(x), f(y + 4), f(-6)), None, stroke=c(metal), sw=1.6)]
    lit(x, y - 9 if n < 11 else y - 1, 24)
    if n < 11:
        out += [rect(x - 2, y - 6, 4, 9, c("cream"), r=1, stroke=OL, sw=1), ellipse(x, y - 9, 2, 3, c("orange"), stroke=None)]
    else:
        out += [path("M%s,%s L%s,%s L%s,%s L%s,%s Z" % (f(x - 6), f(y + 4), f(x + 6), f(y + 4), f(x + 4), f(y - 8), f(x - 4), f(y - 8)),
                     d.vgrad(c("white"), c("lemon")), stroke=OL, sw=1.2),
                ellipse(x, y - 1, 2, 3, c("orange"), stroke=None, opacity=0.9)]
    return out


def door_dressing(n, d):
    """What grows about the doorway with every rank, drawn as the room is laid out (and so
    mirrored with it): a doormat (F+), a lamp beside the door (E+), a pair (D+), a long rug with
    a fringe (C+), a lintel over the door (A), gilt from S, a star on it (SSS), tied-back drapes
    (ROYAL), a jewel on the lintel (PREMIUM) and the house crest (VIP)."""
    if n < 3:
        return []
    x, y, w, h = door_drawn(n)
    x1 = x + w
    out = []
    if n >= 9:
        out += [rect(x - 6, WALL_B + 1, w + 12, 16, c("red" if n < 15 else "purple"), r=2, sw=1.6),
                rect(x - 2, WALL_B + 4, w + 4, 10, None, r=1, stroke=c("gold"), sw=1.2)]
        out.append(lines([(xx, WALL_B + 17, xx, WALL_B + 20) for xx in range(int(x - 4), int(x1 + 6), 4)],
                         stroke=c("gold_dark"), sw=1))
    else:
        out.append(rect(x + 3, WALL_B + 1, w - 6, 8, c("wood_light" if n < 6 else "mint"), r=3, sw=1.5))
    if n >= 19:
        for s_, xe in ((1, x - 4), (-1, x1 + 4)):
            out += [path("M%s,%s L%s,%s C%s,%s %s,%s %s,%s L%s,%s C%s,%s %s,%s %s,%s Z" % (
                f(xe), f(y - 6), f(xe + s_ * 10), f(y - 6), f(xe + s_ * 4), f(y + 14), f(xe + s_ * 2), f(y + 24),
                f(xe - s_ * 3), f(y + h - 2), f(xe - s_ * 9), f(y + h - 2), f(xe - s_ * 6), f(y + 30),
                f(xe - s_ * 8), f(y + 10), f(xe - s_ * 6), f(y - 6)), d.vgrad(c("red"), c("red_dark")), sw=1.6),
                circle(xe + s_ * 1, y + 26, 2.5, c("gold"), stroke=c("gold_dark"), sw=1)]
    if n >= 12 and n != 13:  # the hidden room's way in is a gap in its books, with no lintel
        gilt = n >= 15
        out.append(rect(x - 8, y - 10, w + 16, 6, d.vgrad(c("lemon" if gilt else "wood_light"), c("gold" if gilt else "wood")),
                        r=2, stroke=OL, sw=1.5))
        cx = x + w / 2
        if n >= 21:
            # the house crest on the lintel
            out += [path("M%s,%s L%s,%s L%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % (
                f(cx - 8), f(y - 13), f(cx + 8), f(y - 13), f(cx + 8), f(y - 6), f(cx + 8), f(y - 1), f(cx + 2), f(y + 2),
                f(cx), f(y + 3), f(cx - 2), f(y + 2), f(cx - 8), f(y - 1), f(cx - 8), f(y - 6)),
                d.vgrad(c("lemon"), c("gold")), stroke=c("gold_dark"), sw=1.2),
                poly(star(cx, y - 6, 4, 1.6), c("red"), stroke=None)]
        elif n >= 17:
            out.append(poly(star(cx, y - 7, 4.5, 1.8), c("white" if n < 20 else "rose"), stroke=c("gold_dark"), sw=0.8))
    # The lamps hang beside the door at half its height, below the rank plate's corner (whichever
    # side of the corridor the room is on): lit at night, they shine above the night's shade.
    if n == 13:
        # torches: one by the gap, one beyond the leaf swung open beside it
        for lx in (x - 12, x1 + 28):
            out += torch(lx, -46)
        return out
    lamps = [] if n < 5 else [x1 + 12] if n < 7 else [x - 12, x1 + 12]
    for lx in lamps:
        out += sconce(lx, -48, n, d)
    return out


# Rank plates by tier, for room types 2..21: wood F to E+, bronze D to C+, silver B to AA,
# gold AAA to SSS, jewelled SPECIAL to VIP. Sized for the longest text ("ランク:AAA").
PLATE_W, PLATE_H = 136, 32
PLATE_X = -6  # the plate reaches a little left of its registration point
PLATE_TIERS = [
    # (name, face top, face bottom, rim, studs)
    ("wood", "wood_light", "wood", "wood_dark", "wood_dark"),
    ("bronze", "peach", "orange", "red_dark", "gold_dark"),
    ("silver", "white", "grey_light", "stone", "stone"),
    ("gold", "lemon", "gold", "gold_dark", "white"),
    ("jewel", "white", "lavender", "purple", "gold"),
]


def plate_tier(type_no):
    return min(4, max(0, (type_no - 2) // 4))


def rank_board(tier, d):
    name, top, bottom, rim, stud = PLATE_TIERS[tier]
    w, h = PLATE_W, PLATE_H
    out = [rect(2, 3, w, h, c("ink"), r=10, stroke=None, opacity=0.28),
           rect(0, 0, w, h, d.vgrad(c(top), c(bottom)), r=10, sw=2.4),
           rect(4, 4, w - 8, h - 8, None, r=7, stroke=c(rim), sw=1.5, opacity=0.8),
           rect(8, 3.5, w - 16, 6, c("white"), r=3, stroke=None, opacity=0.35 if tier else 0.2)]
    if name == "wood":
        out.append(lines([(14, 11, 40, 11), (90, 24, 128, 24), (60, 8, 82, 8)], stroke=c("wood_dark"), sw=1, opacity=0.45))
    if name == "jewel":
        # a gilt rim and gems at both ends
        out.insert(2, rect(-2, -2, w + 4, h + 4, None, r=12, stroke=c("gold"), sw=2.2))
        for x, gem in ((9, "rose"), (w - 9, "sky_mid")):
            out.append(poly([(x, h / 2 - 6), (x + 4.5, h / 2), (x, h / 2 + 6), (x - 4.5, h / 2)], c(gem), stroke=c("gold_dark"), sw=1.2))
            out.append(circle(x - 1, h / 2 - 2, 1.1, c("white"), stroke=None))
    else:
        for x in (9, w - 9):
            out.append(circle(x, h / 2, 2.4, c(stud), stroke=c(rim) if tier else None, sw=0.8))
    if name == "gold":
        out.append(poly(star(w - 22, 6, 4, 1.5, 4), c("white"), stroke=None, opacity=0.9))
    return [g(out, transform="translate(%d 0)" % PLATE_X)]


def zouchiku_mark(d):
    """The mark on the first unbuilt slot: a signpost saying a room can be built here."""
    return [circle(0, 0, 30, c("white"), stroke=None, opacity=0.45),
            circle(0, 0, 24, d.vgrad(c("lemon"), c("orange")), sw=W_BIG),
            rect(-4, -14, 8, 28, c("white"), r=2, stroke=OL, sw=2), rect(-14, -4, 28, 8, c("white"), r=2, stroke=OL, sw=2),
            rect(-3, -13, 6, 26, c("white"), stroke=None), rect(-13, -3, 26, 6, c("white"), stroke=None)]


def garbage(d):
    return [g(garbage_parts(d), transform="scale(1.35)")]


def garbage_parts(d):
    """Left-behind rubbish: a tied bag slumped on the floor with an empty can, a crumpled paper
    and a banana skin beside it, and the whiff over it (first the shadow, last the whiff)."""
    return [ellipse(0, 12, 24, 5, c("ink"), stroke=None, opacity=0.15),
            # the bag: a soft sack, its neck twisted and tied, the two ends of the knot up
            path("M-14,12 C-22,8 -20,-8 -8,-12 L-4,-15 L4,-15 L8,-12 C20,-8 22,8 14,12 Z",
                 d.vgrad(c("white"), c("grey_light")), sw=W_CHAR),
            path("M-3,-15 C-10,-19 -17,-18 -18,-12 C-13,-14 -8,-14 -2,-17 Z", c("grey_light"), sw=2),
            path("M3,-15 C8,-21 14,-22 17,-19 C13,-17 8,-16 2,-17 Z", c("grey_light"), sw=2),
            rect(-4, -19, 8, 5, c("sky_mid"), r=2, sw=1.2),
            path("M-10,-2 C-8,4 -6,8 -7,11 M6,-6 C9,0 10,5 9,10", None, stroke=c("stone"), sw=1.4),
            # an empty can on its side, a crumpled paper, a banana skin
            g([rect(-6, -4, 12, 8, c("red"), r=2, sw=1.5), ellipse(6, 0, 2, 4, c("grey_light"), sw=1.2),
               line(-2, -4, -2, 4, stroke=c("white"), sw=1.2)], transform="translate(15 10) rotate(-12)"),
            path("M-24,6 L-19,2 L-15,5 L-13,9 L-17,13 L-23,12 Z", c("cream"), sw=1.5),
            path("M-20,5 L-18,9 M-16,6 L-19,11", None, stroke=c("stone"), sw=1),
            path("M2,14 C6,8 10,8 12,12 C9,11 7,12 6,15 C5,12 3,13 2,14 Z", c("lemon"), sw=1.5),
            path("M-10,-22 q3,-3 0,-6 q-3,-3 0,-6 M9,-24 q3,-3 0,-6 q-3,-3 0,-6", None, stroke=c("leaf"), sw=1.5,
                 opacity=0.8)]


def sparkle_burst(k, total, colr, d):
    """Frame k (1-based) of a sparkle burst that grows and fades."""
    t = k / float(total)
    out = []
    for i in range(6):
        a = math.radians(i * 60 + 15)
        r = 8 + 26 * t
        out.append(poly(star(r * math.cos(a), r * math.sin(a) - 10, 7 * (1 - t * 0.6), 2.2, 4), c(colr), stroke=c("white"), sw=1))
    out.append(circle(0, -10, 10 + 14 * t, c("white"), stroke=None, opacity=0.5 * (1 - t)))
    return out


# Where a bed of each kind lies in its room when made, outline included: a piece's cover leaves
# it out, since the room draws its bed over the backdrop.
BED_BOX = {"bed": (-38, -46, 38, 46), "canopy": (-40, -66, 40, 46), "futon": (-34, -40, 34, 44),
           "lacquer": (-42, -46, 42, 52), "mat": (-34, -40, 34, 42), "hammock": (-40, -44, 40, 20)}
BED_AT = (-62, 0)
# Each type's own layout, as drawn (before the mirroring below): where its bed stands (x of its
# centre, and y: below 0 back against the wall, above 0 forward into the room, leaving the wall
# behind it to a window or an alcove) and where its doorway starts on the back wall. The door
# keeps clear of the bed's head and of the rank plate's corner (x -59..59 on both sides).
LAYOUT = {
    2: (-70, -4, 0), 3: (-58, 14, 24), 4: (-70, 14, 0), 5: (-60, -12, -6), 6: (-70, 21, 0),
    7: (-64, -12, 18), 8: (-66, 21, 0), 9: (-62, 16, -6), 10: (-68, 2, 0), 11: (-50, 0, 0),
    12: (-64, 14, -6), 13: (-66, -14, 16), 14: (-62, 16, 18), 15: (-64, 16, 20), 16: (-62, 18, 16),
    17: (-66, 0, -4), 18: (-60, 20, 16), 19: (-62, 18, 22), 20: (-64, 18, -4), 21: (-64, 0, -4),
}
# Room types laid out the other way round: the bed on the right, the door on the left of the
# back wall, everything else mirrored with them, so that neighbouring types differ at a glance.
MIRRORED = (4, 7, 9, 12, 14, 17, 19)
_DRAWING = [None]  # the type being drawn, for the doorway's place


def door_drawn(n=None):
    """The doorway (x, y, w, h) of type n (or the one being drawn) as drawn, before mirroring."""
    n = _DRAWING[0] if n is None else n
    x, y, w, h = DOOR
    return (LAYOUT[n][1] if n in LAYOUT else x, y, w, h)


def bed_at(n):
    """Where room type n's bed stands (its clip's origin in the room)."""
    x, y = (LAYOUT[n][0], LAYOUT[n][2]) if n in LAYOUT else BED_AT
    return (-x, y) if n in MIRRORED else (x, y)


def door_box(n):
    """Room type n's doorway on the back wall: (x0, y0, x1, y1)."""
    x, y, w, h = door_drawn(n)
    return (-x - w, y, -x, y + h) if n in MIRRORED else (x, y, x + w, y + h)


def _mirror(e):
    return g([e], transform="scale(-1 1)")


def draw_room(n, d=None):
    """The room type's backdrop body, its defs (`d`, or its own) and its pieces of tall floor
    furniture, laid out the other way round for the mirrored types."""
    del _PIECES[:]
    del _LIGHTS[:]
    d = d or Defs("r%d_" % n)
    _DRAWING[0] = n
    body = ROOMS[n](d)
    body += door_dressing(n, d)
    _DRAWING[0] = None
    pieces = list(_PIECES)
    del _PIECES[:]
    lights = list(_LIGHTS)
    del _LIGHTS[:]
    if n in MIRRORED:
        lights = [(-x, y, r, core, cool) for (x, y, r, core, cool) in lights]
    _ROOM_LIGHTS[n] = lights + trim_lights(n)
    if n in MIRRORED:
        # each element mirrored on its own, so that a piece's parts can still be found in it
        flipped = {id(e): _mirror(e) for e in body}
        body = [flipped[id(e)] for e in body]
        for p in pieces:
            p["parts"] = [flipped.get(id(e), _mirror(e)) for e in p["parts"]]
            p["cover"] = [flipped.get(id(e), _mirror(e)) for e in p["cover"]]
            p["x0"], p["x1"] = -p["x1"], -p["x0"]
    return body, d, pieces


_ROOM_LIGHTS = {}


def room_lights(n):
    """Room type n's lights as laid out: (x, y, r, core, cool) each."""
    if n not in _ROOM_LIGHTS:
        draw_room(n)
    return _ROOM_LIGHTS[n]


def lights_body(n, d):
    """What room type n's lights cast over the night's shade: a warm pool round each, its flame
    or bulb bright in it (no filters: radial gradients fading to nothing)."""
    out = []
    for (x, y, r, core, cool) in room_lights(n):
        inner, outer = ("white", "sky") if cool else ("lemon", "orange")
        out.append(circle(x, y, r, d.radial([(0, c(inner), 0.62), (0.4, c(outer), 0.26), (1, c(outer), 0)]),
                          stroke=None))
        if core:
            out += [ellipse(x, y, core[0] + 1.5, core[1] + 1.5, c("sky" if cool else "lemon"), stroke=None, opacity=0.55),
                    ellipse(x, y, core[0], core[1], c("white" if cool else "cream"), stroke=None, opacity=0.9)]
    return out


def lights_box(n):
    """The smallest box, in room coordinates, that holds room type n's night glows."""
    ls = room_lights(n)
    x0 = min(l[0] - l[2] for l in ls)
    y0 = min(l[1] - l[2] for l in ls)
    x1 = max(l[0] + l[2] for l in ls)
    y1 = max(l[1] + l[2] for l in ls)
    x0, y0 = max(X0, math.floor(x0)), max(Y0, math.floor(y0))
    return (x0, y0, min(-X0, math.ceil(x1)) - x0, min(100, math.ceil(y1)) - y0)


def front_zones(n):
    """(x, y, w, h) per piece of room type n: where feet stand behind it (from its top, or the
    back wall's foot, down to its front edge)."""
    return [(p["x0"], max(WALL_B, p["top"]), p["x1"] - p["x0"], p["front"] - max(WALL_B, p["top"]))
            for p in draw_room(n)[2]]


def _overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def front_body(n, backdrop, pieces, k):
    """Piece k drawn again: with the later pieces that overlap it, and within its own shapes
    whatever else the backdrop draws over it (a glow, a gilt rail), so that it looks just as
    there; leaving out the room's bed, which the room draws over the backdrop."""
    box = lambda p: (p["x0"], p["top"], p["x1"], p["front"])
    piece = pieces[k]
    body = list(piece["cover"])
    later = [q for q in pieces[k + 1:] if _overlap(box(piece), box(q))]
    for q in later:
        body += q["cover"]
    # the backdrop's elements after the piece, less the pieces drawn in full above
    last = max(i for i, e in enumerate(backdrop) if any(e is p for p in piece["parts"]))
    taken = [e for q in pieces for e in q["parts"]]
    over = [e for e in backdrop[last + 1:] if not any(e is t for t in taken)]
    if over:
        body += ['<defs><mask id="own%d_%d" maskUnits="userSpaceOnUse" x="%d" y="%d" width="%d" height="%d">%s</mask></defs>'
                 % (n, k, X0, Y0, W, H, "".join(_shapes(piece["cover"]))),
                 '<g mask="url(#own%d_%d)">%s</g>' % (n, k, "".join(over))]
    # what the room draws over its backdrop where a piece lies: the bed, and the door when
    # shut (a guest in the room shuts it), which the piece drawn again must not cover
    holes = []
    if n in BEDS:
        bx0, by0, bx1, by1 = BED_BOX[BEDS[n][0]]
        at = bed_at(n)
        holes.append((at[0] + bx0 - 1.5, at[1] + by0 - 1.5, at[0] + bx1 + 1.5, at[1] + by1 + 1.5))
    if n >= 2:
        dx0, dy0, dx1, dy1 = door_box(n)
        holes.append((dx0 - 1.5, dy0 - 1.5, dx1 + 1.5, dy1 + 1.5))
    holes = [h for h in holes if _overlap(box(piece), h)]
    if holes:
        d_ = "M%s,%sh%sv%sh%sZ" % (f(X0), f(Y0), f(W), f(H), f(-W))
        d_ += "".join(" M%s,%sH%sV%sH%sZ" % (f(h[0]), f(h[1]), f(h[2]), f(h[3]), f(h[0])) for h in holes)
        body = ['<defs><clipPath id="room%d_%d"><path d="%s" clip-rule="evenodd"/></clipPath></defs>' % (n, k, d_),
                g(body).replace("<g", '<g clip-path="url(#room%d_%d)"' % (n, k), 1)]
    return body


def generate():
    for n in range(len(ROOMS)):
        body, d, pieces = draw_room(n)
        body += depth(n, d) if n >= 1 else []
        body += rank_trim(n, d) if n >= 2 else []
        body += border(d) if n else []
        write("room/room%02d.svg" % n, (X0, Y0, W, H), body, d)
        for k in range(len(pieces)):
            write("room/front%02d_%d.svg" % (n, k), (X0, Y0, W, H), front_body(n, body, pieces, k), d)
        if room_lights(n):
            picture("l%d_" % n, "room/lights%02d.svg" % n, lights_box(n), lambda d_: lights_body(n, d_))
    for n in BEDS:
        for used in (0, 1):
            picture("b%d_%d_" % (n, used), "room/bed%02d_%d.svg" % (n, used + 1), (-46, -70, 92, 120), lambda d: bed(n, used, d))
    for tier in range(len(PLATE_TIERS)):
        picture("door%d_" % tier, "room/door.svg" if tier == 0 else "room/door_%d.svg" % tier,
                (DOOR[0] - 2, DOOR[1] - 2, DOOR[2] + 4, DOOR[3] + 4), lambda d: door(d, tier))
        picture("slide%d_" % tier, "room/door_slide.svg" if tier == 0 else "room/door_slide_%d.svg" % tier,
                (DOOR[0] - 2, DOOR[1] - 3, DOOR[2] + 4, DOOR[3] + 5), lambda d: door_slide(d, tier))
    picture("hidden_", "room/door_hidden.svg", HIDDEN_BOX, door_hidden)
    for tier, t in enumerate(PLATE_TIERS):
        picture("rank%d_" % tier, "room/rank_%s.svg" % t[0], (PLATE_X - 4, -4, PLATE_W + 8, PLATE_H + 8),
                lambda d: rank_board(tier, d))
    picture("gm", "room/gomi.svg", (-36, -50, 68, 78), garbage)
    # the garbage drawn again over the furniture drawn again (it lies in front of it), without
    # its shadow and fumes, which drawn twice would darken
    picture("gmf", "room/gomi_front.svg", (-36, -50, 68, 78), lambda d: [g(garbage_parts(d)[1:-1], transform="scale(1.35)")])
    for k in range(1, 5):
        picture("se%d" % k, "room/souji_eff%d.svg" % k, (-46, -56, 92, 92), lambda d: sparkle_burst(k, 4, "lemon", d))
        picture("be%d" % k, "room/bed_eff%d.svg" % k, (-46, -56, 92, 92), lambda d: sparkle_burst(k, 4, "pink", d))


if __name__ == "__main__":
    generate()
