"""The player's seven cars, their wheels, damage states and the things fitted to them (face left)."""
import math
import os
import random
import re

from sprites.svgkit import *  # noqa: F401,F403

# ---------------------------------------------------------------------------------------------
# Vehicles (face left)

GLASS_TOP = "#cfeeff"
GLASS_BOT = "#3b5f86"


def wheel_svg(r, style, dusty=False, note=None):
    """A wheel sprite, square, centred; spokes make its spin visible."""
    size = int(2 * r + 6)
    s = Svg(size, size, note or "wheel, radius %d px, centre of the picture is the axle" % r)
    c = size / 2
    tyre = "#2c2a31" if not dusty else "#3a3530"
    if style == "offroad":
        # Knobbly tread: a toothed outline.
        teeth = 14
        p = []
        for i in range(teeth * 2):
            a = 2 * math.pi * i / (teeth * 2)
            rr = r if i % 2 == 0 else r - 4
            a2 = a + math.pi / (teeth * 2)
            p.append((c + math.cos(a) * rr, c + math.sin(a) * rr))
            p.append((c + math.cos(a2) * rr, c + math.sin(a2) * rr))
        s.add(shape("M" + " L".join("%s %s" % (f(x), f(y)) for x, y in p) + "Z", tyre, 2))
    else:
        s.add(circle(c, c, r, tyre, 2))
    # Sidewall shading: lit from the top left.
    s.add(circle(c, c, r - 3, s.lin([(0, "#57535e"), (1, "#1f1d24")], 0, 0, 1, 1), 0))
    rim_r = {"sport": 0.74, "muscle": 0.66, "offroad": 0.56, "armour": 0.62}.get(style, 0.62) * r
    rim_col = {"alloy": "#d9dde4", "sport": "#2f3038", "muscle": "#e8ebf0", "steel": "#6f6a62",
               "offroad": "#8c8f96", "rally": "#f4f4f4", "armour": "#4b4e57"}[style]
    if dusty:
        rim_col = mix(rim_col, "#8a7458", 0.45)
    s.add(circle(c, c, rim_r, s.lin([(0, light(rim_col, 0.35)), (1, dark(rim_col, 0.35))], 0, 0, 1, 1), 2))
    spokes = {"alloy": 5, "sport": 10, "muscle": 6, "steel": 0, "offroad": 6, "rally": 6, "armour": 0}[style]
    sp_col = dark(rim_col, 0.45) if style not in ("sport",) else "#c0c4cc"
    if spokes:
        for i in range(spokes):
            a = 2 * math.pi * i / spokes - math.pi / 2
            if style == "muscle":
                # Slotted dish: dark slots between the spokes.
                a2 = a + math.pi / spokes
                x, y = c + math.cos(a2) * rim_r * 0.62, c + math.sin(a2) * rim_r * 0.62
                s.add(ellipse(x, y, rim_r * 0.2, rim_r * 0.11, dark(rim_col, 0.6), 0,
                              transform="rotate(%s %s %s)" % (f(math.degrees(a2)), f(x), f(y))))
            else:
                w = 4.0 if style != "sport" else 2.2
                s.add(line([(c + math.cos(a) * rim_r * 0.3, c + math.sin(a) * rim_r * 0.3),
                            (c + math.cos(a) * rim_r * 0.9, c + math.sin(a) * rim_r * 0.9)], sp_col, w))
    else:
        # Plain disc with bolt holes and one mark, so the turning still shows.
        for i in range(6):
            a = 2 * math.pi * i / 6
            s.add(circle(c + math.cos(a) * rim_r * 0.55, c + math.sin(a) * rim_r * 0.55, max(1.6, r * 0.06),
                         dark(rim_col, 0.55), 0))
        s.add(rect(c - 1.5, c - rim_r * 0.95, 3, rim_r * 0.3, dark(rim_col, 0.5), w=0))
    if style == "offroad":
        s.add(circle(c, c, rim_r + 2, "none", 2.5, "#c9ccd2"))
    hub = {"rally": "#e84393"}.get(style, light(rim_col, 0.2))
    s.add(circle(c, c, rim_r * 0.28, hub, 1.6))
    s.add(circle(c - rim_r * 0.08, c - rim_r * 0.08, rim_r * 0.1, "#ffffff", 0, fill_opacity=0.6))
    return s


