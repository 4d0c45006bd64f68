#!/usr/bin/env python3
"""Draws the title scene and the opening story: SVG pictures and their clip definitions.

Run from the repository root: python3 tools/art/story.py [--sheet out.png]
Writes assets/pictures/title/, assets/pictures/story/ and assets/clips/{TitleScene,MangaScene,
OpeningMovie,SoundButton,AppProButton,AppProGal,LoadingMark}.json. The story's script is in
assets/story/SCRIPT.md; keep the two in step.
"""
import json
import math
import os
import subprocess
import sys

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


def eyes(cx, cy, gap, r=5, closed=False, surprised=False):
    out = ""
    for ex in (cx - gap, cx + gap):
        if closed:
            out += (f'<path d="M{ex-6},{cy} q6,6 12,0" fill="none" stroke="{INK}" '
                    f'stroke-width="3" stroke-linecap="round"/>')
        elif surprised:
            out += f'<circle cx="{ex}" cy="{cy}" r="{r+2}" fill="#fff" stroke="{INK}" stroke-width="2.5"/>'
            out += f'<circle cx="{ex}" cy="{cy}" r="{r-1}" fill="{INK}"/>'
        else:
            out += f'<ellipse cx="{ex}" cy="{cy}" rx="{r}" ry="{r+2}" fill="{INK}"/>'
            out += f'<circle cx="{ex+1.5}" cy="{cy-2.5}" r="{r*0.4}" fill="#fff"/>'
    return out


def hero(pose="stand", face="smile", outfit="travel"):
    """The hero, about 230 units tall at comic scale, feet at (0, 0), facing right. The
    traveller wears a green tunic, a red cape and a backpack; from the morning after the key
    the hero wears the inn's blue coat and white headband, as the innkeeper of the game does."""
    legs = {
        "stand": ("M-18,-60 v55", "M14,-60 v55"),
        "walk": ("M-16,-60 l-14,52", "M12,-60 l16,52"),
        "jump": ("M-16,-62 l-18,30", "M12,-62 l20,26"),
    }[pose if pose in ("stand", "walk", "jump") else "stand"]
    inn = outfit == "inn"
    b = ""
    if not inn:  # backpack behind
        b += (f'<rect x="-62" y="-150" width="50" height="78" rx="16" fill="{BAG}" stroke="{INK}" '
              f'stroke-width="{OUT}"/><rect x="-56" y="-120" width="38" height="14" rx="6" fill="{WOOD_DARK}"/>'
              f'<path d="M-60,-160 q-8,-30 20,-28" fill="none" stroke="{INK}" stroke-width="3"/>'
              f'<circle cx="-52" cy="-168" r="9" fill="{CAPE}" stroke="{INK}" stroke-width="2.5"/>')
    for d in legs:
        b += f'<path d="{d}" stroke="{INK}" stroke-width="17" stroke-linecap="round" fill="none"/>'
        b += f'<path d="{d}" stroke="{TROUSERS}" stroke-width="11" stroke-linecap="round" fill="none"/>'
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
    if pose == "jump":
        b += (f'<path d="M-26,-136 l-34,-40" stroke="{INK}" stroke-width="15" stroke-linecap="round"/>'
              f'<path d="M-26,-136 l-34,-40" stroke="{SKIN}" stroke-width="9" stroke-linecap="round"/>'
              f'<path d="M26,-136 l36,-40" stroke="{INK}" stroke-width="15" stroke-linecap="round"/>'
              f'<path d="M26,-136 l36,-40" stroke="{SKIN}" stroke-width="9" stroke-linecap="round"/>')
    else:
        sw = 12 if pose == "walk" else 0
        b += (f'<path d="M24,-134 l{10+sw},36" stroke="{INK}" stroke-width="15" stroke-linecap="round"/>'
              f'<path d="M24,-134 l{10+sw},36" stroke="{SKIN}" stroke-width="9" stroke-linecap="round"/>')
    # head
    b += f'<circle cx="0" cy="-205" r="58" fill="{SKIN}" stroke="{INK}" stroke-width="{OUT}"/>'
    b += (f'<path d="M-58,-212 q4,-60 62,-58 q52,4 56,54 q-22,-30 -44,-22 q-4,-18 -22,-16 '
          f'q-22,2 -30,18 q-10,-6 -22,24 z" fill="{HAIR}" stroke="{INK}" stroke-width="{OUT}" '
          f'stroke-linejoin="round"/><path d="M8,-262 q12,-22 30,-16" fill="none" stroke="{INK}" stroke-width="3"/>')
    if inn:
        b += (f'<path d="M-60,-228 q60,-26 120,0 l-2,16 q-58,-24 -116,0 z" fill="#ffffff" stroke="{INK}" '
              f'stroke-width="{OUT}" stroke-linejoin="round"/>')
    b += eyes(16, -200, 20, closed=(face == "happy"), surprised=(face == "surprised"))
    b += f'<ellipse cx="-12" cy="-182" rx="9" ry="5" fill="{BLUSH}" opacity="0.8"/>'
    b += f'<ellipse cx="46" cy="-182" rx="9" ry="5" fill="{BLUSH}" opacity="0.8"/>'
    if face == "surprised":
        b += f'<ellipse cx="18" cy="-172" rx="7" ry="9" fill="{INK}"/>'
    else:
        b += f'<path d="M8,-178 q10,10 20,0" fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>'
    return b


