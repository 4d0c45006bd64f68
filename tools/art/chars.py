"""The people of the inn: 24 guest types, the staff, the innkeeper and the companions.

A walking figure is about 70 units high, two heads tall; its origin is the middle of its feet.
Facings follow the game's frames: 1 up (back view), 2 right, 3 down (front view), 4 left
(the right view mirrored). A sleeping figure's origin is the middle of the pillow.
"""
import math

from svg import (OL, W_CHAR, W_THIN, c, circle, ellipse, path, rect, line, poly, g, star, heart_d,
                 write, picture, Defs, f)

HEAD_Y = -50
HEAD_R = 19

# The walk cycle's pose being drawn: 0 standing; 1 the near (right) foot forward on the
# ground, 2 passing on it (the other foot lifted, the body at its highest), 3 the other foot
# forward, 4 passing on that one. SHADOW False leaves the ground shadow out: a walking figure's
# clip draws it once, under the feet.
POSE = 0
SHADOW = True
WALK_POSES = 5


def stride():
    """(kind, lead): kind 'stand', 'contact' or 'pass'; lead +1 when the near (right) leg
    is the one forward or planted, -1 for the other."""
    return [("stand", 0), ("contact", 1), ("pass", 1), ("contact", -1), ("pass", -1)][POSE]


def bob():
    """How far the body above the legs sinks (+) or rises (-) in this pose: low on the
    spread contact pose, high while passing over the straight planted leg."""
    return {"stand": 0, "contact": 1.5, "pass": -2.0}[stride()[0]]


def bobbed(items):
    b = bob()
    return [g(items, transform="translate(0 %s)" % f(b))] if b and items else items


# Every guest type: colours and the shapes that set its silhouette apart.
GUESTS = [
    dict(key="traveller", skin="skin", hair="wood_dark", hairstyle="short", body="tunic",
         cloth="blue", leg="navy", hat="cap", hatcol="red", back="backpack"),
    dict(key="twintails", skin="skin", hair="pink_dark", hairstyle="twintail", body="dress",
         cloth="lemon", leg="skin", hat=None),
    dict(key="oldman", skin="skin", hair="grey_light", hairstyle="bald", body="robe",
         cloth="leaf", leg="wood_dark", beard="white", item="cane"),
    dict(key="granny", skin="skin", hair="white", hairstyle="bun", body="kimono",
         cloth="purple", obi="pink", leg="cream", small=True),
    dict(key="knight", skin="skin", hair="gold", hairstyle=None, body="armor",
         cloth="grey_light", leg="stone", hat="helmet", hatcol="grey", plume="red"),
    dict(key="wizard", skin="skin", hair="grey_light", hairstyle="short", body="robe",
         cloth="blue_dark", leg="navy", hat="pointy", hatcol="blue", beard="white"),
    dict(key="catgirl", skin="skin", hair="orange", hairstyle="short", body="dress",
         cloth="mint", leg="skin", ears="cat", tail="orange"),
    dict(key="merchant", skin="skin_shade", hair="ink", hairstyle="short", body="tunic",
         cloth="orange", leg="wood_dark", hat="turban", hatcol="leaf", back="bigpack"),
    dict(key="ninja", skin="skin", hair="navy", hairstyle=None, body="tunic", cloth="navy",
         leg="navy", hat="hood", hatcol="navy", scarf="red"),
    dict(key="samurai", skin="skin", hair="ink", hairstyle="topknot", body="kimono",
         cloth="blue", obi="ink", leg="navy", item="katana"),
    dict(key="elf", skin="skin", hair="lemon", hairstyle="long", body="tunic", cloth="green",
         leg="leaf_dark", ears="elf", back="bow"),
    dict(key="robot", head="robot", body="box", cloth="grey", leg="stone", skin="grey_light"),
    dict(key="ghost", head="ghost", body="sheet", cloth="white", skin="white"),
    dict(key="slime", head="slime", body="none", cloth="sky_mid", skin="sky_mid", hat="tinyhat",
         hatcol="red"),
    dict(key="bear", head="bear", skin="wood", body="tunic", cloth="red", leg="wood",
         scarf="lemon"),
    dict(key="flowergirl", skin="skin", hair="wood", hairstyle="long", body="dress",
         cloth="lavender", leg="skin", hat="flower", hatcol="pink"),
    dict(key="pirate", skin="skin", hair="ink", hairstyle="short", body="coat", cloth="red_dark",
         leg="ink", hat="tricorne", hatcol="ink", eyepatch=True),
    dict(key="salaryman", skin="skin", hair="ink", hairstyle="part", body="suit",
         cloth="stone_dark", leg="stone_dark", glasses=True, item="briefcase"),
    dict(key="rocker", skin="skin", hair="purple", hairstyle="spiky", body="tunic", cloth="ink",
         leg="stone_dark", back="guitar"),
    dict(key="farmer", skin="skin", hair="wood_dark", hairstyle="short", body="overalls",
         cloth="blue", shirt="red", leg="blue", hat="straw", hatcol="lemon"),
    dict(key="monk", skin="skin", hair=None, hairstyle="bald", body="robe", cloth="orange",
         leg="wood_dark", beads=True),
    dict(key="pumpkin", head="pumpkin", skin="orange", body="robe", cloth="leaf_dark",
         leg="ink"),
    dict(key="frog", skin="skin", hair="wood_dark", hairstyle=None, body="coat", cloth="lemon",
         leg="green", hat="froghood", hatcol="green"),
    dict(key="vip", skin="skin", hair="white", hairstyle="short", body="royal", cloth="gold",
         leg="red_dark", hat="crown", hatcol="gold", beard="white", cape="red", vip=True),
]


def col(name):
    return c(name) if name else None


# ---------------------------------------------------------------- body parts

def shadow(rx=17):
    return ellipse(0, 0, rx, 4.5, fill=c("ink"), stroke=None, opacity=0.18)


