"""The field: the lobby with entrance and desk, one floor strip per floor (corridor and outer
walls), and the outdoor scenery above the highest floor (18 backdrops by height, 7 figures).

Field coordinates: x 0..640 is the canvas width (pictures reach into the margins, x -480..1120,
enough for a window twice as wide as the canvas's shape; the inn's wings fill them);
floor k has its rooms centred at y = 520 - 200 k; the lobby lies below y = 620.
"""
import math
import random

from svg import (OL, W_CHAR, W_THIN, W_BIG, c, circle, ellipse, path, rect, line, poly, polyline, g, star,
                 heart_d, write, picture, Defs, f, dots, lines)

FX0, FW = -480, 1600
SX0, SW, SH = -480, 1600, 920  # the scenery backdrop, 920 high above the roof
WALLS = (-160, 720)  # the outer walls of the rooms' block, 80 wide; the wings lie beyond
WING_WINDOWS = (-240, -350, -460, 880, 990, 1100)  # window centres on the wings
CORR_X0, CORR_W = 290, 60
LOBBY_Y0, LOBBY_H = 620, 640  # down to 1260: tall screens show the canvas's lower margin

SIGN = (136, -74, 152, 40)  # the roof sign (x, y, w, h): left of the corridor, clear of the next lot
FRONT = (200, 770)     # the desk
FRONT_POINT = (200, 826)  # low enough that a guest checking in leaves the innkeeper in view
ROUKA_POINT = (320, 826)
ENTER_POINT = (200, 935)
STAFF_POINTS = [(420 + (i % 2) * 90, 676 + i * 19) for i in range(8)]


def floor_strip(d):
    """One floor: outer walls in the margins, a plain fill under the rooms, the corridor."""
    out = [rect(FX0, -100, FW, 200, c("wood_light"), stroke=None)]
    # the wings either side: a plank facade with a window each and a ledge along the floor
    for x0, x1 in ((FX0, WALLS[0]), (WALLS[1] + 80, FX0 + FW)):
        out.append(rect(x0, -100, x1 - x0, 200, d.vgrad(mix(c("wood"), c("wood_light"), 0.4), c("wood")), stroke=None))
        out.append(lines([(x0, y, x1, y) for y in range(-84, 100, 24)], stroke=c("wood_dark"), sw=1.2, opacity=0.45))
        out.append(rect(x0, 88, x1 - x0, 12, c("wood_dark"), stroke=OL, sw=1.5))
    for wx in WING_WINDOWS:
        out += [rect(wx - 26, -64, 52, 56, c("wood_dark"), r=4, sw=W_CHAR),
                rect(wx - 20, -58, 40, 44, d.vgrad(c("sky_mid"), c("sky")), r=2, sw=1.8),
                line(wx, -58, wx, -14, stroke=c("wood_dark"), sw=2), line(wx - 20, -36, wx + 20, -36, stroke=c("wood_dark"), sw=2),
                rect(wx - 30, -10, 60, 7, c("wood_light"), r=2, sw=1.8),
                ellipse(wx - 12, -8, 8, 5, c("green"), sw=1.2), circle(wx + 6, -11, 3.5, c("pink"), sw=1)]
    for x0 in WALLS:
        out.append(rect(x0, -100, 80, 200, c("wood"), stroke=None))
        out.append(rect(x0 + 22, -60, 36, 44, d.vgrad(c("sky_mid"), c("sky")), sw=W_CHAR))
        out.append(line(x0 + 40, -60, x0 + 40, -16, stroke=c("wood_dark"), sw=2))
        out.append(line(x0, -100, x0 + 80, -100, stroke=c("wood_dark"), sw=3))
    # corridor: boards, a runner carpet, wall lines on both sides
    out.append(rect(CORR_X0, -100, CORR_W, 200, c("wood_light"), stroke=None))
    out.append(lines([(CORR_X0, y, CORR_X0 + CORR_W, y) for y in range(-100, 100, 20)], stroke=c("wood"), sw=1.2))
    out.append(rect(CORR_X0 + 12, -100, CORR_W - 24, 200, c("red"), stroke=None))
    out.append(line(CORR_X0 + 15, -100, CORR_X0 + 15, 100, stroke=c("gold"), sw=1.5))
    out.append(line(CORR_X0 + CORR_W - 15, -100, CORR_X0 + CORR_W - 15, 100, stroke=c("gold"), sw=1.5))
    out.append(line(CORR_X0 + 1.5, -100, CORR_X0 + 1.5, 100, stroke=OL, sw=3))
    out.append(line(CORR_X0 + CORR_W - 1.5, -100, CORR_X0 + CORR_W - 1.5, 100, stroke=OL, sw=3))
    # a small lamp on the wall at each floor
    out.append(circle(CORR_X0 + 30, -88, 5, c("lemon"), sw=1.5))
    return out


