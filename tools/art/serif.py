#!/usr/bin/env python3
"""The eavesdrop pieces: the conversation's message box (two looks: a guest's line and the
innkeeper's question), its going-on marker and answer buttons, the blackout that ends a couple
scene, the completion banner and the speech board at the desk.

Run through build.py (it needs the dialog kit's pictures). Writes assets/pictures/serif/ (wholly
generated) and the clips SerifPop, SerifWaku, SerifCursor, SerifShield, BlackoutPop,
CompletionRateClip, CompletionRateIn and SerifBoard, and adds them to the StartScene layout.
The answer buttons are the kit's yes and no.
"""
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from svg import (PICTURES, OL, W_BIG, W_CHAR, c, circle, ellipse, path, picture, poly, rect,  # noqa: E402
                 star, heart_d, g)
import clips as C  # noqa: E402
import kit  # noqa: E402

# ---- geometry the code and the tests rely on (canvas units) ----
# The message box stands below a room high on the screen; SerifPop moves it up by 430 for a room
# low on the screen. Four lines of 22 characters at size 24 fit its text box.
WAKU = (22, 542, 596, 214)       # frame: x, y, w, h
TEXT = (53, 574, 534, 160)       # message text inside the frame's inner line, clear of the badge
TEXT_SIZE, TEXT_LEADING = 24, 10
BTN_Y = 806                      # centre line of yes and no, above the footer advert
YES_X, NO_X = 196, 444
BOARD = (220, 610, 414, 160)     # speech board: x, y, w, h, right of the innkeeper at the desk
# The longest desk line has 21 full-width characters: at size 20, set 12 % narrower (room for the
# font size's rounding at every window scale), it fits the board beside the innkeeper.
BOARD_TEXT = (14, 387, 0.88)     # inset, text width as drawn, horizontal scale
BANNER_Y = 690


# ------------------------------------------------------------------ pictures

def waku(d, look):
    """The message frame, origin at its top-left: the kit's wooden panel. A guest's line is on
    paper with an ear badge (the innkeeper listening); the innkeeper's question is tinted with the
    night sky and carries a question badge; a couple scene is on a rosy page with a heart."""
    w, h = WAKU[2], WAKU[3]
    out = kit.draw_panel(d, w, h, paper={"line": "paper", "question": "sky", "couple": "peach"}[look])
    # the badge on the top-left corner
    bx, by = 20, 0
    out += [circle(bx, by + 2, 22, c("ink"), stroke=None, opacity=0.25)]
    if look == "question":
        out += [circle(bx, by, 22, d.vgrad(c("lemon"), c("gold")), stroke=OL, sw=W_BIG),
                path("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s" % (
                    bx - 8, by - 6, bx - 8, by - 16, bx + 9, by - 16, bx + 9, by - 6,
                    bx + 9, by + 1, bx, by + 1, bx, by + 7), None, stroke=OL, sw=4.5),
                circle(bx, by + 14, 3.2, OL, stroke=None)]
    elif look == "couple":
        out += [circle(bx, by, 22, d.vgrad(c("white"), c("pink")), stroke=OL, sw=W_BIG),
                path(heart_d(bx, by + 1, 11), d.vgrad(c("pink_dark"), c("rose")), sw=2.2),
                path(heart_d(bx + 30, by - 4, 6), c("rose"), sw=1.6)]
    else:
        out += [circle(bx, by, 22, d.vgrad(c("pink"), c("pink_dark")), stroke=OL, sw=W_BIG),
                g([path("M-4,-14 C8,-16 14,-6 10,2 C7,8 2,8 2,13 C2,18 -8,18 -8,12", c("skin"), sw=2.5),
                   path("M-1,-6 C5,-8 7,-2 4,2", None, sw=1.8),
                   path("M-14,-8 C-18,-4 -18,4 -14,8", None, stroke=c("white"), sw=2.5)],
                  transform="translate(%s %s)" % (bx + 2, by))]
    return out


def cursor(d):
    """The going-on marker: a small gold arrow pointing down, origin at its centre."""
    return [poly([(-11, -7), (11, -7), (0, 8)], c("ink"), stroke=None, opacity=0.25),
            poly([(-12, -9), (12, -9), (0, 6)], d.vgrad(c("lemon"), c("gold")), stroke=OL, sw=2.4)]


