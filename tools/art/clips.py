"""Writes the clip definitions (assets/clips/*.json) of the inn scene: the field, rooms,
actors, board, buttons, effects. Child names are the ones the game code looks up.
"""
import json
import os

from svg import ASSETS, c as svgc
import field as F
import ui as U
from chars import GUESTS, STAFF_LOOKS
from rooms import BEDS, BED_AT, DOOR, MIRRORED, bed_at, door_drawn, door_picture, front_zones, room_lights

CLIPS = os.path.join(ASSETS, "clips")
WRITTEN = []

ROOM_X_EVEN, ROOM_X_ODD = 535, 105


def room_xy(n):
    return (ROOM_X_EVEN if n % 2 == 0 else ROOM_X_ODD, 520 - 200 * (n // 2))


def pic(name, picture, x=0, y=0, **kw):
    d = {"name": name, "kind": "picture", "picture": picture, "x": x, "y": y}
    d.update(kw)
    return d


def clip(name, clipname, x=0, y=0, **kw):
    d = {"name": name, "kind": "clip", "clip": clipname, "x": x, "y": y}
    d.update(kw)
    return d


def hit(name, x, y, w, h):
    return {"name": name, "kind": "hit", "x": x, "y": y, "width": w, "height": h}


def anchor(name, x, y):
    """A position the code reads: an empty hit box that nothing can press."""
    return {"name": name, "kind": "hit", "x": x, "y": y, "width": 1, "height": 1}


def text(name, x, y, w, h, size, txt, color="#ffffff", align="left", outline=2.5, outlineColor="#4a2c1a", **kw):
    d = {"name": name, "kind": "text", "x": x, "y": y, "width": w, "height": h, "size": size,
         "color": color, "align": align, "text": txt, "outline": outline, "outlineColor": outlineColor}
    d.update(kw)
    return d


def spans(name, pictures, x=0, y=0, kind="picture"):
    """One child per frame, all of the same name: frame i shows pictures[i-1]."""
    out = []
    for i, p in enumerate(pictures):
        if p is None:
            continue
        if kind == "picture":
            out.append(pic(name, p, x, y, frames=[i + 1, i + 1]))
        else:
            out.append(clip(name, p, x, y, frames=[i + 1, i + 1]))
    return out


def save(name, frames, children, **kw):
    d = {"frames": frames}
    d.update(kw)
    d["children"] = children
    with open(os.path.join(CLIPS, name + ".json"), "w", encoding="utf-8") as fh:
        json.dump(d, fh, ensure_ascii=False, indent=1)
        fh.write("\n")
    WRITTEN.append(name)


# The walk cycle: frame 1 is the standing pose; frames 2..13 are two steps of two drawn poses
# each (a foot forward on the ground, then passing over it), the body bobbing inside the
# drawings while the feet stay on the ground. The walker's code plays 2..13 while it moves and
# rests on 1 while it stands.
WALK_CYCLE = [(1, 0), (1, 0), (1, 0), (2, 0), (2, 0), (2, 0),
              (3, 0), (3, 0), (3, 0), (4, 0), (4, 0), (4, 0)]
STEP_FRAMES = 1 + len(WALK_CYCLE)


def step(name, rel, mirror=False, shadow=True, shadow_scale=1.0):
    """A walker's step clip from its pose pictures <rel>_0.svg (standing) to _4.svg."""
    sx = -1 if mirror else 1
    kids = []
    if shadow:
        kids.append(pic("shadow", "actors/shadow.svg", scaleX=shadow_scale))
    kids.append(pic("pic", "%s_0.svg" % rel, frames=[1, 1], scaleX=sx))
    for i, (pose, lift) in enumerate(WALK_CYCLE):
        kids.append(pic("pic", "%s_%d.svg" % (rel, pose), 0, lift, frames=[i + 2, i + 2], scaleX=sx))
    save(name, STEP_FRAMES, kids)


def steps(prefix, rel, **kw):
    """The four facings' step clips <prefix>_1.._4 (4, left, mirrors 2)."""
    for k in range(1, 5):
        step("%s_%d" % (prefix, k), "%s_%d" % (rel, 2 if k == 4 else k), mirror=k == 4, **kw)


def save_scene(name, ours):
    """Writes a layout clip whose children come from several hands: ours in our order, then
    any others already in the file in theirs, the loading cover (our last child) on top."""
    path = os.path.join(CLIPS, name + ".json")
    mine = {c["name"] for c in ours}
    others = []
    if os.path.exists(path):
        with open(path, encoding="utf-8") as fh:
            others = [c for c in json.load(fh).get("children", []) if c.get("name") not in mine]
    save(name, 1, ours[:-1] + others + ours[-1:])


def one_shot(name, child, picture, frames, x=0, y=0, pop=True, fade_from=None):
    """A one-shot clip: frame 1 rests; from frame 2 the picture pops in, holds, then fades."""
    fade_from = fade_from or frames - 5
    keys = [{"frame": 1, "alpha": 1, "scaleX": 1, "scaleY": 1, "y": y},
            {"frame": 2, "alpha": 0.2, "scaleX": 0.4 if pop else 1, "scaleY": 0.4 if pop else 1, "y": y + 6, "ease": "out"},
            {"frame": 6, "alpha": 1, "scaleX": 1, "scaleY": 1, "y": y},
            {"frame": fade_from, "alpha": 1, "ease": "in"},
            {"frame": frames, "alpha": 0, "y": y - 8}]
    save(name, frames, [pic(child, picture, x, y, keys=keys)])


def generate():
    os.makedirs(CLIPS, exist_ok=True)

    # ------------------------------------------------------------ room view
    save("RoomHaikei", 22, spans("bg", ["room/room%02d.svg" % n for n in range(22)]))
    save("BedNone", 2, [])
    for n in BEDS:
        # the bed stands where its room type puts it: `at` tells the room where to lay the
        # sleeper and play the bed effect
        dx, dy = bed_at(n)[0] - BED_AT[0], bed_at(n)[1] - BED_AT[1]
        kids = spans("bed", ["room/bed%02d_1.svg" % n, "room/bed%02d_2.svg" % n], dx, dy)
        # A raised bed hides a guest whose feet are behind its foot end: the field draws the
        # bed again over a guest standing in this zone (flat futons are walked over).
        front = {"bed": 32, "canopy": 32, "hammock": 6}.get(BEDS[n][0])
        if front is not None:
            kids.append(hit("behind", -58 + dx, -100, 116, front + dy + 100))
        kids.append(anchor("at", dx, dy))
        save("Bed%02d" % n, 2, kids)
    save("Futon", 22, [clip("_in", "BedNone", frames=[1, 2])] +
         [clip("_in", "Bed%02d" % n, frames=[n + 1, n + 1]) for n in range(2, 22)])
    # Per room type, its tall floor furniture drawn again, each piece over a guest whose feet
    # are in its `behind_<k>` zone (the field shows only those; all start hidden).
    fronts = []
    for n in range(22):
        for k, (x, y, w, h) in enumerate(front_zones(n)):
            fronts.append(pic("front_%d" % k, "room/front%02d_%d.svg" % (n, k), frames=[n + 1, n + 1], visible=False))
            fronts.append(dict(hit("behind_%d" % k, x, y, w, h), frames=[n + 1, n + 1]))
    save("RoomFront", 22, fronts)
    save("SleepGuest", 24, spans("pic", ["actors/sleep%02d.svg" % i for i in range(24)]))
    save("IchaGuest", 24, spans("pic", ["actors/icha%02d.svg" % i for i in range(24)]))
    save("Gal", 4, spans("pic", ["actors/gal%d.svg" % i for i in range(1, 5)]))
    # one frame per room type (1 and 2, no bed, show the first plate); the room stops it on its type
    from rooms import PLATE_TIERS, PLATE_W, PLATE_H, PLATE_X, plate_tier
    plates = []
    for t in range(22):
        name = PLATE_TIERS[plate_tier(t)][0]
        plates.append(pic("plate", "room/rank_%s.svg" % name, frames=[t + 1, t + 1]))
    save("RankBoard", 22, plates + [
        # the rank's letters in the numerals face: the body face's bold runs "SSS" together
        text("rank_text", PLATE_X, 3, PLATE_W, PLATE_H - 4, 20, "ランク:F", color="#4a2c1a", align="center", outline=0,
             bold=True, face="numerals")])
    # the door of each room type (frame type + 1), on the left of the back wall in the rooms
    # laid out the other way round
    def door_at(t):
        dx = door_drawn(t)[0] - DOOR[0]
        return pic("pic", door_picture(t), -dx if t in MIRRORED else dx, frames=[t + 1, t + 1],
                   scaleX=-1 if t in MIRRORED else 1)

    save("RoomDoor", 22, [door_at(t) for t in range(22)])
    # the lamps of each room type glowing at night, above the night's shade
    save("RoomLights", 22, spans("pic", ["room/lights%02d.svg" % t if room_lights(t) else None for t in range(22)]))
    save("ZouchikuMark", 24, [pic("pic", "room/zouchiku_mark.svg",
                                  keys=[{"frame": 1, "alpha": 1, "ease": "inout"}, {"frame": 12, "alpha": 0.45, "ease": "inout"},
                                        {"frame": 24, "alpha": 1}])])
    save("GarbageClip", 1, [pic("pic", "room/gomi.svg")])
    save("GarbageFront", 1, [pic("pic", "room/gomi_front.svg")])
    for name, pre in (("CleaningEffect", "souji_eff"), ("BedEffect", "bed_eff")):
        kids = []
        for k in range(1, 5):
            kids.append(pic("pic", "room/%s%d.svg" % (pre, k), frames=[2 + (k - 1) * 4, 1 + k * 4]))
        kids.append(pic("pic", "room/%s4.svg" % pre, frames=[18, 20],
                        keys=[{"frame": 18, "alpha": 1, "ease": "linear"}, {"frame": 20, "alpha": 0}]))
        save(name, 20, kids)
    GOMI = (72, 62)
    BED = (-62, 0)
    save("Room", 1, [
        clip("haikei", "RoomHaikei"),
        clip("futon_mc", "Futon", *BED),
        clip("gomi_mc", "GarbageClip", *GOMI, visible=False),
        clip("sleepGuest", "SleepGuest", BED[0], -28, visible=False),
        clip("ichaGuest", "IchaGuest", 30, 34, visible=False),
        clip("gal", "Gal", -15, 34, visible=False),
        clip("door", "RoomDoor", visible=False),
        clip("rank_board", "RankBoard", -195, -97),
        clip("souji_effect", "CleaningEffect", *GOMI, visible=False),
        clip("bed_effect", "BedEffect", *BED, visible=False),
        clip("zouchiku_mark", "ZouchikuMark", visible=False),
        hit("room_hit", -185, -100, 370, 200),
    ], hitArea="room_hit")

    # ------------------------------------------------------------ actors
    for i in range(24):
        # the ghost (12) and the slime (13) carry their own shadow: one floats, one squashes
        steps("GuestStep%02d" % i, "actors/walk/guest%02d" % i, shadow=i not in (12, 13),
              shadow_scale=1.15 if GUESTS[i].get("body") in ("robe", "kimono", "royal", "dress") else 1.0)
        save("GuestWalk%02d" % i, 4, spans("step", ["GuestStep%02d_%d" % (i, k) for k in range(1, 5)], kind="clip"))
    save("SoujiFukidashi", 1, [pic("balloon", "actors/balloon_souji.svg"),
                               pic("track", "actors/gauge_track.svg", -24, -14),
                               pic("gauge", "actors/gauge.svg", -24, -15)])
    save("FoodFukidashi", 1, [pic("balloon", "actors/balloon_food.svg"),
                              pic("track", "actors/gauge_track.svg", -24, -14),
                              pic("gauge", "actors/gauge.svg", -24, -15)])
    one_shot("StarBalloon", "pic", "actors/balloon_star.svg", 36)
    save("FumanBalloon", 36, [pic("pic", "actors/balloon_fuman.svg", keys=[
        {"frame": 1, "alpha": 1, "x": 0, "scaleX": 1, "scaleY": 1},
        {"frame": 2, "alpha": 0.3, "scaleX": 0.5, "scaleY": 0.5, "ease": "out"},
        {"frame": 6, "alpha": 1, "scaleX": 1, "scaleY": 1, "x": 0, "ease": "linear"},
        {"frame": 8, "x": -3, "ease": "linear"}, {"frame": 10, "x": 3, "ease": "linear"},
        {"frame": 12, "x": -3, "ease": "linear"}, {"frame": 14, "x": 0},
        {"frame": 30, "alpha": 1, "ease": "in"}, {"frame": 36, "alpha": 0}])])
    # the check-in balloon: a small "welcome" heart balloon, one-shot like the others
    one_shot("CheckInBalloon", "pic", "actors/balloon_checkin.svg", 30)
    save("FoodClip", 30, [pic("pic", "actors/food.svg", keys=[
        {"frame": 1, "alpha": 1, "y": 0},
        {"frame": 2, "alpha": 0, "y": -16, "ease": "out"},
        {"frame": 7, "alpha": 1, "y": 0},
        {"frame": 24, "alpha": 1, "ease": "in"},
        {"frame": 30, "alpha": 0, "y": -6}])])
    save("KikuButton", 12, [pic("pic", "actors/kiku_btn.svg", keys=[
        {"frame": 1, "scaleX": 1, "scaleY": 1, "ease": "inout"}, {"frame": 6, "scaleX": 1.08, "scaleY": 1.08, "ease": "inout"},
        {"frame": 12, "scaleX": 1, "scaleY": 1}]), hit("area", -30, -30, 60, 60)], hitArea="area")
    guest = [clip("_in", "GuestWalk%02d" % i, frames=[i + 1, i + 1]) for i in range(24)]
    guest += [clip("souji_fukidashi", "SoujiFukidashi", 22, -64, visible=False),
              clip("food_fukidashi", "FoodFukidashi", 22, -64, visible=False),
              clip("fuman_fukidashi", "FumanBalloon", 20, -66, visible=False),
              clip("hoshi_fukidashi", "StarBalloon", 20, -66, visible=False),
              clip("food", "FoodClip", 0, -4, visible=False),
              clip("kiku_btn", "KikuButton", 0, -52, visible=False)]
    save("Guest", 24, guest)
    # each staff member wears one of eight looks: Staff's facing frames hold a StaffLook clip
    # whose frames are the looks, each a step clip
    for look in range(len(STAFF_LOOKS)):
        steps("StaffStep%d" % look, "actors/walk/staff%d" % look)
    for k in range(1, 5):
        save("StaffLook_%d" % k, len(STAFF_LOOKS),
             spans("step", ["StaffStep%d_%d" % (look, k) for look in range(len(STAFF_LOOKS))], kind="clip"))
    steps("ShujinkouStep", "actors/walk/innkeeper")
    save("Staff", 4, spans("look", ["StaffLook_%d" % k for k in range(1, 5)], kind="clip"))
    save("Shujinkou", 4, spans("step", ["ShujinkouStep_%d" % k for k in range(1, 5)], kind="clip"))
    save("ShujinkouKiku", 2, spans("pic", ["actors/innkeeper_listen_%d.svg" % k for k in (1, 2)]))
    # the money figure: its inner clip rises and fades from frame 2 to 47
    # the figure rises from above the head of whoever earned it, never over a face
    save("PointEffectIn", 1, [text("kage_text", -78, -54, 160, 34, 26, "0G", color="#4a2c1a", align="center", outline=0,
                                   bold=True, face="numerals"),
                              text("point_text", -80, -56, 160, 34, 26, "0G", color="#fff1a6", align="center",
                                   outline=2.5, outlineColor="#b03a33", bold=True, face="numerals")])
    save("PointEffect", 48, [clip("_in", "PointEffectIn", keys=[
        {"frame": 1, "y": 0, "alpha": 1, "scaleX": 1, "scaleY": 1},
        {"frame": 2, "y": 0, "alpha": 0, "scaleX": 0.6, "scaleY": 0.6, "ease": "out"},
        {"frame": 7, "y": -24, "alpha": 1, "scaleX": 1, "scaleY": 1, "ease": "linear"},
        {"frame": 36, "y": -60, "alpha": 1, "ease": "in"},
        {"frame": 47, "y": -74, "alpha": 0},
        {"frame": 48, "y": 0, "alpha": 1}])])

    # ------------------------------------------------------------ field
    # the innkeeper at the desk only shows and hides, always facing the guests
    save("ShujinkouDesk", 1, [pic("pic", "actors/innkeeper_3.svg")])
    save("FrontDesk", 1, [pic("back", "field/desk_back.svg"), clip("ch", "ShujinkouDesk", 0, -14),
                          pic("desk", "field/desk.svg")])
    save("SotoHaikei", 18, spans("pic", ["field/soto/haikei%02d.svg" % n for n in range(1, 19)]))
    sx, sy, sw_, sh = F.SIGN
    soto = [clip("haikei", "SotoHaikei"),
            text("sign_text", sx + 6, sy + 6, sw_ - 12, sh - 10, 22, "やどや", color="#b03a33", align="center", outline=0,
                 bold=True)]
    for name, pos, box, variants in F.MST:
        kids = []
        first = 1
        for k, (last, _) in enumerate(variants):
            kid = F.SKY_LIGHTS[k] if name == "mst6" else "pic"
            kids.append(pic(kid, "field/soto/%s_%d.svg" % (name, k + 1), frames=[first, last]))
            if kid == "sun":
                kids.append(dict(pic("sunset", F.SUNSET_PIC, frames=[first, last]), alpha=0))
            first = last + 1
        clipname = "Mst" + name[3:]
        save(clipname, variants[-1][0], kids)
        soto.append(clip(name, clipname, *pos))
    save("SotoMc", 1, soto)
    # passers-by on the street in front of the inn (seen on tall screens), walking on their
    # own loop in the guests' own step poses
    def passer(name, type_, mirror):
        sx = -1 if mirror else 1
        kids_ = [pic("shadow", "actors/shadow.svg")]
        for i, (pose, _) in enumerate(WALK_CYCLE):
            kids_.append(pic("pic", "actors/walk/guest%02d_2_%d.svg" % (type_, pose), frames=[i + 1, i + 1], scaleX=sx))
        save(name, len(WALK_CYCLE), kids_)
    passer("PasserRight", 7, False)
    passer("PasserLeft", 3, True)
    street_y = F.ENTER_POINT[1] + 48
    save("StreetLife", 720, [
        clip("right", "PasserRight", -560, street_y, keys=[{"frame": 1, "x": -560, "ease": "linear"}, {"frame": 720, "x": 1180}]),
        clip("left", "PasserLeft", 1180, street_y + 14, keys=[{"frame": 1, "x": 1180, "ease": "linear"}, {"frame": 360, "x": 310},
                                                              {"frame": 361, "x": 310, "ease": "linear"}, {"frame": 720, "x": -560}])])
    kids = [pic("lobby", "field/lobby.svg"), clip("street", "StreetLife")]
    kids += [pic("floor%d" % k, "field/floor.svg", 0, 520 - 200 * k) for k in range(18)]
    kids.append(clip("soto_mc", "SotoMc", 0, 420))
    kids += [clip("room%d" % n, "Room", *room_xy(n)) for n in range(36)]
    kids.append(clip("front", "FrontDesk", *F.FRONT))
    # the night, laid over the whole field (the code brings it above the walkers at night)
    night = [{"name": "shade", "kind": "shape", "x": -480, "y": -4400, "width": 1600, "height": 6000,
              "fill": svgc("night_deep"), "alpha": 0.6}, pic("lobby", "field/night/lobby.svg")]
    night += [pic("floor%d" % k, "field/night/floor.svg", 0, 520 - 200 * k) for k in range(18)]
    # each room's own lamps by its type (the field stops each on its room's type)
    night += [clip("lights%d" % n, "RoomLights", *room_xy(n)) for n in range(36)]
    night.append(clip("sky", "NightSky", 0, 420))
    save("NightField", 1, night)
    kids.append(clip("yoru_mc", "NightField", visible=False))
    # one frame per number of built floors, as the scenery's backdrop: the moon and the stars
    # stand above that frame's horizon
    sky = [pic("tint", "field/night/sky_tint.svg", F.SX0, -F.SH, scaleX=F.SW / 10.0)]
    for n in range(1, 19):
        mx, my = F.moon_place(n)
        sky += [pic("stars", "field/night/stars%d.svg" % k, x, y, frames=[n, n]) for x, y, k in F.star_places(n)]
        sky.append(pic("moon", "field/night/moon.svg", mx, my, frames=[n, n]))
    save("NightSky", 18, sky)
    # dusk and dawn over the field (frame 1 dusk, 2 dawn): the code sets its alpha by the hour
    # and lays it over the walkers (they take the evening light as the rooms do); `sky` moves with the scenery
    save("TwilightSky", 2, [pic("tint", "field/twilight/%s.svg" % kind, F.SX0, -F.SH, scaleX=F.SW / 10.0, frames=[i + 1, i + 1])
                            for i, kind in enumerate(("dusk", "dawn"))])
    tw = [{"name": "room", "kind": "shape", "x": -480, "y": -4400, "width": 1600, "height": 6000,
           "fill": svgc("rose"), "alpha": 0.14, "frames": [1, 1]},
          {"name": "room", "kind": "shape", "x": -480, "y": -4400, "width": 1600, "height": 6000,
           "fill": svgc("night_deep"), "alpha": 0.3, "frames": [1, 1]},
          {"name": "room", "kind": "shape", "x": -480, "y": -4400, "width": 1600, "height": 6000,
           "fill": svgc("lavender"), "alpha": 0.14, "frames": [2, 2]},
          {"name": "room", "kind": "shape", "x": -480, "y": -4400, "width": 1600, "height": 6000,
           "fill": svgc("navy"), "alpha": 0.16, "frames": [2, 2]},
          clip("sky", "TwilightSky", 0, 420)]
    save("Twilight", 2, tw)
    kids.append(clip("dusk_mc", "Twilight", visible=False))
    kids += [anchor("enter_point", *F.ENTER_POINT), anchor("front_point", *F.FRONT_POINT),
             anchor("rouka_point", *F.ROUKA_POINT)]
    kids += [anchor("staff_point%d" % i, *p) for i, p in enumerate(F.STAFF_POINTS)]
    save("CharaField", 1, kids)

    # ------------------------------------------------------------ scene pieces
    # deep blue over the whole screen and its margins; at the desk (frame 1) a warm glow
    shade = {"kind": "shape", "x": -480, "y": -480, "width": 1600, "height": 1920, "fill": "#141c48"}
    # the field carries its own night (NightField, with its lights above it); this one tints
    # what lies outside the field: the innkeeper on the stairs, the margins
    save("NightShade", 2, [dict(shade, name="shade", alpha=0.14, frames=[1, 1]),
                           dict(shade, name="shade", alpha=0.22, frames=[2, 2])])
    save("RoomFocusClip", 1, [pic("pic", "ui/focus.svg")])
    save("ExpansionButton", 24, [clip("badge", "ExpansionBadge", keys=[
        {"frame": 1, "y": 0, "ease": "inout"}, {"frame": 12, "y": -6, "ease": "inout"}, {"frame": 24, "y": 0}])])
    save("ExpansionBadge", 1, [pic("pic", "ui/zouchiku_btn.svg"),
                               text("label", -50, 31, 100, 28, 20, "ぞうちく", color="#4a2c1a", align="center", outline=0, bold=True)])
    save("PauseButton", 1, [pic("pic", "ui/btn_pause.svg"), hit("area", -36, -36, 72, 72)], hitArea="area")
    save("SpeedButton", 2, spans("pic", ["ui/btn_speed_1.svg", "ui/btn_speed_2.svg"]) + [hit("area", -36, -36, 72, 72)],
         hitArea="area")
    save("InnSoundButton", 2, spans("pic", ["ui/btn_sound_1.svg", "ui/btn_sound_2.svg"]) + [hit("area", -36, -36, 72, 72)],
         hitArea="area")
    save("SkipButton", 1, [pic("pic", "ui/btn_skip.svg"),
                           text("label", -70, -16, 110, 32, 24, "スキップ", color="#ffffff", align="center", outline=2.5,
                                outlineColor="#b03a33", bold=True),
                           hit("area", -84, -32, 168, 64)], hitArea="area")
    save("InnLoading", 1, [{"name": "back", "kind": "shape", "x": -480, "y": -480, "width": 1600, "height": 1920,
                            "fill": "#fff4de"},
                           pic("pic", "ui/loading.svg"),
                           clip("keeper", "ShujinkouStep_3", 320, 660),
                           text("label", 120, 540, 400, 40, 28, "よみこみちゅう…", color="#4a2c1a", align="center", outline=0)])
    wx, wy, ww, wh = U.WATCH
    save("Watch", 1, [clip("_in", "WatchStrip"),
                      pic("cover", "board/watch_cover.svg"), pic("frame", "board/watch_frame.svg")])
    save("WatchStrip", 1, [pic("pic", "board/watch_strip.svg")])
    # the values sit centred in their insets beside their icons, in the rounded numerals face
    # (tabular digits: the clock does not shuffle as it ticks); the day's text wears a pale
    # edge so that its weekday colour reads on the dark wood
    def value(name, inset, icon_x, icon_half, size, sample, **kw):
        x, w = U.value_span(inset, icon_x, icon_half)
        mid = (inset[1] + inset[3]) / 2
        return text(name, x, round(mid - size / 2, 1), w, size + 4, size, sample, align="center",
                    face="numerals", **kw)

    save("PrmBoard", 1, [
        pic("bg", "board/board.svg"),
        pic("blink", "board/money_blink.svg", visible=False),
        clip("_watch", "Watch", wx, wy),
        value("time_text", U.INSET_TIME, U.ICON_TIME_X, 13, 28, "AM 05:00"),
        value("dayCnt_text", U.INSET_DAY, U.ICON_DAY_X, 11, 25, "1日目(水)", outline=1.0, outlineColor="#fff4de"),
        value("money_text", U.INSET_MONEY, U.ICON_MONEY_X, 13, 25, "200G"),
        value("roomNum_text", U.INSET_ROOMS, U.ICON_ROOMS_X, 10, 22, "へやすう:2"),
    ])
    # The game scene's own layout; the dialogs, speech board and completion banner are added
    # by their owners, and regenerating keeps them (under the loading cover).
    save_scene("StartScene", [
        clip("chara_field", "CharaField"),
        clip("ch", "Shujinkou", 320, 530, visible=False),
        clip("ch_kiku", "ShujinkouKiku", 5000, 530, visible=False),
        clip("_focus", "RoomFocusClip", 10000, 0, visible=False),
        clip("zouchiku_btn", "ExpansionButton", -5000, 0),
        clip("yami_mc", "NightShade"),
        clip("prm_board", "PrmBoard"),
        clip("sound_btn", "InnSoundButton", U.BUTTONS_X[0], U.BUTTONS_Y, scaleX=U.BUTTON_SCALE, scaleY=U.BUTTON_SCALE),
        clip("speed_btn", "SpeedButton", U.BUTTONS_X[1], U.BUTTONS_Y, scaleX=U.BUTTON_SCALE, scaleY=U.BUTTON_SCALE),
        clip("pause_btn", "PauseButton", U.BUTTONS_X[2], U.BUTTONS_Y, scaleX=U.BUTTON_SCALE, scaleY=U.BUTTON_SCALE),
        clip("skip_btn", "SkipButton", 530, 800, visible=False),
        clip("loading", "InnLoading"),
    ])


if __name__ == "__main__":
    generate()