def lobby(d):
    """Ground floor below floor 0: the entrance, the corridor's foot, the staff corner."""
    y0 = LOBBY_Y0
    wall_b = y0 + 44  # the lobby's back wall, then its floor
    out = [rect(FX0, y0, FW, LOBBY_H, c("wood_light"), stroke=None)]
    # floor: long boards of uneven lengths with staggered joints and a little grain
    rnd = random.Random(5)
    segs, grain = [], []
    for i, y in enumerate(range(wall_b, 944, 26)):
        segs.append((FX0, y, FX0 + FW, y))
        x = FX0 - rnd.uniform(0, 160)
        while x < FX0 + FW:
            x += rnd.uniform(150, 240)
            segs.append((x, y, x, y + 26))
        for _ in range(5):
            gx = rnd.uniform(FX0, FX0 + FW)
            grain.append((gx, y + 13, gx + rnd.uniform(20, 50), y + 13))
    out.append(rect(FX0, wall_b, FW, 944 - wall_b, d.vgrad(c("wood_light"), mix(c("wood_light"), c("wood"), 0.35)),
                    stroke=None))
    out.append(lines(segs, stroke=c("wood"), sw=1.4, opacity=0.8))
    out.append(lines(grain, stroke=c("wood"), sw=1, opacity=0.45))
    # back wall: cream plaster over a wooden wainscot, a skirting board, a few framed pictures
    out += [rect(FX0, y0, FW, wall_b - y0, c("cream"), stroke=None),
            rect(FX0, y0 + 18, FW, wall_b - y0 - 18, d.vgrad(c("wood"), c("wood_dark")), stroke=None),
            lines([(x, y0 + 20, x, wall_b - 4) for x in range(FX0 + 30, FX0 + FW, 60)], stroke=c("wood_dark"), sw=1.5,
                  opacity=0.6),
            rect(FX0, y0 + 16, FW, 4, c("wood_light"), stroke=OL, sw=1),
            rect(FX0, wall_b - 5, FW, 7, c("wood_dark"), stroke=OL, sw=1.5)]
    # the wall along floor 0's lower edge
    out.append(rect(FX0, y0, FW, 14, c("wood_dark"), stroke=OL, sw=W_THIN))
    # corridor runner running down to the entrance hall
    route = "M%s,960 L%s,%s L%s,%s L%s,%s" % (ENTER_POINT[0], ENTER_POINT[0], FRONT_POINT[1] + 6, ROUKA_POINT[0],
                                           FRONT_POINT[1] + 6, ROUKA_POINT[0], y0 - 2)
    out.append(path(route, None, stroke=c("gold"), sw=40))
    out.append(path(route, None, stroke=c("red"), sw=33))
    out.append(path(route, None, stroke=c("red_dark"), sw=1.5, opacity=0.5,
                    extra=' stroke-dasharray="2 10"'))
    # staff corner on the right: a rug, a bench, a cupboard and a broom
    out.append(rect(376, 662, 230, 156, c("mint"), r=14, stroke=c("leaf"), sw=2, opacity=0.9))
    out.append(rect(386, 671, 210, 138, None, r=10, stroke=c("white"), sw=1.5, extra=' stroke-dasharray="5 4"'))
    out.append(ellipse(620, 712, 28, 6, c("ink"), stroke=None, opacity=0.18))
    out.append(rect(600, 630, 40, 80, c("wood"), r=3, sw=W_CHAR))
    out.append(line(620, 630, 620, 710, stroke=c("wood_dark"), sw=1.5))
    out.append(path("M650,640 L668,700", None, stroke=c("wood_dark"), sw=3))
    out.append(path("M660,700 L676,700 L682,716 L656,716 Z", c("lemon"), sw=2))
    # a cushion marks each staff member's standby spot
    for i, (x, y) in enumerate(STAFF_POINTS):
        out.append(ellipse(x, y - 2, 20, 7, c("pink") if i % 2 else c("white"), stroke=OL, sw=2))
    # left side: a waiting bench, a big potted plant and a lantern
    out.append(ellipse(65, 694, 60, 6, c("ink"), stroke=None, opacity=0.18))
    out.append(ellipse(40, 850, 20, 5, c("ink"), stroke=None, opacity=0.18))
    out.append(ellipse(110, 772, 18, 4, c("ink"), stroke=None, opacity=0.18))
    out.append(rect(10, 660, 110, 18, c("wood"), r=6, sw=W_CHAR))
    out.append(rect(18, 678, 8, 14, c("wood_dark"), sw=1.5))
    out.append(rect(104, 678, 8, 14, c("wood_dark"), sw=1.5))
    out.append(g([path("M-14,-4 L14,-4 L10,22 L-10,22 Z", c("orange"), sw=2),
                  ellipse(-10, -20, 10, 18, c("green"), sw=2, extra=' transform="rotate(-25 -10 -20)"'),
                  ellipse(10, -20, 10, 18, c("green"), sw=2, extra=' transform="rotate(25 10 -20)"'),
                  ellipse(0, -30, 9, 20, c("leaf"), sw=2)], transform="translate(40 826)"))
    out.append(g([rect(-14, -30, 28, 40, c("cream"), r=10, sw=W_CHAR), line(-14, -16, 14, -16, stroke=c("red"), sw=2),
                  line(-14, -2, 14, -2, stroke=c("red"), sw=2), rect(-6, -36, 12, 6, c("ink"), sw=1.5),
                  rect(-6, 10, 12, 6, c("ink"), sw=1.5), circle(0, -10, 26, c("lemon"), stroke=None, opacity=0.25)],
                 transform="translate(110 760)"))
    # entrance: doormat, sliding glass doors, a short curtain (noren) above
    ex = ENTER_POINT[0]
    hall = out
    out = []
    out.append(rect(FX0, 944, FW, 400, c("grey"), stroke=None))
    out.append(dots([(x, 1000 + (x % 3) * 8, 10 + (x % 5)) for x in range(-470, 1120, 60) if abs(x - ex) > 70],
                    c("grey_light"), opacity=0.9))
    out.append(rect(FX0, 1040, FW, 300, c("green"), stroke=None))
    out.append(dots([(x + (i % 2) * 30, 1090 + (i % 3) * 40, 3) for i, x in enumerate(range(-470, 1120, 45))], c("leaf"), opacity=0.6))
    out += garden(d, ex)
    out.append(rect(FX0, 940, FW, 8, c("wood_dark"), stroke=OL, sw=W_THIN))
    out.append(rect(ex - 50, 936, 100, 80, d.vgrad(c("sky"), c("sky_mid")), sw=W_CHAR))
    out.append(line(ex, 936, ex, 1016, stroke=c("wood_dark"), sw=3))
    out.append(rect(ex - 58, 926, 116, 14, c("wood_dark"), r=3, sw=W_CHAR))
    for i in range(4):
        out.append(rect(ex - 54 + i * 27, 932, 25, 30, c("navy"), r=2, sw=2))
    out.append(circle(ex - 40 + 54, 946, 6, c("white"), stroke=None, opacity=0.8))
    out.append(rect(ex - 40, 900, 80, 26, c("wood"), r=6, stroke=c("wood_dark"), sw=W_THIN, opacity=0.9))
    for x in range(ex - 34, ex + 36, 10):
        out.append(line(x, 902, x, 924, stroke=c("wood_dark"), sw=1, opacity=0.6))
    # welcome lanterns either side of the entrance
    for x in (ex - 80, ex + 80):
        out += [rect(x - 10, 880, 20, 30, c("red"), r=9, sw=2), line(x - 10, 890, x + 10, 890, stroke=c("red_dark"), sw=1.5),
                line(x - 10, 900, x + 10, 900, stroke=c("red_dark"), sw=1.5), circle(x, 895, 20, c("lemon"), stroke=None, opacity=0.25)]
    # the doorway stands where guests appear (their feet at the entrance point)
    return hall + [g(out, transform="translate(0 %s)" % f(ENTER_POINT[1] + 10 - 996))]


