"""The night-to-night dialogs: the night menu, the day start confirmation and banners, the VIP
notice, the skip confirmation, the result, the anniversary, the pause, the help, the records
and the two tutorial pages. Built from the dialog kit (kit.py); their own pictures go to
assets/pictures/pop/. Child names are the ones the game code looks up.

Every dialog but the night menu is drawn over the whole canvas (the scene shows it at (0, 0));
the night menu is drawn from its own top-left corner, where the game scene places it.
"""
import math

import kit
from kit import (pic, clip, hit, text, label, dim, panel, heading, button, save_clip, TEXT_DARK, DIM_BOX)
from svg import (OL, W_CHAR, W_THIN, W_BIG, c, circle, ellipse, path, rect, line, poly, star, heart_d, picture, f,
                 g, dots)
from field import mix

# The night menu's place on the game screen (its top-left), over the lobby right of the desk,
# Its foot stays clear of the advert band along the bottom 100 units of the screen and its top
# of the front rooms' tap points, so its three buttons share one row under the list.
MENU_X, MENU_Y = 330, 556
MENU_CURSOR_X = 58
LIST_HEIGHT = 60

HELP_TOPICS = ["1にち", "おきゃくさん", "リフォーム", "ぞうちく", "スタッフ", "ぬすみぎき", "VIP・きねん"]
HELP_TITLES = ["1にちの ながれ", "おきゃくさんと へや", "へやの リフォーム", "へやを ぞうちく", "スタッフを やとう",
               "ドアの まえで ぬすみぎき", "VIPデーと きねんび"]
HELP_TABS = [(110, 146), (250, 146), (390, 146), (530, 146), (180, 240), (320, 240), (460, 240)]
# The explanation page: its picture band on top, the page's title and text under it.
PAGE_W, PAGE_H, PAGE_ART_H = 560, 448, 190
# The pages' pictures were drawn for a 230-unit band: they shrink to fit the band.
ART_K = PAGE_ART_H / 230


# ------------------------------------------------------------------ pictures

def banner(d, face, dark, w=560, h=132):
    """A wide ribbon banner centred on (0, 0) with folded tails."""
    out = []
    for s in (-1, 1):
        x0, x1 = s * (w / 2 - 30), s * (w / 2 + 40)
        out.append(path("M%s,%s L%s,%s L%s,%s L%s,%s L%s,%s Z" % (
            f(x0), f(-h / 2 + 26), f(x1), f(-h / 2 + 26), f(x1 - s * 22), f(16), f(x1), f(h / 2 + 18), f(x0),
            f(h / 2 + 18)), c(dark), sw=W_BIG))
    out += [rect(-w / 2, -h / 2 + 8, w, h, c("ink"), r=30, stroke=None, opacity=0.25),
            rect(-w / 2, -h / 2, w, h, d.vgrad(mix(c(face), c("white"), 0.35), c(face)), r=30, sw=W_BIG),
            rect(-w / 2 + 12, -h / 2 + 10, w - 24, h - 20, None, r=22, stroke=c("white"), sw=2.5, opacity=0.7,
                 extra=' stroke-dasharray="14 9"'),
            rect(-w / 2 + 20, -h / 2 + 12, w - 40, h * 0.22, c("white"), r=10, stroke=None, opacity=0.35)]
    return out


def sunrise(d):
    out = [circle(0, 0, 110, d.radial([(0, c("lemon"), 0.95), (0.7, c("orange"), 0.55), (1, c("orange"), 0)]),
                  stroke=None)]
    for i in range(16):
        a = math.radians(i * 22.5)
        x1, y1 = math.cos(a) * 120, math.sin(a) * 120
        x2, y2 = math.cos(a + 0.12) * 300, math.sin(a + 0.12) * 300
        x3, y3 = math.cos(a - 0.12) * 300, math.sin(a - 0.12) * 300
        out.append(poly([(x1, y1), (x2, y2), (x3, y3)], c("lemon"), stroke=None, opacity=0.45))
    return out


def sun(d):
    out = [circle(0, 0, 44, d.vgrad(c("lemon"), c("orange")), stroke=OL, sw=W_BIG)]
    out += [circle(-14, -4, 4, c("ink"), stroke=None), circle(14, -4, 4, c("ink"), stroke=None),
            path("M-10,10 Q0,20 10,10", None, sw=2.5), ellipse(-24, 8, 6, 4, c("blush"), stroke=None, opacity=0.8),
            ellipse(24, 8, 6, 4, c("blush"), stroke=None, opacity=0.8)]
    return out


def moon(d):
    return [path("M10,-46 A46,46 0 1,0 46,10 A36,36 0 1,1 10,-46 Z", d.vgrad(c("lemon"), c("gold")), stroke=OL,
                 sw=W_BIG),
            circle(-10, 6, 3.5, c("ink"), stroke=None), path("M-20,20 Q-12,26 -4,20", None, sw=2),
            ellipse(-24, 12, 5, 3, c("blush"), stroke=None, opacity=0.8)]


def dusk(d):
    """The evening sky glow behind the day-end banner."""
    return [ellipse(0, 0, 340, 160, d.radial([(0, c("rose"), 0.7), (0.6, c("purple"), 0.35), (1, c("navy"), 0)]),
                    stroke=None)]


def crown(d):
    pts = [(-70, 30), (-80, -40), (-40, -5), (0, -60), (40, -5), (80, -40), (70, 30)]
    out = [poly([(x + 3, y + 6) for x, y in pts], c("ink"), stroke=None, opacity=0.25),
           poly(pts, d.vgrad(c("lemon"), c("gold")), stroke=OL, sw=W_BIG),
           rect(-72, 24, 144, 22, d.vgrad(c("gold"), c("gold_dark")), r=6, sw=W_BIG)]
    for x, col in ((-40, "red"), (0, "blue"), (40, "green")):
        out.append(circle(x, 35, 7, c(col), sw=2))
    for x, y in ((-80, -40), (0, -60), (80, -40)):
        out.append(circle(x, y, 9, c("red"), sw=2))
    return out


def vip_rays(d):
    out = []
    for i in range(12):
        a = math.radians(i * 30)
        pts = [(0, 0), (math.cos(a - 0.13) * 420, math.sin(a - 0.13) * 420), (math.cos(a + 0.13) * 420,
                                                                             math.sin(a + 0.13) * 420)]
        out.append(poly(pts, c("gold") if i % 2 else c("lemon"), stroke=None, opacity=0.2))
    return out


def confetti_piece(d, col, shape):
    if shape == 0:
        return [rect(-6, -3, 12, 6, c(col), r=1.5, stroke=OL, sw=1.2)]
    if shape == 1:
        return [circle(0, 0, 5, c(col), stroke=OL, sw=1.2)]
    return [poly(star(0, 0, 8, 3.5), c(col), stroke=OL, sw=1.2)]