def legs(t, facing):
    lc = col(t.get("leg", "navy"))
    shoe = c("wood_dark")
    kind, lead = stride()
    hip = -13 + bob()
    robed = t["body"] in ("robe", "kimono", "royal")
    if facing == "right":
        if kind == "stand":
            return [rect(-7, -13, 7, 13, lc, r=3), rect(1, -12, 7, 12, lc, r=3),
                    ellipse(-2, -1.5, 5, 3, shoe), ellipse(6, -1.5, 5, 3, shoe)]

        def leg(angle, dark, length=None, foot_lift=0):
            # long enough for the foot to reach the ground at this angle
            ln = length if length is not None else -hip / math.cos(math.radians(angle))
            parts = [rect(-3.5, hip, 7, ln, lc, r=3), ellipse(2.5, hip + ln - 1.5 - foot_lift, 5, 3, shoe)]
            if dark:
                parts.append(rect(-3.5, hip, 7, ln, c("ink"), stroke=None, r=3, opacity=0.22))
            return g(parts, transform="rotate(%s 0 %s)" % (f(angle), f(hip)))
        # under a robe the legs are short and the feet reach out past the hem
        reach = 42 if robed else 34
        if kind == "contact":
            near, far = (-reach, reach) if lead > 0 else (reach, -reach)
            return [leg(far, True), leg(near, False)]
        # passing: the planted leg straight under the hip, the other swinging through, bent
        planted = leg(4, lead < 0)
        swing = leg(-22, lead > 0, length=-hip - 4, foot_lift=1)
        return [swing, planted] if lead > 0 else [planted, swing]
    if kind == "stand":
        return [rect(-10, -13, 8, 13, lc, r=3), rect(2, -13, 8, 13, lc, r=3),
                ellipse(-6, -1.5, 5, 3, shoe), ellipse(6, -1.5, 5, 3, shoe)]
    # front and back views. Contact: the forward foot a little lower and nearer the middle,
    # the back one higher. Passing: one foot planted, the other lifted on its way forward.
    spread = 1.3 if robed else 1.0
    if kind == "contact":
        dl = 2.5 if lead > 0 else -2.5
        dr = -dl
        if facing == "up":
            dl, dr = -dl, -dr
        parts = []
        for x, d_ in ((-6, dl), (6, dr)):
            x = x * spread
            parts.append((d_, [rect(x - 4, hip, 8, -hip + d_, lc, r=3), ellipse(x, -1.5 + d_, 5, 3, shoe)]))
        parts.sort(key=lambda p: p[0])  # the nearer foot drawn last
        return [q for _, ps in parts for q in ps]
    lift_l = 6 if lead < 0 else 0
    lift_r = 6 if lead > 0 else 0
    out = []
    for x, lift in ((-6, lift_l), (6, lift_r)):
        x = x * spread
        out += [rect(x - 4, hip, 8, -hip - lift, lc, r=3), ellipse(x, -1.5 - lift, 5, 3, shoe)]
    return out


def hem_sway(facing):
    """How the corners of a long hem move in this pose: ((dx, dy) left, (dx, dy) right).
    From the side it flares over the spread legs and folds in while passing; from the front
    it rises over the lifted foot and swings towards the planted one."""
    kind, lead = stride()
    if kind == "stand":
        return (0, 0), (0, 0)
    if facing == "right":
        return ((-3, 0), (4, -1)) if kind == "contact" else ((2, -1), (-1, 0))
    if kind == "contact":
        return (-1, 0), (1, 0)
    # the lifted foot: the right one (screen) when the near leg is planted
    if lead > 0:
        return (-1.5, 0), (-1.5, -3.5)
    return (1.5, -3.5), (1.5, 0)


def body(t, facing, d):
    kind = t["body"]
    cl = col(t["cloth"])
    out = []
    side = facing == "right"
    if kind in ("tunic", "coat", "suit", "overalls"):
        hem = -8 if kind == "coat" else -11
        out.append(path("M-12,-35 C-16,-30 -16,%d -15,%d L15,%d C16,%d 16,-30 12,-35 Z"
                        % (hem + 4, hem, hem, hem + 4), cl))
        if kind == "overalls" and not side:
            out.append(rect(-9, -26, 18, 16, c("blue"), r=3))
            out.append(rect(-12, -36, 24, 9, col(t.get("shirt", "red")), r=4))
            out.append(circle(-5, -26, 1.5, c("gold"), sw=1))
            out.append(circle(5, -26, 1.5, c("gold"), sw=1))
        if kind == "suit" and facing == "down":
            out.append(poly([(-6, -35), (0, -25), (6, -35)], c("white"), sw=W_THIN))
            out.append(poly([(0, -31), (-2.5, -27), (0, -17), (2.5, -27)], c("red"), sw=1.2))
        if kind == "coat" and facing == "down":
            out.append(line(0, -33, 0, -9, sw=W_THIN))
            for yy in (-28, -21, -14):
                out.append(circle(-3, yy, 1.3, c("gold"), sw=0.8))
    elif kind in ("robe", "kimono"):
        (xl, yl), (xr, yr) = hem_sway(facing)
        out.append(path("M-12,-35 C-17,-28 -18,-8 %s,%s L%s,%s C18,-8 17,-28 12,-35 Z"
                        % (f(-18 + xl), f(-3 + yl), f(18 + xr), f(-3 + yr)), cl))
        if facing == "down":
            out.append(path("M-8,-35 L0,-24 L8,-35", None, sw=W_THIN))
        if kind == "kimono":
            out.append(rect(-16, -24, 32, 6, col(t.get("obi", "pink")), r=2, sw=W_THIN))
    elif kind == "dress":
        (xl, yl), (xr, yr) = hem_sway(facing)
        out.append(path("M-10,-35 C-14,-28 -19,-14 %s,%s L%s,%s C19,-14 14,-28 10,-35 Z"
                        % (f(-21 + xl), f(-9 + yl), f(21 + xr), f(-9 + yr)), cl))
        if facing != "up":
            out.append(path("M-19,-12 Q-14,-8 -9.5,-12 Q-4.5,-8 0,-12 Q4.5,-8 9.5,-12 Q14,-8 19,-12",
                            None, stroke=c("white"), sw=2))
    elif kind == "armor":
        out.append(path("M-14,-36 C-18,-30 -17,-14 -15,-10 L15,-10 C17,-14 18,-30 14,-36 Z",
                        d.linear([(0, c("white")), (1, c("grey"))], 0, 0, 1, 1)))
        if facing == "down":
            out.append(path("M-8,-31 L0,-20 L8,-31", None, sw=W_THIN))
            out.append(rect(-15, -16, 30, 4, c("wood_dark"), r=1, sw=W_THIN))
    elif kind == "royal":
        (xl, yl), (xr, yr) = hem_sway(facing)
        out.append(path("M-14,-36 C-19,-28 -20,-8 %s,%s L%s,%s C20,-8 19,-28 14,-36 Z"
                        % (f(-20 + xl), f(-3 + yl), f(20 + xr), f(-3 + yr)),
                        d.linear([(0, c("lemon")), (1, c("gold"))])))
        out.append(path("M%s,%s L%s,%s L%s,%s L%s,%s Z" % (f(-20 + xl), f(-10 + yl), f(20 + xr), f(-10 + yr),
                                                          f(20 + xr), f(-4 + yr), f(-20 + xl), f(-4 + yl)),
                        c("white"), sw=W_THIN))
        if facing == "down":
            out.append(path("M-7,-36 L0,-27 L7,-36", None, sw=W_THIN))
            out.append(poly(star(0, -19, 4.5, 2), c("red"), sw=1))
    elif kind == "box":
        out.append(rect(-15, -36, 30, 25, d.linear([(0, c("grey_light")), (1, c("grey"))]), r=5))
        if facing != "up":
            out.append(rect(-8, -30, 16, 10, c("sky"), r=2, sw=W_THIN))
            out.append(circle(-4, -25, 1.6, c("red"), stroke=None))
            out.append(circle(1, -25, 1.6, c("gold"), stroke=None))
    return out


def arm_swing():
    """The swing of the near (right) arm in degrees: back (+) while its leg is forward."""
    kind, lead = stride()
    return {"stand": 0, "contact": 38, "pass": 8}[kind] * lead


