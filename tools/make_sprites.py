#!/usr/bin/env python3
"""Draws every sprite of the game as SVG into content/sprites/.

Standard library only and deterministic: the same script always writes the same bytes, so the
generated files can be committed and regenerated at will:

    python3 tools/make_sprites.py            # from the repository root

The SVG stays inside what the game's rasteriser (nanosvg in SDL_image) draws faithfully: paths,
basic shapes, groups with transforms, linear and radial gradients, fills, strokes and opacities.
No text, filters, clipping, masks, <use>, images, CSS or patterns.

Scale: 100 px per world unit. Vehicles face left (they drive towards -x); enemy gunners face right
(they shoot back at the player's car behind them). Light comes from the top left.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from sprites.svgkit import *  # noqa: E402,F401,F403
from sprites.cars import *  # noqa: E402,F401,F403
from sprites.enemies import *  # noqa: E402,F401,F403
from sprites.figures import *  # noqa: E402,F401,F403
from sprites.fx import *  # noqa: E402,F401,F403
from sprites.worlds import *  # noqa: E402,F401,F403
from sprites.hud import *  # noqa: E402,F401,F403
from sprites.readme import *  # noqa: E402,F401,F403


def main():
    make_cars()
    make_enemy_vehicles()
    make_gunner()
    make_enemy_gunners()
    make_enemy_projectiles()
    make_fx()
    make_world()
    make_hud()
    make_readme()
    # Drop SVGs this script no longer draws, so a renamed sprite leaves nothing stale behind; only
    # in the folders it draws into (others, like menus/, belong to other scripts).
    keep = set(WRITTEN)
    mine = {rel.split("/")[0] for rel in keep}
    for folder, _dirs, files in os.walk(OUT_DIR):
        for name in files:
            rel = os.path.relpath(os.path.join(folder, name), OUT_DIR).replace(os.sep, "/")
            if name.endswith(".svg") and rel not in keep and rel.split("/")[0] in mine:
                os.remove(os.path.join(folder, name))
                print("removed stale %s" % rel)
    print("wrote %d sprites and README.md into %s" % (len(WRITTEN), OUT_DIR))


if __name__ == "__main__":
    main()