def cake(d):
    out = [ellipse(0, 66, 110, 14, c("ink"), stroke=None, opacity=0.2),
           ellipse(0, 60, 104, 16, c("white"), sw=W_CHAR),
           rect(-88, 0, 176, 58, d.vgrad(c("pink"), c("pink_dark")), r=10, sw=W_CHAR),
           path("M-88,14 Q-77,28 -66,14 Q-55,28 -44,14 Q-33,28 -22,14 Q-11,28 0,14 Q11,28 22,14 Q33,28 44,14 "
                "Q55,28 66,14 Q77,28 88,14 L88,6 L-88,6 Z", c("cream"), sw=2),
           rect(-60, -44, 120, 48, d.vgrad(c("cream"), c("peach")), r=8, sw=W_CHAR),
           path("M-60,-32 Q-50,-20 -40,-32 Q-30,-20 -20,-32 Q-10,-20 0,-32 Q10,-20 20,-32 Q30,-20 40,-32 "
                "Q50,-20 60,-32 L60,-38 L-60,-38 Z", c("white"), sw=2)]
    for x in (-36, 0, 36):
        out += [rect(x - 4, -76, 8, 32, c("sky"), r=2, sw=2),
                path("M%s,-80 C%s,-90 %s,-96 %s,-102 C%s,-94 %s,-88 %s,-80 Z" % (
                    f(x), f(x - 8), f(x - 2), f(x), f(x + 4), f(x + 8), f(x)), c("orange"), sw=1.8),
                ellipse(x, -86, 2.5, 5, c("lemon"), stroke=None)]
    for x, y in ((-64, 34), (-30, 40), (10, 34), (50, 40), (74, 30)):
        out.append(circle(x, y, 4.5, c("red"), sw=1.5))
    return out


def firework(d, col):
    out = []
    for i in range(12):
        a = math.radians(i * 30)
        out.append(line(math.cos(a) * 14, math.sin(a) * 14, math.cos(a) * 44, math.sin(a) * 44, stroke=c(col), sw=4))
        out.append(circle(math.cos(a) * 50, math.sin(a) * 50, 3.5, c("white"), stroke=None))
    return out


def tip_card(d):
    """The innkeeper's note of the day: what shows where an advert may later appear (300 x 250)."""
    w, h = 300, 250
    out = [rect(0, 0, w, h, d.vgrad(c("lemon"), c("cream")), r=18, stroke=c("wood_dark"), sw=W_BIG)]
    for y in range(86, 240, 34):
        out.append(line(18, y, w - 18, y, stroke=c("cream_dark"), sw=1.5))
    out += [rect(14, 12, w - 28, 54, c("peach"), r=12, stroke=None, opacity=0.8),
            # a little pencil (the pin is a picture of its own, above the card)
            path("M248,206 L282,172 L290,180 L256,214 L244,218 Z", c("lemon"), sw=2),
            path("M282,172 L290,180", None, stroke=c("pink_dark"), sw=4)]
    # the innkeeper's face in the corner
    out += [circle(44, 39, 20, c("skin"), sw=W_CHAR), path("M24,34 C26,14 62,14 64,34 C54,26 36,26 24,34 Z",
                                                           c("wood_dark"), sw=2),
            circle(37, 41, 2.5, c("ink"), stroke=None), circle(51, 41, 2.5, c("ink"), stroke=None),
            path("M39,48 Q44,53 49,48", None, sw=1.8), rect(26, 20, 36, 6, c("white"), r=3, sw=1.5)]
    return out


def tip_pin(d):
    """The pin over the note's top edge, wholly above it: an advert laid over the note leaves it whole."""
    return [circle(0, 0, 8, c("red"), sw=2), circle(-2, -2, 2.5, c("white"), stroke=None)]


def inn_picture(d):
    """A framed picture of the inn at night: what shows under the pause's advert (600 x 500)."""
    w, h = 600, 500
    sky = d.vgrad(c("navy"), c("purple_dark"))
    out = [rect(0, 0, w, h, d.vgrad(c("wood"), c("wood_dark")), r=20, sw=W_BIG),
           rect(16, 16, w - 32, h - 32, sky, r=10, stroke=c("gold_dark"), sw=3)]
    out.append(dots([(60 + (i * 97) % 480, 40 + (i * 53) % 180, 1.6 + (i % 3) * 0.6) for i in range(26)], c("white")))
    out += [path("M470,60 A40,40 0 1,0 510,100 A32,32 0 1,1 470,60 Z", c("lemon"), stroke=None),
            # hills
            path("M16,380 C120,320 220,360 300,340 C400,316 480,350 584,320 L584,484 L16,484 Z", c("leaf_dark"),
                 stroke=None),
            path("M16,420 C140,390 260,410 360,396 C460,382 520,400 584,390 L584,484 L16,484 Z", c("leaf"),
                 stroke=None)]
    # the inn as it stands in the game (tools/art/inn.py), its windows lit
    import inn
    out += [ellipse(300, 402, 170, 12, c("lemon"), stroke=None, opacity=0.25),
            # its sign board lettered by the clip's text, as the field's roof is
            g(inn.front(2, lit=True, lettering=g([])), transform="translate(300 404) scale(0.9)")]
    out += [rect(30, h - 74, 200, 44, c("cream"), r=12, sw=2, opacity=0.95)]
    return out


def ad_mat(d):
    """The frame round the pause's advert: square inner corners that meet the advert's (a web
    view is square), laid over the edge of the picture under it; origin at the advert's top-left."""
    w, h, m, lip = 600, 500, 6, 8
    ring = "M%s,%s h%s v%s h%s Z M%s,%s v%s h%s v%s Z" % (-m, -m, w + 2 * m, h + 2 * m, -(w + 2 * m), lip, lip,
                                                        h - 2 * lip, w - 2 * lip, -(h - 2 * lip))
    return [path(ring, d.vgrad(c("wood_light"), c("wood")), stroke=OL, sw=W_BIG,
                 extra=' fill-rule="evenodd"'),
            rect(0, 0, w, h, None, stroke=c("wood_dark"), sw=2)]


def pointer_hand(d):
    """A big friendly arrow pointing down-right, its tip at (0, 0)."""
    pts = [(0, 0), (-54, -8), (-38, -24), (-84, -70), (-70, -84), (-24, -38), (-8, -54)]
    return [poly([(x + 3, y + 5) for x, y in pts], c("ink"), stroke=None, opacity=0.25),
            poly(pts, d.vgrad(c("lemon"), c("orange")), stroke=OL, sw=W_BIG)]


def speech(d, w, h):
    """A speech balloon from (0, 0), w x h, its tail on the left edge pointing left-down."""
    return [rect(3, 6, w, h, c("ink"), r=24, stroke=None, opacity=0.15),
            path("M24,0 L%s,0 Q%s,0 %s,24 L%s,%s Q%s,%s %s,%s L40,%s L-18,%s L18,%s L24,%s Q0,%s 0,%s L0,24 Q0,0 24,0 Z"
                 % (f(w - 24), f(w), f(w), f(w), f(h - 24), f(w), f(h), f(w - 24), f(h), f(h), f(h + 26), f(h - 10),
                    f(h), f(h), f(h - 24)), c("white"), sw=W_CHAR)]


