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
import math
import os
import random
import re

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT_DIR = os.path.join(ROOT, "content", "sprites")

OUTLINE = "#1d1b24"
ROAD = "#4a4a52"
MARK = "#f2d04b"
SAND = "#e9c27a"
ROCK = "#b9804a"

# ---------------------------------------------------------------------------------------------
# Number and colour helpers


def f(v):
    """A compact, stable number: at most two decimals, no trailing zeros."""
    s = "%.2f" % v
    if "." in s:
        s = s.rstrip("0").rstrip(".")
    if s == "-0":
        s = "0"
    return s


def rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def hexc(t):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in t)


def mix(a, b, t):
    ra, rb = rgb(a), rgb(b)
    return hexc(tuple(ra[i] + (rb[i] - ra[i]) * t for i in range(3)))


def light(c, t):
    return mix(c, "#ffffff", t)


def dark(c, t):
    return mix(c, "#000000", t)


# ---------------------------------------------------------------------------------------------
# A tiny SVG writer


def attrs(kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        if isinstance(v, float) or isinstance(v, int) and not isinstance(v, bool):
            v = f(v)
        out.append('%s="%s"' % (k, v))
    return " ".join(out)


def el(tag, **kw):
    return "<%s %s/>" % (tag, attrs(kw))


def g(children, **kw):
    if isinstance(children, str):
        children = [children]
    a = attrs(kw)
    return "<g%s>%s</g>" % ((" " + a) if a else "", "".join(children))


def pc(v):
    """A bounding-box fraction as a percentage: nanosvg reads bare numbers as pixels."""
    return f(v * 100) + "%"


def pts(points):
    return " ".join("%s,%s" % (f(x), f(y)) for x, y in points)


class Svg:
    def __init__(self, w, h, note=None):
        self.w, self.h = w, h
        self.defs = []
        self.items = []
        self.note = note
        self.n = 0

    def add(self, *items):
        for it in items:
            if isinstance(it, (list, tuple)):
                self.add(*it)
            elif it:
                self.items.append(it)
        return self

    def _stops(self, stops):
        out = []
        for s in stops:
            off, col = s[0], s[1]
            op = s[2] if len(s) > 2 else None
            out.append(el("stop", offset=f(off), stop_color=col, stop_opacity=op))
        return "".join(out)

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1, user=False):
        self.n += 1
        gid = "g%d" % self.n
        extra = ' gradientUnits="userSpaceOnUse"' if user else ""
        u = (lambda v: f(v)) if user else pc
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>'
                         % (gid, u(x1), u(y1), u(x2), u(y2), extra, self._stops(stops)))
        return "url(#%s)" % gid

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
        self.n += 1
        gid = "g%d" % self.n
        extra = ' gradientUnits="userSpaceOnUse"' if user else ""
        u = (lambda v: f(v)) if user else pc
        if fx is None:
            fx, fy = cx, cy
        foc = ' fx="%s" fy="%s"' % (u(fx), u(fy))
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s%s>%s</radialGradient>'
                         % (gid, u(cx), u(cy), u(r), foc, extra, self._stops(stops)))
        return "url(#%s)" % gid

    def text(self):
        head = '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (
            self.w, self.h, self.w, self.h)
        parts = [head]
        if self.note:
            parts.append("<!-- %s -->" % self.note.replace("--", "-"))
        if self.defs:
            parts.append("<defs>" + "".join(self.defs) + "</defs>")
        parts.extend(self.items)
        parts.append("</svg>")
        return "\n".join(parts) + "\n"


WRITTEN = []


def save(rel, svg):
    path = os.path.join(OUT_DIR, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    data = svg.text()
    with open(path, "w", encoding="utf-8", newline="\n") as fh:
        fh.write(data)
    WRITTEN.append(rel)


# ---------------------------------------------------------------------------------------------
# Shape helpers


def rpoly(points, default_r=0.0):
    """A closed path through points (x, y[, r]) with each corner rounded by radius r."""
    n = len(points)
    P = [(p[0], p[1], p[2] if len(p) > 2 else default_r) for p in points]
    d = []
    for i in range(n):
        x, y, r = P[i]
        px, py, _ = P[i - 1]
        nx, ny, _ = P[(i + 1) % n]
        l0 = math.hypot(px - x, py - y) or 1
        l1 = math.hypot(nx - x, ny - y) or 1
        r0 = min(r, l0 / 2)
        r1 = min(r, l1 / 2)
        a = (x + (px - x) * r0 / l0, y + (py - y) * r0 / l0)
        b = (x + (nx - x) * r1 / l1, y + (ny - y) * r1 / l1)
        if i == 0:
            d.append("M%s %s" % (f(a[0]), f(a[1])))
        else:
            d.append("L%s %s" % (f(a[0]), f(a[1])))
        if r0 > 0 or r1 > 0:
            d.append("Q%s %s %s %s" % (f(x), f(y), f(b[0]), f(b[1])))
    d.append("Z")
    return "".join(d)


def ln(points):
    return "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in points)


def stroke_kw(w=2.0, col=OUTLINE):
    return dict(stroke=col, stroke_width=w, stroke_linejoin="round", stroke_linecap="round")


def shape(d, fill, w=2.0, col=OUTLINE, **kw):
    if w:
        kw.update(stroke_kw(w, col))
    return el("path", d=d, fill=fill, **kw)


def circle(cx, cy, r, fill, w=2.0, col=OUTLINE, **kw):
    if w:
        kw.update(stroke_kw(w, col))
    return el("circle", cx=cx, cy=cy, r=r, fill=fill, **kw)


def ellipse(cx, cy, rx, ry, fill, w=2.0, col=OUTLINE, **kw):
    if w:
        kw.update(stroke_kw(w, col))
    return el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, **kw)


def rect(x, y, w_, h_, fill, r=0, w=2.0, col=OUTLINE, **kw):
    if w:
        kw.update(stroke_kw(w, col))
    return el("rect", x=x, y=y, width=w_, height=h_, rx=r if r else None, ry=r if r else None, fill=fill, **kw)


def line(points, col=OUTLINE, w=2.0, **kw):
    return el("path", d=ln(points), fill="none", **stroke_kw(w, col), **kw)


def blob(cx, cy, r, lumps, rng, squash=1.0, jitter=0.25):
    """A round cloud-like outline made of arcs: lumps bumps around a circle."""
    d = []
    pts_ = []
    for i in range(lumps):
        a = -math.pi / 2 + 2 * math.pi * i / lumps
        rr = r * (1 - jitter + jitter * 2 * rng.random())
        pts_.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr * squash))
    for i, (x, y) in enumerate(pts_):
        nx, ny = pts_[(i + 1) % lumps]
        if i == 0:
            d.append("M%s %s" % (f(x), f(y)))
        # Bulge outwards: control point pushed away from the centre.
        mx, my = (x + nx) / 2, (y + ny) / 2
        vx, vy = mx - cx, my - cy
        L = math.hypot(vx, vy) or 1
        bulge = r * 0.45
        d.append("Q%s %s %s %s" % (f(mx + vx / L * bulge), f(my + vy / L * bulge * squash), f(nx), f(ny)))
    d.append("Z")
    return "".join(d)


def star(cx, cy, r_out, r_in, n, rot=-90):
    p = []
    for i in range(2 * n):
        a = math.radians(rot + 180.0 * i / n)
        r = r_out if i % 2 == 0 else r_in
        p.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    return "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in p) + "Z"


def arc_segment(cx, cy, R, ybase):
    """The part of the disc (cx, cy, R) above the line y = ybase, as a closed path."""
    dy = ybase - cy
    if abs(dy) >= R:
        dy = math.copysign(R * 0.99, dy)
    dx = math.sqrt(R * R - dy * dy)
    large = 1 if dy > 0 else 0
    return "M%s %s A%s %s 0 %d 1 %s %s Z" % (f(cx - dx), f(ybase), f(R), f(R), large, f(cx + dx), f(ybase))


def arc_open(cx, cy, R, ybase):
    dy = ybase - cy
    dx = math.sqrt(max(R * R - dy * dy, 1))
    large = 1 if dy > 0 else 0
    return "M%s %s A%s %s 0 %d 1 %s %s" % (f(cx - dx), f(ybase), f(R), f(R), large, f(cx + dx), f(ybase))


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


def make_enemy_vehicles():
    for V in ENEMY_VEHICLES:
        base = "enemies/%s/" % V["name"]
        (fx, fy, fr, fs), (rx, ry, rr, rs) = V["wheels"]
        save(base + "body.svg", body_file(V, "enemy %s facing left; wheels go at (%d,%d) and (%d,%d); gunners: %s"
                                         % (V["model"], fx, fy, rx, ry,
                                            ", ".join("%s feet at %s" % (k, v) for k, v in V["attach"].items()))))
        save(base + "wreck.svg", wreck_file(V))
        save(base + "wheel_front.svg", wheel_svg(fr, fs, dusty=True))
        save(base + "wheel_rear.svg", wheel_svg(rr, rs, dusty=True))
    save("enemies/motorcycle/body.svg", motorcycle_svg())
    save("enemies/motorcycle/wheel.svg", wheel_svg(26, "alloy", dusty=True))



# ---------------------------------------------------------------------------------------------
# Weapons, drawn facing right (muzzle at the right end); the player's guns are mirrored to face left.

GUNMETAL = "#3c3f48"
WOOD = "#8a5a32"


def metal(s):
    return s.lin([(0, "#7d828e"), (0.5, GUNMETAL), (1, "#1f2128")])


def wood(s):
    return s.lin([(0, "#b07a48"), (1, "#5e3a1e")])


