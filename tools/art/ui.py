"""Board, buttons, balloons, effects, night shade, focus frame and the loading picture."""
import math

from svg import (OL, W_CHAR, W_THIN, W_BIG, c, circle, ellipse, path, rect, line, poly, polyline, g, star,
                 heart_d, write, picture, Defs, f, lines)
from field import mix

BOARD_H = 112
WATCH = (24, 64, 150, 30)  # window of the day gauge on the board: x, y, w, h
STRIP_W = 940


# The board's insets (x0, y0, x1, y1): each value sits in its own carved recess with its icon.
INSET_TIME = (8, 8, 200, 52)
INSET_DAY = (206, 8, 428, 52)
INSET_MONEY = (434, 8, 632, 52)
INSET_ROOMS = (448, 60, 632, 102)
# the icons' centres; each value is centred between its icon and the far wall of its inset
ICON_TIME_X, ICON_DAY_X, ICON_MONEY_X, ICON_ROOMS_X = 30, 228, 453, 471


def value_span(inset, icon_x, icon_half):
    """The x range (x0, width) a value's text box takes in its inset, right of the icon."""
    x0 = icon_x + icon_half + 3
    return x0, inset[2] - 3 - x0
# the corner buttons ride on the board's second row, where they cover no room
BUTTONS_Y = 81
BUTTONS_X = (262, 328, 394)
BUTTON_SCALE = 0.8


