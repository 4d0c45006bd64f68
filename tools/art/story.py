#!/usr/bin/env python3
"""Draws the title scene and the opening story: SVG pictures and their clip definitions.

Run from the repository root: python3 tools/art/story.py [--sheet out.png]
Writes assets/pictures/title/, assets/pictures/story/ and assets/clips/{TitleScene,TitleBack,
TitleStart,TitleStartFace,MangaScene,OpeningMovie,SoundButton,AppProButton,AppProGal,
LoadingMark}.json. The story's script is in assets/story/SCRIPT.md; keep the two in step.
The story's guest and lobby are drawn with the inn's own figure and furniture code (chars.py,
field.py), so that they look as they do in the game.
"""
import json
import math
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PICS = os.path.join(ROOT, "assets", "pictures")
CLIPS = os.path.join(ROOT, "assets", "clips")

def read_palette():
    colours = {}
    with open(os.path.join(ROOT, "assets", "palette"), encoding="utf-8") as f:
        for line in f:
            parts = line.split()
            if len(parts) >= 2 and not line.startswith("#") and parts[1].startswith("#"):
                colours[parts[0]] = parts[1].lower()
    return colours


# Everything here is drawn in the shared palette: the names below pick from it, and the few
# in-between tones written inline are moved to their nearest palette colour on writing.
P = read_palette()
INK = P["outline"]
CREAM = P["cream"]
CREAM_DEEP = P["cream_dark"]
WOOD = P["wood"]
WOOD_DARK = P["wood_dark"]
WOOD_LIGHT = P["wood_light"]
SKIN = P["skin"]
BLUSH = P["blush"]
HAIR = P["ink"]
TUNIC = P["green"]
CAPE = P["red"]
BAG = P["wood_dark"]
TROUSERS = P["outline_soft"]
COAT = P["blue_dark"]
GRASS = P["green"]
GRASS_DARK = P["leaf"]
SKY_DAY = P["sky"]
GOLD = P["gold"]
GOLD_DARK = P["gold_dark"]
GRAN_HAIR = P["grey_light"]
GRAN_SHAWL = P["purple"]
ROSE = P["pink_dark"]
LEAF = P["green"]


def nearest(hex_colour):
    r, g_, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    def dist(c):
        cr, cg, cb = (int(c[i:i + 2], 16) for i in (1, 3, 5))
        # weighted for the eye: green counts most, blue least
        return 2 * (r - cr) ** 2 + 4 * (g_ - cg) ** 2 + 3 * (b - cb) ** 2
    return min(P.values(), key=dist)


def in_palette(text):
    import re
    def fix(m):
        c = m.group(0).lower()
        if len(c) == 4:
            c = "#" + "".join(ch * 2 for ch in c[1:])
        return nearest(c)
    return re.sub(r"#[0-9a-fA-F]{6}\b|#[0-9a-fA-F]{3}\b", fix, text)


OUT = 3  # character outline width


def svg(w, h, body, x0=0, y0=0, defs=""):
    d = f"<defs>{defs}</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="{x0} {y0} {w} {h}">{d}{body}</svg>\n')


def lin(id_, top, bottom, x2=0, y2=1):
    return (f'<linearGradient id="{id_}" x1="0" y1="0" x2="{x2}" y2="{y2}">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
            f'</linearGradient>')


def rad(id_, inner, outer, op=1):
    return (f'<radialGradient id="{id_}"><stop offset="0" stop-color="{inner}" stop-opacity="{op}"/>'
            f'<stop offset="1" stop-color="{outer}" stop-opacity="0"/></radialGradient>')


def g(body, x=0, y=0, s=1, flip=False, rot=0):
    sx = -s if flip else s
    return f'<g transform="translate({x},{y}) rotate({rot}) scale({sx},{s})">{body}</g>'


EXPRESSIONS = ("happy", "sad", "surprised", "determined")


def brows(xs, y, tilt, lift=0):
    """Two brows over eyes at xs: tilt > 0 raises the inner ends (worried), < 0 lowers them
    (resolute); lift moves both up (surprise)."""
    cx = sum(xs) / 2
    out = ""
    for ex in xs:
        inner = 1 if ex < cx else -1
        x1, x2 = ex - 8 * inner, ex + 8 * inner
        y1, y2 = y - lift + tilt, y - lift - tilt
        out += (f'<path d="M{x1},{y1} L{x2},{y2}" stroke="{INK}" stroke-width="4" '
                f'stroke-linecap="round"/>')
    return out


def face(expr, xs, ey, mx, my, r=5, brow_gap=16, mouth_w=10):
    """Eyes, brows and mouth for one of the four expressions (and a blink): happy, sad,
    surprised, determined. xs are the eye centres, (mx, my) the middle of the mouth."""
    out = ""
    for ex in xs:
        if expr == "blink":
            out += (f'<path d="M{ex-6},{ey} q6,4 12,0" fill="none" stroke="{INK}" stroke-width="3" '
                    f'stroke-linecap="round"/>')
        elif expr == "happy":
            out += (f'<path d="M{ex-7},{ey+2} q7,-10 14,0" fill="none" stroke="{INK}" stroke-width="3.5" '
                    f'stroke-linecap="round"/>')
        elif expr == "surprised":
            out += f'<circle cx="{ex}" cy="{ey}" r="{r+3}" fill="#fff" stroke="{INK}" stroke-width="2.5"/>'
            out += f'<circle cx="{ex}" cy="{ey}" r="{max(r-2, 2)}" fill="{INK}"/>'
        else:
            out += f'<ellipse cx="{ex}" cy="{ey}" rx="{r}" ry="{r+2}" fill="{INK}"/>'
            out += f'<circle cx="{ex+1.5}" cy="{ey-2.5}" r="{r*0.4}" fill="#fff"/>'
    by = ey - brow_gap
    if expr == "sad":
        out += brows(xs, by, 3)
        out += (f'<path d="M{mx-mouth_w*0.7},{my+3} q{mouth_w*0.7},-8 {mouth_w*1.4},0" fill="none" '
                f'stroke="{INK}" stroke-width="3" stroke-linecap="round"/>')
        out += (f'<path d="M{xs[0]-2},{ey+8} q-4,8 0,11 q4,-3 0,-11 z" fill="{P["sky_mid"]}" '
                f'stroke="{INK}" stroke-width="1.5"/>')
    elif expr == "surprised":
        out += brows(xs, by, 0, lift=6)
        out += f'<ellipse cx="{mx}" cy="{my+2}" rx="{mouth_w*0.55}" ry="{mouth_w*0.75}" fill="{INK}"/>'
    elif expr == "determined":
        out += brows(xs, by + 2, -3)
        out += (f'<path d="M{mx-mouth_w},{my-2} q{mouth_w},9 {mouth_w*2},0 z" fill="{INK}" '
                f'stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>'
                f'<path d="M{mx-mouth_w+3},{my-1} h{mouth_w*2-6}" stroke="#fff" stroke-width="2.5"/>')
    else:  # happy and blink: an open smile
        out += (f'<path d="M{mx-mouth_w},{my-3} q{mouth_w},14 {mouth_w*2},0 z" fill="{INK}" '
                f'stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>'
                f'<path d="M{mx-mouth_w*0.5},{my+3} q{mouth_w*0.5},-4 {mouth_w},0" fill="{ROSE}"/>')
    return out


def ground_shadow(rx, ry=10):
    """Each figure carries its own contact shadow, so it arrives and leaves with the figure."""
    return f'<ellipse cx="0" cy="0" rx="{rx}" ry="{ry}" fill="{INK}" opacity="0.2"/>'


def limb(d, colour, w=17, inner=11):
    return (f'<path d="{d}" stroke="{INK}" stroke-width="{w}" stroke-linecap="round" '
            f'stroke-linejoin="round" fill="none"/>'
            f'<path d="{d}" stroke="{colour}" stroke-width="{inner}" stroke-linecap="round" '
            f'stroke-linejoin="round" fill="none"/>')


# The walk: two contacts (either foot forward) and two passing poses lifted by the hop. Each
# leg is a list of points from the hip; arm is the swing of the near arm; the last is the hop.
WALK = {
    "walk1": (([(-16, -60), (-34, -8)], [(12, -60), (32, -8)]), (-12, 32), 0),  # back leg first
    "walk2": (([(-16, -60), (-12, -32), (-26, -14)], [(12, -60), (14, -6)]), (8, 36), 9),
    "walk3": (([(12, -60), (-30, -8)], [(-16, -60), (30, -8)]), (28, 28), 0),
    "walk4": (([(-16, -60), (-14, -6)], [(12, -60), (18, -32), (4, -14)]), (8, 36), 9),
}
STILL = {
    "stand": ([(-18, -60), (-18, -5)], [(14, -60), (14, -5)]),
    "fist": ([(-18, -60), (-18, -5)], [(14, -60), (14, -5)]),
    "jump": ([(-16, -62), (-34, -32)], [(12, -62), (32, -36)]),
    # looking out for a place to stay: weight on one leg, the other foot turned out
    "look": ([(-18, -60), (-24, -5)], [(14, -60), (26, -6)]),
    # hungry: knees together, slumped
    "tummy": ([(-16, -60), (-8, -32), (-16, -5)], [(12, -60), (4, -32), (12, -5)]),
    # there! one foot forward towards the far inn
    "point": ([(-18, -60), (-30, -5)], [(14, -60), (36, -8)]),
}


def leg_path(points):
    return "M" + " L".join(f"{x},{y}" for x, y in points)


def hero(pose="stand", face_="happy", outfit="travel", shadow=True, wet=False):
    """The hero, about 230 units tall at comic scale, feet at (0, 0), facing right. The
    traveller wears a green tunic, a red cape and a backpack; from the morning after the key
    the hero wears the inn's blue coat and white headband, as the innkeeper of the game does."""
    hop = 0
    arm = (10, 36)
    if pose in WALK:
        legs, arm, hop = WALK[pose]
    else:
        legs = STILL[pose]
    inn = outfit == "inn"
    b = ""
    if not inn:  # backpack behind
        b += (f'<rect x="-62" y="-150" width="50" height="78" rx="16" fill="{BAG}" stroke="{INK}" '
              f'stroke-width="{OUT}"/><rect x="-56" y="-120" width="38" height="14" rx="6" fill="{WOOD_DARK}"/>'
              f'<path d="M-60,-160 q-8,-30 20,-28" fill="none" stroke="{INK}" stroke-width="3"/>'
              f'<circle cx="-52" cy="-168" r="9" fill="{CAPE}" stroke="{INK}" stroke-width="2.5"/>')
    for pts in legs:
        b += limb(leg_path(pts), TROUSERS)
        fx, fy = pts[-1]
        b += (f'<ellipse cx="{fx+7}" cy="{fy+2}" rx="14" ry="8" fill="{WOOD_DARK}" stroke="{INK}" '
              f'stroke-width="2.5"/>')
    if inn:
        b += (f'<path d="M-36,-150 h72 l6,96 h-84 z" fill="{COAT}" stroke="{INK}" stroke-width="{OUT}" '
              f'stroke-linejoin="round"/><path d="M-14,-150 l14,30 l14,-30" fill="none" stroke="#ffffff" '
              f'stroke-width="7" stroke-linejoin="round"/>'
              f'<rect x="-38" y="-96" width="76" height="14" rx="4" fill="{GOLD}" stroke="{INK}" stroke-width="2.5"/>')
    else:
        b += (f'<path d="M-34,-150 q-16,60 -8,90 h80 q10,-40 -6,-90 z" fill="{CAPE}" stroke="{INK}" '
              f'stroke-width="{OUT}" stroke-linejoin="round"/>')
        b += (f'<rect x="-32" y="-150" width="62" height="92" rx="24" fill="{TUNIC}" stroke="{INK}" '
              f'stroke-width="{OUT}"/><rect x="-32" y="-92" width="62" height="10" fill="{WOOD_DARK}"/>'
              f'<rect x="-6" y="-94" width="14" height="14" rx="3" fill="{GOLD}" stroke="{INK}" stroke-width="2"/>')
    # arms
    if pose == "look":
        # a hand over the brows, scanning the road ahead
        b += limb("M24,-136 l30,-20 l-6,-44", SKIN, 15, 9)
        b += (f'<ellipse cx="44" cy="-226" rx="24" ry="9" fill="{SKIN}" stroke="{INK}" stroke-width="2.5" '
              f'transform="rotate(-8 44 -226)"/>')
    elif pose == "tummy":
        # both hands on the rumbling tummy
        b += limb("M-24,-136 l4,34 l22,6", SKIN, 15, 9) + limb("M24,-136 l2,30 l-14,12", SKIN, 15, 9)
        b += (f'<circle cx="2" cy="-96" r="9" fill="{SKIN}" stroke="{INK}" stroke-width="2.5"/>'
              f'<circle cx="12" cy="-92" r="9" fill="{SKIN}" stroke="{INK}" stroke-width="2.5"/>')
    elif pose == "point":
        # the arm flung out towards the far inn
        b += limb("M24,-136 l44,-30 l30,-24", SKIN, 15, 9)
        b += (f'<circle cx="100" cy="-192" r="9" fill="{SKIN}" stroke="{INK}" stroke-width="2.5"/>'
              f'<path d="M104,-196 l14,-10" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>'
              f'<path d="M104,-196 l14,-10" stroke="{SKIN}" stroke-width="3" stroke-linecap="round"/>')
    elif pose == "jump":
        b += limb("M-26,-136 l-34,-40", SKIN, 15, 9) + limb("M26,-136 l36,-40", SKIN, 15, 9)
        b += (f'<circle cx="-62" cy="-178" r="9" fill="{SKIN}" stroke="{INK}" stroke-width="2.5"/>'
              f'<circle cx="64" cy="-178" r="9" fill="{SKIN}" stroke="{INK}" stroke-width="2.5"/>')
    elif pose == "fist":
        # a fist raised beside the head: "leave it to me"
        b += limb("M24,-134 l38,-2 l10,-40", SKIN, 15, 9)
        b += (f'<circle cx="73" cy="-180" r="13" fill="{SKIN}" stroke="{INK}" stroke-width="2.5"/>'
              f'<path d="M66,-186 h12 M66,-179 h12" stroke="{INK}" stroke-width="2" stroke-linecap="round"/>')
    else:
        b += limb(f"M24,-134 l{arm[0]},{arm[1]}", SKIN, 15, 9)
        b += (f'<circle cx="{24+arm[0]}" cy="{-134+arm[1]+2}" r="8" fill="{SKIN}" stroke="{INK}" '
              f'stroke-width="2.5"/>')
    # head
    b += f'<circle cx="0" cy="-205" r="58" fill="{SKIN}" stroke="{INK}" stroke-width="{OUT}"/>'
    b += (f'<path d="M-58,-212 q4,-60 62,-58 q52,4 56,54 q-22,-30 -44,-22 q-4,-18 -22,-16 '
          f'q-22,2 -30,18 q-10,-6 -22,24 z" fill="{HAIR}" stroke="{INK}" stroke-width="{OUT}" '
          f'stroke-linejoin="round"/><path d="M8,-262 q12,-22 30,-16" fill="none" stroke="{INK}" stroke-width="3"/>')
    if inn:
        b += (f'<path d="M-60,-228 q60,-26 120,0 l-2,16 q-58,-24 -116,0 z" fill="#ffffff" stroke="{INK}" '
              f'stroke-width="{OUT}" stroke-linejoin="round"/>')
    b += f'<ellipse cx="-12" cy="-182" rx="9" ry="5" fill="{BLUSH}" opacity="0.8"/>'
    b += f'<ellipse cx="46" cy="-182" rx="9" ry="5" fill="{BLUSH}" opacity="0.8"/>'
    b += face(face_, (-4, 36), -198, 18, -176, r=5, brow_gap=17, mouth_w=10)
    body = g(b, 0, -hop) if hop else b
    if wet:
        body += soaked()
    return (ground_shadow(52) if shadow else "") + body