def icon(d, kind):
    """Small icons for the records' lines, about 40 units, centred on (0, 0)."""
    if kind == "coin":
        return [circle(0, 0, 17, d.vgrad(c("lemon"), c("gold")), stroke=c("gold_dark"), sw=2.5),
                poly(star(0, 0, 8, 3.5, 4), c("white"), stroke=None)]
    if kind == "room":
        return [rect(-14, -18, 28, 36, c("wood_light"), r=3, sw=2.5), circle(8, 0, 2.5, c("gold"), stroke=None)]
    if kind == "staff":
        return [circle(0, -8, 9, c("skin"), sw=2), path("M-14,18 C-14,2 14,2 14,18 Z", c("blue"), sw=2),
                rect(-9, -18, 18, 5, c("white"), r=2, sw=1.5)]
    if kind == "guest":
        return [circle(-7, -6, 8, c("skin"), sw=2), circle(8, -4, 7, c("skin"), sw=2),
                path("M-18,17 C-18,4 4,4 4,17 Z", c("pink"), sw=2), path("M0,17 C0,6 16,6 16,17 Z", c("mint"), sw=2)]
    if kind == "ear":
        return [path("M-4,-16 C10,-18 16,-6 12,3 C9,10 3,9 3,15 C3,20 -8,20 -8,14", c("skin"), sw=2.5),
                path("M-1,-7 C6,-9 8,-2 4,3", None, sw=1.8)]
    if kind == "clock":
        return [circle(0, 0, 17, c("cream"), sw=2.5), line(0, 0, 0, -10, sw=2.5), line(0, 0, 8, 4, sw=2.5)]
    return []


# ------------------------------------------------------------------ help pages and tutorials

HELP_PAGES = [
    "あさ 7じに みせを あけて、ゆうがた 7じに\nしめるよ。おきゃくさんは ひるの あいだに\nやってきて、あいている へやに とまるよ。\n"
    "よるは みせの じゅんびの じかん。\nメニューの「みせを あける」で つぎの\n1にちが はじまるよ。",
    "おきゃくさんは フロントで へやを もらって、\nとまる おかねを はらって くれるよ。\n"
    "へやで「おそうじ」や「ごはん」を たのまれたら\nスタッフが とどけに いくよ。\nはやく とどけるほど、たくさん もらえるよ。",
    "へやを タップすると、\nへやの ようすが みられるよ。\n「リフォーム」で よい へやに かえると、\n"
    "1ぱくの ねだんが あがるよ。\nランクは F から VIP まで。\nめざせ、いちばんの やど！",
    "つぎに たてられる ばしょには、\nぞうちくの しるしが でているよ。\nそこを タップして「ぞうちく」すると、\n"
    "へやが ひとつ ふえるよ。さいだい 36しつ。\nへやが ふえると、おきゃくさんも ふえるよ。",
    "スタッフは おそうじや ごはんを はこんで\nくれる なかまだよ。\nよるの メニューの「やとう」で ふやせるよ。\n"
    "さいだい 8にん。あたらしい スタッフは\nつぎの あさから はたらくよ。",
    "よる、とまっている おきゃくさんの へやには\n「みみ」の ボタンが でるよ。タップすると\nドアの まえで こっそり ぬすみぎき。\n"
    "しつもんに こたえると おれいが もらえる\nことも！ きいた はなしは「きろく」に のこるよ。",
    "7にちに 1ど、VIPデーが くるよ。\nVIPの おきゃくさまだけが きて、\nねだんは なんと 10ばい！\n"
    "りようしゃの ごうけいが ふえると、\nきねんの おいわいきんが もらえるよ。",
]

HELP_ART = [
    # (picture, x, y, scale) from the shared art, drawn in the page's upper half
    [("pop/help_sky.svg", 0, 0, 1)],
    [("actors/guest05_3.svg", 150, 190, 1.5), ("actors/guest11_3.svg", 230, 190, 1.5),
     ("actors/balloon_food.svg", 210, 80, 1.2), ("actors/staff_2.svg", 370, 190, 1.5),
     ("actors/food.svg", 410, 140, 1.1)],
    [("room/room02.svg", 130, 110, 0.55), ("pop/arrow_right.svg", 275, 110, 0.8), ("room/room12.svg", 420, 110, 0.55)],
    [("room/room05.svg", 140, 110, 0.55), ("room/zouchiku_mark.svg", 400, 110, 0.55),
     ("ui/zouchiku_btn.svg", 400, 95, 1.1)],
    [("actors/staff_3.svg", 200, 190, 1.6), ("actors/staff_2.svg", 300, 190, 1.6),
     ("actors/balloon_souji.svg", 380, 110, 1.2), ("actors/staff_4.svg", 400, 190, 1.6)],
    [("room/door.svg", 232, 246, 1.4), ("actors/innkeeper_listen_2.svg", 190, 200, 1.6),
     ("actors/kiku_btn.svg", 350, 80, 1.4), ("actors/balloon_star.svg", 430, 130, 1.3)],
    # the VIP wears his own crown: no second one over it
    [("actors/guest23_3.svg", 170, 214, 1.6), ("pop/cake.svg", 400, 130, 0.8)],
]


# labels on the pages' pictures: (text, x, y) in the picture's space, per page
HELP_TAGS = {0: [("あさ 7じ", 80, PAGE_ART_H - 38), ("ゆうがた 7じ", 460, PAGE_ART_H - 38)], 3: [("ぞうちく", 400, 146)]}


def help_sky(d):
    """The day from the morning sun to the night moon, for the first help page."""
    w, h = 540, PAGE_ART_H - 10
    out = [rect(10, 10, w - 20, h - 20, d.linear([(0, c("sky")), (0.55, c("orange")), (0.75, c("rose")),
                                                   (1, c("navy"))], 0, 0, 1, 0), r=16, sw=W_BIG),
           path("M60,%s Q270,20 480,%s" % (f(h - 50), f(h - 50)), None, stroke=c("white"), sw=3,
                extra=' stroke-dasharray="10 8"')]
    out += [g(sun(d), "translate(70,%s) scale(0.7)" % f(h - 70)), g(moon(d), "translate(470,%s) scale(0.7)" % f(h - 70)),
            rect(10, h - 44, 140, 32, c("cream"), r=10, sw=2), rect(390, h - 44, 140, 32, c("cream"), r=10, sw=2)]
    return out


def arrow_right(d):
    return [poly([(-40, -16), (10, -16), (10, -34), (44, 0), (10, 34), (10, 16), (-40, 16)],
                 d.vgrad(c("lemon"), c("orange")), stroke=OL, sw=W_BIG)]


def page_frame(d):
    w, h = PAGE_W, PAGE_H
    return [rect(0, 0, w, h, c("white"), r=18, stroke=c("cream_dark"), sw=2.5, opacity=0.85),
            rect(10, 10, w - 20, PAGE_ART_H, c("sky"), r=14, stroke=None, opacity=0.45)]


def tab(d, w, h, chosen):
    face = "lemon" if chosen else "cream"
    return [rect(-w / 2 + 2, -h / 2 + 5, w, h, c("ink"), r=16, stroke=None, opacity=0.2),
            rect(-w / 2, -h / 2, w, h, d.vgrad(c("white"), c(face)), r=16, stroke=c("wood_dark"), sw=2.5)]


def tab_ring(d, w, h):
    return [rect(-w / 2 - 6, -h / 2 - 6, w + 12, h + 12, None, r=20, stroke=c("white"), sw=8, opacity=0.9),
            rect(-w / 2 - 6, -h / 2 - 6, w + 12, h + 12, None, r=20, stroke=c("orange"), sw=4)]


