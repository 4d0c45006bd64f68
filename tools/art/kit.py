"""The dialog kit: one look for every pop-up of the game.

Pictures go to assets/pictures/kit/, the kit's own clips to assets/clips/Kit*.json. A dialog's
generator builds its clip definition from the helpers below, which return child dicts in the
clip format (assets/clips/FORMAT.md), so that every dialog shares the same panel, heading plate,
buttons, arrows, list items, cursor, confirmation box and dimming layer:

    import kit
    children = [kit.dim(),
                kit.panel("panel", 560, 600, x=40, y=180),
                *kit.heading("title_text", "へやのリフォーム", x=320, y=180),
                kit.text("info_text", 80, 300, 480, 120, "..."),
                kit.button("yes_btn", "yes", 210, 720),
                kit.button("no_btn", "no", 430, 720)]
    kit.save_clip("MyPop", children)

Every button clip has two frames, 1 up and 2 pressed, a text label and a hit area `area` of at
least 88 x 88 units. In the game they are built as PopButton (src/dialogs/PopButton.hpp),
which shows frame 2 while the finger is down.
"""
import json
import os

from svg import (OL, W_BIG, W_THIN, ASSETS, c, circle, path, rect, poly, star, picture, f, g)
from field import mix

CLIPS = os.path.join(ASSETS, "clips")
WRITTEN = []

# Sizes in canvas units. A thumb needs 88 x 88 of hit area at least.
HIT_MIN = 88
BTN_W, BTN_H = 200, 80          # pill buttons (yes, no, close, ok ...)
BTN_HIT = (216, 96)
ARROW_R = 38                    # round arrow buttons
ARROW_HIT = 100
LIST_W, LIST_H = 300, 56        # a list item's plate
PLATE_W, PLATE_H = 320, 64      # the heading plate
FRAME = 14                      # width of a panel's wooden frame
PRESS_DY = 4                    # how far a pressed button sinks

# the dim layer reaches into the margins of any window shape
DIM_BOX = (-720, -480, 2080, 1920)

# label text style of buttons, plates and list items
LABEL_SIZE = 30
TEXT_DARK = "#4a2c1a"

# button looks: face colour (palette names) and the label's outline colour
STYLES = {
    "yes": ("green", "leaf_dark", "はい"),
    "no": ("pink_dark", "red_dark", "いいえ"),
    "close": ("wood", "outline", "とじる"),
    "ok": ("orange", "red_dark", "OK"),
    "go": ("gold", "gold_dark", "スタート"),
}


def _hex(name_or_hex):
    return name_or_hex if name_or_hex.startswith("#") else c(name_or_hex)


# ------------------------------------------------------------------ drawing (SVG elements)

def draw_panel(d, w, h, x=0, y=0, paper="paper"):
    """A wooden-framed panel with a cream paper inside, from (x, y), w x h."""
    wood = d.vgrad(c("wood_light"), c("wood"))
    pap = d.vgrad(c(paper), mix(c(paper), c("cream_dark"), 0.55))
    r = 28
    out = [rect(x + 2, y + 8, w, h, c("ink"), r=r, stroke=None, opacity=0.28),
           rect(x, y, w, h, wood, r=r, stroke=OL, sw=W_BIG),
           # grain along the frame
           path("M%s,%s L%s,%s" % (f(x + r), f(y + 5), f(x + w - r), f(y + 5)), None, stroke=c("wood_light"), sw=2,
                opacity=0.9),
           rect(x + FRAME, y + FRAME, w - 2 * FRAME, h - 2 * FRAME, pap, r=r - 10, stroke=c("wood_dark"), sw=2.5),
           rect(x + FRAME + 7, y + FRAME + 7, w - 2 * FRAME - 14, h - 2 * FRAME - 14, None, r=r - 14,
                stroke=c("cream_dark"), sw=W_THIN, extra=' stroke-dasharray="10 7"')]
    for (nx, ny) in ((x + 14, y + 14), (x + w - 14, y + 14), (x + 14, y + h - 14), (x + w - 14, y + h - 14)):
        out += [circle(nx, ny, 5.5, d.vgrad(c("lemon"), c("gold")), stroke=c("gold_dark"), sw=1.5)]
    return out