# Each weapon: (width, height, draw(svg) -> items, muzzle (x, y), grip (x, y)) in its own canvas.
def w_pistol(s):
    return [shape(rpoly([(10, 10, 2), (13, 20, 2), (19, 20, 2), (18, 10, 2)]), "#2a2830", 2),
            shape(rpoly([(4, 3, 2), (36, 3, 2), (36, 11, 2), (4, 11, 2)]), metal(s), 2),
            line([(18, 11), (20, 15), (24, 11)], OUTLINE, 1.6),
            line([(8, 5), (30, 5)], "#ffffff", 1.2, stroke_opacity=0.4)]


def w_rifle(s):
    return [shape(rpoly([(2, 10, 3), (24, 8, 2), (24, 17, 2), (4, 22, 3)]), wood(s), 2),
            shape(rpoly([(40, 14, 2), (50, 14, 2), (48, 25, 3), (40, 24, 3)]), "#2a2830", 2),
            shape(rpoly([(22, 6, 2), (60, 6, 2), (60, 16, 2), (22, 16, 2)]), metal(s), 2),
            shape(rpoly([(58, 7, 2), (78, 7, 2), (78, 15, 2), (58, 15, 2)]), wood(s), 2),
            rect(76, 9, 18, 3.5, "#2a2830", 1, 1.5),
            rect(30, 2, 12, 4, "#2a2830", 1, 1.5),
            shape(rpoly([(26, 16, 2), (32, 16, 2), (30, 23, 2), (26, 22, 2)]), "#2a2830", 1.6),
            line([(26, 8), (56, 8)], "#ffffff", 1.2, stroke_opacity=0.4)]


def w_shotgun(s):
    return [shape(rpoly([(2, 8, 3), (26, 7, 2), (26, 15, 2), (4, 20, 3)]), wood(s), 2),
            shape(rpoly([(24, 5, 2), (46, 5, 2), (46, 14, 2), (24, 14, 2)]), metal(s), 2),
            rect(44, 5, 44, 4.5, metal(s), 1.5, 1.6),
            rect(44, 10, 38, 4, "#2a2830", 1.5, 1.6),
            shape(rpoly([(52, 9, 2), (72, 9, 2), (72, 16, 2), (52, 16, 2)]), wood(s), 2),
            shape(rpoly([(30, 14, 2), (36, 14, 2), (34, 20, 2), (30, 19, 2)]), "#2a2830", 1.6)]


def w_smg(s):
    return [shape(rpoly([(2, 8, 2), (16, 8, 2), (16, 12, 2), (2, 14, 2)]), "#2a2830", 2),
            shape(rpoly([(26, 15, 2), (34, 15, 2), (34, 28, 2), (27, 28, 2)]), "#2a2830", 2),
            shape(rpoly([(14, 5, 3), (48, 5, 3), (48, 15, 3), (14, 15, 3)]), metal(s), 2),
            rect(46, 7, 12, 4, "#2a2830", 1, 1.5),
            shape(rpoly([(18, 15, 2), (24, 15, 2), (22, 22, 2), (18, 21, 2)]), "#2a2830", 1.6),
            line([(18, 7), (44, 7)], "#ffffff", 1.2, stroke_opacity=0.4)]


def w_mg(s):
    items = [shape(rpoly([(2, 10, 3), (22, 8, 2), (22, 20, 2), (4, 24, 3)]), "#2a2830", 2),
             shape(rpoly([(36, 18, 2), (52, 18, 2), (52, 30, 2), (36, 30, 2)]), "#5e6b4a", 2),
             shape(rpoly([(20, 6, 3), (60, 6, 3), (60, 19, 3), (20, 19, 3)]), metal(s), 2),
             rect(58, 7, 34, 9, metal(s), 2, 2)]
    items += [circle(64 + 6 * k, 11.5, 1.6, "#15161b", 0) for k in range(5)]
    items += [rect(90, 9, 12, 5, "#2a2830", 1, 1.5), line([(80, 16), (74, 30)], "#2a2830", 2.2),
              line([(80, 16), (88, 30)], "#2a2830", 2.2), line([(24, 9), (56, 9)], "#ffffff", 1.2, stroke_opacity=0.4)]
    return items


def w_launcher(s):
    return [shape(rpoly([(30, 20, 2), (38, 20, 2), (36, 30, 2), (30, 29, 2)]), "#2a2830", 1.8),
            shape(rpoly([(56, 20, 2), (62, 20, 2), (62, 28, 2), (56, 28, 2)]), "#2a2830", 1.8),
            shape(rpoly([(4, 6, 4), (88, 6, 4), (88, 22, 4), (4, 22, 4)]), s.lin([(0, "#8d9a72"), (0.5, "#5e6b4a"), (1, "#343b29")]), 2),
            shape(rpoly([(86, 3, 3), (102, 3, 3), (102, 25, 3), (86, 25, 3)]), "#3d4530", 2),
            shape(rpoly([(0, 8, 2), (8, 8, 2), (8, 20, 2), (0, 20, 2)]), "#3d4530", 2),
            rect(40, 0, 14, 6, "#2a2830", 1.5, 1.5),
            rect(20, 12, 60, 3, "#c8b46a", 1, 0)]


def w_sniper(s):
    return [shape(rpoly([(2, 12, 3), (26, 10, 2), (28, 18, 2), (4, 22, 3)]), wood(s), 2),
            shape(rpoly([(24, 10, 2), (58, 10, 2), (58, 18, 2), (24, 18, 2)]), metal(s), 2),
            rect(56, 12, 52, 3.5, "#2a2830", 1, 1.5),
            rect(28, 2, 30, 7, metal(s), 3, 2),
            ellipse(58, 5.5, 3, 4.5, "#8fd3ff", 1.5),
            line([(40, 9), (40, 11)], "#2a2830", 2),
            shape(rpoly([(32, 18, 2), (38, 18, 2), (36, 24, 2), (32, 23, 2)]), "#2a2830", 1.6)]


WEAPONS = {
    # name: (w, h, draw, muzzle, grip, foregrip)
    "pistol": (40, 22, w_pistol, (38, 7), (15, 16), (15, 16)),
    "shotgun": (90, 22, w_shotgun, (89, 7), (33, 17), (62, 13)),
    "rifle": (96, 26, w_rifle, (95, 10), (29, 20), (68, 12)),
    "smg": (60, 30, w_smg, (59, 9), (21, 19), (30, 22)),
    "machine_gun": (104, 32, w_mg, (103, 11), (24, 18), (44, 22)),
    "launcher": (104, 30, w_launcher, (103, 14), (33, 26), (59, 25)),
    "sniper": (110, 26, w_sniper, (108, 13), (34, 22), (70, 16)),
}

# The player's six weapons by gun_id.
PLAYER_GUNS = ["pistol", "shotgun", "rifle", "smg", "machine_gun", "launcher"]


def weapon_items(s, name, dx=0, dy=0, mirror=False):
    w, h, draw, muzzle, grip, fore = WEAPONS[name]
    tf = "translate(%s %s)" % (f(dx + (w if mirror else 0)), f(dy)) + (" scale(-1 1)" if mirror else "")
    return g(draw(s), transform=tf)


def gun_svg(name, gun_id):
    w, h, draw, muzzle, grip, fore = WEAPONS[name]
    mx, my = w - muzzle[0], muzzle[1]
    gx, gy = w - grip[0], grip[1]
    s = Svg(w, h, "gun %d (%s), pointing left; muzzle point (%d,%d) at the left end; the hand grips at (%d,%d)"
            % (gun_id, name, mx, my, gx, gy))
    s.add(weapon_items(s, name, mirror=True))
    return s


# ---------------------------------------------------------------------------------------------
# Figures, drawn facing right; mirrored for the player's gunner, who faces left.

SKIN = ["#f1c27d", "#d9a066", "#b97a4a", "#8d5a3a"]
HEAD_W, HEAD_H = 44, 44
HEAD_NECK = (22, 40)  # where the head sits on the neck, in head px (facing right)


