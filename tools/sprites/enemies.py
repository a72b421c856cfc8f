"""The enemy vehicles, dusty and dark (face left)."""
import math
import os
import random
import re

from sprites.svgkit import *  # noqa: F401,F403
from sprites.cars import *  # noqa: F401,F403

# ---------------------------------------------------------------------------------------------
# Enemy vehicles (face left, dusty and dark)

EN_BROWN, EN_OLIVE, EN_DARK = "#6b5b4b", "#4e5a45", "#3d3d48"
RUST = "#8a4a2a"


def rust(x, y, rx, ry):
    return lambda s, w: "" if w else ellipse(x, y, rx, ry, RUST, 0, fill_opacity=0.55)


def spikes(x, ys, n=3, length=10):
    def draw(s, w):
        out = []
        for y in ys:
            out.append(shape("M%s %s L%s %s L%s %s Z" % (f(x), f(y - 4), f(x - length), f(y), f(x), f(y + 4)),
                             "#9a958c" if not w else "#222", 1.5))
        return g(out)
    return draw


def mesh(x0, y0, x1, y1, step=7):
    def draw(s, w):
        out = [line([(x, y0), (x, y1)], "#2a2630", 1.6) for x in range(int(x0) + 4, int(x1) - 2, step)]
        out += [line([(x0 + 2, y), (x1 - 2, y)], "#2a2630", 1.6) for y in range(int(y0) + 4, int(y1) - 2, step)]
        return g(out)
    return draw


def rivets(xs, ys, col="#2a2630"):
    return lambda s, w: g([circle(x, y, 1.7, col, 0) for x in xs for y in ys])


ENEMY_VEHICLES = []


def enemy_vehicle(**V):
    V["dusty"] = True
    ENEMY_VEHICLES.append(V)
    return V


enemy_vehicle(
    name="car", model="battered sedan", w=320, h=130, color=EN_BROWN, seed=101,
    body=[(6, 106, 6), (4, 76, 8), (14, 66, 10), (96, 60, 16), (128, 28, 16), (222, 26, 14), (252, 58, 10),
          (312, 62, 8), (316, 106, 6)],
    bottom=106, wheels=[(68, 101, 26, "steel"), (252, 101, 26, "steel")],
    windows=[[(108, 60, 3), (132, 33, 6), (172, 32, 3), (172, 60, 3)],
             [(180, 60, 3), (180, 32, 3), (216, 32, 5), (238, 60, 3)]],
    paint=[paint_strip([(178, 62, 2), (232, 62, 2), (232, 100, 2), (178, 100, 2)], "#8d8a78", 0.85),
           rust(120, 92, 12, 6), rust(290, 78, 10, 7), rust(40, 78, 8, 4)],
    shoulder=[(18, 67), (96, 62)],
    head=(12, 74, 6, 5), tail=(306, 66, 8, 12),
    details=[door(176, 62, 100, EN_BROWN), handle(150, 68, EN_BROWN), handle(206, 68, EN_BROWN),
             strip([(148, 22, 3), (200, 22, 3), (200, 28, 2), (148, 28, 2)], "#2a2630"),
             strip([(0, 86, 3), (22, 86, 3), (22, 100, 3), (0, 100, 3)], "#59544c"),
             spikes(2, (88, 98)), rivets(range(186, 230, 12), (66, 96))],
    panel=(100, 66, 300, 98), attach={"dog": (174, 70)}, embers=[(150, 80)])

enemy_vehicle(
    name="pickup_launcher", model="pickup with rocket launcher", w=360, h=150, color=EN_OLIVE, seed=102,
    body=[(6, 124, 6), (4, 86, 8), (18, 72, 12), (110, 66, 14), (142, 26, 14), (210, 24, 10), (218, 62, 4),
          (354, 62, 6), (356, 124, 6)],
    bottom=124, wheels=[(74, 118, 30, "steel"), (286, 118, 30, "steel")],
    windows=[[(120, 68, 3), (144, 32, 6), (172, 31, 3), (172, 68, 3)],
             [(180, 68, 3), (180, 31, 3), (204, 30, 4), (208, 68, 3)]],
    paint=[rust(150, 110, 12, 5), rust(330, 80, 8, 6)],
    shoulder=[(22, 73), (110, 68)],
    head=(12, 82, 7, 6), tail=(346, 70, 8, 16),
    details=[lambda s, w: line([(222, 68), (350, 68)], dark(EN_OLIVE, 0.45), 1.8),
             door(176, 70, 118, EN_OLIVE), handle(150, 76, EN_OLIVE),
             lambda s, w: g([ellipse(236 + 18 * k, 58, 11, 7, "#a39670", 1.8) for k in range(3)]),
             lambda s, w: g([ellipse(245 + 18 * k, 50, 11, 7, "#b0a27a", 1.8) for k in range(2)]),
             strip([(0, 96, 3), (24, 96, 3), (24, 112, 3), (0, 112, 3)], "#59544c"),
             spikes(2, (100, 110)),
             strip([(346, 98, 3), (360, 98, 3), (360, 112, 3), (346, 112, 3)], "#59544c")],
    panel=(112, 76, 330, 114), attach={"body": (300, 92)}, embers=[(160, 96)])