def blackout_moon(d):
    """The blackout's little night sky: a crescent moon, stars and two hearts. Origin at the
    moon's centre."""
    glow = d.radial([(0, c("lemon"), 0.35), (1, c("lemon"), 0)])
    out = [circle(0, 0, 110, glow, stroke=None),
           path("M18,-52 A56,56 0 1,0 18,52 A44,44 0 1,1 18,-52 Z", d.vgrad(c("lemon"), c("gold")), stroke=OL, sw=W_CHAR),
           circle(-22, -8, 5, c("gold_dark"), stroke=None, opacity=0.35),
           circle(-14, 22, 3.5, c("gold_dark"), stroke=None, opacity=0.35)]
    for x, y, r in ((-150, -70, 9), (120, -96, 7), (150, 40, 10), (-120, 80, 6), (60, 110, 5), (-60, -120, 6)):
        out.append(poly(star(x, y, r, r * 0.45), c("lemon"), stroke=None, opacity=0.9))
    out += [path(heart_d(66, -20, 13), c("pink"), sw=2.2), path(heart_d(92, -52, 8), c("rose"), sw=1.8)]
    return out


def banner(d):
    """The completion banner's ribbon, origin at its centre."""
    w, h = 600, 76
    out = [path("M%s,%s l-28,-30 l28,-6 z" % (-w / 2 + 6, h / 2 - 4), c("red_dark"), sw=2.2),
           path("M%s,%s l28,-30 l-28,-6 z" % (w / 2 - 6, h / 2 - 4), c("red_dark"), sw=2.2),
           rect(-w / 2 - 18, -h / 2 + 14, 50, h - 10, c("red"), r=6, sw=W_BIG),
           rect(w / 2 - 32, -h / 2 + 14, 50, h - 10, c("red"), r=6, sw=W_BIG),
           rect(-w / 2, -h / 2 + 4, w, h, c("ink"), r=h / 2, stroke=None, opacity=0.25),
           rect(-w / 2, -h / 2, w, h, d.vgrad(c("lemon"), c("gold")), r=h / 2, stroke=OL, sw=W_BIG),
           rect(-w / 2 + 8, -h / 2 + 7, w - 16, h - 14, None, r=(h - 14) / 2, stroke=c("white"), sw=2, opacity=0.7)]
    for x in (-w / 2 + 30, w / 2 - 30):
        out.append(poly(star(x, 0, 13, 5.5), c("white"), stroke=c("gold_dark"), sw=1.6))
    return out


def board(d):
    """The speech board by the desk: a slim wooden rim round paper (a slimmer rim than the kit's
    panels, so that a whole desk line fits) with a desk bell on the corner; origin at its
    top-left."""
    w, h = BOARD[2], BOARD[3]
    return [rect(2, 6, w, h, c("ink"), r=16, stroke=None, opacity=0.25),
            rect(0, 0, w, h, d.vgrad(c("wood_light"), c("wood")), r=16, stroke=OL, sw=W_BIG),
            rect(7, 7, w - 14, h - 14, d.vgrad(c("paper"), c("cream")), r=11, stroke=c("wood_dark"), sw=2),
            ellipse(w - 22, h - 6, 16, 4, c("wood_dark"), sw=1.8),
            path("M%s,%s C%s,%s %s,%s %s,%s Z" % (w - 36, h - 8, w - 36, h - 30, w - 8, h - 30, w - 8, h - 8),
                 d.vgrad(c("lemon"), c("gold")), sw=2),
            circle(w - 22, h - 32, 3, c("gold_dark"), sw=1.4)]


def generate_pictures():
    shutil.rmtree(os.path.join(PICTURES, "serif"), ignore_errors=True)
    w, h = WAKU[2], WAKU[3]
    picture("sw1", "serif/waku_line.svg", (-4, -26, w + 8, h + 36), lambda d: waku(d, "line"))
    picture("sw2", "serif/waku_question.svg", (-4, -26, w + 8, h + 36), lambda d: waku(d, "question"))
    picture("sw3", "serif/waku_couple.svg", (-4, -26, w + 8, h + 36), lambda d: waku(d, "couple"))
    picture("sc", "serif/cursor.svg", (-14, -11, 28, 22), cursor)
    picture("bm", "serif/blackout_moon.svg", (-170, -140, 340, 270), blackout_moon)
    picture("bb", "serif/banner.svg", (-340, -40, 680, 84), banner)
    picture("sbd", "serif/board.svg", (-2, -2, BOARD[2] + 4, BOARD[3] + 9), board)


# ------------------------------------------------------------------ clips

