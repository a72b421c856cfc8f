#!/usr/bin/env python3
"""Writes the level scene's content: the seven player car templates, their animator controllers,
the damage pop-up and the "GamePlay" scene with its HUD. Run it again after changing the car art
(it reads the attach points written into the car sprites) or the numbers below.

    python3 tools/make_level_content.py
"""
import os

import contentkit
from contentkit import camel, generated_header, object_paths, points, write_json, write_widgets

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
PPU = 100.0  # pixels per world unit

CARS = [  # sprite folder, gunner's feet on the roof (px in the body picture), tail lamp, exhaust
    ("car1_hatchback", (176, 20), (314, 58), (312, 100)),
    ("car2_muscle", (176, 38), (316, 62), (314, 100)),
    ("car3_pickup", (176, 58), (314, 56), (312, 98)),
    ("car4_sports", (176, 66), (314, 70), (312, 104)),
    ("car5_offroader", (176, 14), (312, 50), (312, 92)),
    ("car6_rally", (176, 32), (314, 58), (312, 100)),
    ("car7_armoured", (176, 18), (314, 58), (312, 98)),
]
THROWN = {"flashbang": "templates/weapons/FlashBang.json", "dynamite": "templates/weapons/Dynamite.json"}
# The picture each weapon of the catalogue holds, by gun_id: pistol, shotgun, SMG, rifle, machine gun,
# sniper rifle (drawn with the long rifle).
GUNS = ["gun0_pistol", "gun1_shotgun", "gun3_smg", "gun2_rifle", "gun4_machine_gun", "gun2_rifle"]


def write(path, data, comment):
    write_json(ROOT, path, data, generated_header(comment, "make_level_content.py"))


def svg_info(path):
    return contentkit.svg_info(ROOT, path)



def local(px, py, w, h):
    """A pixel of a w x h picture to units from the picture's centre (y up)."""
    return [round((px - w / 2) / PPU, 3), round((h / 2 - py) / PPU, 3)]


def sprite(name, path, order, position=(0, 0), enabled=True, active=True, color=None, extra=None, children=None):
    comp = {"type": "SpriteRenderer", "sprite": path, "sortingOrder": order}
    if color:
        comp["color"] = color
    if not enabled:
        comp["enabled"] = False
    o = {"name": name, "position": list(position), "components": [comp] + (extra or [])}
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o


# ---- animator controllers -----------------------------------------------------------------

