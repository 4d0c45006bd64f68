"""The inn seen from outside: one roof and one front, drawn the same wherever the inn shows
(the title, the opening story, the pause's picture) and matching the roof over the game's field.

The front: a cream, timber-framed main block (two rooms a floor either side of the corridor's
narrow window, the lobby below with the curtained entrance left of the middle and two red
lanterns), plank wings either side, a red tiled hip roof with gold ridge ends and the sign
board on its front. Origin at the middle of the ground line; 300 wide at the eaves.
"""
from svg import OL, c, rect, path, line, poly, circle, ellipse, g, f

LOBBY_H = 80   # the ground floor
FLOOR_H = 64   # each floor of rooms
MAIN = 110     # the main block's half width
WING = 150     # the wings' outer edge
ROOF_H = 74


def roof(x0, x1, y, h, shabby=False):
    """A tiled hip roof whose eaves run from x0 to x1 at y and whose ridge stands h above it.
    Returns (parts, (x, y) of the sign's centre on its front)."""
    inset = h * 1.15
    rx0, rx1 = x0 + inset, x1 - inset
    top = y - h
    out = [poly([(x0, y), (rx0, top), (rx1, top), (x1, y)], c("red"), sw=3)]
    # the tile courses: rows along the slope and the joints converging on the ridge
    segs = []
    for t in (0.25, 0.5, 0.75):
        segs.append((x0 + inset * t, y - h * t, x1 - inset * t, y - h * t))
    n = max(4, int((x1 - x0) / 16))
    for i in range(1, n):
        xb = x0 + (x1 - x0) * i / n
        xt = rx0 + (rx1 - rx0) * i / n
        segs.append((xb, y, xt, top))
    out += [line(*s, stroke=c("red_dark"), sw=1.4) for s in segs]
    # light on the upper courses
    out.append(poly([(rx0 + 2, top + 3), (rx1 - 2, top + 3), (rx1 - 2 + inset * 0.3, top + h * 0.28),
                     (rx0 + 2 - inset * 0.3, top + h * 0.28)], c("white"), stroke=None, opacity=0.16))
    if shabby:
        # faded, with tiles gone here and there
        out.append(poly([(x0, y), (rx0, top), (rx1, top), (x1, y)], c("stone"), stroke=None, opacity=0.45))
        for (px, pt, w) in ((x0 + (x1 - x0) * 0.22, 0.3, 26), (x0 + (x1 - x0) * 0.7, 0.55, 22)):
            py = y - h * pt
            out.append(poly([(px, py), (px + w, py - 3), (px + w - 4, py + 12), (px + 3, py + 13)], c("wood_dark"), sw=1.5))
    # eave board, ridge cap and its gold ends
    out += [rect(x0 - 6, y - 3, x1 - x0 + 12, 10, c("red_dark"), r=4, sw=2.5),
            rect(rx0 - 10, top - 8, rx1 - rx0 + 20, 11, c("red_dark"), r=5, sw=2.5),
            circle(rx0 - 10, top - 3, 7, c("gold"), sw=2), circle(rx1 + 10, top - 3, 7, c("gold"), sw=2)]
    return out, ((x0 + x1) / 2, y - h * 0.46)


def sign_board(cx, cy, w=104, h=30, lettering=None, crooked=False):
    """The inn's sign board on the roof: cream on a wooden frame; `lettering` an SVG fragment
    centred on it (else two strokes stand for the letters)."""
    inner = [rect(-w / 2 - 5, -h / 2 - 5, w + 10, h + 10, c("wood_dark"), r=8, sw=2.5),
             rect(-w / 2, -h / 2, w, h, c("cream"), r=5, sw=1.5),
             circle(-w / 2 + 8, 0, 2.5, c("red"), sw=1), circle(w / 2 - 8, 0, 2.5, c("red"), sw=1)]
    inner.append(lettering if lettering else
                 path("M%s,0 h%s M%s,0 h%s" % (f(-w * 0.3), f(w * 0.22), f(w * 0.06), f(w * 0.24)), None,
                      stroke=c("red"), sw=5))
    return g(inner, transform="translate(%s %s)%s" % (f(cx), f(cy), " rotate(-7)" if crooked else ""))


def window(x, y, w, h, lit, cross=True):
    glass = c("lemon") if lit else c("sky_mid")
    out = [rect(x - 3, y - 3, w + 6, h + 6, c("wood_dark"), r=4, sw=2),
           rect(x, y, w, h, glass, r=2, sw=1.5)]
    if not lit:
        out.append(path("M%s,%s l%s,%s" % (f(x + 5), f(y + h - 6), f(w * 0.3), f(-h * 0.5)), None, stroke=c("white"),
                        sw=2.5, opacity=0.7))
    if cross:
        out += [line(x + w / 2, y, x + w / 2, y + h, stroke=c("wood_dark"), sw=2),
                line(x, y + h / 2, x + w, y + h / 2, stroke=c("wood_dark"), sw=2)]
    return out