def arms(t, facing, far=False):
    """The arms; from the side, `far` gives the arm behind the body (drawn before it)."""
    if t["body"] in ("sheet", "none"):
        return []
    cl = col(t["cloth"])
    sk = col(t["skin"])
    if t.get("head") == "robot":
        sk = c("stone")
    if facing == "right":
        # each arm swings against the leg on its side
        swing = -arm_swing() if far else arm_swing()
        if far and not swing:
            return []
        parts = [path("M-2,-33 C4,-31 6,-24 5,-19", None, stroke=OL, sw=7.5),
                 path("M-2,-33 C4,-31 6,-24 5,-19", None, stroke=cl, sw=3.5),
                 circle(5, -18, 3.6, sk)]
        if far:
            parts.append(path("M-2,-33 C4,-31 6,-24 5,-19", None, stroke=c("ink"), sw=3.5, opacity=0.25))
        return [g(parts, transform="rotate(%s -2 -33)" % f(swing) if swing else None)]
    if far:
        return []
    # seen from the front or back: the arm swinging forward brings its hand down and in,
    # the one swinging back lifts it out a little
    kind, lead = stride()
    w = {"stand": 0, "contact": 1, "pass": 0.3}[kind] * lead
    if facing == "up":
        w = -w
    out = []
    hands = []
    for side, sw_ in ((-1, w), (1, -w)):
        dy = 5 * sw_
        dx = -3 * sw_ * side if sw_ > 0 else -1.5 * sw_ * side
        hx, hy = side * 19 + dx, -19 + dy
        d_ = "M%s,-33 C%s,-29 %s,%s %s,%s" % (f(side * 12), f(side * 17), f(side * 19 + dx * 0.6), f(-23 + dy * 0.6),
                                              f(hx), f(hy))
        out += [path(d_, None, stroke=OL, sw=7.5), path(d_, None, stroke=cl, sw=3.5)]
        hands.append(circle(hx, hy + 1, 3.6 + 0.3 * sw_, sk))
    return out + hands


def face(facing, eyes="open", y=0):
    ink = c("ink")
    out = []
    if facing == "down":
        if eyes == "open":
            out += [ellipse(-7, -48 + y, 2.3, 3.1, ink, stroke=None), ellipse(7, -48 + y, 2.3, 3.1, ink, stroke=None),
                    circle(-6.3, -49.2 + y, 0.9, c("white"), stroke=None),
                    circle(7.7, -49.2 + y, 0.9, c("white"), stroke=None)]
        else:
            out += [path("M-10,%s Q-7,%s -4,%s" % (f(-48 + y), f(-45.5 + y), f(-48 + y)), None, stroke=ink, sw=1.6),
                    path("M4,%s Q7,%s 10,%s" % (f(-48 + y), f(-45.5 + y), f(-48 + y)), None, stroke=ink, sw=1.6)]
        out += [ellipse(-12, -42 + y, 3.4, 2, c("blush"), stroke=None, opacity=0.8),
                ellipse(12, -42 + y, 3.4, 2, c("blush"), stroke=None, opacity=0.8),
                path("M-2.5,%s Q0,%s 2.5,%s" % (f(-41.5 + y), f(-39 + y), f(-41.5 + y)), None, stroke=ink, sw=1.5)]
    elif facing == "right":
        out += [ellipse(9, -48, 2.2, 3.1, ink, stroke=None), circle(9.7, -49.2, 0.8, c("white"), stroke=None),
                ellipse(11, -42, 3, 1.8, c("blush"), stroke=None, opacity=0.8),
                path("M13,-41.5 Q15,-40 16.5,-41.8", None, stroke=ink, sw=1.5)]
    return out


def head_human(t, facing):
    return [circle(0, HEAD_Y, HEAD_R, col(t["skin"]))]


def hair_back(t, facing):
    """Hair drawn behind the head (long hair, tails, bun)."""
    hs = t.get("hairstyle")
    hc = col(t.get("hair"))
    out = []
    if hs == "long":
        if facing == "right":
            out.append(path("M-18,-58 C-24,-44 -22,-32 -14,-28 L2,-34 L2,-60 Z", hc))
        else:
            out.append(path("M-20,-54 C-23,-40 -21,-30 -16,-27 L16,-27 C21,-30 23,-40 20,-54 Z", hc))
    elif hs == "twintail":
        if facing == "right":
            out.append(ellipse(-19, -40, 7, 13, hc))
        else:
            out.append(ellipse(-24, -40, 7, 13, hc))
            out.append(ellipse(24, -40, 7, 13, hc))
            out.append(circle(-19, -56, 3.5, c("red"), sw=1.5))
            out.append(circle(19, -56, 3.5, c("red"), sw=1.5))
    elif hs == "bun":
        out.append(circle(0 if facing != "right" else -5, -70, 8, hc))
    elif hs == "topknot":
        out.append(ellipse(0 if facing != "right" else -4, -71, 4.5, 7, hc))
    return out


def hair_front(t, facing):
    hs = t.get("hairstyle")
    hc = col(t.get("hair"))
    if not hs or not hc:
        return []
    if hs == "bald":
        if facing == "up":
            return [path("M-19,-48 C-20,-42 -14,-36 -8,-35", None, stroke=hc, sw=5),
                    path("M19,-48 C20,-42 14,-36 8,-35", None, stroke=hc, sw=5),
                    ellipse(-5, -62, 5, 2.5, c("white"), stroke=None, opacity=0.6)]
        if facing == "right":
            return [path("M-17,-56 C-21,-48 -17,-40 -12,-38", None, stroke=hc, sw=5),
                    ellipse(-3, -63, 5, 2.5, c("white"), stroke=None, opacity=0.6)]
        return [path("M-19,-56 C-21,-50 -19,-45 -17,-44", None, stroke=hc, sw=5),
                path("M19,-56 C21,-50 19,-45 17,-44", None, stroke=hc, sw=5),
                ellipse(-5, -63, 5, 2.5, c("white"), stroke=None, opacity=0.6)]
    if facing == "up":
        if hs in ("long",):
            return [path("M-20,-52 C-22,-76 22,-76 20,-52 C21,-40 18,-30 16,-27 L-16,-27 C-18,-30 -21,-40 -20,-52 Z", hc)]
        if hs == "spiky":
            return [poly([(-20, -44), (-24, -58), (-15, -62), (-14, -74), (-4, -68), (0, -80), (5, -68),
                          (14, -74), (15, -62), (24, -58), (20, -44), (0, -38)], hc)]
        return [path("M-19.5,-46 C-22,-76 22,-76 19.5,-46 C12,-38 -12,-38 -19.5,-46 Z", hc)]
    if facing == "right":
        if hs == "spiky":
            return [poly([(-20, -42), (-24, -56), (-16, -62), (-12, -76), (-2, -68), (6, -78), (10, -66),
                          (22, -66), (17, -56), (6, -57), (-4, -50), (-10, -40)], hc)]
        if hs == "part":
            return [path("M-19,-46 C-21,-74 20,-74 19,-54 C12,-60 2,-60 -4,-56 L-8,-44 C-12,-40 -17,-41 -19,-46 Z", hc)]
        return [path("M-19,-46 C-21,-74 20,-74 19,-52 C13,-58 5,-58 -1,-55 L-5,-44 C-11,-40 -17,-41 -19,-46 Z", hc)]
    # down
    if hs == "spiky":
        return [poly([(-20, -48), (-25, -60), (-15, -64), (-13, -77), (-4, -68), (0, -81), (4, -68),
                      (13, -77), (15, -64), (25, -60), (20, -48), (13, -57), (6, -55), (0, -58),
                      (-6, -55), (-13, -57)], hc)]
    if hs == "part":
        return [path("M-19.5,-48 C-21,-74 21,-74 19.5,-48 C16,-56 10,-60 -2,-58 C-8,-56 -15,-54 -19.5,-48 Z", hc)]
    return [path("M-19.5,-48 C-21,-75 21,-75 19.5,-48 C15,-57 8,-59 3,-56 C0,-59 -4,-59 -6,-56 "
                 "C-11,-59 -16,-56 -19.5,-48 Z", hc)]


