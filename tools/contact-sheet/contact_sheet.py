#!/usr/bin/env python3
"""Renders pictures of assets/pictures onto labelled contact sheets (PNG) for review.

Usage: contact_sheet.py OUTDIR [--scale S] [--popshot PATH]
Each sheet lays pictures out at 1x (or S) in a grid with their file names; it is built as one SVG
that nests every picture (ids made unique) and is rasterised with rsvg-convert. The sheet
"dialogs" shows every pop-up of the game scene as the game draws it: the popshot tool (found
under build/*/tools/popshot, or given with --popshot) renders them headless first.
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
    ("room_fronts", [r"room/front\d\d_\d\.svg"], 380, 225, 4),
    ("beds", [r"room/bed\d\d_\d\.svg", r"room/(door|rank_board|zouchiku_mark|gomi)\.svg",
              r"room/(souji|bed)_eff\d\.svg"], 100, 110, 12),
    ("guests", [r"actors/guest\d\d_\d\.svg"], 76, 120, 16),
    ("walk_guests", [r"actors/walk/guest\d\d_\d_\d\.svg"], 76, 120, 18),
    ("walk_staff", [r"actors/walk/(staff|innkeeper).*\.svg"], 76, 120, 18),
    ("sleep_couple", [r"actors/sleep\d\d\.svg", r"actors/icha\d\d\.svg", r"actors/gal\d\.svg"], 90, 120, 14),
    ("staff_innkeeper", [r"actors/(staff|innkeeper)_.*\.svg", r"actors/(balloon|gauge|food|kiku).*\.svg",
                         r"actors/.*(star|fuman).*\.svg"], 100, 120, 8),
    ("field", [r"field/.*\.svg"], 330, 330, 6),
    ("scenery", [r"field/soto/.*\.svg"], 330, 380, 6),
    ("board_ui", [r"board/.*\.svg", r"ui/.*\.svg"], 330, 200, 4),
    ("dialog_kit", [r"kit/.*\.svg"], 240, 140, 6),
    ("dialog_art", [r"pop/.*\.svg"], 330, 330, 5),
    ("room_dialogs", [r"roompops/samune\d\d\.svg", r"roompops/staff.*\.svg", r"roompops/.*\.svg"], 250, 220, 6),
    ("eavesdrop", [r"serif/.*\.svg"], 330, 260, 4),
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


RANKS = ["", "", "F", "F+", "E", "E+", "D", "D+", "C", "C+", "B", "B+", "A", "AA", "AAA", "S", "SS", "SSS",
         "SPECIAL", "ROYAL", "PREMIUM", "VIP"]


def composed_sheets(out, scale):
    """Sheets of clips composed as the game shows them: each room type with its bed, door
    and rank plate (made bed, then used bed with garbage and an open door), every guest in
    bed, and the couple scene, in an even and an odd room."""
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import compose
    cells = []
    for t in range(22):
        for used in (0, 1):
            sets = {"haikei": {"frame": str(t + 1)}, "futon_mc": {"frame": str(t + 1)},
                    "futon_mc._in": {"frame": str(used + 1)},
                    "rank_board": {"frame": str(t + 1)},
                    "rank_board.rank_text": {"text": ("ランク:" + RANKS[t]) if t < 18 else RANKS[t]}}
            if t < 2:
                sets["futon_mc"]["visible"] = "0"
                sets["rank_board"] = {"visible": "0", "frame": "1"}
            if t == 0:
                sets["zouchiku_mark"] = {"visible": "1"}
            if used:
                sets["gomi_mc"] = {"visible": "1"}
            else:
                sets["door"] = {"visible": "1"}
            cells.append(("type %d %s" % (t, "used" if used else "made"), compose.render("Room", 1, sets)))
    grid(out, "rooms_composed", cells, 380, 215, 4, (-190, -105), scale)
    cells = []
    for i in range(24):
        sets = {"haikei": {"frame": str(2 + i % 20 + 1)}, "futon_mc": {"frame": str(2 + i % 20 + 1)},
                "sleepGuest": {"visible": "1", "frame": str(i + 1)}, "rank_board": {"visible": "0"}}
        cells.append(("sleep %d" % i, compose.render("Room", 1, sets)))
    for i in range(24):
        odd = i % 2 == 1
        sets = {"haikei": {"frame": str(2 + i % 20 + 1)}, "futon_mc": {"frame": str(2 + i % 20 + 1)},
                "ichaGuest": {"visible": "1", "frame": str(i + 1)}, "gal": {"visible": "1", "frame": str(i % 4 + 1)},
                "rank_board": {"x": "65" if odd else "-195"}}
        if odd:
            sets["ichaGuest"]["scaleX"] = "-1"
            sets["gal"]["scaleX"] = "-1"
            sets["gal"]["x"] = str(-15 + 1.5 * 60)
        cells.append(("couple %d %s" % (i, "odd" if odd else "even"), compose.render("Room", 1, sets)))
    grid(out, "rooms_guests", cells, 380, 215, 4, (-190, -105), scale)
    cells = []
    parts = [("souji_fukidashi", {"souji_fukidashi.gauge": {"scaleY": "0.5"}}), ("food_fukidashi", {}),
             ("hoshi_fukidashi", {"hoshi_fukidashi": {"frame": "10"}}), ("fuman_fukidashi", {"fuman_fukidashi": {"frame": "10"}}),
             ("food", {"food": {"frame": "12"}}), ("kiku_btn", {})]
    for i in range(24):
        name, extra = parts[i % len(parts)]
        sets = {"_in": {"frame": str(i % 4 + 1)}, name: {"visible": "1"}}
        for k, v in extra.items():
            sets.setdefault(k, {}).update(v)
        cells.append(("guest %d %s" % (i, name), compose.render("Guest", i + 1, sets)))
    for (clipname, frame) in [("PointEffect", 12), ("PointEffect", 40), ("Staff", 3), ("Shujinkou", 3), ("ShujinkouKiku", 1),
                              ("ShujinkouKiku", 2), ("CleaningEffect", 6), ("BedEffect", 10)]:
        sets = {"_in.point_text": {"text": "800G"}, "_in.kage_text": {"text": "800G"}}
        cells.append(("%s %d" % (clipname, frame), compose.render(clipname, frame, sets)))
    grid(out, "actors_composed", cells, 120, 150, 8, (-60, -110), scale)
    scenes(out, scale, compose)
    room_dialogs(out, scale, compose)


def room_dialogs(out, scale, compose):
    """The room, renovation, expansion and hiring dialogs at the frames the player sees, with
    texts filled in as the game fills them (a still look: the game's own pictures of them come
    from build/*/tools/roomshot/roomshot)."""
    def item(i, t, short, now=False):
        key = "tap%d" % i
        return {key + ".samune": {"frame": str(t - 1)}, key + ".now_mark": {"visible": "1" if now else "0"},
                key + ".info_text": {"text": "Gがたりません" if short else ""}}
    cells = []
    panel = {"room.haikei": {"frame": "9"}, "room.futon_mc": {"frame": "9"}, "room.rank_board": {"visible": "0"},
             "room.sleepGuest": {"visible": "1", "frame": "10"}, "roomNo_text": {"text": "3ごうしつ"},
             "roomName_text": {"text": "タイプ：しんぴてきなへや"}, "rate_text": {"text": "宿泊料：150G"},
             "roomRank_text": {"text": "ランク：C"}, "stat_text": {"text": "【宿泊中】", "color": "#00FF00"}}
    cells.append(("room panel, a guest asleep", compose.render("ReformPop", 6, panel)))
    sets = {}
    for i in range(5):
        sets.update(item(i, 2 + i, i >= 3, i == 0))
    cells.append(("list page 1, two out of reach", compose.render("Reform2Pop", 1, sets)))
    confirm = {"samune": {"frame": "3"}, "rank_text": {"text": "F　→　E (2ランクUP)"}}
    cells.append(("confirmation, up", compose.render("Reform3Pop", 1, confirm)))
    down = {"samune": {"frame": "1"}, "roomName_text": {"text": "ボロのへや"}, "money_text": {"text": "0G"},
            "rank_text": {"text": "D　→　F (4ランクDOWN)", "color": "#00CCFF"}, "rate_text": {"text": "70G　→　15G"}}
    cells.append(("confirmation, down", compose.render("Reform3Pop", 1, down)))
    cells.append(("expansion", compose.render("ZouchikuPop", 1, {})))
    cells.append(("expansion done", compose.render("ZouchikugoPop", 8, {})))
    hire = {"staff%d" % n: {"visible": "0"} for n in range(2, 9)}
    cells.append(("hiring, 1 staff", compose.render("KoyouPop", 1, hire)))
    full = {"fuyasu_btn": {"visible": "0"}, "info_text": {"text": "これいじょう ふやせません"},
            "staffNum_text": {"text": "げんざいのスタッフ：8めい"}}
    cells.append(("hiring, 8 staff", compose.render("KoyouPop", 1, full)))
    cells.append(("hired notice", compose.render("HiredPopup", 12, {})))
    for frame in (4, 10, 16, 22):
        cells.append(("money short, frame %d" % frame, compose.render("FusokuPop", frame, {})))
    grid(out, "room_dialogs_composed", cells, 640, 960, 5, (0, 0), scale * 0.5)
    screens = os.environ.get("ROOMSHOT_DIR")
    if screens and os.path.isdir(screens):
        shots = sorted(f for f in os.listdir(screens) if f.endswith(".png"))
        cells = [(f[:-4], '<image width="640" height="960" href="%s"/>' % os.path.join(os.path.abspath(screens), f))
                 for f in shots]
        grid(out, "room_screens", cells, 640, 960, 6, (0, 0), scale * 0.4)


def field_sets(types, built, offset, night):
    """Settings that make the game scene look as the game would: rooms of `types`, `built`
    rooms, the field scrolled by `offset`, by day or at night."""
    sets = {"loading": {"visible": "0"}, "chara_field": {"y": str(offset)},
            "chara_field.front.ch": {"frame": "3"}}
    sets["yami_mc"] = {"frame": "1" if offset == 0 else "2"} if night else {"visible": "0"}
    for n in range(36):
        key = "chara_field.room%d" % n
        t = types[n % len(types)] if n < built else 0
        if n > built:
            sets[key] = {"visible": "0"}
            continue
        sets[key + ".haikei"] = {"frame": str(t + 1)}
        sets[key + ".futon_mc"] = {"frame": str(t + 1), "visible": "1" if t >= 2 else "0"}
        sets[key + ".rank_board"] = {"x": "65" if n % 2 else "-195", "visible": "1" if t >= 2 else "0"}
        sets[key + ".rank_board.rank_text"] = {"text": ("ランク:" + RANKS[t]) if t < 18 else RANKS[t]}
        if n == built:
            sets[key + ".zouchiku_mark"] = {"visible": "1"}
    top = 520 - 200 * ((built - 1) // 2) - 100
    sets["chara_field.soto_mc"] = {"y": str(top)}
    sets["chara_field.soto_mc.haikei"] = {"frame": str((built + 1) // 2)}
    if built < 36:
        slot_x = 535 if built % 2 == 0 else 105
        sets["zouchiku_btn"] = {"x": str(slot_x - 60 if built % 2 == 0 else slot_x + 60),
                                "y": str(520 - 200 * (built // 2) + offset)}
    if not night:
        sets["prm_board.time_text"] = {"text": "PM 13:05"}
        sets["prm_board._watch._in"] = {"x": str(-650 * (785 - 420) / 720.0)}
    else:
        sets["prm_board._watch._in"] = {"x": "-787"}
    return sets


def scenes(out, scale, compose):
    cells = []
    cells.append(("day, new inn", compose.render("StartScene", 1, field_sets([2, 2], 2, 0, False))))
    cells.append(("night at the desk", compose.render("StartScene", 1, field_sets([5, 3, 8, 19, 11], 5, 0, True))))
    cells.append(("night, scrolled", compose.render("StartScene", 1, field_sets([10, 21, 14, 11, 17, 6, 9], 9, 600, True))))
    cells.append(("36 rooms, top floors", compose.render("StartScene", 1, field_sets(list(range(2, 22)), 36, 3570, False))))
    if os.path.exists(os.path.join(ROOT, "assets", "clips", "TitleScene.json")):
        cells.append(("title", compose.render("TitleScene", 1, {"loading": {"visible": "0"}})))
    grid(out, "scenes", cells, 960, 1280, 5, (-160, -160), scale * 0.5)


def rasterise(out, name, W, H, cells):
    """Writes <out>/<name>.png: the cells' SVG on a grey sheet of W x H; returns its path."""
    path = os.path.join(out, name + ".svg")
    with open(path, "w", encoding="utf-8") as fh:
        fh.write('<svg xmlns="http://www.w3.org/2000/svg" width="%g" height="%g">' % (W, H))
        fh.write('<rect width="100%" height="100%" fill="#9a9a9a"/>')
        fh.write("".join(cells))
        fh.write("</svg>")
    png = os.path.join(out, name + ".png")
    subprocess.run(["rsvg-convert", "-o", png, path], check=True)
    os.remove(path)
    return png


def grid(out, name, cells, cw, ch, cols, origin, scale):
    rows = (len(cells) + cols - 1) // cols
    W, H = cols * cw * scale + 20, rows * (ch * scale + 16) + 20
    parts = []
    for i, (label, body) in enumerate(cells):
        col, row = i % cols, i // cols
        x0, y0 = 10 + col * cw * scale, 10 + row * (ch * scale + 16)
        parts.append('<svg x="%g" y="%g" width="%g" height="%g" viewBox="%g %g %g %g" overflow="hidden">%s</svg>'
                     % (x0, y0, cw * scale - 4, ch * scale - 4, origin[0], origin[1], cw - 4 / scale, ch - 4 / scale, body))
        parts.append('<text x="%g" y="%g" font-size="10" font-family="sans-serif">%s</text>' % (x0, y0 + ch * scale + 8, label))
    print(rasterise(out, name, W, H, parts), len(cells), "composed")


def find_popshot():
    if "--popshot" in sys.argv:
        return sys.argv[sys.argv.index("--popshot") + 1]
    for preset in ("release", "debug", "asan"):
        path = os.path.join(ROOT, "build", preset, "tools", "popshot", "popshot")
        if os.path.exists(path):
            return path
    return None


def dialog_sheet(out, scale):
    """The game scene's pop-ups rendered by the game itself (popshot), at half size."""
    import base64
    import tempfile
    tool = find_popshot()
    if not tool:
        print("dialogs: no popshot built (cmake --build --preset release --target popshot)")
        return
    with tempfile.TemporaryDirectory() as tmp:
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", ASAN_OPTIONS="detect_leaks=0")
        listed = subprocess.run([tool, tmp], check=True, env=env, capture_output=True, text=True).stdout.split()
        cw, ch, cols = 320 * scale, 480 * scale, 7
        rows = (len(listed) + cols - 1) // cols
        W, H = cols * cw + 20, rows * (ch + 16) + 20
        parts = []
        for i, png in enumerate(listed):
            col, row = i % cols, i // cols
            x0, y0 = 10 + col * cw, 10 + row * (ch + 16)
            data = base64.b64encode(open(png, "rb").read()).decode("ascii")
            parts.append('<image x="%g" y="%g" width="%g" height="%g" href="data:image/png;base64,%s"/>'
                         % (x0, y0, cw - 4, ch - 4, data))
            parts.append('<text x="%g" y="%g" font-size="10" font-family="sans-serif">%s</text>'
                         % (x0, y0 + ch + 8, os.path.basename(png)[:-4]))
        print(rasterise(out, "dialogs", W, H, parts), len(listed), "dialog screens")
SERIFSHOTS = ["question", "hitokoto", "couple_first", "couple_last", "blackout", "after", "banner", "board"]
WINDOWS = [(640, 960), (720, 1560), (1280, 800)]
FONT = "/usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf"


def eavesdrop_screens(out):
    """Eavesdropping as the game draws it, played headless by tools/serifshot in each window
    shape, one sheet per shape (needs a build with the serifshot tool and ImageMagick)."""
    import glob
    import shutil
    import tempfile
    tools = sorted(glob.glob(os.path.join(ROOT, "build", "*", "tools", "serifshot", "serifshot")))
    if not tools or not shutil.which("montage"):
        print("eavesdrop screens skipped: build the serifshot tool (cmake --build --preset release "
              "--target serifshot) and install imagemagick")
        return
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", ASAN_OPTIONS="detect_leaks=0")
    for w, h in WINDOWS:
        with tempfile.TemporaryDirectory() as tmp:
            subprocess.run([tools[0], tmp, str(w), str(h)], check=True, env=env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
            png = os.path.join(out, "eavesdrop_screens_%dx%d.png" % (w, h))
            args = ["montage"]
            for name in SERIFSHOTS:
                args += ["-label", name, os.path.join(tmp, name + ".png")]
            args += ["-tile", "4x", "-geometry", "%dx%d+6+6" % (w // 2, h // 2), "-background", "#9a9a9a"]
            if os.path.exists(FONT):
                args += ["-font", FONT]
            args.append(png)
            subprocess.run(args, check=True)
            print(png, len(SERIFSHOTS), "screens")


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
        parts = []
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
        print(rasterise(out, name, W, H, parts), len(chosen), "pictures")
    composed_sheets(out, scale)
    dialog_sheet(out, scale)
    eavesdrop_screens(out)


if __name__ == "__main__":
    main()