def head_items(s, gear, face, skin, gear_col, mask_col=None):
    it = []
    # Neck stub and ear.
    it.append(rect(17, 32, 10, 10, dark(skin, 0.1), 3, 2))
    it.append(circle(22, 24, 14, s.lin([(0, light(skin, 0.25)), (1, dark(skin, 0.2))], 0, 0, 0.8, 1), 2.2))
    it.append(el("path", d="M15 22 Q11 25 15 28", fill=dark(skin, 0.12), **stroke_kw(1.6)))
    if gear == "moto":
        it.append(circle(22, 22, 17, s.lin([(0, light(gear_col, 0.35)), (1, dark(gear_col, 0.35))], 0, 0, 0.8, 1), 2.2))
        it.append(shape(rpoly([(24, 14, 5), (40, 16, 5), (40, 30, 4), (26, 29, 4)]), s.lin([(0, "#6d7b88"), (1, "#101018")]), 2))
        it.append(line([(28, 18), (36, 19)], "#ffffff", 2, stroke_opacity=0.5))
        it.append(line([(10, 14), (16, 8)], "#ffffff", 2.5, stroke_opacity=0.35))
        return it
    # Face.
    ex, ey = 29, 22
    if face in ("normal", "masked", "goggles"):
        it.append(ellipse(ex, ey, 2.2, 2.8, OUTLINE, 0))
        it.append(line([(ex - 4, ey - 6), (ex + 4, ey - 4 if face == "masked" else ey - 5)], OUTLINE, 2))
        if face != "masked":
            it.append(line([(ex - 2, 31), (ex + 4, 30.5)], dark(skin, 0.5), 1.8))
    elif face == "surprised":
        it.append(circle(ex, ey, 4.5, "#ffffff", 1.8))
        it.append(circle(ex + 1, ey, 1.8, OUTLINE, 0))
        it.append(line([(ex - 4, ey - 9), (ex + 4, ey - 10)], OUTLINE, 2))
        it.append(ellipse(ex, 31.5, 3, 3.5, "#5a1e1e", 1.6))
    elif face == "confused":
        it.append(el("path", d="M%s %s a3 3 0 1 1 -3 3 a1.6 1.6 0 1 1 1.6 -1.6" % (f(ex + 3), f(ey)), fill="none",
                     **stroke_kw(1.6)))
        it.append(line([(ex - 4, ey - 7), (ex + 4, ey - 5)], OUTLINE, 2))
        it.append(line([(ex - 4, 31), (ex - 1, 29), (ex + 1, 32), (ex + 4, 30)], OUTLINE, 1.6))
        it.append(el("path", d="M37 9 Q40 14 37 15 Q34 14 37 9Z", fill="#8fd3ff", **stroke_kw(1.2)))
    if face == "masked":
        mc = mask_col or "#5b4a3a"
        it.append(shape("M9 26 Q22 22 37 25 Q38 34 30 38 Q16 42 10 33 Z", s.lin([(0, light(mc, 0.2)), (1, dark(mc, 0.3))]), 2))
        it.append(line([(14, 30), (32, 29)], dark(mc, 0.4), 1.4))
    # Headgear.
    gl = s.lin([(0, light(gear_col, 0.35)), (1, dark(gear_col, 0.3))])
    if gear == "helmet":
        it.append(shape("M6 22 Q6 6 22 6 Q38 6 38 20 L40 22 L6 23 Z", gl, 2.2))
        it.append(line([(12, 12), (20, 9)], "#ffffff", 2, stroke_opacity=0.4))
    elif gear == "goggles":
        it.append(shape("M7 18 Q6 6 22 6 Q37 6 37 16 L7 18 Z", gl, 2.2))
        it.append(rect(8, 10, 17, 4, "#2a2830", 1, 0))
        it.append(rect(24, 8, 14, 7, s.lin([(0, "#dff6ff"), (1, "#4fa8e0")]), 3, 1.8))
    elif gear == "cap":
        it.append(shape("M8 19 Q8 7 22 7 Q35 7 35 17 Z", gl, 2.2))
        it.append(shape("M30 15 Q40 14 44 18 L31 19 Z", dark(gear_col, 0.2), 2))
    elif gear == "bandana":
        it.append(shape("M8 19 Q9 8 22 8 Q35 8 36 17 Q22 15 8 19 Z", "#3a2e2a", 2))
        it.append(shape("M8 17 Q22 12 36 15 L36 19 Q22 17 8 21 Z", gl, 1.8))
        it.append(shape("M9 19 L1 16 L3 22 Z", gl, 1.6))
        it.append(shape("M9 20 L2 25 L7 27 Z", gl, 1.6))
    elif gear == "beanie":
        it.append(shape("M7 19 Q7 4 22 4 Q37 4 37 19 Z", gl, 2.2))
        it.append(rect(6, 16, 32, 6, dark(gear_col, 0.15), 3, 1.8))
        it.append(circle(22, 4, 3.5, light(gear_col, 0.2), 1.6))
    elif gear == "boonie":
        it.append(shape("M10 15 Q10 5 22 5 Q34 5 34 15 Z", gl, 2.2))
        it.append(shape(rpoly([(0, 17, 3), (44, 15, 3), (44, 19, 3), (0, 20, 3)]), dark(gear_col, 0.15), 1.8))
        it.append(line([(12, 14), (34, 13)], dark(gear_col, 0.45), 1.6))
    return it


def body_items(s, cloth, pants, vest=None, pose="stand", strap=True):
    """Torso and legs; neck at (24,2), shoulder at (24,10), hips at (24,40); feet at the bottom."""
    it = []
    pl = s.lin([(0, light(pants, 0.2)), (1, dark(pants, 0.3))], 0, 0, 1, 1)
    boot = "#2a2520"
    if pose == "stand":
        it.append(shape(rpoly([(14, 40, 3), (23, 40, 3), (23, 66, 2), (14, 66, 2)]), dark(pants, 0.15), 2))
        it.append(shape(rpoly([(25, 40, 3), (34, 40, 3), (34, 66, 2), (25, 66, 2)]), pl, 2))
        it.append(shape(rpoly([(12, 64, 3), (24, 64, 3), (27, 73, 2), (12, 73, 2)]), boot, 2))
        it.append(shape(rpoly([(24, 64, 3), (35, 64, 3), (40, 73, 2), (24, 73, 2)]), boot, 2))
    else:  # seated: thighs forward, shins down
        it.append(shape(rpoly([(14, 36, 5), (44, 40, 4), (44, 50, 4), (14, 48, 5)]), pl, 2))
        it.append(shape(rpoly([(36, 44, 3), (46, 44, 3), (48, 64, 2), (38, 64, 2)]), pl, 2))
        it.append(shape(rpoly([(36, 62, 3), (49, 62, 3), (54, 72, 2), (36, 72, 2)]), boot, 2))
    tl = s.lin([(0, light(cloth, 0.3)), (0.5, cloth), (1, dark(cloth, 0.3))], 0, 0, 1, 1)
    it.append(shape(rpoly([(12, 6, 8), (36, 6, 8), (36, 42, 4), (12, 42, 4)]), tl, 2.2))
    if vest:
        it.append(shape(rpoly([(15, 10, 4), (35, 10, 5), (35, 36, 3), (15, 36, 3)]), vest, 1.8))
        it.append(g([rect(19 + 8 * k, 22, 6, 8, dark(vest, 0.25), 1.5, 1.4) for k in range(2)]))
    if strap:
        it.append(line([(14, 10), (34, 36)], "#3a2e2a", 3.5))
    it.append(rect(12, 36, 24, 5, "#2f2a26", 1.5, 1.8))
    it.append(rect(22, 36.5, 5, 4, "#c8b46a", 1, 1.2))
    it.append(line([(16, 10), (24, 8)], "#ffffff", 2, stroke_opacity=0.35))
    return it


BODY_W, BODY_H = 56, 76
BODY_NECK, BODY_SHOULDER = (24, 2), (24, 10)


def mirror_group(items, w):
    return g(items, transform="translate(%s 0) scale(-1 1)" % f(w))


def arm_items(s, cloth, skin, shoulder, hand, width=8, glove=None):
    sx, sy = shoulder
    hx, hy = hand
    return [line([(sx, sy), (hx, hy)], OUTLINE, width + 4),
            line([(sx, sy), (hx, hy)], cloth, width),
            circle(hx, hy, width * 0.62, glove or skin, 1.8)]


def armed_items(s, weapon, cloth, skin, glove=None, shoulder_pose=False):
    """Arms holding a weapon. Returns (items, w, h, shoulder, muzzle) in a canvas that fits them."""
    w, h, draw, muzzle, grip, fore = WEAPONS[weapon]
    pad = 8
    if shoulder_pose:
        # Weapon on the shoulder: the tube's middle rests at the shoulder.
        ox, oy = pad + 8, pad + 2
        shoulder = (ox + w * 0.38, oy + h * 0.62)
    else:
        # Aimed from the shoulder: the butt sits just behind the shoulder, the arms reach forward.
        ox, oy = pad, pad + 4
        shoulder = (ox + max(8, grip[0] - 14), oy + grip[1] - 12)
    it = []
    # Back arm first, then the weapon, then the near arm over it.
    it += arm_items(s, dark(cloth, 0.2), skin, shoulder, (ox + fore[0], oy + fore[1]), 7, glove)
    it.append(weapon_items(s, weapon, ox, oy))
    it += arm_items(s, cloth, skin, shoulder, (ox + grip[0], oy + grip[1]), 8, glove)
    cw = int(ox + w + pad)
    ch = int(oy + h + pad)
    return it, cw, ch, shoulder, (ox + muzzle[0], oy + muzzle[1])


def grenade_items(s, x, y, r=8):
    return [rect(x - 3, y - r - 4, 6, 5, "#6f6a62", 1, 1.5),
            circle(x, y, r, s.lin([(0, "#8d9a72"), (1, "#343b29")], 0, 0, 1, 1), 2),
            line([(x - r + 2, y), (x + r - 2, y)], "#2a3022", 1.5),
            line([(x, y - r + 2), (x, y + r - 2)], "#2a3022", 1.5),
            el("path", d="M%s %s q6 -2 7 4" % (f(x + 3), f(y - r - 2)), fill="none", **stroke_kw(1.6, "#6f6a62"))]


PLAYER_CLOTH, PLAYER_PANTS, PLAYER_GEAR, PLAYER_SKIN = "#2fb3a8", "#394a6b", "#f2d04b", SKIN[0]


def flash_svg(w, h, facing_left, note):
    s = Svg(w, h, note)
    items = [shape(star(w * 0.62, h / 2, h * 0.48, h * 0.2, 7, rot=0), s.rad([(0, "#ffffff"), (0.5, "#ffe66b"), (1, "#ff9a1f")]), 1.5, "#e0701a"),
             shape("M%s %s L%s %s L%s %s Z" % (f(w - 4), f(h / 2 - 7), f(4), f(h / 2), f(w - 4), f(h / 2 + 7)),
                   s.lin([(0, "#ffffff"), (1, "#ffd23a")], 1, 0, 0, 0), 1.5, "#e0701a"),
             circle(w * 0.7, h / 2, h * 0.16, "#ffffff", 0)]
    # Drawn pointing right; mirror when the shot goes left.
    s.add(mirror_group(items, w) if facing_left else g(items))
    return s