def hat(t, facing, d):
    h = t.get("hat")
    hc = col(t.get("hatcol"))
    out = []
    if not h:
        return out
    if h == "cap":
        if facing == "up":
            out += [path("M-19,-54 C-19,-74 19,-74 19,-54 Z", hc), rect(-5, -76, 10, 5, hc, r=2, sw=1.5)]
        elif facing == "right":
            out += [path("M-19,-54 C-19,-74 19,-74 19,-54 Z", hc),
                    path("M12,-55 L29,-55 C29,-52 24,-51 12,-51 Z", hc)]
        else:
            out += [path("M-19,-54 C-19,-74 19,-74 19,-54 Z", hc),
                    path("M-15,-55 C-8,-50 8,-50 15,-55 C10,-52 -10,-52 -15,-55 Z", hc),
                    circle(0, -64, 3.5, c("white"), sw=1.2)]
    elif h == "pointy":
        tip = (-4, -100) if facing != "right" else (-14, -98)
        out += [path("M-17,-60 L%s,%s L17,-60 Z" % (f(tip[0]), f(tip[1])), hc),
                ellipse(0, -60, 25, 6, hc),
                poly(star(-2, -75, 4.5, 2), c("gold"), sw=1), poly(star(5, -65, 3, 1.3), c("gold"), sw=0.8)]
    elif h == "helmet":
        grad = d.linear([(0, c("white")), (1, c("grey"))], 0, 0, 1, 1)
        out += [path("M-21,-46 C-23,-76 23,-76 21,-46 Z", grad)]
        if facing == "down":
            out += [rect(-14, -52, 28, 5, c("ink"), r=2, sw=1.2), line(0, -68, 0, -52, sw=W_THIN)]
        elif facing == "right":
            out += [rect(2, -52, 19, 5, c("ink"), r=2, sw=1.2)]
        pl = col(t.get("plume"))
        out += [path("M-2,-68 C-6,-82 4,-88 14,-82 C6,-80 4,-74 2,-68 Z", pl)]
    elif h == "turban":
        out += [ellipse(0, -62, 21, 12, hc), path("M-18,-60 C-8,-56 8,-56 18,-60", None, sw=W_THIN),
                path("M-14,-66 C-6,-62 6,-62 14,-66", None, sw=W_THIN)]
        if facing == "down":
            out += [ellipse(0, -60, 4, 4.5, c("red"), sw=1.2)]
    elif h == "hood":
        out += [path("M-21,-48 C-23,-76 23,-76 21,-48 C22,-40 18,-33 12,-32 L-12,-32 C-18,-33 -22,-40 -21,-48 Z", hc)]
        if facing == "down":
            out += [rect(-15, -53, 30, 10, col(t["skin"]), r=5, sw=1.5),
                    ellipse(-6, -48, 2.2, 2.8, c("ink"), stroke=None), ellipse(6, -48, 2.2, 2.8, c("ink"), stroke=None)]
        elif facing == "right":
            out += [rect(2, -53, 18, 10, col(t["skin"]), r=5, sw=1.5), ellipse(11, -48, 2.2, 2.8, c("ink"), stroke=None)]
        else:
            out += [path("M-8,-38 C-14,-30 -18,-26 -20,-22", None, stroke=c("navy"), sw=4)]
    elif h == "tricorne":
        out += [path("M-26,-62 C-16,-58 16,-58 26,-62 C22,-80 -22,-80 -26,-62 Z", hc),
                path("M-22,-63 C-12,-60 12,-60 22,-63", None, stroke=c("gold"), sw=1.8)]
        if facing != "up":
            out += [path("M-4,-72 L4,-72 L0,-66 Z", c("white"), sw=1)]
    elif h == "straw":
        out += [ellipse(0, -60, 30, 8, hc), path("M-15,-62 C-15,-80 15,-80 15,-62 Z", hc),
                rect(-15, -66, 30, 4, c("red"), sw=1.2)]
    elif h == "crown":
        grad = d.linear([(0, c("lemon")), (1, c("gold_dark"))])
        out += [poly([(-17, -60), (-20, -84), (-10, -72), (0, -90), (10, -72), (20, -84), (17, -60)], grad),
                circle(0, -90, 3, c("red"), sw=1.2), circle(-20, -84, 2.5, c("blue"), sw=1),
                circle(20, -84, 2.5, c("blue"), sw=1), rect(-17, -64, 34, 6, c("gold"), r=1, sw=1.5)]
        if facing != "up":
            out += [circle(0, -61, 2.2, c("red"), sw=1), circle(-9, -61, 1.8, c("leaf"), sw=1),
                    circle(9, -61, 1.8, c("leaf"), sw=1)]
    elif h == "flower":
        cx, cy = (10, -66) if facing != "up" else (-10, -64)
        for a in range(5):
            import math
            ang = math.radians(a * 72)
            out.append(circle(cx + 5 * math.cos(ang), cy + 5 * math.sin(ang), 4.2, hc, sw=1.2))
        out.append(circle(cx, cy, 3, c("lemon"), sw=1.2))
    elif h == "froghood":
        out += [path("M-21,-46 C-23,-74 23,-74 21,-46 C22,-38 17,-33 12,-32 L-12,-32 C-17,-33 -22,-38 -21,-46 Z", hc)]
        if facing == "down":
            out += [rect(-14, -56, 28, 20, col(t["skin"]), r=10, sw=1.5)]
        elif facing == "right":
            out += [rect(0, -56, 20, 20, col(t["skin"]), r=10, sw=1.5)]
        ex = [(-9, -70), (9, -70)] if facing != "right" else [(-2, -71), (10, -70)]
        for x, y in ex:
            out += [circle(x, y, 6.5, hc), circle(x, y, 3.6, c("white"), sw=1)]
            if facing != "up":
                out.append(circle(x + 0.5, y, 1.8, c("ink"), stroke=None))
    elif h == "tinyhat":
        out += [ellipse(-2, -47, 12, 3.5, hc, sw=2), path("M-9,-48 C-9,-60 5,-60 5,-48 Z", hc)]
    return out


def ears(t, facing):
    e = t.get("ears")
    out = []
    hc = col(t.get("hair"))
    if e == "cat":
        pts_l = [(-18, -58), (-16, -78), (-4, -67)]
        pts_r = [(18, -58), (16, -78), (4, -67)]
        if facing == "right":
            out += [poly([(-16, -60), (-16, -79), (-4, -68)], hc), poly([(-12, -63), (-13, -74), (-7, -68)], c("pink"), sw=1)]
            out += [poly([(4, -66), (10, -81), (17, -62)], hc)]
        else:
            out += [poly(pts_l, hc), poly(pts_r, hc)]
            if facing == "down":
                out += [poly([(-15, -62), (-15, -73), (-8, -67)], c("pink"), sw=1),
                        poly([(15, -62), (15, -73), (8, -67)], c("pink"), sw=1)]
    elif e == "elf":
        sk = col(t["skin"])
        if facing == "right":
            out += [poly([(-4, -52), (-26, -62), (-8, -44)], sk)]
        else:
            out += [poly([(-17, -52), (-34, -62), (-17, -44)], sk), poly([(17, -52), (34, -62), (17, -44)], sk)]
    return out