enemy_vehicle(
    name="pickup_armed", model="armed crew-cab pickup", w=360, h=150, color=EN_BROWN, seed=103,
    body=[(6, 124, 6), (4, 86, 8), (18, 72, 12), (96, 66, 14), (126, 26, 14), (236, 24, 10), (244, 62, 4),
          (354, 62, 6), (356, 124, 6)],
    bottom=124, wheels=[(74, 118, 30, "steel"), (290, 118, 30, "steel")],
    windows=[[(106, 68, 3), (128, 32, 6), (160, 31, 3), (160, 68, 3)],
             [(168, 68, 3), (168, 31, 3), (200, 31, 3), (200, 68, 3)],
             [(208, 68, 3), (208, 31, 3), (232, 30, 4), (236, 68, 3)]],
    paint=[paint_strip([(110, 74, 2), (240, 74, 2), (240, 106, 2), (110, 106, 2)], "#5b5a48"),
           rust(300, 84, 10, 6)],
    shoulder=[(22, 73), (96, 68)],
    head=(12, 82, 7, 6), tail=(346, 70, 8, 16),
    details=[mesh(128, 40, 160, 68, 8), mesh(168, 31, 200, 68, 8), mesh(208, 31, 232, 68, 8),
             rivets(range(118, 240, 14), (80, 100), "#2f2d29"),
             lambda s, w: line([(250, 62), (256, 22), (340, 22), (346, 62)], "#2e2c33", 6),
             lambda s, w: line([(250, 62), (256, 22), (340, 22), (346, 62)], "#77736b", 2.4),
             lambda s, w: g([rect(262 + 20 * k, 14, 14, 8, "#d8c98a", 2, 1.5) for k in range(3)]),
             lambda s, w: line([(248, 68), (350, 68)], dark(EN_BROWN, 0.45), 1.8),
             strip([(0, 96, 3), (24, 96, 3), (24, 112, 3), (0, 112, 3)], "#59544c"),
             spikes(2, (92, 104, 116))],
    panel=(112, 78, 330, 114), attach={"body": (326, 92), "shooter": (272, 92)}, embers=[(180, 90)])

enemy_vehicle(
    name="jeep", model="open jeep", w=320, h=150, color=EN_OLIVE, seed=104, flares=True,
    body=[(6, 124, 6), (4, 94, 8), (20, 82, 10), (104, 78, 8), (300, 76, 6), (314, 84, 6), (316, 124, 6)],
    bottom=124, wheels=[(66, 118, 30, "steel"), (254, 118, 30, "steel")],
    windows=[],
    paint=[rust(160, 108, 10, 5)],
    shoulder=[(24, 83), (104, 80)],
    head=(12, 90, 7, 7), tail=(306, 88, 8, 12),
    details=[lambda s, w: shape(rpoly([(140, 78, 3), (150, 52, 6), (166, 52, 4), (160, 78, 3)]), "#26242b", 2),
             lambda s, w: shape(rpoly([(250, 78, 3), (258, 50, 6), (276, 50, 4), (270, 78, 3)]), "#26242b", 2),
             lambda s, w: line([(110, 78), (124, 36)], "#2e2c33", 5),
             lambda s, w: shape(rpoly([(114, 74, 2), (125, 42, 2), (129, 42, 2), (119, 74, 2)]),
                                s.lin([(0, "#b7c2c0"), (1, "#5a666a")]), 0),
             lambda s, w: line([(212, 78), (220, 34), (286, 34), (292, 78)], "#2e2c33", 6),
             lambda s, w: line([(212, 78), (220, 34), (286, 34), (292, 78)], "#77736b", 2.4),
             lambda s, w: circle(316, 96, 20, "#2c2a31", 2),
             lambda s, w: circle(316, 96, 10, "#6f6a62", 2),
             lambda s, w: line([(6, 100), (30, 100)], "#3a3640", 4),
             strip([(40, 70, 3), (96, 70, 3), (96, 78, 3), (40, 78, 3)], "#3b4236"),
             rivets(range(120, 210, 16), (92,), "#2f3a2a"),
             door(180, 80, 116, EN_OLIVE)],
    panel=(110, 86, 290, 114), attach={"dog": (246, 106)}, embers=[(150, 100)])

