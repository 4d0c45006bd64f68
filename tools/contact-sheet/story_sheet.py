#!/usr/bin/env python3
"""Contact sheets of the opening story's pauses and of the title, drawn by the game's own
renderer (clipshot), in the phone window and in a tall and a wide one.

Usage: story_sheet.py CLIPSHOT OUTDIR
Writes OUTDIR/story_pauses.png (the sixteen pauses, 640 x 960), OUTDIR/story_windows.png (a
pause and the end card in 720 x 1560 and 1280 x 800) and OUTDIR/title.png (the title in all
three). Needs ImageMagick's montage.
"""
import os
import subprocess
import sys

PAUSES = [116, 117, 118, 248, 249, 291, 292, 382, 401, 408, 418, 419, 420, 465, 466, 494]
WINDOWS = ["640x960", "720x1560", "1280x800"]


def shots(clipshot, out, name, frames, size, hide=()):
    prefix = os.path.join(out, "%s_%s" % (name, size))
    cmd = [clipshot, "--size", size]
    for h in hide:
        cmd += ["--hide", h]
    subprocess.run(cmd + [name, prefix] + [str(f) for f in frames], check=True, stdout=subprocess.DEVNULL)
    return ["%s-%d.png" % (prefix, f) for f in frames]


def montage(files, out, tile, geometry):
    subprocess.run(["montage"] + files + ["-tile", tile, "-geometry", geometry, "-background", "#8a8a8a",
                                          out], check=True)


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    clipshot, out = argv[1], argv[2]
    os.makedirs(out, exist_ok=True)
    montage(shots(clipshot, out, "OpeningMovie", PAUSES, "640x960"), os.path.join(out, "story_pauses.png"),
            "8x2", "320x480+4+4")
    wide = []
    for size in WINDOWS[1:]:
        wide += shots(clipshot, out, "OpeningMovie", [118, 494, 532], size)
    montage(wide, os.path.join(out, "story_windows.png"), "3x2", "480x480+4+4")
    title = []
    for size in WINDOWS:
        title += shots(clipshot, out, "TitleScene", [1], size, hide=["loading"])
    montage(title, os.path.join(out, "title.png"), "3x1", "480x480+4+4")
    for n in ("story_pauses", "story_windows", "title"):
        print(os.path.join(out, n + ".png"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