def beard(t, facing):
    b = t.get("beard")
    if not b or facing == "up":
        return []
    bc = col(b)
    if facing == "right":
        return [path("M-2,-42 C2,-30 10,-28 16,-36 C14,-40 8,-42 -2,-42 Z", bc, sw=1.8)]
    return [path("M-14,-44 C-14,-30 -6,-26 0,-26 C6,-26 14,-30 14,-44 C8,-40 -8,-40 -14,-44 Z", bc, sw=1.8),
            path("M-6,-41 C-3,-43 3,-43 6,-41", None, stroke=OL, sw=1.5)]


def extras_back(t, facing):
    """Things behind the body (seen on the back when facing up)."""
    out = []
    b = t.get("back")
    cape = t.get("cape")
    if cape and facing != "up":
        out.append(path("M-14,-36 C-24,-20 -26,-6 -24,-2 L24,-2 C26,-6 24,-20 14,-36 Z", col(cape)))
    if b == "bow" and facing != "up":
        out.append(path("M-16,-58 C-30,-38 -26,-20 -10,-6", None, stroke=c("wood_dark"), sw=3))
    if b == "guitar" and facing != "up":
        out.append(g([ellipse(14, -22, 9, 10, c("red")), rect(10, -56, 6, 30, c("wood"), r=2)],
                     transform="rotate(-25 14 -22)"))
    if t.get("tail") and facing != "up":
        out.append(path("M-12,-14 C-28,-14 -30,-30 -22,-38", None, stroke=OL, sw=7))
        out.append(path("M-12,-14 C-28,-14 -30,-30 -22,-38", None, stroke=col(t["tail"]), sw=3.5))
    return out


def extras_front(t, facing, d):
    out = []
    b = t.get("back")
    if facing == "up":
        if b == "backpack":
            out.append(rect(-12, -36, 24, 24, c("wood"), r=6))
            out.append(rect(-8, -26, 16, 8, c("wood_light"), r=3, sw=W_THIN))
        elif b == "bigpack":
            out += [rect(-16, -62, 32, 50, c("wood_light"), r=6), line(-16, -45, 16, -45, sw=W_THIN),
                    line(-16, -30, 16, -30, sw=W_THIN), rect(-10, -70, 20, 10, c("red"), r=3)]
        elif b == "bow":
            out.append(path("M-10,-56 C14,-44 14,-22 -8,-8", None, stroke=c("wood_dark"), sw=3))
            out.append(line(-10, -56, -8, -8, stroke=c("grey_light"), sw=1))
        elif b == "guitar":
            out.append(g([ellipse(0, -20, 11, 12, c("red")), circle(0, -20, 3.5, c("ink"), stroke=None),
                          rect(-3, -62, 6, 32, c("wood"), r=2)], transform="rotate(-20 0 -30)"))
        if t.get("cape"):
            out.append(path("M-14,-36 C-22,-20 -24,-6 -22,-1 L22,-1 C24,-6 22,-20 14,-36 Z", col(t["cape"])))
            out.append(rect(-22, -6, 44, 6, c("white"), r=3, sw=W_THIN))
        if t.get("tail"):
            out.append(path("M0,-14 C10,-8 20,-12 20,-24", None, stroke=OL, sw=7))
            out.append(path("M0,-14 C10,-8 20,-12 20,-24", None, stroke=col(t["tail"]), sw=3.5))
    elif facing == "right":
        if b == "backpack":
            out.append(rect(-20, -36, 10, 22, c("wood"), r=4))
        elif b == "bigpack":
            out += [rect(-30, -62, 20, 50, c("wood_light"), r=5), rect(-26, -70, 14, 10, c("red"), r=3)]
    if t.get("scarf") and facing != "up":
        sc = col(t["scarf"])
        out.append(rect(-12, -38, 24, 6, sc, r=3, sw=1.8))
        if facing == "right":
            out.append(path("M-10,-35 L-20,-26 L-14,-24 L-6,-33 Z", sc, sw=1.5))
    if t.get("beads") and facing == "down":
        import math
        for i in range(7):
            a = math.radians(15 + i * 25)
            out.append(circle(10 * math.cos(a), -35 + 10 * math.sin(a), 2, c("wood_dark"), sw=0.8))
    it = t.get("item")
    if it == "cane" and facing != "up":
        x = 21 if facing == "down" else 8
        out.append(path("M%s,-20 L%s,0" % (x, x), None, stroke=OL, sw=5))
        out.append(path("M%s,-20 L%s,0" % (x, x), None, stroke=c("wood"), sw=2.5))
        out.append(path("M%s,-20 C%s,-26 %s,-26 %s,-21" % (x, x, x + 6, x + 7), None, stroke=c("wood_dark"), sw=3))
    if it == "katana" and facing != "up":
        out.append(g([rect(-26, -21, 36, 4, c("ink"), r=2, sw=1.2), rect(-30, -22, 6, 6, c("gold"), r=1, sw=1)],
                     transform="rotate(-18 -10 -19)"))
    if it == "briefcase" and facing != "up":
        x = 15 if facing == "down" else 0
        out.append(rect(x, -18, 16, 12, c("wood_dark"), r=2))
        out.append(path("M%s,-18 L%s,-21 L%s,-21 L%s,-18" % (x + 4, x + 4, x + 12, x + 12), None, sw=1.5))
    if t.get("glasses") and facing != "up":
        if facing == "down":
            out += [circle(-7, -48, 5, None, sw=1.6), circle(7, -48, 5, None, sw=1.6), line(-2, -48, 2, -48, sw=1.4)]
        else:
            out += [circle(10, -48, 5, None, sw=1.6), line(5, -49, -8, -51, sw=1.4)]
    if t.get("eyepatch") and facing != "up":
        if facing == "down":
            out += [line(-18, -56, 16, -42, sw=1.5), ellipse(7, -48, 4.5, 4, c("ink"), sw=1.2)]
        else:
            out += [ellipse(9, -48, 4, 4, c("ink"), sw=1.2), line(-10, -56, 7, -50, sw=1.5)]
    if t.get("vip"):
        for (x, y, r) in [(-28, -60, 5), (27, -44, 4), (-24, -20, 3.5), (30, -76, 3)]:
            out.append(poly(star(x, y, r, r * 0.42, 4, -90), c("lemon"), stroke=c("gold_dark"), sw=1))
    return out


# ---------------------------------------------------------------- special heads / bodies

