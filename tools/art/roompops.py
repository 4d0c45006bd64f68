"""Pictures and clip definitions of the room, renovation, expansion and hiring dialogs.

- `samune`: the renovation thumbnails, one frame per guest room type (types 2 to 21 on frames
  1 to 20), drawn from the room art itself, cropped to the part that makes each room itself
  (the middle of the backdrop with its bed and doorway) so that it reads at thumbnail size;
- the eight staff members of the hiring dialog, each a person of their own in the staff's
  apron and kerchief;
- the money-short animation: a purse drops in, opens, and turns out empty but for a moth;
- the dialogs themselves, built from the dialog kit (tools/art/kit.py).

Pictures go to assets/pictures/roompops/ (wholly generated). Run through build.py.
"""
import math

from svg import (OL, W_CHAR, W_THIN, W_BIG, c, circle, ellipse, path, rect, line, poly, g, star, write,
                 picture, Defs, f)
from field import mix
import rooms
import chars
import kit

DIR = "roompops"

# The thumbnail's crop of a room (room coordinates) and its size on screen.
THUMB_BOX = (-118, -100, 236, 200)
THUMB_SCALE = 0.5
THUMB_TYPES = list(range(2, 22))


def thumb(n, d):
    """The room of type n seen through a window: backdrop, rank trim, a made bed, a frame."""
    x, y, w, h = THUMB_BOX
    body = rooms.draw_room(n, d)[0]
    body += rooms.rank_trim(n, d)
    if n in rooms.BEDS:
        body.append(g(rooms.bed(n, False, d), transform="translate(%s %s)" % rooms.bed_at(n)))
    body.append(rect(x + 1.5, y + 1.5, w - 3, h - 3, None, stroke=OL, sw=5, r=14))
    # round the corners: paper-coloured wedges outside the rounded frame
    r = 14
    for cx, cy, sx, sy in ((x, y, 1, 1), (x + w, y, -1, 1), (x, y + h, 1, -1), (x + w, y + h, -1, -1)):
        body.append(path("M%s,%s L%s,%s A%s,%s 0 0,%d %s,%s Z" % (
            f(cx), f(cy), f(cx + sx * r), f(cy), f(r), f(r), 0 if sx * sy > 0 else 1, f(cx), f(cy + sy * r)),
            c("paper"), stroke=None))
    body.append(rect(x + 1.5, y + 1.5, w - 3, h - 3, None, stroke=OL, sw=4, r=14))
    return body


# ---------------------------------------------------------------- staff

# Eight people in the same uniform: hair, hairstyle, skin and kerchief set each apart.
STAFF_LOOKS = [
    dict(hair="wood_dark", hairstyle="short", skin="skin", scarf="mint"),
    dict(hair="orange", hairstyle="twintail", skin="skin", scarf="pink"),
    dict(hair="ink", hairstyle="bun", skin="skin_shade", scarf="sky_mid"),
    dict(hair="lemon", hairstyle="long", skin="skin", scarf="lavender"),
    dict(hair="grey_light", hairstyle="part", skin="skin", scarf="leaf"),
    dict(hair="pink_dark", hairstyle="short", skin="skin_shade", scarf="lemon"),
    dict(hair="navy", hairstyle="spiky", skin="skin", scarf="orange"),
    dict(hair="wood", hairstyle="topknot", skin="skin", scarf="rose"),
]


def staff_member(i, d):
    t = dict(chars.STAFF)
    t.update(STAFF_LOOKS[i])
    base = chars.figure(t, "down", d)
    scarf = c(t["scarf"])
    base += [rect(-10, -28, 20, 17, c("white"), r=3, sw=1.8), rect(-10, -28, 20, 3, scarf, r=1, sw=1),
             path("M-18,-62 C-10,-74 10,-74 18,-62 L14,-60 C6,-66 -6,-66 -14,-60 Z", scarf, sw=2)]
    return base


def staff_empty(d):
    """A place still free in the staff line-up: a dashed outline of a person."""
    return [ellipse(0, 0, 17, 4, c("ink"), stroke=None, opacity=0.12),
            path("M-14,-6 C-16,-24 -12,-34 0,-34 C12,-34 16,-24 14,-6 Z", None, stroke=c("wood"), sw=2,
                 extra=' stroke-dasharray="5 4"'),
            circle(0, -50, 16, None, stroke=c("wood"), sw=2, extra=' stroke-dasharray="5 4"')]