def granny(face="smile", lantern=False):
    """The old keeper, about 200 units tall, feet at (0, 0), facing left."""
    b = ""
    b += (f'<path d="M-46,0 q-6,-80 16,-120 h60 q22,40 16,120 z" fill="#cfa98a" stroke="{INK}" '
          f'stroke-width="{OUT}" stroke-linejoin="round"/>')
    b += (f'<path d="M-40,-118 q40,40 80,0 l8,40 q-48,30 -96,0 z" fill="{GRAN_SHAWL}" stroke="{INK}" '
          f'stroke-width="{OUT}" stroke-linejoin="round"/>')
    b += f'<rect x="-30" y="-40" width="60" height="34" rx="8" fill="{CREAM}" stroke="{INK}" stroke-width="2.5"/>'
    b += f'<circle cx="0" cy="-160" r="48" fill="{SKIN}" stroke="{INK}" stroke-width="{OUT}"/>'
    b += (f'<path d="M-48,-168 q0,-46 48,-46 q48,0 48,46 q-14,-22 -48,-24 q-34,2 -48,24 z" '
          f'fill="{GRAN_HAIR}" stroke="{INK}" stroke-width="{OUT}"/>'
          f'<circle cx="0" cy="-216" r="18" fill="{GRAN_HAIR}" stroke="{INK}" stroke-width="{OUT}"/>')
    b += (f'<circle cx="-16" cy="-156" r="11" fill="none" stroke="{INK}" stroke-width="2"/>'
          f'<circle cx="14" cy="-156" r="11" fill="none" stroke="{INK}" stroke-width="2"/>'
          f'<path d="M-5,-156 h8" stroke="{INK}" stroke-width="2"/>')
    if face == "surprised":
        b += eyes(-1, -156, 15, r=3, surprised=True)
        b += f'<ellipse cx="-1" cy="-130" rx="5" ry="7" fill="{INK}"/>'
    else:
        b += eyes(-1, -156, 15, r=3, closed=True)
        b += f'<path d="M-10,-134 q9,8 18,0" fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>'
    b += f'<ellipse cx="-30" cy="-140" rx="8" ry="5" fill="{BLUSH}" opacity="0.8"/>'
    b += f'<ellipse cx="28" cy="-140" rx="8" ry="5" fill="{BLUSH}" opacity="0.8"/>'
    if lantern:
        b += (f'<path d="M-40,-96 l-30,30" stroke="{INK}" stroke-width="14" stroke-linecap="round"/>'
              f'<path d="M-40,-96 l-30,30" stroke="{GRAN_SHAWL}" stroke-width="8" stroke-linecap="round"/>'
              f'<circle cx="-80" cy="-30" r="60" fill="url(#glow)"/>'
              f'<path d="M-72,-66 v10" stroke="{INK}" stroke-width="3"/>'
              f'<rect x="-96" y="-56" width="32" height="42" rx="10" fill="{GOLD}" stroke="{INK}" stroke-width="{OUT}"/>'
              f'<rect x="-90" y="-46" width="20" height="22" rx="6" fill="#fff6b0"/>')
    return b


def inn_building(shabby=True, lit=False):
    """A two-floor inn, 300 wide, ground line at y = 0, centred on x = 0."""
    wall = P["cream_dark"] if shabby else P["cream"]
    roof = P["stone"] if shabby else P["red"]
    win = P["lemon"] if lit else P["sky_mid"]
    b = (f'<path d="M-170,-230 L0,-330 L170,-230 z" fill="{roof}" stroke="{INK}" stroke-width="{OUT}" '
         f'stroke-linejoin="round"/>')
    b += f'<rect x="-150" y="-232" width="300" height="232" fill="{wall}" stroke="{INK}" stroke-width="{OUT}"/>'
    for wx in (-110, 50):
        for wy in (-200, -110):
            b += (f'<rect x="{wx}" y="{wy}" width="60" height="54" rx="8" fill="{win}" stroke="{INK}" '
                  f'stroke-width="{OUT}"/><path d="M{wx+30},{wy} v54 M{wx},{wy+27} h60" stroke="{INK}" stroke-width="2"/>')
    b += (f'<rect x="-34" y="-96" width="68" height="96" rx="30" fill="{WOOD_DARK}" stroke="{INK}" '
          f'stroke-width="{OUT}"/><circle cx="20" cy="-46" r="5" fill="{GOLD}"/>')
    if shabby:
        b += (f'<path d="M-140,-60 l30,8 M100,-160 l28,-10 M-60,-220 l20,12" stroke="{INK}" stroke-width="2"/>'
              f'<rect x="-120" y="-206" width="68" height="10" fill="{WOOD}" stroke="{INK}" stroke-width="2" '
              f'transform="rotate(18,-86,-200)"/>'
              f'<rect x="-80" y="-276" width="160" height="40" rx="8" fill="{WOOD_LIGHT}" stroke="{INK}" '
              f'stroke-width="{OUT}" transform="rotate(-6,0,-256)"/>'
              f'<path d="M-50,-262 h90" stroke="{WOOD_DARK}" stroke-width="5" stroke-dasharray="14 10" '
              f'transform="rotate(-6,0,-256)"/>')
    else:
        b += (f'<rect x="-90" y="-282" width="180" height="48" rx="12" fill="{WOOD_LIGHT}" stroke="{INK}" '
              f'stroke-width="{OUT}"/><text x="0" y="-248" text-anchor="middle" font-size="34" '
              f'font-family="DejaVu Sans, VL PGothic, sans-serif" font-weight="bold" fill="{WOOD_DARK}">vako</text>')
        for fx in (-130, 130):
            b += (f'<circle cx="{fx}" cy="-14" r="20" fill="{LEAF}" stroke="{INK}" stroke-width="2.5"/>'
                  f'<circle cx="{fx-8}" cy="-20" r="5" fill="{ROSE}"/><circle cx="{fx+8}" cy="-10" r="5" fill="{GOLD}"/>')
    return b


