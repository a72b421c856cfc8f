"""Weapons and the figures that hold them: the player's gunner, the enemy gunners and their projectiles."""
import math
import os
import random
import re

from sprites.svgkit import *  # noqa: F401,F403
from sprites.cars import *  # noqa: F401,F403
from sprites.enemies import *  # noqa: F401,F403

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