def controllers(feet_x):
    write("anim/player/car.controller.json", {
        "parameters": [{"name": "Brake", "type": "bool"}],
        "defaultState": "Intro",
        "states": [
            # The car rolls in from the right; the gunner climbs up, draws, and the player may drive.
            {"name": "Intro", "clip": {"length": 1.6, "curves": [
                {"path": "Body", "property": "position.x", "keys": [[0, 5], [0.9, 0]]},
                {"path": "Wheels", "property": "position.x", "keys": [[0, 5], [0.9, 0]]},
                {"path": "Character", "property": "position.x", "keys": [[0, feet_x + 5], [0.9, feet_x]]}],
                "events": [{"time": 0.9, "function": "CharacterEnter"},
                           {"time": 1.3, "function": "showGun"},
                           {"time": 1.6, "function": "Breakready"}]}},
            {"name": "Drive", "clip": {"length": 0.5, "loop": True, "curves": [
                {"path": "Body", "property": "position.y", "keys": [[0, 0], [0.25, 0.015], [0.5, 0]]}]}},
            {"name": "Brake", "clip": {"length": 0.3, "curves": [
                {"path": "Body", "property": "rotation", "keys": [[0, 0], [0.15, 1.5], [0.3, 1.5]]}]}},
        ],
        "transitions": [
            {"from": "Intro", "to": "Drive", "exitTime": 1},
            {"from": "Drive", "to": "Brake", "conditions": [{"parameter": "Brake"}]},
            {"from": "Brake", "to": "Drive", "conditions": [{"parameter": "Brake", "is": False}]},
        ],
    }, "The player car: the intro that hands over control, a gentle bounce, and a nose dip when braking.")
    write("anim/player/body.controller.json", {
        "parameters": [{"name": "Damage", "type": "trigger"}],
        "defaultState": "Clean",
        "states": [
            {"name": "Clean", "clip": {"length": 1}},
            {"name": "Hit", "clip": {"length": 0.24, "curves": [
                {"property": "color.g", "component": "SpriteRenderer", "keys": [[0, 1], [0.06, 0.35], [0.24, 1]]},
                {"property": "color.b", "component": "SpriteRenderer", "keys": [[0, 1], [0.06, 0.35], [0.24, 1]]}]}},
        ],
        "transitions": [
            {"from": "any", "to": "Hit", "conditions": [{"parameter": "Damage"}]},
            {"from": "Hit", "to": "Clean", "exitTime": 1},
        ],
    }, "The car body flashes red when hit.")
    write("anim/player/wheels.controller.json", {
        "parameters": [],
        "states": [{"name": "Spin", "loop": True, "clip": {"length": 0.16, "loop": True, "curves": [
            {"path": "Front", "property": "rotation", "keys": [[0, 0], [0.16, 360]]},
            {"path": "Rear", "property": "rotation", "keys": [[0, 0], [0.16, 360]]}]}}],
    }, "Both wheels turn once per clip; the car sets the playback speed from its speed.")
    write("anim/player/burnout.controller.json", {
        "parameters": [{"name": "Brake", "type": "bool"}],
        "defaultState": "Off",
        "states": [
            {"name": "Off", "clip": {"length": 0.2, "curves": [
                {"property": "color.a", "component": "SpriteRenderer", "keys": [[0, 0], [0.2, 0]]}]}},
            {"name": "Smoke", "clip": {"length": 0.3, "loop": True, "curves": [
                {"property": "color.a", "component": "SpriteRenderer", "keys": [[0, 0.9], [0.15, 0.6], [0.3, 0.9]]},
                {"property": "scale.x", "keys": [[0, 0.9], [0.15, 1.15], [0.3, 0.9]]},
                {"property": "scale.y", "keys": [[0, 0.9], [0.15, 1.15], [0.3, 0.9]]}]}},
        ],
        "transitions": [
            {"from": "Off", "to": "Smoke", "conditions": [{"parameter": "Brake"}]},
            {"from": "Smoke", "to": "Off", "conditions": [{"parameter": "Brake", "is": False}]},
        ],
    }, "Tyre smoke behind a wheel while the car brakes hard.")
    write("anim/player/shield.controller.json", {
        "parameters": [{"name": "Open", "type": "trigger"}, {"name": "Close", "type": "trigger"}],
        "defaultState": "Down",
        "states": [
            {"name": "Down", "clip": {"length": 0.2, "curves": [
                {"property": "color.a", "component": "SpriteRenderer", "keys": [[0, 0], [0.2, 0]]}]}},
            {"name": "Opening", "clip": {"length": 0.25, "curves": [
                {"property": "color.a", "component": "SpriteRenderer", "keys": [[0, 0], [0.25, 0.85]]},
                {"property": "scale.x", "keys": [[0, 0.3], [0.25, 1]]},
                {"property": "scale.y", "keys": [[0, 0.3], [0.25, 1]]}]}},
            {"name": "Up", "clip": {"length": 0.8, "loop": True, "curves": [
                {"property": "color.a", "component": "SpriteRenderer", "keys": [[0, 0.85], [0.4, 0.6], [0.8, 0.85]]}]}},
            {"name": "Closing", "clip": {"length": 0.25, "curves": [
                {"property": "color.a", "component": "SpriteRenderer", "keys": [[0, 0.85], [0.25, 0]]},
                {"property": "scale.x", "keys": [[0, 1], [0.25, 1.2]]},
                {"property": "scale.y", "keys": [[0, 1], [0.25, 1.2]]}]}},
        ],
        "transitions": [
            {"from": "any", "to": "Opening", "conditions": [{"parameter": "Open"}]},
            {"from": "Opening", "to": "Up", "exitTime": 1},
            {"from": "any", "to": "Closing", "conditions": [{"parameter": "Close"}]},
            {"from": "Closing", "to": "Down", "exitTime": 1},
        ],
    }, "The shield bubble opens, shimmers while up, and bursts when it closes.")
    write("anim/player/medkit.controller.json", {
        "parameters": [{"name": "Pop", "type": "trigger"}],
        "defaultState": "Hidden",
        "states": [
            {"name": "Hidden", "clip": {"length": 0.2, "curves": [
                {"property": "color.a", "component": "SpriteRenderer", "keys": [[0, 0], [0.2, 0]]}]}},
            {"name": "Pop", "clip": {"length": 0.6, "curves": [
                {"property": "color.a", "component": "SpriteRenderer", "keys": [[0, 1], [0.4, 0.9], [0.6, 0]]},
                {"property": "scale.x", "keys": [[0, 0.4], [0.6, 1.6]]},
                {"property": "scale.y", "keys": [[0, 0.4], [0.6, 1.6]]},
                {"property": "position.y", "keys": [[0, 0.2], [0.6, 1.0]]}]}},
        ],
        "transitions": [
            {"from": "any", "to": "Pop", "conditions": [{"parameter": "Pop"}]},
            {"from": "Pop", "to": "Hidden", "exitTime": 1},
        ],
    }, "A red-cross burst rising from the car when the medkit heals it.")
    flashes = [{"path": "Arm/Guns/Gun%d/Flash" % g, "property": "active", "keys": [[0, True], [0.06, False]]}
               for g in range(len(GUNS))]
    write("anim/player/gunner.controller.json", {
        "parameters": [{"name": "gun_id", "type": "int"}, {"name": "Reload", "type": "bool"},
                       {"name": "Shot", "type": "trigger"}, {"name": "Dynamite", "type": "trigger"},
                       {"name": "FlashBang", "type": "trigger"}, {"name": "Enter", "type": "trigger"}],
        "defaultState": "Hidden",
        "states": [
            # Inside the car until the intro calls him up.
            {"name": "Hidden", "clip": {"length": 0.2, "curves": [
                {"property": "scale.y", "keys": [[0, 0], [0.2, 0]]}]}},
            {"name": "Enter", "clip": {"length": 0.4, "curves": [
                {"property": "scale.y", "keys": [[0, 0.2], [0.4, 1]]},
                {"path": "Arm", "property": "rotation", "keys": [[0, 70], [0.4, 70]]}]}},
            # The arm comes up with the gun the car's intro has just shown; then he may shoot and throw.
            {"name": "Draw", "clip": {"length": 0.4, "curves": [
                {"path": "Arm", "property": "rotation", "keys": [[0, 70], [0.3, -4], [0.4, 0]]}],
                "events": [{"time": 0.4, "function": "readyForGun"}]}},
            {"name": "Idle", "clip": {"length": 1.2, "loop": True, "curves": [
                {"path": "Arm", "property": "rotation", "keys": [[0, 0], [0.6, 2], [1.2, 0]]}]}},
            {"name": "Shot", "clip": {"length": 0.09, "curves": [
                {"path": "Arm", "property": "rotation", "keys": [[0, -6], [0.09, 0]]}] + flashes}},
            # About a second: the gun goes down, a fresh magazine goes in, and he aims again.
            {"name": "Reload", "clip": {"length": 1.0, "curves": [
                {"path": "Arm", "property": "rotation", "keys": [[0, 0], [0.3, 35], [0.7, 35], [1.0, 0]]}],
                "events": [{"time": 1.0, "function": "setReloadOff"}, {"time": 1.0, "function": "readyForShot"}]}},
            {"name": "ThrowDynamite", "clip": {"length": 0.5, "curves": [
                {"path": "Arm", "property": "rotation", "keys": [[0, 0], [0.2, -70], [0.35, 40], [0.5, 0]]}],
                "events": [{"time": 0.3, "function": "throwdynamite"}]}},
            {"name": "ThrowFlashBang", "clip": {"length": 0.5, "curves": [
                {"path": "Arm", "property": "rotation", "keys": [[0, 0], [0.2, -70], [0.35, 40], [0.5, 0]]}],
                "events": [{"time": 0.3, "function": "throwflashbang"}]}},
        ],
        "transitions": [
            {"from": "Hidden", "to": "Enter", "conditions": [{"parameter": "Enter"}]},
            {"from": "Enter", "to": "Draw", "exitTime": 1},
            {"from": "Draw", "to": "Idle", "exitTime": 1},
            {"from": "Idle", "to": "Reload", "conditions": [{"parameter": "Reload"}]},
            {"from": "Reload", "to": "Idle", "exitTime": 1},
            {"from": "Idle", "to": "ThrowDynamite", "conditions": [{"parameter": "Dynamite"}]},
            {"from": "Idle", "to": "ThrowFlashBang", "conditions": [{"parameter": "FlashBang"}]},
            {"from": "Idle", "to": "Shot", "conditions": [{"parameter": "Shot"}]},
            {"from": "Shot", "to": "Idle", "exitTime": 1},
            {"from": "ThrowDynamite", "to": "Idle", "exitTime": 1},
            {"from": "ThrowFlashBang", "to": "Idle", "exitTime": 1},
        ],
    }, "The gunner on the car: climbs up in the intro, draws, aims, fires with a muzzle flash, reloads "
       "and throws.")
    write("anim/hud/indicator.controller.json", {
        "parameters": [{"name": "Tick", "type": "bool"}],
        "defaultState": "Still",
        "states": [
            {"name": "Still", "clip": {"length": 0.5, "curves": [
                {"property": "scale.x", "keys": [[0, 1], [0.5, 1]]}, {"property": "scale.y", "keys": [[0, 1], [0.5, 1]]}]}},
            {"name": "Tick", "clip": {"length": 0.5, "loop": True, "curves": [
                {"property": "scale.x", "keys": [[0, 1], [0.25, 1.25], [0.5, 1]]},
                {"property": "scale.y", "keys": [[0, 1], [0.25, 1.25], [0.5, 1]]}]}},
        ],
        "transitions": [
            {"from": "Still", "to": "Tick", "conditions": [{"parameter": "Tick"}]},
            {"from": "Tick", "to": "Still", "conditions": [{"parameter": "Tick", "is": False}]},
        ],
    }, "The enemy indicator pulses while the enemy gets far ahead.")
    write("anim/hud/reload.controller.json", {
        "parameters": [{"name": "Animate", "type": "bool"}],
        "defaultState": "Still",
        "states": [
            {"name": "Still", "clip": {"length": 0.5}},
            {"name": "Spin", "clip": {"length": 0.8, "loop": True, "curves": [
                {"property": "rotation", "keys": [[0, 0], [0.8, -360]]}]}},
        ],
        "transitions": [
            {"from": "Still", "to": "Spin", "conditions": [{"parameter": "Animate"}]},
            {"from": "Spin", "to": "Still", "conditions": [{"parameter": "Animate", "is": False}]},
        ],
    }, "The reload indicator turns while the gunner reloads.")
    write("anim/camera.controller.json", {
        "parameters": [{"name": "Shake", "type": "trigger"}, {"name": "FlashBang", "type": "trigger"}],
        "defaultState": "Rest",
        "states": [
            # Each state keys all three properties, so one that cuts another short leaves nothing
            # behind (a blast during a flash clears the white, a flash during a shake centres the
            # view), and Rest puts back what a clip's last frame before its exit left.
            {"name": "Rest", "clip": {"length": 1, "curves": [
                {"property": "position.x", "keys": [[0, 0], [1, 0]]},
                {"property": "position.y", "keys": [[0, 0], [1, 0]]},
                {"path": "Flash", "property": "color.a", "component": "SpriteRenderer", "keys": [[0, 0], [1, 0]]}]}},
            {"name": "Shake", "clip": {"length": 0.4, "curves": [
                {"property": "position.x", "keys": [[0, 0], [0.05, 0.25], [0.1, -0.2], [0.15, 0.18], [0.2, -0.12], [0.25, 0.08], [0.3, -0.05], [0.4, 0]]},
                {"property": "position.y", "keys": [[0, 0], [0.05, -0.15], [0.1, 0.2], [0.15, -0.1], [0.2, 0.12], [0.25, -0.06], [0.3, 0.03], [0.4, 0]]},
                {"path": "Flash", "property": "color.a", "component": "SpriteRenderer", "keys": [[0, 0], [0.4, 0]]}]}},
            {"name": "Flash", "clip": {"length": 1.2, "curves": [
                {"property": "position.x", "keys": [[0, 0], [1.2, 0]]},
                {"property": "position.y", "keys": [[0, 0], [1.2, 0]]},
                {"path": "Flash", "property": "color.a", "component": "SpriteRenderer", "keys": [[0, 0], [0.04, 1], [0.5, 0.9], [1.2, 0]]}]}},
        ],
        "transitions": [
            {"from": "any", "to": "Shake", "conditions": [{"parameter": "Shake"}]},
            {"from": "any", "to": "Flash", "conditions": [{"parameter": "FlashBang"}]},
            {"from": "Shake", "to": "Rest", "exitTime": 1},
            {"from": "Flash", "to": "Rest", "exitTime": 1},
        ],
    }, "The level camera: a short shake for blasts, a white flash for flashbangs.")