def front(floors=2, lit=False, shabby=False, lettering=None, board=True):
    """The inn from outside with `floors` floors of two rooms; lit windows at night. Without
    `board` the roof bears no sign (one hung in front of it instead)."""
    top = -(LOBBY_H + FLOOR_H * floors)
    wing_top = top + 26
    out = [ellipse(0, 2, WING + 20, 8, c("ink"), stroke=None, opacity=0.15)]
    # the wings: plank facades with a window a floor, under their own short roofs
    for s in (-1, 1):
        x0, x1 = sorted((s * MAIN, s * WING))
        out.append(rect(x0, wing_top, x1 - x0, -wing_top, c("wood"), sw=2.5))
        out.append(g([line(x0, yy, x1, yy, stroke=c("wood_dark"), sw=1.2) for yy in range(int(wing_top) + 12, 0, 12)],
                     opacity=0.5))
        for k in range(floors):
            wy = -LOBBY_H - FLOOR_H * k - 44
            out += window((x0 + x1) / 2 - 11, wy, 22, 26, lit, cross=False)
        out += window((x0 + x1) / 2 - 11, -56, 22, 30, lit, cross=False)
        eave = (x0 - 8, x1 + 4) if s < 0 else (x0 - 4, x1 + 8)
        out.append(poly([(eave[0], wing_top + 2), (eave[0] + (8 if s < 0 else 4), wing_top - 14),
                         (eave[1] - (4 if s < 0 else 8), wing_top - 14), (eave[1], wing_top + 2)], c("red"), sw=2.5))
        out.append(rect(eave[0] - 2, wing_top - 1, eave[1] - eave[0] + 4, 6, c("red_dark"), r=3, sw=2))
    # the main block: cream plaster in a timber frame
    wall = c("cream_dark") if shabby else c("cream")
    out.append(rect(-MAIN, top, 2 * MAIN, -top, wall, sw=3))
    beams = [line(-MAIN, -LOBBY_H - FLOOR_H * k, MAIN, -LOBBY_H - FLOOR_H * k, stroke=c("wood_dark"), sw=5)
             for k in range(floors)]
    out += beams + [line(x, top, x, 0, stroke=c("wood_dark"), sw=5) for x in (-MAIN + 3, MAIN - 3)]
    # each floor: a room either side, the corridor's narrow window between them
    for k in range(floors):
        y0 = -LOBBY_H - FLOOR_H * (k + 1)
        out += window(-92, y0 + 14, 54, 38, lit)
        out += window(38, y0 + 14, 54, 38, lit)
        out += [rect(-9, y0 + 10, 18, 46, c("lemon") if lit else c("sky"), r=3, sw=2),
                rect(-4, y0 + 30, 8, 26, c("red"), stroke=None, opacity=0.8)]
        if shabby and k == floors - 1:
            out.append(g([rect(-98, y0 + 26, 66, 9, c("wood"), r=2, sw=2)], transform="rotate(14 -65 %s)" % f(y0 + 30)))
    # the lobby: the entrance left of the middle, a big window right, lanterns either side
    ex = 0
    out += [rect(ex - 30, -64, 60, 64, c("sky") if not lit else c("lemon"), sw=2.5),
            line(ex, -64, ex, 0, stroke=c("wood_dark"), sw=3),
            rect(ex - 36, -72, 72, 12, c("wood_dark"), r=3, sw=2.5)]
    for i in range(4):
        out.append(rect(ex - 34 + i * 17, -64, 16, 24, c("navy"), r=2, sw=1.5))
    out.append(circle(ex + 8, -52, 4.5, c("white"), stroke=None, opacity=0.85))
    out += window(-102, -60, 40, 36, lit) + window(62, -60, 40, 36, lit)
    for lx in (ex - 44, ex + 44):
        out += [line(lx, -72, lx, -64, sw=1.5), rect(lx - 7, -64, 14, 20, c("red"), r=6, sw=2),
                line(lx - 7, -54, lx + 7, -54, stroke=c("red_dark"), sw=1.2)]
        if lit:
            out.append(circle(lx, -54, 16, c("lemon"), stroke=None, opacity=0.3))
    out.append(rect(ex - 40, -4, 80, 6, c("stone"), r=2, sw=1.5))
    if shabby:
        out += [path("M-100,-30 l16,6 l-4,10 M86,-150 l14,-8 M-20,%s l10,8" % f(top + 18), None, sw=1.8)]
    parts, (sx, sy) = roof(-WING - 10, WING + 10, top, ROOF_H, shabby)
    out += parts
    if board:
        out.append(sign_board(sx, sy, lettering=lettering, crooked=shabby))
    return out