def inset(d, box, r=14):
    """A recess carved into the plank: dark floor, a shadowed upper lip and a lit lower edge."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    deep = mix(c("wood_dark"), c("ink"), 0.62)
    return [rect(x0, y0 + 1.5, w, h, mix(c("wood"), c("wood_light"), 0.5), r=r, stroke=None, opacity=0.55),
            rect(x0, y0, w, h, d.vgrad(mix(deep, c("ink"), 0.5), deep), r=r, stroke=OL, sw=2),
            path("M%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s" % (
                f(x0 + 3), f(y0 + r), f(x0 + 3), f(y0 + 3), f(x0 + r), f(y0 + 3),
                f(x1 - r), f(y0 + 3), f(x1 - 3), f(y0 + 3), f(x1 - 3), f(y0 + r)),
                None, stroke=c("ink"), sw=3, opacity=0.45)]


def board(d):
    """The status board: a carved wooden sign across the top, reaching well into the margins
    of tall and wide windows, each value in its own inset with its icon beside it."""
    wood = d.vgrad(mix(c("wood_dark"), c("wood"), 0.25), mix(c("wood_dark"), c("ink"), 0.35))
    out = [rect(-480, -480, 1600, 480 + BOARD_H, wood, stroke=None)]
    # grain: long soft lines across the plank
    segs = []
    for i, y in enumerate(range(-470, BOARD_H - 10, 13)):
        x = -480 + (i * 137) % 260
        while x < 1120:
            segs.append((x, y + (i % 3), x + 150 + (i * 31) % 120, y + (i % 3)))
            x += 320 + (i * 53) % 140
    out.append(lines(segs, stroke=c("outline_soft"), sw=1.2, opacity=0.35))
    # the lip along the bottom, with brass studs
    out += [rect(-480, BOARD_H - 8, 1600, 10, d.vgrad(c("wood"), c("wood_dark")), stroke=OL, sw=W_CHAR)]
    for x in range(-460, 1120, 80):
        out.append(circle(x + 20, BOARD_H - 3, 2.6, c("gold"), stroke=c("gold_dark"), sw=1))
    for box in (INSET_TIME, INSET_DAY, INSET_MONEY, INSET_ROOMS):
        out += inset(d, box)
    # icons, each just left of its value
    tx, cx, mx, rx = ICON_TIME_X, ICON_DAY_X - 11, ICON_MONEY_X, ICON_ROOMS_X - 10
    out += [circle(tx, 30, 13, c("cream"), sw=2), line(tx, 30, tx, 21.5, sw=2), line(tx, 30, tx + 6, 33, sw=2),
            circle(tx, 30, 1.6, c("red"), stroke=None)]
    out += [rect(cx, 18, 22, 24, c("cream"), r=3, sw=2), rect(cx, 18, 22, 7, c("red"), r=2, sw=1.5),
            line(cx + 5, 31, cx + 17, 31, stroke=c("stone"), sw=1.3), line(cx + 5, 36, cx + 14, 36, stroke=c("stone"), sw=1.3)]
    out += [circle(mx, 30, 13, d.vgrad(c("lemon"), c("gold")), stroke=c("gold_dark"), sw=2),
            circle(mx, 30, 8.5, None, stroke=c("gold_dark"), sw=1.2, opacity=0.8),
            poly(star(mx, 30, 5.5, 2.4, 4), c("white"), stroke=None, opacity=0.9)]
    out += [rect(rx, 67, 20, 28, c("wood_light"), r=3, sw=2), rect(rx + 4, 71, 12, 9, None, r=1.5, stroke=c("wood"), sw=1.2),
            circle(rx + 15, 82, 1.8, c("gold"), stroke=None)]
    # no tray under the corner buttons: at night only the sound button shows, and it stands on
    # the plank as they all do, on its own ring
    out += wings(d)
    return out


def wings(d):
    """What a wide window shows either side of the board: the plank framed where the canvas
    ends, then a carved rail with paper lanterns hung from it and a shop banner on each side,
    so that the sign reads as one board across the whole window."""
    out = []
    trim = mix(c("gold"), c("wood_dark"), 0.35)
    for x0, x1, s in ((-480, -6, -1), (646, 1120, 1)):
        # the central board's end cap: a carved post with brass bands
        post = -6 if s < 0 else 640
        out += [rect(post, -480, 6, 480 + BOARD_H - 8, d.vgrad(c("wood"), c("wood_dark")), stroke=OL, sw=1.5),
                rect(post - 2, 14, 10, 8, c("gold"), r=2, stroke=c("gold_dark"), sw=1),
                rect(post - 2, 86, 10, 8, c("gold"), r=2, stroke=c("gold_dark"), sw=1)]
        # the rail along the wing's top row (the day gauge's rail runs along the lower one)
        out += [rect(x0, 4, x1 - x0, 5, mix(c("wood_dark"), c("ink"), 0.3), stroke=None, opacity=0.8),
                rect(x0, 9, x1 - x0, 2, trim, stroke=None, opacity=0.7)]
        # a banner near the board with the inn's flower on it
        bx = -104 if s < 0 else 640 + 34
        out += [rect(bx, 12, 70, 44, d.vgrad(c("cream"), mix(c("cream"), c("peach"), 0.6)), r=9, stroke=OL, sw=2),
                rect(bx + 5, 17, 60, 34, None, r=6, stroke=c("red"), sw=1.5, opacity=0.7)]
        fx, fy = bx + 35, 34
        for k in range(5):
            a = math.radians(k * 72 - 90)
            out.append(circle(fx + 7 * math.cos(a), fy + 7 * math.sin(a), 5.5, c("pink"), stroke=c("red_dark"), sw=1.1))
        out.append(circle(fx, fy, 4, c("lemon"), stroke=c("gold_dark"), sw=1.1))
        # paper lanterns on cords along the rest of the wing, every 110 units
        xs = range(-190, -480, -110) if s < 0 else range(800, 1120, 110)
        for lx in xs:
            out += [line(lx, 9, lx, 16, stroke=c("ink"), sw=1.5),
                    ellipse(lx, 34, 13, 17, d.vgrad(mix(c("red"), c("white"), 0.25), c("red")), stroke=OL, sw=2),
                    rect(lx - 7, 15, 14, 5, c("wood_dark"), r=2, stroke=OL, sw=1.2),
                    rect(lx - 7, 49, 14, 5, c("wood_dark"), r=2, stroke=OL, sw=1.2),
                    line(lx - 11, 34, lx + 11, 34, stroke=c("red_dark"), sw=1, opacity=0.6),
                    ellipse(lx - 4, 28, 3, 6, c("white"), stroke=None, opacity=0.35)]
    return out


def money_blink(d):
    """A gold flash over the money's inset while a rise blinks."""
    x0, y0, x1, y1 = INSET_MONEY
    glow = d.linear([(0, c("lemon"), 0.55), (1, c("gold"), 0.35)])
    return [rect(x0 - 3, y0 - 3, x1 - x0 + 6, y1 - y0 + 6, None, r=16, stroke=c("gold"), sw=3.5),
            rect(x0, y0, x1 - x0, y1 - y0, glow, r=14, stroke=None),
            poly(star(x0 + 40, y0 + 6, 6, 2, 4), c("white"), stroke=None),
            poly(star(x1 - 12, y1 - 8, 5, 1.8, 4), c("white"), stroke=None)]


