#!/usr/bin/env python3
"""Draws the advert overlays in the dialog kit's look: the full-screen advert's frame
(Zengamen, ZengamenHaikei), the own-app promotions' backdrop, close button and lettering
(Appjisha, JishaHaikei, JishaClose, JishaMoji, AppProMoji), the interstitial (InterAdMC) and
the small loading plate they share (OverlayLoading).

Run from anywhere: python3 tools/art/adverts.py. Writes assets/pictures/adverts/ and those
clips. The advert pages themselves are web views laid over the marked rectangles; the art
only frames them.
"""
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import svg  # noqa: E402
from svg import OL, W_BIG, W_THIN, c, circle, path, rect, picture, f, star, poly  # noqa: E402
from field import mix  # noqa: E402
import kit  # noqa: E402

DIM_X, DIM_Y, DIM_W, DIM_H = kit.DIM_BOX
# the full-screen advert's page rectangle, and the interstitial's advert marker
ZEN = (80, 283, 480, 400)
INTER = (20, 230, 600, 500)


def frame_around(d, x, y, w, h, pad=22, top=70, face="paper"):
    """A wooden frame with a cream inside whose opening is the page rectangle (x, y, w, h)."""
    return kit.draw_panel(d, w + 2 * pad, h + pad + top, x - pad, y - top, paper=face)


def loading_plate(d):
    out = [rect(-134, -46, 268, 100, c("ink"), r=30, stroke=None, opacity=0.25),
           rect(-134, -52, 268, 100, d.vgrad(c("paper"), c("cream_dark")), r=30, sw=W_BIG)]
    # three dots of a spinner; the text child sits beside them
    for i, col in enumerate(("orange", "gold", "green")):
        out.append(circle(-96 + i * 22, -2, 8, c(col), sw=2))
    return out


def backdrop(d):
    """The promotions' backdrop over every window shape: warm wood with pastel bunting."""
    out = [rect(DIM_X, DIM_Y, DIM_W, DIM_H, d.vgrad(c("wood_light"), c("wood")), stroke=None)]
    # planks
    for i in range(0, DIM_W, 80):
        out.append(path("M%s,%s L%s,%s" % (f(DIM_X + i), f(DIM_Y), f(DIM_X + i), f(DIM_Y + DIM_H)), None,
                        stroke=c("wood_dark"), sw=2, opacity=0.35))
    # bunting along the top of every shape of window
    flags = ("pink", "lemon", "mint", "sky", "lavender", "peach")
    n = 0
    for x in range(DIM_X, DIM_X + DIM_W, 56):
        col = flags[n % len(flags)]
        n += 1
        for yy in (92,):
            out.append(poly([(x, yy), (x + 48, yy), (x + 24, yy + 30)], c(col), sw=2))
    out.append(path("M%s,92 L%s,92" % (f(DIM_X), f(DIM_X + DIM_W)), None, stroke=OL, sw=2.5))
    return out


def round_close(d, pressed=False):
    face = "red"
    out = kit.draw_round(d, 34, face, pressed)
    dy = kit.PRESS_DY if pressed else 0
    for a, b in (((-12, -12), (12, 12)), ((12, -12), (-12, 12))):
        out.append(path("M%s,%s L%s,%s" % (f(a[0]), f(a[1] + dy), f(b[0]), f(b[1] + dy)), None,
                        stroke=c("white"), sw=9))
        out.append(path("M%s,%s L%s,%s" % (f(a[0]), f(a[1] + dy), f(b[0]), f(b[1] + dy)), None,
                        stroke=c("white"), sw=7))
    return out


def ribbon(d, w, face):
    return kit.draw_plate(d, w=w, face=face)