# ---- player cars --------------------------------------------------------------------------

def particles(name, position, order, **settings):
    comp = {"type": "ParticleSystem", "playOnAwake": False, "sortingOrder": order}
    comp.update(settings)
    return {"name": name, "position": list(position), "components": [comp]}


def gunner(feet):
    bw, bh, _ = svg_info("sprites/gunner/body.svg")
    hw, hh, _ = svg_info("sprites/gunner/head.svg")
    aw, ah, _ = svg_info("sprites/gunner/arm.svg")
    # The figure's origin is its feet; the body picture stands on them.
    body_centre = [0, round(bh / 2 / PPU, 3)]
    neck = [round((32 - bw / 2) / PPU, 3), round((bh - 2) / PPU, 3)]
    head_centre = [neck[0] + round((hw / 2 - 22) / PPU, 3), neck[1] + round((40 - hh / 2) / PPU, 3)]
    shoulder = [round((32 - bw / 2) / PPU, 3), round((bh - 10) / PPU, 3)]
    arm_centre = [round((aw / 2 - 46) / PPU, 3), round((8 - ah / 2) / PPU, 3)]
    hand = [round((10 - 46) / PPU, 3), round((8 - 18) / PPU, 3)]  # from the shoulder
    fw, fh, _ = svg_info("sprites/gunner/muzzle_flash.svg")
    guns = []
    for i, g in enumerate(GUNS):
        gw, gh, note = svg_info("sprites/gunner/%s.svg" % g)
        (mx, my), (gx, gy) = points(note)[:2]
        centre = [round((gw / 2 - gx) / PPU, 3), round((gy - gh / 2) / PPU, 3)]  # grip on the hand
        muzzle = [round((mx - gx) / PPU, 3), round((gy - my) / PPU, 3)]
        guns.append({"name": "Gun%d" % i, "active": False, "position": hand + [0], "children": [
            sprite("Sprite", "sprites/gunner/%s.svg" % g, 14, centre),
            {"name": "Muzzle", "position": muzzle},
            # Its right middle (58,20) on the muzzle.
            sprite("Flash", "sprites/gunner/muzzle_flash.svg", 16, [round(muzzle[0] + (fw / 2 - 58) / PPU, 3),
                                                                    round(muzzle[1] + (20 - fh / 2) / PPU, 3)],
                   active=False)]})
    return {"name": "Character", "position": list(feet), "components": [
        {"type": "Animator", "controller": "anim/player/gunner.controller.json"},
        # Without the throwable templates a throw still plays but releases nothing.
        {"type": "Character", "throwableSpawnPoint": "Character/Arm/ThrowPoint",
         "flashbang": THROWN["flashbang"] if exists(THROWN["flashbang"]) else None,
         "dynamite": THROWN["dynamite"] if exists(THROWN["dynamite"]) else None}],
        "children": [
        sprite("Body", "sprites/gunner/body.svg", 12, body_centre),
        sprite("Head", "sprites/gunner/head.svg", 13, head_centre),
        {"name": "Arm", "position": shoulder, "children": [
            sprite("Sprite", "sprites/gunner/arm.svg", 15, arm_centre),
            {"name": "Guns", "children": guns},
            {"name": "ThrowPoint", "position": hand}]}]}


LAUNCHER_CAR = 6  # the seventh car carries a missile launcher where the others have a turret