RAIL = None


def rail_colour():
    return mix(c("wood_dark"), c("ink"), 0.3)


def watch_cover(d):
    """Covers the strip outside the window: a rail of the board's colour with a hole."""
    x, y, w, h = 0, 0, WATCH[2], WATCH[3]
    big = "M-820,-2 L1200,-2 L1200,%s L-820,%s Z" % (h + 2, h + 2)
    hole = "M0,0 L%s,0 L%s,%s L0,%s Z" % (w, w, h, h)
    return [path(big + " " + hole, rail_colour(), stroke=None, extra=' fill-rule="evenodd"')]


def watch_frame(d):
    w, h = WATCH[2], WATCH[3]
    return [rect(-3, -3, w + 6, h + 6, None, r=6, stroke=c("cream"), sw=3),
            rect(-3, -3, w + 6, h + 6, None, r=6, stroke=OL, sw=1.2),
            poly([(w / 2 - 6, -6), (w / 2 + 6, -6), (w / 2, 4)], c("red"), sw=1.5),
            poly([(w / 2 - 6, h + 6), (w / 2 + 6, h + 6), (w / 2, h - 4)], c("red"), sw=1.5)]


def strip(d):
    """The day's sky from 7:00 (under the needle at x 0) to 19:00 (650) and on into the night."""
    h = WATCH[3]
    nx = WATCH[2] / 2  # needle offset inside the window
    stops = [(0, c("peach")), (0.1, c("sky")), (0.35, c("sky_mid")), (0.62, c("sky")), (0.74, c("orange")),
             (0.8, c("rose")), (0.86, c("navy")), (1, c("night"))]
    out = [rect(-10, 0, STRIP_W + 20, h, d.linear(stops, 0, 0, 1, 0), stroke=None)]
    for i in range(13):
        x = nx + 650 * i / 12.0
        out.append(line(x, h - (8 if i % 3 == 0 else 5), x, h, stroke=c("white"), sw=1.5, opacity=0.8))
    # sun along the day, moon at night
    for (t, y) in [(0, 22), (120, 12), (325, 8), (530, 12), (650, 22)]:
        x = nx + t
        out.append(circle(x, y, 6, c("lemon"), stroke=c("gold"), sw=1.5))
    out.append(circle(nx + 787, 14, 7, c("lemon"), stroke=None))
    out.append(circle(nx + 790, 12, 6, c("night"), stroke=None))
    for (x, y) in [(nx + 760, 8), (nx + 815, 20), (nx + 840, 7), (nx + 880, 16), (nx + 740, 22)]:
        out.append(circle(x, y, 1.3, c("white"), stroke=None))
    return out


def round_button(d, icon, face="cream", ring="wood"):
    return [circle(0, 2, 30, c("ink"), stroke=None, opacity=0.25),
            circle(0, 0, 30, d.vgrad(c(face), mix(c(face), c(ring), 0.4)), stroke=OL, sw=W_BIG),
            circle(0, 0, 25, None, stroke=c("white"), sw=2, opacity=0.7)] + icon


def icon_pause():
    return [rect(-11, -13, 8, 26, c("wood_dark"), r=2, sw=2), rect(3, -13, 8, 26, c("wood_dark"), r=2, sw=2)]


def icon_speed(fast):
    colr = c("red") if fast else c("wood_dark")
    out = [poly([(-16, -12), (-2, 0), (-16, 12)], colr, sw=2), poly([(-2, -12), (12, 0), (-2, 12)], colr, sw=2)]
    if fast:
        out += [poly([(10, -12), (22, 0), (10, 12)], colr, sw=2)]
    return out


def icon_sound(on):
    out = [poly([(-16, -6), (-8, -6), (2, -14), (2, 14), (-8, 6), (-16, 6)], c("wood_dark"), sw=2)]
    if on:
        out += [path("M8,-7 C12,-3 12,3 8,7", None, stroke=c("wood_dark"), sw=2.5),
                path("M12,-12 C19,-5 19,5 12,12", None, stroke=c("wood_dark"), sw=2.5)]
    else:
        out += [line(7, -8, 19, 8, stroke=c("red"), sw=3), line(19, -8, 7, 8, stroke=c("red"), sw=3)]
    return out


