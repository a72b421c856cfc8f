"""The three worlds' tiling strips, clouds and roadside props."""
import math
import os
import random
import re

from sprites.svgkit import *  # noqa: F401,F403
from sprites.cars import *  # noqa: F401,F403
from sprites.enemies import *  # noqa: F401,F403
from sprites.figures import *  # noqa: F401,F403
from sprites.fx import *  # noqa: F401,F403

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