def fitted_weapon(car_id, base, foot):
    """The car's roof weapon, inactive until the save says it is fitted: a turret whose barrel
    follows the enemy, firing the car's own turret gun, or on the seventh car the missile launcher.
    Its origin is the mount's foot. It is bolted to the body, so it rolls in, bounces and dips with
    it."""
    if car_id == LAUNCHER_CAR:
        lw, lh, _ = svg_info(base + "missile_launcher.svg")
        # 130x70, foot (70,68), tube exits (6,22) and (6,44).
        at = lambda px, py: [round((px - 70) / PPU, 3), round((68 - py) / PPU, 3)]
        return {"name": "Turret", "active": False, "position": foot, "components": [
            # Six missiles a salvo, the two tubes in turn.
            {"type": "MustangMissileLauncher", "spawnpoints": ["Body/Turret/Upper", "Body/Turret/Lower"] * 3,
             "missile": "templates/weapons/Missile.json"}], "children": [
            sprite("Sprite", base + "missile_launcher.svg", 12, at(lw / 2, lh / 2)),
            {"name": "Upper", "position": at(6, 22)},
            {"name": "Lower", "position": at(6, 44)}]}
    tw, th, _ = svg_info(base + "turret.svg")
    fw, fh, _ = svg_info("sprites/gunner/muzzle_flash.svg")
    # 110x60, barrels left, muzzle (2,23), foot (55,58); the barrel turns about the picture's centre.
    pivot = [0, round((58 - th / 2) / PPU, 3)]
    muzzle = [round((2 - tw / 2) / PPU, 3), round((th / 2 - 23) / PPU, 3)]
    return {"name": "Turret", "active": False, "position": foot, "components": [
        {"type": "Turret", "spawnpoint": "Body/Turret/Pipe/Muzzle", "pipe": "Body/Turret/Pipe", "havePipe": True,
         "turretData": "catalogue/weapons/turret%d.json" % car_id},
        {"type": "Animator", "controller": "anim/weapons/turret.controller.json"}], "children": [
        {"name": "Pipe", "position": pivot, "children": [
            sprite("Barrel", base + "turret.svg", 12),
            {"name": "Muzzle", "position": muzzle},
            # The flash's right middle (58,20) on the muzzle.
            sprite("Flash", "sprites/gunner/muzzle_flash.svg", 16,
                   [round(muzzle[0] + (fw / 2 - 58) / PPU, 3), round(muzzle[1] + (20 - fh / 2) / PPU, 3)],
                   enabled=False)]}]}


def car_template(car_id, folder, feet_px, lamp_px, exhaust_px):
    base = "sprites/cars/%s/" % folder
    w, h, note = svg_info(base + "body.svg")
    (fx, fy), (rx, ry) = points(note)[:2]
    front, rear = local(fx, fy, w, h), local(rx, ry, w, h)
    nw, nh, _ = svg_info(base + "nitro.svg")
    exhaust = local(*exhaust_px, w, h)
    roof = local(w / 2, feet_px[1], w, h)
    return {
        "name": "Car%d" % car_id, "tag": "Player",
        "components": [
            {"type": "Player", "initialPoint": [5.5, -1.76], "dmgSys": "Body/Damage", "Burnouts": "Burnouts",
             "character": "Character", "turret": "Body/Turret", "wheel": "Wheels", "lamp": "Body/Lamp",
             "smoke": "Smoke", "shield": "Shield", "nitSprite": "Nitro", "med": "Medkit", "cap": "Body/Wreck",
             "exp": "Explosion", "car": "Body", "audioManager": "Sounds",
             "guns": ["Character/Arm/Guns/Gun%d" % i for i in range(len(GUNS))]},
            {"type": "BoxCollider2D", "isTrigger": True, "size": [round(w / PPU * 0.9, 2), round(h / PPU * 0.8, 2)]},
            {"type": "Animator", "controller": "anim/player/car.controller.json"},
        ],
        "children": [
            sprite("Body", base + "body.svg", 10, extra=[
                {"type": "Animator", "controller": "anim/player/body.controller.json"}], children=[
                {"name": "Damage", "components": [{"type": "CarDamageSystem"}], "children": [
                    sprite("Scratches", base + "damage1.svg", 11, enabled=False),
                    sprite("Wrecked", base + "damage2.svg", 12, enabled=False)]},
                sprite("Wreck", base + "wreck.svg", 13, active=False),
                sprite("Lamp", base + "brake_lamp.svg", 14, local(*lamp_px, w, h), enabled=False),
                fitted_weapon(car_id, base, [roof[0] + 0.6, roof[1]])]),
            {"name": "Wheels", "components": [{"type": "Animator", "controller": "anim/player/wheels.controller.json"}],
             "children": [sprite("Front", base + "wheel_front.svg", 11, front),
                          sprite("Rear", base + "wheel_rear.svg", 11, rear)]},
            {"name": "Burnouts", "children": [
                sprite("Rear", base + "burnout1.svg", 9, [rear[0] + 0.45, rear[1] - 0.1], color="#ffffff00",
                       extra=[{"type": "Animator", "controller": "anim/player/burnout.controller.json"}]),
                sprite("Front", base + "burnout2.svg", 9, [front[0] + 0.4, front[1] - 0.12], color="#ffffff00",
                       extra=[{"type": "Animator", "controller": "anim/player/burnout.controller.json"}])]},
            sprite("Nitro", base + "nitro.svg", 9, [exhaust[0] + nw / 2 / PPU, exhaust[1]], active=False),
            # The bubble covers the gunner too: its centre sits on the body's point (160, 20).
            sprite("Shield", base + "shield.svg", 16, local(160, 20, w, h), color="#ffffff00",
                   extra=[{"type": "Animator", "controller": "anim/player/shield.controller.json"}]),
            sprite("Medkit", base + "medkit_pop.svg", 17, color="#ffffff00",
                   extra=[{"type": "Animator", "controller": "anim/player/medkit.controller.json"}]),
            gunner(local(*feet_px, w, h)),
            particles("Smoke", [round(-w / 2 / PPU + 0.5, 2), 0.3], 18, sprite=base + "smoke.svg", looping=True,
                      rateOverTime=14, startLifetime=[0.8, 1.4], startSpeed=[0.6, 1.2], direction=70, spread=40,
                      startSize=[0.35, 0.6], sizeOverLifetime=[1, 2.5], startColor="#5a5560cc",
                      colorOverLifetime=["#ffffffff", "#ffffff00"], maxParticles=60),
            particles("Explosion", [0, 0.1], 30, looping=False, duration=0.3, rateOverTime=0,
                      bursts=[{"time": 0, "count": 40}], startLifetime=[0.4, 0.9], startSpeed=[2, 6], spread=360,
                      startSize=[0.3, 0.8], sizeOverLifetime=[1, 0.2], startColor="#ffb040ff",
                      colorOverLifetime=["#fff2b0ff", "#e8412c00"], maxParticles=80),
            {"name": "Sounds", "components": [{"type": "AudioManager", "sounds": [
                {"name": "Idle", "clip": "sounds/Idle.wav", "vol": 0.5, "loop": True},
                {"name": "Brake", "clip": "sounds/Brake.ogg", "vol": 0.7, "loop": False},
                {"name": "Nitro", "clip": "sounds/Nitro.ogg", "vol": 0.8, "loop": False},
                {"name": "Death", "clip": "sounds/Death.ogg", "vol": 1.0, "loop": False}]}]},
        ],
    }


# ---- the scrolling worlds -----------------------------------------------------------------

WORLDS = [  # name, sprite folder, props, camera background
    ("Desert", "desert", ["prop_cactus_small", "prop_cactus_tall", "prop_rock_big", "prop_rock_small", "prop_sign"]),
    ("Canyon", "canyon", ["prop_boulder", "prop_dead_tree", "prop_hoodoo", "prop_rock_small", "prop_sign"]),
    ("City", "city", ["prop_building", "prop_cone", "prop_hydrant", "prop_lamp_post", "prop_shop"]),
]
# Endless layers: sprite, centre y, sorting order, share of the car's speed.
LAYERS = [("far", 2.4, -80, 0.06), ("near", 1.0, -60, 0.25), ("land", -0.9, -50, 0.55),
          ("road", -2.55, -30, 1.0), ("verge", -4.3, -29, 1.0)]