def pill_button(d, w, h, face="orange"):
    return [rect(-w / 2, -h / 2 + 3, w, h, c("ink"), r=h / 2, stroke=None, opacity=0.25),
            rect(-w / 2, -h / 2, w, h, d.vgrad(mix(c(face), c("white"), 0.35), c(face)), r=h / 2, stroke=OL, sw=W_BIG),
            rect(-w / 2 + 8, -h / 2 + 5, w - 16, h / 3, c("white"), r=h / 6, stroke=None, opacity=0.35),
            poly([(w / 2 - 34, -9), (w / 2 - 22, 0), (w / 2 - 34, 9)], c("white"), sw=2),
            poly([(w / 2 - 24, -9), (w / 2 - 12, 0), (w / 2 - 24, 9)], c("white"), sw=2)]


def balloon(d, inner_icon, face="white"):
    """A speech balloon whose tail tip is the origin; body about 60 x 62 above it."""
    body = "M-26,-74 L26,-74 C32,-74 34,-72 34,-66 L34,-20 C34,-14 32,-12 26,-12 L8,-12 L0,0 L-6,-12 L-26,-12 C-32,-12 -34,-14 -34,-20 L-34,-66 C-34,-72 -32,-74 -26,-74 Z"
    return [path(body, c(face), sw=W_CHAR)] + inner_icon


def icon_broom():
    return [line(16, -66, 0, -36, stroke=OL, sw=6), line(16, -66, 0, -36, stroke=c("wood"), sw=3),
            path("M-6,-40 L6,-34 L0,-18 L-14,-24 Z", c("lemon"), sw=2),
            path("M-8,-30 L-2,-22 M-4,-32 L2,-24", None, stroke=c("gold_dark"), sw=1.2),
            circle(16, -26, 3, c("grey"), sw=1.2), circle(22, -32, 2, c("grey"), sw=1)]


def icon_food():
    return [path("M-10,-34 C-10,-50 22,-50 22,-34 Z", c("white"), sw=2), ellipse(6, -33, 20, 4, c("grey_light"), sw=2),
            ellipse(0, -52, 6, 4, c("orange"), sw=1.5), ellipse(12, -52, 5, 3.5, c("red"), sw=1.5),
            path("M4,-58 C2,-64 6,-66 4,-70", None, stroke=c("stone"), sw=1.5), path("M12,-58 C10,-64 14,-66 12,-70", None, stroke=c("stone"), sw=1.5)]


def gauge_track(d):
    return [rect(-5, -57, 10, 59, c("grey_light"), r=4, sw=1.8)]


def gauge(d):
    return [rect(-3, -55, 6, 55, d.vgrad(c("red"), c("orange")), stroke=None)]


def star_balloon(d):
    return [path("M-24,-60 C-36,-60 -38,-40 -28,-34 C-34,-22 -18,-14 -10,-20 C-4,-10 14,-10 18,-20 C30,-14 40,-28 32,-38 "
                 "C42,-48 32,-64 20,-60 C14,-72 -18,-72 -24,-60 Z", c("lemon"), sw=W_CHAR),
            poly(star(4, -42, 16, 7), d.vgrad(c("lemon"), c("gold")), stroke=c("gold_dark"), sw=2.2),
            circle(-1, -44, 1.6, c("ink"), stroke=None), circle(9, -44, 1.6, c("ink"), stroke=None),
            path("M1,-38 Q4,-35 7,-38", None, sw=1.3), poly([(-6, -14), (4, -14), (-2, -2)], c("lemon"), sw=2)]


def checkin_balloon(d):
    """A happy note balloon: the guest pleased to have a room."""
    return [path("M-26,-62 L26,-62 C32,-62 34,-60 34,-54 L34,-22 C34,-16 32,-14 26,-14 L6,-14 L-2,-2 L-6,-14 "
                 "L-26,-14 C-32,-14 -34,-16 -34,-22 L-34,-54 C-34,-60 -32,-62 -26,-62 Z", c("pink"), sw=W_CHAR),
            path(heart_d(-12, -40, 9), c("rose"), sw=2),
            path("M8,-26 L8,-50 L22,-54 L22,-30", None, stroke=OL, sw=2.5),
            ellipse(5, -26, 4.5, 3.5, c("ink"), stroke=None), ellipse(19, -30, 4.5, 3.5, c("ink"), stroke=None)]