def draw_plate(d, w=PLATE_W, h=PLATE_H, face="red"):
    """The heading plate: a ribbon banner centred on (0, 0), the text goes on top of it."""
    dark = mix(c(face), c("ink"), 0.35)
    t = 26  # ribbon tails
    out = []
    for s in (-1, 1):
        x0 = s * (w / 2 - 10)
        x1 = s * (w / 2 + t)
        out.append(path("M%s,%s L%s,%s L%s,%s L%s,%s L%s,%s Z" % (
            f(x0), f(-h / 2 + 14), f(x1), f(-h / 2 + 14), f(x1 - s * 14), f(8), f(x1), f(h / 2 + 10),
            f(x0), f(h / 2 + 10)), dark, sw=2.5))
    out += [rect(-w / 2, -h / 2 + 4, w, h, c("ink"), r=16, stroke=None, opacity=0.22),
            rect(-w / 2, -h / 2, w, h, d.vgrad(mix(c(face), c("white"), 0.25), c(face)), r=16, sw=W_BIG),
            rect(-w / 2 + 8, -h / 2 + 6, w - 16, h * 0.28, c("white"), r=8, stroke=None, opacity=0.3),
            rect(-w / 2 + 6, -h / 2 + 6, w - 12, h - 12, None, r=12, stroke=c("lemon"), sw=1.5, opacity=0.8)]
    return out


def draw_pill(d, w, h, face, pressed):
    """A pill button centred on (0, 0); pressed: sunk by PRESS_DY, darker, shadow gone."""
    top = mix(c(face), c("white"), 0.45)
    bottom = c(face)
    if pressed:
        top, bottom = mix(c(face), c("ink"), 0.08), mix(c(face), c("ink"), 0.22)
    dy = PRESS_DY if pressed else 0
    out = []
    if not pressed:
        out.append(rect(-w / 2, -h / 2 + 6, w, h, mix(c(face), c("ink"), 0.5), r=h / 2, sw=W_BIG))
    out += [rect(-w / 2, -h / 2 + dy, w, h, d.vgrad(top, bottom), r=h / 2, sw=W_BIG),
            rect(-w / 2 + 14, -h / 2 + 7 + dy, w - 28, h * 0.3, c("white"), r=h * 0.15, stroke=None,
                 opacity=0.18 if pressed else 0.4)]
    return out


def draw_round(d, r, face, pressed):
    dy = PRESS_DY if pressed else 0
    top = mix(c(face), c("white"), 0.45)
    bottom = c(face)
    if pressed:
        top, bottom = mix(c(face), c("ink"), 0.08), mix(c(face), c("ink"), 0.22)
    out = []
    if not pressed:
        out.append(circle(0, 6, r, mix(c(face), c("ink"), 0.5), sw=W_BIG))
    out += [circle(0, dy, r, d.vgrad(top, bottom), sw=W_BIG),
            path("M%s,%s A%s,%s 0 0,1 %s,%s" % (f(-r * 0.62), f(dy - r * 0.35), f(r * 0.7), f(r * 0.7), f(r * 0.62),
                                               f(dy - r * 0.35)), None, stroke=c("white"), sw=4,
                 opacity=0.25 if pressed else 0.5)]
    return out


def draw_arrow(d, direction, pressed, face="orange"):
    """A round arrow button; direction -1 left, 1 right."""
    dy = PRESS_DY if pressed else 0
    s = direction
    tri = [(s * 16, dy), (-s * 10, dy - 18), (-s * 10, dy + 18)]
    return draw_round(d, ARROW_R, face, pressed) + [poly(tri, c("white"), sw=W_BIG)]