def lettering(name, txt, face):
    """A lettering clip: a ribbon plate with the caption, its top-left at (20, 18)."""
    w = 340
    rel = "adverts/moji_%s.svg" % face
    picture("mj" + face, rel, (-w / 2 - 30, -kit.PLATE_H / 2 - 2, w + 60, kit.PLATE_H + 16),
            lambda d: ribbon(d, w, face))
    cx, cy = 20 + 30 + w / 2, 18 + kit.PLATE_H / 2
    kit.save_clip(name, [kit.pic("plate", rel, cx, cy),
                         kit.label("moji_text", txt, cx, cy, w - 30, size=30,
                                   outline_color=c("red_dark") if face == "red" else kit.TEXT_DARK)])


def generate():
    shutil.rmtree(os.path.join(svg.PICTURES, "adverts"), ignore_errors=True)

    # the loading plate shared by the overlays, centred on (0, 0)
    picture("ld", "adverts/loading.svg", (-138, -56, 278, 116), loading_plate)
    kit.save_clip("OverlayLoading", [kit.pic("plate", "adverts/loading.svg"),
                                     kit.text("label", -50, -20, 170, 36, "よみこみちゅう…", size=24)])

    # the full-screen advert: two pages of frame, the close button under it
    x, y, w, h = ZEN
    picture("zf", "adverts/zengamen_frame.svg", (x - 26, y - 74, w + 56, h + 110),
            lambda d: frame_around(d, x, y, w, h))
    plate1, plate2 = kit.heading("title_text", "おしらせ", 320, y - 38), kit.heading("title_text", "おすすめ", 320,
                                                                                    y - 38, face="blue")
    kids = [kit.pic("frame", "adverts/zengamen_frame.svg")]
    kids += [dict(p, frames=[1, 1]) for p in plate1] + [dict(p, frames=[2, 2]) for p in plate2]
    kids.append(kit.button("close_btn", "close", 320, y + h + 90))
    kit.save_clip("ZengamenHaikei", kids, frames=2)
    kit.save_clip("Zengamen", [kit.dim("mememe", 0.55),
                               kit.clip("loading", "OverlayLoading", 320, 480),
                               kit.clip("haikei", "ZengamenHaikei")])

    # the own-app promotions
    picture("jh", "adverts/jisha_haikei.svg", (DIM_X, DIM_Y, DIM_W, DIM_H), backdrop)
    kit.save_clip("JishaHaikei", [kit.pic("pic", "adverts/jisha_haikei.svg")])
    picture("jc", "adverts/jisha_close.svg", (-40, -40, 80, 92), lambda d: round_close(d))
    kit.save_clip("JishaClose", [kit.pic("pic", "adverts/jisha_close.svg", 588, 52),
                                 kit.hit("area", 588 - 50, 52 - 50, 100, 100)], hitArea="area")
    lettering("JishaMoji", "おすすめアプリ", "red")
    lettering("AppProMoji", "ほかのゲーム", "blue")
    kit.save_clip("Appjisha", [
        {"name": "_in", "kind": "shape", "x": 10, "y": 100, "width": 620, "height": 840, "fill": c("paper"),
         "radius": 18, "alpha": 1},
        kit.clip("loading", "OverlayLoading", 320, 480)])

    # the interstitial: dim, a frame round the advert, the close button under it
    x, y, w, h = INTER
    picture("if", "adverts/inter_frame.svg", (x - 16, y - 78, w + 40, h + 114),
            lambda d: frame_around(d, x, y, w, h, pad=12, top=70))
    kit.save_clip("InterAdMC", [
        kit.dim("dim", 0.6),
        kit.pic("waku", "adverts/inter_frame.svg"),
        *kit.heading("title_text", "ひとやすみ", 320, y - 36, face="green"),
        {"name": "ad_dummy", "kind": "shape", "x": x, "y": y, "width": w, "height": h, "fill": "#ffffff",
         "radius": 0, "alpha": 0},
        kit.button("close_btn", "close", 320, y + h + 90)])


if __name__ == "__main__":
    generate()
    print("adverts: %d pictures, %d clips" % (len(svg.WRITTEN), len(kit.WRITTEN)))