def soaked():
    """Rain water on the hero: hair plastered in dark streaks, drops running off the hair, the
    chin and the cape's hem, and a puddle at the feet."""
    b = ''.join(f'<path d="M{x},-262 q{d},24 {d * 0.3:.0f},52" fill="none" stroke="{P["navy"]}" stroke-width="4" '
                f'stroke-linecap="round" opacity="0.55"/>' for x, d in ((-40, -6), (-14, -4), (14, 4), (40, 6)))
    drops = ((-62, -214, 1.0), (62, -206, 0.9), (-50, -160, 0.8), (-40, -52, 1.0), (44, -60, 0.9),
             (20, -140, 0.7), (-70, -120, 0.8), (72, -150, 0.7))
    for x, y, sc in drops:
        b += g(f'<path d="M0,-12 C6,-2 8,4 0,8 C-8,4 -6,-2 0,-12 z" fill="{P["sky_mid"]}" stroke="{INK}" '
               f'stroke-width="2"/><circle cx="-2" cy="1" r="2" fill="#ffffff"/>', x, y, sc)
    b += (f'<ellipse cx="6" cy="2" rx="70" ry="12" fill="{P["sky_mid"]}" opacity="0.75"/>'
          f'<ellipse cx="6" cy="2" rx="40" ry="6" fill="none" stroke="#ffffff" stroke-width="2" opacity="0.8"/>'
          f'<path d="M-34,-150 q-16,60 -8,90 h80 q10,-40 -6,-90 z" fill="{P["navy"]}" opacity="0.18"/>')
    return b


def granny(face_="happy", lantern=False, shadow=True):
    """The old keeper, about 200 units tall, feet at (0, 0), facing left."""
    b = ground_shadow(50) if shadow else ""
    b += (f'<path d="M-46,0 q-6,-80 16,-120 h60 q22,40 16,120 z" fill="#cfa98a" stroke="{INK}" '
          f'stroke-width="{OUT}" stroke-linejoin="round"/>')
    b += (f'<path d="M-40,-118 q40,40 80,0 l8,40 q-48,30 -96,0 z" fill="{GRAN_SHAWL}" stroke="{INK}" '
          f'stroke-width="{OUT}" stroke-linejoin="round"/>')
    b += f'<rect x="-30" y="-40" width="60" height="34" rx="8" fill="{CREAM}" stroke="{INK}" stroke-width="2.5"/>'
    b += f'<circle cx="0" cy="-160" r="48" fill="{SKIN}" stroke="{INK}" stroke-width="{OUT}"/>'
    b += (f'<path d="M-48,-168 q0,-46 48,-46 q48,0 48,46 q-14,-22 -48,-24 q-34,2 -48,24 z" '
          f'fill="{GRAN_HAIR}" stroke="{INK}" stroke-width="{OUT}"/>'
          f'<circle cx="0" cy="-216" r="18" fill="{GRAN_HAIR}" stroke="{INK}" stroke-width="{OUT}"/>')
    b += f'<ellipse cx="-30" cy="-138" rx="8" ry="5" fill="{BLUSH}" opacity="0.8"/>'
    b += f'<ellipse cx="28" cy="-138" rx="8" ry="5" fill="{BLUSH}" opacity="0.8"/>'
    b += face(face_, (-16, 14), -156, -1, -134, r=3, brow_gap=16, mouth_w=8)
    b += (f'<circle cx="-16" cy="-156" r="11" fill="none" stroke="{INK}" stroke-width="2"/>'
          f'<circle cx="14" cy="-156" r="11" fill="none" stroke="{INK}" stroke-width="2"/>'
          f'<path d="M-5,-156 h8" stroke="{INK}" stroke-width="2"/>')
    if lantern:
        b += (f'<path d="M-40,-96 l-30,30" stroke="{INK}" stroke-width="14" stroke-linecap="round"/>'
              f'<path d="M-40,-96 l-30,30" stroke="{GRAN_SHAWL}" stroke-width="8" stroke-linecap="round"/>'
              f'<circle cx="-80" cy="-30" r="60" fill="url(#glow)"/>'
              f'<path d="M-72,-66 v10" stroke="{INK}" stroke-width="3"/>'
              f'<rect x="-96" y="-56" width="32" height="42" rx="10" fill="{GOLD}" stroke="{INK}" stroke-width="{OUT}"/>'
              f'<rect x="-90" y="-46" width="20" height="22" rx="6" fill="#fff6b0"/>')
    return b


def inn_building(shabby=True, lit=False, sign=True, floors=1):
    """The inn from outside as the game's own (tools/art/inn.py): `floors` floors of two rooms
    over the lobby, ground line at y = 0, centred on x = 0, 320 wide at the eaves."""
    import inn
    # the board is left bare: the story's clip letters it (sign_text), as the field's roof is
    return "".join(inn.front(floors, lit, shabby, "<g/>", board=sign or shabby))


def sign_text(name, x, y, s, shabby, frames, floors=1, keys=None):
    """The lettering of the sign on an inn drawn by inn_building at (x, y) scaled by s: a text
    child centred on the board, tilted with it when the inn is shabby."""
    import inn
    cy = -(inn.LOBBY_H + inn.FLOOR_H * floors) - inn.ROOF_H * 0.46
    size = round(21 * s, 1)
    w = round(84 * s, 1)
    a = math.radians(-7 if shabby else 0)
    # the box turns about its top-left corner: place that so its middle lands on the board's
    dx = w / 2 * math.cos(a) - size / 2 * math.sin(a)
    dy = w / 2 * math.sin(a) + size / 2 * math.cos(a)
    return text(name, "やどや", round(x - dx, 2), round(y + cy * s - dy, 2), w, round(size + 6, 1), size=size,
                frames=frames, color="#b03a33", align="center", keys=keys, bold=True, multiline=False,
                wordWrap=False, rotation=-7 if shabby else 0)


def cloud(x, y, s=1, col="#ffffff", op=1):
    return g(f'<path d="M-60,20 q-30,0 -24,-26 q6,-26 34,-18 q10,-34 48,-26 q30,6 32,34 '
             f'q30,-4 32,22 q0,14 -18,14 z" fill="{col}" opacity="{op}"/>', x, y, s)


def hills(top, dark, y=560):
    return (f'<path d="M0,{y} q160,-70 330,-20 q160,40 310,-30 V700 H0 z" fill="{top}"/>'
            f'<path d="M0,{y+60} q200,-50 380,0 q140,30 260,0 V700 H0 z" fill="{dark}"/>')


FRAME_HOLE = "M28,6 H612 Q634,6 634,28 V672 Q634,694 612,694 H28 Q6,694 6,672 V28 Q6,6 28,6 Z"


def frame_mat():
    """The panel's rounded border, drawn over every page; under its foot the caption's paper
    begins. Outside it the scene's own surroundings go on (frame_band)."""
    b = (f'<rect y="692" width="640" height="12" fill="{CREAM_DEEP}"/>'
         f'<path d="{FRAME_HOLE}" fill="none" stroke="{INK}" stroke-width="6"/>')
    return svg(640, 704, b)


def frame_band(sky, horizon, ground):
    """Between a scene's rounded frame and the canvas's edge, its surroundings as the margins show
    them (its sky or wall above the horizon, its ground or floor below), so that nothing of a
    page shows past its frame and no strip of paper parts the frame from the margins. Three
    slim pictures: the left edge with its corners, the right, and the strip along the top."""
    off = lambda y: "%.4f" % ((y + 480) / 1184.0)
    if len(sky) == 4:  # a sky running on from the page's own gradient (continued_sky)
        above, top, bottom, page_h = sky
        stops = [(-480, above), (0, top)]
        at_horizon = mix_hex(top, bottom, horizon / float(page_h))
        over = top
    else:
        top, bottom = sky
        stops = [(-480, top)]
        at_horizon = bottom or top
        over = nearest(mix_hex(top, bottom, 480.0 / (horizon + 480))) if bottom else top
    # along the top the margin above the page (its `_around_top`) is the one it meets
    if ground:
        stops += [(horizon - 1, at_horizon), (horizon - 1, INK), (horizon + 2, INK), (horizon + 2, ground),
                  (704, ground)]
    else:
        stops.append((704, mix_hex(top, bottom, (704 + 480) / (horizon + 480.0)) if bottom else top))
    grad = ('<linearGradient id="around" gradientUnits="userSpaceOnUse" x1="0" y1="-480" x2="0" y2="704">'
            + "".join(f'<stop offset="{off(y)}" stop-color="{col}"/>' for y, col in stops) + '</linearGradient>')
    left = ("M0,0 H28 V6 Q6,6 6,28 V672 Q6,694 28,694 V704 H0 Z", "M0,0 H28 V6 Q6,6 6,28 H0 Z")
    right = ("M640,0 H612 V6 Q634,6 634,28 V672 Q634,694 612,694 V704 H640 Z", "M640,0 H612 V6 Q634,6 634,28 H640 Z")
    sides = [svg(28, 704, f'<path d="{whole}" fill="url(#around)"/><path d="{corner}" fill="{over}"/>', x0, 0,
                 defs=grad) for (whole, corner), x0 in ((left, 0), (right, 612))]
    return sides + [svg(584, 6, f'<rect x="28" width="584" height="6" fill="{over}"/>', 28, 0)]


# ---- drawn lettering: the name "vako" as stroked paths (no font) -----------------------------

LETTERS = {  # centre lines in a box 100 high, x-height from y = 34
    "v": ("M0,36 L30,100 L60,36", 60),
    "a": ("M60,68 a30,32 0 1,1 -60,0 a30,32 0 1,1 60,0 M60,36 V100", 60),
    "k": ("M0,0 V100 M54,38 L6,74 M24,62 L58,100", 58),
    "o": ("M0,68 a30,32 0 1,1 60,0 a30,32 0 1,1 -60,0", 60),
}