def cloud(x, y, s=1, col="#ffffff", op=1):
    return g(f'<path d="M-60,20 q-30,0 -24,-26 q6,-26 34,-18 q10,-34 48,-26 q30,6 32,34 '
             f'q30,-4 32,22 q0,14 -18,14 z" fill="{col}" opacity="{op}"/>', x, y, s)


def hills(top, dark, y=560):
    return (f'<path d="M0,{y} q160,-70 330,-20 q160,40 310,-30 V700 H0 z" fill="{top}"/>'
            f'<path d="M0,{y+60} q200,-50 380,0 q140,30 260,0 V700 H0 z" fill="{dark}"/>')


def frame_border():
    return (f'<rect x="6" y="6" width="628" height="688" rx="22" fill="none" stroke="{INK}" '
            f'stroke-width="6"/>')


# ---- the story's pictures (each 640 x 700, the top of the page) -----------------------------

def scene_road():
    defs = lin("sky1", "#ffd9a8", "#ffeecf") + rad("sun", "#fff3b8", "#ffd27a")
    b = '<rect width="640" height="700" fill="url(#sky1)"/>'
    b += cloud(130, 150, 1.1, "#fff", 0.9) + cloud(500, 110, 0.8, "#fff", 0.8)
    b += hills(GRASS, GRASS_DARK, 520)
    b += (f'<path d="M250,700 q40,-100 150,-160 q60,-30 120,-40 l10,8 q-70,14 -110,50 '
          f'q-70,60 -90,142 z" fill="#e8c99a" stroke="{INK}" stroke-width="2"/>')
    for tx, ty, s in ((70, 560, 1.0), (590, 520, 0.7)):
        b += g(f'<rect x="-8" y="-30" width="16" height="40" fill="{WOOD_DARK}" stroke="{INK}" stroke-width="2"/>'
               f'<circle cx="0" cy="-60" r="38" fill="{LEAF}" stroke="{INK}" stroke-width="3"/>'
               f'<circle cx="-14" cy="-70" r="8" fill="#a6dcae"/>', tx, ty, s)
    b += frame_border()
    return svg(640, 700, b, defs=defs)


def sun():
    return svg(200, 200, f'<circle r="100" fill="url(#sun)"/><circle r="44" fill="#ffe48a" stroke="#f2b950" stroke-width="3"/>',
               -100, -100, defs=rad("sun", "#fff3b8", "#ffd27a"))


def far_inn():
    defs = rad("glow", "#fff3a0", "#fff3a0", 0.9)
    return svg(160, 160, f'<circle cx="0" cy="-30" r="70" fill="url(#glow)"/>' + g(inn_building(True, True), 0, 0, 0.22),
               -80, -120, defs=defs)


def scene_rain_inn():
    defs = lin("sky2", "#5b6788", "#8d97b2")
    b = '<rect width="640" height="700" fill="url(#sky2)"/>'
    b += cloud(120, 90, 1.4, "#6f7a98") + cloud(420, 70, 1.6, "#66708e") + cloud(600, 140, 1.0, "#737e9c")
    b += f'<rect y="560" width="640" height="140" fill="#6f8f62"/><path d="M0,560 h640" stroke="{INK}" stroke-width="3"/>'
    b += g(inn_building(True, True), 330, 600, 1.2)
    b += (f'<ellipse cx="150" cy="640" rx="70" ry="12" fill="#8fa7c4" opacity="0.8"/>'
          f'<ellipse cx="520" cy="660" rx="60" ry="10" fill="#8fa7c4" opacity="0.8"/>')
    b += frame_border()
    return svg(640, 700, b, defs=defs)


def rain(phase):
    b = ""
    for i in range(46):
        x = (i * 137 + phase * 23) % 660 - 10
        y = (i * 89 + phase * 57) % 720 - 20
        b += f'<path d="M{x},{y} l-8,26" stroke="#dbe8ff" stroke-width="3" stroke-linecap="round" opacity="0.75"/>'
    return svg(640, 700, b)


def scene_fire():
    defs = lin("wall3", "#e9c38f", "#d8a66e") + rad("fireglow", "#ffd27a", "#ffb35a", 0.8)
    b = '<rect width="640" height="700" fill="url(#wall3)"/>'
    for x in range(0, 640, 80):
        b += f'<path d="M{x},0 v470" stroke="#c9955e" stroke-width="3"/>'
    b += f'<rect y="470" width="640" height="230" fill="{WOOD}"/><path d="M0,470 h640" stroke="{INK}" stroke-width="3"/>'
    for y in (520, 590, 660):
        b += f'<path d="M0,{y} h640" stroke="{WOOD_DARK}" stroke-width="2" opacity="0.6"/>'
    # fireplace
    b += (f'<circle cx="120" cy="400" r="150" fill="url(#fireglow)"/>'
          f'<rect x="30" y="250" width="180" height="220" rx="10" fill="#b9a08a" stroke="{INK}" stroke-width="{OUT}"/>'
          f'<rect x="60" y="320" width="120" height="150" rx="50" fill="#5a3a2a" stroke="{INK}" stroke-width="{OUT}"/>'
          f'<path d="M80,470 q10,-70 40,-90 q-4,40 20,50 q10,-30 30,-40 q8,50 -10,80 z" fill="#ff9d4a" '
          f'stroke="{INK}" stroke-width="2"/><path d="M104,470 q6,-40 20,-50 q6,30 20,50 z" fill="#ffe27a"/>')
    # window with rain outside
    b += (f'<rect x="400" y="90" width="170" height="150" rx="14" fill="#6d7a9a" stroke="{INK}" stroke-width="{OUT}"/>'
          f'<path d="M485,90 v150 M400,165 h170" stroke="{INK}" stroke-width="3"/>')
    for i in range(10):
        b += f'<path d="M{410+i*16},{100+(i*37)%110} l-5,16" stroke="#dbe8ff" stroke-width="2.5"/>'
    # table
    b += (f'<ellipse cx="400" cy="560" rx="200" ry="46" fill="{WOOD_LIGHT}" stroke="{INK}" stroke-width="{OUT}"/>'
          f'<rect x="385" y="590" width="30" height="90" fill="{WOOD_DARK}" stroke="{INK}" stroke-width="2.5"/>')
    b += g(hero("stand", "smile"), 300, 540, 0.8)
    b += g(granny("smile"), 540, 560, 0.85)
    b += (f'<ellipse cx="400" cy="540" rx="56" ry="16" fill="#fff" stroke="{INK}" stroke-width="{OUT}"/>'
          f'<ellipse cx="400" cy="536" rx="42" ry="9" fill="#f2b35e"/>'
          f'<circle cx="388" cy="535" r="5" fill="#9ccf6a"/><circle cx="410" cy="538" r="5" fill="#f07a4a"/>')
    b += frame_border()
    return svg(640, 700, b, defs=defs)