# ------------------------------------------------------------------ clips

def full_dim(alpha=0.45, colour="night"):
    """The dim under a whole-screen dialog: it also takes every tap that would reach the field."""
    x, y, w, h = DIM_BOX
    return {"name": "dim", "kind": "shape", "x": x, "y": y, "width": w, "height": h, "fill": c(colour),
            "radius": 0, "alpha": alpha}


def full_hit(name="area"):
    x, y, w, h = DIM_BOX
    return hit(name, x, y, w, h)


def gen_pictures():
    picture("bs", "pop/banner_start.svg", (-330, -70, 660, 164), lambda d: banner(d, "orange", "red_dark"))
    picture("be", "pop/banner_end.svg", (-330, -70, 660, 164), lambda d: banner(d, "purple", "purple_dark"))
    picture("bv", "pop/banner_vip.svg", (-330, -70, 660, 164), lambda d: banner(d, "red", "red_dark", w=500, h=110))
    picture("sr", "pop/sunrise.svg", (-300, -300, 600, 600), sunrise)
    picture("su", "pop/sun.svg", (-48, -48, 96, 96), sun)
    picture("mo", "pop/moon.svg", (-48, -48, 96, 96), moon)
    picture("dk", "pop/dusk.svg", (-340, -160, 680, 320), dusk)
    picture("cr", "pop/crown.svg", (-86, -72, 172, 124), crown)
    picture("vr", "pop/vip_rays.svg", (-420, -420, 840, 840), vip_rays)
    picture("ck", "pop/cake.svg", (-112, -104, 224, 186), cake)
    for i, col in enumerate(("pink", "sky_mid", "lemon")):
        picture("fw%d" % i, "pop/firework_%d.svg" % i, (-56, -56, 112, 112), lambda d, col=col: firework(d, col))
    for i, (col, shape) in enumerate((("red", 0), ("lemon", 2), ("sky_mid", 1), ("mint", 0), ("pink", 2),
                                      ("purple", 1))):
        picture("cf%d" % i, "pop/confetti_%d.svg" % i, (-10, -10, 20, 20),
                lambda d, col=col, shape=shape: confetti_piece(d, col, shape))
    picture("tc", "pop/tip_card.svg", (-3, -3, 306, 258), tip_card)
    picture("tp", "pop/tip_pin.svg", (-11, -11, 22, 22), tip_pin)
    picture("ip", "pop/inn_picture.svg", (-3, -3, 606, 508), inn_picture)
    picture("am", "pop/ad_mat.svg", (-8, -8, 616, 516), ad_mat)
    picture("ph", "pop/pointer.svg", (-90, -90, 98, 100), pointer_hand)
    picture("sp1", "pop/speech_tuto.svg", (-22, -4, 420, 300), lambda d: speech(d, 390, 260))
    picture("hs", "pop/help_sky.svg", (0, 0, 540, PAGE_ART_H - 10), help_sky)
    picture("ar", "pop/arrow_right.svg", (-44, -38, 92, 80), arrow_right)
    picture("pf", "pop/help_page.svg", (-2, -2, PAGE_W + 4, PAGE_H + 4), page_frame)
    for chosen in (0, 1):
        picture("tb%d" % chosen, "pop/tab_%d.svg" % chosen, (-70, -44, 140, 94),
                lambda d, ch=chosen: tab(d, 136, 84, ch))
    picture("tr", "pop/tab_ring.svg", (-78, -52, 156, 104), lambda d: tab_ring(d, 136, 84))
    for kind in ("coin", "room", "staff", "guest", "ear", "clock"):
        picture("ic" + kind, "pop/icon_%s.svg" % kind, (-22, -22, 44, 44), lambda d, k=kind: icon(d, k))


def twinkle_clips():
    kit.save_clip("PopTwinkle", [pic("pic", "kit/sparkle.svg", keys=[
        {"frame": 1, "scaleX": 0.3, "scaleY": 0.3, "alpha": 0.2, "rotation": 0, "ease": "out"},
        {"frame": 8, "scaleX": 1.1, "scaleY": 1.1, "alpha": 1, "rotation": 30, "ease": "inout"},
        {"frame": 20, "scaleX": 0.3, "scaleY": 0.3, "alpha": 0.2, "rotation": 60},
        {"frame": 24, "scaleX": 0.3, "scaleY": 0.3, "alpha": 0.2}])], frames=24)
    # Big pictures breathe rather than turn: a rotated picture reaching past the window's edge
    # is drawn as triangles, which the software renderer does not clip safely.
    kit.save_clip("PopVipRays", [pic("pic", "pop/vip_rays.svg", keys=[
        {"frame": 1, "scaleX": 1, "scaleY": 1, "alpha": 1, "ease": "inout"},
        {"frame": 24, "scaleX": 1.12, "scaleY": 1.12, "alpha": 0.7, "ease": "inout"},
        {"frame": 48, "scaleX": 1, "scaleY": 1, "alpha": 1}])], frames=48)
    # confetti falling and swaying across the whole canvas, looping every 48 frames
    kids = []
    for i in range(18):
        x = 30 + (i * 137) % 600
        y0 = -40 - (i * 53) % 200
        sway = 20 if i % 2 else -20
        # the pieces tumble by flipping (a turn would be drawn unclipped past the window's edge)
        kids.append(pic("bit", "pop/confetti_%d.svg" % (i % 6), x, y0, keys=[
            {"frame": 1, "y": y0, "x": x, "ease": "linear"},
            {"frame": 24, "x": x + sway, "ease": "linear"},
            {"frame": 48, "y": y0 + 1100, "x": x},
            {"frame": 1, "scaleX": 1, "ease": "inout"}, {"frame": 12, "scaleX": -1, "ease": "inout"},
            {"frame": 24, "scaleX": 1, "ease": "inout"}, {"frame": 36, "scaleX": -1, "ease": "inout"},
            {"frame": 48, "scaleX": 1}]))
    kit.save_clip("PopConfetti", kids, frames=48)
    kit.save_clip("PopFirework", [pic("pic", "pop/firework_%d.svg" % i, keys=[
        {"frame": 1, "scaleX": 0.1, "scaleY": 0.1, "alpha": 0, "ease": "hold"},
        {"frame": 1 + i * 10, "scaleX": 0.1, "scaleY": 0.1, "alpha": 1, "ease": "out"},
        {"frame": 12 + i * 10, "scaleX": 1.2, "scaleY": 1.2, "alpha": 1, "ease": "in"},
        {"frame": 20 + i * 10, "alpha": 0}], x=(-150, 160, 0)[i], y=(0, -30, -120)[i]) for i in range(3)], frames=44)
    kit.save_clip("PopTapHint", [label("hint_text", "タップで スタート！", 0, 0, 400, size=30, keys=[
        {"frame": 1, "alpha": 1, "ease": "inout"}, {"frame": 12, "alpha": 0.35, "ease": "inout"},
        {"frame": 24, "alpha": 1}])], frames=24)