enemy_vehicle(
    name="suv", model="black SUV", w=360, h=170, color=EN_DARK, seed=105, tinted=True,
    body=[(6, 142, 6), (4, 100, 8), (16, 86, 10), (96, 78, 14), (128, 30, 14), (330, 26, 10), (348, 36, 8),
          (354, 142, 6)],
    bottom=142, wheels=[(76, 136, 32, "steel"), (284, 136, 32, "steel")],
    windows=[[(108, 80, 3), (130, 36, 6), (186, 35, 3), (186, 80, 3)],
             [(194, 80, 3), (194, 35, 3), (258, 34, 3), (258, 80, 3)],
             [(266, 80, 3), (266, 34, 3), (326, 32, 6), (340, 80, 3)]],
    paint=[rust(320, 118, 9, 6)],
    shoulder=[(20, 87), (96, 80)],
    head=(12, 96, 7, 6), tail=(342, 50, 8, 24),
    details=[lambda s, w: line([(140, 20), (330, 20)], "#2a2630", 4),
             lambda s, w: line([(150, 20), (150, 27)], "#2a2630", 3),
             lambda s, w: line([(320, 20), (320, 27)], "#2a2630", 3),
             strip([(196, 22, 2), (246, 22, 2), (246, 28, 2), (196, 28, 2)], "#1b1a20"),
             door(190, 82, 130, EN_DARK), door(262, 82, 130, EN_DARK),
             handle(166, 88, EN_DARK), handle(236, 88, EN_DARK),
             strip([(0, 104, 3), (14, 100, 3), (14, 130, 3), (0, 130, 3)], "#6f6a62"),
             lambda s, w: g([line([(2, y), (14, y)], "#2a2630", 2) for y in (108, 116, 124)]),
             strip([(340, 118, 3), (360, 118, 3), (360, 132, 3), (340, 132, 3)], "#59544c")],
    panel=(110, 88, 330, 132), attach={"sniper": (220, 84)}, embers=[(200, 110)])

enemy_vehicle(
    name="van", model="rusty van", w=380, h=180, color=EN_BROWN, seed=106,
    body=[(6, 154, 6), (4, 110, 8), (16, 96, 10), (64, 86, 14), (104, 34, 16), (366, 28, 8), (376, 36, 6),
          (376, 154, 6)],
    bottom=154, wheels=[(70, 148, 30, "steel"), (300, 148, 30, "steel")],
    windows=[[(76, 88, 3), (106, 42, 8), (140, 41, 3), (140, 88, 3)],
             [(296, 84, 3), (296, 46, 3), (352, 46, 3), (352, 84, 3)]],
    paint=[rust(120, 130, 14, 6), rust(350, 110, 10, 8), rust(260, 60, 8, 5),
           paint_strip([(150, 104, 2), (160, 104, 2), (160, 110, 2), (150, 110, 2)], "#2a2630")],
    shoulder=[(20, 97), (64, 88)],
    head=(12, 106, 7, 6), tail=(366, 96, 8, 22),
    details=[lambda s, w: shape(rpoly([(168, 150, 3), (168, 44, 4), (258, 44, 4), (258, 150, 3)]),
                                s.lin([(0, "#0f0e12"), (1, "#2a262a")], 0, 0, 1, 0), 2.5),
             lambda s, w: shape(rpoly([(258, 150, 2), (258, 44, 2), (292, 44, 2), (292, 150, 2)]),
                                dark(EN_BROWN, 0.15), 2),
             lambda s, w: line([(170, 48), (256, 48)], "#77736b", 3),
             lambda s, w: line([(110, 22), (360, 22)], "#2a2630", 4),
             lambda s, w: g([line([(x, 22), (x, 29)], "#2a2630", 3) for x in (120, 220, 350)]),
             door(144, 90, 146, EN_BROWN), handle(120, 98, EN_BROWN),
             strip([(0, 116, 3), (20, 116, 3), (20, 134, 3), (0, 134, 3)], "#59544c"),
             spikes(2, (120, 130)),
             rivets(range(266, 290, 10), (60, 140), "#2f2d29")],
    panel=(150, 100, 360, 140), attach={"shooter": (212, 150), "grenader": (300, 28)}, embers=[(200, 120)])