def garden(d, ex):
    """The inn's front garden across the street, seen on tall screens: a clipped hedge along
    the pavement, stepping stones from the door, flower beds, trees, a bench and a lamp post."""
    out = []
    # the hedge, open where the path leaves the door
    for x0, x1 in ((FX0, ex - 46), (ex + 46, FX0 + FW)):
        out += [rect(x0, 1040, x1 - x0, 18, c("leaf"), r=9, sw=2),
                dots([(x, 1047 + (x % 2) * 3, 2.5) for x in range(int(x0) + 10, int(x1) - 6, 22)], c("green"))]
    # stepping stones down from the door
    for i, y in enumerate(range(1064, 1240, 30)):
        out.append(ellipse(ex + (6 if i % 2 else -6), y, 22, 9, c("grey_light"), sw=2))
    # flower beds edged with stones
    for bx, colrs in ((-330, ("pink", "lemon", "white")), (40, ("rose", "lemon", "lavender")),
                      (390, ("lavender", "pink", "white")), (820, ("lemon", "rose", "white"))):
        out.append(ellipse(bx, 1110, 70, 22, c("wood_dark"), sw=2.5))
        out.append(ellipse(bx, 1106, 62, 16, c("leaf_dark"), stroke=None))
        for k in range(9):
            fx = bx - 52 + k * 13
            fy = 1102 + (k % 3) * 5
            out += [circle(fx, fy, 5, c(colrs[k % 3]), sw=1.5), circle(fx, fy, 1.8, c("gold"), stroke=None)]
    # round trees with their shadows
    for tx, ty, sc in ((-440, 1150, 1.0), (250, 1160, 0.9), (620, 1150, 1.1), (1050, 1160, 0.9), (-120, 1180, 0.8)):
        out.append(g([ellipse(0, 30, 34, 8, c("ink"), stroke=None, opacity=0.15),
                      rect(-6, -6, 12, 36, c("wood_dark"), r=3, sw=2),
                      circle(0, -26, 30, c("green"), sw=2.5), circle(-14, -14, 18, c("green"), sw=2),
                      circle(14, -12, 18, c("green"), sw=2), circle(-8, -34, 8, c("mint"), stroke=None, opacity=0.7)],
                     transform="translate(%s %s) scale(%s)" % (tx, ty, sc)))
    # a bench and a lamp post by the path
    out += [rect(ex + 70, 1150, 70, 10, c("wood"), r=4, sw=2), rect(ex + 76, 1160, 6, 14, c("wood_dark"), sw=1.5),
            rect(ex + 128, 1160, 6, 14, c("wood_dark"), sw=1.5), rect(ex + 70, 1136, 70, 8, c("wood"), r=4, sw=2),
            rect(ex - 92, 1080, 6, 90, c("navy"), r=2, sw=2), rect(ex - 100, 1066, 22, 18, c("lemon"), r=5, sw=2),
            rect(ex - 102, 1062, 26, 6, c("navy"), r=3, sw=1.5)]
    return out


def desk(d):
    """The front desk (origin at its centre); the innkeeper `ch` stands behind it."""
    return [ellipse(0, 18, 76, 8, c("ink"), stroke=None, opacity=0.15),
            rect(-72, -26, 144, 44, d.vgrad(c("wood"), c("wood_dark")), r=6, sw=W_CHAR),
            rect(-78, -32, 156, 12, c("wood_light"), r=5, sw=W_CHAR),
            rect(-60, -14, 120, 24, None, r=4, stroke=c("wood_light"), sw=1.5),
            # bell, register book, key board
            path("M34,-32 C34,-44 50,-44 50,-32 Z", c("gold"), sw=2), circle(42, -46, 2.5, c("gold"), sw=1.2),
            rect(-40, -40, 30, 10, c("cream"), r=2, sw=2), line(-25, -40, -25, -30, sw=1.2),
            rect(-10, -38, 18, 6, c("blue_dark"), r=2, sw=1.2),
            g([rect(-12, -8, 24, 14, c("cream"), r=3, sw=1.5), circle(-5, -1, 2.5, c("gold"), sw=1), circle(5, -1, 2.5, c("gold"), sw=1)]),
            ]


def desk_back(d):
    """The key rack on the wall behind the desk."""
    out = [rect(-60, -110, 120, 40, c("wood"), r=4, sw=W_CHAR)]
    for i in range(6):
        x = -48 + i * 19
        out += [circle(x, -100, 2, c("wood_dark"), stroke=None), line(x, -100, x, -88, stroke=c("stone"), sw=1.2),
                rect(x - 4, -88, 8, 10, c(["red", "blue", "lemon", "green", "pink", "sky_mid"][i]), r=2, sw=1.2)]
    return out


# ---------------------------------------------------------------- outdoor scenery by height

ROOF_H = 92  # the main roof's ridge above the top floor