def tracer_svg(facing_left, core, glow, note):
    s = Svg(30, 8, note)
    items = [rect(1, 1.5, 28, 5, s.lin([(0, glow, 0), (0.7, glow, 0.8), (1, glow, 1)], 0, 0, 1, 0), 2.5, w=0),
             rect(12, 2.5, 16, 3, s.lin([(0, core, 0), (1, core, 1)], 0, 0, 1, 0), 1.5, w=0),
             circle(26, 4, 3, "#ffffff", 0)]
    s.add(mirror_group(items, 30) if facing_left else g(items))
    return s


def shotgun_blast_svg():
    s = Svg(200, 90, "shotgun blast, fanning out to the left; its apex, the right middle (198,45), sits on the muzzle")
    rng = random.Random(9)
    s.add(shape("M198 45 L40 8 Q10 45 40 82 Z", s.lin([(0, "#ffffff", 0.05), (0.6, "#ffe9a8", 0.35), (1, "#fff6d8", 0.9)], 0, 0, 1, 0), 0))
    s.add(shape(star(176, 45, 24, 9, 7, rot=0), s.rad([(0, "#ffffff"), (0.6, "#ffe66b"), (1, "#ff9a1f")]), 1.5, "#e0701a"))
    for k in range(7):
        x = 60 + 90 * rng.random()
        y = 45 + (rng.random() - 0.5) * 60 * (1.2 - (x - 60) / 120)
        s.add(shape(blob(x, y, 9 + 6 * rng.random(), 6, rng), "#d8d2c6", 1.5, "#8f887c", fill_opacity=0.8))
    for k in range(12):
        a = math.radians(-18 + 36 * rng.random())
        r = 60 + 110 * rng.random()
        s.add(circle(198 - math.cos(a) * r, 45 + math.sin(a) * r, 2.6, "#3a3640", 1, "#ffe66b"))
    return s


def make_gunner():
    # Player gunner, facing left.
    s = Svg(BODY_W, BODY_H, "player gunner body, facing left; neck (32,2), shoulder (32,10), feet at the bottom middle")
    s.add(mirror_group(body_items(s, PLAYER_CLOTH, PLAYER_PANTS, vest="#e9c27a"), BODY_W))
    save("gunner/body.svg", s)
    s = Svg(HEAD_W, HEAD_H, "player gunner head, facing left; sits on the neck at (22,40)")
    s.add(mirror_group(head_items(s, "goggles", "normal", PLAYER_SKIN, PLAYER_GEAR), HEAD_W))
    save("gunner/head.svg", s)
    s = Svg(54, 28, "player gunner arm reaching left; shoulder pivot (46,8), the hand (10,18) holds the gun's grip")
    s.add(arm_items(s, PLAYER_CLOTH, PLAYER_SKIN, (46, 8), (10, 18), 9, "#3a3640"))
    save("gunner/arm.svg", s)
    for i, name in enumerate(PLAYER_GUNS):
        save("gunner/gun%d_%s.svg" % (i, name), gun_svg(name, i))
    save("gunner/muzzle_flash.svg", flash_svg(60, 40, True, "muzzle flash pointing left; its right middle (58,20) sits on the muzzle"))
    save("gunner/tracer.svg", tracer_svg(True, "#ffffff", "#ffd23a", "player tracer bullet 0.3 x 0.08 units, flying left; head at the left end"))
    save("gunner/shotgun_blast.svg", shotgun_blast_svg())


ENEMY_GUNNERS = [
    # name, cloth, pants, vest, gear, gear colour, face, skin, weapon, mask
    ("rifleman", "#8a7a5a", "#4e4a40", "#5e6b4a", "bandana", "#9a3b2e", "masked", SKIN[2], "rifle", "#6b5b4b"),
    ("machine_gunner", "#5e6b4a", "#3d3d48", "#4a3f33", "helmet", "#4e5a45", "masked", SKIN[1], None, "#3d3d48"),
    ("sniper", "#6b6a58", "#45433a", None, "boonie", "#7d7458", "normal", SKIN[1], "sniper", None),
    ("shotgunner", "#7a4a3a", "#3d3d48", "#3a3640", "cap", "#3d3d48", "masked", SKIN[3], "shotgun", "#2e2c33"),
    ("grenadier", "#4e5a45", "#5b4a3a", "#6b5b4b", "beanie", "#8a4a2a", "masked", SKIN[2], None, "#5b4a3a"),
    ("rocket_launcher", "#5b5346", "#3d3d48", "#4e5a45", "helmet", "#6b5b4b", "masked", SKIN[0], "launcher", "#4e4a40"),
    ("motorcyclist", "#3d3d48", "#2e2c33", None, "moto", "#9a3b2e", "normal", SKIN[1], "pistol", None),
]


def make_enemy_gunners():
    for (name, cloth, pants, vest, gear, gcol, face, skin, weapon, mask) in ENEMY_GUNNERS:
        base = "enemies/gunners/%s_" % name
        pose = "seat" if name == "motorcyclist" else "stand"
        s = Svg(BODY_W, BODY_H, "%s body, facing right; neck (24,2), shoulder (24,10), %s" %
                (name, "seat under the hips at (24,48)" if pose == "seat" else "feet at the bottom"))
        s.add(body_items(s, cloth, pants, vest, pose))
        save(base + "body.svg", s)
        faces = ["normal", "confused", "surprised"] if name == "sniper" else [face]
        for fc in faces:
            s = Svg(HEAD_W, HEAD_H, "%s head (%s face), facing right; sits on the neck at (22,40)" % (name, fc))
            s.add(head_items(s, gear, fc, skin, gcol, mask))
            save(base + ("head_%s.svg" % fc if name == "sniper" else "head.svg"), s)
        glove = "#3a3640"
        if weapon:
            items, cw, ch, sh, mz = armed_items(s, weapon, cloth, skin, glove, shoulder_pose=(weapon == "launcher"))
            s = Svg(cw, ch, "%s arms with the %s, aiming right; shoulder pivot (%s,%s), muzzle (%s,%s) at the right end"
                    % (name, weapon, f(sh[0]), f(sh[1]), f(mz[0]), f(mz[1])))
            items, cw, ch, sh, mz = armed_items(s, weapon, cloth, skin, glove, shoulder_pose=(weapon == "launcher"))
            s.add(items)
            save(base + "arms.svg", s)
        if name == "machine_gunner":
            w, h = WEAPONS["machine_gun"][:2]
            s = Svg(w + 10, h + 30, "mounted machine gun aiming right, hands on its grips; turn it about the mount pivot (34,%d); muzzle (%d,16)" % (h + 26, w + 4))
            s.add(line([(34, h + 26), (34, 26)], "#2a2830", 6))
            s.add(circle(34, h + 26, 4, "#5d626c", 1.6))
            s.add(weapon_items(s, "machine_gun", 5, 5))
            s.add(circle(5 + 24, 5 + 18, 5, glove, 1.8))
            s.add(circle(5 + 44, 5 + 22, 5, glove, 1.8))
            save(base + "gun.svg", s)
            s = Svg(40, 28, "machine gunner arm, reaching right from the shoulder pivot (6,6) to the hand (32,20)")
            s.add(arm_items(s, cloth, skin, (6, 6), (32, 20), 8, glove))
            save(base + "arm.svg", s)
        if name == "grenadier":
            s = Svg(60, 56, "grenadier throwing arm, raised back with a grenade; shoulder pivot (40,46); the grenade leaves at (14,14)")
            s.add(arm_items(s, cloth, skin, (40, 46), (16, 18), 8, glove))
            s.add(grenade_items(s, 14, 14, 7))
            save(base + "arm_throw.svg", s)
            s = Svg(40, 28, "grenadier free arm, shoulder pivot (6,6), hand (32,20)")
            s.add(arm_items(s, cloth, skin, (6, 6), (32, 20), 8, glove))
            save(base + "arm.svg", s)
    # Motorcycle driver (leans forward, hands on the bars), facing left.
    s = Svg(70, 110, "motorcycle driver facing left; the seat point (36,78) goes on the bike's driver seat")
    items = [g(body_items(s, "#3d3d48", "#2e2c33", None, "seat"), transform="translate(10 30)"),
             g(head_items(s, "moto", "normal", SKIN[1], "#2e2c33"), transform="translate(14 0)")]
    items += arm_items(s, "#3d3d48", SKIN[1], (34, 44), (66, 56), 8, "#3a3640")
    s.add(mirror_group(items, 70))
    save("enemies/motorcycle/driver.svg", s)


def make_enemy_projectiles():
    save("enemies/projectiles/bullet.svg", tracer_svg(False, "#ffe0d0", "#ff5a3a", "enemy bullet 0.3 x 0.08 units, drawn flying right; head at the right end"))
    s = Svg(12, 12, "shotgun pellet")
    s.add(circle(6, 6, 4.5, s.rad([(0, "#fff0b0"), (0.5, "#ff9a3a"), (1, "#c0401a")]), 1.5))
    save("enemies/projectiles/pellet.svg", s)
    s = Svg(28, 30, "grenade; spins while it flies")
    s.add(grenade_items(s, 14, 17, 10))
    save("enemies/projectiles/grenade.svg", s)
    s = Svg(76, 24, "rocket pointing right; nose at (74,12); the exhaust flame at the left end")
    s.add(shape("M2 12 L16 5 Q20 12 16 19 Z", s.lin([(0, "#ffe66b", 0.2), (1, "#ff8a1f")], 0, 0, 1, 0), 1.5, "#e0701a"))
    s.add(shape("M8 12 L18 8 L18 16 Z", "#ffffff", 0))
    s.add(shape(rpoly([(16, 3, 2), (24, 5, 1), (24, 19, 1), (16, 21, 2)]), "#5d626c", 1.5))
    s.add(shape("M20 7 L60 7 Q76 12 60 17 L20 17 Z", s.lin([(0, "#b5c095"), (0.5, "#6b7a52"), (1, "#3d4530")]), 2))
    s.add(shape("M60 7 Q76 12 60 17 Z", "#c0401a", 1.5))
    s.add(rect(44, 7, 4, 10, "#c8b46a", 0, 0))
    save("enemies/projectiles/rocket.svg", s)
    s = Svg(112, 18, "enemy health bar frame; the fill goes centred over it (fill is 104 x 10 px)")
    s.add(rect(1.5, 1.5, 109, 15, "#1d1b24", 5, 2, "#f5f5f5", fill_opacity=0.75))
    save("enemies/healthbar_frame.svg", s)
    s = Svg(104, 10, "enemy health bar fill; its x scale shows the health (pivot is the centre)")
    s.add(rect(0, 0, 104, 10, s.lin([(0, "#ff7a5a"), (0.5, "#e8412c"), (1, "#a8121b")]), 4, w=0))
    s.add(rect(3, 1.5, 98, 2.5, "#ffffff", 1, w=0, fill_opacity=0.4))
    save("enemies/healthbar_fill.svg", s)
    save("enemies/muzzle_flash.svg", flash_svg(60, 40, False, "enemy muzzle flash pointing right; its left middle (2,20) sits on the muzzle"))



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



