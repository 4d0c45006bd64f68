#!/usr/bin/env python3
"""The save notice: a small panel of the dialog kit that tells the player when the progress may
not be kept (a full disk, a save that cannot be written, an older save taken at the start) and
when it is kept again. It fades in under the top edge, stays about six seconds and fades out;
it takes no touches, so play goes on under it.

Writes the clips SaveNotice and SaveNoticeIn from the kit's existing panel and heading plate
(no pictures of its own). Run on its own (python3 tools/art/notice.py) or through build.py.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import kit  # noqa: E402

# geometry the code relies on: the notice's origin is the middle of its top edge; the text box
# holds three lines centred on the paper below the plate (SaveNotice moves a shorter text down)
PANEL_W, PANEL_H = 520, 230
TEXT_SIZE, TEXT_LEADING = 24, 10
TEXT_TOP = 76
FRAMES = 160  # 24 fps: about six and a half seconds in all


def generate():
    half = PANEL_W // 2
    inner = [kit.panel("panel", PANEL_W, PANEL_H, -half, 0),
             *kit.heading("title_text", "おしらせ", 0, 4, w=200, size=26),
             kit.text("info_text", -half + 40, TEXT_TOP, PANEL_W - 80, PANEL_H - TEXT_TOP - 20,
                      "ディスクがいっぱいのため、しんこうがほぞんされていません。", size=TEXT_SIZE, align="center",
                      multiline=True, leading=TEXT_LEADING)]
    kit.save_clip("SaveNoticeIn", inner)
    kit.save_clip("SaveNotice", [kit.clip("_in", "SaveNoticeIn", keys=[
        {"frame": 1, "alpha": 1, "y": 0},
        {"frame": 2, "alpha": 0, "y": -24, "ease": "out"},
        {"frame": 9, "alpha": 1, "y": 0},
        {"frame": FRAMES - 14, "alpha": 1, "y": 0, "ease": "in"},
        {"frame": FRAMES, "alpha": 0, "y": -24}])], frames=FRAMES)


if __name__ == "__main__":
    generate()
