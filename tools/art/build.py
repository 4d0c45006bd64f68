#!/usr/bin/env python3
"""Regenerates every picture and clip definition of the inn scene.

Run from anywhere: python3 tools/art/build.py. The folders it writes (assets/pictures/field,
room, actors, board, ui, kit, roompops and the inn's and the dialog kit's clips) are wholly generated:
edit the generators, not the SVGs. The generated files are committed so that the game needs no Python to run.
"""
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import svg  # noqa: E402
import chars  # noqa: E402
import rooms  # noqa: E402
import field  # noqa: E402
import ui  # noqa: E402
import kit  # noqa: E402
import dialogs  # noqa: E402
import roompops  # noqa: E402
import clips  # noqa: E402
import serif  # noqa: E402
import adverts  # noqa: E402
import notice  # noqa: E402


def main():
    for sub in ("field", "room", "actors", "board", "ui", "kit", "pop", "roompops"):
        shutil.rmtree(os.path.join(svg.PICTURES, sub), ignore_errors=True)
    rooms.generate()
    chars.generate()
    field.generate()
    ui.generate()
    kit.generate()
    adverts.generate()
    dialogs.generate()
    clips.generate()
    serif.generate()
    notice.generate()
    # Last: the room dialogs join the scene's layout above the speech board and the banners,
    # so that a dialog opened by day stays on top of the desk's lines.
    roompops.generate()
    # the night's dialogs last: they place themselves among the others (the pause on top)
    dialogs.add_to_scene()
    print("%d pictures, %d clip definitions" % (len(svg.WRITTEN), len(clips.WRITTEN) + len(kit.WRITTEN)))


if __name__ == "__main__":
    main()