PIECE_BOX = 0.2  # side of a piece's collider, before its spawner's scale
TRIGGER_WIDTH, TRIGGER_MARGIN = 0.3, 0.2


def piece(name, sprite_path, mover, lift, order):
    """A scenery piece: its origin is where it stands, its small collider there meets the triggers."""
    return {"name": name, "components": [
        {"type": mover, "speed": 1},
        {"type": "BoxCollider2D", "isTrigger": True, "size": [PIECE_BOX, PIECE_BOX]}], "children": [
        sprite("Sprite", sprite_path, order, [0, lift])]}


def spawner(kind, name, position, pieces, spacing, **settings):
    """A piece strip whose trigger, `spacing` units downstream, brings on the next piece. Each spawner
    keeps one chain going, so a piece that drifts past its trigger ends the strip for the level: the
    trigger spans every height a piece can be placed at (the random vertical offset and the piece's
    own collider, at its scale), and starts beyond the furthest a piece can be placed ahead."""
    comp = {"type": kind, "prefab": pieces}
    comp.update(settings)
    scale = settings.get("scale", 1) * settings.get("Auto_scale", 1) ** settings.get("level", 0)
    half_piece = PIECE_BOX / 2 * max(scale, settings.get("scale", 1))
    reach_v = settings.get("trans_V", 0) + half_piece
    reach_h = settings.get("trans_H", 0) + half_piece
    assert spacing - TRIGGER_WIDTH / 2 > reach_h, "%s: a piece could be placed past its trigger" % name
    height = round(2 * (reach_v + TRIGGER_MARGIN), 2)
    return {"name": name, "position": list(position), "components": [
        comp, {"type": "BoxCollider2D", "isTrigger": True, "size": [TRIGGER_WIDTH, height], "offset": [spacing, 0]}]}


def worlds():
    for (name, folder, props) in WORLDS:
        base = "sprites/world/%s/" % folder
        prop_paths, cloud_paths = [], []
        for p in props:
            w, h, _ = svg_info(base + p + ".svg")
            path = "templates/world/%s/%s.json" % (name, p)
            write(path, piece(p, base + p + ".svg", "Move", round(h / 2 / PPU, 3), -45),
                  "A roadside piece of the %s world; it stands on its origin." % name.lower())
            prop_paths.append(path)
        for i in (1, 2, 3):
            path = "templates/world/%s/cloud%d.json" % (name, i)
            write(path, piece("cloud%d" % i, base + "cloud%d.svg" % i, "Move_Cloud", 0, -70),
                  "A cloud of the %s world." % name.lower())
            cloud_paths.append(path)
        children = [sprite("Sky", base + "sky.svg", -100, (0, 0))]
        # The sky is a vertical gradient, so it stretches sideways freely: 19.2 units wide, it must
        # cover the 25.2 units a 21:9 screen shows, and a camera shake either side.
        children[0]["scale"] = [1.36, 1.06]
        for (layer, y, order, parallax) in LAYERS:
            children.append({"name": layer.capitalize(), "position": [0, y], "components": [
                {"type": "SpriteRenderer", "sprite": base + layer + ".svg", "sortingOrder": order},
                {"type": "Env_Movement", "parallax": parallax}], "children": [
                sprite("Left", base + layer + ".svg", order), sprite("Right", base + layer + ".svg", order)]})
        children += [
            spawner("Spawner_Cloud", "Clouds", (-16, 3.9), cloud_paths, 12, order=-70, speed=0.7, scale=1,
                    trans_H=1.5, trans_V=0.5, transparency=0.9),
            spawner("Spawner_Cloud", "CloudsLow", (-5, 2.9), cloud_paths, 12, order=-71, speed=0.5, scale=0.7,
                    trans_H=1.5, trans_V=0.4, transparency=0.75),
            spawner("Spawner_Land", "Roadside", (-14, -1.78), prop_paths, 6, order=-45, speed=9, scale=1,
                    level=0, Auto_scale=0.6),
            spawner("Spawner_Land", "Backfield", (-14, -0.35), prop_paths, 5, order=-55, speed=9, scale=1,
                    level=1, Auto_scale=0.6),
            {"name": "Destructor", "position": [15, 0], "components": [
                {"type": "Destructor"}, {"type": "BoxCollider2D", "isTrigger": True, "size": [1, 20]}]},
        ]
        write("templates/world/%s.json" % name, {"name": name, "children": children},
              "The %s world: sky, endless layers scrolling with the car, clouds and roadside pieces drifting "
              "past, and the zone that removes them." % name.lower())


# ---- the level scene ----------------------------------------------------------------------

def exists(path):
    return os.path.exists(os.path.join(ROOT, path))


def rect(anchor, position, size, pivot=None):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "pivot": list(pivot or (0.5, 0.5)), "size": list(size)}, list(position)


def ui(name, anchor, position, size, components=(), children=(), pivot=None, active=True):
    rt, pos = rect(anchor, position, size, pivot)
    o = {"name": name, "position": pos, "components": [rt] + list(components)}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    return o


def stretch(name, components=(), children=(), active=True):
    o = {"name": name, "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                       "pivot": [0.5, 0.5], "size": [0, 0]}] + list(components)}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    return o


def image(color="#ffffff", sprite_path=None, raycast=False, stretch=False):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite_path and exists(sprite_path):
        c["sprite"] = sprite_path
        c["preserveAspect"] = not stretch
    return c


def text(value, size=40, color="#ffffff", bold=False, align="MiddleCenter"):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align,
            "font": "fonts/InterfaceBold.json" if bold else "fonts/Interface.json"}


HUD = "sprites/hud/"
# The touch pads are world areas read through the camera, so a camera shake (dynamite, rockets)
# moves them under the HUD by up to a quarter unit: controls keep that far from the pads' edges.
SHAKE = 25  # canvas units
# The ability buttons sit at the bottom centre, anchored to the screen's centre line so they keep
# their world x at every ratio: wholly between world x -1 and 3.8, in neither touch pad.
ABILITY_SIZE, ABILITY_GAP = 130, 14
ABILITY_COLUMNS = [-100 + (480 - 3 * ABILITY_SIZE - 2 * ABILITY_GAP) / 2 + ABILITY_SIZE / 2 + i * (ABILITY_SIZE + ABILITY_GAP)
                   for i in range(3)]  # centres, canvas units right of the centre line (1 unit = 100)