def vehicle_body(V, svg, wreck=False):
    """Draws the body of vehicle spec V into svg. Returns nothing."""
    col = V["color"]
    body_d = rpoly(V["body"])
    dusty = V.get("dusty", False)
    if wreck:
        fill = svg.lin([(0, "#4a403a"), (0.5, "#2a2522"), (1, "#141216")])
    else:
        top = light(col, 0.38) if col != "#f5f5f5" else "#ffffff"
        fill = svg.lin([(0, top), (0.42, col), (1, dark(col, 0.32))])
    svg.add(shape(body_d, fill, 0))
    # Shade towards the rear and the bottom (light from the top left).
    svg.add(shape(body_d, svg.lin([(0, "#000000", 0), (0.6, "#000000", 0), (1, "#000000", 0.2)], 0, 0, 1, 0), 0))
    if dusty and not wreck:
        svg.add(shape(body_d, svg.lin([(0, "#c8a677", 0), (0.55, "#c8a677", 0.1), (1, "#c8a677", 0.5)]), 0))
    for item in V.get("paint", []):
        svg.add(item(svg, wreck) if callable(item) else item)
    svg.add(shape(body_d, "none", 2.5))
    # Shoulder highlight.
    if "shoulder" in V and not wreck:
        svg.add(line(V["shoulder"], "#ffffff", 3, stroke_opacity=0.45))
    # Wheel wells.
    yb = V["bottom"]
    for (wx, wy, wr, _st) in V["wheels"]:
        R = wr + 5
        svg.add(shape(arc_segment(wx, wy, R, yb + 1), "#141218", 0))
        svg.add(el("path", d=arc_open(wx, wy, R, yb), fill="none", **stroke_kw(2.5)))
        if V.get("flares"):
            svg.add(el("path", d=arc_open(wx, wy, R + 3, yb - 2), fill="none",
                       **stroke_kw(6, "#2e2c33" if not wreck else "#1a1719")))
    # Windows.
    for wp in V["windows"]:
        d = rpoly(wp)
        if wreck:
            svg.add(shape(d, "#0e0d10", 2))
            continue
        glass = svg.lin([(0, GLASS_TOP), (0.5, mix(GLASS_TOP, GLASS_BOT, 0.55)), (1, GLASS_BOT)], 0, 0, 0.6, 1)
        if V.get("tinted"):
            glass = svg.lin([(0, "#5d6a7a"), (1, "#1b2230")], 0, 0, 0.6, 1)
        if dusty:
            glass = svg.lin([(0, "#b7c2c0"), (0.6, "#6d7b80"), (1, "#4a5258")], 0, 0, 0.6, 1)
        svg.add(shape(d, glass, 2))
        xs = [p[0] for p in wp]
        ys = [p[1] for p in wp]
        x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
        h = y1 - y0
        # A diagonal streak kept well inside the pane.
        sx = x0 + (x1 - x0) * 0.45
        streak = [(sx, y0 + h * 0.22), (sx + 8, y0 + h * 0.22), (sx - 2, y1 - h * 0.2), (sx - 10, y1 - h * 0.2)]
        svg.add(el("polygon", points=pts(streak), fill="#ffffff", fill_opacity=0.35 if not V.get("tinted") else 0.18))
    for item in V.get("details", []):
        svg.add(item(svg, wreck) if callable(item) else item)
    # Lamps.
    if not wreck:
        if "head" in V:
            x, y, rx, ry = V["head"]
            svg.add(ellipse(x, y, rx, ry, svg.rad([(0, "#ffffff"), (1, "#ffe48a")]), 2))
        if "tail" in V:
            x, y, w_, h_ = V["tail"]
            svg.add(rect(x, y, w_, h_, svg.lin([(0, "#ff6b5a"), (1, "#a8121b")]), 2, 1.8))


def body_file(V, note):
    s = Svg(V["w"], V["h"], note)
    vehicle_body(V, s)
    return s


def wreck_file(V):
    s = Svg(V["w"], V["h"], "burnt hull; same size and place as the body, drawn over it")
    vehicle_body(V, s, wreck=True)
    # Char every colour the parts kept (lights, sandbags, glass), then add the glowing bits.
    char = lambda m: mix(m.group(0), "#1a1614", 0.5)
    s.items = [re.sub(r"#[0-9a-fA-F]{6}", char, it) for it in s.items]
    s.defs = [re.sub(r"#[0-9a-fA-F]{6}", char, d) for d in s.defs]
    for (x, y) in V.get("embers", []):
        s.add(circle(x, y, 5, s.rad([(0, "#ffd36b"), (0.5, "#f2602a", 0.8), (1, "#f2602a", 0)]), 0))
    rng = random.Random(V["seed"] + 7)
    x0, y0, x1, y1 = V["panel"]
    for _ in range(9):
        x = x0 + (x1 - x0) * rng.random()
        y = y0 + (y1 - y0) * rng.random()
        s.add(ellipse(x, y, 8 + 10 * rng.random(), 4 + 4 * rng.random(), "#7a4a2a", 0, fill_opacity=0.55))
    for _ in range(5):
        x = x0 + (x1 - x0) * rng.random()
        y = y0 + (y1 - y0) * rng.random()
        s.add(circle(x, y, 2.5, svg_rad_ember(s), 0))
    return s