# ---------------------------------------------------------------- money short

def purse(d, open_=False):
    """A cloth purse tied with a cord; open, it shows its empty dark inside."""
    cloth = d.vgrad(c("rose"), c("pink_dark"))
    out = [ellipse(0, 44, 46, 8, c("ink"), stroke=None, opacity=0.18)]
    out.append(path("M-40,-4 C-56,20 -44,46 0,46 C44,46 56,20 40,-4 Z", cloth, sw=W_BIG))
    out.append(path("M-26,18 C-20,30 -8,36 6,36", None, stroke=c("white"), sw=3, opacity=0.55))
    if open_:
        out += [ellipse(0, -6, 38, 12, c("ink"), sw=W_BIG),
                ellipse(0, -4, 30, 7, c("navy"), stroke=None, opacity=0.7),
                path("M-40,-8 C-48,-22 -40,-30 -30,-22", c("rose"), sw=2.5),
                path("M40,-8 C48,-22 40,-30 30,-22", c("rose"), sw=2.5)]
    else:
        out += [path("M-34,-4 C-30,-26 -16,-34 -8,-22 L8,-22 C16,-34 30,-26 34,-4 Z", c("rose"), sw=W_BIG),
                path("M-14,-22 C-6,-16 6,-16 14,-22", None, stroke=c("gold"), sw=4),
                circle(-16, -20, 4, c("gold"), stroke=c("gold_dark"), sw=1.5),
                circle(16, -20, 4, c("gold"), stroke=c("gold_dark"), sw=1.5)]
    # a coin stamped on the cloth, for "money"
    out += [circle(0, 18, 11, c("lemon"), stroke=c("gold_dark"), sw=2),
            poly(star(0, 18, 7, 3), c("white"), stroke=None, opacity=0.9)]
    return out


def moth(d):
    wing = c("cream_dark")
    return [ellipse(-9, -2, 10, 7, wing, sw=1.8, extra=' transform="rotate(-20 -9 -2)"'),
            ellipse(9, -2, 10, 7, wing, sw=1.8, extra=' transform="rotate(20 9 -2)"'),
            ellipse(0, 0, 3.5, 8, c("wood_dark"), sw=1.5),
            path("M-2,-7 C-5,-14 -8,-14 -9,-12 M2,-7 C5,-14 8,-14 9,-12", None, stroke=OL, sw=1.2)]


def dust(d):
    return [circle(-10, 0, 7, c("grey_light"), stroke=c("grey"), sw=1.5, opacity=0.9),
            circle(4, -4, 9, c("grey_light"), stroke=c("grey"), sw=1.5, opacity=0.9),
            circle(14, 4, 6, c("grey_light"), stroke=c("grey"), sw=1.5, opacity=0.9)]


def sweat(d):
    return [path("M0,-12 C6,-2 8,4 0,8 C-8,4 -6,-2 0,-12 Z", c("sky"), stroke=c("blue"), sw=2),
            ellipse(-2, 2, 2, 3, c("white"), stroke=None, opacity=0.8)]


def notice_plate(d, w=480, h=150):
    """The notices' card: a cream card with a ribbon of the palette's pink."""
    return [rect(-w / 2 + 4, -h / 2 + 8, w, h, c("ink"), r=26, stroke=None, opacity=0.2),
            rect(-w / 2, -h / 2, w, h, d.vgrad(c("cream"), c("paper")), r=26, sw=W_BIG),
            rect(-w / 2 + 10, -h / 2 + 10, w - 20, h - 20, None, r=20, stroke=c("gold"), sw=2)]


def list_card(d, w=560, h=120):
    """A renovation list item's card, from (0, 0): paper with a wooden rim."""
    return [rect(3, 6, w, h, c("ink"), r=18, stroke=None, opacity=0.2),
            rect(0, 0, w, h, d.vgrad(c("white"), c("cream")), r=18, stroke=c("wood_dark"), sw=2.5),
            rect(130, 40, w - 145, 1.5, c("cream_dark"), stroke=None),
            rect(130, 76, w - 145, 1.5, c("cream_dark"), stroke=None)]