def steam():
    b = ""
    for i, x in enumerate((-18, 0, 18)):
        b += (f'<path d="M{x},0 q-12,-20 0,-40 q12,-20 0,-40" fill="none" stroke="#ffffff" '
              f'stroke-width="5" stroke-linecap="round" opacity="{0.8 - i*0.15}"/>')
    return svg(80, 100, b, -40, -90)


def scene_photo_room():
    defs = lin("wall4", "#e9c38f", "#d8a66e")
    b = '<rect width="640" height="700" fill="url(#wall4)"/>'
    b += f'<rect y="520" width="640" height="180" fill="{WOOD}"/><path d="M0,520 h640" stroke="{INK}" stroke-width="3"/>'
    b += (f'<rect x="40" y="60" width="120" height="90" rx="8" fill="#c8b49a" stroke="{INK}" stroke-width="2.5"/>'
          f'<circle cx="100" cy="105" r="26" fill="{ROSE}" opacity="0.6"/>')
    b += g(granny("smile"), 470, 640, 1.05)
    b += frame_border()
    return svg(640, 700, b, defs=defs)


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


def hero_figure(pose, face, outfit="travel"):
    return svg(260, 300, g(hero(pose, face, outfit), 0, 0, 1), -130, -290)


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


def scene_key():
    defs = rad("keyglow", "#fff6c0", "#ffe08a", 1)
    b = f'<rect width="640" height="700" fill="#f9e7c6"/>'
    for i in range(16):
        a = i * math.pi / 8
        b += (f'<path d="M320,330 L{320+520*math.cos(a-0.1):.0f},{330+520*math.sin(a-0.1):.0f} '
              f'L{320+520*math.cos(a+0.1):.0f},{330+520*math.sin(a+0.1):.0f} z" fill="#ffeeb8" opacity="0.8"/>')
    b += f'<circle cx="320" cy="330" r="170" fill="url(#keyglow)"/>'
    # the old keeper's hand from the left gives, the hero's two hands from the right take
    b += (f'<path d="M-20,520 q110,-40 170,-40 l10,110 q-80,10 -180,60 z" fill="{GRAN_SHAWL}" '
          f'stroke="{INK}" stroke-width="{OUT}" stroke-linejoin="round"/>'
          f'<ellipse cx="200" cy="530" rx="62" ry="44" fill="{SKIN}" stroke="{INK}" stroke-width="{OUT}"/>'
          f'<path d="M210,490 q40,-14 52,10" fill="none" stroke="{INK}" stroke-width="{OUT}" stroke-linecap="round"/>'
          f'<path d="M660,560 q-110,-30 -170,-26 l-8,110 q80,6 178,50 z" fill="{TUNIC}" '
          f'stroke="{INK}" stroke-width="{OUT}" stroke-linejoin="round"/>'
          f'<ellipse cx="450" cy="580" rx="66" ry="40" fill="{SKIN}" stroke="{INK}" stroke-width="{OUT}"/>'
          f'<ellipse cx="430" cy="612" rx="58" ry="30" fill="{SKIN}" stroke="{INK}" stroke-width="{OUT}"/>'
          f'<ellipse cx="212" cy="540" rx="16" ry="9" fill="{BLUSH}" opacity="0.5"/>')
    b += frame_border()
    return svg(640, 700, b, defs=defs)


def key():
    b = (f'<circle cx="-70" cy="0" r="46" fill="{GOLD}" stroke="{INK}" stroke-width="4"/>'
         f'<circle cx="-70" cy="0" r="20" fill="#f9e7c6" stroke="{INK}" stroke-width="3"/>'
         f'<rect x="-26" y="-12" width="130" height="24" rx="10" fill="{GOLD}" stroke="{INK}" stroke-width="4"/>'
         f'<rect x="66" y="10" width="16" height="30" rx="4" fill="{GOLD}" stroke="{INK}" stroke-width="3"/>'
         f'<rect x="90" y="10" width="14" height="22" rx="4" fill="{GOLD}" stroke="{INK}" stroke-width="3"/>'
         f'<path d="M-90,-20 q10,-12 26,-10" stroke="#fff6c8" stroke-width="6" fill="none" stroke-linecap="round"/>'
         f'<circle cx="-70" cy="-42" r="7" fill="{CAPE}" stroke="{INK}" stroke-width="2.5"/>')
    return svg(240, 120, b, -120, -60)