# ---------------------------------------------------------------------------------------------
# Worlds: tiling strips 1920 px wide (seamless left-right), clouds and roadside props

STRIP_W = 1920

WORLDS = {
    "desert": dict(sky=("#8fd3ff", "#ffe3a3"), far=("#d9b48c", "#c99b72"), near=(ROCK, "#9a6a3c"),
                   land=(SAND, "#d8ac62"), road=ROAD, kerb=("#d9d4c8", "#9b968a"), verge=("#d8ac62", "#c4964e"),
                   cloud="#ffffff", cloud_shade="#d6ecff", haze="#fff1c9"),
    "canyon": dict(sky=("#3b2f6b", "#ff9a5a"), far=("#8a4a6a", "#6a3a5a"), near=("#a0523a", "#7a3a2a"),
                   land=("#c77a4a", "#a8603a"), road="#45404a", kerb=("#e8412c", "#f5f5f5"), verge=("#a8603a", "#8a4a30"),
                   cloud="#ffb38a", cloud_shade="#c0607a", haze="#ffb07a"),
    "city": dict(sky=("#0c1230", "#3a3f6e"), far=("#1f2440", "#171b33"), near=("#2a2e48", "#1e2136"),
                 land=("#3a3a44", "#2c2c35"), road="#34343c", kerb=("#f2d04b", "#2a2a30"), verge=("#2f3a2f", "#232b23"),
                 cloud="#5a5870", cloud_shade="#3a3850", haze="#4a4f80"),
}


def periodic(rng, terms):
    """A height function of x that repeats every strip width: sums of whole-period sines."""
    ph = [(k, a, 2 * math.pi * rng.random()) for (k, a) in terms]
    return lambda x: sum(a * math.sin(2 * math.pi * k * x / STRIP_W + p) for (k, a, p) in ph)


def ridge(h, base, fn, fill, w, col, step=16):
    """A filled ridge whose outline runs along the top only: stroking the sides would show a seam."""
    top = [(x, base + fn(x % STRIP_W)) for x in range(0, STRIP_W + 1, step)]
    return [el("path", d=ridge_path(h, base, fn, step), fill=fill),
            el("path", d=ln(top), fill="none", **stroke_kw(w, col))]


def ridge_path(h, base, fn, step=16):
    p = [(0, h)]
    for x in range(0, STRIP_W + 1, step):
        p.append((x, base + fn(x % STRIP_W)))
    p.append((STRIP_W, h))
    return "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in p) + "Z"


def wrap_x(x, r):
    """Copies of a feature at x so that one crossing an edge shows on the other side too."""
    out = [x]
    if x - r < 0:
        out.append(x + STRIP_W)
    if x + r > STRIP_W:
        out.append(x - STRIP_W)
    return out


def sky_svg(W):
    s = Svg(STRIP_W, 1080, "sky gradient, one screen")
    top, bot = W["sky"]
    s.add(el("rect", x=0, y=0, width=STRIP_W, height=1080, fill=s.lin([(0, top), (0.75, bot), (1, W["haze"])])))
    return s


def far_svg(name, W):
    rng = random.Random(hash_seed(name, 1))
    h = 420
    s = Svg(STRIP_W, h, "far layer, tiles left-right; its bottom edge meets the land strip")
    a, b = W["far"]
    if name != "city":
        fn = periodic(rng, [(2, 40), (3, 30), (5, 22), (9, 10), (17, 5)])
        s.add(ridge(h, 170, fn, s.lin([(0, light(a, 0.15)), (1, b)]), 2.5, dark(b, 0.35)))
        if name == "canyon":
            fn2 = periodic(rng, [(4, 26), (7, 14), (13, 6)])
            s.add(ridge(h, 280, fn2, s.lin([(0, light(b, 0.1)), (1, dark(b, 0.2))]), 2.5, dark(b, 0.45), 12))
            # Mesa bands.
            for y in (320, 360):
                s.add(el("rect", x=0, y=y, width=STRIP_W, height=6, fill=dark(b, 0.25), fill_opacity=0.6))
        else:
            # Snowless desert ranges: a second hazy ridge and lit slopes.
            fn2 = periodic(rng, [(3, 24), (6, 16), (11, 6)])
            s.add(ridge(h, 270, fn2, s.lin([(0, mix(a, W["haze"], 0.3)), (1, a)]), 2.5, dark(b, 0.3), 12))
    else:
        # Skyline: buildings with lit windows; the layout repeats every strip width.
        x = 0
        while x < STRIP_W:
            bw = 70 + int(90 * rng.random())
            bw = min(bw, STRIP_W - x) if STRIP_W - x < 100 else bw
            bh = 120 + int(260 * rng.random())
            top = h - bh
            col = mix(a, b, rng.random())
            s.add(rect(x, top, bw, bh + 4, col, 0, 2, "#0a0c18"))
            if rng.random() < 0.3:
                s.add(rect(x + bw / 2 - 2, top - 30, 4, 30, "#0a0c18", 0, 0))
                s.add(circle(x + bw / 2, top - 30, 3, "#ff4a4a", 0))
            for wy in range(top + 14, h - 14, 22):
                for wx in range(x + 10, x + bw - 16, 18):
                    if rng.random() < 0.42:
                        s.add(el("rect", x=wx, y=wy, width=8, height=11, fill="#ffd86b" if rng.random() < 0.8 else "#9fe0ff",
                                 fill_opacity=0.55 + 0.4 * rng.random()))
            x += bw
    return s


def hash_seed(name, k):
    return sum(ord(c) * (i + 1) for i, c in enumerate(name)) * 31 + k


def near_svg(name, W):
    rng = random.Random(hash_seed(name, 2))
    h = 300
    s = Svg(STRIP_W, h, "near hills layer, tiles left-right")
    a, b = W["near"]
    if name != "city":
        fn = periodic(rng, [(4, 30), (6, 22), (10, 12), (19, 5)])
        s.add(ridge(h, 120, fn, s.lin([(0, light(a, 0.12)), (1, b)]), 2.5, dark(b, 0.4), 12))
        # Lit top-left faces: thin lighter ridges.
        for k in range(14):
            x = STRIP_W * k / 14 + 40 * rng.random()
            for xx in wrap_x(x, 60):
                y = 120 + fn(x % STRIP_W)
                s.add(shape("M%s %s L%s %s L%s %s Z" % (f(xx - 50), f(y + 60), f(xx), f(y + 8), f(xx + 10), f(y + 60)),
                            light(a, 0.22), 0, fill_opacity=0.5))
        if name == "desert":
            for k in range(10):
                x = STRIP_W * (k + rng.random()) / 10
                for xx in wrap_x(x, 20):
                    y = 120 + fn(x % STRIP_W) + 30
                    s.add(shape(rpoly([(xx - 4, y + 30, 2), (xx - 4, y, 4), (xx + 4, y, 4), (xx + 4, y + 30, 2)]), "#6f8a4a", 1.5))
    else:
        # Warehouses and fences, darker than the skyline.
        x = 0
        while x < STRIP_W:
            bw = min(140 + int(160 * rng.random()), STRIP_W - x)
            bh = 80 + int(120 * rng.random())
            top = h - bh
            s.add(shape(rpoly([(x, h + 4, 0), (x, top + 16, 0), (x + bw / 2, top, 0), (x + bw, top + 16, 0), (x + bw, h + 4, 0)]),
                        s.lin([(0, light(a, 0.1)), (1, b)]), 2, "#0a0c18"))
            for wx in range(int(x) + 16, int(x + bw) - 30, 44):
                lit = rng.random() < 0.55
                s.add(el("rect", x=wx, y=top + 34, width=22, height=16, fill="#ffc85a" if lit else "#141828", fill_opacity=0.9))
            x += bw
    return s