def roof(d):
    """The inn's own roof (tools/art/inn.py) over the rooms' block, the wings under a tiled
    eave of their own either side, and the sign board on its front."""
    import inn
    out = [rect(FX0, -16, FW, 16, c("red"), stroke=OL, sw=2)]
    out.append(lines([(x, -16, x, 0) for x in range(FX0 + 8, FX0 + FW, 16)], stroke=c("red_dark"), sw=1.2))
    out.append(rect(FX0, -3, FW, 8, c("red_dark"), stroke=OL, sw=2))
    parts, _ = inn.roof(WALLS[0] - 30, WALLS[1] + 110, 0, ROOF_H)
    out += parts
    # the inn's sign on the roof, lettered by the scenery clip's text
    out += [rect(SIGN[0] - 4, SIGN[1] + 34, 8, 12, c("wood_dark"), sw=2), rect(SIGN[0] + SIGN[2] - 4, SIGN[1] + 34, 8, 12, c("wood_dark"), sw=2),
            rect(SIGN[0], SIGN[1], SIGN[2], SIGN[3], d.vgrad(c("wood"), c("wood_dark")), r=7, sw=W_BIG),
            rect(SIGN[0] + 6, SIGN[1] + 5, SIGN[2] - 12, SIGN[3] - 10, c("cream"), r=5, sw=1.5),
            circle(SIGN[0] + 14, SIGN[1] + SIGN[3] / 2, 3, c("red"), sw=1.2),
            circle(SIGN[0] + SIGN[2] - 14, SIGN[1] + SIGN[3] / 2, 3, c("red"), sw=1.2)]
    return out


def mountain_base(n):
    """The foot line of the distant mountains with n floors built (4..11): low enough that the
    night's moon finds sky above their peaks on every window."""
    return -60 - (11 - n) * 17


def _stretch(x):
    # the ground's wide shapes are drawn for x -160..800 and stretched across the backdrop
    return 320 + 1.75 * (x - 320)


def ground_outlines(n):
    """The silhouettes on the horizon with n floors: lists of (x, y) points along their tops,
    in the backdrop's coordinates (peaks and control points, so never below the drawn edge)."""
    out = []
    ground = -40 + n * 25.0
    if ground < 40:
        gy = ground
        out.append([(_stretch(x), y) for x, y in [(-160, gy - 140), (0, gy - 230), (200, gy - 150), (320, gy - 190),
                                                  (460, gy - 240), (640, gy - 160), (800, gy - 200)]])
        for (x, sc) in [(-60, 1.2), (60, 0.9), (560, 1.1), (700, 0.8)]:
            top = gy - 100 * sc + 20 - 48 * sc
            out.append([(x - 26 * sc, top + 20 * sc), (x, top), (x + 26 * sc, top + 20 * sc)])
        for x in (120, 200, 460):
            out.append([(x - 26, gy - 144), (x, gy - 164), (x + 26, gy - 144)])
    elif n <= 11:
        my = mountain_base(n)
        out.append([(_stretch(x), my + dy) for x, dy in [(-100, -40), (40, -150), (150, -100), (280, -230), (380, -120),
                                                         (520, -200), (640, -110), (740, -170)]])
        out.append([(_stretch(x), my + dy) for x, dy in [(-160, 0), (-20, -160), (80, -60), (200, -200), (330, -90),
                                                         (460, -240), (600, -80), (800, -150)]])
        if n <= 7:
            fy = -70 + (n - 4) * 18
            out.append([(_stretch(x), y) for x, y in [(-100, fy - 50), (60, fy - 90), (200, fy - 40), (330, fy - 70),
                                                      (470, fy - 100), (600, fy - 50), (740, fy - 70)]])
    return out


def skyline(n, x0, x1):
    """The highest point of the horizon's silhouettes between x0 and x1 (0 when none)."""
    top = 0.0
    for pts in ground_outlines(n):
        for (ax, ay), (bx, by) in zip(pts, pts[1:]):
            if bx < x0 or ax > x1:
                continue
            # the higher end of the part of the segment within x0..x1
            for x in (max(ax, x0), min(bx, x1)):
                t = 0 if bx == ax else (x - ax) / (bx - ax)
                top = min(top, ay + (by - ay) * t)
            if ax >= x0 and ax <= x1:
                top = min(top, ay)
    return top


MOON_R = 32


def moon_place(n):
    """Where the night's moon stands with n floors: clear above the horizon, inside the canvas
    width, and low enough to be seen under the board with the view scrolled up."""
    best = None
    for x in range(150, 500, 10):
        if n == 18 and x > 360:
            continue  # the ringed planet of the top floor's sky stands there
        horizon = skyline(n, x - MOON_R - 14, x + MOON_R + 14)
        for y in range(-440, -130, 10):
            clear = horizon - (y + MOON_R)
            key = (clear >= 24, -abs(y + 320), -abs(x - 420))
            if best is None or key > best[0]:
                best = (key, x, y)
    assert best[0][0], "no clear sky for the moon with %d floors" % n
    return best[1], best[2]


# star clusters of the night sky: each a small picture, laid where the sky is clear
STAR_W, STAR_H = 100, 70
STAR_KINDS = 6


def star_places(n):
    """(x, y, kind) of the star clusters with n floors: a grid over the sky, each cluster only
    where the horizon lies below it, none over the moon."""
    mx, my = moon_place(n)
    out = []
    for row, y in enumerate(range(-SH, -60, STAR_H)):
        for col, x in enumerate(range(SX0, SX0 + SW, STAR_W)):
            if skyline(n, x, x + STAR_W) < y + STAR_H + 8:
                continue
            if x - 20 < mx < x + STAR_W + 20 and y - 20 < my < y + STAR_H + 20:
                continue
            out.append((x, y, (row * 5 + col * 2) % STAR_KINDS))
    return out