def scene_morning():
    defs = lin("sky6", "#bfe6ff", "#fff4d6") + rad("sun", "#fff3b8", "#ffd27a")
    b = '<rect width="640" height="700" fill="url(#sky6)"/>'
    b += cloud(120, 120, 0.9) + cloud(480, 90, 1.1)
    b += f'<rect y="580" width="640" height="120" fill="{GRASS}"/><path d="M0,580 h640" stroke="{INK}" stroke-width="3"/>'
    b += g(inn_building(True, False), 380, 610, 1.1)
    b += f'<path d="M40,690 q120,-30 220,-20" stroke="#e8c99a" stroke-width="40" fill="none" stroke-linecap="round"/>'
    b += frame_border()
    return svg(640, 700, b, defs=defs)


def broom_hero():
    b = g(hero("stand", "happy", "inn"), 0, 0, 0.9)
    b += (f'<path d="M40,-120 l50,110" stroke="{WOOD_DARK}" stroke-width="8" stroke-linecap="round"/>'
          f'<path d="M78,-20 l40,-14 l20,40 l-44,10 z" fill="{GOLD}" stroke="{INK}" stroke-width="{OUT}"/>')
    return svg(300, 300, b, -140, -270)


def dust():
    b = ""
    for x, y, r in ((0, 0, 14), (20, -10, 10), (-18, -6, 9), (6, -22, 7)):
        b += f'<circle cx="{x}" cy="{y}" r="{r}" fill="#e8dccb" stroke="#bba88e" stroke-width="2" opacity="0.9"/>'
    return svg(80, 60, b, -40, -40)


def scene_desk():
    defs = lin("wall7", "#f6dfb8", "#ecc690")
    b = '<rect width="640" height="700" fill="url(#wall7)"/>'
    for x in range(40, 640, 120):
        b += f'<rect x="{x}" y="60" width="60" height="90" rx="30" fill="#fff3d8" stroke="#d7ae78" stroke-width="3"/>'
    b += f'<rect y="500" width="640" height="200" fill="{WOOD}"/><path d="M0,500 h640" stroke="{INK}" stroke-width="3"/>'
    b += (f'<rect x="20" y="250" width="130" height="250" rx="10" fill="{WOOD_DARK}" stroke="{INK}" stroke-width="{OUT}"/>'
          f'<rect x="36" y="266" width="98" height="234" rx="40" fill="#fff3b0" stroke="{INK}" stroke-width="{OUT}"/>')
    b += g(hero("stand", "happy", "inn"), 430, 520, 0.95)
    b += (f'<rect x="300" y="430" width="320" height="130" rx="10" fill="{WOOD_LIGHT}" stroke="{INK}" stroke-width="{OUT}"/>'
          f'<rect x="290" y="420" width="340" height="24" rx="8" fill="{WOOD}" stroke="{INK}" stroke-width="{OUT}"/>'
          f'<path d="M560,420 l8,-30 h30 l8,30" fill="{GOLD}" stroke="{INK}" stroke-width="2.5"/>'
          f'<circle cx="583" cy="386" r="6" fill="{GOLD}" stroke="{INK}" stroke-width="2"/>')
    b += frame_border()
    return svg(640, 700, b, defs=defs)


def guest_figure():
    b = (f'<rect x="-30" y="-110" width="60" height="90" rx="24" fill="#8fb6e8" stroke="{INK}" stroke-width="{OUT}"/>'
         f'<path d="M-16,-24 v22 M14,-24 v22" stroke="{INK}" stroke-width="12" stroke-linecap="round"/>'
         f'<circle cx="0" cy="-150" r="44" fill="{SKIN}" stroke="{INK}" stroke-width="{OUT}"/>'
         f'<path d="M-50,-150 q0,-50 50,-52 q50,2 50,52 q-20,-20 -50,-20 q-30,0 -50,20 z" fill="#6a4a8a" '
         f'stroke="{INK}" stroke-width="{OUT}"/><path d="M-56,-170 h112" stroke="{INK}" stroke-width="6"/>')
    b += eyes(8, -146, 16, r=4)
    b += f'<path d="M0,-124 q8,8 16,0" fill="none" stroke="{INK}" stroke-width="3"/>'
    b += (f'<rect x="-66" y="-80" width="34" height="44" rx="8" fill="{BAG}" stroke="{INK}" stroke-width="{OUT}"/>')
    return svg(160, 220, b, -80, -210)


def end_card():
    defs = lin("endsky", "#ffe6c2", "#fff8ea")
    b = '<rect width="640" height="960" fill="url(#endsky)"/>'
    for i in range(24):
        a = i * math.pi / 12
        b += (f'<path d="M320,380 L{320+700*math.cos(a-0.06):.0f},{380+700*math.sin(a-0.06):.0f} '
              f'L{320+700*math.cos(a+0.06):.0f},{380+700*math.sin(a+0.06):.0f} z" fill="#ffefcf"/>')
    b += g(inn_building(False, True), 320, 700, 1.3)
    b += f'<rect y="700" width="640" height="260" fill="{GRASS}"/><path d="M0,700 h640" stroke="{INK}" stroke-width="3"/>'
    for x, y in ((120, 760), (520, 780), (300, 860)):
        b += (f'<circle cx="{x}" cy="{y}" r="10" fill="{ROSE}" stroke="{INK}" stroke-width="2"/>'
              f'<circle cx="{x+26}" cy="{y+14}" r="8" fill="{GOLD}" stroke="{INK}" stroke-width="2"/>')
    return svg(640, 960, b, defs=defs)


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


def balloon(w, h):
    b = (f'<path d="M{-w/2+24},{-h/2} h{w-48} q24,0 24,24 v{h-48} q0,24 -24,24 h-{w/2-44} l-16,26 '
         f'l-8,-26 h-{w/2-28} q-24,0 -24,-24 v-{h-48} q0,-24 24,-24 z" fill="#fff" stroke="{INK}" stroke-width="3"/>')
    return svg(w + 8, h + 40, b, -w / 2 - 4, -h / 2 - 4)