def fuman_balloon(d):
    return [path("M-24,-44 C-36,-44 -36,-28 -24,-26 C-26,-16 -10,-12 -4,-20 C4,-12 18,-14 18,-24 C30,-22 34,-38 22,-42 "
                 "C24,-56 4,-60 -2,-52 C-8,-60 -26,-58 -24,-44 Z", c("grey"), sw=W_CHAR),
            path("M-14,-36 L-6,-32 M14,-36 L6,-32", None, stroke=c("ink"), sw=2.5),
            path("M-6,-24 Q0,-30 6,-24", None, stroke=c("ink"), sw=2),
            path("M20,-64 L14,-54 L22,-54 L16,-44", None, stroke=c("gold_dark"), sw=2.5),
            path("M-26,-64 l4,6 l-6,2 l4,6", None, stroke=c("red"), sw=2)]


def food_dish(d):
    return [ellipse(0, 4, 24, 5, c("ink"), stroke=None, opacity=0.15), ellipse(0, 0, 24, 7, c("white"), sw=2),
            path("M-16,-2 C-16,-18 16,-18 16,-2 Z", c("orange"), sw=2), ellipse(-4, -10, 4, 3, c("red"), sw=1.2),
            ellipse(6, -8, 5, 3, c("green"), sw=1.2), ellipse(0, -14, 3, 2, c("lemon"), sw=1),
            path("M-6,-20 C-8,-26 -4,-28 -6,-32 M4,-20 C2,-26 6,-28 4,-32", None, stroke=c("stone"), sw=1.5)]


def kiku_button(d):
    return [circle(0, 2, 26, c("ink"), stroke=None, opacity=0.25),
            circle(0, 0, 26, d.vgrad(c("pink"), c("pink_dark")), stroke=OL, sw=W_BIG),
            circle(0, 0, 21, None, stroke=c("white"), sw=2, opacity=0.7),
            # an ear
            path("M-4,-14 C8,-16 14,-6 10,2 C7,8 2,8 2,13 C2,18 -8,18 -8,12", c("skin"), sw=2.5),
            path("M-1,-6 C5,-8 7,-2 4,2", None, sw=1.8),
            path("M-14,-8 C-18,-4 -18,4 -14,8", None, stroke=c("white"), sw=2.5),
            path("M-19,-13 C-25,-6 -25,6 -19,13", None, stroke=c("white"), sw=2, opacity=0.8)]


def zouchiku_badge(d):
    """Scene's expansion marker: a round badge with a plus and a hammer, text below."""
    return [circle(0, 2, 28, c("ink"), stroke=None, opacity=0.25),
            circle(0, 0, 28, d.vgrad(c("lemon"), c("orange")), stroke=OL, sw=W_BIG),
            rect(-4, -16, 8, 32, c("white"), r=2, sw=2), rect(-16, -4, 32, 8, c("white"), r=2, sw=2),
            rect(-3, -15, 6, 30, c("white"), stroke=None), rect(-15, -3, 30, 6, c("white"), stroke=None),
            rect(-50, 30, 100, 30, c("cream"), r=15, stroke=OL, sw=2.2)]


def zouchiku_outline(d):
    """Room slot's expansion mark: a dashed, glowing outline of the plot to build."""
    # the lot's platform (room type 0) ends at y 28: the roof below it is no part of the plot
    return [rect(-180, -95, 360, 118, c("white"), r=16, stroke=None, opacity=0.18),
            rect(-176, -91, 352, 110, None, r=14, stroke=c("white"), sw=5, extra=' stroke-dasharray="18 10"'),
            rect(-176, -91, 352, 110, None, r=14, stroke=c("orange"), sw=2.5, extra=' stroke-dasharray="18 10"')]