def now_badge(d):
    """The current type's mark: a gold ribbon rosette with room for "いまのへや"."""
    return [rect(-72, -14, 144, 34, c("ink"), r=17, stroke=None, opacity=0.2),
            rect(-72, -17, 144, 34, d.vgrad(c("lemon"), c("gold")), r=17, stroke=c("gold_dark"), sw=2.5),
            poly(star(-54, 0, 9, 4), c("white"), stroke=c("gold_dark"), sw=1.2)]


def status_strip(d, w=280, h=42):
    """The dark strip under the room's status line, so white, green and red all read on it."""
    return [rect(0, 2, w, h, c("ink"), r=h / 2, stroke=None, opacity=0.25),
            rect(0, 0, w, h, d.vgrad(mix(c("wood_dark"), c("ink"), 0.35), mix(c("wood_dark"), c("ink"), 0.6)),
                 r=h / 2, stroke=OL, sw=2)]


def staff_frame(d, w=500, h=230):
    """The frame around the staff line-up: a warm wooden floor they stand on."""
    return [rect(0, 0, w, h, d.vgrad(c("sky"), c("cream")), r=20, stroke=c("wood_dark"), sw=W_BIG),
            rect(8, h * 0.5 - 6, w - 16, 8, c("wood"), r=3, stroke=OL, sw=1.5),
            rect(8, h - 18, w - 16, 10, c("wood"), r=3, stroke=OL, sw=1.5)]


def hire_button(d, pressed, w=340, h=96):
    """The hire button: an orange pill with a coin, sunk a little when pressed."""
    top = mix(c("orange"), c("white"), 0.45)
    bottom = c("orange")
    dy = 4 if pressed else 0
    if pressed:
        top, bottom = mix(c("orange"), c("ink"), 0.08), mix(c("orange"), c("ink"), 0.22)
    out = []
    if not pressed:
        out.append(rect(-w / 2, -h / 2 + 6, w, h, mix(c("orange"), c("ink"), 0.5), r=h / 2, sw=W_BIG))
    out += [rect(-w / 2, -h / 2 + dy, w, h, d.vgrad(top, bottom), r=h / 2, sw=W_BIG),
            rect(-w / 2 + 16, -h / 2 + 8 + dy, w - 32, h * 0.28, c("white"), r=h * 0.14, stroke=None,
                 opacity=0.18 if pressed else 0.4),
            circle(-w / 2 + 44, dy, 22, d.vgrad(c("lemon"), c("gold")), stroke=c("gold_dark"), sw=2.5),
            poly(star(-w / 2 + 44, dy, 11, 4.5), c("white"), stroke=None, opacity=0.9)]
    return out


def preview_rim(d):
    """A wooden rim around the panel's room preview (the room at 0.6: 222 x 120)."""
    return [rect(-113, -62, 226, 124, None, r=10, stroke=c("wood_dark"), sw=5),
            rect(-113, -62, 226, 124, None, r=10, stroke=OL, sw=1.5)]


def confetti(d):
    cols = ["pink", "lemon", "mint", "sky_mid", "orange", "lavender"]
    out = []
    for i in range(18):
        a = i * 2.399
        r = 40 + (i * 37) % 190
        x, y = r * math.cos(a), r * math.sin(a) * 0.55
        col_ = c(cols[i % len(cols)])
        if i % 3 == 0:
            out.append(poly(star(x, y, 8, 3.2), col_, stroke=OL, sw=1))
        else:
            out.append(rect(x - 4, y - 7, 8, 14, col_, r=2, stroke=OL, sw=1,
                            extra=' transform="rotate(%d %s %s)"' % ((i * 47) % 180, f(x), f(y))))
    return out