def haikei(n, d):
    """Scenery seen above the inn when it has n floors (1..18): from the town to the stars."""
    t = (n - 1) / 17.0
    rnd = random.Random(n)
    top = mix(c("sky_mid"), c("night"), t ** 1.4)
    bot = mix(c("sky"), c("blue_dark"), t ** 2.2)
    out = [rect(SX0, -SH, SW, SH, d.vgrad(top, bot), stroke=None)]
    if n >= 12:
        pts = [(rnd.uniform(SX0, SX0 + SW), rnd.uniform(-SH, -200), rnd.uniform(0.8, 2.2))
               for _ in range(int(10 + (n - 11) * 10))]
        out.append(dots(pts, c("white"), opacity=min(1.0, 0.3 + (n - 11) * 0.1)))
    if n == 18:
        out += [circle(520, -300, 60, d.radial([(0, c("sky")), (1, c("blue"))], 0.35, 0.35, 0.7), sw=W_BIG),
                path("M470,-320 C500,-300 540,-340 575,-310", None, stroke=c("green"), sw=10, opacity=0.8),
                ellipse(60, -420, 40, 10, None, stroke=c("gold"), sw=3), circle(60, -420, 22, c("peach"), sw=2.5)]
    # ground level: hills, houses and trees sink away as the inn grows
    wide = []  # shapes drawn for x -160..800 and stretched across the whole backdrop
    ground = -40 + n * 25.0
    if ground < 40:
        gy = ground
        wide += [path("M%s,%s C0,%s 200,%s 320,%s C460,%s 640,%s 800,%s L800,0 L-160,0 Z" % (-160, gy - 140, gy - 230, gy - 150, gy - 190, gy - 240, gy - 160, gy - 200),
                     c("green"), stroke=c("leaf"), sw=2)]
        wide += [path("M%s,%s C40,%s 260,%s 400,%s C560,%s 700,%s 800,%s L800,0 L-160,0 Z" % (-160, gy - 60, gy - 120, gy - 50, gy - 90, gy - 140, gy - 70, gy - 90),
                     c("leaf"), stroke=c("leaf_dark"), sw=2)]
        for (x, s) in [(-60, 1.2), (60, 0.9), (560, 1.1), (700, 0.8)]:
            out.append(g([rect(-5, -10, 10, 30, c("wood_dark"), sw=2), circle(0, -26, 22, c("green"), sw=2),
                          circle(-12, -14, 14, c("green"), sw=2), circle(12, -14, 14, c("green"), sw=2)],
                         transform="translate(%s %s) scale(%s)" % (x, gy - 100 * s + 20, s)))
        for (x, colr) in [(120, "pink"), (200, "sky_mid"), (460, "lemon")]:
            out.append(g([rect(-20, -24, 40, 26, c("cream"), sw=2), poly([(-26, -24), (0, -44), (26, -24)], c(colr), sw=2),
                          rect(-6, -12, 12, 14, c("wood"), sw=1.5)], transform="translate(%s %s)" % (x, gy - 120)))
    elif n <= 11:
        # distant mountains dropping below as we climb
        my = mountain_base(n)
        # a farther, paler range behind
        wide += [path("M-100,%s L40,%s L150,%s L280,%s L380,%s L520,%s L640,%s L740,%s L740,0 L-100,0 Z" % (
            my - 40, my - 150, my - 100, my - 230, my - 120, my - 200, my - 110, my - 170),
            mix(c("lavender"), c("sky"), 0.5), stroke=None, opacity=0.9)]
        wide += [path("M-160,%s L-20,%s L80,%s L200,%s L330,%s L460,%s L600,%s L800,%s L800,0 L-160,0 Z" % (
            my, my - 160, my - 60, my - 200, my - 90, my - 240, my - 80, my - 150), c("lavender"), stroke=c("purple"), sw=2, opacity=0.9)]
        wide += [path("M175,%s L200,%s L226,%s L212,%s L200,%s L188,%s Z M432,%s L460,%s L488,%s L472,%s L460,%s L446,%s Z" % (
            my - 162, my - 200, my - 160, my - 168, my - 160, my - 170, my - 204, my - 240, my - 202, my - 210, my - 200, my - 212),
            c("white"), stroke=c("purple"), sw=1.5)]
        if n <= 7:
            fy = -70 + (n - 4) * 18
            wide += [path("M-100,%s C60,%s 200,%s 330,%s C470,%s 600,%s 740,%s L740,0 L-100,0 Z" % (
                fy - 50, fy - 90, fy - 40, fy - 70, fy - 100, fy - 50, fy - 70), c("green"), stroke=c("leaf"), sw=2)]
    if wide:
        # behind the houses and trees, just above the sky
        out.insert(1, g(wide, transform="translate(320 0) scale(1.75 1) translate(-320 0)"))
    # clouds: below us once we are high
    ncl = 3 if n < 8 else 5
    for i in range(ncl):
        cy = rnd.uniform(-460, -160) if n < 9 else rnd.uniform(-240, -60)
        cx = rnd.uniform(-100, 740)
        if i >= 3 and n >= 8:
            cx += rnd.choice((-1, 1)) * 420  # the outer clouds drift over the margins
        s = rnd.uniform(0.8, 1.5) * (1.3 if n >= 9 else 1.0)
        out.append(cloud(cx, cy, s, 1.0 if n < 14 else 0.6))
    if 9 <= n <= 14:
        out.append(rect(SX0, -200, SW, 200, d.vgrad(mix(c("white"), bot, 0.7), c("white")), stroke=None, opacity=0.7))
    out += roof(d)
    return out


# ---------------------------------------------------------------- night

def warm_glow(d, a=0.55):
    return d.radial([(0, c("lemon"), a), (0.45, c("orange"), a * 0.35), (1, c("orange"), 0)])