def lettering(word, fill_top, fill_bottom, gid, w=26, gap=24, shadow=True):
    """Returns (svg body, width) of the word drawn in thick rounded strokes with a dark outline,
    a soft drop shadow and a light sheen; the letters' tops at y = 0, baseline at y = 100."""
    x = 0
    paths = []
    for ch in word:
        d, adv = LETTERS[ch]
        paths.append(g(f'<path d="{d}"/>', x, 0))
        x += adv + gap
    width = x - gap
    shapes = "".join(paths)
    grad = (f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="100">'
            f'<stop offset="0" stop-color="{fill_top}"/><stop offset="1" stop-color="{fill_bottom}"/>'
            f'</linearGradient>')
    cap = 'fill="none" stroke-linecap="round" stroke-linejoin="round"'
    b = f"<defs>{grad}</defs>"
    if shadow:
        b += f'<g transform="translate(5,8)" {cap} stroke="{INK}" stroke-width="{w+14}" opacity="0.35">{shapes}</g>'
    b += f'<g {cap} stroke="{INK}" stroke-width="{w+12}">{shapes}</g>'
    b += f'<g {cap} stroke="url(#{gid})" stroke-width="{w}">{shapes}</g>'
    b += (f'<g transform="translate(-3,-4)" {cap} stroke="#ffffff" stroke-width="{max(w//5, 3)}" '
          f'opacity="0.45" stroke-dasharray="18 400">{shapes}</g>')
    return b, width


def inn_sign():
    """The inn's roof sign, lettered; origin at the middle of its top edge (where it hangs)."""
    body, width = lettering("vako", WOOD_DARK, INK, "signletters", w=12, gap=14, shadow=False)
    s = 0.3
    return (f'<path d="M-60,0 v-14 M60,0 v-14" stroke="{INK}" stroke-width="4"/>'
            f'<rect x="-90" y="0" width="180" height="50" rx="12" fill="{WOOD_LIGHT}" stroke="{INK}" '
            f'stroke-width="{OUT}"/><rect x="-82" y="6" width="164" height="38" rx="8" fill="none" '
            f'stroke="{WOOD}" stroke-width="2"/>'
            + g(body, -width * s / 2, 9, s))


# ---- the story's pictures (each 640 x 700, the top of the page) -----------------------------
# Backdrops hold only what stays put; every figure is its own picture, carrying its own shadow,
# and furniture that stands in front of a figure is a picture of its own drawn above it.

def scene_road():
    defs = lin("sky1", "#ffd9a8", "#ffeecf")
    b = '<rect width="640" height="700" fill="url(#sky1)"/>'
    b += cloud(130, 150, 1.1, "#fff", 0.9) + cloud(500, 110, 0.8, "#fff", 0.8)
    b += hills(GRASS, GRASS_DARK, 520)
    b += (f'<path d="M250,700 q40,-100 150,-160 q60,-30 120,-40 l10,8 q-70,14 -110,50 '
          f'q-70,60 -90,142 z" fill="#e8c99a" stroke="{INK}" stroke-width="2"/>')
    for tx, ty, s in ((70, 560, 1.0), (590, 520, 0.7)):
        b += g(f'<ellipse cx="0" cy="10" rx="30" ry="7" fill="{INK}" opacity="0.15"/>'
               f'<rect x="-8" y="-30" width="16" height="40" fill="{WOOD_DARK}" stroke="{INK}" stroke-width="2"/>'
               f'<circle cx="0" cy="-60" r="38" fill="{LEAF}" stroke="{INK}" stroke-width="3"/>'
               f'<circle cx="-14" cy="-70" r="8" fill="#a6dcae"/>', tx, ty, s)
    return svg(640, 700, b, defs=defs)


def hero_figure(pose, face_, outfit="travel", wet=False):
    return svg(280, 316, g(hero(pose, face_, outfit, wet=wet), 0, 0, 1), -140, -300)


def granny_figure(face_, lantern=False):
    defs = rad("glow", "#fff3a0", "#fff3a0", 0.8) if lantern else ""
    return svg(220, 300, granny(face_, lantern), -150, -280, defs=defs)


def scene_rain_inn():
    defs = lin("sky2", "#5b6788", "#8d97b2")
    b = '<rect width="640" height="700" fill="url(#sky2)"/>'
    b += f'<rect y="560" width="640" height="140" fill="#6f8f62"/><path d="M0,560 h640" stroke="{INK}" stroke-width="3"/>'
    b += g(inn_building(True, True), 330, 600, 1.6)
    # the clouds sit inside the panel, over the roof
    b += cloud(126, 96, 1.2, "#6f7a98") + cloud(330, 70, 1.3, "#66708e") + cloud(528, 104, 1.1, "#737e9c")
    # puddles with rings, clear of where anyone stands
    for px, py, rx in ((80, 676, 46), (580, 650, 40)):
        b += (f'<ellipse cx="{px}" cy="{py}" rx="{rx}" ry="9" fill="#8fa7c4" opacity="0.85"/>'
              f'<ellipse cx="{px+6}" cy="{py}" rx="{rx*0.45:.0f}" ry="4" fill="none" stroke="#dbe8ff" stroke-width="2"/>')
    return svg(640, 700, b, defs=defs)


def inn_door(open_):
    """The inn's doorway opening (tools/art/inn.py's entrance, scaled with the inn): its glass
    doors slid half open, then wide open on a warm lit hall under the curtain."""
    defs = lin("hall", "#fff3b0", "#f2b35e")
    b = (f'<rect x="-30" y="-64" width="60" height="64" fill="url(#hall)" stroke="{INK}" stroke-width="{OUT}"/>'
         f'<path d="M-24,0 L-34,14 H34 L24,0 z" fill="#fff3b0" opacity="0.6"/>')
    shift = 26 if open_ else 12
    for x in (-30 - shift, 30 - 30 + shift):
        b += (f'<rect x="{x}" y="-64" width="30" height="64" fill="{P["sky"]}" stroke="{INK}" stroke-width="2.5" '
              f'opacity="0.9"/><path d="M{x + 6},-14 l10,-20" stroke="#ffffff" stroke-width="2.5" opacity="0.7"/>')
    for i in range(4):
        b += f'<rect x="{-34 + i * 17}" y="-64" width="16" height="24" rx="2" fill="{P["navy"]}" stroke="{INK}" stroke-width="1.5"/>'
    b += f'<circle cx="8" cy="-52" r="4.5" fill="#ffffff" opacity="0.85"/>'
    return svg(200, 200, g(b, 0, 0, 1.6), -100, -180, defs=defs)


def scene_fire():
    defs = lin("wall3", "#e9c38f", "#d8a66e") + rad("fireglow", "#ffd27a", "#ffb35a", 0.8)
    b = '<rect width="640" height="700" fill="url(#wall3)"/>'
    for x in range(0, 640, 80):
        b += f'<path d="M{x},0 v470" stroke="#c9955e" stroke-width="3"/>'
    b += f'<rect y="470" width="640" height="230" fill="{WOOD}"/><path d="M0,470 h640" stroke="{INK}" stroke-width="3"/>'
    for y in (520, 590, 660):
        b += f'<path d="M0,{y} h640" stroke="{WOOD_DARK}" stroke-width="2" opacity="0.6"/>'
    # fireplace
    b += (f'<circle cx="100" cy="400" r="150" fill="url(#fireglow)"/>'
          f'<rect x="14" y="250" width="150" height="220" rx="10" fill="#b9a08a" stroke="{INK}" stroke-width="{OUT}"/>'
          f'<rect x="4" y="236" width="170" height="22" rx="6" fill="{WOOD_DARK}" stroke="{INK}" stroke-width="{OUT}"/>'
          f'<rect x="36" y="320" width="106" height="150" rx="50" fill="#5a3a2a" stroke="{INK}" stroke-width="{OUT}"/>'
          f'<path d="M54,470 q10,-70 36,-90 q-4,40 18,50 q10,-30 28,-40 q8,50 -10,80 z" fill="#ff9d4a" '
          f'stroke="{INK}" stroke-width="2"/><path d="M76,470 q6,-40 18,-50 q6,30 18,50 z" fill="#ffe27a"/>')
    # window with rain outside
    b += (f'<rect x="400" y="90" width="170" height="150" rx="14" fill="#6d7a9a" stroke="{INK}" stroke-width="{OUT}"/>'
          f'<path d="M485,90 v150 M400,165 h170" stroke="{INK}" stroke-width="3"/>')
    for i in range(10):
        b += f'<path d="M{410+i*16},{100+(i*37)%110} l-5,16" stroke="#dbe8ff" stroke-width="2.5"/>'
    # the chair backs behind the sitters
    for cx in (262, 548):
        b += (f'<rect x="{cx-54}" y="400" width="108" height="140" rx="26" fill="{WOOD_DARK}" stroke="{INK}" '
              f'stroke-width="{OUT}"/><rect x="{cx-40}" y="414" width="80" height="50" rx="16" fill="{WOOD}"/>')
    return svg(640, 700, b, defs=defs)


def fire_table():
    """The round table in front of the two sitters, with their soup."""
    b = (f'<ellipse cx="400" cy="690" rx="170" ry="12" fill="{INK}" opacity="0.18"/>'
         f'<rect x="380" y="590" width="40" height="100" fill="{WOOD_DARK}" stroke="{INK}" stroke-width="2.5"/>'
         f'<path d="M200,560 v18 a200,46 0 0,0 400,0 v-18" fill="{WOOD}" stroke="{INK}" stroke-width="{OUT}"/>'
         f'<ellipse cx="400" cy="560" rx="200" ry="46" fill="{WOOD_LIGHT}" stroke="{INK}" stroke-width="{OUT}"/>')
    for bx in (320, 500):
        b += (f'<ellipse cx="{bx}" cy="556" rx="50" ry="14" fill="#fff" stroke="{INK}" stroke-width="{OUT}"/>'
              f'<ellipse cx="{bx}" cy="552" rx="38" ry="8" fill="#f2b35e"/>'
              f'<circle cx="{bx-12}" cy="551" r="5" fill="#9ccf6a"/><circle cx="{bx+10}" cy="554" r="5" fill="#f07a4a"/>')
    b += f'<path d="M350,548 l30,-18" stroke="{P["grey"]}" stroke-width="7" stroke-linecap="round"/>'
    return svg(640, 700, b)


def scene_photo_room():
    defs = lin("wall4", "#e9c38f", "#d8a66e")
    b = '<rect width="640" height="700" fill="url(#wall4)"/>'
    b += f'<rect y="520" width="640" height="180" fill="{WOOD}"/><path d="M0,520 h640" stroke="{INK}" stroke-width="3"/>'
    for y in (570, 630, 690):
        b += f'<path d="M0,{y} h640" stroke="{WOOD_DARK}" stroke-width="2" opacity="0.5"/>'
    # a wall clock and a shelf with a vase: the room of an old inn
    b += (f'<circle cx="80" cy="100" r="46" fill="{WOOD_DARK}" stroke="{INK}" stroke-width="{OUT}"/>'
          f'<circle cx="80" cy="100" r="36" fill="{CREAM}" stroke="{INK}" stroke-width="2"/>'
          f'<path d="M80,100 v-24 M80,100 l16,8" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>'
          f'<rect x="500" y="120" width="120" height="14" rx="4" fill="{WOOD_DARK}" stroke="{INK}" stroke-width="2.5"/>'
          f'<path d="M540,120 q-14,-30 0,-50 h16 q14,20 0,50 z" fill="{P["sky_mid"]}" stroke="{INK}" stroke-width="2.5"/>'
          f'<path d="M548,72 v-12" stroke="{LEAF}" stroke-width="3"/>'
          f'<circle cx="540" cy="58" r="9" fill="{ROSE}" stroke="{INK}" stroke-width="2"/>'
          f'<circle cx="558" cy="54" r="8" fill="{GOLD}" stroke="{INK}" stroke-width="2"/>')
    return svg(640, 700, b, defs=defs)


def scene_key():
    b = f'<rect width="640" height="700" fill="#f9e7c6"/>'
    for i in range(16):
        a = i * math.pi / 8
        b += (f'<path d="M320,330 L{320+520*math.cos(a-0.1):.0f},{330+520*math.sin(a-0.1):.0f} '
              f'L{320+520*math.cos(a+0.1):.0f},{330+520*math.sin(a+0.1):.0f} z" fill="#ffeeb8" opacity="0.8"/>')
    return svg(640, 700, b)


KEY_AT = (330, 380)  # where the key rests, in her fingers


def key_hands():
    """The old keeper's hand (from the left, in her purple sleeve) holds the key by its bow;
    the hero's two hands (green sleeves, from the lower right) are open under its blade."""
    b = ""
    # his sleeves and open hands, palms up under the blade
    for sx, sy, hx, hy in ((660, 450, 468, 448), (660, 530, 468, 528)):
        b += (f'<path d="M{sx},{sy} q-90,-30 -150,-30 l-4,70 q70,4 154,40 z" fill="{TUNIC}" '
              f'stroke="{INK}" stroke-width="{OUT}" stroke-linejoin="round"/>')
        b += (f'<path d="M{hx+46},{hy+2} q-30,30 -86,18 q-30,-8 -28,-26 q2,-10 14,-8 q18,4 32,-8 '
              f'q26,-12 68,-6 z" fill="{SKIN}" stroke="{INK}" stroke-width="{OUT}" stroke-linejoin="round"/>')
        for i in range(3):
            b += (f'<path d="M{hx-40+i*14},{hy+4-i*2} q-8,-2 -10,4" fill="none" stroke="{INK}" '
                  f'stroke-width="2" stroke-linecap="round"/>')
        b += (f'<path d="M{hx+4},{hy-12} q-6,-18 10,-22 q10,0 10,12" fill="{SKIN}" stroke="{INK}" '
              f'stroke-width="2.5" stroke-linejoin="round"/>')
    # her sleeve with its white cuff, her hand round the bow from behind
    b += (f'<path d="M-30,600 q90,-110 170,-160 l44,56 q-80,40 -170,150 z" fill="{GRAN_SHAWL}" '
          f'stroke="{INK}" stroke-width="{OUT}" stroke-linejoin="round"/>'
          f'<path d="M132,444 q10,-12 22,-4 l32,44 q4,10 -8,14 z" fill="{CREAM}" stroke="{INK}" stroke-width="{OUT}"/>')
    b += (f'<path d="M166,470 q6,-48 52,-66 q34,-10 44,14 q8,26 -22,44 q-30,18 -66,26 z" fill="{SKIN}" '
          f'stroke="{INK}" stroke-width="{OUT}" stroke-linejoin="round"/>')
    return svg(640, 700, b)