# ---- the title's pictures --------------------------------------------------------------------

def title_back():
    defs = lin("tsky", "#bfe6ff", "#fff1d6") + rad("tsun", "#fff7c8", "#ffe29a")
    b = '<rect x="-100" y="-200" width="840" height="1360" fill="url(#tsky)"/>'
    b += '<circle cx="520" cy="150" r="120" fill="url(#tsun)"/>'
    b += cloud(110, 120, 1.0) + cloud(420, 250, 0.8) + cloud(620, 60, 0.7)
    b += hills(GRASS, GRASS_DARK, 760).replace("V700", "V1160").replace("H0 z", "H-100 z")
    b += f'<rect x="-100" y="900" width="840" height="260" fill="{GRASS_DARK}"/>'
    b += g(inn_building(False, True), 320, 850, 1.1)
    b += g(hero("stand", "happy", "inn"), 118, 895, 0.6)
    b += g(granny("smile"), 522, 900, 0.55)
    for x, y in ((60, 930), (590, 940), (250, 950)):
        b += (f'<circle cx="{x}" cy="{y}" r="9" fill="{ROSE}" stroke="{INK}" stroke-width="2"/>'
              f'<circle cx="{x+22}" cy="{y+8}" r="7" fill="{GOLD}" stroke="{INK}" stroke-width="2"/>')
    return svg(840, 1360, b, -100, -200, defs=defs)


def logo():
    defs = lin("logof", "#ffb36b", "#e0685a")
    b = (f'<rect x="-230" y="-110" width="460" height="220" rx="46" fill="{CREAM}" stroke="{INK}" stroke-width="6"/>'
         f'<rect x="-214" y="-94" width="428" height="188" rx="36" fill="none" stroke="{WOOD_LIGHT}" stroke-width="4" '
         f'stroke-dasharray="2 10" stroke-linecap="round"/>'
         f'<text x="0" y="40" text-anchor="middle" font-size="140" font-family="DejaVu Sans, VL PGothic, sans-serif" font-weight="bold" '
         f'fill="url(#logof)" stroke="{INK}" stroke-width="6" paint-order="stroke" '
         f'letter-spacing="6">vako</text>'
         f'<path d="M-160,-96 q-30,-40 10,-60 q20,30 -10,60 z" fill="{LEAF}" stroke="{INK}" stroke-width="3"/>'
         f'<path d="M196,-104 L206,-80 L232,-78 L212,-62 L218,-36 L196,-50 L174,-36 L180,-62 L160,-78 L186,-80 z" '
         f'fill="{GOLD}" stroke="{INK}" stroke-width="3"/>')
    return svg(480, 300, b, -240, -170, defs=defs)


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
         f'<rect x="-64" y="36" width="128" height="28" rx="0" fill="{ROSE}" stroke="{INK}" stroke-width="4"/>')
    return svg(136, 136, b, -68, -68)


def promo_gal(i):
    """Four little app pictures shown in the promotion button."""
    cols = ((SKY_DAY, CAPE), ("#ffd6e6", LEAF), ("#e6f4d0", GRAN_SHAWL), ("#fff0c0", TUNIC))[i]
    b = f'<rect x="-56" y="-56" width="112" height="88" rx="18" fill="{cols[0]}"/>'
    if i == 0:
        b += g(f'<circle r="24" fill="{cols[1]}" stroke="{INK}" stroke-width="3"/>' + eyes(0, -2, 9, r=3), 0, -10)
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


PAGE_TURNS = {2: 119, 3: 250, 4: 293, 5: 409, 6: 421, 7: 467}


def slide_in(start):
    return [{"frame": start, "x": 640, "ease": "out"}, {"frame": start + 10, "x": 0}]