def svg_rad_ember(s):
    return s.rad([(0, "#ffdd77"), (0.6, "#ff6a2a", 0.8), (1, "#ff6a2a", 0)])


def damage_files(V):
    """Two overlays in the body's frame: 1 scratches and dents, 2 heavy damage with cracks."""
    rng = random.Random(V["seed"])
    x0, y0, x1, y1 = V["panel"]
    wells = [(wx, wy, wr + 8) for (wx, wy, wr, _s) in V["wheels"]]

    def ok(x, y):
        return all(math.hypot(x - wx, y - wy) > R for (wx, wy, R) in wells)

    def spots(n):
        out = []
        while len(out) < n:
            x = x0 + (x1 - x0) * rng.random()
            y = y0 + (y1 - y0) * rng.random()
            if ok(x, y):
                out.append((x, y))
        return out

    a = Svg(V["w"], V["h"], "damage overlay 1: scratches and dents; same frame as the body")
    for (x, y) in spots(5):
        L = 14 + 16 * rng.random()
        ang = -0.3 + 0.6 * rng.random()
        dx, dy = math.cos(ang) * L / 2, math.sin(ang) * L / 2
        a.add(line([(x - dx, y - dy), (x + dx, y + dy)], "#ffffff", 1.6, stroke_opacity=0.7))
        a.add(line([(x - dx + 2, y - dy + 3), (x + dx - 3, y + dy + 3)], "#ffffff", 1.0, stroke_opacity=0.5))
    for (x, y) in spots(3):
        rx = 7 + 5 * rng.random()
        a.add(ellipse(x, y, rx, rx * 0.6, "#000000", 0, fill_opacity=0.22))
        a.add(el("path", d="M%s %s Q%s %s %s %s" % (f(x - rx), f(y), f(x), f(y - rx * 0.9), f(x + rx), f(y)),
                 fill="none", stroke="#ffffff", stroke_width=1.4, stroke_opacity=0.45, stroke_linecap="round"))
    b = Svg(V["w"], V["h"], "damage overlay 2: heavy damage, cracks, holes and soot; same frame as the body")
    for (x, y) in spots(3):
        b.add(ellipse(x, y, 16, 9, b.rad([(0, "#000000", 0.55), (1, "#000000", 0)]), 0))
    for (x, y) in spots(4):
        p = [(x, y)]
        for _k in range(4):
            px, py = p[-1]
            p.append((px + (6 + 6 * rng.random()) * (1 if rng.random() < 0.6 else -1),
                      py + (-5 + 10 * rng.random())))
        b.add(line(p, OUTLINE, 2.0))
    for (x, y) in spots(4):
        b.add(circle(x, y, 3.2, "#121015", 1.2, "#8f8a86"))
    for wp in V["windows"][:2]:
        xs = [p[0] for p in wp]
        ys = [p[1] for p in wp]
        cx, cy = sum(xs) / len(xs), sum(ys) / len(ys)
        rr = min(max(xs) - min(xs), max(ys) - min(ys)) * 0.38
        for k in range(6):
            ang = 2 * math.pi * k / 6 + 0.4
            b.add(line([(cx, cy), (cx + math.cos(ang) * rr * 0.55, cy + math.sin(ang) * rr * 0.5),
                        (cx + math.cos(ang + 0.2) * rr, cy + math.sin(ang + 0.2) * rr * 0.9)],
                       "#ffffff", 1.3, stroke_opacity=0.85))
        b.add(circle(cx, cy, 2.5, "#ffffff", 0, fill_opacity=0.9))
    return a, b


def door(x, y0, y1, col):
    return lambda s, wreck: line([(x, y0), (x + 2, y1)], dark(col if not wreck else "#2a2522", 0.45), 1.6)


def handle(x, y, col):
    return lambda s, wreck: rect(x, y, 12, 3.5, dark(col, 0.35) if not wreck else "#1a1719", 1.5, 1.2)


def strip(points, fillc, w=1.8):
    return lambda s, wreck: shape(rpoly(points), fillc if not wreck else "#1c191b", w)


def paint_strip(points, fillc, op=1.0):
    """Paint on the body (stripes, livery) that a wreck loses."""
    return lambda s, wreck: "" if wreck else el("path", d=rpoly(points), fill=fillc, fill_opacity=op)


PLAYER_CARS = []


def player_car(**V):
    V.setdefault("w", 320)
    V.setdefault("h", 130)
    PLAYER_CARS.append(V)
    return V