def special(t, facing, d):
    """Heads (and whole bodies) that are not a round human head."""
    h = t.get("head")
    out = []
    if h == "robot":
        out += [line(0, -69, 0, -78, sw=2), circle(0, -80, 3.5, c("red"), sw=1.5),
                rect(-19, -69, 38, 34, d.linear([(0, c("white")), (1, c("grey"))]), r=8)]
        if facing == "down":
            out += [rect(-13, -60, 26, 14, c("navy"), r=4, sw=1.5), circle(-6, -53, 3, c("sky_mid"), stroke=None),
                    circle(6, -53, 3, c("sky_mid"), stroke=None), rect(-5, -43, 10, 3, c("stone"), r=1, stroke=None)]
        elif facing == "right":
            out += [rect(2, -60, 17, 14, c("navy"), r=4, sw=1.5), circle(11, -53, 3, c("sky_mid"), stroke=None),
                    circle(-8, -52, 4, c("grey"), sw=1.5)]
        else:
            out += [circle(-9, -52, 4, c("grey"), sw=1.5), circle(9, -52, 4, c("grey"), sw=1.5),
                    rect(-6, -64, 12, 6, c("stone"), r=2, sw=1.2)]
    elif h == "ghost":
        grad = d.linear([(0, c("white")), (1, c("lavender"))])
        out += [ellipse(0, -4, 14, 3.5, c("ink"), stroke=None, opacity=0.12),
                path("M-20,-50 C-20,-78 20,-78 20,-50 L21,-18 Q15,-10 10,-17 Q5,-10 0,-17 Q-5,-10 -10,-17 "
                     "Q-15,-10 -21,-18 Z", grad)]
        if facing == "down":
            out += [ellipse(-7, -50, 3, 4.5, c("ink"), stroke=None), ellipse(7, -50, 3, 4.5, c("ink"), stroke=None),
                    ellipse(0, -40, 4, 3, c("ink"), stroke=None), ellipse(-12, -44, 3.4, 2, c("blush"), stroke=None),
                    ellipse(12, -44, 3.4, 2, c("blush"), stroke=None)]
        elif facing == "right":
            out += [ellipse(10, -50, 3, 4.5, c("ink"), stroke=None), ellipse(14, -41, 3, 2.5, c("ink"), stroke=None),
                    path("M-20,-36 C-28,-34 -30,-28 -26,-26", None, sw=2)]
        out += [path("M-22,-32 C-28,-30 -30,-26 -28,-22", None, sw=2) if facing == "down" else ""]
    elif h == "slime":
        grad = d.radial([(0, c("sky")), (1, c("sky_mid"))], 0.4, 0.3, 0.7)
        out += [ellipse(0, -1, 22, 4.5, c("ink"), stroke=None, opacity=0.18),
                path("M-24,-2 C-28,-20 -12,-46 0,-48 C12,-46 28,-20 24,-2 Z", grad),
                ellipse(-9, -34, 4, 6, c("white"), stroke=None, opacity=0.7)]
        if facing == "down":
            out += [ellipse(-7, -24, 2.5, 3.5, c("ink"), stroke=None), ellipse(7, -24, 2.5, 3.5, c("ink"), stroke=None),
                    path("M-4,-16 Q0,-12 4,-16", None, sw=1.6)]
        elif facing == "right":
            out += [ellipse(10, -24, 2.5, 3.5, c("ink"), stroke=None), path("M10,-16 Q13,-13 16,-16", None, sw=1.6)]
        out += hat(t, facing, d)
    elif h == "bear":
        fur = col(t["skin"])
        if facing == "right":
            out += [circle(-8, -66, 7, fur), circle(-8, -66, 3.5, c("wood_dark"), stroke=None)]
        else:
            out += [circle(-15, -65, 7, fur), circle(15, -65, 7, fur)]
            if facing == "down":
                out += [circle(-15, -65, 3.5, c("wood_dark"), stroke=None), circle(15, -65, 3.5, c("wood_dark"), stroke=None)]
        out += [circle(0, HEAD_Y, HEAD_R, fur)]
        if facing == "down":
            out += [ellipse(0, -43, 8, 6, c("wood_light"), sw=1.5), ellipse(0, -46, 3, 2, c("ink"), stroke=None),
                    circle(-7, -52, 2.2, c("ink"), stroke=None), circle(7, -52, 2.2, c("ink"), stroke=None)]
        elif facing == "right":
            out += [ellipse(14, -45, 7, 5.5, c("wood_light"), sw=1.5), ellipse(19, -47, 2.5, 2, c("ink"), stroke=None),
                    circle(8, -53, 2.2, c("ink"), stroke=None)]
    elif h == "pumpkin":
        grad = d.radial([(0, c("peach")), (1, c("orange"))], 0.4, 0.35, 0.7)
        out += [rect(-3, -75, 6, 8, c("leaf_dark"), r=2),
                ellipse(0, -52, 23, 19, grad), path("M-8,-70 C-14,-52 -14,-44 -8,-34", None, sw=W_THIN),
                path("M8,-70 C14,-52 14,-44 8,-34", None, sw=W_THIN)]
        if facing == "down":
            out += [poly([(-11, -56), (-5, -56), (-8, -50)], c("ink"), stroke=None),
                    poly([(5, -56), (11, -56), (8, -50)], c("ink"), stroke=None),
                    path("M-10,-44 L-5,-41 L0,-44 L5,-41 L10,-44 L8,-39 L-8,-39 Z", c("ink"), stroke=None)]
        elif facing == "right":
            out += [poly([(8, -56), (14, -56), (11, -50)], c("ink"), stroke=None),
                    path("M6,-44 L11,-41 L17,-44 L15,-39 L8,-39 Z", c("ink"), stroke=None)]
    return out


# ---------------------------------------------------------------- whole figures

def figure(t, facing, d):
    """The walking figure of type t facing 'up', 'right' or 'down'."""
    h = t.get("head")
    out = []
    kind, lead = stride()
    if h == "ghost":
        # no feet: it sways from side to side and floats up between the sways
        sway = {"stand": "", "contact": " rotate(%d 0 -40)" % (-6 * lead), "pass": " translate(0 -3)"}[kind]
        return [g(special(t, facing, d), transform="translate(0 -4)" + sway)]
    if h == "slime":
        # no feet: it squashes on landing and stretches as it springs off
        squash = {"stand": None, "contact": "scale(1.12 0.88)", "pass": "scale(0.92 1.1)"}[kind]
        if squash and facing == "right":
            squash += " skewX(%d)" % (-6 if kind == "pass" else 4)
        return [g(special(t, facing, d), transform=squash)] if squash else special(t, facing, d)
    if SHADOW:
        out.append(shadow())
    upper = extras_back(t, facing)
    if facing == "right":
        upper += arms(t, facing, far=True)
    out += bobbed(upper)
    out += legs(t, facing)
    upper = body(t, facing, d)
    upper += arms(t, facing)
    if facing != "up":
        upper += extras_front(t, facing, d) if t.get("back") in ("bigpack",) and facing == "right" else []
    if h in ("robot", "bear", "pumpkin"):
        upper += special(t, facing, d)
    else:
        upper += hair_back(t, facing) + ears(t, facing) + head_human(t, facing)
        if facing != "up":
            upper += face(facing)
        upper += hair_front(t, facing) + beard(t, facing)
        upper += hat(t, facing, d)
    if facing == "up":
        upper += extras_front(t, facing, d)
    elif not (t.get("back") == "bigpack" and facing == "right"):
        upper += extras_front(t, facing, d)
    out += bobbed(upper)
    return out


