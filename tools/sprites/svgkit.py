"""The SVG writer and the shape and colour helpers every drawing uses."""
import math
import os
import random
import re

from contentkit import write_text


ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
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
    write_text(path, svg.text())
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
