"""HUD icons, buttons and pick-ups."""
import math
import os
import random
import re

from sprites.svgkit import *  # noqa: F401,F403
from sprites.cars import *  # noqa: F401,F403
from sprites.enemies import *  # noqa: F401,F403
from sprites.figures import *  # noqa: F401,F403
from sprites.fx import *  # noqa: F401,F403
from sprites.worlds import *  # noqa: F401,F403

# ---------------------------------------------------------------------------------------------
# HUD and pick-ups. Icons are drawn in a 100 x 100 box and scaled into place.

def icon_dynamite(s):
    return [g([rect(26, 30, 16, 56, s.lin([(0, "#ff6b5a"), (1, "#a8121b")], 0, 0, 1, 0), 5, 2.5),
               rect(42, 34, 16, 56, s.lin([(0, "#ff6b5a"), (1, "#a8121b")], 0, 0, 1, 0), 5, 2.5),
               rect(58, 30, 16, 56, s.lin([(0, "#ff6b5a"), (1, "#a8121b")], 0, 0, 1, 0), 5, 2.5),
               rect(22, 56, 56, 8, "#2a2630", 2, 2)]),
            el("path", d="M50 34 Q50 18 64 14", fill="none", **stroke_kw(3, "#6f6a62")),
            shape(star(66, 13, 11, 4, 6), "#ffe66b", 1.5, "#ff8a1f")]


def icon_flashbang(s):
    items = []
    for i in range(8):
        a = 2 * math.pi * i / 8
        items.append(line([(50 + math.cos(a) * 34, 56 + math.sin(a) * 34), (50 + math.cos(a) * 46, 56 + math.sin(a) * 46)], "#ffe66b", 5))
    items += [rect(36, 34, 28, 50, s.lin([(0, "#e3e6ea"), (1, "#6f737c")], 0, 0, 1, 0), 6, 2.5),
              g([circle(50, 46 + 10 * k, 3, "#2a2630", 0) for k in range(3)]),
              rect(40, 24, 20, 11, "#5d626c", 2, 2.5),
              el("path", d="M58 27 Q70 30 66 50", fill="none", **stroke_kw(4, "#9aa0aa"))]
    return items


def icon_turret(s):
    return [rect(10, 40, 52, 10, s.lin([(0, "#c7ccd4"), (1, "#4b4e57")]), 4, 2.5),
            rect(16, 54, 46, 8, s.lin([(0, "#c7ccd4"), (1, "#4b4e57")]), 4, 2.5),
            shape(rpoly([(36, 86, 4), (40, 70, 4), (84, 70, 4), (90, 86, 4)]), "#3c3f48", 2.5),
            shape("M44 70 C44 30 92 26 94 58 L94 70Z", s.lin([(0, "#7fd8ff"), (1, "#2d7de0")]), 3),
            rect(60, 46, 24, 7, "#1b2230", 3, 2)]


def icon_nitro(s):
    return [shape("M60 50 C70 40 86 44 96 50 C86 56 70 60 60 50Z", s.lin([(0, "#ffffff"), (1, "#7fd8ff", 0.4)], 0, 0, 1, 0), 2, "#2d7de0"),
            shape(rpoly([(14, 34, 12), (62, 34, 12), (62, 66, 12), (14, 66, 12)]), s.lin([(0, "#7fd8ff"), (0.5, "#2d7de0"), (1, "#1b4fa0")]), 3),
            rect(62, 42, 10, 16, "#9aa0aa", 2, 2.5),
            el("path", d="M24 50 L34 42 L34 47 L52 47 L52 53 L34 53 L34 58 Z", fill="#ffffff"),
            line([(20, 40), (40, 40)], "#ffffff", 3, stroke_opacity=0.5)]


def icon_shield(s):
    return [shape("M50 10 L84 22 Q84 66 50 90 Q16 66 16 22 Z", s.lin([(0, "#bff6ff"), (0.5, "#2d9be0"), (1, "#1b4fa0")], 0, 0, 1, 1), 3),
            shape("M50 22 L72 30 Q72 60 50 78 Z", "#ffffff", 0, fill_opacity=0.35),
            line([(30, 28), (48, 20)], "#ffffff", 3, stroke_opacity=0.6)]


def icon_medkit(s):
    return [rect(38, 16, 24, 12, "none", 4, 4),
            rect(12, 24, 76, 62, s.lin([(0, "#ffffff"), (1, "#c9ccd2")]), 10, 3),
            shape(rpoly([(42, 34, 2), (58, 34, 2), (58, 47, 1), (71, 47, 2), (71, 63, 2), (58, 63, 1), (58, 76, 2), (42, 76, 2),
                         (42, 63, 1), (29, 63, 2), (29, 47, 2), (42, 47, 1)]), s.lin([(0, "#ff5a4a"), (1, "#c0141e")]), 2.5)]


