#!/usr/bin/env python3
"""Renders pictures of assets/pictures onto labelled contact sheets (PNG) for review.

Usage: contact_sheet.py OUTDIR [--scale S]
Each sheet lays pictures out at 1x (or S) in a grid with their file names; it is built as one SVG
that nests every picture (ids made unique) and is rasterised with rsvg-convert.
"""
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PIC = os.path.join(ROOT, "assets", "pictures")

# sheet name -> (list of globs in order, cell width, cell height, columns)
SHEETS = [
    ("rooms", [r"room/room\d\d\.svg"], 380, 225, 4),
    ("beds", [r"room/bed\d\d_\d\.svg", r"room/(door|rank_board|zouchiku_mark|gomi)\.svg",
              r"room/(souji|bed)_eff\d\.svg"], 100, 110, 12),
    ("guests", [r"actors/guest\d\d_\d\.svg"], 76, 120, 16),
    ("sleep_couple", [r"actors/sleep\d\d\.svg", r"actors/icha\d\d\.svg", r"actors/gal\d\.svg"], 90, 120, 14),
    ("staff_innkeeper", [r"actors/(staff|innkeeper)_.*\.svg", r"actors/(balloon|gauge|food|kiku).*\.svg",
                         r"actors/.*(star|fuman).*\.svg"], 100, 120, 8),
    ("field", [r"field/.*\.svg"], 330, 330, 6),
    ("scenery", [r"field/soto/.*\.svg"], 330, 380, 6),
    ("board_ui", [r"board/.*\.svg", r"ui/.*\.svg"], 330, 200, 4),
]


def vb(text):
    m = re.search(r'viewBox="([-\d.]+) ([-\d.]+) ([-\d.]+) ([-\d.]+)"', text)
    return tuple(float(v) for v in m.groups())


def nest(text, uid, x, y, w, h, scale):
    body = re.sub(r"^.*?<svg[^>]*>", "", text, count=1, flags=re.S)
    body = body.rsplit("</svg>", 1)[0]
    body = re.sub(r'id="([^"]+)"', lambda m: 'id="%s_%s"' % (uid, m.group(1)), body)
    body = re.sub(r"url\(#([^)]+)\)", lambda m: "url(#%s_%s)" % (uid, m.group(1)), body)
    body = re.sub(r'href="#([^"]+)"', lambda m: 'href="#%s_%s"' % (uid, m.group(1)), body)
    bx, by, bw, bh = vb(text)
    return ('<svg x="%g" y="%g" width="%g" height="%g" viewBox="%g %g %g %g" overflow="visible">%s</svg>'
            % (x, y, bw * scale, bh * scale, bx, by, bw, bh, body))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "contact-sheets"
    scale = 1.0
    if "--scale" in sys.argv:
        scale = float(sys.argv[sys.argv.index("--scale") + 1])
    os.makedirs(out, exist_ok=True)
    files = []
    for dp, _, fs in os.walk(PIC):
        for fn in fs:
            if fn.endswith(".svg"):
                files.append(os.path.relpath(os.path.join(dp, fn), PIC))
    files.sort()
    for name, pats, cw, ch, cols in SHEETS:
        chosen = []
        for p in pats:
            for fn in files:
                if re.fullmatch(p, fn) and fn not in chosen:
                    chosen.append(fn)
        if not chosen:
            continue
        cw *= scale
        ch *= scale
        rows = (len(chosen) + cols - 1) // cols
        W, H = cols * cw + 20, rows * (ch + 16) + 20
        parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="%g" height="%g">' % (W, H),
                 '<rect width="100%" height="100%" fill="#9a9a9a"/>']
        for i, fn in enumerate(chosen):
            col, row = i % cols, i // cols
            x0, y0 = 10 + col * cw, 10 + row * (ch + 16)
            text = open(os.path.join(PIC, fn), encoding="utf-8").read()
            bx, by, bw, bh = vb(text)
            s = min(scale, (cw - 6) / bw, (ch - 6) / bh)
            parts.append('<rect x="%g" y="%g" width="%g" height="%g" fill="#c8c8c8"/>' % (x0, y0, cw - 4, ch - 4))
            parts.append(nest(text, "p%d" % i, x0 + 2, y0 + 2, bw, bh, s))
            parts.append('<text x="%g" y="%g" font-size="10" font-family="sans-serif">%s</text>'
                         % (x0, y0 + ch + 8, os.path.basename(fn)))
        parts.append("</svg>")
        sheet_svg = os.path.join(out, name + ".svg")
        with open(sheet_svg, "w", encoding="utf-8") as fh:
            fh.write("".join(parts))
        png = os.path.join(out, name + ".png")
        subprocess.run(["rsvg-convert", "-o", png, sheet_svg], check=True)
        os.remove(sheet_svg)
        print(png, len(chosen), "pictures")


if __name__ == "__main__":
    main()