ABILITY_ROWS = [240, 90]  # centres above the bottom edge
assert ABILITY_COLUMNS[0] - ABILITY_SIZE / 2 >= -100 + SHAKE and ABILITY_COLUMNS[2] + ABILITY_SIZE / 2 <= 380 - SHAKE
FIRE_AT, FIRE_SIZE = (-180, 105), 180  # from the bottom right corner
assert FIRE_AT[1] + FIRE_SIZE / 2 <= 220 - SHAKE
ABILITIES = [  # button field, label, icon, handler, position in the 2 x 3 block
    ("dbutton", "Dynamite", "dynamite", "Dynamite", (ABILITY_COLUMNS[0], ABILITY_ROWS[0])),
    ("flbutton", "FlashBang", "flashbang", "FlashBang", (ABILITY_COLUMNS[1], ABILITY_ROWS[0])),
    ("tbutton", "Turret", "turret", "Turret", (ABILITY_COLUMNS[2], ABILITY_ROWS[0])),
    ("nbutton", "Nitro", "nitro", "Nitro", (ABILITY_COLUMNS[0], ABILITY_ROWS[1])),
    ("sbutton", "Shield", "shield", "takeShield", (ABILITY_COLUMNS[1], ABILITY_ROWS[1])),
    ("mbutton", "Medkit", "medkit", "Med", (ABILITY_COLUMNS[2], ABILITY_ROWS[1])),
]
ABILITY_COLOURS = {"dynamite": "#e8412c", "flashbang": "#f5f5f5", "turret": "#2d7de0", "nitro": "#f29a1f",
                   "shield": "#27b56b", "medkit": "#e84393"}


# Hints: the key and the pad button that work each control, shown while the last input came from
# them (the DeviceHint behaviour hides them on touch). Small dark tags with the accent text.
HINTS = {  # control: (keys, pad)
    "Accelerate": ("← / A", "RT"), "Brake": ("→ / D", "LT"), "Fire": ("Space / J", "A / RB"),
    "Dynamite": ("1", "X"), "FlashBang": ("2", "Y"), "Turret": ("3", "B"), "Nitro": ("4", "LB"),
    "Shield": ("5", "D↑"), "Medkit": ("6", "D↓"), "Pause": ("Esc / P", "Start"),
}


def hint(control, anchor, at, width=None):
    keys, pad = HINTS[control]
    width = width or max(64, 22 * max(len(keys), len(pad)) + 24)
    return ui("Hint", anchor, at, (width, 46), [image(PANEL), {"type": "DeviceHint", "keys": keys, "pad": pad}], [
        ui("Label", (0.5, 0.5), (0, 0), (width, 46), [text("", 30, MARK, bold=True)])])


def ability_button(label, icon, handler, at):
    return ui(label + "Button", (0.5, 0), at, (ABILITY_SIZE, ABILITY_SIZE), [
        image("#ffffff", HUD + "ability_" + icon + ".svg", raycast=True),
        {"type": "Button", "onClick": [{"target": "GameController", "component": "GameplayManager",
                                         "operation": handler}]},
        {"type": "Buttons"}], [
        # A dark tag inside the button's corner, wide enough for "999+" (larger stocks say so).
        ui("Counter", (1, 0), (-46, 26), (84, 44), [image(PANEL)], [
            ui("Label", (0.5, 0.5), (0, 0), (84, 44), [text("0", 30, "#f2d04b", bold=True)])]),
        hint(label, (0, 1), (30, -20), width=64)])


OUTLINE = "#1d1b24"
PANEL = "#1d1b24e6"
MARK = "#f2d04b"
# The end panels' and pause menus' texts; the Persian panels are the English ones mirrored.
PANEL_TEXTS = {
    False: {"victory": "Victory!", "defeat": "Defeat", "coins": "Coins earned", "double": "Double coins",
            "ad": "Watch an ad", "replay": "Replay", "retry": "Retry", "levels": "Levels", "continue": "Continue",
            "paused": "Paused", "resume": "Continue", "restart": "Restart", "exit": "Exit",
            "destroyed": "Your car was destroyed", "escaped": "The enemy got away"},
    True: {"victory": "پیروزی", "defeat": "شکست", "coins": "سکه", "double": "دوبرابر کن",
           "ad": "با دیدن تبلیغ", "replay": "شروع دوباره", "retry": "شروع دوباره", "levels": "مراحل",
           "continue": "ادامه", "paused": "توقف", "resume": "ادامه", "restart": "شروع دوباره", "exit": "خروج",
           "destroyed": "خودرو نابود شد", "escaped": "دشمن فرار کرد"},
}


def call(component, target, operation):
    return {"target": target, "component": component, "operation": operation}


def panel_button(name, label, handler, at, size=(300, 110), sub=None, font=44, default=False):
    """A panel's button; default: where the focus starts when a key or pad first shows it."""
    children = [ui("Label", (0.5, 0.5), (0, 20 if sub else 4), size, [text(label, font, OUTLINE, bold=True)])]
    if sub:
        children.append(ui("Sub", (0.5, 0.5), (0, -30), size, [text(sub, 30, OUTLINE)]))
    b = {"type": "Button", "onClick": [handler]}
    if default:
        b["isDefault"] = True
    return ui(name, (0.5, 0), at, size, [image("#ffffff", HUD + "button_normal.svg", raycast=True, stretch=True), b],
              children)


def end_panel(name, won, persian):
    """A victory or defeat panel: the title, the coins earned, the double-coins button (a rewarded
    ad) and the ways out: replay, levels and continue after a win; retry and levels after a loss."""
    t = PANEL_TEXTS[persian]
    side = -1 if persian else 1  # the Persian panel is the English one mirrored
    start = "MiddleRight" if persian else "MiddleLeft"
    kind = "VictoryPanel" if won else "DefeatPanel"
    path = "Canvas/" + name
    on = lambda op: call(kind, path, op)
    if won:
        exits = [("Replay", t["replay"], "restart"), ("Levels", t["levels"], "goToLevelSelect"),
                 ("Continue", t["continue"], "continueLevel")]
    else:
        exits = [("Retry", t["retry"], "restart"), ("Levels", t["levels"], "goToLevelSelect")]
    gap = 340 if won else 360
    first = -gap * (len(exits) - 1) / 2
    # The focus starts on the way on: Continue after a win, Retry after a loss.
    row = [panel_button(key, label, on(op), (side * (first + k * gap), 110), default=k == (len(exits) - 1 if won else 0))
           for k, (key, label, op) in enumerate(exits)]
    # A defeat says why, on the title's row at its far end: one of the two lines shows.
    end = "MiddleLeft" if persian else "MiddleRight"
    reasons = [] if won else [ui("Reason", (0.5, 1), (0, -100), (940, 120), [], [
        ui(key.capitalize(), (0.5, 0.5), (0, 0), (940, 120), [text(t[key], 44, "#ffffff", align=end)], active=False)
        for key in ("destroyed", "escaped")])]
    panel = ui("Panel", (0.5, 0.5), (0, 0), (1100, 700), [image(PANEL)], [
        ui("Title", (0.5, 1), (0, -100), (940, 120), [text(t["victory" if won else "defeat"], 96,
                                                           MARK if won else "#e8412c", bold=True, align=start)])] + reasons + [
        ui("Accent", (0.5, 1), (0, -170), (940, 6), [image(MARK)]),
        ui("CoinsLabel", (0.5, 0.5), (side * -230, 90), (480, 80), [text(t["coins"], 52, "#ffffff", align=start)]),
        ui("CoinIcon", (0.5, 0.5), (side * 110, 90), (76, 76), [image("#ffffff", HUD + "coin.svg")]),
        ui("CoinsValue", (0.5, 0.5), (side * 300, 90), (260, 90), [text("+ 0", 64, MARK, bold=True, align=start)]),
        panel_button("DoubleCoins", t["double"] + "  \u2066×2\u2069", on("doubleCoin"), (0, 250), (560, 140), t["ad"]),
    ] + row)
    fields = {"type": kind, "doubleCoinButton": path + "/Panel/DoubleCoins", "cointext": path + "/Panel/CoinsValue"}
    if not won:
        fields["restartButton"] = path + "/Panel/Retry"
        fields["destroyedReason"] = path + "/Panel/Reason/Destroyed"
        fields["escapedReason"] = path + "/Panel/Reason/Escaped"
    return stretch(name, [image("#00000099", raycast=True), fields], [panel], active=False)