# 1: hatchback, red
player_car(
    name="car1_hatchback", model="hatchback", color="#e8412c", seed=11,
    body=[(8, 106, 6), (6, 76, 10), (24, 64, 18), (98, 54, 22), (146, 20, 20), (262, 16, 14), (296, 34, 12),
          (312, 66, 8), (314, 106, 6)],
    bottom=106, wheels=[(70, 101, 26, "alloy"), (250, 101, 26, "alloy")],
    windows=[[(108, 56, 3), (148, 27, 6), (196, 26, 3), (196, 56, 3)],
             [(206, 56, 3), (206, 25, 3), (256, 24, 6), (284, 40, 6), (290, 56, 3)]],
    shoulder=[(30, 66), (98, 58)],
    head=(16, 74, 8, 6), tail=(302, 44, 10, 16),
    details=[door(201, 58, 100, "#e8412c"), handle(176, 64, "#e8412c"), handle(258, 64, "#e8412c"),
             strip([(2, 86, 4), (30, 86, 4), (30, 100, 4), (4, 100, 4)], "#3a3640"),
             strip([(292, 86, 4), (318, 86, 4), (318, 100, 4), (292, 100, 4)], "#3a3640"),
             strip([(96, 50, 2), (106, 48, 2), (106, 56, 2), (98, 56, 2)], "#3a3640")],
    panel=(110, 64, 290, 98), gunner_at=(236, 17), turret_at=(176, 20), exhaust=(316, 102), lamp=(307, 52),
    embers=[(150, 80), (260, 90)])

# 2: muscle car, blue
player_car(
    name="car2_muscle", model="muscle car", color="#2d7de0", seed=22,
    body=[(6, 106, 6), (4, 72, 8), (14, 60, 10), (118, 54, 16), (168, 28, 20), (236, 26, 18), (300, 52, 14),
          (316, 58, 6), (316, 106, 6)],
    bottom=106, wheels=[(68, 101, 27, "muscle"), (252, 98, 30, "muscle")],
    windows=[[(128, 56, 3), (170, 33, 8), (208, 32, 3), (208, 56, 3)],
             [(216, 56, 3), (216, 32, 3), (232, 32, 8), (270, 54, 4)]],
    paint=[paint_strip([(6, 74, 2), (312, 74, 2), (312, 79, 2), (6, 79, 2)], "#ffffff", 0.95),
           paint_strip([(8, 83, 2), (312, 83, 2), (312, 86, 2), (8, 86, 2)], "#ffffff", 0.95)],
    shoulder=[(18, 61), (118, 56)],
    head=(12, 66, 7, 5), tail=(306, 60, 10, 10),
    details=[strip([(58, 56, 4), (64, 48, 4), (98, 48, 4), (102, 56, 4)], "#24262e"),
             door(212, 58, 100, "#2d7de0"), handle(188, 64, "#2d7de0"),
             strip([(300, 104, 3), (320, 104, 3), (320, 110, 3), (300, 110, 3)], "#9aa0aa"),
             strip([(0, 90, 4), (20, 90, 4), (20, 102, 4), (0, 102, 4)], "#c7ccd4")],
    panel=(110, 62, 280, 100), gunner_at=(224, 27), turret_at=(182, 29), exhaust=(318, 106), lamp=(311, 65),
    embers=[(160, 86), (120, 70)])

# 3: pickup, green
player_car(
    name="car3_pickup", model="pickup", color="#27b56b", seed=33,
    body=[(6, 104, 6), (4, 70, 8), (16, 56, 12), (92, 50, 14), (122, 14, 14), (184, 12, 10), (192, 48, 4),
          (316, 48, 6), (316, 104, 6)],
    bottom=104, wheels=[(68, 99, 28, "steel"), (252, 99, 28, "steel")],
    windows=[[(100, 52, 3), (124, 20, 6), (146, 19, 3), (146, 52, 3)],
             [(154, 52, 3), (154, 19, 3), (178, 18, 4), (182, 52, 3)]],
    shoulder=[(20, 57), (92, 52)],
    head=(12, 66, 7, 6), tail=(308, 54, 8, 16),
    details=[lambda s, w: line([(196, 48), (202, 20), (236, 20), (242, 48)], "#3b3a42" if not w else "#151316", 6),
             lambda s, w: line([(196, 48), (202, 20), (236, 20), (242, 48)], "#6c6b75" if not w else "#231f20", 2.5),
             lambda s, w: rect(204, 14, 12, 8, "#ffe48a" if not w else "#222", 2, 1.5),
             lambda s, w: rect(222, 14, 12, 8, "#ffe48a" if not w else "#222", 2, 1.5),
             lambda s, w: line([(194, 54), (310, 54)], dark("#27b56b", 0.4) if not w else "#111", 1.8),
             door(150, 54, 100, "#27b56b"), handle(126, 60, "#27b56b"),
             strip([(0, 86, 4), (26, 86, 4), (26, 100, 4), (0, 100, 4)], "#c7ccd4"),
             strip([(300, 88, 3), (320, 88, 3), (320, 100, 3), (300, 100, 3)], "#3a3640")],
    panel=(100, 58, 300, 96), gunner_at=(240, 48), turret_at=(156, 13), exhaust=(318, 100), lamp=(312, 62),
    embers=[(140, 80), (280, 70)])