def draw_list_item(d, w=LIST_W, h=LIST_H, chosen=False):
    """A list item's plate from (0, 0) centred vertically: x 0..w, y -h/2..h/2."""
    face = "lemon" if chosen else "cream"
    return [rect(2, -h / 2 + 5, w, h, c("ink"), r=h / 2, stroke=None, opacity=0.18),
            rect(0, -h / 2, w, h, d.vgrad(c("white"), c(face)), r=h / 2, stroke=c("wood_dark"), sw=2.5),
            circle(h / 2, 0, 9, c("orange"), stroke=OL, sw=2),
            circle(h / 2 - 2.5, -2.5, 3, c("white"), stroke=None, opacity=0.7)]


def draw_cursor(d):
    """The list cursor: a plump hand-drawn arrow pointing right at the item, tip at (0, 0)."""
    pts = [(0, 0), (-24, -20), (-24, -9), (-44, -9), (-44, 9), (-24, 9), (-24, 20)]
    return [poly([(x + 2, y + 4) for x, y in pts], c("ink"), stroke=None, opacity=0.2),
            poly(pts, d.vgrad(c("lemon"), c("gold")), stroke=OL, sw=W_BIG),
            path("M-40,-4 L-22,-4", None, stroke=c("white"), sw=3, opacity=0.7)]


def draw_sparkle(d, colr="lemon"):
    return [poly(star(0, 0, 16, 5, 4), c(colr), stroke=c("gold_dark"), sw=1.5)]


def draw_confirm(d, w, h):
    """The confirmation box: a smaller panel with a rounded paper tag on top."""
    return draw_panel(d, w, h, -w / 2, -h / 2, paper="paper")


# ------------------------------------------------------------------ clip children (dicts)

def pic(name, picture_rel, x=0, y=0, **kw):
    dct = {"name": name, "kind": "picture", "picture": picture_rel, "x": x, "y": y}
    dct.update(kw)
    return dct


def clip(name, clipname, x=0, y=0, **kw):
    dct = {"name": name, "kind": "clip", "clip": clipname, "x": x, "y": y}
    dct.update(kw)
    return dct


def hit(name, x, y, w, h):
    return {"name": name, "kind": "hit", "x": x, "y": y, "width": w, "height": h}


def text(name, x, y, w, h, txt, size=24, color=TEXT_DARK, align="left", outline=0, outlineColor="#ffffff",
         multiline=False, leading=6, **kw):
    """A text child: box from its top-left (x, y). Dark brown on paper by default."""
    dct = {"name": name, "kind": "text", "x": x, "y": y, "width": w, "height": h, "size": size, "color": color,
           "align": align, "text": txt, "outline": outline, "outlineColor": outlineColor, "leading": leading}
    if multiline:
        dct["multiline"] = True
        dct["wordWrap"] = True
    dct.update(kw)
    return dct


# A line's kana and kanji fill the top `size` units of its box; the next line starts
# LINE_ADVANCE * size + leading below (the font's line height).
LINE_ADVANCE = 1.17


def block_top(size, lines=1, leading=0):
    """How far above its middle a block of `lines` lines of text starts, so that its ink is
    centred on the middle."""
    return ((lines - 1) * (LINE_ADVANCE * size + leading) + size) / 2


def label(name, txt, cx, cy, w, size=LABEL_SIZE, color="#ffffff", outline_color=TEXT_DARK, **kw):
    """A one-line label centred on (cx, cy): white with a dark outline, as on buttons and plates."""
    h = size + 12
    return text(name, cx - w / 2, cy - block_top(size), w, h, txt, size=size, color=color, align="center",
                outline=3, outlineColor=outline_color, bold=True, **kw)


def dim(name="dim", alpha=0.45):
    """The dimming layer under a dialog that holds the eye; it also keeps taps off the field."""
    x, y, w, h = DIM_BOX
    return {"name": name, "kind": "shape", "x": x, "y": y, "width": w, "height": h, "fill": c("night"),
            "radius": 0, "alpha": alpha}


