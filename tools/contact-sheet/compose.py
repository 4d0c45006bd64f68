#!/usr/bin/env python3
"""Flattens a clip definition at a frame into one SVG (pictures nested, texts as SVG text) and
renders it with rsvg-convert: a quick look at composed scenes without building the game.

Usage: compose.py CLIP OUT.png [--frame N] [--set path=key:value,...] [--add NAME:CLIP:X:Y] [--box x,y,w,h] [--scale S]
  --set room3.haikei=frame:12  room3.door=visible:1  chara_field=y:300  (repeatable)
Keys are held (no easing); this is a reviewing aid, not the game's renderer.
"""
import json
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "assets")
UID = [0]
EXTRA = []


def load(name):
    with open(os.path.join(ASSETS, "clips", name + ".json"), encoding="utf-8") as fh:
        return json.load(fh)


def picture_svg(rel):
    text = open(os.path.join(ASSETS, "pictures", rel), encoding="utf-8").read()
    m = re.search(r'viewBox="([-\d.]+) ([-\d.]+) ([-\d.]+) ([-\d.]+)"', text)
    bx, by, bw, bh = (float(v) for v in m.groups())
    body = re.sub(r"^.*?<svg[^>]*>", "", text, count=1, flags=re.S).rsplit("</svg>", 1)[0]
    UID[0] += 1
    u = "u%d" % UID[0]
    body = re.sub(r'id="([^"]+)"', lambda mm: 'id="%s_%s"' % (u, mm.group(1)), body)
    body = re.sub(r"url\(#([^)]+)\)", lambda mm: "url(#%s_%s)" % (u, mm.group(1)), body)
    return '<svg x="%g" y="%g" width="%g" height="%g" viewBox="%g %g %g %g">%s</svg>' % (bx, by, bw, bh, bx, by, bw, bh, body)


def esc(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def render(name, frame, sets, prefix=""):
    d = load(name)
    if not prefix and EXTRA:
        d["children"] = d.get("children", []) + EXTRA
    frame = max(1, min(frame, d.get("frames", 1)))
    out = []
    for ch in d.get("children", []):
        fr = ch.get("frames")
        if fr and not (fr[0] <= frame <= fr[1]):
            continue
        props = dict(ch)
        for k in ch.get("keys", []):
            if k["frame"] <= frame:
                props.update({kk: vv for kk, vv in k.items() if kk not in ("frame", "ease")})
        path_ = prefix + ch["name"]
        sub_frame = 1
        for key, val in sets.get(path_, {}).items():
            if key == "frame":
                sub_frame = int(val)
            elif key == "visible":
                props["visible"] = val not in ("0", "false")
            elif key == "text":
                props["text"] = val
            elif key == "color":
                props["color"] = val
            else:
                props[key] = float(val)
        if not props.get("visible", True) or props.get("alpha", 1) <= 0:
            continue
        t = "translate(%g %g)" % (props.get("x", 0), props.get("y", 0))
        if props.get("rotation"):
            t += " rotate(%g)" % props["rotation"]
        t += " scale(%g %g)" % (props.get("scaleX", 1), props.get("scaleY", 1))
        kind = ch["kind"]
        if kind == "picture":
            inner = picture_svg(props["picture"])
        elif kind == "clip":
            inner = render(ch["clip"], sub_frame, sets, path_ + ".")
        elif kind == "text":
            size = props.get("size", 24)
            anchor = {"left": "start", "center": "middle", "right": "end"}[props.get("align", "left")]
            x = {"start": 0, "middle": props.get("width", 0) / 2, "end": props.get("width", 0)}[anchor]
            stroke = ""
            if props.get("outline"):
                stroke = ' stroke="%s" stroke-width="%g" paint-order="stroke" stroke-linejoin="round"' % (
                    props.get("outlineColor", "#ffffff"), props["outline"] * 2)
            numerals = props.get("face") == "numerals"  # approximately: pango picks per glyph
            family = "Comfortaa, Motoya L Maruberi, VL PGothic" if numerals else "Motoya L Maruberi, VL PGothic"
            inner = ('<text x="%g" y="%g" font-size="%g" font-family="%s" text-anchor="%s" fill="%s"%s%s>%s</text>'
                     % (x, size * 1.0, size, family, anchor, props.get("color", "#000000"), stroke,
                        ' font-weight="bold"' if props.get("bold") or numerals else "", esc(props.get("text", ""))))
        elif kind == "shape":
            inner = '<rect width="%g" height="%g" rx="%g" fill="%s"/>' % (props.get("width", 0), props.get("height", 0),
                                                                        props.get("radius", 0), props.get("fill", "#000"))
        else:
            continue
        out.append('<g transform="%s" opacity="%g">%s</g>' % (t, props.get("alpha", 1), inner))
    return "".join(out)


def main():
    args = sys.argv[1:]
    name, png = args[0], args[1]
    frame, box, scale, sets = 1, (-160, -160, 960, 1280), 1.0, {}
    i = 2
    while i < len(args):
        if args[i] == "--frame":
            frame = int(args[i + 1])
        elif args[i] == "--box":
            box = tuple(float(v) for v in args[i + 1].split(","))
        elif args[i] == "--scale":
            scale = float(args[i + 1])
        elif args[i] == "--add":
            # NAME:CLIP:X:Y, drawn on top of the root; frames and children through --set NAME...
            nm, cl, ax, ay = args[i + 1].split(":")
            EXTRA.append({"name": nm, "kind": "clip", "clip": cl, "x": float(ax), "y": float(ay)})
        elif args[i] == "--set":
            for item in args[i + 1].split(","):
                p, kv = item.split("=", 1)
                k, v = kv.split(":", 1)
                sets.setdefault(p, {})[k] = v
        i += 2
    body = render(name, frame, sets)
    x, y, w, h = box
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="%g" height="%g" viewBox="%g %g %g %g">'
           '<rect x="%g" y="%g" width="%g" height="%g" fill="#333"/>%s'
           '<rect x="0" y="0" width="640" height="960" fill="none" stroke="#f0f" stroke-width="1"/></svg>'
           % (w * scale, h * scale, x, y, w, h, x, y, w, h, body))
    tmp = png + ".svg"
    with open(tmp, "w", encoding="utf-8") as fh:
        fh.write(svg)
    subprocess.run(["rsvg-convert", "-o", png, tmp], check=True)
    os.remove(tmp)


if __name__ == "__main__":
    main()