def pause_menu(name, persian):
    """The pause menu: continue, restart and exit under the title, over a dim backdrop."""
    t = PANEL_TEXTS[persian]
    on = lambda op: call("PauseMenu", "Canvas/PauseButton", op)
    buttons = [("Continue", t["resume"], "continueBtn"), ("Restart", t["restart"], "restart"),
               ("Exit", t["exit"], "exitGame")]
    rows = [panel_button(key, label, on(op), (0, 370 - k * 140), (520, 115), font=48, default=k == 0)
            for k, (key, label, op) in enumerate(buttons)]
    return stretch(name, [image("#00000099", raycast=True)], [
        ui("Panel", (0.5, 0.5), (0, 0), (1100, 700), [image(PANEL)], [
            ui("Title", (0.5, 1), (0, -100), (940, 120),
               [text(t["paused"], 96, MARK, bold=True, align="MiddleRight" if persian else "MiddleLeft")]),
            ui("Accent", (0.5, 1), (0, -170), (940, 6), [image(MARK)])] + rows)], active=False)


def tutorial_panel(name, message):
    # 1200 wide fits the narrowest screen (4:3 is 1440 canvas units wide); the text wraps to three
    # lines: the controls, then the six ability buttons by the names the shop gives them, in the
    # order the two rows read in each language.
    return ui(name, (0.5, 0.5), (0, 120), (1200, 340), [image("#1d1b24e6")], [
        ui("Text", (0.5, 0.5), (0, 0), (1120, 300), [text(message, 42)])], active=False)


def level_scene():
    hud = "Canvas/"
    canvas_children = [
        # Health bar top left: child 0 is the fill the bar scales.
        ui("HealthBar", (0, 1), (110, -40), (480, 36), [image("#ffffff", HUD + "healthbar_frame.svg"),
                                                          {"type": "HealthBar", "isPlayerHB": True}], [
            ui("Fill", (0, 0.5), (6, 0), (468, 24), [image("#ffffff", HUD + "healthbar_fill.svg", stretch=True)],
               pivot=(0, 0.5)),
            ui("CarIcon", (0, 0.5), (-54, 0), (96, 52), [image("#ffffff", HUD + "car_icon.svg")])],
           pivot=(0, 1)),
        # Touch pads: faint chevrons where the fingers go, each on its own screen edge and wholly
        # inside its pad at every ratio (the brake mark's left edge stays right of world x 3.8 even
        # on a 4:3 screen, whose right edge is x 7.2).
        ui("Accelerate", (0, 0.5), (330, 60), (420, 420), [image("#ffffff40", HUD + "accelerate.svg"),
                                                           {"type": "BoxCollider2D", "size": [420, 420]}],
           [hint("Accelerate", (0.5, 1), (0, -10))]),
        ui("Brake", (1, 0.5), (-180, 80), (300, 300), [image("#ffffff40", HUD + "brake.svg"),
                                                       {"type": "BoxCollider2D", "size": [300, 300]}],
           # Its hint above the mark: below it the hint met the gunner, who stands near the right
           # edge on a 4:3 screen.
           [hint("Brake", (0.5, 1), (0, -10))]),
        # Fire in the bottom right corner, wholly below the brake pad (world y -3.2, canvas y 220,
        # less the shake): a thumb on its top edge must not brake too.
        ui("Fire", (1, 0), FIRE_AT, (FIRE_SIZE, FIRE_SIZE), [image("#ffffff", HUD + "fire_button.svg"),
                                                             {"type": "BoxCollider2D", "size": [FIRE_SIZE, FIRE_SIZE]}],
           [hint("Fire", (0.5, 1), (0, 0))]),
    ]
    canvas_children += [ability_button(label, icon, handler, at) for (_f, label, icon, handler, at) in ABILITIES]
    canvas_children += [
        ui("EnemyIndicator", (0, 0.5), (100, 40), (140, 90), [
            image("#e8412c", HUD + "enemy_arrow.svg"),
            {"type": "Animator", "controller": "anim/hud/indicator.controller.json"}], [
            ui("Gap", (0.5, 0.5), (150, 0), (160, 56), [], [
                ui("Text", (0.5, 0.5), (0, 0), (160, 56), [text("0", 48, "#ffffff", bold=True, align="MiddleLeft")])])]),
        # Beside the gunner, who stands at a fixed world point: anchored to the centre line so it
        # stays with him at every ratio.
        ui("ReloadIndicator", (0.5, 0), (640, 620), (90, 90), [
            image("#f2d04b", HUD + "reload.svg"),
            {"type": "Animator", "controller": "anim/hud/reload.controller.json"}], active=False),
        # One panel per language; the controller shows the one of the player's language.
        stretch("Tutorial", [image("#00000066")], [
            tutorial_panel("English", "Hold the left side to speed up, the right side to brake, FIRE to shoot. "
                                      "The round buttons below: Dynamite, FlashBang, Turret, Nitro, Shield, Medkit."),
            tutorial_panel("Persian", "برای شتاب سمت چپ، برای ترمز سمت راست و برای شلیک دکمه آتش را نگه دارید. "
                                      "دکمه‌های گرد پایین صفحه را بزنید: برجک، نارنجک نور، دینامیت، جعبه کمک، سپر، نیترو.")],
            active=False),
        # The pause button top right, anchored to that corner. Its collider makes a finger on it
        # the button's, not the brake pad's it sits in.
        ui("PauseButton", (1, 1), (-90, -80), (110, 110), [
            image("#ffffff", HUD + "pause.svg", raycast=True),
            {"type": "Button", "onClick": [call("PauseMenu", "Canvas/PauseButton", "openPauseMenu")]},
            {"type": "BoxCollider2D", "size": [110, 110]},
            {"type": "PauseMenu", "perpauseMenu": hud + "PausePersian", "enpauseMenu": hud + "PauseEnglish"}],
           [hint("Pause", (0.5, 0), (-40, -30))]),
        pause_menu("PauseEnglish", False),
        pause_menu("PausePersian", True),
        end_panel("VictoryEnglish", True, False),
        end_panel("VictoryPersian", True, True),
        end_panel("DefeatEnglish", False, False),
        end_panel("DefeatPersian", False, True),
        stretch("Loading", [image("#1d1b24")], [
            ui("Text", (0.5, 0.5), (0, 0), (800, 100), [text("Loading…", 64, "#f2d04b", bold=True)])],
            active=False),
    ]
    hud = "Canvas/"
    controller = {
        "type": "GameplayManager", "idealSpeed": 10, "popDmg": "templates/hud/PopDmg.json",
        "audioOutput": "sounds/GameMixer.mixer.json#Effects",
        "fbutton": hud + "Fire", "abutton": hud + "Accelerate", "bbutton": hud + "Brake",
        "perVic": hud + "VictoryPersian", "enVic": hud + "VictoryEnglish",
        "perDef": hud + "DefeatPersian", "enDef": hud + "DefeatEnglish",
        "reloadIndicator": hud + "ReloadIndicator", "enemyIndicator": hud + "EnemyIndicator",
        "loadingScreen": hud + "Loading", "tutPanels": hud + "Tutorial", "healthBar": hud + "HealthBar",
    }
    for (field, label, _icon, _h, _at) in ABILITIES:
        controller[field] = hud + label + "Button"
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
            {"type": "Camera", "backgroundColor": "#8fd3ff"},
            {"type": "Animator", "controller": "anim/camera.controller.json"}], "children": [
            {"name": "Flash", "position": [0, 0, 10], "components": [
                {"type": "SpriteRenderer", "color": "#ffffff00", "sortingOrder": 1000, "size": [40, 24]}]}]},
        {"name": "GameController", "tag": "GameController", "position": [5.5, -1.76, 0],
         "components": [controller]},
        {"name": "AudioManager", "tag": "AudioManager", "components": [{"type": "AudioManager", "sounds": [
            {"name": n, "clip": c, "vol": v, "loop": False} for (n, c, v) in [
                ("Button", "sounds/Button.ogg", 0.8), ("Hit", "sounds/Hit.ogg", 0.8),
                ("Shoot", "sounds/Shoot.ogg", 0.6), ("Launcher", "sounds/Launcher.ogg", 0.8),
                ("Throw", "sounds/Throw.ogg", 0.7), ("ThrowingDynamite", "sounds/ThrowingDynamite.ogg", 0.8),
                ("Dynamite", "sounds/Dynamite.ogg", 1.0), ("FlashBang", "sounds/FlashBang.ogg", 1.0),
                ("Death", "sounds/Death.ogg", 1.0)]]}]},
    ]
    # The drops of destroyed enemies fly to the ability buttons.
    rewards = {"type": "RewardSystem", "pop": "templates/weapons/Pickup.json"}
    for (field, label, icon, _h, _at) in ABILITIES:
        rewards[field] = hud + label + "Button"
        rewards["med" if icon == "medkit" else icon] = "sprites/pickups/%s.svg" % icon
    objects.append({"name": "Rewards", "components": [rewards]})
    objects.append({"name": "World", "components": [
        {"type": "LevelWorld", "worlds": ["templates/world/%s.json" % w[0] for w in WORLDS]}]})
    objects.append({"name": "Canvas", "components": [{"type": "Canvas"}], "children": canvas_children})
    write("scenes/GamePlay.json", {"objects": objects},
          "One level: the camera, the level controller, the scene's sounds, the scrolling world and the HUD.")
    widgets(object_paths(objects))
    write("anim/hud/popup.controller.json", {
        "parameters": [],
        "states": [{"name": "Rise", "clip": {"length": 0.25, "curves": [
            # The text child rises; the root stays where it was cloned, at the hit.
            {"path": "Text", "property": "position.y", "keys": [[0, 0], [0.25, 0.35]]}]}}],
    }, "The damage pop-up drifts up from the hit while it shows.")
    write("templates/hud/PopDmg.json", {
        "name": "PopDmg", "components": [{"type": "Animator", "controller": "anim/hud/popup.controller.json"}],
        "children": [{"name": "Text", "components": [
            {"type": "TextMesh", "text": "0", "color": "#f2d04b", "characterSize": 0.6,
             "font": "fonts/InterfaceBold.json", "sortingOrder": 40}]}]},
        "The damage pop-up: child 0 shows the damage as a whole number.")