def key_fingers():
    """Her fingers and thumb closed over the front of the key's bow."""
    b = ""
    for i in range(3):
        y = 388 + i * 15
        b += (f'<path d="M222,{y} q30,-10 40,4 q6,10 -6,14 q-16,4 -34,0 z" fill="{SKIN}" stroke="{INK}" '
              f'stroke-width="2.5" stroke-linejoin="round"/>')
    b += (f'<path d="M214,402 q0,-34 24,-40 q16,-2 16,10 q-2,12 -14,18 q-8,8 -10,20 z" fill="{SKIN}" '
          f'stroke="{INK}" stroke-width="{OUT}" stroke-linejoin="round"/>'
          f'<ellipse cx="200" cy="446" rx="14" ry="8" fill="{BLUSH}" opacity="0.5"/>')
    return svg(640, 700, b)


def face_inset(who, expr):
    """A round inset with a keeper's face, for the close-up where only hands are seen."""
    if who == "hero":
        head = g(hero("stand", expr, "travel", shadow=False), 0, 200, 1)
        clip_r, cy = 78, -6
    else:
        head = g(granny(expr, shadow=False), 0, 160, 1.05)
        clip_r, cy = 78, -4
    b = (f'<clipPath id="ins"><circle cx="0" cy="{cy}" r="{clip_r}"/></clipPath>'
         f'<circle cx="0" cy="{cy}" r="{clip_r}" fill="{CREAM}"/>'
         f'<g clip-path="url(#ins)">{head}</g>'
         f'<circle cx="0" cy="{cy}" r="{clip_r}" fill="none" stroke="{INK}" stroke-width="5"/>')
    return svg(180, 180, b, -90, -90 + cy)


def key_glow():
    return svg(440, 440, '<circle r="210" fill="url(#kg)"/>', -220, -220,
               defs=rad("kg", "#fffbe0", "#ffe08a", 1))


def scene_morning():
    defs = lin("sky6", "#bfe6ff", "#fff4d6")
    b = '<rect width="640" height="700" fill="url(#sky6)"/>'
    b += cloud(120, 120, 0.9) + cloud(480, 90, 1.1)
    b += f'<rect y="580" width="640" height="120" fill="{GRASS}"/><path d="M0,580 h640" stroke="{INK}" stroke-width="3"/>'
    b += g(inn_building(True, False), 380, 610, 1.1)
    b += f'<path d="M40,690 q120,-30 220,-20" stroke="#e8c99a" stroke-width="40" fill="none" stroke-linecap="round"/>'
    return svg(640, 700, b, defs=defs)


def broom_hero(face_):
    b = g(hero("stand", face_, "inn"), 0, 0, 0.9)
    # a straw broom: a long handle, the straw bound in two red cords and fanning out to the floor
    b += (f'<path d="M34,-150 L84,-30" stroke="{INK}" stroke-width="11" stroke-linecap="round"/>'
          f'<path d="M34,-150 L84,-30" stroke="{WOOD}" stroke-width="6" stroke-linecap="round"/>'
          f'<path d="M76,-40 C70,-20 62,-4 56,8 L118,-6 C108,-18 100,-34 94,-48 Z" fill="{P["lemon"]}" '
          f'stroke="{INK}" stroke-width="{OUT}" stroke-linejoin="round"/>')
    for i in range(6):
        t = (i + 0.5) / 6
        b += (f'<path d="M{78 + t * 16:.1f},{-40 - t * 6:.1f} L{58 + t * 58:.1f},{6 - t * 12:.1f}" stroke="{GOLD_DARK}" '
              f'stroke-width="2" stroke-linecap="round"/>')
    b += (f'<path d="M75,-38 L96,-47" stroke="{CAPE}" stroke-width="5" stroke-linecap="round"/>'
          f'<path d="M71,-28 L100,-39" stroke="{CAPE}" stroke-width="4" stroke-linecap="round"/>'
          f'<circle cx="44" cy="-112" r="9" fill="{SKIN}" stroke="{INK}" stroke-width="2.5"/>'
          f'<circle cx="62" cy="-76" r="9" fill="{SKIN}" stroke="{INK}" stroke-width="2.5"/>')
    return svg(300, 300, b, -140, -270)


def scene_desk():
    """The inn's lobby as the game draws it: board floor, key rack, lantern and plant, the
    entrance with its curtain on the left."""
    import field
    d = field.Defs("lobby_")
    b = '<rect width="640" height="700" fill="#f6dfb8"/>'
    b += f'<rect y="330" width="640" height="140" fill="{WOOD_LIGHT}"/><path d="M0,330 h640" stroke="{INK}" stroke-width="3"/>'
    for x in range(0, 640, 40):
        b += f'<path d="M{x},330 v140" stroke="{WOOD}" stroke-width="2"/>'
    # the floor: boards laid like the lobby's
    b += f'<rect y="470" width="640" height="230" fill="{WOOD_LIGHT}"/><path d="M0,470 h640" stroke="{INK}" stroke-width="3"/>'
    for i, y in enumerate(range(470, 700, 40)):
        b += f'<path d="M0,{y} h640" stroke="{WOOD}" stroke-width="2.5"/>'
        for x in range(-60 + (i % 2) * 90, 640, 180):
            b += f'<path d="M{x},{y} v40" stroke="{WOOD}" stroke-width="2.5"/>'
    # the entrance on the left: glass doors and a navy curtain
    b += (f'<rect x="20" y="170" width="150" height="300" fill="{P["sky"]}" stroke="{INK}" stroke-width="{OUT}"/>'
          f'<path d="M95,170 v300" stroke="{WOOD_DARK}" stroke-width="6"/>'
          f'<rect x="8" y="150" width="174" height="28" rx="6" fill="{WOOD_DARK}" stroke="{INK}" stroke-width="{OUT}"/>')
    for i in range(4):
        b += f'<rect x="{14+i*41}" y="174" width="39" height="70" rx="4" fill="{P["navy"]}" stroke="{INK}" stroke-width="2.5"/>'
    b += '<circle cx="116" cy="206" r="12" fill="#ffffff" opacity="0.85"/>'
    # the key rack and a paper lantern on the wall behind the desk
    b += g("".join(field.desk_back(d)), 440, 400, 2.2)
    b += g(f'<circle cx="0" cy="-10" r="30" fill="{P["lemon"]}" opacity="0.35"/>'
           f'<rect x="-14" y="-30" width="28" height="40" rx="10" fill="{CREAM}" stroke="{INK}" stroke-width="2.5"/>'
           f'<path d="M-14,-16 h28 M-14,-2 h28" stroke="{CAPE}" stroke-width="2"/>', 250, 150, 2.0)
    # a potted plant in the right corner
    b += g(f'<ellipse cx="0" cy="22" rx="18" ry="4" fill="{INK}" opacity="0.18"/>'
           f'<path d="M-14,-4 L14,-4 L10,22 L-10,22 Z" fill="{P["orange"]}" stroke="{INK}" stroke-width="2"/>'
           f'<ellipse cx="-10" cy="-20" rx="10" ry="18" fill="{GRASS}" stroke="{INK}" stroke-width="2" transform="rotate(-25 -10 -20)"/>'
           f'<ellipse cx="10" cy="-20" rx="10" ry="18" fill="{GRASS}" stroke="{INK}" stroke-width="2" transform="rotate(25 10 -20)"/>'
           f'<ellipse cx="0" cy="-30" rx="9" ry="20" fill="{LEAF}" stroke="{INK}" stroke-width="2"/>', 596, 630, 2.0)
    return svg(640, 700, d.svg() + b)


def desk_front():
    import field
    d = field.Defs("desk_")
    body = g("".join(field.desk(d)), 440, 560, 2.3)
    return svg(640, 700, d.svg() + body)


def guest_figure(lifted):
    """The first guest, the game's traveller drawn at comic size; the lifted pose is the hop
    between steps (the shadow stays on the floor)."""
    import chars
    d = chars.Defs("sg_")
    parts = chars.figure(chars.GUESTS[0], "right", d)
    body = parts[0] + (g("".join(parts[1:]), 0, -4) if lifted else "".join(parts[1:]))
    return svg(90, 120, d.svg() + body, -45, -112)


END_SKY = ("#ffe6c2", "#fff8ea")  # top and bottom (at y = 700) of the end card's sky


def end_card():
    """The end card on the canvas; in wider and taller windows its sky and meadow go on as
    stretched fills (end_sky, end_grass), so its gradient runs over the same heights."""
    defs = (f'<linearGradient id="endsky" gradientUnits="userSpaceOnUse" x1="0" y1="-480" x2="0" y2="700">'
            f'<stop offset="0" stop-color="{END_SKY[0]}"/><stop offset="1" stop-color="{END_SKY[1]}"/>'
            f'</linearGradient>'
            f'<radialGradient id="rayfade" gradientUnits="userSpaceOnUse" cx="320" cy="380" r="330">'
            f'<stop offset="0.3" stop-color="#ffefcf" stop-opacity="1"/>'
            f'<stop offset="1" stop-color="#ffefcf" stop-opacity="0"/></radialGradient>')
    b = '<rect width="640" height="960" fill="url(#endsky)"/>'
    for i in range(24):
        a = i * math.pi / 12
        b += (f'<path d="M320,380 L{320+400*math.cos(a-0.06):.0f},{380+400*math.sin(a-0.06):.0f} '
              f'L{320+400*math.cos(a+0.06):.0f},{380+400*math.sin(a+0.06):.0f} z" fill="url(#rayfade)"/>')
    b += g(inn_building(False, True), 320, 700, 1.3)
    b += f'<rect y="700" width="640" height="260" fill="{GRASS}"/><path d="M0,700 h640" stroke="{INK}" stroke-width="3"/>'
    for x, y in ((120, 760), (520, 780), (300, 860), (40, 900), (580, 920)):
        b += (f'<circle cx="{x}" cy="{y}" r="10" fill="{ROSE}" stroke="{INK}" stroke-width="2"/>'
              f'<circle cx="{x+26}" cy="{y+14}" r="8" fill="{GOLD}" stroke="{INK}" stroke-width="2"/>')
    return svg(640, 960, b, defs=defs)


def sun():
    return svg(200, 200, f'<circle r="100" fill="url(#sun)"/><circle r="44" fill="#ffe48a" stroke="#f2b950" stroke-width="3"/>',
               -100, -100, defs=rad("sun", "#fff3b8", "#ffd27a"))


def far_inn():
    defs = rad("glow", "#fff3a0", "#fff3a0", 0.9)
    return svg(260, 230, f'<circle cx="0" cy="-60" r="120" fill="url(#glow)"/>' + g(inn_building(True, True), 0, 0, 0.6),
               -130, -190, defs=defs)


def rain(phase):
    b = ""
    for i in range(46):
        x = (i * 137 + phase * 23) % 660 - 10
        y = (i * 89 + phase * 57) % 720 - 20
        b += f'<path d="M{x},{y} l-8,26" stroke="#dbe8ff" stroke-width="3" stroke-linecap="round" opacity="0.75"/>'
    return svg(640, 700, b)


def steam():
    b = ""
    for i, x in enumerate((-18, 0, 18)):
        b += (f'<path d="M{x},0 q-12,-20 0,-40 q12,-20 0,-40" fill="none" stroke="#ffffff" '
              f'stroke-width="5" stroke-linecap="round" opacity="{0.8 - i*0.15}"/>')
    return svg(80, 100, b, -40, -90)


def photo():
    b = (f'<rect x="-150" y="-120" width="300" height="240" rx="10" fill="{WOOD_DARK}" stroke="{INK}" stroke-width="{OUT}"/>'
         f'<rect x="-134" y="-104" width="268" height="208" fill="#f4e2bd"/>')
    inner = inn_building(False, True)
    b += g(inner, 0, 92, 0.55)
    for i, x in enumerate((-100, -60, 60, 100)):
        col = (CAPE, LEAF, ROSE, TUNIC)[i]
        b += (f'<circle cx="{x}" cy="66" r="11" fill="{SKIN}" stroke="{INK}" stroke-width="2"/>'
              f'<rect x="{x-10}" y="76" width="20" height="22" rx="6" fill="{col}" stroke="{INK}" stroke-width="2"/>')
    b += f'<rect x="-134" y="-104" width="268" height="208" fill="#d9a55a" opacity="0.18"/>'
    return svg(320, 260, b, -160, -130)