def generate_pictures():
    for n in THUMB_TYPES:
        picture("th%d_" % n, "%s/samune%02d.svg" % (DIR, n), THUMB_BOX, lambda d, n=n: thumb(n, d))
    for i in range(8):
        picture("sf%d_" % i, "%s/staff%d.svg" % (DIR, i + 1), (-36, -90, 72, 94), lambda d, i=i: staff_member(i, d))
    picture("se", "%s/staff_empty.svg" % DIR, (-36, -90, 72, 94), staff_empty)
    picture("pc", "%s/purse.svg" % DIR, (-60, -40, 120, 96), lambda d: purse(d, False))
    picture("po", "%s/purse_open.svg" % DIR, (-60, -40, 120, 96), lambda d: purse(d, True))
    picture("mo", "%s/moth.svg" % DIR, (-22, -16, 44, 28), moth)
    picture("du", "%s/dust.svg" % DIR, (-20, -14, 44, 28), dust)
    picture("sw", "%s/sweat.svg" % DIR, (-10, -14, 20, 24), sweat)
    picture("fc", "%s/fusoku_card.svg" % DIR, (-202, -147, 408, 305), fusoku_card)
    picture("np", "%s/notice_plate.svg" % DIR, (-244, -79, 490, 168), notice_plate)
    picture("th0_", "%s/lot.svg" % DIR, THUMB_BOX, lambda d: thumb(0, d))
    picture("lc", "%s/list_card.svg" % DIR, (-2, -2, 568, 132), list_card)
    picture("nb", "%s/now_badge.svg" % DIR, (-74, -19, 148, 42), now_badge)
    picture("ss", "%s/status_strip.svg" % DIR, (-2, -2, 284, 50), status_strip)
    picture("sfr", "%s/staff_frame.svg" % DIR, (-2, -2, 504, 234), staff_frame)
    picture("hb1", "%s/hire_1.svg" % DIR, (-173, -51, 346, 110), lambda d: hire_button(d, False))
    picture("hb2", "%s/hire_2.svg" % DIR, (-173, -51, 346, 110), lambda d: hire_button(d, True))
    picture("cf", "%s/confetti.svg" % DIR, (-240, -130, 480, 260), confetti)
    picture("pr", "%s/preview_rim.svg" % DIR, (-116, -64, 232, 128), preview_rim)




# ---------------------------------------------------------------- clip definitions

def _appear(children, first=2, last=6, rise=14):
    """Fades every child in from frame `first` to `last`, rising a little; frame 1 rests hidden."""
    out = []
    for ch in children:
        ch = dict(ch)
        y = ch.get("y", 0)
        base = [{"frame": 1, "alpha": 0, "y": y + rise},
                {"frame": first, "alpha": 0.15, "y": y + rise, "ease": "out"},
                {"frame": last, "alpha": ch.get("alpha", 1), "y": y}]
        if ch.get("kind") != "hit":
            ch["keys"] = base
        out.append(ch)
    return out


def scene_children():
    """Where the dialogs stand in the game scene: closed, off the screen at x 5000."""
    return [kit.clip("reform_pop", "ReformPop", 5000, 0, visible=False),
            kit.clip("reform2_pop", "Reform2Pop", 5000, 0),
            kit.clip("reform3_pop", "Reform3Pop", 5000, 0),
            kit.clip("zouchiku_pop", "ZouchikuPop", 5000, 0),
            kit.clip("zouchikugo_pop", "ZouchikugoPop", 5000, 0),
            kit.clip("koyou_pop", "KoyouPop", 5000, 0),
            kit.clip("fusoku_pop", "FusokuPop", 5000, 0, visible=False)]


DARK = "#4a2c1a"
PANEL_X, PANEL_Y, PANEL_W, PANEL_H = 20, 196, 600, 330  # the room panel


def reform_pop():
    x, y, w, h = PANEL_X, PANEL_Y, PANEL_W, PANEL_H
    kids = [kit.panel("panel", w, h, x, y)] + kit.heading("roomNo_text", "1ごうしつ", 320, y)
    kids += [kit.text("roomName_text", x + 30, y + 48, w - 60, 36, "タイプ：ボロのへや", size=26, align="center",
                      bold=True),
             kit.clip("room", "Room", 172, y + 144, scaleX=0.6, scaleY=0.6),
             kit.pic("stat_strip", "%s/status_strip.svg" % DIR, 304, y + 184),
             kit.text("rate_text", 304, y + 90, 290, 34, "宿泊料：15G", size=25),
             kit.text("roomRank_text", 304, y + 136, 290, 34, "ランク：F", size=25),
             kit.text("stat_text", 304, y + 189, 280, 34, "【空室】", size=24, align="center", color="#ffffff",
                      outline=2.5, outlineColor=DARK, bold=True),
             kit.clip("reform_btn", "RoomReformButton", 200, y + 274),
             kit.button("close_btn", "close", 440, y + 274)]
    # the preview's own frame, drawn over the room's edge
    kids.insert(5, kit.pic("preview_rim", "%s/preview_rim.svg" % DIR, 172, y + 144))
    kit.save_clip("RoomReformButton", kit.button_children(txt="リフォーム", face="orange", outline_color="red_dark"),
                  frames=2, hitArea="area")
    kit.save_clip("ReformPop", _appear(kids), frames=6)