def land_svg(name, W):
    rng = random.Random(hash_seed(name, 3))
    h = 200
    s = Svg(STRIP_W, h, "land strip between the hills and the road, tiles left-right; bottom edge meets the road")
    a, b = W["land"]
    if name == "city":
        # Pavement behind a low wall with a fence on top; every feature repeats within the width.
        s.add(el("rect", x=0, y=70, width=STRIP_W, height=h - 70, fill=s.lin([(0, light(a, 0.1)), (1, b)])))
        s.add(el("rect", x=0, y=30, width=STRIP_W, height=40, fill=s.lin([(0, "#5a5a66"), (1, "#3e3e48")])))
        s.add(line([(0, 30), (STRIP_W, 30)], OUTLINE, 2.5))
        s.add(line([(0, 70), (STRIP_W, 70)], OUTLINE, 2))
        for k in range(16):
            x = k * 120
            s.add(line([(x, 30), (x, 70)], "#2c2c35", 2))
            s.add(line([(x + 60, 30), (x + 60, 4)], "#6f737c", 3))
        s.add(line([(0, 8), (STRIP_W, 8)], "#6f737c", 2))
        s.add(line([(0, 18), (STRIP_W, 18)], "#6f737c", 1.5))
        for k in range(12):
            x = k * 160
            s.add(line([(x, 70), (x - 30, h)], dark(a, 0.3), 1.5))
        s.add(el("rect", x=0, y=h - 14, width=STRIP_W, height=14, fill="#000000", fill_opacity=0.2))
        return s
    fn = periodic(rng, [(8, 6), (15, 3)])
    s.add(ridge(h, 26, fn, s.lin([(0, light(a, 0.1)), (1, b)]), 2, dark(b, 0.35), 16))
    for k in range(60):
        x = STRIP_W * rng.random()
        y = 50 + 140 * rng.random()
        r = 2 + 4 * rng.random()
        for xx in wrap_x(x, r + 2):
            s.add(ellipse(xx, y, r * 1.6, r, dark(a, 0.18), 0, fill_opacity=0.6))
    for k in range(24):
        x = STRIP_W * rng.random()
        y = 60 + 120 * rng.random()
        for xx in wrap_x(x, 12):
            tuft = "#7d8f48" if name == "desert" else ("#8a6a3a" if name == "canyon" else "#3f5a3a")
            s.add(line([(xx - 8, y), (xx - 3, y - 10)], tuft, 2.4))
            s.add(line([(xx, y), (xx, y - 13)], tuft, 2.4))
            s.add(line([(xx + 8, y), (xx + 3, y - 10)], tuft, 2.4))
    return s


def road_svg(name, W):
    rng = random.Random(hash_seed(name, 4))
    h = 130
    s = Svg(STRIP_W, h, "road strip, world y -1.9 (top) to -3.2 (bottom); tiles left-right")
    r = W["road"]
    s.add(el("rect", x=0, y=0, width=STRIP_W, height=h, fill=s.lin([(0, light(r, 0.08)), (1, dark(r, 0.15))])))
    for k in range(160):
        x = STRIP_W * rng.random()
        y = 8 + 114 * rng.random()
        for xx in wrap_x(x, 3):
            s.add(circle(xx, y, 1 + 1.5 * rng.random(), light(r, 0.18) if k % 2 else dark(r, 0.2), 0))
    for k in range(5):
        x = STRIP_W * rng.random()
        y = 20 + 90 * rng.random()
        for xx in wrap_x(x, 50):
            s.add(ellipse(xx, y, 30 + 20 * rng.random(), 5, dark(r, 0.25), 0, fill_opacity=0.5))
    s.add(el("rect", x=0, y=6, width=STRIP_W, height=5, fill=MARK))
    s.add(el("rect", x=0, y=h - 10, width=STRIP_W, height=4, fill="#e8e4d8", fill_opacity=0.85))
    for k in range(8):  # 240 px period divides the strip width
        s.add(rect(k * 240 + 60, 60, 120, 8, MARK, 3, 1.5, dark(MARK, 0.4)))
    s.add(el("rect", x=0, y=0, width=STRIP_W, height=2, fill=OUTLINE))
    return s


def verge_svg(name, W):
    rng = random.Random(hash_seed(name, 5))
    h = 220
    s = Svg(STRIP_W, h, "kerb and foreground verge below the road, world y -3.2 to -5.4; tiles left-right")
    a, b = W["verge"]
    s.add(el("rect", x=0, y=0, width=STRIP_W, height=h, fill=s.lin([(0, a), (1, dark(b, 0.2))])))
    k1, k2 = W["kerb"]
    for k in range(24):  # 80 px blocks
        s.add(rect(k * 80, 0, 80, 22, s.lin([(0, light(k1 if k % 2 == 0 or name == "desert" else k2, 0.15)),
                                            (1, dark(k1 if k % 2 == 0 or name == "desert" else k2, 0.15))]), 0, 2))
    s.add(el("rect", x=0, y=22, width=STRIP_W, height=8, fill="#000000", fill_opacity=0.25))
    for k in range(40):
        x = STRIP_W * rng.random()
        y = 50 + 150 * rng.random()
        rr = 4 + 10 * rng.random()
        for xx in wrap_x(x, rr * 1.5):
            s.add(ellipse(xx, y, rr * 1.5, rr, dark(a, 0.25) if k % 3 else light(a, 0.15), 1.5, dark(a, 0.45)))
    for k in range(30):
        x = STRIP_W * rng.random()
        y = 60 + 140 * rng.random()
        tuft = "#6f8a4a" if name != "city" else "#3f6a3a"
        for xx in wrap_x(x, 14):
            s.add(line([(xx - 10, y), (xx - 4, y - 16)], tuft, 3))
            s.add(line([(xx, y), (xx, y - 20)], tuft, 3))
            s.add(line([(xx + 10, y), (xx + 4, y - 16)], tuft, 3))
    return s


def cloud_svg(name, W, kind):
    rng = random.Random(hash_seed(name, 10 + kind))
    w, h = [(320, 140), (220, 100), (420, 120)][kind - 1]
    s = Svg(w, h, "%s %s %d; drifts on its own" % (name, "smoke" if name == "city" else "cloud", kind))
    col, shade = W["cloud"], W["cloud_shade"]
    n = [5, 3, 7][kind - 1]
    lumps = []
    for i in range(n):
        cx = w * (0.18 + 0.64 * i / max(1, n - 1))
        cy = h * (0.6 - 0.2 * math.sin(math.pi * i / max(1, n - 1)))
        r = h * (0.28 + 0.12 * rng.random()) * (1.2 if 0 < i < n - 1 else 0.9)
        lumps.append((cx, cy, r))
    base = (w * 0.12, h * 0.55, w * 0.76, h * 0.36, h * 0.18)
    # One shading for the whole cloud, top lit.
    fill = s.lin([(0, light(col, 0.25)), (0.55, col), (1, shade)], 0, 0, 0, h, user=True)
    edge = dark(shade, 0.25)
    # Outline pass, then a fill pass that hides the inner outlines: one silhouette.
    for (cx, cy, r) in lumps:
        s.add(circle(cx, cy, r, edge, 0))
        s.add(circle(cx, cy, r + 2.5, edge, 0))
    s.add(rect(base[0] - 2.5, base[1] - 2.5, base[2] + 5, base[3] + 5, edge, base[4] + 2.5, 0))
    for (cx, cy, r) in lumps:
        s.add(circle(cx, cy, r, fill, 0))
    s.add(rect(base[0], base[1], base[2], base[3], fill, base[4], 0))
    # A soft highlight on the top-left lump.
    cx, cy, r = lumps[1] if n > 2 else lumps[0]
    s.add(circle(cx - r * 0.3, cy - r * 0.35, r * 0.35, "#ffffff", 0, fill_opacity=0.35))
    return s


def cactus_svg(w, h, arms, note):
    s = Svg(w, h, note)
    c = w / 2
    green = s.lin([(0, "#8fcf6a"), (0.5, "#5a9a40"), (1, "#3a6a2a")], 0, 0, 1, 0)
    tw = w * 0.22
    for (side, y0, y1) in arms:
        ax = c + side * w * 0.32
        s.add(shape(rpoly([(c, y1 + 14, 4), (ax, y1 + 14, tw / 2), (ax, y0, tw / 2), (ax + side * tw * 0.9, y0, tw / 2),
                           (ax + side * tw * 0.9, y1 + 14 + tw * 0.9, tw / 2), (c, y1 + 14 + tw * 0.9, 4)]), green, 2.2))
    s.add(shape(rpoly([(c - tw / 2, h - 2, 3), (c - tw / 2, 6, tw / 2), (c + tw / 2, 6, tw / 2), (c + tw / 2, h - 2, 3)]), green, 2.5))
    for x in (c - tw * 0.15, c + tw * 0.2):
        s.add(line([(x, 16), (x, h - 10)], "#3a6a2a", 1.6))
    s.add(line([(c - tw * 0.3, 14), (c - tw * 0.3, h * 0.5)], "#ffffff", 2.5, stroke_opacity=0.35))
    s.add(ellipse(c, h - 3, w * 0.3, 3, "#000000", 0, fill_opacity=0.2))
    return s


def rock_svg(w, h, col, seed, note):
    rng = random.Random(seed)
    s = Svg(w, h, note)
    p = [(4, h - 2, 4), (w * 0.08, h * 0.45, 10), (w * (0.3 + 0.1 * rng.random()), 6, 14),
         (w * (0.7 + 0.1 * rng.random()), h * 0.12, 12), (w - 4, h * 0.55, 10), (w - 2, h - 2, 4)]
    s.add(shape(rpoly(p), s.lin([(0, light(col, 0.3)), (0.5, col), (1, dark(col, 0.35))], 0, 0, 1, 1), 2.5))
    s.add(shape(rpoly([(w * 0.15, h * 0.5, 6), (w * 0.33, h * 0.16, 8), (w * 0.5, h * 0.2, 6), (w * 0.3, h * 0.55, 6)]),
                light(col, 0.35), 0, fill_opacity=0.6))
    s.add(line([(w * 0.55, h * 0.4), (w * 0.65, h * 0.65), (w * 0.6, h * 0.9)], dark(col, 0.4), 2))
    return s