FACINGS = ["up", "right", "down", "left"]


def facing_svg(t, fi, d):
    fac = FACINGS[fi]
    if fac == "left":
        return [g(figure(t, "right", d), transform="scale(-1 1)")]
    return figure(t, fac, d)


def sleeper(t, d):
    """Head on the pillow with closed eyes and a blanket edge in the type's colour."""
    out = []
    h = t.get("head")
    if h == "robot":
        out += [rect(-17, -17, 34, 28, c("grey_light"), r=7), rect(-11, -9, 22, 10, c("navy"), r=3, sw=1.2),
                path("M-7,-4 L-3,-4 M3,-4 L7,-4", None, stroke=c("sky_mid"), sw=2)]
    elif h == "ghost":
        out += [path("M-18,8 C-18,-24 18,-24 18,8 Z", c("white")),
                path("M-9,-4 Q-6,-1 -3,-4 M3,-4 Q6,-1 9,-4", None, sw=1.6)]
    elif h == "slime":
        out += [path("M-22,10 C-24,-6 -10,-20 0,-20 C10,-20 24,-6 22,10 Z", c("sky_mid")),
                path("M-9,-2 Q-6,1 -3,-2 M3,-2 Q6,1 9,-2", None, sw=1.6)]
    elif h == "pumpkin":
        out += [ellipse(0, -2, 19, 15, c("orange")), rect(-3, -20, 6, 6, c("leaf_dark"), r=2),
                path("M-9,-4 L-4,-4 M4,-4 L9,-4", None, stroke=c("ink"), sw=2.2)]
    elif h == "bear":
        fur = col(t["skin"])
        out += [circle(-13, -13, 6, fur), circle(13, -13, 6, fur), circle(0, 0, 16, fur),
                ellipse(0, 5, 7, 5, c("wood_light"), sw=1.3), ellipse(0, 3, 2.5, 1.8, c("ink"), stroke=None),
                path("M-9,-4 Q-6,-1 -3,-4 M3,-4 Q6,-1 9,-4", None, sw=1.6)]
    else:
        # a human head seen lying down: reuse the front view scaled to the pillow
        parts = hair_back(t, "down") + ears(t, "down") + head_human(t, "down") + face("down", "closed")
        parts += hair_front(t, "down") + beard(t, "down")
        parts += hat(t, "down", d) if t.get("hat") not in ("pointy", "straw") else []
        out.append(g(parts, transform="scale(0.85) translate(0 48)"))
    out += [path("M-30,14 C-20,8 20,8 30,14 L30,24 L-30,24 Z", col(t.get("cloth", "white")), sw=2)]
    out += [g([path("M22,-22 L30,-22 L22,-14 L30,-14", None, stroke=c("blue"), sw=2),
               path("M33,-34 L39,-34 L33,-28 L39,-28", None, stroke=c("blue"), sw=1.6)])]
    return out


def couple(t, d):
    """The guest in the couple scene: front view turned to its companion, with a heart."""
    fig = figure(t, "right", d)
    return [g(fig, transform="scale(-1 1)"),
            path(heart_d(-6, -84, 6), c("rose"), sw=1.8)]


# The four companions of the couple scene (centred, 60 wide, facing right).
GALS = [
    dict(key="gal0", skin="skin", hair="gold", hairstyle="long", body="dress", cloth="pink", leg="skin",
         hat="flower", hatcol="white"),
    dict(key="gal1", skin="skin", hair="ink", hairstyle="bun", body="kimono", cloth="rose", obi="lemon",
         leg="cream"),
    dict(key="gal2", skin="skin", hair="wood", hairstyle="twintail", body="dress", cloth="sky_mid",
         leg="skin"),
    dict(key="gal3", skin="skin", hair="purple_dark", hairstyle="long", body="dress", cloth="purple",
         leg="skin", ears="cat", tail="purple_dark"),
]


def gal_svg(t, d):
    return figure(t, "right", d) + [path(heart_d(14, -80, 4.5), c("pink_dark"), sw=1.5)]


STAFF = dict(key="staff", skin="skin", hair="wood_dark", hairstyle="short", body="tunic", cloth="cream",
             leg="navy", scarf="mint", apron=True)
# Eight staff who differ at a glance: hair (style and colour), the colour of the kerchief and
# scarf, and one detail each. All keep the white apron and the kerchief that say "staff".
STAFF_LOOKS = [
    dict(hair="wood_dark", hairstyle="short", kerchief="mint", detail=None),
    dict(hair="orange", hairstyle="twintail", kerchief="pink", detail="freckles"),
    dict(hair="ink", hairstyle="part", kerchief="sky_mid", detail="glasses"),
    dict(hair="lemon", hairstyle="long", kerchief="lavender", detail="flower"),
    dict(hair="red_dark", hairstyle="spiky", kerchief="lemon", detail="plaster"),
    dict(hair="grey_light", hairstyle="bun", kerchief="peach", detail="moustache"),
    dict(hair="purple", hairstyle="topknot", kerchief="green", detail="earrings"),
    dict(hair="wood", hairstyle="short", kerchief="orange", detail="pencil", skin="skin_shade"),
]


def staff_type(look):
    lk = STAFF_LOOKS[look]
    t = dict(STAFF)
    t.update(hair=lk["hair"], hairstyle=lk["hairstyle"], scarf=lk["kerchief"], skin=lk.get("skin", "skin"))
    return t


def staff_detail(look, fac):
    det = STAFF_LOOKS[look]["detail"]
    ink = c("ink")
    if fac == "up" or not det:
        return []
    down = fac == "down"
    if det == "freckles":
        pts = [(-12, -44), (-10, -41.5), (-14, -41.5), (12, -44), (10, -41.5), (14, -41.5)] if down else \
              [(9, -43.5), (11, -41), (13, -43.5)]
        return [circle(x, y, 0.9, c("wood_dark"), stroke=None) for x, y in pts]
    if det == "glasses":
        if down:
            return [rect(-12, -52, 9, 7, None, r=2.5, sw=1.5), rect(3, -52, 9, 7, None, r=2.5, sw=1.5),
                    line(-3, -49, 3, -49, sw=1.3)]
        return [rect(5, -52, 9, 7, None, r=2.5, sw=1.5), line(5, -50, -10, -52, sw=1.3)]
    if det == "flower":
        x, y = (-13, -63) if down else (-6, -66)
        return [circle(x + dx, y + dy, 3.2, c("pink"), sw=1) for dx, dy in ((0, -3.5), (3.3, -1), (2, 3), (-2, 3), (-3.3, -1))] + \
               [circle(x, y, 2, c("gold"), sw=0.8)]
    if det == "plaster":
        x = 9 if down else 4
        return [g([rect(x - 4.5, -58, 9, 4, c("peach"), r=1.5, sw=1), line(x - 1, -57, x - 1, -55, sw=0.8),
                   line(x + 1, -57, x + 1, -55, sw=0.8)], transform="rotate(-20 %s -56)" % x)]
    if det == "moustache":
        if down:
            return [path("M0,-43 C-3,-46 -9,-45 -10,-41 C-6,-42 -3,-42 0,-41.5 C3,-42 6,-42 10,-41 C9,-45 3,-46 0,-43 Z",
                         c("grey_light"), sw=1.2)]
        return [path("M15,-43 C12,-46 7,-45 6,-41 C9,-42 12,-42 15,-41.5 Z", c("grey_light"), sw=1.2)]
    if det == "earrings":
        xs = (-18, 18) if down else (-4,)
        return [circle(x, -40, 2.2, c("gold"), sw=1) for x in xs]
    if det == "pencil":
        x = 17 if down else -10
        return [g([rect(x - 1.8, -66, 3.6, 16, c("lemon"), r=1, sw=1.1), poly([(x - 1.8, -50), (x + 1.8, -50), (x, -46)],
                                                                          c("wood_light"), sw=1)],
                  transform="rotate(15 %s -58)" % x)]
    return []