def slide_keys(x_rest, y_rest, frames_in, hold_to, frames_total, dx_text=0, from_x=None, to_x=None, from_y=None,
               to_y=None, overshoot=(0, 0)):
    """Keys of a banner part: in with an easing overshoot, hold, then out."""
    fx = x_rest if from_x is None else from_x
    fy = y_rest if from_y is None else from_y
    tx = x_rest if to_x is None else to_x
    ty = y_rest if to_y is None else to_y
    a, b = frames_in
    ox, oy = overshoot
    return [{"frame": 1, "x": fx + dx_text, "y": fy, "alpha": 0},
            {"frame": a, "x": fx + dx_text, "y": fy, "alpha": 1, "ease": "out"},
            {"frame": b, "x": x_rest + ox + dx_text, "y": y_rest + oy, "ease": "inout"},
            {"frame": b + 4, "x": x_rest + dx_text, "y": y_rest, "ease": "hold"},
            {"frame": hold_to, "x": x_rest + dx_text, "y": y_rest, "alpha": 1, "ease": "in"},
            {"frame": frames_total - 1, "x": tx + dx_text, "y": ty, "alpha": 0}]


def day_banner_clips():
    # DAY n START: the sun rises behind, the ribbon slides in from the left with a little
    # overshoot, rests for about a second and a half, and flies off to the right.
    n = 61
    ks = slide_keys(320, 440, (2, 11), 50, n, from_x=-420, to_x=1060, overshoot=(26, 0))
    kt = slide_keys(320, 440, (2, 11), 50, n, dx_text=-280, from_x=-420, to_x=1060, overshoot=(26, 0))
    for k in kt:
        k["y"] = k["y"] - 40
    kids = [pic("rays", "pop/sunrise.svg", 320, 400, keys=[
        {"frame": 1, "alpha": 0, "scaleX": 0.2, "scaleY": 0.2},
        {"frame": 2, "alpha": 0, "scaleX": 0.2, "scaleY": 0.2, "ease": "out"},
        {"frame": 14, "alpha": 1, "scaleX": 1.1, "scaleY": 1.1, "ease": "inout"},
        {"frame": 30, "scaleX": 1, "scaleY": 1, "ease": "inout"},
        {"frame": 48, "alpha": 1, "scaleX": 1.08, "scaleY": 1.08, "ease": "in"},
        {"frame": 60, "alpha": 0, "scaleX": 1.3, "scaleY": 1.3}]),
            pic("sun", "pop/sun.svg", 320, 330, keys=[
        {"frame": 1, "y": 520, "alpha": 0}, {"frame": 4, "y": 520, "alpha": 0, "ease": "out"},
        {"frame": 16, "y": 330, "alpha": 1, "ease": "hold"}, {"frame": 50, "y": 330, "alpha": 1, "ease": "in"},
        {"frame": 58, "y": 300, "alpha": 0}]),
            pic("banner", "pop/banner_start.svg", keys=ks),
            text("day_text", 0, 0, 560, 80, "DAY 1 START", size=60, color="#ffffff", align="center", outline=4,
                 outlineColor=c("red_dark"), bold=True, keys=kt)]
    for i, (x, y) in enumerate(((110, 370), (540, 360), (180, 540), (470, 530))):
        kids.append(pic("spark", "kit/sparkle.svg", x, y, keys=[
            {"frame": 1, "alpha": 0, "scaleX": 0, "scaleY": 0},
            {"frame": 10 + i * 3, "alpha": 0, "scaleX": 0, "scaleY": 0, "rotation": 0, "ease": "out"},
            {"frame": 18 + i * 3, "alpha": 1, "scaleX": 1.4, "scaleY": 1.4, "rotation": 45, "ease": "in"},
            {"frame": 34 + i * 3, "alpha": 0, "scaleX": 0.4, "scaleY": 0.4, "rotation": 90}]))
    save_clip("StartDayPop", kids, frames=n)

    # DAY n END: the evening glow opens, the ribbon drops from above, bounces and fades.
    n = 49
    ke = slide_keys(320, 440, (2, 10), 40, n, from_y=-120, to_y=470, overshoot=(0, 18))
    kt = slide_keys(320, 440, (2, 10), 40, n, from_y=-120, to_y=470, overshoot=(0, 18))
    for k in kt:
        k["x"] = 40
        k["y"] = k["y"] - 40
    kids = [pic("glow", "pop/dusk.svg", 320, 440, keys=[
        {"frame": 1, "alpha": 0, "scaleX": 0.3, "scaleY": 0.3}, {"frame": 2, "alpha": 0, "scaleX": 0.3, "scaleY": 0.3,
                                                                 "ease": "out"},
        {"frame": 12, "alpha": 1, "scaleX": 1, "scaleY": 1, "ease": "hold"},
        {"frame": 40, "alpha": 1, "ease": "in"}, {"frame": 48, "alpha": 0}]),
            pic("moon", "pop/moon.svg", 470, 320, keys=[
        {"frame": 1, "alpha": 0, "y": 250}, {"frame": 6, "alpha": 0, "y": 250, "ease": "out"},
        {"frame": 16, "alpha": 1, "y": 320, "ease": "hold"}, {"frame": 40, "alpha": 1, "ease": "in"},
        {"frame": 48, "alpha": 0}]),
            pic("banner", "pop/banner_end.svg", keys=ke),
            text("day_text", 0, 0, 560, 80, "DAY 1 END", size=60, color="#ffffff", align="center", outline=4,
                 outlineColor=c("purple_dark"), bold=True, keys=kt)]
    for i, (x, y) in enumerate(((130, 330), (200, 560), (520, 560))):
        kids.append(pic("star", "kit/sparkle.svg", x, y, keys=[
            {"frame": 1, "alpha": 0, "scaleX": 0, "scaleY": 0},
            {"frame": 8 + i * 4, "alpha": 0, "scaleX": 0, "scaleY": 0, "ease": "out"},
            {"frame": 16 + i * 4, "alpha": 1, "scaleX": 1, "scaleY": 1, "ease": "in"},
            {"frame": 46, "alpha": 0, "scaleX": 0.5, "scaleY": 0.5}]))
    save_clip("EndDayPop", kids, frames=n)


def sd_kakunin_clip():
    bar = [pic("bar", "pop/vip_bar_1.svg", frames=[1, 1]), pic("bar", "pop/vip_bar_2.svg", frames=[2, 2]),
           pic("crown", "pop/crown.svg", -190, -4, scaleX=0.32, scaleY=0.32, frames=[2, 2]),
           label("vip_label", "つぎの 1にちは VIPデー！", 20, 0, 350, size=24, outline_color=c("purple_dark"), frames=[2, 2]),
           text("info_text", -200, -20, 400, 40, "VIPﾃﾞｰまであと2日", size=26, color=TEXT_DARK, align="center",
                bold=True)]
    save_clip("VipInfoBar", bar, frames=2)
    kids = [full_dim(0.4), panel("panel", 520, 380, 60, 270), *heading("title_text", "おみせを あける", 320, 272),
            text("question_text", 90, 330, 460, 80, "つぎの 1にちを はじめますか？", size=28, align="center", bold=True),
            clip("vipInfo_bar", "VipInfoBar", 320, 450),
            button("yes_btn", "yes", 210, 560), button("no_btn", "no", 430, 560)]
    save_clip("SDKakuninPop", kids)