def night_floor(d):
    """Laid over the night shade on each built floor: the rooms lit from inside, lit windows
    in the outer walls and the corridor lamp glowing."""
    room = d.radial([(0, c("lemon"), 0.42), (0.55, c("orange"), 0.16), (1, c("orange"), 0)], 0.5, 0.3, 0.6)
    pool = d.radial([(0, c("lemon"), 0.3), (1, c("lemon"), 0)])
    out = []
    for x in (105, 535):
        # each room lit from inside, a warmer pool over its middle; no lamp hangs there, where
        # many a type has its door (the rooms' own lamps glow in their lights, beside the door)
        out += [ellipse(x, -40, 175, 120, room, stroke=None), ellipse(x, -30, 120, 70, pool, stroke=None)]
    for wx in WING_WINDOWS:
        out += [rect(wx - 36, -72, 72, 72, warm_glow(d, 0.5), stroke=None),
                rect(wx - 20, -58, 40, 44, d.vgrad(c("lemon"), c("orange")), r=2, sw=1.8),
                line(wx, -58, wx, -14, stroke=c("wood_dark"), sw=2), line(wx - 20, -36, wx + 20, -36, stroke=c("wood_dark"), sw=2)]
    for x0 in WALLS:
        out += [rect(x0 + 12, -70, 56, 64, warm_glow(d, 0.5), stroke=None),
                rect(x0 + 22, -60, 36, 44, d.vgrad(c("lemon"), c("orange")), sw=W_CHAR),
                line(x0 + 40, -60, x0 + 40, -16, stroke=c("wood_dark"), sw=2),
                line(x0 + 22, -38, x0 + 58, -38, stroke=c("wood_dark"), sw=1.5)]
    lx, ly = CORR_X0 + 30, -88
    out += [circle(lx, ly + 8, 34, warm_glow(d, 0.6), stroke=None), circle(lx, ly, 5, c("lemon"), sw=1.5),
            circle(lx - 1.5, ly - 1.5, 1.8, c("white"), stroke=None)]
    return out


def night_lobby(d):
    """The lobby's lights at night: the desk lamp, the lanterns, the lit doorway."""
    ex = ENTER_POINT[0]
    ly = ENTER_POINT[1] + 10 - 996 + 895  # the entrance lanterns' centres
    out = [ellipse(200, 760, 230, 150, warm_glow(d, 0.42), stroke=None),
           # the lamp on the desk itself, a little shaded globe
           ellipse(252, 736, 46, 40, warm_glow(d, 0.8), stroke=None),
           rect(248, 728, 8, 12, c("wood_dark"), r=2, sw=1.5),
           path("M240,730 C240,712 264,712 264,730 Z", c("lemon"), sw=2),
           circle(110, 750, 40, warm_glow(d, 0.7), stroke=None),
           rect(96, 730, 28, 40, c("lemon"), r=10, sw=W_CHAR, opacity=0.9),
           line(96, 744, 124, 744, stroke=c("red"), sw=2), line(96, 758, 124, 758, stroke=c("red"), sw=2)]
    for x in (ex - 80, ex + 80):
        out += [circle(x, ly, 30, warm_glow(d, 0.75), stroke=None),
                rect(x - 10, ly - 15, 20, 30, c("orange"), r=9, sw=2),
                line(x - 10, ly - 5, x + 10, ly - 5, stroke=c("red_dark"), sw=1.5),
                line(x - 10, ly + 5, x + 10, ly + 5, stroke=c("red_dark"), sw=1.5)]
    # the garden's lamp post across the street
    gy = ENTER_POINT[1] + 10 - 996
    out += [circle(ex - 89, 1075 + gy, 40, warm_glow(d, 0.7), stroke=None),
            rect(ex - 100, 1066 + gy, 22, 18, c("lemon"), r=5, sw=2), rect(ex - 102, 1062 + gy, 26, 6, c("navy"), r=3, sw=1.5)]
    # light spilling from the doorway onto the step
    out.append(ellipse(ex, ENTER_POINT[1] + 8, 70, 22, warm_glow(d, 0.45), stroke=None))
    return out


def night_tint(d):
    """The day sky sunk into deep blue: a narrow gradient the clip stretches over the whole
    sky (a small raster instead of one as wide as the backdrop)."""
    return [rect(0, 0, 10, SH - 60, d.linear([(0, c("night"), 0.75), (0.75, c("navy"), 0.55), (1, c("navy"), 0.3)]),
                 stroke=None)]


def twilight_tint(kind):
    """The sky at dusk (warm below, violet above) or at dawn (rose over pale blue), stretched
    like the night's tint; the clip's alpha brings it in and out with the hour."""
    def draw(d):
        if kind == "dusk":
            # the warm band low enough in the sky to show above the hills and the town
            stops = [(0, c("night"), 0.5), (0.3, c("purple"), 0.38), (0.55, c("rose"), 0.4), (0.75, c("orange"), 0.48),
                     (1, c("orange"), 0.55)]
        else:
            stops = [(0, c("navy"), 0.45), (0.5, c("lavender"), 0.35), (0.8, c("pink"), 0.4), (1, c("peach"), 0.5)]
        return [rect(0, 0, 10, SH, d.linear(stops), stroke=None)]
    return draw


def night_stars(kind):
    def draw(d):
        rnd = random.Random(100 + kind)
        pts = [(rnd.uniform(6, STAR_W - 6), rnd.uniform(6, STAR_H - 6), rnd.uniform(0.9, 2.0)) for _ in range(3)]
        out = [dots(pts, c("white"), opacity=0.9)]
        for _ in range(kind % 2):
            x, y, r = rnd.uniform(12, STAR_W - 12), rnd.uniform(12, STAR_H - 12), rnd.uniform(3.5, 6)
            out.append(poly(star(x, y, r, r * 0.38, 4), c("lemon"), stroke=None))
        return out
    return draw


def night_moon(d):
    mx, my = 0, 0
    return [circle(mx, my, 95, d.radial([(0, c("lemon"), 0.35), (1, c("lemon"), 0)]), stroke=None),
            circle(mx, my, MOON_R, d.radial([(0, c("white")), (1, c("lemon"))], 0.4, 0.4, 0.7), sw=W_BIG),
            # a crescent's shadow on the full disc, and two soft craters
            path("M%s,%s A32,32 0 0 0 %s,%s A26,26 0 0 1 %s,%s Z" % (f(mx + 11), f(my - 30), f(mx + 11), f(my + 30),
                                                                  f(mx + 11), f(my - 30)), c("gold"), stroke=None, opacity=0.35),
            circle(mx - 11, my - 6, 5, c("gold"), stroke=None, opacity=0.35),
            circle(mx - 2, my + 13, 3.5, c("gold"), stroke=None, opacity=0.35)]