_PANELS = {}


def panel_picture(w, h):
    """The panel picture of size w x h (written once per size), origin at its top-left."""
    rel = "kit/panel_%dx%d.svg" % (w, h)
    if rel not in _PANELS:
        picture("pn%dx%d" % (w, h), rel, (-4, -4, w + 10, h + 16), lambda d: draw_panel(d, w, h))
        _PANELS[rel] = True
    return rel


def panel(name, w, h, x=0, y=0, **kw):
    """A panel child w x h with its top-left at (x, y)."""
    return pic(name, panel_picture(w, h), x, y, **kw)


def heading(name, txt, x, y, face="red", w=PLATE_W, size=30, **kw):
    """The heading plate (w wide) centred on (x, y) with its text child `name` on it. Returns
    two children: the plate `name`_plate and the text."""
    plate = "kit/plate_%s_%d.svg" % (face, w)
    if plate not in _PANELS:
        picture("pl%s%d" % (face, w), plate, (-w / 2 - 30, -PLATE_H / 2 - 2, w + 60, PLATE_H + 16),
                lambda d: draw_plate(d, w=w, face=face))
        _PANELS[plate] = True
    return [pic(name + "_plate", plate, x, y, **kw),
            label(name, txt, x, y, w - 30, size=size, outline_color=c("red_dark") if face == "red" else TEXT_DARK)]


BUTTON_CLIPS = {"yes": "KitYesButton", "no": "KitNoButton", "close": "KitCloseButton", "ok": "KitOkButton",
                "go": "KitGoButton"}


def button(name, style, x, y, **kw):
    """One of the kit's pill buttons (style yes, no, close, ok, go) centred on (x, y)."""
    return clip(name, BUTTON_CLIPS[style], x, y, **kw)


def arrow(name, direction, x, y, **kw):
    """A round arrow button centred on (x, y); direction -1 left, 1 right."""
    return clip(name, "KitArrowLeft" if direction < 0 else "KitArrowRight", x, y, **kw)


def cursor(name, x, y, **kw):
    """The list cursor, its tip at (x, y)."""
    return clip(name, "KitCursor", x, y, **kw)


def button_children(style=None, txt=None, w=BTN_W, h=BTN_H, face=None, outline_color=None, size=LABEL_SIZE):
    """The children of a pill button clip (2 frames: up, pressed) with a label and hit `area`.
    Use with save_clip(name, children, frames=2, hitArea="area") for a button of one's own."""
    if style:
        face0, ol0, txt0 = STYLES[style]
        face = face or face0
        outline_color = outline_color or ol0
        txt = txt if txt is not None else txt0
    rel_up = "kit/pill_%s_%d_1.svg" % (face, w)
    rel_dn = "kit/pill_%s_%d_2.svg" % (face, w)
    if rel_up not in _PANELS:
        box = (-w / 2 - 3, -h / 2 - 3, w + 6, h + 14)
        picture("pu" + face + str(w), rel_up, box, lambda d: draw_pill(d, w, h, face, False))
        picture("pd" + face + str(w), rel_dn, box, lambda d: draw_pill(d, w, h, face, True))
        _PANELS[rel_up] = True
    hw, hh = max(w + 16, HIT_MIN), max(h + 16, HIT_MIN)
    oc = _hex(outline_color)
    # Latin letters in the rounded face of the board's numbers, kana in the body face
    latin = {"face": "numerals"} if txt and txt.isascii() else {}
    return [pic("pic", rel_up, frames=[1, 1]), pic("pic", rel_dn, frames=[2, 2]),
            label("label", txt, 0, 0, w - 20, size=size, outline_color=oc, frames=[1, 1], **latin),
            label("label", txt, 0, PRESS_DY, w - 20, size=size, outline_color=oc, frames=[2, 2], **latin),
            hit("area", -hw / 2, -hh / 2, hw, hh)]