def list_item():
    kids = [kit.pic("card", "%s/list_card.svg" % DIR),
            kit.clip("samune", "RoomThumb", 68, 60, scaleX=THUMB_SCALE, scaleY=THUMB_SCALE),
            kit.text("roomName_text", 134, 6, 300, 34, "ボロのへや", size=26, bold=True),
            kit.text("rank_text", 134, 46, 200, 30, "ランク：F", size=22),
            kit.text("rate_text", 134, 82, 220, 30, "宿泊料：15G", size=22),
            kit.text("reformMoney_text", 330, 42, 212, 34, "0G", size=28, align="right", bold=True,
                     color=c("wood_dark")),
            kit.text("info_text", 330, 82, 212, 30, "", size=22, align="right", color=c("red"), bold=True),
            kit.clip("now_mark", "NowMark", 468, 22),
            kit.hit("area", 0, 0, 560, 120)]
    kit.save_clip("ReformListItem", kids, hitArea="area")
    kit.save_clip("NowMark", [kit.pic("badge", "%s/now_badge.svg" % DIR),
                              kit.text("label", -40, -kit.block_top(19), 106, 30, "いまのへや", size=19, bold=True,
                                       color="#ffffff", outline=2.5, outlineColor=c("gold_dark"), align="center")])


def reform2_pop():
    list_item()
    # the whole list and its buttons above the advert band along the bottom 100 units
    kids = [kit.dim(), kit.panel("panel", 600, 820, 20, 30)] + kit.heading("roomNo_text", "1ごうしつ", 320, 38)
    # the guide under the ribbon's tails, the list under the guide
    kids.append(kit.text("guide_text", 40, 86, 560, 30, "リフォームするへやを えらんでください", size=22,
                         align="center"))
    for i in range(5):
        kids.append(kit.clip("tap%d" % i, "ReformListItem", 40, 120 + i * 125))
    kids += [kit.arrow("left_btn", -1, 92, 796), kit.arrow("right_btn", 1, 548, 796),
             kit.button("close_btn", "close", 320, 796)]
    kit.save_clip("Reform2Pop", kids)


def reform3_pop():
    x, y, w, h = 60, 200, 520, 560
    kids = [kit.dim(alpha=0.35), kit.panel("panel", w, h, x, y)] + kit.heading("title_text", "リフォームかくにん", 320, y)
    kids += [kit.clip("samune", "RoomThumb", 320, y + 142, scaleX=0.8, scaleY=0.8),
             kit.text("roomName_text", x + 20, y + 232, w - 40, 38, "きちんとしたへや", size=30, align="center",
                      bold=True),
             kit.text("rank_caption", x + 40, y + 286, 110, 30, "ランク", size=22, color=c("wood_dark")),
             kit.text("rank_text", x + 130, y + 282, w - 160, 36, "F　→　E (2ランクUP)", size=26, align="center",
                      color="#FF0000", bold=True, outline=2.5, outlineColor=DARK),
             kit.text("rate_caption", x + 40, y + 330, 110, 30, "宿泊料", size=22, color=c("wood_dark")),
             kit.text("rate_text", x + 130, y + 326, w - 160, 36, "15G　→　30G", size=26, align="center", bold=True),
             kit.text("money_caption", x + 40, y + 374, 110, 30, "ねだん", size=22, color=c("wood_dark")),
             kit.text("money_text", x + 130, y + 368, w - 160, 40, "72G", size=32, align="center", bold=True,
                      color=c("red_dark")),
             kit.text("question_text", x + 20, y + 418, w - 40, 32, "このへやに リフォームしますか？", size=24,
                      align="center"),
             kit.button("yes_btn", "yes", 200, y + 494), kit.button("no_btn", "no", 440, y + 494)]
    kit.save_clip("Reform3Pop", kids)


def thumb_clip():
    kids = [kit.pic("pic", "%s/samune%02d.svg" % (DIR, n), frames=[i + 1, i + 1]) for i, n in enumerate(THUMB_TYPES)]
    kit.save_clip("RoomThumb", kids, frames=len(THUMB_TYPES))