def vip_bar(d, vip):
    w, h = 420, 56
    if not vip:
        return [rect(-w / 2, -h / 2 + 4, w, h, c("ink"), r=h / 2, stroke=None, opacity=0.2),
                rect(-w / 2, -h / 2, w, h, d.vgrad(c("white"), c("lemon")), r=h / 2, stroke=c("gold_dark"), sw=2.5),
                poly(star(-w / 2 + 30, 0, 13, 5.5), c("gold"), stroke=c("gold_dark"), sw=1.5),
                poly(star(w / 2 - 30, 0, 13, 5.5), c("gold"), stroke=c("gold_dark"), sw=1.5)]
    return [rect(-w / 2, -h / 2 + 4, w, h, c("ink"), r=h / 2, stroke=None, opacity=0.25),
            rect(-w / 2, -h / 2, w, h, d.vgrad(c("purple"), c("purple_dark")), r=h / 2, stroke=c("gold"), sw=3.5),
            rect(-w / 2 + 8, -h / 2 + 6, w - 16, h - 12, None, r=h / 2 - 6, stroke=c("lemon"), sw=1.5,
                 extra=' stroke-dasharray="6 6"'),
            poly(star(w / 2 - 30, 0, 13, 5.5), c("lemon"), stroke=c("gold_dark"), sw=1.5)]


def skip_clip():
    kids = [full_dim(0.4), panel("panel", 520, 360, 60, 290),
            *heading("title_text", "スキップ", 320, 292),
            text("question_text", 90, 356, 460, 110, "きょうの えいぎょうを\nおわりにしますか？", size=28, align="center",
                 bold=True, multiline=True, leading=12),
            button("yes_btn", "yes", 210, 560), button("no_btn", "no", 430, 560)]
    save_clip("SkipPop", kids)


def vip_day_clip():
    kids = [full_dim(0.5, "purple_dark"), clip("rays", "PopVipRays", 320, 400), clip("confetti", "PopConfetti", 0, 0)]
    kids += [pic("crown", "pop/crown.svg", 320, 270, scaleX=1.3, scaleY=1.3),
             pic("banner", "pop/banner_vip.svg", 320, 400),
             label("title_text", "VIPデー！", 320, 396, 440, size=56, outline_color=c("red_dark")),
             panel("panel", 520, 230, 60, 500),
             pic("vip", "actors/guest23_3.svg", 130, 690, scaleX=1.3, scaleY=1.3),
             text("info_text", 184, 534, 380, 160,
                  "きょうは VIPの おきゃくさまだけが\nやってくる とくべつな 1にち！\nしゅくはくりょうは なんと 10ばい！",
                  size=22, multiline=True, leading=12),
             clip("hint", "PopTapHint", 320, 790)]
    for i, (x, y) in enumerate(((120, 200), (520, 210), (80, 420), (560, 430), (200, 150), (450, 140))):
        kids.append(clip("twinkle%d" % i, "PopTwinkle", x, y))
    kids.append(full_hit("area"))
    save_clip("VipDayPop", kids, hitArea="area")


def result_clip():
    kit.save_clip("UriageHeading", [pic("plate", "pop/uriage_plate.svg"),
                                    label("label", "うりあげ", 0, 0, 180, size=26, outline_color=c("leaf_dark"))])
    # the panel's foot clear of the footer advert (the bottom 100 units)
    kids = [full_dim(0.45), panel("panel", 560, 784, 40, 66),
            *heading("day_text", "1日目", 320, 72, size=34),
            text("checkIn_text", 80, 126, 480, 44, "りようしゃ：0めい", size=30, align="center", bold=True),
            clip("uriage_text", "UriageHeading", 320, 206),
            text("stayIncome_text", 80, 240, 480, 40, "しゅくはく：0G", size=28, align="center"),
            text("serviceIncome_text", 80, 286, 480, 40, "サービス：0G", size=28, align="center"),
            pic("total_line", "pop/total_line.svg", 320, 336),
            text("totalIncome_text", 80, 344, 480, 50, "ごうけい：0G", size=34, color=c("red_dark"), align="center",
                 bold=True, outline=3, outlineColor="#ffffff"),
            clip("tip", "TipCard", 170, 420),
            clip("ad_300_250", "AdFrame300", 170, 420),
            button("close_btn", "close", 320, 766)]
    save_clip("ResultPop", kids, frames=60)


def uriage_plate(d):
    w, h = 200, 46
    return [rect(-w / 2, -h / 2 + 3, w, h, c("ink"), r=h / 2, stroke=None, opacity=0.2),
            rect(-w / 2, -h / 2, w, h, d.vgrad(mix(c("green"), c("white"), 0.3), c("green")), r=h / 2, sw=2.5),
            circle(-w / 2 + 24, 0, 10, d.vgrad(c("lemon"), c("gold")), stroke=c("gold_dark"), sw=2),
            circle(w / 2 - 24, 0, 10, d.vgrad(c("lemon"), c("gold")), stroke=c("gold_dark"), sw=2)]


def total_line(d):
    return [line(-220, 0, 220, 0, stroke=c("wood"), sw=2.5, opacity=0.9),
            line(-220, 5, 220, 5, stroke=c("wood"), sw=1.2, opacity=0.9)]


def ad_frames():
    # Markers where the controller's advert slots go: they hide themselves; their size is the
    # size of the slot. What lies under them shows until an advert has loaded, and whenever none can.
    kit.save_clip("AdFrame300", [{"name": "box", "kind": "shape", "x": 0, "y": 0, "width": 300, "height": 250,
                                  "fill": "#ffffff", "radius": 0, "alpha": 0}])
    kit.save_clip("AdAlignFrame", [{"name": "box", "kind": "shape", "x": 0, "y": 0, "width": 600, "height": 500,
                                    "fill": "#ffffff", "radius": 0, "alpha": 0}])
    kit.save_clip("TipCard", [pic("card", "pop/tip_card.svg"), pic("pin", "pop/tip_pin.svg", 150, -11),
                              text("title_text", 76, 22, 210, 36, "きょうの ひとこと", size=24, color=c("red_dark"),
                                   bold=True),
                              text("tip_text", 22, 84, 256, 150, "", size=21, leading=13, multiline=True)])


def kinen_clip():
    kids = [full_dim(0.5), clip("confetti", "PopConfetti", 0, 0),
            clip("fireworks", "PopFirework", 320, 170),
            panel("panel", 540, 600, 50, 230), *heading("title_text", "きねんび！", 320, 232),
            text("caption_text", 80, 290, 480, 36, "おかげさまで りようしゃが", size=26, align="center"),
            text("totalGuest_text", 80, 326, 480, 76, "50にん", size=64, color=c("gold"), align="center", bold=True,
                 outline=4, outlineColor=c("red_dark")),
            text("caption2_text", 80, 404, 480, 36, "を こえました！", size=26, align="center"),
            pic("cake", "pop/cake.svg", 320, 560, scaleX=0.9, scaleY=0.9),
            text("money_text", 70, 636, 500, 90, "きねんの おいわいきんが とどいた！\n500Gをてにいれた！", size=26,
                 align="center", bold=True, multiline=True, leading=10),
            clip("tw0", "PopTwinkle", 150, 520), clip("tw1", "PopTwinkle", 490, 500),
            button("close_btn", "close", 320, 780)]
    save_clip("KinenPop", kids)