# 4: sports car, orange
player_car(
    name="car4_sports", model="sports car", color="#f29a1f", seed=44,
    body=[(4, 110, 6), (2, 92, 8), (12, 82, 14), (112, 66, 30), (178, 46, 24), (232, 46, 20), (290, 64, 12),
          (316, 70, 6), (318, 110, 6)],
    bottom=110, wheels=[(66, 103, 25, "sport"), (254, 103, 25, "sport")],
    windows=[[(124, 67, 3), (176, 50, 10), (202, 50, 3), (202, 67, 3)],
             [(210, 67, 3), (210, 50, 3), (226, 50, 6), (262, 67, 3)]],
    paint=[paint_strip([(2, 100, 3), (318, 100, 3), (318, 110, 4), (4, 110, 4)], "#24222b")],
    shoulder=[(16, 83), (112, 69)],
    head=(14, 86, 9, 4), tail=(308, 72, 10, 7),
    details=[lambda s, w: line([(294, 64), (298, 52)], OUTLINE, 5),
             strip([(270, 44, 4), (318, 48, 4), (318, 55, 3), (272, 53, 3)], "#24222b"),
             strip([(232, 78, 3), (262, 76, 3), (256, 92, 3), (238, 92, 3)], "#24222b"),
             door(206, 70, 100, "#f29a1f"), handle(180, 76, "#f29a1f")],
    panel=(104, 76, 290, 102), gunner_at=(222, 47), turret_at=(190, 48), exhaust=(318, 104), lamp=(313, 75),
    embers=[(150, 90), (230, 84)])

# 5: off-roader, purple
player_car(
    name="car5_offroader", model="off-roader", color="#9b59d0", seed=55, flares=True,
    body=[(8, 100, 6), (6, 66, 8), (14, 56, 8), (92, 50, 10), (110, 16, 10), (290, 14, 8), (300, 18, 6),
          (304, 100, 6)],
    bottom=100, wheels=[(70, 94, 32, "offroad"), (248, 94, 32, "offroad")],
    windows=[[(100, 50, 3), (116, 22, 5), (168, 22, 3), (168, 50, 3)],
             [(176, 50, 3), (176, 22, 3), (232, 22, 3), (232, 50, 3)],
             [(240, 50, 3), (240, 22, 3), (286, 21, 4), (290, 50, 3)]],
    shoulder=[(18, 57), (92, 52)],
    head=(14, 64, 6, 6), tail=(296, 58, 8, 18),
    details=[strip([(300, 34, 6), (318, 34, 6), (318, 84, 6), (300, 84, 6)], "#2c2a31"),
             lambda s, w: circle(309, 59, 5, "#8c8f96" if not w else "#222", 1.5),
             lambda s, w: line([(0, 60), (0, 96)], "#3a3640" if not w else "#151316", 6),
             lambda s, w: line([(0, 64), (12, 64)], "#3a3640" if not w else "#151316", 4),
             lambda s, w: line([(0, 90), (12, 90)], "#3a3640" if not w else "#151316", 4),
             lambda s, w: line([(120, 10), (290, 10)], "#3a3640" if not w else "#151316", 4),
             lambda s, w: line([(130, 10), (130, 15)], "#3a3640", 3),
             lambda s, w: line([(280, 10), (280, 15)], "#3a3640", 3),
             strip([(150, 2, 3), (200, 2, 3), (200, 10, 3), (150, 10, 3)], "#5f6b4a"),
             lambda s, w: line([(98, 86), (98, 56), (106, 18)], "#2c2a31" if not w else "#111", 4),
             door(172, 52, 98, "#9b59d0"), door(236, 52, 98, "#9b59d0"),
             handle(148, 58, "#9b59d0"), handle(212, 58, "#9b59d0")],
    panel=(104, 56, 290, 92), gunner_at=(276, 13), turret_at=(232, 11), exhaust=(306, 98), lamp=(300, 67),
    embers=[(140, 70), (200, 80)])