def focus(d):
    """The tapped room's frame: it must read on the palest wallpaper and the darkest night."""
    frame = (-188, -103, 376, 206)
    return [rect(*frame, None, r=12, stroke=c("lemon"), sw=18, opacity=0.45),
            rect(*frame, None, r=12, stroke=c("ink"), sw=11),
            rect(*frame, None, r=12, stroke=c("gold"), sw=6.5),
            rect(frame[0] + 1.5, frame[1] + 1.5, frame[2] - 3, frame[3] - 3, None, r=10, stroke=c("lemon"), sw=2)] + [
        poly(star(x, y, 15, 5.5, 4), c("lemon"), stroke=c("ink"), sw=2.5) for (x, y) in [(-188, -103), (188, -103), (-188, 103), (188, 103)]]


def loading(d):
    out = []
    # a lantern with the inn's emblem
    out += [circle(320, 420, 90, c("lemon"), stroke=None, opacity=0.35),
            rect(300, 326, 40, 14, c("ink"), r=3, sw=2), rect(300, 500, 40, 14, c("ink"), r=3, sw=2),
            rect(262, 338, 116, 164, c("red"), r=50, sw=W_BIG)]
    for y in (370, 400, 440, 470):
        out.append(path("M266,%s Q320,%s 374,%s" % (y, y + 8, y), None, stroke=c("red_dark"), sw=2))
    out += [circle(320, 420, 26, c("cream"), sw=2.5), circle(320, 420, 9, c("red"), sw=2)]
    return out


def sparkle_ring(d, colr):
    return [poly(star(0, 0, 14, 5, 4), c(colr), stroke=c("white"), sw=1.5)]


def generate():
    picture("bd", "board/board.svg", (-480, -480, 1600, 480 + BOARD_H), board)
    picture("bb", "board/money_blink.svg", (INSET_MONEY[0] - 6, INSET_MONEY[1] - 6, INSET_MONEY[2] - INSET_MONEY[0] + 12,
                                             INSET_MONEY[3] - INSET_MONEY[1] + 12), money_blink)
    picture("wc", "board/watch_cover.svg", (-820, -2, 2020, WATCH[3] + 4), watch_cover)
    picture("wf", "board/watch_frame.svg", (-6, -8, WATCH[2] + 12, WATCH[3] + 16), watch_frame)
    picture("ws", "board/watch_strip.svg", (-10, 0, STRIP_W + 20, WATCH[3]), strip)
    for name, icon in [("pause", icon_pause()), ("speed_1", icon_speed(False)), ("speed_2", icon_speed(True)),
                       ("sound_1", icon_sound(True)), ("sound_2", icon_sound(False))]:
        face = "lemon" if name == "speed_2" else "cream"
        picture(name, "ui/btn_%s.svg" % name, (-33, -33, 66, 68), lambda d: round_button(d, icon, face))
    picture("skip", "ui/btn_skip.svg", (-82, -30, 164, 62), lambda d: pill_button(d, 160, 54, "orange"))
    picture("bs", "actors/balloon_souji.svg", (-36, -76, 72, 78), lambda d: balloon(d, icon_broom()))
    picture("bf", "actors/balloon_food.svg", (-36, -76, 72, 78), lambda d: balloon(d, icon_food()))
    picture("gt", "actors/gauge_track.svg", (-6, -58, 12, 61), gauge_track)
    picture("ga", "actors/gauge.svg", (-3, -55, 6, 55), gauge)
    picture("sb", "actors/balloon_star.svg", (-40, -72, 82, 72), star_balloon)
    picture("cb", "actors/balloon_checkin.svg", (-38, -66, 74, 66), checkin_balloon)
    picture("fb", "actors/balloon_fuman.svg", (-38, -66, 74, 58), fuman_balloon)
    picture("fd", "actors/food.svg", (-26, -34, 52, 40), food_dish)
    picture("kb", "actors/kiku_btn.svg", (-29, -29, 58, 60), kiku_button)
    picture("zb", "ui/zouchiku_btn.svg", (-52, -30, 104, 92), zouchiku_badge)
    picture("zo", "room/zouchiku_mark.svg", (-185, -100, 370, 200), zouchiku_outline)
    picture("fo", "ui/focus.svg", (-202, -117, 404, 234), focus)
    picture("ld", "ui/loading.svg", (220, 300, 200, 240), loading)


if __name__ == "__main__":
    generate()