def menu_button(txt, d, face, outline_color, size=20):
    """A round button of the night menu, d across: its label on one or two lines, inside the
    circle with a margin."""
    kids = [k for k in kit.button_children(txt="", w=d, h=d, face=face, outline_color=outline_color)
            if k["kind"] != "text"]
    lines = txt.count("\n") + 1
    top = kit.block_top(size, lines, 2)
    for frame, dy in ((1, 0), (2, kit.PRESS_DY)):
        kids.insert(-1, text("label", -d / 2 + 4, -top + dy, d - 8, 2 * top + 8, txt, size=size, color="#ffffff",
                             align="center", outline=3, outlineColor=kit._hex(outline_color), bold=True,
                             leading=2, multiline=lines > 1, frames=[frame, frame]))
    return kids


def menu_clip():
    kit.save_clip("MenuListItem", kit.list_item_children(["ヘルプ", "おすすめアプリ"], w=222, hit_up=44, hit_down=30, size=21),
                  frames=2, hitArea="area")
    kit.save_clip("MenuListItem2", kit.list_item_children(["ヘルプ", "おすすめアプリ"], w=222, hit_up=30, hit_down=44, size=21),
                  frames=2, hitArea="area")
    save_clip("MenuKoyouButton", menu_button("やとう", 78, "blue", "blue_dark"), frames=2, hitArea="area")
    save_clip("MenuKirokuButton", menu_button("きろく", 78, "green", "leaf_dark"), frames=2, hitArea="area")
    save_clip("MenuStartButton", menu_button("みせを\nあける", 88, "orange", "red_dark"), frames=2, hitArea="area")
    kids = [panel("panel", 300, 288, 0, 14), *heading("title_text", "メニュー", 150, 16, w=200, size=28),
            clip("list0", "MenuListItem", 62, LIST_HEIGHT * 1 + 30),
            clip("list1", "MenuListItem2", 62, LIST_HEIGHT * 2 + 30),
            kit.cursor("_cursor", MENU_CURSOR_X, LIST_HEIGHT + 30),
            # the three in a row on the paper, under the list
            clip("koyou_btn", "MenuKoyouButton", 60, 240), clip("kiroku_btn", "MenuKirokuButton", 143, 240),
            clip("start_btn", "MenuStartButton", 231, 237)]
    save_clip("MenuPop", kids)


def pause_clip():
    save_clip("PauseCloseButton", kit.button_children("close", "つづける", w=240, face="orange",
                                                      outline_color="red_dark"), frames=2, hitArea="area")
    kids = [full_dim(0.5), panel("panel", 640, 740, 0, 110),
            *heading("title_text", "ひとやすみ", 320, 112),
            pic("inn", "pop/inn_picture.svg", 20, 180), pic("mat", "pop/ad_mat.svg", 20, 180),
            text("caption_text", 50, 616, 200, 40, "ポーズちゅう", size=26, bold=True, align="center"),
            # on the inn's sign (tools/art/inn.py: its middle 242 above the ground, at 0.9)
            text("sign_text", 320 - 42, 180 + 404 - 242.04 * 0.9 - 10, 84, 26, "やどや", size=20, bold=True,
                 color="#b03a33", align="center"),
            clip("ad_600_500", "AdAlignFrame", 20, 180),
            clip("close_btn", "PauseCloseButton", 320, 770)]
    save_clip("PausePop", kids)


def help_clip():
    kids = [pic("tab", "pop/tab_0.svg")]
    for i, t in enumerate(HELP_TOPICS):
        kids.append(label("label", t, 0, 0, 128, size=20, color=TEXT_DARK, outline_color="#ffffff", frames=[i + 1, i + 1]))
    kids.append(hit("area", -70, -46, 140, 92))
    save_clip("HelpTopic", kids, frames=7, hitArea="area")
    save_clip("HelpCursor", [pic("ring", "pop/tab_ring.svg", keys=[
        {"frame": 1, "scaleX": 1, "scaleY": 1, "ease": "inout"}, {"frame": 10, "scaleX": 1.05, "scaleY": 1.05,
                                                                   "ease": "inout"},
        {"frame": 20, "scaleX": 1, "scaleY": 1}])], frames=20)
    # the explanation pages: page n on frame n, a picture above and the text below
    page = [pic("frame", "pop/help_page.svg")]
    for n in range(7):
        for rel, x, y, s in HELP_ART[n]:
            k = 1 if rel == "pop/help_sky.svg" else ART_K  # the sky is drawn to the band's size
            page.append(pic("art", rel, x + 10, y * k + 10, scaleX=s * k, scaleY=s * k, frames=[n + 1, n + 1]))
        for t, x, y in HELP_TAGS.get(n, []):
            y = y if n == 0 else y * ART_K
            page.append(label("tag", t, x + 10, y + 10, 138, size=20, color=TEXT_DARK, outline_color="#ffffff",
                              frames=[n + 1, n + 1]))
        page.append(label("page_title", HELP_TITLES[n], 280, PAGE_ART_H + 38, 520, size=28,
                          color=c("red_dark"), outline_color="#ffffff", frames=[n + 1, n + 1]))
        page.append(text("page_text", 26, PAGE_ART_H + 62, 508, PAGE_H - PAGE_ART_H - 70, HELP_PAGES[n], size=21,
                         leading=7, multiline=True, frames=[n + 1, n + 1]))
    save_clip("HelpSetsumei", page, frames=7)
    kids = [full_dim(0.45), panel("panel", 620, 830, 10, 22),
            *heading("title_text", "ヘルプ", 320, 36)]  # the ribbon whole inside the canvas
    kids.append(clip("_cursor", "HelpCursor", *HELP_TABS[0]))
    for i, (x, y) in enumerate(HELP_TABS):
        kids.append(clip("list%d" % i, "HelpTopic", x, y))
    kids += [clip("setsumei", "HelpSetsumei", 40, 296), button("close_btn", "close", 320, 796)]
    save_clip("HelpPop", kids)


def kiroku_clip():
    save_clip("KirokuOpButton", kit.button_children("close", "オープニングを みる", w=330, face="pink_dark",
                                                    outline_color="red_dark", size=26), frames=2, hitArea="area")
    save_clip("KirokuKakunin", kit.confirm_children("オープニングの おはなしを\nもういちど みますか？"))
    lines = [("money_text", "しょじきん：0Ｇ", "coin"), ("roomNum_text", "へやすう：2へや", "room"),
             ("staff_text", "スタッフ：1めい", "staff"), ("totalGuest_text", "りようしゃごうけい：0めい", "guest"),
             ("compPer_text", "ぬすみぎきコンプりつ：0.00％", "ear"), ("playTime_text", "プレイじかん：00:00:00", "clock")]
    kids = [full_dim(0.45), panel("panel", 600, 830, 20, 22), *heading("title_text", "きろく", 320, 36)]
    for i, (name, t, ic) in enumerate(lines):
        y = 86 + i * 47
        kids.append(pic("line_bg", "pop/kiroku_line.svg", 60, y))
        kids.append(pic("icon", "pop/icon_%s.svg" % ic, 86, y + 22))
        kids.append(text(name, 116, y + 4, 440, 40, t, size=26, bold=True))
    kids += [clip("tip", "TipCard", 170, 380), clip("ad_300_250", "AdFrame300", 170, 380),
             clip("op_btn", "KirokuOpButton", 320, 686), button("close_btn", "close", 320, 790),
             clip("kakunin_pop", "KirokuKakunin", 320, 480, visible=False)]
    save_clip("KirokuPop", kids)