# 6: rally car, pink
player_car(
    name="car6_rally", model="rally car", color="#e84393", seed=66,
    body=[(6, 106, 6), (4, 78, 8), (20, 66, 16), (100, 56, 22), (142, 24, 18), (250, 20, 14), (292, 38, 12),
          (312, 68, 8), (314, 106, 6)],
    bottom=106, wheels=[(70, 101, 26, "rally"), (250, 101, 26, "rally")],
    windows=[[(108, 58, 3), (144, 31, 6), (194, 29, 3), (194, 58, 3)],
             [(202, 58, 3), (202, 29, 3), (248, 27, 6), (280, 42, 5), (284, 58, 3)]],
    paint=[paint_strip([(30, 80, 2), (208, 64, 2), (208, 70, 2), (30, 86, 2)], "#ffffff"),
           paint_strip([(34, 90, 2), (208, 74, 2), (208, 77, 2), (34, 93, 2)], "#ffffff"),
           lambda s, w: "" if w else circle(164, 86, 13, "#ffffff", 1.8),
           lambda s, w: "" if w else shape(star(164, 86, 9.5, 4, 5), "#2d2a36", 0)],
    shoulder=[(24, 67), (100, 59)],
    head=(14, 76, 7, 6), tail=(302, 50, 10, 14),
    details=[lambda s, w: line([(288, 36), (292, 24)], OUTLINE, 5),
             strip([(266, 14, 4), (318, 18, 4), (318, 26, 3), (268, 24, 3)], "#2d2a36"),
             strip([(160, 16, 3), (186, 16, 3), (190, 24, 2), (156, 24, 2)], "#2d2a36"),
             lambda s, w: circle(40, 58, 6, "#fff6c2" if not w else "#222", 2),
             lambda s, w: circle(56, 56, 6, "#fff6c2" if not w else "#222", 2),
             strip([(96, 100, 2), (104, 100, 2), (104, 124, 2), (96, 124, 2)], "#2d2a36"),
             strip([(276, 100, 2), (284, 100, 2), (284, 124, 2), (276, 124, 2)], "#2d2a36"),
             door(198, 60, 100, "#e84393"), handle(260, 64, "#e84393")],
    panel=(110, 64, 290, 98), gunner_at=(232, 21), turret_at=(176, 23), exhaust=(316, 102), lamp=(307, 57),
    embers=[(150, 80), (250, 90)])

# 7: armoured car, white
player_car(
    name="car7_armoured", model="armoured car", color="#f5f5f5", seed=77, flares=True,
    body=[(4, 104, 4), (2, 74, 4), (16, 58, 4), (84, 52, 4), (112, 18, 4), (276, 16, 4), (302, 24, 4),
          (314, 56, 4), (316, 104, 4)],
    bottom=104, wheels=[(70, 98, 29, "armour"), (250, 98, 29, "armour")],
    windows=[[(110, 44, 2), (122, 27, 2), (170, 27, 2), (170, 44, 2)],
             [(180, 44, 2), (180, 27, 2), (236, 27, 2), (236, 44, 2)]],
    paint=[paint_strip([(6, 82, 3), (312, 82, 3), (314, 104, 3), (6, 104, 3)], "#8b909b"),
           lambda s, w: line([(20, 60), (84, 55)], "#c2c6cf", 1.5),
           lambda s, w: line([(108, 52), (308, 52)], "#b7bbc4" if not w else "#111", 1.6)],
    head=(12, 70, 6, 4), tail=(306, 60, 8, 12),
    details=[lambda s, w: g([line([(x, 29), (x, 42)], OUTLINE, 2.2) for x in (134, 146, 158, 194, 208, 222)]),
             lambda s, w: g([circle(x, y, 1.8, "#5d626c", 0) for x in range(20, 310, 24) for y in (88, 99)
                             if all(abs(x - wx) > 34 for wx in (70, 250))]),
             lambda s, w: g([circle(x, 58, 1.6, "#9aa0aa", 0) for x in range(116, 300, 22)]),
             strip([(0, 70, 3), (12, 64, 3), (12, 104, 3), (0, 104, 3)], "#3d4049"),
             strip([(176, 8, 3), (228, 8, 3), (232, 17, 2), (172, 17, 2)], "#b7bbc4"),
             door(176, 52, 96, "#f5f5f5")],
    panel=(100, 58, 300, 80), gunner_at=(202, 10), turret_at=(140, 18), exhaust=(318, 100), lamp=(310, 66),
    embers=[(150, 70), (270, 70)])


def brake_lamp_svg():
    s = Svg(60, 60, "brake lamp glow; centre it on the tail lamp")
    s.add(circle(30, 30, 29, s.rad([(0, "#ffffff", 1), (0.18, "#ff5a4a", 0.95), (0.5, "#ff2a2a", 0.45),
                                    (1, "#ff2a2a", 0)]), 0))
    return s


def puff_svg(seed, w, h, base, note, lumps=7):
    rng = random.Random(seed)
    s = Svg(w, h, note)
    cx, cy = w / 2, h / 2
    r = min(w, h) * 0.42
    fill = s.rad([(0, light(base, 0.3)), (0.7, base), (1, dark(base, 0.18))], 0.38, 0.35, 0.7)
    s.add(shape(blob(cx, cy, r, lumps, rng, squash=h / w if w > h else 1.0), fill, 2, dark(base, 0.45)))
    for _ in range(2):
        x = cx - r * 0.3 + r * 0.2 * rng.random()
        y = cy - r * 0.25
        s.add(circle(x, y, r * 0.22, "#ffffff", 0, fill_opacity=0.3))
    return s