def list_item_children(labels, w=LIST_W, h=LIST_H, hit_up=None, hit_down=None, size=26):
    """A list item clip's children: frame i shows labels[i-1] on the plate from x 0 to w.
    The hit area reaches hit_up above and hit_down below the middle (default: half of 88)."""
    plate = "kit/list_%d.svg" % w
    if plate not in _PANELS:
        picture("li%d" % w, plate, (-2, -h / 2 - 3, w + 8, h + 12), lambda d: draw_list_item(d, w, h))
        _PANELS[plate] = True
    up = hit_up if hit_up is not None else HIT_MIN / 2
    down = hit_down if hit_down is not None else HIT_MIN / 2
    out = [pic("plate", plate)]
    for i, t in enumerate(labels):
        out.append(text("label", h - 4, -block_top(size), w - h - 10, h - 12, t, size=size, color=TEXT_DARK,
                        align="left", bold=True, frames=[i + 1, i + 1]))
    out.append(hit("area", -8, -up, w + 16, up + down))
    return out


def confirm(child, clipname, question, x=320, y=480, w=480, h=330, dim_alpha=0.4, **kw):
    """Writes a confirmation box definition `clipname` (question in `question_text`, buttons
    `yes_btn` and `no_btn`, centred on its origin) and returns the child `child` placing it."""
    save_clip(clipname, confirm_children(question, w, h, dim_alpha))
    return clip(child, clipname, x, y, **kw)


def confirm_children(question, w=480, h=330, dim_alpha=0.4):
    """The confirmation box's children, centred on (0, 0): dim, box, question, yes, no."""
    rel = "kit/confirm_%dx%d.svg" % (w, h)
    if rel not in _PANELS:
        picture("cf%dx%d" % (w, h), rel, (-w / 2 - 4, -h / 2 - 4, w + 10, h + 16), lambda d: draw_confirm(d, w, h))
        _PANELS[rel] = True
    kids = []
    if dim_alpha:
        x, y, dw, dh = DIM_BOX
        kids.append({"name": "dim", "kind": "shape", "x": x - 320, "y": y - 480, "width": dw, "height": dh,
                     "fill": c("night"), "radius": 0, "alpha": dim_alpha})
    kids += [pic("box", rel),
             text("question_text", -w / 2 + 36, -h / 2 + 40, w - 72, h - 150, question, size=26, align="center",
                  multiline=True, leading=10),
             button("yes_btn", "yes", -w / 4 + 6, h / 2 - 70),
             button("no_btn", "no", w / 4 - 6, h / 2 - 70)]
    return kids


def write_json(path, dct):
    """Writes a clip file as every clip file is laid out: one-space indents, a last newline."""
    with open(path, "w", encoding="utf-8") as fh:
        json.dump(dct, fh, ensure_ascii=False, indent=1)
        fh.write("\n")


def save_clip(name, children, frames=1, **kw):
    """Writes assets/clips/<name>.json."""
    dct = {"frames": frames}
    dct.update(kw)
    dct["children"] = children
    write_json(os.path.join(CLIPS, name + ".json"), dct)
    WRITTEN.append(name)


SCENE = os.path.join(CLIPS, "StartScene.json")


def load_scene():
    """The game scene's layout, for the generators that put their pieces into it."""
    with open(SCENE, encoding="utf-8") as fh:
        return json.load(fh)


def save_scene(scene):
    write_json(SCENE, scene)


def under_loading(kids, ours):
    """`kids` with `ours` put in just under the loading cover, which stays on top of all."""
    at = next((i for i, k in enumerate(kids) if k.get("name") == "loading"), len(kids))
    return kids[:at] + ours + kids[at:]


# ------------------------------------------------------------------ the kit's own clips