def zouchiku_pop():
    x, y, w, h = 60, 250, 520, 470
    kids = [kit.dim(alpha=0.4), kit.panel("panel", w, h, x, y)] + kit.heading("title_text", "ぞうちく", 320, y)
    kids += [kit.pic("lot", "%s/lot.svg" % DIR, 320, y + 124, scaleX=0.6, scaleY=0.6),
             kit.text("roomNo_text", x + 20, y + 200, w - 40, 42, "3ごうしつ", size=34, align="center", bold=True),
             kit.text("question_text", x + 20, y + 246, w - 40, 32, "を ぞうちくしますか？", size=24, align="center"),
             kit.text("money_text", x + 20, y + 288, w - 40, 44, "600G", size=36, align="center", bold=True,
                      color=c("red_dark")),
             kit.button("yes_btn", "yes", 200, y + 396), kit.button("close_btn", "no", 440, y + 396)]
    kit.save_clip("ZouchikuPop", kids)


def zouchikugo_pop():
    frames = 8
    card = [{"frame": 1, "scaleX": 0.3, "scaleY": 0.3, "alpha": 0},
            {"frame": 2, "scaleX": 0.3, "scaleY": 0.3, "alpha": 0.3, "ease": "out"},
            {"frame": 6, "scaleX": 1.06, "scaleY": 1.06, "alpha": 1, "ease": "inout"},
            {"frame": 8, "scaleX": 1, "scaleY": 1}]
    fade = [{"frame": 1, "alpha": 0}, {"frame": 4, "alpha": 0, "ease": "out"}, {"frame": 8, "alpha": 1}]
    kids = [kit.dim(alpha=0.3),
            kit.pic("confetti", "%s/confetti.svg" % DIR, 320, 470, keys=fade),
            kit.pic("card", "%s/notice_plate.svg" % DIR, 320, 480, keys=card),
            kit.text("title_text", 100, 422, 440, 40, "ぞうちく かんりょう！", size=32, align="center", bold=True,
                     color=c("red_dark"), keys=fade),
            kit.text("roomNum_text", 100, 470, 440, 36, "げんざいのへやすう：3へや", size=27, align="center", keys=fade),
            kit.text("hint_text", 100, 516, 440, 26, "タップで とじる", size=19, align="center", color=c("wood"),
                     keys=fade)]
    kit.save_clip("ZouchikugoPop", kids, frames=frames)