def sparkle():
    b = ""
    for x, y, s in ((-60, -40, 1), (50, -70, 0.7), (70, 20, 0.8), (-40, 50, 0.6)):
        b += g(f'<path d="M0,-20 Q3,-3 20,0 Q3,3 0,20 Q-3,3 -20,0 Q-3,-3 0,-20 z" fill="{GOLD}" '
               f'stroke="{GOLD_DARK}" stroke-width="2"/>', x, y, s)
    return svg(200, 200, b, -100, -100)


def bang(col=CAPE):
    b = (f'<path d="M0,-46 l10,-14 l6,18 l18,-8 l-4,20 l20,4 l-16,12 l14,14 l-20,2 l2,20 l-16,-10 '
         f'l-10,18 l-6,-20 l-18,8 l6,-18 l-18,-6 l16,-10 l-10,-16 l20,0 z" fill="#fff" stroke="{INK}" stroke-width="2.5"/>'
         f'<text x="4" y="12" text-anchor="middle" font-size="40" font-weight="bold" font-family="DejaVu Sans, VL PGothic, sans-serif" '
         f'fill="{col}">!</text>')
    return svg(120, 140, b, -60, -70)


def key():
    b = (f'<circle cx="-70" cy="0" r="46" fill="{GOLD}" stroke="{INK}" stroke-width="4"/>'
         f'<circle cx="-70" cy="0" r="20" fill="#f9e7c6" stroke="{INK}" stroke-width="3"/>'
         f'<rect x="-26" y="-12" width="130" height="24" rx="10" fill="{GOLD}" stroke="{INK}" stroke-width="4"/>'
         f'<rect x="66" y="10" width="16" height="30" rx="4" fill="{GOLD}" stroke="{INK}" stroke-width="3"/>'
         f'<rect x="90" y="10" width="14" height="22" rx="4" fill="{GOLD}" stroke="{INK}" stroke-width="3"/>'
         f'<path d="M-90,-20 q10,-12 26,-10" stroke="#fff6c8" stroke-width="6" fill="none" stroke-linecap="round"/>'
         f'<circle cx="-70" cy="-42" r="7" fill="{CAPE}" stroke="{INK}" stroke-width="2.5"/>')
    return svg(240, 120, b, -120, -60)


def dust():
    b = ""
    for x, y, r in ((0, 0, 14), (20, -10, 10), (-18, -6, 9), (6, -22, 7)):
        b += f'<circle cx="{x}" cy="{y}" r="{r}" fill="#e8dccb" stroke="#bba88e" stroke-width="2" opacity="0.9"/>'
    return svg(80, 60, b, -40, -40)


def end_plate():
    return svg(600, 90, f'<rect x="-290" y="-40" width="580" height="80" rx="40" fill="{CREAM}" '
                        f'stroke="{INK}" stroke-width="4" opacity="0.95"/>', -300, -45)


def star():
    return svg(60, 60, f'<path d="M0,-26 L7,-8 L26,-8 L11,4 L17,24 L0,12 L-17,24 L-11,4 L-26,-8 L-7,-8 z" '
                       f'fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="2.5" stroke-linejoin="round"/>', -30, -30)


def page_bottom():
    """The caption area under each picture: a cream panel with a wooden edge."""
    b = (f'<rect width="640" height="260" fill="{CREAM_DEEP}"/>'
         f'<rect x="18" y="14" width="604" height="226" rx="26" fill="{CREAM}" stroke="{INK}" stroke-width="4"/>'
         f'<circle cx="594" cy="212" r="7" fill="{WOOD}" opacity="0.6"/>')
    return svg(640, 260, b)


def tap_mark():
    b = (f'<path d="M-16,-8 L0,8 L16,-8" fill="none" stroke="{WOOD_DARK}" stroke-width="5" '
         f'stroke-linecap="round" stroke-linejoin="round"/>')
    return svg(40, 30, b, -20, -15)


def balloon(w, h, tail="down"):
    """A speech balloon; its tail points down or, with tail="left", down to the left."""
    if tail == "left":
        b = (f'<path d="M{-w/2+24},{-h/2} h{w-48} q24,0 24,24 v{h-48} q0,24 -24,24 H{-w/2+46} '
             f'l-36,22 l8,-22 H{-w/2+24} q-24,0 -24,-24 v-{h-48} q0,-24 24,-24 z" fill="#fff" '
             f'stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')
    else:
        b = (f'<path d="M{-w/2+24},{-h/2} h{w-48} q24,0 24,24 v{h-48} q0,24 -24,24 h-{w/2-44} l-16,26 '
             f'l-8,-26 h-{w/2-28} q-24,0 -24,-24 v-{h-48} q0,-24 24,-24 z" fill="#fff" stroke="{INK}" stroke-width="3"/>')
    return svg(w + 8, h + 40, b, -w / 2 - 4, -h / 2 - 4)


# ---- the title's pictures --------------------------------------------------------------------
# The title is a village scene that lives: clouds drift, the inn's sign sways on its chains, the
# two keepers blink. The backdrop reaches far past the canvas so that tall and wide windows
# show more of the village instead of bars.

TITLE_SIGN_AT = (320, 538)  # where the sign hangs under the roof's ridge


def title_back():
    """The village round the inn: hills, cottages, trees, the road and the meadow, over the
    width of the widest window and down to the bottom of the tallest. The sky behind it and the
    inn are pictures of their own (see title_back_clip)."""
    b = ""
    # far hills on both sides, the near hill and the meadow
    b += (f'<path d="M-640,800 q180,-140 380,-70 q120,40 180,10 V1180 H-640 z" fill="{GRASS}" opacity="0.7"/>'
          f'<path d="M560,760 q200,-120 420,-40 q160,50 300,-10 V1180 H560 z" fill="{GRASS}" opacity="0.7"/>')
    b += (f'<path d="M-640,800 q300,-90 640,-40 q330,50 640,-40 q300,-60 640,20 V1180 H-640 z" fill="{GRASS}"/>'
          f'<path d="M-640,900 h1920 V1190 H-640 z" fill="{GRASS_DARK}"/>'
          f'<path d="M-640,900 h1920" stroke="{LEAF}" stroke-width="4" opacity="0.6"/>')
    # neighbours' cottages on the far hills (seen in wide windows)
    for hx, hy, s_, roof in ((-400, 790, 0.55, P["blue"]), (-170, 770, 0.4, P["orange"]),
                             (880, 770, 0.5, P["leaf"]), (1050, 800, 0.42, P["purple"])):
        b += g(f'<ellipse cx="0" cy="2" rx="90" ry="10" fill="{INK}" opacity="0.12"/>'
               f'<rect x="-70" y="-110" width="140" height="110" fill="{CREAM}" stroke="{INK}" stroke-width="4"/>'
               f'<path d="M-90,-106 L0,-180 L90,-106 z" fill="{roof}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
               f'<rect x="-48" y="-80" width="36" height="34" rx="6" fill="{P["lemon"]}" stroke="{INK}" stroke-width="3"/>'
               f'<rect x="14" y="-64" width="34" height="64" rx="14" fill="{WOOD_DARK}" stroke="{INK}" stroke-width="3"/>',
               hx, hy, s_)
    # trees at the village's edges (seen in wide windows)
    for tx, ty, s in ((-330, 860, 1.3), (-180, 820, 0.9), (820, 860, 1.2), (980, 820, 0.9), (-40, 880, 0.8), (690, 890, 0.8)):
        b += g(f'<ellipse cx="0" cy="10" rx="34" ry="8" fill="{INK}" opacity="0.15"/>'
               f'<rect x="-9" y="-34" width="18" height="44" fill="{WOOD_DARK}" stroke="{INK}" stroke-width="2.5"/>'
               f'<circle cx="0" cy="-70" r="44" fill="{LEAF}" stroke="{INK}" stroke-width="3"/>'
               f'<circle cx="-16" cy="-82" r="10" fill="#a6dcae"/>', tx, ty, s)
    b += (f'<path d="M292,852 q-20,200 -120,340 H468 q-100,-140 -120,-340 z" fill="{WOOD_LIGHT}" stroke="{INK}" stroke-width="2"/>')
    b += f'<ellipse cx="320" cy="852" rx="190" ry="16" fill="{INK}" opacity="0.18"/>'
    flowers = [(60, 930), (590, 940), (250, 960), (-200, 950), (-420, 1000), (860, 960), (1040, 1010),
               (120, 1080), (470, 1120), (-120, 1140), (760, 1130), (980, 1150)]
    for x, y in flowers:
        b += (f'<circle cx="{x}" cy="{y}" r="9" fill="{ROSE}" stroke="{INK}" stroke-width="2"/>'
              f'<circle cx="{x+22}" cy="{y+8}" r="7" fill="{GOLD}" stroke="{INK}" stroke-width="2"/>')
    return svg(1760, 540, b, -560, 650)


def mix_hex(a, b, t):
    a = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02x%02x%02x" % tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def stretch_fill(top, bottom=None, under=0):
    """A tiny picture of a flat colour or a vertical gradient, stretched by its clip over a
    margin: costs almost nothing to raster however large it is shown. `under` more units of
    the bottom colour go on below the 16 the clip stretches: a stretched picture's edge fades
    out over its last pixels, so the one drawn over it (the ground) should hide that edge."""
    if bottom:
        b = f'<rect width="16" height="16" fill="url(#f)"/>'
        d = lin("f", top, bottom)
    else:
        b, d = f'<rect width="16" height="16" fill="{top}"/>', ""
    if under:
        b += f'<rect y="16" width="16" height="{under}" fill="{bottom or top}"/>'
    return svg(16, 16 + under, b, defs=d)


def continued_sky(above, top, bottom, page_h, horizon):
    """The margin beside a page whose sky runs from `top` at its top edge to `bottom` at
    `page_h` (a gradient of the page's own): stretched from the window's top (480 above the
    page) to the horizon, it meets the page's sky row by row and deepens to `above` over it.
    The gradient runs past the picture's foot to where the page's would end."""
    span = horizon + 480.0
    h = 16 * (page_h + 480) / span
    d = (f'<linearGradient id="f" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="{h:.3f}">'
         f'<stop offset="0" stop-color="{above}"/>'
         f'<stop offset="{480 / (page_h + 480.0):.4f}" stop-color="{top}"/>'
         f'<stop offset="1" stop-color="{bottom}"/></linearGradient>')
    # on past the horizon, under the ground (see stretch_fill)
    return svg(16, 20, f'<rect width="16" height="20" fill="url(#f)"/>', defs=d)


TITLE_SKY = ("#a9dcf8", "#fff1d6", -480, 900)  # top colour, bottom colour, and their heights


