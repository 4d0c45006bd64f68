"""Small helpers shared by the picture generators: the palette, SVG elements, file output.

Pictures are drawn in canvas units; a picture's viewBox puts its origin at the registration
point of the clip that shows it. Outlines are the palette's `outline` colour.
"""
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "assets")
PICTURES = os.path.join(ASSETS, "pictures")


def _load_palette():
    pal = {}
    with open(os.path.join(ASSETS, "palette"), encoding="utf-8") as f:
        for line in f:
            m = re.match(r"^(\w+)\s+(#[0-9a-fA-F]{6})", line)
            if m:
                pal[m.group(1)] = m.group(2).lower()
    return pal


P = _load_palette()
OL = P["outline"]
W_CHAR = 2.5  # outline of characters and furniture
W_THIN = 1.5  # inner lines
W_BIG = 3.0  # outline of panels and buttons


def c(name):
    """A palette colour by name (raises on a name that is not in the palette)."""
    return P[name]


def f(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def _style(fill=None, stroke=None, sw=None, opacity=None, extra=""):
    s = ""
    s += ' fill="%s"' % (fill if fill else "none")
    if stroke:
        s += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (
            stroke, f(sw if sw is not None else W_CHAR))
    if opacity is not None:
        s += ' opacity="%s"' % f(opacity)
    return s + extra


def rect(x, y, w, h, fill=None, stroke=OL, sw=None, r=0, opacity=None, extra=""):
    rr = ' rx="%s"' % f(r) if r else ""
    return '<rect x="%s" y="%s" width="%s" height="%s"%s%s/>' % (
        f(x), f(y), f(w), f(h), rr, _style(fill, stroke, sw, opacity, extra))


def circle(cx, cy, r, fill=None, stroke=OL, sw=None, opacity=None, extra=""):
    return '<circle cx="%s" cy="%s" r="%s"%s/>' % (f(cx), f(cy), f(r), _style(fill, stroke, sw, opacity, extra))


def ellipse(cx, cy, rx, ry, fill=None, stroke=OL, sw=None, opacity=None, extra=""):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>' % (
        f(cx), f(cy), f(rx), f(ry), _style(fill, stroke, sw, opacity, extra))


def path(d, fill=None, stroke=OL, sw=None, opacity=None, extra=""):
    return '<path d="%s"%s/>' % (d, _style(fill, stroke, sw, opacity, extra))


def line(x1, y1, x2, y2, stroke=OL, sw=None, opacity=None):
    return '<line x1="%s" y1="%s" x2="%s" y2="%s"%s/>' % (f(x1), f(y1), f(x2), f(y2),
                                                         _style(None, stroke, sw, opacity))


def poly(points, fill=None, stroke=OL, sw=None, opacity=None):
    pts = " ".join("%s,%s" % (f(x), f(y)) for x, y in points)
    return '<polygon points="%s"%s/>' % (pts, _style(fill, stroke, sw, opacity))


def polyline(points, stroke=OL, sw=None, opacity=None, fill=None):
    pts = " ".join("%s,%s" % (f(x), f(y)) for x, y in points)
    return '<polyline points="%s"%s/>' % (pts, _style(fill, stroke, sw, opacity))


def g(items, transform=None, opacity=None):
    t = ' transform="%s"' % transform if transform else ""
    o = ' opacity="%s"' % f(opacity) if opacity is not None else ""
    return "<g%s%s>%s</g>" % (t, o, "".join(items))


def dots(points, fill, opacity=None):
    """Many small discs (x, y, r) as one path: far cheaper to rasterise than many circles."""
    d = "".join("M%s,%s m%s,0 a%s,%s 0 1,0 %s,0 a%s,%s 0 1,0 %s,0 " % (
        f(x), f(y), f(-r), f(r), f(r), f(2 * r), f(r), f(r), f(-2 * r)) for x, y, r in points)
    return path(d, fill, stroke=None, opacity=opacity)


def lines(segs, stroke=OL, sw=None, opacity=None):
    """Many straight lines (x1, y1, x2, y2) as one path."""
    d = "".join("M%s,%s L%s,%s " % (f(a), f(b), f(c_), f(d_)) for a, b, c_, d_ in segs)
    return path(d, None, stroke=stroke, sw=sw, opacity=opacity)


def star(cx, cy, r_out, r_in, n=5, rot=-90):
    import math
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def heart_d(cx, cy, s):
    """Path data of a heart of width about 2s centred on (cx, cy)."""
    return ("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % (
        f(cx), f(cy + s * 0.9),
        f(cx - s * 1.2), f(cy + s * 0.1), f(cx - s * 0.7), f(cy - s * 0.9), f(cx), f(cy - s * 0.35),
        f(cx + s * 0.7), f(cy - s * 0.9), f(cx + s * 1.2), f(cy + s * 0.1), f(cx), f(cy + s * 0.9)))


def _stops(stops):
    """Gradient stops from (offset, colour) or (offset, colour, opacity) tuples."""
    return "".join('<stop offset="%s" stop-color="%s"%s/>' % (
        f(o), col, (' stop-opacity="%s"' % f(a)) if a is not None else "")
        for o, col, a in [(s + (None,))[:3] for s in stops])


class Defs:
    """Gradients of one picture, deduplicated by content."""

    def __init__(self, prefix="g"):
        self.items = []
        self.keys = {}
        self.prefix = prefix

    def _gradient(self, key, make):
        if key not in self.keys:
            gid = "%s%d" % (self.prefix, len(self.items))
            self.items.append(make(gid))
            self.keys[key] = gid
        return "url(#%s)" % self.keys[key]

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1):
        return self._gradient(
            ("l", tuple(stops), x1, y1, x2, y2),
            lambda gid: '<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>'
            % (gid, f(x1), f(y1), f(x2), f(y2), _stops(stops)))

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5):
        return self._gradient(
            ("r", tuple(stops), cx, cy, r),
            lambda gid: '<radialGradient id="%s" cx="%s" cy="%s" r="%s">%s</radialGradient>'
            % (gid, f(cx), f(cy), f(r), _stops(stops)))

    def vgrad(self, top, bottom):
        return self.linear([(0, top), (1, bottom)])

    def svg(self):
        return "<defs>%s</defs>" % "".join(self.items) if self.items else ""


WRITTEN = []


def write(rel, box, body, defs=None):
    """Writes assets/pictures/<rel> with viewBox `box` = (minx, miny, w, h)."""
    x, y, w, h = box
    text = ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="%s %s %s %s">'
            % (f(w), f(h), f(x), f(y), f(w), f(h)))
    if defs is not None:
        text += defs.svg()
    text += "".join(body) if isinstance(body, (list, tuple)) else body
    text += "</svg>\n"
    out = os.path.join(PICTURES, rel)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "w", encoding="utf-8") as fh:
        fh.write(text)
    WRITTEN.append(rel)
    return rel


def picture(prefix, rel, box, draw):
    """Writes the picture that draw(defs) returns, its gradients named from `prefix`."""
    d = Defs(prefix)
    return write(rel, box, draw(d), d)