STAFF_SLOTS = [(130 + 127 * (i % 4), 306 + 106 * (i // 4)) for i in range(8)]


def koyou_pop():
    x, y, w, h = 40, 150, 560, 700
    kids = [kit.dim(), kit.panel("panel", w, h, x, y)] + kit.heading("title_text", "スタッフこよう", 320, y)
    kids.append(kit.pic("waku1", "%s/staff_frame.svg" % DIR, 70, 196))
    kids.append(kit.pic("waku2", "%s/staff_frame.svg" % DIR, 70, 196, visible=False))
    for i, (sx, sy) in enumerate(STAFF_SLOTS):
        kids.append(kit.pic("seat%d" % (i + 1), "%s/staff_empty.svg" % DIR, sx, sy))
    for i, (sx, sy) in enumerate(STAFF_SLOTS):
        kids.append(kit.pic("staff%d" % (i + 1), "%s/staff%d.svg" % (DIR, i + 1), sx, sy))
    kids += [kit.text("staffNum_text", x + 20, 444, w - 40, 40, "げんざいのスタッフ：1めい", size=30, align="center",
                      bold=True),
             kit.text("guide_text", x + 20, 490, w - 40, 30, "スタッフは つぎのひから はたらきます", size=21,
                      align="center", color=c("wood_dark")),
             kit.text("info_text", x + 20, 580, w - 40, 34, "", size=26, align="center", bold=True,
                      color=c("red_dark")),
             kit.clip("fuyasu_btn", "KoyouFuyasuButton", 320, 596),
             kit.pic("ad_chara", "actors/innkeeper_3.svg", 118, 786, scaleX=1.15, scaleY=1.15),
             kit.button("close_btn", "close", 320, 760),
             kit.clip("kakunin_pop", "KoyouKakunin", 320, 480, visible=False),
             kit.clip("kakunin2_pop", "HiredPopup", 0, 0, visible=False)]
    kit.save_clip("KoyouPop", kids)
    # the hire button: its label above, the price (money_text) below, the coin at its left
    btn = [kit.pic("pic", "%s/hire_1.svg" % DIR, frames=[1, 1]), kit.pic("pic", "%s/hire_2.svg" % DIR, frames=[2, 2]),
           kit.text("label", -110, -38, 260, 30, "スタッフをふやす", size=22, align="center", bold=True,
                    color="#ffffff", outline=3, outlineColor=c("red_dark")),
           kit.text("money_text", -110, -6, 260, 40, "1260G", size=32, align="center", bold=True,
                    color="#ffffff", outline=3, outlineColor=c("red_dark")),
           kit.hit("area", -180, -56, 360, 112)]
    kit.save_clip("KoyouFuyasuButton", btn, frames=2, hitArea="area")
    box = kit.confirm_children("1260Gでスタッフを\nひとりふやしますか？")
    for ch in box:
        if ch.get("name") == "question_text":
            ch["name"] = "money_text"
    kit.save_clip("KoyouKakunin", box)
    hired_popup()


def hired_popup():
    frames = 36
    card = [{"frame": 1, "scaleX": 0.3, "scaleY": 0.3, "alpha": 0},
            {"frame": 2, "scaleX": 0.3, "scaleY": 0.3, "alpha": 0.3, "ease": "out"},
            {"frame": 7, "scaleX": 1.06, "scaleY": 1.06, "alpha": 1, "ease": "inout"},
            {"frame": 9, "scaleX": 1, "scaleY": 1},
            {"frame": 30, "alpha": 1, "ease": "in"}, {"frame": 35, "alpha": 0}]
    fade = [{"frame": 1, "alpha": 0}, {"frame": 5, "alpha": 0, "ease": "out"}, {"frame": 9, "alpha": 1},
            {"frame": 30, "alpha": 1, "ease": "in"}, {"frame": 35, "alpha": 0}]
    hop = [{"frame": 1, "y": 470, "alpha": 0}, {"frame": 5, "y": 470, "alpha": 0, "ease": "out"},
           {"frame": 9, "y": 430, "alpha": 1, "ease": "in"}, {"frame": 13, "y": 470, "ease": "out"},
           {"frame": 17, "y": 444, "ease": "in"}, {"frame": 21, "y": 470},
           {"frame": 30, "alpha": 1, "ease": "in"}, {"frame": 35, "alpha": 0}]
    conf = [{"frame": 1, "y": 470, "alpha": 0}, {"frame": 6, "y": 450, "alpha": 1, "ease": "linear"},
            {"frame": 30, "y": 500, "alpha": 1, "ease": "in"}, {"frame": 35, "alpha": 0}]
    kids = [kit.dim(alpha=0.25),
            kit.pic("confetti", "%s/confetti.svg" % DIR, 320, 470, keys=conf),
            kit.pic("card", "%s/notice_plate.svg" % DIR, 320, 520, keys=card),
            kit.pic("newcomer", "%s/staff8.svg" % DIR, 320, 470, keys=hop),
            kit.text("staffNum_text", 90, 512, 460, 40, "スタッフが2めいになりました。", size=28, align="center",
                     bold=True, keys=fade)]
    kit.save_clip("HiredPopup", kids, frames=frames)


def fusoku_card(d, w=400, h=290):
    """The money-short card: a cream card with a dashed inner seam, like a purse's lining."""
    return [rect(-w / 2 + 4, -h / 2 + 8, w, h, c("ink"), r=30, stroke=None, opacity=0.25),
            rect(-w / 2, -h / 2, w, h, d.vgrad(c("cream"), c("peach")), r=30, sw=W_BIG),
            rect(-w / 2 + 12, -h / 2 + 12, w - 24, h - 24, None, r=22, stroke=c("pink_dark"), sw=2,
                 extra=' stroke-dasharray="9 6"')]


def fusoku_pop():
    frames = 25
    cx, cy = 320, 470
    py = cy - 20  # where the purse lands
    out = [{"frame": 21, "alpha": 1, "ease": "in"}, {"frame": 25, "alpha": 0}]
    card = [{"frame": 1, "alpha": 0, "scaleX": 0.5, "scaleY": 0.5},
            {"frame": 2, "alpha": 0.3, "scaleX": 0.5, "scaleY": 0.5, "ease": "out"},
            {"frame": 5, "alpha": 1, "scaleX": 1.04, "scaleY": 1.04, "ease": "inout"},
            {"frame": 7, "scaleX": 1, "scaleY": 1}] + out
    purse_keys = [{"frame": 1, "y": py - 150, "alpha": 0, "picture": "%s/purse.svg" % DIR},
                  {"frame": 3, "y": py - 150, "alpha": 1, "ease": "in"},
                  {"frame": 7, "y": py, "scaleX": 1.3, "scaleY": 1.3, "ease": "out"},
                  {"frame": 8, "scaleX": 1.45, "scaleY": 1.12, "ease": "out"},
                  {"frame": 10, "scaleX": 1.3, "scaleY": 1.3},
                  {"frame": 10, "picture": "%s/purse_open.svg" % DIR}] + out
    moth_keys = [{"frame": 1, "x": cx, "y": py - 10, "alpha": 0},
                 {"frame": 10, "x": cx, "y": py - 10, "alpha": 0, "ease": "out"},
                 {"frame": 12, "x": cx + 16, "y": py - 50, "alpha": 1, "ease": "inout"},
                 {"frame": 15, "x": cx - 24, "y": py - 90, "ease": "inout"},
                 {"frame": 18, "x": cx + 28, "y": py - 128, "ease": "inout"},
                 {"frame": 21, "x": cx - 12, "y": py - 166, "alpha": 1, "ease": "in"},
                 {"frame": 24, "x": cx + 22, "y": py - 200, "alpha": 0}]
    dust_keys = [{"frame": 1, "y": py - 26, "alpha": 0, "scaleX": 0.6, "scaleY": 0.6},
                 {"frame": 10, "y": py - 26, "alpha": 0, "scaleX": 0.6, "scaleY": 0.6, "ease": "out"},
                 {"frame": 12, "y": py - 44, "alpha": 1, "scaleX": 1.3, "scaleY": 1.3, "ease": "in"},
                 {"frame": 17, "y": py - 64, "alpha": 0, "scaleX": 1.7, "scaleY": 1.7}]
    sweat_keys = [{"frame": 1, "alpha": 0}, {"frame": 12, "alpha": 0, "y": py - 56, "ease": "out"},
                  {"frame": 14, "alpha": 1, "y": py - 50, "ease": "in"},
                  {"frame": 21, "alpha": 1, "y": py - 36, "ease": "in"}, {"frame": 25, "alpha": 0}]
    msg_text = [{"frame": 1, "alpha": 0}, {"frame": 6, "alpha": 0, "ease": "out"}, {"frame": 9, "alpha": 1}] + out
    kids = [kit.dim(alpha=0.2, name="shade"),
            kit.pic("card", "%s/fusoku_card.svg" % DIR, cx, cy, keys=card),
            kit.pic("purse", "%s/purse.svg" % DIR, cx, py, scaleX=1.3, scaleY=1.3, keys=purse_keys),
            kit.pic("dust", "%s/dust.svg" % DIR, cx, py - 26, keys=dust_keys),
            kit.pic("moth", "%s/moth.svg" % DIR, cx, py - 10, scaleX=1.3, scaleY=1.3, keys=moth_keys),
            kit.pic("sweat", "%s/sweat.svg" % DIR, cx + 78, py - 50, scaleX=1.3, scaleY=1.3, keys=sweat_keys),
            kit.text("message_text", cx - 180, cy + 72, 360, 44, "おかねが たりません…", size=32, align="center",
                     bold=True, color=c("red_dark"), keys=msg_text)]
    kit.save_clip("FusokuPop", kids, frames=frames)


def add_to_scene():
    """Puts the dialogs into the game scene's layout, keeping every other child: ours just
    under the pause and the loading cover, so that they open over the field and the boards."""
    scene = kit.load_scene()
    ours = scene_children()
    mine = {ch["name"] for ch in ours}
    kids = [ch for ch in scene["children"] if ch.get("name") not in mine]
    kids = kit.under_loading(kids, ours)
    # The pause opens by itself when the game is left by day, whatever dialog is open: it
    # stays above them all.
    pause = [ch for ch in kids if ch.get("name") == "pause_pop"]
    if pause:
        kids = [ch for ch in kids if ch.get("name") != "pause_pop"]
        kids = kit.under_loading(kids, pause)
    scene["children"] = kids
    kit.save_scene(scene)


def generate_clips():
    thumb_clip()
    reform_pop()
    reform2_pop()
    reform3_pop()
    zouchiku_pop()
    zouchikugo_pop()
    koyou_pop()
    fusoku_pop()
    add_to_scene()


def generate():
    generate_pictures()
    generate_clips()


if __name__ == "__main__":
    generate()
