"""Effects: explosions, smoke, sparks and flashes."""
import math
import os
import random
import re

from sprites.svgkit import *  # noqa: F401,F403
from sprites.cars import *  # noqa: F401,F403
from sprites.enemies import *  # noqa: F401,F403
from sprites.figures import *  # noqa: F401,F403

# ---------------------------------------------------------------------------------------------
# Effects


def explosion_svg(frame, size=200, hot=("#ffffff", "#ffe66b", "#ff9a1f", "#e8412c"), note=None):
    rng = random.Random(300 + frame)
    s = Svg(size, size, note or "explosion frame %d of 6; centred on the blast" % frame)
    c = size / 2
    t = (frame - 1) / 5.0  # 0 .. 1 over the six frames
    k = size / 200.0
    if frame == 1:
        s.add(shape(star(c, c, 60 * k, 22 * k, 8), s.rad([(0, hot[0]), (0.5, hot[1]), (1, hot[2])]), 2, hot[3]))
        s.add(circle(c, c, 22 * k, hot[0], 0))
        return s
    # Smoke grows and darkens as the fire dies.
    smoke_r = (40 + 50 * t) * k
    smoke_op = 0.95 if frame < 6 else 0.5
    smoke_col = mix("#8f887c", "#3d3a40", t)
    for j in range(5 if frame > 2 else 0):
        a = 2 * math.pi * j / 5 + rng.random()
        x, y = c + math.cos(a) * smoke_r * 0.5, c + math.sin(a) * smoke_r * 0.4 - 10 * t * k
        s.add(shape(blob(x, y, smoke_r * 0.55, 7, rng), smoke_col, 2, dark(smoke_col, 0.4),
                    fill_opacity=smoke_op, stroke_opacity=smoke_op))
    if frame <= 5:
        fire_r = (70 - 10 * t) * k * (1.0 if frame < 4 else 0.8 - 0.25 * (frame - 4))
        if frame == 2:
            s.add(shape(star(c, c, 90 * k, 40 * k, 10, rot=-72), s.rad([(0, hot[1]), (1, hot[2])]), 2, hot[3]))
        s.add(shape(blob(c, c, fire_r, 9, rng), s.rad([(0, hot[0]), (0.35, hot[1]), (0.8, hot[2]), (1, hot[3])]), 2, dark(hot[3], 0.3)))
        if frame < 5:
            s.add(shape(blob(c - 6 * k, c - 6 * k, fire_r * 0.5, 7, rng), hot[0], 0, fill_opacity=0.85))
    # Embers flying out.
    for j in range(10 if frame >= 3 else 0):
        a = 2 * math.pi * rng.random()
        r = (50 + 40 * t + 20 * rng.random()) * k
        s.add(circle(c + math.cos(a) * r, c + math.sin(a) * r, (3.5 - 2 * t) * k + 1, hot[1], 1, hot[3]))
    return s


def make_fx():
    for fr in range(1, 7):
        save("fx/explosion%d.svg" % fr, explosion_svg(fr))
    # Debris pieces.
    s = Svg(34, 26, "debris: a bent panel shard")
    s.add(shape(rpoly([(2, 14, 2), (14, 2, 2), (32, 8, 2), (26, 24, 2), (10, 22, 2)]), s.lin([(0, "#8c8f96"), (1, "#3a3640")]), 2))
    s.add(line([(8, 14), (24, 10)], "#ffffff", 1.5, stroke_opacity=0.5))
    save("fx/debris1.svg", s)
    s = Svg(28, 28, "debris: a burnt chunk")
    s.add(shape(rpoly([(4, 8, 3), (18, 2, 3), (26, 14, 3), (16, 26, 3), (3, 20, 3)]), s.lin([(0, "#5a4a3e"), (1, "#1d1b24")]), 2))
    s.add(circle(14, 14, 3, "#ff8a1f", 0))
    save("fx/debris2.svg", s)
    s = Svg(24, 24, "debris: a bolt and washer")
    s.add(circle(12, 12, 10, "#9aa0aa", 2))
    s.add(shape(star(12, 12, 6, 6, 3, rot=0), "#5d626c", 1.5))
    save("fx/debris3.svg", s)
    s = Svg(64, 64, "sparks from ramming or bullet hits")
    for i in range(9):
        a = 2 * math.pi * i / 9 + 0.2
        r0, r1 = 6, 20 + 10 * (i % 3)
        s.add(line([(32 + math.cos(a) * r0, 32 + math.sin(a) * r0), (32 + math.cos(a) * r1, 32 + math.sin(a) * r1)], "#ffd23a", 3))
        s.add(line([(32 + math.cos(a) * r0, 32 + math.sin(a) * r0), (32 + math.cos(a) * (r1 - 5), 32 + math.sin(a) * (r1 - 5))], "#ffffff", 1.4))
    s.add(circle(32, 32, 6, "#ffffff", 0))
    save("fx/sparks.svg", s)
    save("fx/smoke.svg", puff_svg(401, 100, 100, "#6a6670", "smoke puff", 8))
    save("fx/dust.svg", puff_svg(402, 96, 64, mix(SAND, "#ffffff", 0.2), "dust puff", 7))
    s = Svg(1, 1, "white square, stretched over the screen for the flashbang")
    s.add(el("rect", x=0, y=0, width=1, height=1, fill="#ffffff"))
    save("fx/flash.svg", s)
    s = Svg(28, 64, "dynamite stick, fuse at the top (20,4); spins while it flies")
    s.add(el("path", d="M14 14 Q14 6 20 4", fill="none", **stroke_kw(2, "#6f6a62")))
    s.add(shape(star(21, 4, 4, 1.5, 5), "#ffe66b", 1, "#ff8a1f"))
    s.add(rect(6, 14, 16, 46, s.lin([(0, "#ff6b5a"), (0.5, "#d8322a"), (1, "#8a1418")], 0, 0, 1, 0), 4, 2))
    s.add(rect(5, 22, 18, 5, "#2a2630", 1, 1.5))
    s.add(rect(5, 48, 18, 5, "#2a2630", 1, 1.5))
    s.add(line([(10, 18), (10, 56)], "#ffffff", 2, stroke_opacity=0.4))
    save("fx/dynamite.svg", s)
    s = Svg(28, 50, "flashbang canister; spins while it flies")
    s.add(rect(5, 12, 18, 34, s.lin([(0, "#c7ccd4"), (0.5, "#8b909b"), (1, "#4b4e57")], 0, 0, 1, 0), 4, 2))
    s.add(g([circle(14, 18 + 7 * k, 2.2, "#2a2630", 0) for k in range(4)]))
    s.add(rect(8, 6, 12, 7, "#5d626c", 1.5, 2))
    s.add(el("path", d="M20 8 Q26 10 24 24", fill="none", **stroke_kw(2.5, "#9aa0aa")))
    s.add(circle(8, 5, 3.5, "none", 1.6, "#c8b46a"))
    save("fx/flashbang.svg", s)
    save("fx/dynamite_explosion.svg", explosion_svg(3, 280, note="dynamite explosion; centred on the blast"))
    s = Svg(240, 240, "flashbang burst; centred on the canister")
    s.add(circle(120, 120, 118, s.rad([(0, "#ffffff", 1), (0.35, "#ffffff", 0.9), (0.7, "#bfeaff", 0.35), (1, "#bfeaff", 0)]), 0))
    s.add(shape(star(120, 120, 110, 20, 12), "#ffffff", 0, fill_opacity=0.8))
    s.add(shape(star(120, 120, 70, 24, 8, rot=-67), "#ffffff", 0))
    save("fx/flashbang_explosion.svg", s)