def sign_svg(face, border, note):
    s = Svg(90, 190, note)
    s.add(rect(41, 60, 8, 128, s.lin([(0, "#c7ccd4"), (1, "#6f737c")], 0, 0, 1, 0), 2, 2))
    s.add(shape("M45 4 L86 45 L45 86 L4 45 Z", border, 2.5))
    s.add(shape("M45 12 L78 45 L45 78 L12 45 Z", face, 0))
    # A bend arrow.
    s.add(el("path", d="M34 60 L34 44 Q34 34 46 34 L52 34", fill="none", **stroke_kw(6, OUTLINE)))
    s.add(shape("M50 26 L62 34 L50 42 Z", OUTLINE, 0))
    return s


def hoodoo_svg(note):
    s = Svg(120, 260, note)
    col = "#b0603a"
    s.add(shape(rpoly([(20, 258, 4), (34, 150, 12), (26, 90, 12), (40, 60, 10), (82, 60, 10), (94, 92, 12), (84, 150, 12), (100, 258, 4)]),
                s.lin([(0, light(col, 0.25)), (0.5, col), (1, dark(col, 0.35))], 0, 0, 1, 0), 2.5))
    for y in (120, 170, 215):
        s.add(line([(30, y), (92, y + 2)], dark(col, 0.3), 2))
    s.add(shape(rpoly([(8, 62, 8), (20, 30, 12), (98, 26, 12), (112, 60, 8)]), s.lin([(0, "#d88a5a"), (1, "#7a3a2a")]), 2.5))
    return s


def dead_tree_svg(note):
    s = Svg(160, 200, note)
    br = "#5e3a24"
    s.add(shape("M70 198 L74 110 L40 70 L30 40 L38 38 L50 66 L76 96 L80 50 L70 20 L78 18 L88 48 L88 90 L116 60 L130 36 L138 40 L122 70 L92 110 L94 198 Z",
                s.lin([(0, "#8a5a3a"), (1, br)], 0, 0, 1, 0), 2.5))
    s.add(ellipse(82, 197, 40, 3, "#000000", 0, fill_opacity=0.25))
    return s


def lamp_svg(note):
    s = Svg(120, 380, note)
    s.add(circle(26, 60, 50, s.rad([(0, "#fff3c0", 0.8), (0.4, "#ffd86b", 0.35), (1, "#ffd86b", 0)]), 0))
    s.add(rect(76, 40, 10, 338, s.lin([(0, "#6f737c"), (1, "#2a2c33")], 0, 0, 1, 0), 3, 2))
    s.add(el("path", d="M81 44 Q81 26 60 26 L30 26", fill="none", **stroke_kw(8, OUTLINE)))
    s.add(el("path", d="M81 44 Q81 26 60 26 L30 26", fill="none", **stroke_kw(4, "#5d626c")))
    s.add(shape(rpoly([(10, 36, 4), (16, 24, 4), (44, 24, 4), (50, 36, 4)]), "#3d4049", 2))
    s.add(ellipse(30, 38, 16, 5, "#fff6d0", 2))
    s.add(rect(70, 360, 22, 18, "#3d4049", 3, 2))
    return s


def building_svg(w, h, seed, col, note, shop=False):
    rng = random.Random(seed)
    s = Svg(w, h, note)
    s.add(rect(4, 20, w - 8, h - 22, s.lin([(0, light(col, 0.15)), (1, dark(col, 0.3))], 0, 0, 1, 1), 2, 2.5))
    s.add(rect(0, 12, w, 14, dark(col, 0.3), 2, 2))
    if shop:
        s.add(rect(20, h - 110, w - 40, 70, s.lin([(0, "#ffe9a8"), (1, "#ffb84a")]), 3, 2))
        for x in range(30, w - 30, 30):
            s.add(line([(x, h - 110), (x, h - 40)], OUTLINE, 2))
        s.add(shape("M12 %s L%s %s L%s %s L12 %s Z" % (f(h - 118), f(w - 12), f(h - 118), f(w - 20), f(h - 96), f(h - 96)),
                    "#e8412c", 2))
        s.add(rect(w / 2 - 50, 40, 100, 40, "#2d7de0", 6, 2, fill_opacity=1))
        s.add(line([(w / 2 - 34, 60), (w / 2 + 34, 60)], "#9fe0ff", 5))
        top = 96
        rows_end = h - 130
    else:
        top = 40
        rows_end = h - 50
        s.add(rect(w / 2 - 24, h - 60, 48, 58, "#1d1b24", 3, 2))
        s.add(rect(w / 2 - 20, h - 56, 40, 30, "#ffd86b", 2, 0, fill_opacity=0.8))
    for y in range(top, rows_end, 46):
        for x in range(22, w - 40, 44):
            lit = rng.random() < 0.6
            s.add(rect(x, y, 26, 30, "#ffd86b" if lit else "#1b2038", 2, 1.8))
            if lit:
                s.add(rect(x + 3, y + 3, 8, 24, "#fff3c0", 1, 0, fill_opacity=0.8))
    return s


def hydrant_svg(note):
    s = Svg(50, 70, note)
    red = s.lin([(0, "#ff6b5a"), (0.5, "#d8322a"), (1, "#8a1418")], 0, 0, 1, 0)
    s.add(rect(12, 24, 26, 40, red, 4, 2))
    s.add(rect(4, 32, 42, 10, red, 4, 2))
    s.add(shape("M12 26 Q12 10 25 10 Q38 10 38 26 Z", red, 2))
    s.add(rect(20, 4, 10, 8, "#8a1418", 2, 2))
    s.add(rect(8, 62, 34, 6, "#5d626c", 2, 2))
    return s


def cone_svg(note):
    s = Svg(54, 66, note)
    s.add(shape("M18 8 Q27 2 36 8 L46 56 L8 56 Z", s.lin([(0, "#ffb35a"), (1, "#e8601a")], 0, 0, 1, 0), 2))
    s.add(shape("M14 28 L40 28 L43 40 L11 40 Z", "#f5f5f5", 0))
    s.add(rect(2, 54, 50, 10, "#2a2830", 3, 2))
    return s


PROPS = {
    "desert": [("cactus_tall", lambda: cactus_svg(140, 230, [(-1, 70, 110), (1, 50, 130)], "tall cactus; base on the ground at the bottom middle")),
               ("cactus_small", lambda: cactus_svg(90, 120, [(1, 40, 60)], "small cactus; base at the bottom middle")),
               ("rock_big", lambda: rock_svg(190, 110, ROCK, 1, "big rock; base at the bottom")),
               ("rock_small", lambda: rock_svg(90, 56, "#c99b72", 2, "small rock; base at the bottom")),
               ("sign", lambda: sign_svg("#f2d04b", OUTLINE, "bend sign; post foot at the bottom middle"))],
    "canyon": [("boulder", lambda: rock_svg(170, 120, "#a0523a", 3, "boulder; base at the bottom")),
               ("hoodoo", lambda: hoodoo_svg("rock pillar; base at the bottom")),
               ("dead_tree", lambda: dead_tree_svg("dead tree; trunk foot at the bottom middle")),
               ("rock_small", lambda: rock_svg(90, 56, "#c77a4a", 4, "small rock; base at the bottom")),
               ("sign", lambda: sign_svg("#ff9a5a", OUTLINE, "bend sign; post foot at the bottom middle"))],
    "city": [("lamp_post", lambda: lamp_svg("lit lamp post; foot at (81,378)")),
             ("building", lambda: building_svg(300, 420, 5, "#3a3f5e", "apartment block with lit windows; base at the bottom")),
             ("shop", lambda: building_svg(260, 260, 6, "#4a3f5e", "shop with a lit front; base at the bottom", True)),
             ("hydrant", lambda: hydrant_svg("fire hydrant; base at the bottom")),
             ("cone", lambda: cone_svg("traffic cone; base at the bottom"))],
}


def make_world():
    for name, W in WORLDS.items():
        base = "world/%s/" % name
        save(base + "sky.svg", sky_svg(W))
        save(base + "far.svg", far_svg(name, W))
        for k in (1, 2, 3):
            save(base + "cloud%d.svg" % k, cloud_svg(name, W, k))
        save(base + "near.svg", near_svg(name, W))
        save(base + "land.svg", land_svg(name, W))
        save(base + "road.svg", road_svg(name, W))
        save(base + "verge.svg", verge_svg(name, W))
        for pname, fn in PROPS[name]:
            save(base + "prop_%s.svg" % pname, fn())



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



# ---------------------------------------------------------------------------------------------
# README: what each group is, its size and the points templates need; generated so the numbers
# always match the drawings.


def pt(p):
    return "(%s,%s)" % (f(p[0]), f(p[1]))