def mix(a, b, t):
    a = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02x%02x%02x" % tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def cloud(cx, cy, s, op=1.0):
    # one path for the puffs (a group opacity would cost a whole offscreen surface)
    puff = ("M-46,0 A46,16 0 1,0 46,0 A46,16 0 1,0 -46,0 Z M-38,-8 A18,18 0 1,0 -2,-8 A18,18 0 1,0 -38,-8 Z "
            "M-14,-16 A22,22 0 1,0 30,-16 A22,22 0 1,0 -14,-16 Z M16,-4 A14,14 0 1,0 44,-4 A14,14 0 1,0 16,-4 Z")
    return g([path(puff, c("white"), stroke=None, opacity=op if op < 1 else None, extra=' fill-rule="nonzero"'),
              path("M-44,4 C-40,14 40,14 46,4", None, stroke=c("sky_mid"), sw=2, opacity=0.5 * op)],
             transform="translate(%s %s) scale(%s)" % (f(cx), f(cy), f(s)))


# The seven scenery figures: each a list of variants (picture drawers); the last one is the
# common look. Frames are spans over 1..MST_FRAMES so that a draw from 1 to 1000 picks a variant
# with the weight of its span.
def mst_cat(colr):
    def draw(d):
        return [ellipse(0, 0, 14, 3, c("ink"), stroke=None, opacity=0.2),
                path("M-10,0 C-12,-16 -8,-22 0,-22 C8,-22 12,-16 10,0 Z", c(colr), sw=2),
                circle(0, -26, 9, c(colr), sw=2), poly([(-8, -30), (-7, -40), (-2, -33)], c(colr), sw=1.8),
                poly([(8, -30), (7, -40), (2, -33)], c(colr), sw=1.8), path("M10,-4 C22,-4 22,-18 16,-20", None, stroke=OL, sw=5),
                path("M10,-4 C22,-4 22,-18 16,-20", None, stroke=c(colr), sw=2.5),
                path("M-4,-26 L-2,-25 M2,-25 L4,-26", None, stroke=c("lemon") if colr == "ink" else OL, sw=1.5)]
    return draw


def mst_bird(colr):
    def draw(d):
        return [ellipse(0, -8, 10, 8, c(colr), sw=2), circle(7, -14, 5, c(colr), sw=2), poly([(11, -14), (16, -13), (11, -12)], c("orange"), sw=1),
                path("M-6,-10 C-2,-16 4,-14 2,-8", None, sw=1.5), line(-2, 0, -2, 3, sw=1.5), line(2, 0, 2, 3, sw=1.5)]
    return draw


def mst_flag(colr, kind="flag"):
    def draw(d):
        out = [line(0, 0, 0, -60, stroke=OL, sw=3), circle(0, -62, 3, c("gold"), sw=1.5)]
        if kind == "flag":
            out.append(path("M0,-58 C12,-62 22,-52 36,-56 L36,-36 C22,-32 12,-42 0,-38 Z", c(colr), sw=2))
        elif kind == "koi":
            out.append(path("M0,-58 C20,-64 40,-56 50,-50 C40,-44 20,-36 0,-42 Z", c(colr), sw=2))
            out.append(circle(8, -50, 3, c("white"), sw=1))
        elif kind == "vane":
            out.append(g([poly([(-16, -52), (14, -52), (20, -48), (14, -44), (-16, -44), (-10, -48)], c(colr), sw=1.8)]))
        return out
    return draw


def mst_cloud(s):
    def draw(d):
        return [cloud(0, 0, s)]
    return draw


def mst_birds(n):
    def draw(d):
        out = []
        for i in range(n):
            x, y = i * 26 - n * 13, (i % 2) * 12
            out.append(path("M%s,%s q6,-7 12,0 q6,-7 12,0" % (x, y), None, stroke=c("ink"), sw=2))
        return out
    return draw


def mst_balloon(colr):
    def draw(d):
        return [path("M0,-40 C-30,-40 -30,-4 -6,8 L6,8 C30,-4 30,-40 0,-40 Z", c(colr), sw=2.5),
                path("M0,-40 C-10,-30 -10,0 -4,8 M0,-40 C10,-30 10,0 4,8", None, sw=1.5),
                line(-6, 8, -6, 18, sw=1.2), line(6, 8, 6, 18, sw=1.2), rect(-8, 18, 16, 10, c("wood"), r=2, sw=2)]
    return draw


def mst_airship(d):
    return [ellipse(0, 0, 50, 16, c("grey_light"), sw=2.5), path("M-50,0 L50,0", None, stroke=c("grey"), sw=1.5),
            poly([(42, -4), (62, -16), (62, 16), (42, 4)], c("red"), sw=2), rect(-14, 16, 28, 10, c("wood"), r=3, sw=2)]


def mst_ufo(d):
    return [ellipse(0, 0, 34, 9, c("grey"), sw=2.5), path("M-16,-4 C-16,-22 16,-22 16,-4 Z", c("sky"), sw=2),
            circle(-20, 2, 2.5, c("lemon"), stroke=None), circle(0, 4, 2.5, c("lemon"), stroke=None), circle(20, 2, 2.5, c("lemon"), stroke=None),
            poly([(-10, 9), (10, 9), (20, 50), (-20, 50)], c("lemon"), stroke=None, opacity=0.3)]