def widgets(paths):
    """game/data/LevelWidgets.hpp: the level's HUD and panels by name, for the bot, the app and the tests."""
    hud = [(camel(name), "Canvas/" + name) for name in
           ("HealthBar", "Accelerate", "Brake", "Fire", "EnemyIndicator", "ReloadIndicator", "Tutorial",
            "PauseButton")] + [(camel(label + "Button"), "Canvas/%sButton" % label) for (_f, label, *_r) in ABILITIES]
    panels = lambda children: [(camel(c), c) for c in ["Panel"] + ["Panel/" + b for b in children]]
    write_widgets(
        os.path.join(ROOT, ".."), "game/data/LevelWidgets.hpp", "make_level_content.py",
        "The level's widgets by name: the HUD, the pause menu and the end panels.", {"GamePlay": paths}, [
            ("names", "level", "GamePlay", "GamePlay: the HUD.", hud),
            ("panels", "PauseWidgets", "pause", "GamePlay", "The pause menu, English then Persian (pause[persian]).",
             ["Canvas/PauseEnglish", "Canvas/PausePersian"], panels(["Continue", "Restart", "Exit"])),
            ("panels", "VictoryWidgets", "victory", "GamePlay", "The victory panel, English then Persian.",
             ["Canvas/VictoryEnglish", "Canvas/VictoryPersian"],
             panels(["Title", "DoubleCoins", "CoinsValue", "Replay", "Levels", "Continue"])),
            ("panels", "DefeatWidgets", "defeat", "GamePlay", "The defeat panel, English then Persian.",
             ["Canvas/DefeatEnglish", "Canvas/DefeatPersian"],
             panels(["Title", "DoubleCoins", "CoinsValue", "Retry", "Levels", "Reason/Destroyed", "Reason/Escaped"])),
        ], "levelWidgets")


# Per weapon (by gun_id): tracer speed in units per second, tint, length. The shotgun (1) fires
# blasts, written with the other weapons' effects by make_projectile_content.py.
BULLETS = {0: (38, "#fff2b0", 1.0), 2: (45, "#fff6d0", 0.8), 3: (40, "#ffe9a0", 1.1),
           4: (48, "#ffcf6a", 0.9), 5: (60, "#e8f4ff", 1.6)}


def bullets():
    for i, (speed, tint, length) in BULLETS.items():
        write("templates/bullets/Bullet%d.json" % i, {"name": "Bullet%d" % i, "components": [
            {"type": "Basic_Bullet", "speed": speed}], "children": [
            {"name": "Tracer", "scale": [length, 1], "components": [
                {"type": "SpriteRenderer", "sprite": "sprites/gunner/tracer.svg", "color": tint + "ff",
                 "sortingOrder": 19}]}]},
            "The bullet of weapon %d: a tracer flying to its aim point." % i)


def main():
    bullets()
    # Every car's gunner stands at the same x in the car (the intro rolls him in with the car).
    controllers(local(CARS[0][1][0], 0, 320, 130)[0])
    worlds()
    for i, (folder, feet, lamp, exhaust) in enumerate(CARS):
        write("templates/cars/Car%d.json" % i, car_template(i, folder, feet, lamp, exhaust),
              "Player car %d (%s): body, wheels, burnouts, lamp, smoke, shield, nitro, medkit, wreck, "
              "explosion, damage overlays, turret and the gunner with one gun per weapon." % (i, folder))
    level_scene()


if __name__ == "__main__":
    main()