def shield_svg(w, h):
    s = Svg(w, h, "shield bubble around the car and its gunner; centre it on the body point (160,20)")
    cx, cy = w / 2, h / 2
    R = 100.0
    sx, sy = (w / 2 - 3) / R, (h / 2 - 3) / R
    # A circle squashed into the ellipse, so the radial shading follows the rim.
    bubble = circle(0, 0, R, s.rad([(0, "#7fe3ff", 0.04), (0.72, "#57c8ff", 0.16), (0.92, "#8ff0ff", 0.5),
                                    (1, "#e6fdff", 0.85)]), 3 / min(sx, sy), "#bff6ff", stroke_opacity=0.9)
    s.add(g(bubble, transform="translate(%s %s) scale(%s %s)" % (f(cx), f(cy), f(sx), f(sy))))
    s.add(el("path", d="M%s %s Q%s %s %s %s" % (f(cx - w * 0.36), f(cy - h * 0.12), f(cx - w * 0.3), f(cy - h * 0.42),
                                                f(cx - w * 0.05), f(cy - h * 0.43)),
             fill="none", stroke="#ffffff", stroke_width=7, stroke_opacity=0.7, stroke_linecap="round"))
    s.add(circle(cx + w * 0.08, cy - h * 0.4, 4, "#ffffff", 0, fill_opacity=0.8))
    for i in range(16):
        a = 2 * math.pi * i / 16
        x, y = cx + math.cos(a) * (w / 2 - 14), cy + math.sin(a) * (h / 2 - 12)
        s.add(shape(star(x, y, 5, 5, 3, rot=0), "none", 1.2, "#dffaff", stroke_opacity=0.5))
    return s


def nitro_svg():
    s = Svg(130, 50, "nitro flame pointing right (+x, out of the exhaust); its left middle (0,25) sits on the exhaust")
    s.add(shape("M2 25 C20 6 60 4 128 25 C60 46 20 44 2 25Z", s.lin([(0, "#2d7de0"), (0.6, "#7fd8ff"), (1, "#ffffff", 0.1)], 0, 0, 1, 0), 2, "#1b4fa0"))
    s.add(shape("M4 25 C20 14 50 12 96 25 C50 38 20 36 4 25Z", s.lin([(0, "#bff3ff"), (1, "#ffffff", 0.3)], 0, 0, 1, 0), 0))
    s.add(shape("M4 25 C16 19 30 18 54 25 C30 32 16 31 4 25Z", "#ffffff", 0))
    return s


def medkit_pop_svg():
    s = Svg(130, 130, "medkit pop: a red-cross burst; centre it on the car")
    c = 65
    rng = random.Random(5)
    for i in range(12):
        a = 2 * math.pi * i / 12 + 0.13
        r0, r1 = 34, 58 + 4 * rng.random()
        s.add(line([(c + math.cos(a) * r0, c + math.sin(a) * r0), (c + math.cos(a) * r1, c + math.sin(a) * r1)],
                   "#ff7b7b" if i % 2 else "#ffffff", 4))
    s.add(circle(c, c, 34, s.rad([(0, "#ffffff"), (1, "#ffe1e1")]), 2.5))
    cross = [(c - 8, c - 24, 3), (c + 8, c - 24, 3), (c + 8, c - 8, 1), (c + 24, c - 8, 3), (c + 24, c + 8, 3),
             (c + 8, c + 8, 1), (c + 8, c + 24, 3), (c - 8, c + 24, 3), (c - 8, c + 8, 1), (c - 24, c + 8, 3),
             (c - 24, c - 8, 3), (c - 8, c - 8, 1)]
    s.add(shape(rpoly(cross), s.lin([(0, "#ff5a4a"), (1, "#c0141e")]), 2.5))
    for (x, y) in ((20, 24), (108, 30), (104, 108), (26, 100)):
        s.add(shape(star(x, y, 7, 2.2, 4), "#ffffff", 1.2, "#ff7b7b"))
    return s


def turret_svg(col):
    s = Svg(110, 60, "roof turret; barrels point left, muzzle at (2,23); the mount's foot is the bottom middle (55,58)")
    # Twin barrels.
    s.add(rect(2, 17, 58, 8, s.lin([(0, "#9ea3ad"), (1, "#3c3f48")]), 3, 2))
    s.add(rect(8, 27, 52, 6, s.lin([(0, "#9ea3ad"), (1, "#3c3f48")]), 3, 2))
    s.add(rect(0, 15, 8, 12, "#2c2a31", 2, 2))
    # Mount and dome.
    s.add(shape(rpoly([(30, 58, 3), (34, 44, 3), (90, 44, 3), (96, 58, 3)]), "#3c3f48", 2))
    s.add(shape("M40 44 C40 14 98 10 102 36 L102 44Z", s.lin([(0, light(col, 0.4)), (0.5, col), (1, dark(col, 0.35))]), 2.5))
    s.add(rect(56, 24, 30, 6, "#1b2230", 3, 1.5))
    s.add(line([(52, 20), (70, 15)], "#ffffff", 3, stroke_opacity=0.5))
    return s