def story_clip():
    S = "story/"
    ch = []
    # on screens of another shape the margins show the page's paper, not black
    ch.append({"name": "paper", "kind": "shape", "x": -640, "y": -480, "width": 1920, "height": 1920,
               "fill": CREAM_DEEP, "radius": 0})
    # scene 1: road, sun, walking hero, far inn
    ch.append(pic("p1", S + "road.svg", frames=(1, 129)))
    ch.append(pic("sun", S + "sun.svg", 470, 300, frames=(1, 129),
                  keys=[{"frame": 1, "y": 300, "ease": "linear"}, {"frame": 118, "y": 360}]))
    ch.append(pic("farInn", S + "far_inn.svg", 520, 500, frames=(1, 129), alpha=0,
                  keys=[{"frame": 1, "alpha": 0, "scaleX": 0.6, "scaleY": 0.6},
                        {"frame": 118, "alpha": 0, "scaleX": 0.6, "scaleY": 0.6, "ease": "out"},
                        {"frame": 119, "alpha": 1, "scaleX": 1.0, "scaleY": 1.0}]))
    walk = []
    for f in range(1, 130):
        pass
    walk_keys = [{"frame": 1, "x": -140, "ease": "linear"}, {"frame": 100, "x": 240, "ease": "hold"}]
    ch.append(pic("heroWalk", S + "hero_walk.svg", -140, 640, frames=(1, 100),
                  keys=walk_keys + [{"frame": f, "y": 640 if (f // 4) % 2 == 0 else 632} for f in range(2, 100, 4)]))
    ch.append(pic("heroStand", S + "hero_stand.svg", 240, 640, frames=(101, 129)))
    ch.append(pic("tummy", S + "balloon_small.svg", 340, 410, frames=(117, 129)))
    ch.append(text("tummyText", "ぐう〜", 270, 382, 140, 50, size=32, frames=(117, 129), align="center", color=CAPE))
    ch.append(pic("heroSpark", S + "sparkle.svg", 520, 480, frames=(118, 129)))
    # scene 2: the old inn in the rain
    ch.append(pic("p2", S + "rain_inn.svg", frames=(119, 260), keys=slide_in(119)))
    ch.append(pic("heroRun", S + "hero_walk.svg", -120, 660, frames=(130, 260),
                  keys=[{"frame": 130, "x": -120, "ease": "out"}, {"frame": 175, "x": 190},
                        {"frame": 196, "x": 190, "ease": "hold"}]))
    ch.append(pic("heroShock", S + "bang.svg", 240, 360, frames=(197, 214)))
    ch.append(pic("granny2", S + "granny_lantern.svg", 400, 680, frames=(215, 260),
                  keys=[{"frame": 215, "alpha": 0, "x": 380, "ease": "out"}, {"frame": 225, "alpha": 1, "x": 420}]))
    rain_keys = [{"frame": f, "picture": S + ("rain_a.svg" if (f // 2) % 2 == 0 else "rain_b.svg")}
                 for f in range(150, 261, 2)]
    ch.append(pic("rain", S + "rain_a.svg", frames=(150, 260),
                  keys=[{"frame": 150, "alpha": 0, "ease": "linear"}, {"frame": 165, "alpha": 1}] + rain_keys))
    ch.append({"name": "flash", "kind": "shape", "x": 0, "y": 0, "width": 640, "height": 700,
               "fill": "#ffffff", "radius": 0, "frames": [196, 204],
               "keys": [{"frame": 196, "alpha": 0.95, "ease": "in"}, {"frame": 198, "alpha": 0.2},
                        {"frame": 199, "alpha": 0.8, "ease": "in"}, {"frame": 204, "alpha": 0}]})
    # scene 3: by the fire
    ch.append(pic("p3", S + "fire.svg", frames=(250, 303), keys=slide_in(250)))
    ch.append(pic("steam", S + "steam.svg", 400, 520, frames=(262, 303),
                  keys=[{"frame": f, "y": 520 - (f % 12), "alpha": 1 - (f % 12) / 16} for f in range(262, 304, 3)]))
    ch.append(pic("heroJump", S + "bang.svg", 330, 250, frames=(292, 303)))
    # scene 4: the old photograph
    ch.append(pic("p4", S + "photo_room.svg", frames=(293, 419), keys=slide_in(293)))
    ch.append(pic("photo", S + "photo.svg", 300, 260, frames=(303, 419),
                  keys=[{"frame": 303, "scaleX": 0.2, "scaleY": 0.2, "alpha": 0, "rotation": -20, "ease": "out"},
                        {"frame": 320, "scaleX": 1, "scaleY": 1, "alpha": 1, "rotation": -4}]))
    ch.append(pic("hero4a", S + "hero_stand.svg", 150, 680, frames=(293, 385)))
    ch.append(pic("hero4b", S + "hero_jump.svg", 150, 680, frames=(386, 419),
                  keys=[{"frame": 386, "y": 680, "ease": "out"}, {"frame": 391, "y": 640, "ease": "in"},
                        {"frame": 396, "y": 680}]))
    ch.append(pic("spark4", S + "sparkle.svg", 150, 380, frames=(388, 419)))
    ch.append(pic("granBang", S + "bang.svg", 560, 330, frames=(402, 419)))
    # scene 5: the key
    ch.append(pic("p5", S + "key_scene.svg", frames=(409, 432), keys=slide_in(409)))
    ch.append(pic("key", S + "key.svg", 320, 330, frames=(409, 432),
                  keys=[{"frame": 409, "scaleX": 0.4, "scaleY": 0.4, "rotation": -30, "ease": "out"},
                        {"frame": 417, "scaleX": 1.5, "scaleY": 1.5, "rotation": -12}]))
    ch.append(pic("spark5", S + "sparkle.svg", 320, 330, frames=(413, 432), scaleX=1.8, scaleY=1.8))
    # scene 6: the next morning
    ch.append(pic("p6", S + "morning.svg", frames=(421, 478), keys=slide_in(421)))
    ch.append(pic("sun6", S + "sun.svg", 110, 420, frames=(421, 478),
                  keys=[{"frame": 421, "y": 420, "ease": "out"}, {"frame": 450, "y": 150}]))
    ch.append(pic("heroBroom", S + "hero_broom.svg", 170, 660, frames=(421, 478),
                  keys=[{"frame": f, "rotation": (4 if (f // 6) % 2 else -4)} for f in range(432, 479, 6)]))
    ch.append(pic("dust", S + "dust.svg", 290, 660, frames=(436, 478),
                  keys=[{"frame": f, "x": 290 + (f % 18) * 2, "alpha": 1 - (f % 18) / 20} for f in range(436, 479, 3)]))
    # scene 7: the first guest
    ch.append(pic("p7", S + "desk.svg", frames=(467, 505), keys=slide_in(467)))
    ch.append(pic("guest", S + "guest.svg", 90, 640, frames=(477, 505),
                  keys=[{"frame": 477, "x": 60, "alpha": 0, "ease": "out"}, {"frame": 490, "x": 200, "alpha": 1}]))
    ch.append(pic("welcomeSpark", S + "sparkle.svg", 430, 250, frames=(494, 505)))
    # the caption panel under the pictures (scenes 1 to 7)
    ch.append(pic("panel", S + "page_bottom.svg", 0, 700, frames=(1, 505)))
    captions = [
        ("c1", "ぼくは　たびの　ぼうけんしゃ。", 30, 115),
        ("c2", "きょうの　とまる　ところを\nさがしてるんだ。", 116, 116),
        ("c3", "おなかも　ぺこぺこ……。", 117, 117),
        ("c4", "あれ？　あんなところに　やどが！", 118, 129),
        ("c5", "おばあさん「まあまあ、\nずぶぬれじゃないか。おはいり」", 248, 248),
        ("c6", "ぼく「たすかった〜！」", 249, 260),
        ("c7", "おばあさん「このやども\nきょうで　おしまいなんだよ」", 291, 291),
        ("c8", "ぼく「えっ！？」", 292, 303),
        ("c9", "おばあさん「むかしは\nおきゃくさんで　いっぱい\nだったのにねえ」", 382, 400),
        ("c10", "ぼく「……ぼくに\nやらせて　ください！」", 401, 407),
        ("c11", "おばあさん「あんたが？」", 408, 417),
        ("c12", "おばあさん「ふふ、いいよ。\nこのカギを　あげよう」", 418, 418),
        ("c13", "おばあさん「おきゃくさんを　たいせつにね」", 419, 419),
        ("c14", "ぼく「はい！\nまかせて　ください！」", 420, 432),
        ("c15", "つぎの　あさ。\nぼくの　やどやが　はじまった。", 465, 465),
        ("c16", "おかねは　すこし。\nへやは　ふたつだけ。\nでも　やる気は　いっぱい！", 466, 478),
        ("c17", "ぼく「いらっしゃいませ！」", 494, 505),
    ]
    for name, s, a, b in captions:
        # no fade-in: a caption's first frame is usually a pause, where it must already read
        ch.append(text(name, s, 48, 740, 544, 190, size=32, frames=(a, b)))
    # the little arrow that says "tap"
    for f in (116, 117, 118, 248, 249, 291, 292, 382, 401, 408, 418, 419, 420, 465, 466, 494):
        ch.append(pic("tapMark", S + "tap_mark.svg", 596, 920, frames=(f, f)))
    # scene 8: the end card over the whole page
    ch.append(pic("p8", S + "end_card.svg", frames=(495, 538),
                  keys=[{"frame": 495, "alpha": 0, "ease": "linear"}, {"frame": 503, "alpha": 1}]))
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
    ch.append({"name": "fade", "kind": "shape", "x": 0, "y": 0, "width": 640, "height": 960,
               "fill": CREAM, "radius": 0, "frames": [526, 538],
               "keys": [{"frame": 526, "alpha": 0, "ease": "in"}, {"frame": 538, "alpha": 1}]})
    return {"frames": 538, "children": ch}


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
    write(S + "sun.svg", sun())
    write(S + "far_inn.svg", far_inn())
    write(S + "hero_walk.svg", hero_figure("walk", "smile"))
    write(S + "hero_stand.svg", hero_figure("stand", "smile"))
    write(S + "hero_jump.svg", hero_figure("jump", "surprised"))
    write(S + "balloon_small.svg", balloon(150, 70))
    write(S + "sparkle.svg", sparkle())
    write(S + "rain_inn.svg", scene_rain_inn())
    write(S + "rain_a.svg", rain(0))
    write(S + "rain_b.svg", rain(1))
    write(S + "bang.svg", bang())
    write(S + "granny_lantern.svg", svg(260, 300, g(granny("smile", True), 0, 0, 1), -130, -280,
                                       defs=rad("glow", "#fff3a0", "#fff3a0", 0.8)))
    write(S + "fire.svg", scene_fire())
    write(S + "steam.svg", steam())
    write(S + "photo_room.svg", scene_photo_room())
    write(S + "photo.svg", photo())
    write(S + "key_scene.svg", scene_key())
    write(S + "key.svg", key())
    write(S + "morning.svg", scene_morning())
    write(S + "hero_broom.svg", broom_hero())
    write(S + "dust.svg", dust())
    write(S + "desk.svg", scene_desk())
    write(S + "guest.svg", guest_figure())
    write(S + "end_card.svg", end_card())
    write(S + "star.svg", star())
    write(S + "end_plate.svg", end_plate())
    write(S + "page_bottom.svg", page_bottom())
    write(S + "tap_mark.svg", tap_mark())
    T = "title/"
    write(T + "back.svg", title_back())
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
        text("label", "おすすめ", -60, 34, 120, 30, size=20, align="center", color="#ffffff")]})
    write_clip("TitleScene", {"frames": 1, "children": [
        pic("back", T + "back.svg"),
        pic("logo", T + "logo.svg", 320, 235, scaleX=0.8, scaleY=0.8),
        text("subtitle", "ちいさな　やどやの　ものがたり", 120, 328, 400, 40, size=26, align="center",
             color=WOOD_DARK, outline=3, outlineColor="#ffffff"),
        {"name": "startTap", "kind": "clip", "clip": "TitleStart", "x": 0, "y": 0},
        {"name": "sound_btn", "kind": "clip", "clip": "SoundButton", "x": 570, "y": 70},
        {"name": "appPro_btn", "kind": "clip", "clip": "AppProButton", "x": 90, "y": 90},
        {"name": "loading", "kind": "clip", "clip": "LoadingMark"}]})
    write_clip("TitleStart", {"frames": 24, "children": [
        {"name": "area", "kind": "hit", "x": 0, "y": 400, "width": 640, "height": 560},
        pic("plate", T + "start_plate.svg", 320, 420,
            keys=[{"frame": 1, "scaleX": 1, "scaleY": 1, "ease": "inout"},
                  {"frame": 12, "scaleX": 1.05, "scaleY": 1.05, "ease": "inout"},
                  {"frame": 24, "scaleX": 1, "scaleY": 1}]),
        text("label", "タップして　はじめる", 120, 400, 400, 44, size=32, align="center", color="#ffffff",
             outline=3, outlineColor=INK,
             keys=[{"frame": 1, "scaleX": 1, "scaleY": 1}])], "hitArea": "area"})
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