def generate_clips():
    wx, wy, ww, wh = WAKU
    tx, ty, tw, th = TEXT
    C.save("SerifWaku", 3, C.spans("pic", ["serif/waku_line.svg", "serif/waku_question.svg", "serif/waku_couple.svg"]) +
           [C.hit("area", 0, 0, ww, wh)], hitArea="area")
    C.save("SerifCursor", 12, [C.pic("pic", "serif/cursor.svg", keys=[
        {"frame": 1, "y": 0, "ease": "inout"}, {"frame": 6, "y": 6, "ease": "inout"}, {"frame": 12, "y": 0}])])
    C.save("SerifShield", 1, [C.hit("area", -480, -480, 1600, 1920)], hitArea="area")
    C.save("SerifPop", 1, [
        C.clip("shield", "SerifShield"),
        C.clip("serif_waku", "SerifWaku", wx, wy),
        C.text("msg_text", tx, ty, tw, th, TEXT_SIZE, "", color=c("ink"), outline=0,
               multiline=True, wordWrap=True, leading=TEXT_LEADING),
        C.clip("_cursor", "SerifCursor", wx + ww - 34, wy + wh - 24, visible=False),
        kit.button("yes_btn", "yes", YES_X, BTN_Y, visible=False),
        kit.button("no_btn", "no", NO_X, BTN_Y, visible=False),
    ])

    # The blackout: a soft fade to the night sky and back, dark from frame 12 to 22 (the room
    # changes at 16), the moon rising gently meanwhile.
    dark = {"name": "dark", "kind": "shape", "x": -480, "y": -480, "width": 1600, "height": 1920,
            "fill": c("night"), "alpha": 0,
            "keys": [{"frame": 1, "alpha": 0}, {"frame": 2, "alpha": 0, "ease": "inout"},
                     {"frame": 12, "alpha": 0.96}, {"frame": 22, "alpha": 0.96, "ease": "inout"},
                     {"frame": 35, "alpha": 0}, {"frame": 36, "alpha": 0}]}
    moon = C.pic("moon", "serif/blackout_moon.svg", 320, 440, alpha=0, keys=[
        {"frame": 1, "alpha": 0, "y": 456}, {"frame": 5, "alpha": 0, "y": 456, "ease": "out"},
        {"frame": 13, "alpha": 1, "y": 440}, {"frame": 22, "alpha": 1, "y": 432, "ease": "in"},
        {"frame": 32, "alpha": 0, "y": 426}, {"frame": 36, "alpha": 0}])
    C.save("BlackoutPop", 36, [dark, moon])

    C.save("CompletionRateIn", 1, [
        C.pic("plate", "serif/banner.svg"),
        C.text("compPer_text", -270, -16, 540, 34, 22, "ぬすみぎきコンプリートりつ：0.00% → 0.50%", color=c("outline"),
               align="center", outline=2.5, outlineColor="#ffffff", bold=True)])
    C.save("CompletionRateClip", 60, [C.clip("_in", "CompletionRateIn", keys=[
        {"frame": 1, "alpha": 1, "scaleX": 1, "scaleY": 1, "y": 0},
        {"frame": 2, "alpha": 0, "scaleX": 0.55, "scaleY": 0.55, "y": 16, "ease": "out"},
        {"frame": 8, "alpha": 1, "scaleX": 1.06, "scaleY": 1.06, "y": 0, "ease": "inout"},
        {"frame": 11, "scaleX": 1, "scaleY": 1},
        {"frame": 48, "alpha": 1, "y": 0, "ease": "in"},
        {"frame": 60, "alpha": 0, "y": -26}])])

    bx, by, bw, bh = BOARD
    lines = [C.pic("bg", "serif/board.svg")]
    # msg4 is the top line, msg1 the bottom: lines fill from the top, the newest at the bottom.
    inset, tw, sx = BOARD_TEXT
    for k, name in enumerate(("msg4", "msg3", "msg2", "msg1")):
        lines.append(C.text(name, inset, 14 + k * 34, tw / sx, 30, 20, "", color=c("ink"), outline=0, scaleX=sx))
    C.save("SerifBoard", 1, lines)


def add_to_scene():
    """Adds the speech board, the banner and the two pop-ups to the scene's layout, keeping
    everyone else's children where they are (the loading cover stays on top)."""
    scene = kit.load_scene()
    # The banner above the blackout: a couple scene heard for the first time shows both.
    ours = [C.clip("serif_board", "SerifBoard", BOARD[0], BOARD[1], visible=False),
            C.clip("serif_pop", "SerifPop", 5000, 0, visible=False),
            C.clip("blackout_pop", "BlackoutPop", 0, 0, visible=False),
            C.clip("compPer_mc", "CompletionRateClip", 320, BANNER_Y, visible=False)]
    names = {k["name"] for k in ours}
    kids = [k for k in scene["children"] if k.get("name") not in names]
    scene["children"] = kit.under_loading(kids, ours)
    kit.save_scene(scene)


def generate():
    generate_pictures()
    generate_clips()
    add_to_scene()


if __name__ == "__main__":
    generate()