def launcher_svg():
    s = Svg(130, 70, "roof missile launcher; tubes open left, missile exits at (6,22) and (6,44); foot at bottom middle (70,68)")
    s.add(shape(rpoly([(54, 68, 3), (60, 54, 3), (86, 54, 3), (92, 68, 3)]), "#3c3f48", 2))
    s.add(shape(rpoly([(8, 8, 8), (118, 8, 6), (124, 56, 6), (8, 58, 8)]),
                s.lin([(0, "#ffffff"), (0.5, "#dfe2e8"), (1, "#9aa0aa")]), 2.5))
    for y in (22, 44):
        s.add(ellipse(8, y, 6, 10, "#1b1a20", 2))
        s.add(shape("M6 %s L18 %s L18 %s L6 %s Z" % (f(y - 5), f(y - 5), f(y + 5), f(y + 5)), "#e8412c", 0))
        s.add(shape("M2 %s Q2 %s 10 %s L10 %s Q2 %s 2 %s Z" % (f(y - 2), f(y - 5), f(y - 5), f(y + 5), f(y + 5), f(y + 2)),
                    "#e8412c", 1.5))
    s.add(rect(30, 30, 80, 6, "#8b909b", 2, 0))
    for x in range(34, 114, 16):
        s.add(circle(x, 16, 1.8, "#8b909b", 0))
        s.add(circle(x, 50, 1.8, "#8b909b", 0))
    return s


def missile_svg(facing_left=True, w=64, h=18, body_col="#f5f5f5", tip="#e8412c", note=None):
    s = Svg(w, h, note or "missile pointing left; nose at (0,%d), exhaust at the right end" % (h // 2))
    c = h / 2
    s.add(shape(rpoly([(w - 10, 2, 2), (w - 2, 0, 1), (w - 2, h, 1), (w - 10, h - 2, 2), (w - 22, c + 2, 1), (w - 22, c - 2, 1)]),
                "#5d626c", 1.5))
    s.add(shape("M14 %s L%s %s L%s %s L14 %s Q0 %s 14 %s Z" % (f(c - 5), f(w - 8), f(c - 5), f(w - 8), f(c + 5),
                                                             f(c + 5), f(c), f(c - 5)),
                s.lin([(0, "#ffffff"), (0.5, body_col), (1, dark(body_col, 0.3))]), 2))
    s.add(shape("M14 %s Q0 %s 14 %s Z" % (f(c - 5), f(c), f(c + 5)), tip, 1.5))
    s.add(rect(30, c - 5, 4, 10, tip, 0, 0))
    out = s
    if not facing_left:
        # Mirror everything so the nose points right.
        out = Svg(w, h, note)
        out.defs = s.defs
        out.n = s.n
        out.add(g(s.items, transform="translate(%d 0) scale(-1 1)" % w))
    return out


def make_cars():
    for V in PLAYER_CARS:
        base = "cars/%s/" % V["name"]
        (fx, fy, fr, fs), (rx, ry, rr, rs) = V["wheels"]
        save(base + "body.svg", body_file(V, "%s body, %s, facing left; wheels go at (%d,%d) and (%d,%d)"
                                         % (V["name"], V["model"], fx, fy, rx, ry)))
        save(base + "wheel_front.svg", wheel_svg(fr, fs))
        save(base + "wheel_rear.svg", wheel_svg(rr, rs))
        save(base + "wreck.svg", wreck_file(V))
        d1, d2 = damage_files(V)
        save(base + "damage1.svg", d1)
        save(base + "damage2.svg", d2)
        save(base + "brake_lamp.svg", brake_lamp_svg())
        dust = mix(SAND, "#ffffff", 0.25)
        save(base + "burnout1.svg", puff_svg(V["seed"] + 1, 80, 56, dust, "burnout/dust puff 1, behind the rear wheel"))
        save(base + "burnout2.svg", puff_svg(V["seed"] + 2, 64, 48, mix(dust, "#b0aaa0", 0.4), "burnout/dust puff 2", 6))
        save(base + "smoke.svg", puff_svg(V["seed"] + 3, 90, 90, "#56525a", "smoke puff of a damaged car", 8))
        save(base + "shield.svg", shield_svg(V["w"] + 80, V["h"] + 150))
        save(base + "nitro.svg", nitro_svg())
        save(base + "medkit_pop.svg", medkit_pop_svg())
        save(base + "turret.svg", turret_svg(V["color"] if V["color"] != "#f5f5f5" else "#dfe2e8"))
        if V["name"].startswith("car7"):
            save(base + "missile_launcher.svg", launcher_svg())
            save(base + "missile.svg", missile_svg())