def mst_dragon(d):
    return [path("M-40,0 C-20,-20 0,10 20,-6 C30,-14 40,-10 46,-16", None, stroke=OL, sw=10),
            path("M-40,0 C-20,-20 0,10 20,-6 C30,-14 40,-10 46,-16", None, stroke=c("green"), sw=6),
            circle(48, -18, 7, c("green"), sw=2), path("M-10,-6 L-4,-26 L4,-4 Z", c("mint"), sw=1.5), circle(50, -20, 1.5, c("ink"), stroke=None)]


def mst_sun(d):
    out = [circle(0, 0, 24, d.radial([(0, c("lemon")), (1, c("gold"))]), sw=2.5)]
    for i in range(10):
        a = math.radians(i * 36)
        out.append(line(32 * math.cos(a), 32 * math.sin(a), 42 * math.cos(a), 42 * math.sin(a), stroke=c("gold"), sw=3))
    out += [path("M-8,2 Q0,10 8,2", None, sw=1.8), circle(-8, -6, 2, c("ink"), stroke=None), circle(8, -6, 2, c("ink"), stroke=None)]
    return out


def mst_sunset(d):
    """The sun low in the sky at dusk and dawn: warm red in an orange glow, its eyes shut. The
    code fades it in over the day's sun as that fades out, and sinks both."""
    return [circle(0, 0, 60, d.radial([(0, c("orange"), 0.6), (0.5, c("rose"), 0.22), (1, c("rose"), 0)]), stroke=None),
            circle(0, 0, 24, d.radial([(0, c("orange")), (1, c("red"))], 0.4, 0.35, 0.7), sw=2.5),
            path("M-8,3 Q0,10 8,3", None, sw=1.8),
            path("M-12,-6 Q-8,-2 -4,-6 M4,-6 Q8,-2 12,-6", None, sw=1.8),
            circle(-13, 2, 3.5, c("pink"), stroke=None, opacity=0.8), circle(13, 2, 3.5, c("pink"), stroke=None, opacity=0.8)]


def mst_moon(d):
    return [circle(0, 0, 22, c("lemon"), sw=2.5), circle(-6, -4, 4, c("gold"), stroke=None, opacity=0.5), circle(8, 6, 3, c("gold"), stroke=None, opacity=0.5)]


def mst_rainbow(d):
    out = []
    for i, colr in enumerate(["red", "orange", "lemon", "green", "sky_mid", "purple"]):
        r = 70 - i * 6
        out.append(path("M%s,0 A%s,%s 0 0 1 %s,0" % (-r, r, r, r), None, stroke=c(colr), sw=6, opacity=0.75))
    return out


def mst_none(d):
    return []


# (name, position in soto_mc, view box, [(span_last_frame, drawer)], last frame)
MST = [
    ("mst0", (60, -ROOF_H - 8), (-30, -50, 60, 56), [(1, mst_cat("gold")), (150, mst_cat("ink")), (300, mst_cat("white")), (450, mst_bird("white")), (600, mst_none)]),
    ("mst1", (560, -ROOF_H - 8), (-6, -70, 64, 74), [(1, mst_flag("rose", "koi")), (200, mst_flag("blue", "vane")), (400, mst_flag("red", "flag"))]),
    ("mst2", (150, -380), (-70, -50, 140, 74), [(150, mst_cloud(0.8)), (300, mst_cloud(1.2))]),
    ("mst3", (470, -250), (-70, -50, 140, 74), [(100, mst_none), (300, mst_cloud(1.0))]),
    ("mst4", (270, -330), (-80, -12, 160, 30), [(150, mst_birds(2)), (300, mst_birds(5)), (500, mst_birds(3))]),
    ("mst5", (110, -200), (-75, -45, 150, 100), [(1, mst_dragon), (2, mst_ufo), (80, mst_airship), (200, mst_balloon("red")), (320, mst_balloon("sky_mid")), (500, mst_none)]),
    # the sun, a day moon or a rainbow: over the dip between the mountains' peaks (as the
    # night's moon), where the sun has clear sky to set into at every height
    ("mst6", (400, -400), (-75, -75, 150, 130), [(100, mst_rainbow), (200, mst_moon), (300, mst_sun)]),
]
# mst6's variants by name: the code sets the sun and fades the rainbow with the dusk and dawn
SKY_LIGHTS = ("rainbow", "moon", "sun")
SUNSET_PIC = "field/soto/mst6_sunset.svg"  # laid over the sun in its frames


def generate():
    picture("fl", "field/floor.svg", (FX0, -100, FW, 200), floor_strip)
    picture("lb", "field/lobby.svg", (FX0, LOBBY_Y0, FW, LOBBY_H), lobby)
    picture("dk", "field/desk.svg", (-82, -52, 164, 78), desk)
    picture("dkb", "field/desk_back.svg", (-64, -114, 128, 48), desk_back)
    picture("nf", "field/night/floor.svg", (FX0, -100, FW, 200), night_floor)
    picture("nl", "field/night/lobby.svg", (FX0, LOBBY_Y0, FW, LOBBY_H), night_lobby)
    picture("ns", "field/night/sky_tint.svg", (0, 0, 10, SH - 60), night_tint)
    picture("nm", "field/night/moon.svg", (-96, -96, 192, 192), night_moon)
    for k in range(STAR_KINDS):
        picture("nst%d_" % k, "field/night/stars%d.svg" % k, (0, 0, STAR_W, STAR_H), night_stars(k))
    for kind in ("dusk", "dawn"):
        picture("tw" + kind, "field/twilight/%s.svg" % kind, (0, 0, 10, SH), twilight_tint(kind))
    for n in range(1, 19):
        picture("h%d_" % n, "field/soto/haikei%02d.svg" % n, (SX0, -SH, SW, SH), lambda d: haikei(n, d))
    for name, pos, box, variants in MST:
        for k, (_, drawer) in enumerate(variants):
            picture("%s_%d" % (name, k), "field/soto/%s_%d.svg" % (name, k + 1), box, drawer)
    picture("mst6_ss", SUNSET_PIC, MST[6][2], mst_sunset)


if __name__ == "__main__":
    generate()