def title_sky(x, y, w, h):
    """A piece of the title's sky at its own size: the pieces share one gradient by height, so
    they join without a seam. Only what some window shape shows is drawn: the band behind the
    village for wide windows and the column above the canvas for tall ones."""
    top, bottom, y0, y1 = TITLE_SKY
    defs = (f'<linearGradient id="sky" gradientUnits="userSpaceOnUse" x1="0" y1="{y0}" x2="0" y2="{y1}">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')
    return svg(w, h, f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="url(#sky)"/>', x, y, defs=defs)


def title_sun():
    return svg(260, 260, '<circle r="120" fill="url(#tsun)"/>', -130, -130,
               defs=rad("tsun", "#fff7c8", "#ffe29a"))


def title_inn():
    return svg(380, 390, g(inn_building(False, True, sign=False, floors=2), 0, 0, 1.1), -190, -380)


def title_cloud(s):
    return svg(200 * s, 90 * s, cloud(0, 0, s), -100 * s, -50 * s)


def title_sign():
    return svg(200, 80, inn_sign(), -100, -20)


def logo():
    letters, width = lettering("vako", "#ffb36b", "#e0685a", "logof")
    s = 1.25
    b = (f'<rect x="-230" y="-110" width="460" height="220" rx="46" fill="{CREAM}" stroke="{INK}" stroke-width="6"/>'
         f'<rect x="-214" y="-94" width="428" height="188" rx="36" fill="none" stroke="{WOOD_LIGHT}" stroke-width="4" '
         f'stroke-dasharray="2 10" stroke-linecap="round"/>'
         + g(letters, -width * s / 2, -66, s) +
         f'<path d="M-160,-96 q-30,-40 10,-60 q20,30 -10,60 z" fill="{LEAF}" stroke="{INK}" stroke-width="3"/>'
         f'<path d="M196,-104 L206,-80 L232,-78 L212,-62 L218,-36 L196,-50 L174,-36 L180,-62 L160,-78 L186,-80 z" '
         f'fill="{GOLD}" stroke="{INK}" stroke-width="3"/>')
    return svg(480, 300, b, -240, -170)


def start_plate():
    b = (f'<rect x="-200" y="-46" width="400" height="92" rx="46" fill="{WOOD}" stroke="{INK}" stroke-width="5"/>'
         f'<rect x="-188" y="-36" width="376" height="40" rx="20" fill="{WOOD_LIGHT}" opacity="0.7"/>')
    return svg(410, 100, b, -205, -50)


def round_button(on):
    face = "#8fd0a8" if on else "#c9c2b8"
    b = (f'<circle r="42" fill="{face}" stroke="{INK}" stroke-width="4"/>'
         f'<path d="M-20,-10 h12 l16,-14 v48 l-16,-14 h-12 z" fill="#fff" stroke="{INK}" stroke-width="3" '
         f'stroke-linejoin="round"/>')
    if on:
        b += (f'<path d="M14,-10 q8,10 0,20 M20,-18 q16,18 0,36" fill="none" stroke="#fff" stroke-width="4" '
              f'stroke-linecap="round"/>')
    else:
        b += f'<path d="M12,-12 l18,18 M30,-12 l-18,18" stroke="{CAPE}" stroke-width="5" stroke-linecap="round"/>'
    return svg(92, 92, b, -46, -46)


def promo_frame():
    b = (f'<rect x="-64" y="-64" width="128" height="128" rx="24" fill="#fff" stroke="{INK}" stroke-width="4"/>'
         # the label's strip follows the frame's rounded foot
         f'<path d="M-64,36 H64 V40 A24,24 0 0 1 40,64 H-40 A24,24 0 0 1 -64,40 Z" fill="{ROSE}" stroke="{INK}" '
         f'stroke-width="4" stroke-linejoin="round"/>')
    return svg(136, 136, b, -68, -68)


def promo_gal(i):
    """Four little app pictures shown in the promotion button."""
    cols = ((SKY_DAY, CAPE), ("#ffd6e6", LEAF), ("#e6f4d0", GRAN_SHAWL), ("#fff0c0", TUNIC))[i]
    b = f'<rect x="-56" y="-56" width="112" height="88" rx="18" fill="{cols[0]}"/>'
    if i == 0:
        b += g(f'<circle r="24" fill="{cols[1]}" stroke="{INK}" stroke-width="3"/>' + face("happy", (-9, 9), -4, 0, 8, r=3, mouth_w=6), 0, -10)
    elif i == 1:
        b += (f'<path d="M0,18 q-40,-26 -26,-44 q14,-16 26,4 q12,-20 26,-4 q14,18 -26,44 z" fill="{ROSE}" '
              f'stroke="{INK}" stroke-width="3"/>')
    elif i == 2:
        b += (f'<rect x="-26" y="-30" width="52" height="44" rx="6" fill="{cols[1]}" stroke="{INK}" stroke-width="3"/>'
              f'<path d="M-34,-30 L0,-48 L34,-30 z" fill="{CAPE}" stroke="{INK}" stroke-width="3"/>')
    else:
        b += (f'<circle cx="0" cy="-10" r="26" fill="{GOLD}" stroke="{INK}" stroke-width="3"/>'
              f'<text x="0" y="0" text-anchor="middle" font-size="30" font-family="DejaVu Sans, VL PGothic, sans-serif" font-weight="bold" fill="{INK}">G</text>')
    return svg(120, 100, b, -60, -60)


def loading_mark():
    b = ""
    for i in range(8):
        a = i * math.pi / 4
        b += (f'<circle cx="{34*math.cos(a):.1f}" cy="{34*math.sin(a):.1f}" r="{4+i*0.9:.1f}" fill="{WOOD}" '
              f'opacity="{0.3+i*0.09:.2f}"/>')
    return svg(100, 100, b, -50, -50)


def loading_back():
    return svg(840, 1360, f'<rect x="-100" y="-200" width="840" height="1360" fill="{CREAM_DEEP}" opacity="0.85"/>',
               -100, -200)


# ---- clip definitions ------------------------------------------------------------------------

def merge_keys(keys):
    """Keys given in several lists may share a frame: one key per frame, sorted."""
    by_frame = {}
    for k in keys:
        by_frame.setdefault(k["frame"], {}).update(k)
    return [by_frame[f] for f in sorted(by_frame)]


def pic(name, path, x=0, y=0, frames=None, keys=None, **kw):
    d = {"name": name, "kind": "picture", "picture": path, "x": x, "y": y}
    if frames:
        d["frames"] = list(frames)
    if keys:
        d["keys"] = merge_keys(keys)
    d.update(kw)
    return d


def text(name, s, x, y, w, h, size=30, frames=None, color=INK, align="left", keys=None, **kw):
    d = {"name": name, "kind": "text", "text": s, "x": x, "y": y, "width": w, "height": h,
         "size": size, "color": color, "align": align, "multiline": True, "wordWrap": True, "leading": 10}
    if frames:
        d["frames"] = list(frames)
    if keys:
        d["keys"] = keys
    d.update(kw)
    return d


def eased(ease, t):
    return {"linear": t, "in": t * t, "out": 1 - (1 - t) ** 2,
            "inout": 2 * t * t if t < 0.5 else 1 - 2 * (1 - t) ** 2}.get(ease, 0.0)


def value_at(child, prop, frame):
    """The value a child's keys give a numeric property on a frame (as the player does)."""
    keys = sorted((k for k in child.get("keys", []) if prop in k), key=lambda k: k["frame"])
    v = child.get(prop, 0 if prop in ("x", "y", "rotation") else 1)
    for i, k in enumerate(keys):
        if k["frame"] > frame:
            break
        v = k[prop]
        nxt = keys[i + 1] if i + 1 < len(keys) else None
        if nxt and nxt["frame"] > frame:
            t = (frame - k["frame"]) / (nxt["frame"] - k["frame"])
            v = k[prop] + (nxt[prop] - k[prop]) * eased(k.get("ease", "hold"), t)
    return v


# Each page slides in from the right over the last one; its figures ride with it.
PAGES = {"p2": (119, 129), "p3": (250, 260), "p4": (293, 303), "p5": (409, 415), "p6": (421, 431),
         "p7": (467, 477)}


def slide_offset(page, frame):
    start, end = PAGES[page]
    if frame >= end:
        return 0
    return round(640 * (1 - eased("out", (frame - start) / (end - start))), 2)


def on_page(page, child):
    """Bakes the page's slide into a child's x, frame by frame, so that it moves exactly with
    its page; its own x keys from the page's rest on are kept as written."""
    start, rest = PAGES[page]
    first = child.get("frames", [start])[0]
    assert first >= start, child["name"] + " shows before its page"
    if first >= rest:
        return child
    original = dict(child)
    keys = child.get("keys", [])
    later = [k for k in keys if "x" not in k or k["frame"] >= rest]
    inside = [{p: v for p, v in k.items() if p != "x"} for k in keys if "x" in k and k["frame"] < rest]
    baked, prev = [], None
    for f in range(first, rest):
        x = round(value_at(original, "x", f) + slide_offset(page, f), 2)
        if x != prev:
            baked.append({"frame": f, "x": x})
            prev = x
    if not any("x" in k and k["frame"] == rest for k in keys):
        ease = "hold"
        for k in sorted((k for k in keys if "x" in k), key=lambda k: k["frame"]):
            if k["frame"] < rest:
                ease = k.get("ease", "hold")
        assert ease in ("hold", "linear"), child["name"] + ": an eased move across the slide's end"
        baked.append({"frame": rest, "x": round(value_at(original, "x", rest), 2), "ease": ease})
    child["keys"] = merge_keys(baked + [k for k in inside if len(k) > 1] + later)
    return child


def walk_keys(first, last, poses, every, start_pose=0):
    return [{"frame": f, "picture": poses[(start_pose + (f - first) // every) % len(poses)]}
            for f in range(first, last + 1, every)]


# (page, first and last frame shown, sky or wall (top, bottom), horizon y, ground or floor)
# The rain page's sky (scene_rain_inn): its gradient over the page's 700 units, and the storm's
# darker blue it deepens into above the page, so that its surroundings carry it on unbroken.
RAIN_SKY = (P["navy"], P["blue_dark"], P["grey"], 700)
SURROUNDS = [("p1", 1, 128, ("#ffd9a8", "#ffeecf"), 540, GRASS),
             ("p2", 129, 259, RAIN_SKY, 560, "#6f8f62"),
             ("p3", 260, 302, ("#e9c38f", "#d8a66e"), 470, WOOD),
             ("p4", 303, 414, ("#e9c38f", "#d8a66e"), 520, WOOD),
             ("p5", 415, 430, ("#f9e7c6", None), 1440, None),
             ("p6", 431, 476, ("#bfe6ff", "#fff4d6"), 580, GRASS),
             ("p7", 477, 538, ("#f6dfb8", None), 470, WOOD_LIGHT)]


UNDER_REACH = 40  # how far the surroundings' copy under the pages reaches in under their edges

STORY_PAUSES = (116, 117, 118, 248, 249, 291, 292, 382, 401, 408, 418, 419, 420, 465, 466, 494)


def horizon_line(name, x, w, y, frames, keys=None):
    """The ink line along a ground's top edge (3 units, as the pages draw theirs) beside a page."""
    d = {"name": name, "kind": "shape", "x": x, "y": y - 1, "width": w, "height": 3, "fill": INK, "radius": 0,
         "frames": list(frames)}
    if keys:
        d["keys"] = keys
    return d


def story_clip():
    S = "story/"
    ch = []
    walk = [S + f"hero_walk{i}.svg" for i in (1, 2, 3, 4)]
    # on screens of another shape the margins show the page's paper, not black
    ch.append({"name": "paper", "kind": "shape", "x": -640, "y": -480, "width": 1920, "height": 1920,
               "fill": CREAM_DEEP, "radius": 0})
    # the paper round the panel, under everything: the surroundings over it hide the margins
    for name, x, y, w, h in (("matLeft", -640, -480, 640, 1184), ("matRight", 640, -480, 640, 1184),
                             ("matTop", 0, -480, 640, 480)):
        ch.append({"name": name, "kind": "shape", "x": x, "y": y, "width": w, "height": h,
                   "fill": CREAM_DEEP, "radius": 0, "frames": [1, 505]})
    # A stretched picture's edge fades out over its last pixels: where the surroundings meet a
    # page, a copy of them under the pages, reaching in under the page's edge, shows through
    # that fade instead of a seam of paper.
    for name, first, last, sky, horizon, ground in SURROUNDS:
        kw = dict(frames=(first, last))
        for x in (-640, 640 - UNDER_REACH):
            ch.append(pic("beneath" + name[1:], S + name + "_around_sky.svg", x, -480,
                          scaleX=(640 + UNDER_REACH) / 16.0, scaleY=(horizon + 480) / 16.0, **kw))
            if ground:
                ch.append(pic("beneath" + name[1:], S + name + "_around_ground.svg", x, horizon,
                              scaleX=(640 + UNDER_REACH) / 16.0, scaleY=(1440 - horizon) / 16.0, **kw))
        ch.append(pic("beneath" + name[1:], S + name + "_around_top.svg", 0, -480, scaleX=40,
                      scaleY=(480 + UNDER_REACH) / 16.0, **kw))
    # scene 1: the road at sunset; the hero walks in, stands, is hungry, sees the far inn
    ch.append(pic("p1", S + "road.svg", frames=(1, 129)))
    ch.append(pic("p1sun", S + "sun.svg", 470, 300, frames=(1, 129),
                  keys=[{"frame": 2, "y": 300, "ease": "linear"}, {"frame": 100, "y": 345}]))
    ch.append(pic("p1farInn", S + "far_inn.svg", 500, 500, frames=(118, 129)))
    ch.append(sign_text("p1sign", 500, 500, 0.6, True, (118, 129)))
    ch.append(pic("p1spark", S + "sparkle.svg", 450, 340, frames=(118, 129)))
    ch.append(pic("p1hero", walk[0], -140, 640, frames=(1, 129),
                  keys=[{"frame": 2, "x": -140, "ease": "linear"}, {"frame": 100, "x": 240}]
                  + walk_keys(2, 100, walk, 3)
                  + [{"frame": 101, "picture": S + "hero_look.svg"},
                     {"frame": 117, "picture": S + "hero_tummy.svg"},
                     {"frame": 118, "picture": S + "hero_point.svg"}]))
    ch.append(pic("p1tummy", S + "balloon_tummy.svg", 380, 490, frames=(117, 117)))
    ch.append(text("tummyText", "ぐう〜", 310, 464, 140, 50, size=32, frames=(117, 117), align="center", color=CAPE))
    # scene 2: the old inn in the rain
    p2 = [pic("p2", S + "rain_inn.svg", frames=(119, 260)),
          sign_text("p2sign", 330, 600, 1.6, True, (119, 260)),
          pic("p2door", S + "door_ajar.svg", 330, 600, frames=(215, 260),
              keys=[{"frame": 218, "picture": S + "door_open.svg"}]),
          pic("p2granny", S + "granny_lantern_happy.svg", 330, 600, frames=(219, 260),
              keys=[{"frame": 219, "alpha": 0, "scaleX": 0.78, "scaleY": 0.78, "x": 330, "y": 600, "ease": "linear"},
                    {"frame": 222, "alpha": 1, "ease": "out"},
                    {"frame": 232, "x": 450, "y": 672, "scaleX": 1, "scaleY": 1}]),
          pic("p2hero", walk[0], -120, 660, frames=(130, 260),
              keys=[{"frame": 130, "x": -120, "ease": "linear"}, {"frame": 172, "x": 170}]
              + walk_keys(130, 172, walk, 2)
              + [{"frame": 173, "picture": S + "hero_sad.svg"},
                 {"frame": 196, "picture": S + "hero_wet_surprised.svg"},
                 {"frame": 215, "picture": S + "hero_wet_sad.svg"},
                 {"frame": 249, "picture": S + "hero_wet_happy.svg"}]),
          pic("p2bang", S + "bang.svg", 240, 360, frames=(197, 214))]
    rain_keys = [{"frame": f, "picture": S + ("rain_a.svg" if (f // 2) % 2 == 0 else "rain_b.svg")}
                 for f in range(150, 247, 2)]
    rain_fade = [{"frame": 150, "alpha": 0, "ease": "linear"}, {"frame": 165, "alpha": 1}] + rain_keys
    p2.append(pic("p2rain", S + "rain_a.svg", frames=(150, 260), keys=[dict(k) for k in rain_fade]))
    ch += [on_page("p2", c) for c in p2]
    # scene 3: by the fire, the two at the table (behind it, as sitters are)
    p3 = [pic("p3", S + "fire.svg", frames=(250, 303)),
          pic("p3hero", S + "hero_happy.svg", 262, 566, frames=(250, 303), scaleX=0.8, scaleY=0.8,
              keys=[{"frame": 292, "picture": S + "hero_jump.svg", "y": 526}]),
          pic("p3granny", S + "granny_happy.svg", 548, 580, frames=(250, 303), scaleX=0.85, scaleY=0.85,
              keys=[{"frame": 291, "picture": S + "granny_sad.svg"}]),
          pic("p3table", S + "fire_table.svg", frames=(250, 303)),
          pic("p3steam", S + "steam.svg", 320, 536, frames=(262, 303),
              keys=[{"frame": f, "y": 536 - (f % 12), "alpha": 1 - (f % 12) / 16} for f in range(262, 289, 3)]),
          pic("p3bang", S + "bang.svg", 340, 300, frames=(292, 303))]
    ch += [on_page("p3", c) for c in p3]
    # scene 4: the old photograph
    p4 = [pic("p4", S + "photo_room.svg", frames=(293, 419)),
          pic("p4granny", S + "granny_sad.svg", 480, 650, frames=(293, 419), scaleX=1.05, scaleY=1.05,
              keys=[{"frame": 402, "picture": S + "granny_surprised.svg"}]),
          pic("p4hero", S + "hero_sad.svg", 150, 680, frames=(293, 419),
              keys=[{"frame": 386, "picture": S + "hero_jump_determined.svg", "y": 680, "ease": "out"},
                    {"frame": 391, "y": 640, "ease": "in"}, {"frame": 396, "y": 680},
                    {"frame": 396, "picture": S + "hero_fist.svg"}]),
          {"name": "p4photo", "kind": "clip", "clip": "StoryPhoto", "x": 310, "y": 250, "frames": [303, 419],
              "keys": [{"frame": 303, "scaleX": 0.2, "scaleY": 0.2, "alpha": 0, "rotation": -20, "ease": "out"},
                    {"frame": 320, "scaleX": 1, "scaleY": 1, "alpha": 1, "rotation": -4}]},
          pic("p4spark", S + "sparkle.svg", 150, 380, frames=(388, 419)),
          pic("p4bang", S + "bang.svg", 560, 360, frames=(402, 419))]
    ch += [on_page("p4", c) for c in p4]
    # scene 5: the key passes from her hand to his
    kx, ky = KEY_AT
    p5 = [pic("p5", S + "key_scene.svg", frames=(409, 432)),
          pic("p5glow", S + "key_glow.svg", kx, ky, frames=(414, 432),
              keys=[{"frame": 414, "alpha": 0, "scaleX": 0.5, "scaleY": 0.5, "ease": "out"},
                    {"frame": 417, "alpha": 1, "scaleX": 1, "scaleY": 1}]),
          pic("p5hands", S + "key_hands.svg", frames=(409, 432)),
          pic("p5key", S + "key.svg", kx, ky, frames=(409, 432), scaleX=1.3, scaleY=1.3, rotation=-14),
          pic("p5fingers", S + "key_fingers.svg", frames=(409, 432)),
          pic("p5spark", S + "sparkle.svg", kx + 20, ky - 30, frames=(416, 432), scaleX=1.8, scaleY=1.8),
          # their faces in round insets: hers kind as she gives, his resolute as he promises
          pic("p5granFace", S + "inset_granny_happy.svg", 112, 118, frames=(409, 432)),
          pic("p5heroFace", S + "inset_hero_happy.svg", 528, 118, frames=(409, 432),
              keys=[{"frame": 420, "picture": S + "inset_hero_determined.svg"}])]
    ch += [on_page("p5", c) for c in p5]
    # scene 6: the next morning
    p6 = [pic("p6", S + "morning.svg", frames=(421, 478)),
          sign_text("p6sign", 380, 610, 1.1, True, (421, 478)),
          pic("p6sun", S + "sun.svg", 110, 470, frames=(421, 478),
              keys=[{"frame": 431, "y": 470, "ease": "out"}, {"frame": 452, "y": 160}]),
          pic("p6hero", S + "hero_broom_happy.svg", 170, 660, frames=(421, 478),
              keys=[{"frame": f, "rotation": (4 if (f // 6) % 2 else -4)} for f in range(432, 457, 6)]
              + [{"frame": 458, "rotation": 0}, {"frame": 466, "picture": S + "hero_broom_determined.svg"}]),
          pic("p6dust", S + "dust.svg", 290, 660, frames=(436, 457),
              keys=[{"frame": f, "x": 290 + (f % 18) * 2, "alpha": 1 - (f % 18) / 20} for f in range(436, 458, 3)])]
    ch += [on_page("p6", c) for c in p6]
    # scene 7: the first guest walks into the lobby
    guest = [S + "guest.svg", S + "guest_hop.svg"]
    p7 = [pic("p7", S + "desk.svg", frames=(467, 505)),
          pic("p7hero", S + "hero_happy_inn.svg", 440, 590, frames=(467, 505), scaleX=0.95, scaleY=0.95),
          pic("p7desk", S + "desk_front.svg", frames=(467, 505)),
          pic("p7guest", guest[0], -80, 670, frames=(478, 505), scaleX=2.6, scaleY=2.6,
              keys=[{"frame": 478, "x": -80, "ease": "linear"}, {"frame": 490, "x": 190}]
              + walk_keys(478, 490, guest, 2) + [{"frame": 491, "picture": guest[0]}]),
          pic("p7spark", S + "sparkle.svg", 430, 250, frames=(494, 505))]
    ch += [on_page("p7", c) for c in p7]
    for side in ("left", "right", "top"):
        ch.append(pic("band", S + "p1_band_" + side + ".svg", frames=(1, 505),
                      keys=[{"frame": first, "picture": S + name + "_band_" + side + ".svg"}
                            for name, first, *_ in SURROUNDS if first <= 505]))
    ch.append(pic("mat", S + "frame_mat.svg", frames=(1, 505)))
    # Around each page, once it rests, its scene goes on into the window's margins, over the
    # paper that keeps the pages inside their frame: its sky (or wall) above its horizon and
    # its ground (or floor) below, as stretched fills beside, above and below the panels.
    for name, first, last, sky, horizon, ground in SURROUNDS:
        kw = dict(frames=(first, last))
        for x in (-640, 640):
            ch.append(pic("around" + name[1:], S + name + "_around_sky.svg", x, -480, scaleX=40,
                          scaleY=(horizon + 480) / 16.0, **kw))
            if ground:
                ch.append(pic("around" + name[1:], S + name + "_around_ground.svg", x, horizon, scaleX=40,
                              scaleY=(1440 - horizon) / 16.0, **kw))
        ch.append(pic("around" + name[1:], S + name + "_around_top.svg", 0, -480, scaleX=40, scaleY=30, **kw))
        ch.append(pic("around" + name[1:], S + name + ("_around_ground.svg" if ground else "_around_sky.svg"), 0, 960,
                      scaleX=40, scaleY=30, **kw))
    # the ground's dark edge as a shape: drawn into a stretched picture it would blur into a band
    for name, first, last, sky, horizon, ground in SURROUNDS:
        if ground:
            for x in (-640, 640):
                ch.append(horizon_line("aroundEdge", x, 640, horizon, frames=(first, last)))
    # and the rain goes on falling over the rain page's surroundings, as it falls on the page
    for x, y in ((-640, -700), (-640, 0), (-640, 700), (640, -700), (640, 0), (640, 700), (0, -700), (0, 960)):
        ch.append(pic("aroundRain", S + "rain_a.svg", x, y, frames=(150, 259), keys=[dict(k) for k in rain_fade]))
    # the lightning lights up the whole scene round the caption panel, its margins too
    ch.append({"name": "flash", "kind": "shape", "x": -640, "y": -480, "width": 1920, "height": 1920,
               "fill": "#ffffff", "radius": 0, "frames": [196, 204],
               "keys": [{"frame": 196, "alpha": 0.95, "ease": "in"}, {"frame": 198, "alpha": 0.2},
                        {"frame": 199, "alpha": 0.8, "ease": "in"}, {"frame": 204, "alpha": 0}]})
    # the caption panel under the pictures (scenes 1 to 7)
    ch.append(pic("panel", S + "page_bottom.svg", 0, 700, frames=(1, 505)))
    # lines break only at the spaces between words
    captions = [
        ("c1", "ぼくは　たびの　ぼうけんしゃ。", 30, 115),
        ("c2", "きょうの　とまる　ところを\nさがしてるんだ。", 116, 116),
        ("c3", "おなかも　ぺこぺこ……。", 117, 117),
        ("c4", "あれ？　あんなところに　やどが！", 118, 129),
        ("c5", "おばあさん「まあまあ、\nずぶぬれじゃないか。おはいり」", 248, 248),
        ("c6", "ぼく「たすかった〜！」", 249, 260),
        ("c7", "おばあさん「このやども\nきょうで　おしまいなんだよ」", 291, 291),
        ("c8", "ぼく「えっ！？」", 292, 303),
        ("c9", "おばあさん「むかしは\nおきゃくさんで\nいっぱいだったのにねえ」", 382, 400),
        ("c10", "ぼく「……ぼくに\nやらせて　ください！」", 401, 407),
        ("c11", "おばあさん「あんたが？」", 408, 417),
        ("c12", "おばあさん「ふふ、いいよ。\nこのカギを　あげよう」", 418, 418),
        ("c13", "おばあさん「おきゃくさんを\nたいせつにね」", 419, 419),
        ("c14", "ぼく「はい！\nまかせて　ください！」", 420, 432),
        ("c15", "つぎの　あさ。\nぼくの　やどやが　はじまった。", 465, 465),
        ("c16", "おかねは　すこし。\nへやは　ふたつだけ。\nでも　やる気は　いっぱい！", 466, 478),
        ("c17", "ぼく「いらっしゃいませ！」", 494, 505),
    ]
    for name, s, a, b in captions:
        # no fade-in: a caption's first frame is usually a pause, where it must already read
        ch.append(text(name, s, 48, 740, 544, 190, size=32, frames=(a, b)))
    # the little arrow that says "tap"
    for f in STORY_PAUSES:
        ch.append(pic("tapMark", S + "tap_mark.svg", 596, 920, frames=(f, f)))
    # scene 8: the end card over the whole window
    fade_in = [{"frame": 495, "alpha": 0, "ease": "linear"}, {"frame": 503, "alpha": 1}]
    ch.append(pic("p8sky", S + "end_sky.svg", -640, -480, frames=(495, 538), scaleX=120, scaleY=73.75,
                  keys=fade_in))
    ch.append(pic("p8grass", S + "end_grass.svg", -640, 700, frames=(495, 538), scaleX=120, scaleY=46.25,
                  keys=fade_in))
    ch.append(horizon_line("horizon8", -640, 1920, 700, frames=(495, 538), keys=[dict(k) for k in fade_in]))
    ch.append(pic("p8", S + "end_card.svg", frames=(495, 538), keys=fade_in))
    ch.append(sign_text("p8sign", 320, 700, 1.3, False, (495, 538), keys=[dict(k) for k in fade_in]))
    ch.append(pic("logo8", "title/logo.svg", 320, 230, frames=(495, 538),
                  keys=[{"frame": 495, "y": -200, "rotation": -8, "ease": "out"},
                        {"frame": 508, "y": 230, "rotation": 3, "ease": "inout"},
                        {"frame": 516, "rotation": -2, "ease": "inout"}, {"frame": 522, "rotation": 0}]))
    for i, (x, y) in enumerate(((90, 120), (560, 90), (540, 420), (100, 450))):
        ch.append(pic(f"star8{i}", S + "star.svg", x, y, frames=(500 + i * 2, 538),
                      keys=[{"frame": 500 + i * 2, "scaleX": 0, "scaleY": 0, "ease": "out"},
                            {"frame": 506 + i * 2, "scaleX": 1.2, "scaleY": 1.2, "ease": "inout"},
                            {"frame": 520 + i * 2, "scaleX": 0.8, "scaleY": 0.8}]))
    ch.append(pic("endPlate", S + "end_plate.svg", 320, 820, frames=(504, 538),
                  keys=[{"frame": 504, "alpha": 0, "ease": "out"}, {"frame": 510, "alpha": 1}]))
    ch.append(text("c18", "さあ、やどやさんの　はじまりです！", 40, 801, 560, 50, size=30, frames=(506, 538),
                   align="center", keys=[{"frame": 506, "alpha": 0, "ease": "out"}, {"frame": 512, "alpha": 1}]))
    ch.append({"name": "fade", "kind": "shape", "x": -640, "y": -480, "width": 1920, "height": 1920,
               "fill": CREAM, "radius": 0, "frames": [526, 538],
               "keys": [{"frame": 526, "alpha": 0, "ease": "in"}, {"frame": 538, "alpha": 1}]})
    return {"frames": 538, "children": ch}


TITLE_LOOP = 2880  # 2 minutes: the clouds take that long to go round once
CLOUD_SPAN = (-680, 1320)  # where a cloud comes round again: outside the widest window


def drift(first_x, rounds=1):
    """Keys that carry a cloud rightwards `rounds` times across the whole sky in one loop of the
    title and bring it round again while it is out of sight; so frame 1 follows the last frame
    without a jump."""
    lo, hi = CLOUD_SPAN
    span = hi - lo
    speed = span * rounds / TITLE_LOOP
    def at(f):
        return lo + ((first_x - lo) + speed * (f - 1)) % span
    keys, start = [], 1
    for f in range(2, TITLE_LOOP + 2):
        if f == TITLE_LOOP + 1 or at(f) < at(f - 1):  # wraps, or the loop ends
            keys.append({"frame": start, "x": round(at(start), 2), "ease": "linear"})
            if f - 1 > start:
                keys.append({"frame": f - 1, "x": round(at(f - 1), 2)})
            start = f
    return keys


def blink_keys(pic_open, pic_shut, at):
    keys = [{"frame": 1, "picture": pic_open}]
    for f in at:
        keys += [{"frame": f, "picture": pic_shut}, {"frame": f + 3, "picture": pic_open}]
    return keys


def title_back_clip():
    T = "title/"
    sx, sy = TITLE_SIGN_AT
    sway = []
    for f in range(1, TITLE_LOOP + 1, 48):
        sway.append({"frame": f, "rotation": -3 if (f // 48) % 2 == 0 else 3, "ease": "inout"})
    sway.append({"frame": TITLE_LOOP, "rotation": -3})
    return {"frames": TITLE_LOOP, "children": [
        # the sky over the whole of any window, then the sun and the drifting clouds
        pic("sky", T + "sky_wide.svg"),
        pic("skyTop", T + "sky_top.svg"),
        pic("sun", T + "sun.svg", 520, 150),
        pic("cloud1", T + "cloud_big.svg", 110, 120, keys=drift(110)),
        pic("cloud2", T + "cloud_small.svg", 420, 250, keys=drift(420, 2)),
        pic("cloud3", T + "cloud_small.svg", -300, 60, keys=drift(-300)),
        pic("cloud4", T + "cloud_big.svg", 900, 330, keys=drift(900)),
        pic("village", T + "back.svg"),
        pic("inn", T + "inn.svg", 320, 850),
        pic("sign", T + "sign.svg", sx, sy, scaleX=1.1, scaleY=1.1, keys=sway),
        pic("hero", T + "hero_happy.svg", 118, 895, scaleX=0.6, scaleY=0.6,
            keys=blink_keys(T + "hero_happy.svg", T + "hero_blink.svg", range(70, TITLE_LOOP - 4, 113))),
        pic("granny", T + "granny_happy.svg", 522, 900, scaleX=0.55, scaleY=0.55,
            keys=blink_keys(T + "granny_happy.svg", T + "granny_blink.svg", range(160, TITLE_LOOP - 4, 131)))]}


def write(path, content):
    full = os.path.join(PICS, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(in_palette(content))


def write_clip(name, clip):
    with open(os.path.join(CLIPS, name + ".json"), "w", encoding="utf-8") as f:
        json.dump(clip, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    S = "story/"
    write(S + "road.svg", scene_road())
    write(S + "frame_mat.svg", frame_mat())
    write(S + "sun.svg", sun())
    write(S + "far_inn.svg", far_inn())
    for i in (1, 2, 3, 4):
        write(S + f"hero_walk{i}.svg", hero_figure(f"walk{i}", "happy"))
    for expr in EXPRESSIONS:
        write(S + f"hero_{expr}.svg", hero_figure("stand", expr))
        write(S + f"granny_{expr}.svg", granny_figure(expr))
    write(S + "hero_happy_inn.svg", hero_figure("stand", "happy", "inn"))
    write(S + "hero_look.svg", hero_figure("look", "happy"))
    write(S + "hero_tummy.svg", hero_figure("tummy", "sad"))
    write(S + "hero_point.svg", hero_figure("point", "surprised"))
    for expr in ("sad", "surprised", "happy"):
        write(S + f"hero_wet_{expr}.svg", hero_figure("stand", expr, wet=True))
    write(S + "hero_jump.svg", hero_figure("jump", "surprised"))
    write(S + "hero_jump_determined.svg", hero_figure("jump", "determined"))
    write(S + "hero_fist.svg", hero_figure("fist", "determined"))
    write(S + "granny_lantern_happy.svg", granny_figure("happy", True))
    write(S + "balloon_tummy.svg", balloon(150, 70, tail="left"))
    write(S + "sparkle.svg", sparkle())
    write(S + "rain_inn.svg", scene_rain_inn())
    write(S + "door_ajar.svg", inn_door(False))
    write(S + "door_open.svg", inn_door(True))
    write(S + "rain_a.svg", rain(0))
    write(S + "rain_b.svg", rain(1))
    write(S + "bang.svg", bang())
    write(S + "fire.svg", scene_fire())
    write(S + "fire_table.svg", fire_table())
    write(S + "steam.svg", steam())
    write(S + "photo_room.svg", scene_photo_room())
    write(S + "photo.svg", photo())
    write(S + "key_scene.svg", scene_key())
    write(S + "key_glow.svg", key_glow())
    write(S + "inset_granny_happy.svg", face_inset("granny", "happy"))
    for expr in ("happy", "determined"):
        write(S + f"inset_hero_{expr}.svg", face_inset("hero", expr))
    write(S + "key_hands.svg", key_hands())
    write(S + "key_fingers.svg", key_fingers())
    write(S + "key.svg", key())
    write(S + "morning.svg", scene_morning())
    write(S + "hero_broom_happy.svg", broom_hero("happy"))
    write(S + "hero_broom_determined.svg", broom_hero("determined"))
    write(S + "dust.svg", dust())
    write(S + "desk.svg", scene_desk())
    write(S + "desk_front.svg", desk_front())
    write(S + "guest.svg", guest_figure(False))
    write(S + "guest_hop.svg", guest_figure(True))
    write(S + "end_card.svg", end_card())
    for name, _, _, sky, horizon, ground in SURROUNDS:
        if len(sky) == 4:
            write(S + name + "_around_sky.svg", continued_sky(*sky, horizon))
            write(S + name + "_around_top.svg", stretch_fill(sky[0], sky[1]))
        else:
            write(S + name + "_around_sky.svg", stretch_fill(*sky, under=4 if ground else 0))
            # the sky's part above the page: from its top to its colour at the page's top edge
            write(S + name + "_around_top.svg", stretch_fill(sky[0], mix_hex(sky[0], sky[1], 480.0 / (horizon + 480))
                                                             if sky[1] else None))
        if ground:
            write(S + name + "_around_ground.svg", stretch_fill(ground))
        for side, band in zip(("left", "right", "top"), frame_band(sky, horizon, ground)):
            write(S + name + "_band_" + side + ".svg", band)
    write(S + "end_sky.svg", stretch_fill(*END_SKY, under=4))
    write(S + "end_grass.svg", stretch_fill(GRASS))
    write(S + "star.svg", star())
    write(S + "end_plate.svg", end_plate())
    write(S + "page_bottom.svg", page_bottom())
    write(S + "tap_mark.svg", tap_mark())
    T = "title/"
    write(T + "back.svg", title_back())
    write(T + "sky_wide.svg", title_sky(-560, -20, 1760, 940))
    write(T + "sky_top.svg", title_sky(-60, -480, 760, 470))
    write(T + "sun.svg", title_sun())
    write(T + "inn.svg", title_inn())
    write(T + "sign.svg", title_sign())
    write(T + "cloud_big.svg", title_cloud(1.1))
    write(T + "cloud_small.svg", title_cloud(0.75))
    for expr in ("happy", "blink"):
        write(T + f"hero_{expr}.svg", svg(280, 320, hero("stand", expr, "inn"), -140, -300))
        write(T + f"granny_{expr}.svg", granny_figure(expr))
    write(T + "logo.svg", logo())
    write(T + "start_plate.svg", start_plate())
    write(T + "sound_on.svg", round_button(True))
    write(T + "sound_off.svg", round_button(False))
    write(T + "promo_frame.svg", promo_frame())
    for i in range(4):
        write(T + f"promo_{i+1}.svg", promo_gal(i))
    write(T + "loading_mark.svg", loading_mark())
    write(T + "loading_back.svg", loading_back())

    write_clip("OpeningMovie", story_clip())
    # the old photograph, its inn's sign lettered on it as it turns and grows
    write_clip("StoryPhoto", {"frames": 1, "children": [
        pic("photo", S + "photo.svg"), sign_text("sign", 0, 92, 0.55, False, None)]})
    write_clip("LoadingMark", {"frames": 1, "children": [
        pic("back", T + "loading_back.svg"),
        pic("mark", T + "loading_mark.svg", 320, 480),
        text("label", "よみこみちゅう…", 170, 540, 300, 40, size=26, align="center")]})
    write_clip("SoundButton", {"frames": 2, "children": [
        pic("on", T + "sound_on.svg", frames=(1, 1)), pic("off", T + "sound_off.svg", frames=(2, 2))]})
    write_clip("AppProGal", {"frames": 4, "children": [
        pic("page", T + f"promo_{i}.svg", 0, -4, frames=(i, i)) for i in range(1, 5)]})
    write_clip("AppProButton", {"frames": 1, "children": [
        pic("frame", T + "promo_frame.svg"),
        {"name": "gal", "kind": "clip", "clip": "AppProGal", "x": 0, "y": 2},
        # centred on the strip's middle (y 50): a line's kana fill the top `size` units of its box
        text("label", "おすすめ", -60, 50 - 19 / 2, 120, 30, size=19, align="center", color="#ffffff",
             outline=2, outlineColor=P["rose"])]})
    write_clip("TitleBack", title_back_clip())
    write_clip("TitleScene", {"frames": 1, "children": [
        {"name": "back", "kind": "clip", "clip": "TitleBack"},
        pic("logo", T + "logo.svg", 320, 235, scaleX=0.8, scaleY=0.8),
        text("subtitle", "ちいさな　やどやの　ものがたり", 120, 328, 400, 40, size=26, align="center",
             color=WOOD_DARK, outline=3, outlineColor="#ffffff"),
        {"name": "startTap", "kind": "clip", "clip": "TitleStart", "x": 0, "y": 0},
        {"name": "sound_btn", "kind": "clip", "clip": "SoundButton", "x": 570, "y": 70},
        {"name": "appPro_btn", "kind": "clip", "clip": "AppProButton", "x": 90, "y": 90},
        {"name": "loading", "kind": "clip", "clip": "LoadingMark"}]})
    # the label is drawn on its plate and breathes with it
    write_clip("TitleStartFace", {"frames": 1, "children": [
        pic("plate", T + "start_plate.svg"),
        text("label", "タップして　はじめる", -200, -22, 400, 44, size=32, align="center", color="#ffffff",
             outline=3, outlineColor=INK)]})
    write_clip("TitleStart", {"frames": 24, "children": [
        {"name": "area", "kind": "hit", "x": 0, "y": 400, "width": 640, "height": 560},
        {"name": "face", "kind": "clip", "clip": "TitleStartFace", "x": 320, "y": 420,
         "keys": [{"frame": 1, "scaleX": 1, "scaleY": 1, "ease": "inout"},
                  {"frame": 12, "scaleX": 1.06, "scaleY": 1.06, "ease": "inout"},
                  {"frame": 24, "scaleX": 1, "scaleY": 1}]}], "hitArea": "area"})
    write_clip("MangaScene", {"frames": 1, "children": [
        {"name": "op_manga", "kind": "clip", "clip": "OpeningMovie"},
        {"name": "loading", "kind": "clip", "clip": "LoadingMark"}]})

    if "--sheet" in sys.argv:
        sheet(sys.argv[sys.argv.index("--sheet") + 1])


def sheet(out):
    """Renders every picture of the title and the story into one contact sheet (needs rsvg-convert)."""
    import tempfile
    tmp = tempfile.mkdtemp()
    files = []
    for sub in ("title", "story"):
        for n in sorted(os.listdir(os.path.join(PICS, sub))):
            if n.endswith(".svg"):
                p = os.path.join(tmp, f"{sub}_{n}.png")
                subprocess.run(["rsvg-convert", "-w", "240", "-o", p, os.path.join(PICS, sub, n)], check=True)
                files.append(p)
    rows = []
    for i in range(0, len(files), 6):
        row = os.path.join(tmp, f"row{i}.png")
        cmd = ["convert"]
        for f in files[i:i + 6]:
            cmd += ["(", f, "-background", "#999999", "-gravity", "center", "-extent", "250x380", ")"]
        subprocess.run(cmd + ["+append", row], check=True)
        rows.append(row)
    subprocess.run(["convert"] + rows + ["-background", "#999999", "-append", out], check=True)


if __name__ == "__main__":
    main()