def kiroku_line(d):
    return [rect(0, 0, 520, 44, c("cream"), r=22, stroke=c("cream_dark"), sw=1.5)]


def tuto_clips():
    save_clip("TutoCloseButton", kit.button_children("go", "わかった！", w=240), frames=2, hitArea="area")
    # the first night: the innkeeper points at the night menu
    kids = [full_dim(0.5), panel("panel", 560, 560, 40, 90),
            *heading("title_text", "ようこそ！", 320, 92),
            pic("speech", "pop/speech_tuto.svg", 190, 150),
            text("tuto_text", 206, 166, 360, 240,
                 "きょうから きみが この\nやどの しゅじんだよ！\nよるは みせの じゅんびの\nじかん。みぎしたの メニューの\n"
                 "「みせを あける」を おすと\n1にちが はじまるよ。", size=22, leading=9, multiline=True),
            pic("keeper", "actors/innkeeper_3.svg", 120, 470, scaleX=2.2, scaleY=2.2),
            text("note_text", 70, 494, 500, 80, "「ヘルプ」には あそびかたが、\n「きろく」には やどの あゆみが のっているよ。",
                 size=20, leading=8, multiline=True),
            clip("close_btn", "TutoCloseButton", 320, 600),
            # its tip on the upper left of the night menu's start button
            clip("pointer", "TutoPointer", MENU_X + 210, MENU_Y + 214)]
    save_clip("TutoPointer", [pic("pic", "pop/pointer.svg", keys=[
        {"frame": 1, "x": 0, "y": 0, "ease": "inout"}, {"frame": 8, "x": 10, "y": 10, "ease": "inout"},
        {"frame": 16, "x": 0, "y": 0}])], frames=16)
    save_clip("TutoPop1", kids)

    # after the first day: a guest and the innkeeper show what the night is for
    kids = [full_dim(0.5), panel("panel", 560, 700, 40, 120),
            *heading("title_text", "1にちめ おつかれさま！", 320, 122, w=380),
            text("lead_text", 70, 176, 500, 50, "よるの あいだに できること", size=26, align="center", bold=True),
            pic("tip1_bg", "pop/kiroku_line.svg", 60, 240, scaleY=1.9),
            pic("icon1", "pop/icon_ear.svg", 92, 282),
            text("tip1_text", 120, 248, 440, 72, "へやの「みみ」ボタンで ぬすみぎき。\nこたえて おれいを もらおう！", size=21,
                 leading=6, multiline=True),
            pic("tip2_bg", "pop/kiroku_line.svg", 60, 336, scaleY=1.9),
            pic("icon2", "pop/icon_room.svg", 92, 378),
            text("tip2_text", 120, 344, 440, 72, "へやを タップして リフォーム。\nよい へやほど ねだんが あがるよ。",
                 size=21, leading=6, multiline=True),
            pic("tip3_bg", "pop/kiroku_line.svg", 60, 432, scaleY=1.9),
            pic("icon3", "pop/icon_staff.svg", 92, 474),
            text("tip3_text", 120, 440, 440, 72, "メニューの「やとう」で\nスタッフを ふやそう。", size=21, leading=6,
                 multiline=True),
            pic("keeper", "actors/innkeeper_2.svg", 150, 690, scaleX=2, scaleY=2),
            pic("guest", "actors/guest05_4.svg", 490, 690, scaleX=2, scaleY=2),
            pic("balloon", "actors/balloon_star.svg", 530, 560),
            clip("close_btn", "TutoCloseButton", 320, 740)]
    save_clip("TutoPop2", kids)


# The pop-ups in the game scene's layout, bottom to top. The night menu stands in its place;
# the others wait off the screen (x 5000) until the scene shows them at (0, 0).
SCENE_POPS = [("menu_pop", "MenuPop"), ("startDayKakunin_pop", "SDKakuninPop"), ("help_pop", "HelpPop"),
              ("kiroku_pop", "KirokuPop"), ("startDay_pop", "StartDayPop"), ("endDay_pop", "EndDayPop"),
              ("vipDay_pop", "VipDayPop"), ("result_pop", "ResultPop"), ("tuto_pop1", "TutoPop1"),
              ("tuto_pop2", "TutoPop2"), ("kinen_pop", "KinenPop"), ("skip_pop", "SkipPop"),
              ("pause_pop", "PausePop")]
SCENE_TOP = ("skip_pop", "pause_pop")


def add_to_scene():
    """Puts the pop-ups into StartScene.json, keeping every other child: run it once the
    scene's layout and the other pop-ups are written."""
    scene = kit.load_scene()
    mine = {name for name, _ in SCENE_POPS}
    kids = [k for k in scene["children"] if k.get("name") not in mine]
    pops = [clip(name, cl, MENU_X if name == "menu_pop" else 5000, MENU_Y if name == "menu_pop" else 0)
            for name, cl in SCENE_POPS]
    # The night menu lies right above the scene's own buttons, under everything else (the
    # eavesdrop dialogue and its blackout, a room panel); the other dialogs lie over the desk's
    # speech board and the eavesdrop pieces, under the room dialogs; the pause and the skip
    # confirmation, which stop the clock, lie over every pop-up.
    top = [p for p in pops if p["name"] in SCENE_TOP]
    menu = [p for p in pops if p["name"] == "menu_pop"]
    low = [p for p in pops if p["name"] not in SCENE_TOP and p["name"] != "menu_pop"]
    names = [k.get("name") for k in kids]
    after = names.index("skip_btn") + 1 if "skip_btn" in names else len(kids)
    kids = kids[:after] + menu + kids[after:]
    names = [k.get("name") for k in kids]
    eaves = [i for i, n in enumerate(names) if n in ("serif_board", "serif_pop", "blackout_pop", "compPer_mc")]
    after = max(eaves) + 1 if eaves else after + 1
    kids = kids[:after] + low + kids[after:]
    scene["children"] = kit.under_loading(kids, top)
    kit.save_scene(scene)


def generate():
    gen_pictures()
    picture("vb1", "pop/vip_bar_1.svg", (-214, -32, 428, 66), lambda d: vip_bar(d, False))
    picture("vb2", "pop/vip_bar_2.svg", (-214, -32, 428, 66), lambda d: vip_bar(d, True))
    picture("up", "pop/uriage_plate.svg", (-102, -25, 204, 54), uriage_plate)
    picture("tl", "pop/total_line.svg", (-222, -2, 444, 10), total_line)
    picture("kl", "pop/kiroku_line.svg", (-1, -1, 522, 46), kiroku_line)
    twinkle_clips()
    ad_frames()
    day_banner_clips()
    sd_kakunin_clip()
    skip_clip()
    vip_day_clip()
    result_clip()
    kinen_clip()
    menu_clip()
    pause_clip()
    help_clip()
    kiroku_clip()
    tuto_clips()


if __name__ == "__main__":
    generate()