def generate():
    _PANELS.clear()
    for style, clipname in BUTTON_CLIPS.items():
        save_clip(clipname, button_children(style), frames=2, hitArea="area")
    for direction, clipname in ((-1, "KitArrowLeft"), (1, "KitArrowRight")):
        rels = []
        for pressed in (False, True):
            rel = "kit/arrow_%s_%d.svg" % ("l" if direction < 0 else "r", 2 if pressed else 1)
            picture("ar%d%d" % (direction + 1, pressed), rel, (-ARROW_R - 3, -ARROW_R - 3, 2 * ARROW_R + 6,
                                                             2 * ARROW_R + 14),
                    lambda d, p=pressed, s=direction: draw_arrow(d, s, p))
            rels.append(rel)
        save_clip(clipname, [pic("pic", rels[0], frames=[1, 1]), pic("pic", rels[1], frames=[2, 2]),
                             hit("area", -ARROW_HIT / 2, -ARROW_HIT / 2, ARROW_HIT, ARROW_HIT)],
                  frames=2, hitArea="area")
    picture("cu", "kit/cursor.svg", (-48, -23, 52, 50), draw_cursor)
    # the cursor nudges towards its item and back, once every 16 frames
    save_clip("KitCursor", [pic("pic", "kit/cursor.svg", keys=[
        {"frame": 1, "x": 0, "ease": "inout"}, {"frame": 8, "x": -7, "ease": "inout"}, {"frame": 16, "x": 0}])],
        frames=16)
    picture("sp", "kit/sparkle.svg", (-18, -18, 36, 36), draw_sparkle)
    save_clip("KitDim", [dim("dim")])
    save_clip("KitKakunin", confirm_children("よろしいですか？"))
    save_clip("KitKakuninBox", confirm_children("よろしいですか？", dim_alpha=0))
    save_clip("KitListItem", list_item_children(["ひとつめ", "ふたつめ"]), frames=2, hitArea="area")
    save_clip("KitPanel", [panel("panel", 560, 420, -280, -210)] + heading("title_text", "みだし", 0, -210))
    sampler()


def sampler():
    """KitSampler: every piece of the kit on one screen, for the art guide and the contact
    sheet (the game never shows it)."""
    kids = [{"name": "bg", "kind": "shape", "x": -720, "y": -480, "width": 2080, "height": 1920,
             "fill": c("sky"), "radius": 0},
            panel("panel", 600, 900, 20, 36)] + heading("title_text", "ダイアログキット", 320, 40) + [
        label("cap1", "ボタン（うえ：ふつう／した：おしたところ）", 320, 104, 560, size=22, color=TEXT_DARK,
              outline_color="#ffffff"),
        button("yes_btn", "yes", 112, 170, scaleX=0.9, scaleY=0.9), button("no_btn", "no", 320, 170, scaleX=0.9, scaleY=0.9),
        button("close_btn", "close", 528, 170, scaleX=0.9, scaleY=0.9),
        clip("yes_dn", "KitYesButton", 112, 266, scaleX=0.9, scaleY=0.9),
        clip("no_dn", "KitNoButton", 320, 266, scaleX=0.9, scaleY=0.9),
        clip("close_dn", "KitCloseButton", 528, 266, scaleX=0.9, scaleY=0.9),
        button("ok_btn", "ok", 210, 362), button("go_btn", "go", 430, 362),
        arrow("left_btn", -1, 110, 470), arrow("right_btn", 1, 530, 470),
        label("cap2", "ページ 1/7", 320, 470, 200, size=26, color=TEXT_DARK, outline_color="#ffffff"),
        clip("list0", "KitListItem", 110, 560), clip("list1", "KitListItem", 110, 620),
        cursor("_cursor", 104, 560),
        {"name": "dim_sample", "kind": "shape", "x": 470, "y": 530, "width": 120, "height": 120, "fill": c("night"),
         "radius": 16, "alpha": 0.45},
        label("cap3", "うすぐらく", 530, 590, 120, size=20),
        clip("kakunin_pop", "KitKakuninBox", 320, 800, scaleX=0.9, scaleY=0.9)]
    save_clip("KitSampler", kids)


if __name__ == "__main__":
    generate()