def staff_figure(fi, d, look=0):
    t = staff_type(look)
    kc = c(STAFF_LOOKS[look]["kerchief"])
    fac = FACINGS[fi]
    base = facing_svg(t, fi, d)
    # white apron and a kerchief that say "staff" at a glance
    extra = staff_marks(fi, look, fac, kc)
    if fac == "left":
        extra = [g(extra, transform="scale(-1 1)")]
    return base + bobbed(extra)


def staff_marks(fi, look, fac, kc):
    base = []
    if fac == "down":
        base += [rect(-10, -28, 20, 17, c("white"), r=3, sw=1.8), rect(-10, -28, 20, 3, kc, r=1, sw=1)]
    elif fac in ("right", "left"):
        base += [rect(2, -28, 12, 17, c("white"), r=3, sw=1.8)]
    else:
        base += [path("M-12,-27 L12,-27", None, stroke=c("white"), sw=3)]
    base += [path("M-18,-62 C-10,-74 10,-74 18,-62 L14,-60 C6,-66 -6,-66 -14,-60 Z", kc, sw=2)]
    base += staff_detail(look, "right" if fac == "left" else fac)
    return base


INNKEEPER = dict(key="innkeeper", skin="skin", hair="ink", hairstyle="part", body="kimono", cloth="blue_dark",
                 obi="gold", leg="navy")


def innkeeper_figure(fi, d):
    t = INNKEEPER
    fac = FACINGS[fi]
    base = facing_svg(t, fi, d)
    # happi coat collar band and a towel on the head: the owner's look
    band = []
    if fac == "down":
        band = [path("M-10,-35 L-4,-25", None, stroke=c("white"), sw=3.5), path("M10,-35 L4,-25", None, stroke=c("white"), sw=3.5)]
    band += [rect(-20, -64, 40, 7, c("white"), r=3, sw=1.8)]
    if fac == "left":
        band = [g(band, transform="scale(-1 1)")]
    return base + bobbed(band)


def listener(frame, d):
    """ch_kiku: the innkeeper leaning to a door with his eyes shut, a hand cupped behind the ear
    nearest it, the murmur through the wall drawn as little arcs. Frame 1 listens at a door on
    its left (odd rooms), frame 2 on its right (even rooms)."""
    t = INNKEEPER
    parts = figure(t, "down", d)
    # the arm on the door's side comes up to the ear instead of hanging
    hanging = arms(t, "down")
    parts = [p for p in parts if p not in (hanging[2], hanging[3], hanging[5])]
    # listening hard: eyes shut
    parts = [p for p in parts if p not in face("down")] + face("down", eyes="closed")
    cl = col(t["cloth"])
    parts += [path("M-10,-35 L-4,-25", None, stroke=c("white"), sw=3.5), path("M10,-35 L4,-25", None, stroke=c("white"), sw=3.5),
              rect(-20, -64, 40, 7, c("white"), r=3, sw=1.8),
              path("M12,-33 C21,-33 25,-39 23,-46", None, stroke=OL, sw=7.5),
              path("M12,-33 C21,-33 25,-39 23,-46", None, stroke=cl, sw=3.5),
              path("M19,-44 C23,-52 28,-53 28,-47 C28,-42 25,-40 21,-40 Z", c(t["skin"]), sw=2)]
    murmur = [path("M38,-60 C43,-55 43,-47 38,-42", None, stroke=OL, sw=4.5),
              path("M38,-60 C43,-55 43,-47 38,-42", None, stroke=c("white"), sw=2.2),
              path("M45,-66 C52,-58 52,-44 45,-36", None, stroke=OL, sw=4, opacity=0.8),
              path("M45,-66 C52,-58 52,-44 45,-36", None, stroke=c("white"), sw=1.8, opacity=0.8)]
    parts = [g(parts, transform="rotate(10 0 0)")] + murmur
    if frame == 1:
        return [g(parts, transform="scale(-1 1)")]
    return parts


def pose_pictures(prefix, rel, draw):
    """The walk cycle's poses of one facing, without the ground shadow (the step clip draws it
    once, under the feet): <rel>_0 standing, _1 to _4 the steps (see POSE)."""
    global POSE, SHADOW
    SHADOW = False
    try:
        for p in range(WALK_POSES):
            POSE = p
            picture("%s%d_" % (prefix, p), "%s_%d.svg" % (rel, p), (-36, -104, 72, 108), draw)
    finally:
        POSE, SHADOW = 0, True


def generate():
    names = []
    write("actors/shadow.svg", (-20, -6, 40, 12), [shadow()])
    for i, t in enumerate(GUESTS):
        for fi in range(4):
            d = Defs("g%d_%d_" % (i, fi))
            body_ = facing_svg(t, fi, d)
            names.append(write("actors/guest%02d_%d.svg" % (i, fi + 1), (-36, -104, 72, 108), body_, d))
        # the left facing walks in the right facing's poses, mirrored by its clip
        for fi in range(3):
            pose_pictures("w%d_%d_" % (i, fi), "actors/walk/guest%02d_%d" % (i, fi + 1),
                          lambda d: facing_svg(t, fi, d))
        picture("s%d_" % i, "actors/sleep%02d.svg" % i, (-42, -40, 84, 66), lambda d: sleeper(t, d))
        picture("c%d_" % i, "actors/icha%02d.svg" % i, (-36, -104, 72, 108), lambda d: couple(t, d))
    for i, t in enumerate(GALS):
        picture("gal%d_" % i, "actors/gal%d.svg" % (i + 1), (-30, -90, 60, 94), lambda d: gal_svg(t, d))
    for fi in range(4):
        picture("st%d_" % fi, "actors/staff_%d.svg" % (fi + 1), (-36, -90, 72, 94), lambda d: staff_figure(fi, d))
        picture("ik%d_" % fi, "actors/innkeeper_%d.svg" % (fi + 1), (-36, -90, 72, 94), lambda d: innkeeper_figure(fi, d))
    for look in range(len(STAFF_LOOKS)):
        for fi in range(3):
            pose_pictures("sw%d_%d_" % (look, fi), "actors/walk/staff%d_%d" % (look, fi + 1),
                          lambda d: staff_figure(fi, d, look))
    for fi in range(3):
        pose_pictures("iw%d_" % fi, "actors/walk/innkeeper_%d" % (fi + 1), lambda d: innkeeper_figure(fi, d))
    for fr in (1, 2):
        picture("kk%d_" % fr, "actors/innkeeper_listen_%d.svg" % fr, (-56, -96, 112, 100), lambda d: listener(fr, d))
    return names


if __name__ == "__main__":
    generate()