def make_readme():
    L = []
    add = L.append
    add("# Sprites")
    add("")
    add("Generated by `python3 tools/make_sprites.py` (standard library only, deterministic); do not edit the")
    add("SVG by hand, change the script and run it again. Check them with `tools/svg_preview.cpp`, which")
    add("rasterises them exactly as the game does (build line at the top of that file).")
    add("")
    add("100 px = 1 world unit. Every sprite's pivot is its centre (the engine centres sprites); the points")
    add("below are in px from the sprite's top-left, so a child placed at point P of a parent sprite of size")
    add("W x H sits at local ((P.x - W/2) / 100, (H/2 - P.y) / 100) units. Vehicles face left (-x); enemy")
    add("gunners face right (towards the player's car); the player's gunner faces left.")
    add("")
    add("## cars/ - the seven player cars, one folder each")
    add("")
    add("Every folder has: `body` 320x130 (3.2 x 1.3 units); `wheel_front`, `wheel_rear` (square, the axle is")
    add("the centre; spin them); `brake_lamp` 60x60 glow, centred on the tail lamp; `burnout1` 80x56 and")
    add("`burnout2` 64x48 dust puffs, behind the rear wheel's contact point; `smoke` 90x90 puff for a damaged")
    add("car; `shield` 400x280 bubble around car and gunner, its centre on the body point (160,20); `nitro` 130x50 flame pointing right, its left middle")
    add("(0,25) on the exhaust; `medkit_pop` 130x130 red-cross burst centred on the car; `wreck` (burnt hull) and")
    add("`damage1` (scratches, dents) / `damage2` (cracks, holes, soot) in the body's own 320x130 frame, laid")
    add("exactly over it, in that order for the damage overlays; `turret` 110x60, barrels left, muzzle (2,23),")
    add("its foot (55,58) on the turret point. Car 7 also has `missile_launcher` 130x70 (foot (70,68), tube")
    add("exits (6,22) and (6,44)) and `missile` 64x18 pointing left, nose (0,9).")
    add("")
    add("| folder | model | colour | front wheel centre, radius | rear wheel centre, radius | tail lamp | exhaust | gunner's feet | turret foot |")
    add("|---|---|---|---|---|---|---|---|---|")
    for V in PLAYER_CARS:
        (fx, fy, fr, _a), (rx, ry, rr, _b) = V["wheels"]
        add("| `%s` | %s | %s | %s r%d | %s r%d | %s | %s | %s | %s |" % (
            V["name"], V["model"], V["color"], pt((fx, fy)), fr, pt((rx, ry)), rr, pt(V["lamp"]), pt(V["exhaust"]),
            pt(V["gunner_at"]), pt(V["turret_at"])))
    add("")
    add("## gunner/ - the player's gunner, facing left")
    add("")
    add("- `body` %dx%d: torso and legs; neck (32,2), shoulder (32,10), feet on the bottom edge." % (BODY_W, BODY_H))
    add("- `head` %dx%d: goggles and helmet; its neck point (22,40) goes on the body's neck." % (HEAD_W, HEAD_H))
    add("- `arm` 54x28: reaches left; shoulder pivot (46,8) on the body's shoulder, hand (10,18).")
    add("- Guns by `gun_id`, each pointing left, its grip on the arm's hand; the muzzle (child 1 of the gun object) at:")
    for i, name in enumerate(PLAYER_GUNS):
        w, h, _d, mz, grip, _fg = WEAPONS[name]
        add("  - `gun%d_%s` %dx%d: muzzle (%d,%d) at the left end, grip (%d,%d)." % (i, name, w, h, w - mz[0], mz[1], w - grip[0], grip[1]))
    add("- `muzzle_flash` 60x40 pointing left, its right middle (58,20) on the muzzle.")
    add("- `tracer` 30x8 (0.3 x 0.08 units), flying left, bright head at the left end.")
    add("- `shotgun_blast` 200x90 fanning out to the left; its apex (198,45) on the muzzle.")
    add("")
    add("## enemies/ - enemy vehicles, gunners, projectiles (dusty and dark)")
    add("")
    add("Each vehicle folder has `body`, its two wheels (`wheel_front`, `wheel_rear`) and `wreck`, a burnt hull")
    add("in the body's frame for the death animation; the motorcycle has `body`, one `wheel` for both and `driver`.")
    add("Gunners' feet go at the points given; draw a gunner behind the body (lower sorting")
    add("order) where it stands in a hatch, bed or open top, so the body hides its legs; the van's shooter")
    add("stands in the open side door and its grenadier on the roof, both in front of the body.")
    add("")
    add("| folder | size | front wheel, radius | rear wheel, radius | gunners (feet, or seat for riders) |")
    add("|---|---|---|---|---|")
    for V in ENEMY_VEHICLES:
        (fx, fy, fr, _a), (rx, ry, rr, _b) = V["wheels"]
        add("| `%s` (%s) | %dx%d | %s r%d | %s r%d | %s |" % (V["name"], V["model"], V["w"], V["h"], pt((fx, fy)), fr, pt((rx, ry)), rr,
                                                            ", ".join("%s %s" % (k, pt(v)) for k, v in V["attach"].items())))
    add("| `motorcycle` | 200x120 | (40,92) r26 | (160,92) r26 | `driver` seat (124,50) (its own seat point (36,78), hands on the grips at (91,24)); pillion `motorcyclist` seat (170,54) |")
    add("")
    add("Enemy gunners, `enemies/gunners/<kind>_<part>`, all facing right: `body` %dx%d (neck (24,2), shoulder (24,10);" % (BODY_W, BODY_H))
    add("feet on the bottom edge, or for the seated motorcyclist the seat point (24,48)); `head` %dx%d (neck point (22,40));" % (HEAD_W, HEAD_H))
    add("`arms` with the weapon, shoulder pivot on the body's shoulder:")
    for (name, cloth, pants, vest, gear, gcol, face, skin, weapon, mask) in ENEMY_GUNNERS:
        if weapon:
            tmp = Svg(1, 1)
            _it, cw, ch, sh, mz = armed_items(tmp, weapon, cloth, skin, None, shoulder_pose=(weapon == "launcher"))
            add("- `%s_arms` %dx%d (%s): shoulder %s, muzzle %s." % (name, cw, ch, weapon, pt(sh), pt(mz)))
    w, h = WEAPONS["machine_gun"][:2]
    add("- `machine_gunner_gun` %dx%d: the mounted gun with hands on it, turned towards the player's car about its" % (w + 10, h + 30))
    add("  mount pivot (34,%d); muzzle (%d,16). `machine_gunner_arm` 40x28: shoulder (6,6), hand (32,20)." % (h + 26, w + 4))
    add("- `grenadier_arm_throw` 60x56: raised arm with a grenade, shoulder (40,46), release point (14,14);")
    add("  `grenadier_arm` 40x28: free arm, shoulder (6,6).")
    add("- `sniper_head_normal`, `sniper_head_confused`, `sniper_head_surprised`: the sniper's faces, same frame.")
    add("")
    add("Projectiles, `enemies/projectiles/`: `bullet` 30x8 flying right (head at the right end); `pellet` 12x12;")
    add("`grenade` 28x30; `rocket` 76x24 pointing right, nose (74,12). `enemies/muzzle_flash` 60x40 pointing right,")
    add("left middle (2,20) on the muzzle. `enemies/healthbar_frame` 112x18 with `healthbar_fill` 104x10 centred")
    add("on it. Sprites scale about their centre, so for a bar that empties towards the left make the bar's")
    add("child 0 an empty object at the fill's left end (x -0.52 units) and hang the fill under it at x +0.52.")
    add("")
    add("## fx/")
    add("")
    add("`explosion1` to `explosion6` 200x200, a flash then fire then smoke, centred on the blast; `debris1` to")
    add("`debris3` (34x26, 28x28, 24x24); `sparks` 64x64; `smoke` 100x100; `dust` 96x64; `flash` 1x1 white,")
    add("stretched over the screen; `dynamite` 28x64 (fuse spark at (20,4)); `flashbang` 28x50 canister;")
    add("`dynamite_explosion` 280x280; `flashbang_explosion` 240x240 white burst.")
    add("")
    add("## world/<desert|canyon|city>/")
    add("")
    add("Strips are 1920 px wide (19.2 units, one screen) and tile seamlessly left-right, for `Env_Movement`")
    add("layers. Suggested centres (world y) for the reference framing, back to front: `sky` 1920x1080 at 0;")
    add("`far` 1920x420 at 1.2 (ridge or skyline top about y 1.2 to 2.9); `near` 1920x300 at 0.5 (ridge about")
    add("y 0.5 to 1.1); `land` 1920x200 at -0.9 (top edge about y -0.15, bottom edge -1.9); `road` 1920x130 at")
    add("-2.55 (surface y -1.9 to -3.2, yellow edge line at the top, dashes every 240 px); `verge` 1920x220 at")
    add("-4.3 (kerb at the top, y -3.2). Each layer's bottom hides behind the layer in front. Clouds (desert,")
    add("canyon) or smoke (city):")
    add("`cloud1` 320x140, `cloud2` 220x100, `cloud3` 420x120. Props for the spawners stand on their bottom edge:")
    for name in WORLDS:
        items = []
        for pname, fn in PROPS[name]:
            sv = fn()
            items.append("`prop_%s` %dx%d" % (pname, sv.w, sv.h))
        add("- %s: %s." % (name, ", ".join(items)))
    add("")
    add("## hud/")
    add("")
    add("`fire_button` 240x240; `accelerate` 300x200 faint left chevrons and `brake` 180x230 faint pedal for the")
    add("touch pads; `ability_<dynamite|flashbang|turret|nitro|shield|medkit>` 140x140, drawn in colour, tint")
    add("grey for the disabled look, count text at the bottom right; `healthbar_frame` 480x36 (at (40,40)) with")
    add("`healthbar_fill` 468x24 centred in it and `car_icon` 96x52 at its left end; `pause` 100x100;")
    add("`enemy_arrow` 140x90 pointing left, gap text to its right; `reload` 96x96 circular arrows (spin it);")
    add("`coin` 64x64; `fuel` 64x64; `panel` 300x300 rounded #1d1b24 at 90 % with a #f2d04b rim, 9-slice with")
    add("48 px borders; `button_normal` / `button_pressed` 360x120, 9-slice with 40 px borders.")
    add("")
    add("## pickups/")
    add("")
    add("`dynamite`, `flashbang`, `turret`, `nitro`, `shield`, `medkit`: 100x100 glowing bubbles with the ability's")
    add("icon, flown from the dead enemy to its button.")
    add("")
    path = os.path.join(OUT_DIR, "README.md")
    with open(path, "w", encoding="utf-8", newline="\n") as fh:
        fh.write("\n".join(L))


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