ICONS = [("dynamite", icon_dynamite), ("flashbang", icon_flashbang), ("turret", icon_turret),
         ("nitro", icon_nitro), ("shield", icon_shield), ("medkit", icon_medkit)]


def placed(items, x, y, size):
    k = size / 100.0
    return g(items, transform="translate(%s %s) scale(%s)" % (f(x), f(y), f(k)))


def make_hud():
    for name, fn in ICONS:
        s = Svg(140, 140, "%s ability button, drawn in colour (tint it grey when the stock is 0); the count goes at the bottom right" % name)
        s.add(circle(70, 70, 64, s.lin([(0, "#3a3646"), (1, "#15131b")]), 3, MARK))
        s.add(circle(70, 70, 57, "none", 2, "#ffffff", stroke_opacity=0.15))
        s.add(placed(fn(s), 26, 24, 88))
        save("hud/ability_%s.svg" % name, s)
        p = Svg(100, 100, "%s pick-up that flies to its button" % name)
        p.add(circle(50, 50, 48, p.rad([(0, "#ffffff", 0.9), (0.6, "#fff3c0", 0.7), (1, MARK, 0.2)]), 0))
        p.add(circle(50, 50, 38, p.lin([(0, "#ffffff"), (1, "#ffe9a8")]), 3, MARK))
        p.add(placed(fn(p), 18, 18, 64))
        p.add(el("path", d="M26 36 Q30 22 46 18", fill="none", stroke="#ffffff", stroke_width=4, stroke_opacity=0.8, stroke_linecap="round"))
        save("pickups/%s.svg" % name, p)
    s = Svg(240, 240, "fire button, bottom right")
    s.add(circle(120, 120, 114, s.lin([(0, "#ff7a5a"), (0.5, "#e8412c"), (1, "#8a1418")]), 4))
    s.add(circle(120, 120, 100, "none", 3, "#ffffff", stroke_opacity=0.35))
    s.add(circle(120, 120, 48, "none", 8, "#ffffff"))
    for (dx, dy) in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        s.add(line([(120 + dx * 30, 120 + dy * 30), (120 + dx * 74, 120 + dy * 74)], "#ffffff", 8))
    s.add(circle(120, 120, 9, "#ffffff", 0))
    s.add(el("path", d="M44 84 Q64 40 112 30", fill="none", stroke="#ffffff", stroke_width=8, stroke_opacity=0.35, stroke_linecap="round"))
    save("hud/fire_button.svg", s)
    s = Svg(300, 200, "accelerate pad mark: faint chevrons pointing left")
    for k in range(3):
        x = 30 + k * 80
        s.add(shape("M%s 100 L%s 30 L%s 30 L%s 100 L%s 170 L%s 170 Z" % (f(x), f(x + 70), f(x + 110), f(x + 40), f(x + 110), f(x + 70)),
                    "#ffffff", 3, OUTLINE, fill_opacity=0.55 - 0.12 * k, stroke_opacity=0.5 - 0.12 * k))
    save("hud/accelerate.svg", s)
    s = Svg(180, 230, "brake pad mark: a faint pedal")
    s.add(rect(30, 20, 120, 170, "#ffffff", 28, 4, OUTLINE, fill_opacity=0.45, stroke_opacity=0.5))
    for y in range(50, 170, 28):
        s.add(rect(50, y, 80, 12, OUTLINE, 6, 0, fill_opacity=0.3))
    s.add(rect(76, 190, 28, 34, "#ffffff", 6, 4, OUTLINE, fill_opacity=0.35, stroke_opacity=0.5))
    save("hud/brake.svg", s)
    s = Svg(480, 36, "health bar frame, 480 x 36 at (40,40); the fill goes centred inside, the car icon on its left end")
    s.add(rect(2, 2, 476, 32, "#1d1b24", 12, 3, MARK, fill_opacity=0.85))
    save("hud/healthbar_frame.svg", s)
    s = Svg(468, 24, "health bar fill; its x scale shows the health (pivot is the centre)")
    s.add(rect(0, 0, 468, 24, s.lin([(0, "#8af07a"), (0.5, "#27b56b"), (1, "#17804a")]), 9, w=0))
    s.add(rect(8, 3, 452, 6, "#ffffff", 3, w=0, fill_opacity=0.35))
    save("hud/healthbar_fill.svg", s)
    s = Svg(96, 52, "car icon for the health bar")
    s.add(shape(rpoly([(4, 40, 4), (6, 26, 6), (24, 22, 8), (36, 6, 8), (70, 6, 6), (84, 20, 6), (92, 24, 4), (92, 40, 4)]),
                s.lin([(0, "#ffffff"), (1, "#c9ccd2")]), 3))
    s.add(shape(rpoly([(30, 22, 2), (40, 11, 3), (52, 11, 2), (52, 22, 2)]), "#2d7de0", 2))
    s.add(shape(rpoly([(58, 22, 2), (58, 11, 2), (68, 11, 3), (78, 22, 2)]), "#2d7de0", 2))
    s.add(circle(24, 40, 10, "#2c2a31", 3))
    s.add(circle(72, 40, 10, "#2c2a31", 3))
    save("hud/car_icon.svg", s)
    s = Svg(100, 100, "pause button, top right")
    s.add(circle(50, 50, 46, "#1d1b24", 3, MARK, fill_opacity=0.85))
    s.add(rect(32, 28, 12, 44, "#ffffff", 4, 0))
    s.add(rect(56, 28, 12, 44, "#ffffff", 4, 0))
    save("hud/pause.svg", s)
    s = Svg(140, 90, "enemy indicator arrow pointing left; the gap text goes to its right")
    s.add(shape("M6 45 L58 8 L58 28 L132 28 L132 62 L58 62 L58 82 Z", s.lin([(0, "#ff7a5a"), (1, "#c0141e")]), 3.5))
    s.add(line([(60, 36), (124, 36)], "#ffffff", 4, stroke_opacity=0.45))
    save("hud/enemy_arrow.svg", s)
    s = Svg(96, 96, "reload indicator: circular arrows; spin it while reloading")
    for k in range(2):
        a0 = math.pi * k + 0.35
        a1 = a0 + math.pi - 0.7
        r = 34
        x0, y0 = 48 + math.cos(a0) * r, 48 + math.sin(a0) * r
        x1, y1 = 48 + math.cos(a1) * r, 48 + math.sin(a1) * r
        d = "M%s %s A%s %s 0 0 1 %s %s" % (f(x0), f(y0), f(r), f(r), f(x1), f(y1))
        s.add(el("path", d=d, fill="none", **stroke_kw(14, OUTLINE)))
        s.add(el("path", d=d, fill="none", **stroke_kw(8, MARK)))
        # Arrow head at the end, along the tangent.
        tx, ty = -math.sin(a1), math.cos(a1)
        nx, ny = math.cos(a1), math.sin(a1)
        tip = (x1 + tx * 14, y1 + ty * 14)
        s.add(shape("M%s %s L%s %s L%s %s Z" % (f(x1 + nx * 12), f(y1 + ny * 12), f(tip[0]), f(tip[1]), f(x1 - nx * 12), f(y1 - ny * 12)),
                    MARK, 2.5))
    save("hud/reload.svg", s)
    s = Svg(64, 64, "coin icon")
    s.add(circle(32, 32, 29, s.lin([(0, "#fff0a0"), (0.5, "#f2c43b"), (1, "#b8861a")], 0, 0, 1, 1), 3))
    s.add(circle(32, 32, 21, "none", 2.5, "#b8861a"))
    s.add(shape(star(32, 32, 12, 5, 5), "#fff6c2", 2, "#b8861a"))
    save("hud/coin.svg", s)
    s = Svg(64, 64, "fuel icon: a jerrycan")
    s.add(shape(rpoly([(10, 58, 5), (10, 18, 5), (22, 6, 5), (54, 6, 5), (54, 58, 5)]), s.lin([(0, "#ff7a5a"), (1, "#a8121b")], 0, 0, 1, 1), 3))
    s.add(rect(30, 10, 18, 8, "#1d1b24", 3, 0))
    s.add(line([(18, 24), (46, 50)], "#ffffff", 4, stroke_opacity=0.55))
    s.add(line([(46, 24), (18, 50)], "#ffffff", 4, stroke_opacity=0.55))
    s.add(rect(4, 8, 12, 8, "#5d626c", 2, 2.5))
    save("hud/fuel.svg", s)
    s = Svg(300, 300, "panel background, 9-slice with 48 px borders on every side")
    s.add(rect(4, 4, 292, 292, "#1d1b24", 36, 4, MARK, fill_opacity=0.9))
    s.add(rect(14, 14, 272, 272, "none", 28, 2, "#ffffff", stroke_opacity=0.12))
    save("hud/panel.svg", s)
    for state, top, bot, dy in (("normal", "#ffe27a", "#e0a81a", 0), ("pressed", "#e0b84a", "#b8861a", 8)):
        s = Svg(360, 120, "button background, %s; 9-slice with 40 px borders" % state)
        if state == "normal":
            s.add(rect(6, 14, 348, 100, "#8a5a12", 30, 3))  # the raised edge; a pressed button has sunk onto it
        s.add(rect(6, 6 + dy, 348, 100 - dy, s.lin([(0, top), (1, bot)]), 30, 3))
        s.add(rect(24, 14 + dy, 312, 18, "#ffffff", 9, 0, fill_opacity=0.35 if state == "normal" else 0.15))
        save("hud/button_%s.svg" % state, s)