def motorcycle_svg():
    s = Svg(200, 120, "enemy motorcycle facing left; wheels at (40,92) and (160,92); driver seat (124,50), pillion seat (170,54)")
    col = mix(EN_DARK, "#8a7458", 0.12)
    paint = s.lin([(0, light(col, 0.35)), (0.5, col), (1, dark(col, 0.35))])
    chrome = s.lin([(0, "#e3ded2"), (0.5, "#9a958c"), (1, "#5d5a54")])
    # Mudguards behind the wheels' tops.
    s.add(el("path", d="M10 84 A31 31 0 0 1 66 74", fill="none", **stroke_kw(7, OUTLINE)))
    s.add(el("path", d="M10 84 A31 31 0 0 1 66 74", fill="none", **stroke_kw(4, col)))
    s.add(el("path", d="M132 72 A31 31 0 0 1 192 82", fill="none", **stroke_kw(7, OUTLINE)))
    s.add(el("path", d="M132 72 A31 31 0 0 1 192 82", fill="none", **stroke_kw(4, col)))
    # Swingarm and frame tubes.
    s.add(line([(112, 84), (160, 92)], OUTLINE, 9))
    s.add(line([(112, 84), (160, 92)], "#4b4e57", 5))
    s.add(line([(66, 42), (86, 90)], OUTLINE, 8))
    s.add(line([(66, 42), (86, 90)], "#4b4e57", 4))
    # Exhaust with its silencer.
    s.add(line([(96, 96), (140, 88)], OUTLINE, 8))
    s.add(line([(96, 96), (140, 88)], "#b5b0a6", 4))
    s.add(shape(rpoly([(136, 82, 5), (190, 74, 5), (192, 84, 5), (138, 92, 5)]), chrome, 2))
    s.add(line([(144, 84), (184, 78)], "#ffffff", 2, stroke_opacity=0.5))
    # Engine block with cooling fins.
    s.add(shape(rpoly([(80, 62, 6), (120, 62, 6), (122, 96, 6), (84, 98, 6)]), s.lin([(0, "#9aa0aa"), (1, "#3a3640")]), 2.2))
    s.add(g([line([(86, 68 + 6 * k), (116, 68 + 6 * k)], "#2a2830", 1.6) for k in range(5)]))
    s.add(circle(110, 88, 6, "#5d626c", 1.8))
    # Side cover under the seat.
    s.add(shape(rpoly([(116, 56, 4), (152, 56, 4), (128, 82, 4)]), paint, 2))
    # Tank, seat and tail.
    s.add(shape(rpoly([(62, 56, 10), (72, 36, 12), (112, 36, 10), (120, 58, 6)]), paint, 2.5))
    s.add(line([(78, 42), (104, 41)], "#ffffff", 3, stroke_opacity=0.45))
    s.add(ellipse(96, 50, 8, 4, RUST, 0, fill_opacity=0.6))
    s.add(shape(rpoly([(112, 52, 6), (118, 44, 6), (170, 46, 8), (172, 56, 4), (114, 58, 3)]), "#26222a", 2))
    s.add(shape(rpoly([(152, 56, 6), (192, 50, 8), (196, 60, 4), (156, 64, 4)]), paint, 2))
    s.add(rect(186, 52, 9, 6, s.lin([(0, "#ff6b5a"), (1, "#a8121b")]), 2, 1.5))
    # Fork, headlight, bars and a small screen.
    s.add(line([(64, 34), (40, 92)], OUTLINE, 8))
    s.add(line([(64, 34), (40, 92)], chrome, 4))
    s.add(shape(rpoly([(48, 34, 4), (58, 18, 4), (64, 20, 3), (58, 36, 3)]), s.lin([(0, "#b7c2c0"), (1, "#4a5258")]), 1.8))
    s.add(line([(62, 32), (74, 20), (92, 24)], OUTLINE, 4.5))
    s.add(rect(86, 20, 10, 7, "#26222a", 2, 1.5))
    s.add(ellipse(54, 46, 8, 8, s.rad([(0, "#ffffff"), (1, "#ffe48a")]), 2))
    s.add(g([line([(60, 100), (66, 96)], "#c8a677", 1.5, stroke_opacity=0.5)]))
    return s


def save_vehicle(folder, V, role):
    """A dusty vehicle's body (its note names where its wheels and gunners go), wreck and wheels."""
    base = "%s/%s/" % (folder, V["name"])
    (fx, fy, fr, fs), (rx, ry, rr, rs) = V["wheels"]
    save(base + "body.svg", body_file(V, "%s %s facing left; wheels go at (%d,%d) and (%d,%d); gunners: %s"
                                     % (role, V["model"], fx, fy, rx, ry,
                                        ", ".join("%s feet at %s" % (k, v) for k, v in V["attach"].items()))))
    save(base + "wreck.svg", wreck_file(V))
    save(base + "wheel_front.svg", wheel_svg(fr, fs, dusty=True))
    save(base + "wheel_rear.svg", wheel_svg(rr, rs, dusty=True))


def make_enemy_vehicles():
    for V in ENEMY_VEHICLES:
        save_vehicle("enemies", V, "enemy")
    save("enemies/motorcycle/body.svg", motorcycle_svg())
    save("enemies/motorcycle/wheel.svg", wheel_svg(26, "alloy", dusty=True))
