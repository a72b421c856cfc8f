#!/usr/bin/env python3
"""Writes the seven enemy vehicle templates (content/templates/enemies/) and their animator
controllers (content/anim/enemies/): body, wheels, gunner figures, health bar, explosion, smoke,
the vehicle's own sounds and the death animation. Run it again after changing the enemy art (it
reads the attach points written into the sprites) or the numbers below.

    python3 tools/make_enemy_content.py
"""
import os

import contentkit
from contentkit import generated_header, points, write_json

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
PPU = 100.0
VEHICLE_LAYER = 8  # the collision layer of the vehicles' boxes; make_projectile_content.py aims missiles at it
SPR = "sprites/enemies/"

# class, sprite folder, initialY, speed, maxhealth, dmg, and what makes each kind play differently:
#   the car is the plain first foe; the motorcycle is fast and fragile; the launcher pickups are
#   sturdy, hit hard and hold the player's cruise: their rockets ride on the vehicle, so only a car
#   keeping pace is where a rocket comes down (a car closing in at cruise would see them all fly
#   over it); the armed pickup adds a rifleman; the jeep keeps pace with a machine gun;
#   the SUV is as fast as the player's cruise with a sniper; the van is the slow tank of the set.
KINDS = [
    ("EnCar", "car", -1.78, 9.0, 60, 10),
    ("MotorCycle", "motorcycle", -1.86, 11.0, 40, 8),
    ("EnPickup", "pickup_launcher", -1.68, 10.0, 90, 24),
    ("EnPickupLvl3", "pickup_armed", -1.68, 10.0, 120, 16),
    ("En_Jeep", "jeep", -1.70, 9.5, 100, 10),
    ("En_Suv", "suv", -1.60, 10.0, 130, 30),
    ("En_Van", "van", -1.55, 7.5, 170, 20),
]

# The bosses, one per world, each over a kind's behaviour: name, class, sprite folder (under
# sprites/bosses/), initialY, speed, maxhealth, dmg and each gunner's firing frames (a projectile
# at each; the kind's own are one shot a cycle). The war rig outruns the player's cruise and fires
# a shotgun burst of three with two grenades; the half-track holds pace and launches a pair of
# rockets with a rifleman's burst of three; the limousine is the fastest, its sniper a double tap.
# Hit points: about a minute of fire from the car a player has at the end of the boss's world.
# "RiflemanDmg" is the damage of each of the half-track rifleman's bullets (the armed pickup's deal
# RIFLEMAN_DMG).
BOSSES = [
    ("WarRig", "En_Van", "war_rig", -1.30, 10.5, 2200, 35,
     {"Shotgunner": (0.05, 0.3, 0.55), "Grenadier": (0.1, 0.5)}),
    ("HalfTrack", "EnPickupLvl3", "half_track", -1.40, 10.0, 5000, 90,
     {"Launcher": (0.12, 0.52), "Rifleman": (0.05, 0.15, 0.25), "RiflemanDmg": 12}),
    ("Limousine", "En_Suv", "limousine", -1.55, 11.5, 8000, 140, {"Sniper": (0.05, 0.3)}),
]
RIFLEMAN_DMG = 4
BOSS_SPR = "sprites/bosses/"
BOSS_ANIM = "anim/bosses/"
BOSS_BAR_SCALE = (1.8, 1.6)
BADGE_UNITS = 0.5  # the boss mark's height on screen, in units

# Sorting orders: gunners standing in a hatch or bed are drawn behind the body.
ORDER_BEHIND, ORDER_BODY, ORDER_WHEEL, ORDER_FRONT, ORDER_BAR, ORDER_FX = 17, 20, 21, 23, 30, 32


def write(path, data, comment):
    write_json(ROOT, path, data, generated_header(comment, "make_enemy_content.py"))


def svg_info(path):
    return contentkit.svg_info(ROOT, path)



def rel(p, origin):
    """Pixel p of a picture, relative to pixel origin of the same picture, in units (y up)."""
    return [round((p[0] - origin[0]) / PPU, 3), round((origin[1] - p[1]) / PPU, 3)]


def centre_from(w, h, origin):
    return rel((w / 2, h / 2), origin)


def sprite(name, path, order, position=(0, 0), active=True, color=None, children=None, extra=None):
    comp = {"type": "SpriteRenderer", "sprite": path, "sortingOrder": order}
    if color:
        comp["color"] = color
    o = {"name": name, "position": list(position), "components": [comp] + (extra or [])}
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o


def particles(name, position, order, **settings):
    comp = {"type": "ParticleSystem", "playOnAwake": False, "sortingOrder": order}
    comp.update(settings)
    return {"name": name, "position": list(position), "components": [comp]}


# ---- gunner figures -----------------------------------------------------------------------

BODY_W, BODY_H = 56, 76
NECK, SHOULDER = (24, 2), (24, 10)


def muzzle_flash(at):
    fw, fh, _ = svg_info(SPR + "muzzle_flash.svg")
    # Its left middle (2,20) sits on the muzzle.
    return sprite("Flash", SPR + "muzzle_flash.svg", ORDER_FX, [at[0] + round((fw / 2 - 2) / PPU, 3),
                                                                at[1] + round((20 - fh / 2) / PPU, 3)], active=False)


def held_weapon(kind, order):
    """Arms holding the weapon: pivot at the shoulder, muzzle child with its flash."""
    path = SPR + "gunners/%s_arms.svg" % kind
    w, h, note = svg_info(path)
    shoulder, muzzle = points(note)[:2]
    m = rel(muzzle, shoulder)
    return {"name": "Arms", "position": rel(SHOULDER, ORIGIN_FEET), "children": [
        sprite("Sprite", path, order + 2, centre_from(w, h, shoulder)),
        {"name": "Muzzle", "position": m}, muzzle_flash(m)]}


ORIGIN_FEET = (BODY_W / 2, BODY_H)


def figure(name, kind, at, order, controller, origin=ORIGIN_FEET, head=None, arms=None, gunner=None):
    """A gunner standing (or seated) with its origin on the vehicle's attach point."""
    head_path = SPR + "gunners/%s.svg" % (head or kind + "_head")
    hw, hh, _ = svg_info(head_path)
    neck = rel(NECK, origin)
    head_pos = [round(neck[0] + (hw / 2 - 22) / PPU, 3), round(neck[1] + (40 - hh / 2) / PPU, 3)]
    children = [
        sprite("Torso", SPR + "gunners/%s_body.svg" % kind, order, centre_from(BODY_W, BODY_H, origin)),
        sprite("Head", head_path, order + 1, head_pos),
    ]
    children.append(arms if arms is not None else held_weapon(kind, order))
    comps = [{"type": "Animator", "controller": controller}]
    if gunner:
        comps.append(gunner)
    return {"name": name, "position": list(at), "components": comps, "children": children}


def machine_gunner(at, order, controller, gunner):
    gw, gh, _ = svg_info(SPR + "gunners/machine_gunner_gun.svg")
    aw, ah, _ = svg_info(SPR + "gunners/machine_gunner_arm.svg")
    mount = rel((BODY_W / 2 + 20, 30), ORIGIN_FEET)  # the gun's mount in front of his chest
    muzzle = rel((108, 16), (34, 58))
    arms = {"name": "Arms", "children": [
        sprite("Sprite", SPR + "gunners/machine_gunner_gun.svg", order + 2, centre_from(gw, gh, (34, 58))),
        {"name": "Muzzle", "position": muzzle}, muzzle_flash(muzzle),
        sprite("Arm", SPR + "gunners/machine_gunner_arm.svg", order + 3,
               [round(rel(SHOULDER, ORIGIN_FEET)[0] - mount[0] + (aw / 2 - 6) / PPU, 3),
                round(rel(SHOULDER, ORIGIN_FEET)[1] - mount[1] + (6 - ah / 2) / PPU, 3)])]}
    # "Aim" is swung towards the player's car by the gunner; the animation recoils "Arms" inside it.
    aim = {"name": "Aim", "position": mount, "children": [arms]}
    return figure("Shooter", "machine_gunner", at, order, controller, arms=aim, gunner=gunner)


def grenadier(at, order, controller, gunner):
    tw, th, _ = svg_info(SPR + "gunners/grenadier_arm_throw.svg")
    fw, fh, _ = svg_info(SPR + "gunners/grenadier_arm.svg")
    arms = {"name": "Arms", "position": rel(SHOULDER, ORIGIN_FEET), "children": [
        sprite("Sprite", SPR + "gunners/grenadier_arm_throw.svg", order + 2, centre_from(tw, th, (40, 46))),
        {"name": "Muzzle", "position": rel((14, 14), (40, 46))},
        sprite("Free", SPR + "gunners/grenadier_arm.svg", order - 1, centre_from(fw, fh, (6, 6)))]}
    return figure("Grenader", "grenadier", at, order, controller, arms=arms, gunner=gunner)


def recoil(shots):
    """The weapon kicks up at every shot and settles."""
    keys = [[0, 0]]
    for t in shots:
        keys += [[round(t, 3), 9], [round(t + 0.08, 3), 2]]
    keys.append([round(max(0.3, max(shots) + 0.2), 3), 0])
    return keys


def flashes(shots):
    """The muzzle flash shows for a few frames from every shot."""
    keys = []
    for t in shots:
        keys += [[round(max(0, t - 0.04), 3), True], [round(t + 0.04, 3), False]]
    return keys


def gunner_controller(name, fire, extra_triggers=(), pain=False, comment="", flash=True, shots=(0.05,),
                      fire_events=(), arms="Arms", stun_events=(), flinch_events=(), folder="anim/enemies/"):
    """shots: the frames of the firing animation that release a projectile; the other event lists
    add (time, function) calls to the firing, stunned and flinch animations."""
    # FlashBang is the stun pose; HoldFire is set while a stun also holds the figure's fire. Once an
    # overlapping stun's first part is over the pose stays but the figure fires from it again.
    params = [{"name": fire, "type": "trigger"}, {"name": "Hit", "type": "trigger"},
              {"name": "Dynamite", "type": "trigger"}, {"name": "FlashBang", "type": "bool"},
              {"name": "HoldFire", "type": "bool"}]
    params += [{"name": t, "type": "trigger"} for t in extra_triggers]
    if pain:
        params.append({"name": "Pain", "type": "bool"})
    flinch = {"length": 0.35, "curves": [
        {"property": "rotation", "keys": [[0, 0], [0.08, 14], [0.35, 0]]},
        {"path": "Head", "property": "position.x", "keys": [[0, 0], [0.08, -0.05], [0.35, 0]]}]}
    if flinch_events:
        flinch["events"] = [{"time": t, "function": fn} for t, fn in flinch_events]
    fire_clip_events = sorted([{"time": t, "function": "shoot"} for t in shots] +
                              [{"time": t, "function": fn} for t, fn in fire_events], key=lambda e: e["time"])
    # A stun pose with events holds still instead of looping, so its events run once per stun.
    stunned = {"length": 0.8, "loop": not stun_events, "curves": [
        {"property": "rotation", "keys": [[0, 10], [0.4, 6], [0.8, 10]] if not stun_events else [[0, 0], [0.3, 10]]},
        {"path": arms, "property": "rotation", "keys": [[0, -35], [0.8, -35]]}]}
    if stun_events:
        stunned["events"] = [{"time": t, "function": fn} for t, fn in stun_events]
    states = [
        {"name": "Idle", "clip": {"length": 1.4, "loop": True, "curves": [
            {"path": arms, "property": "rotation", "keys": [[0, 0], [0.7, 2.5], [1.4, 0]]}]}},
        # The firing pose: recoil with a muzzle flash (the grenadier's arm swings through instead).
        {"name": "Fire", "clip": {"length": max(0.3, max(shots) + 0.2), "events": fire_clip_events, "curves": [
            {"path": arms, "property": "rotation", "keys": recoil(shots) if flash else [[0, 0], [0.1, -40], [0.3, 0]]}] + ([
            {"path": arms + "/Flash", "property": "active", "keys": flashes(shots)}] if flash else [])}},
        {"name": "Flinch", "clip": flinch},
        # Dazed by a flashbang: leaning back, weapon down, until the bool clears.
        {"name": "Stunned", "clip": stunned},
    ]
    transitions = [
        # A stun that holds fire takes the figure at once, in the middle of firing too.
        {"from": "any", "to": "Stunned", "conditions": [{"parameter": "FlashBang"}, {"parameter": "HoldFire"}],
         "canTransitionToSelf": False},
        {"from": "Idle", "to": "Stunned", "conditions": [{"parameter": "FlashBang"}]},
        {"from": "Stunned", "to": "Idle", "conditions": [{"parameter": "FlashBang", "is": False}]},
        {"from": "Stunned", "to": "Fire", "conditions": [{"parameter": fire}]},
        {"from": "Idle", "to": "Fire", "conditions": [{"parameter": fire}]},
        {"from": "Fire", "to": "Stunned", "exitTime": 1, "conditions": [{"parameter": "FlashBang"}]},
        {"from": "Fire", "to": "Idle", "exitTime": 1},
        {"from": "any", "to": "Flinch", "conditions": [{"parameter": "Hit"}]},
        {"from": "any", "to": "Flinch", "conditions": [{"parameter": "Dynamite"}]},
    ]
    transitions += [{"from": "any", "to": "Flinch", "conditions": [{"parameter": t}]} for t in extra_triggers]
    if pain:
        states.append({"name": "Pain", "clip": {"length": 1.0, "loop": True, "curves": [
            {"property": "rotation", "keys": [[0, 6], [0.5, 9], [1.0, 6]]}]}})
        transitions += [{"from": "Flinch", "to": "Pain", "exitTime": 1, "conditions": [{"parameter": "Pain"}]},
                        {"from": "Fire", "to": "Pain", "exitTime": 1, "conditions": [{"parameter": "Pain"}]},
                        {"from": "Idle", "to": "Pain", "conditions": [{"parameter": "Pain"}]},
                        {"from": "Pain", "to": "Stunned", "conditions": [{"parameter": "FlashBang"}]},
                        {"from": "Pain", "to": "Fire", "conditions": [{"parameter": fire}]}]
    transitions.append({"from": "Flinch", "to": "Idle", "exitTime": 1})
    path = folder + "gunner_%s.controller.json" % name
    write(path, {"parameters": params, "defaultState": "Idle", "states": states, "transitions": transitions},
          comment)
    return path


PROJ = "templates/projectiles/"


def dog_gunner(name):
    """The gunner a vehicle's own cycle fires (the motorcycle's pillion, the sedan's gunner)."""
    return {"type": "MotorCycle_Dog", "bullet": PROJ + "En_Bullet.json", "SpawnPoint": name + "/Arms/Muzzle",
            "audioManager": "Sounds"}


def loop_gunner(cls, spawn, projectile, **extra):
    g = {"type": cls, "bullet": PROJ + projectile, "spawnpoint": spawn, "audioManager": "Sounds"}
    g.update(extra)
    return g


# ---- vehicles -----------------------------------------------------------------------------

def vehicle_controller(cls, gunners, death_trigger, ram_trigger, wreck=True, folder="anim/enemies/"):
    params = [{"name": "Damage", "type": "trigger"}, {"name": death_trigger, "type": "trigger"}]
    if ram_trigger:
        params.append({"name": ram_trigger, "type": "trigger"})
    hull_flash = [{"path": "Hull", "property": c, "component": "SpriteRenderer",
                   "keys": [[0, 1], [0.05, 0.4], [0.22, 1]]} for c in ("color.g", "color.b")]
    if wreck:
        burnt = [{"path": "Hull/Wreck", "property": "active", "keys": [[0, False], [0.1, True]]}]
    else:  # the motorcycle: the rider is thrown off and the bike chars
        burnt = [{"path": "Hull/Driver", "property": "active", "keys": [[0, True], [0.1, False]]}] + [
            {"path": "Hull", "property": c, "component": "SpriteRenderer", "keys": [[0, 1], [0.3, 0.3]]}
            for c in ("color.r", "color.g", "color.b")]
    death_curves = burnt + [
        {"path": "HealthBar", "property": "active", "keys": [[0, True], [0.05, False]]},
        {"path": "Hull", "property": "rotation", "keys": [[0, 0], [0.15, -5], [0.45, 2], [0.7, 0]]},
        {"path": "Hull", "property": "position.y", "keys": [[0, 0], [0.15, 0.35], [0.45, 0]]},
    ]
    # The gunners are thrown off in the blast: they stop firing with the death.
    death_curves += [{"path": g, "property": "active", "keys": [[0, True], [0.1, False]]} for g in gunners]
    states = [
        {"name": "Drive", "clip": {"length": 0.6, "loop": True, "curves": [
            {"path": "Hull", "property": "position.y", "keys": [[0, 0], [0.3, 0.02], [0.6, 0]]}]}},
        {"name": "Damage", "clip": {"length": 0.22, "curves": hull_flash}},
        {"name": "Death", "clip": {"length": 3.0, "curves": death_curves, "events": [
            {"time": 0.7, "function": "stopMoving"}, {"time": 3.0, "function": "destroyobject"}]}},
    ]
    transitions = [
        {"from": "Drive", "to": "Damage", "conditions": [{"parameter": "Damage"}]},
        {"from": "Damage", "to": "Damage", "conditions": [{"parameter": "Damage"}]},
        {"from": "Damage", "to": "Drive", "exitTime": 1},
        {"from": "any", "to": "Death", "conditions": [{"parameter": death_trigger}], "canTransitionToSelf": False},
    ]
    if ram_trigger:
        states.append({"name": "Rammed", "clip": {"length": 0.4, "curves": [
            {"path": "Hull", "property": "rotation", "keys": [[0, 0], [0.1, -12], [0.4, 0]]}] + hull_flash}})
        transitions[:0] = [{"from": "Drive", "to": "Rammed", "conditions": [{"parameter": ram_trigger}]},
                           {"from": "Damage", "to": "Rammed", "conditions": [{"parameter": ram_trigger}]}]
        transitions.append({"from": "Rammed", "to": "Drive", "exitTime": 1})
    path = folder + "%s.controller.json" % cls
    write(path, {"parameters": params, "defaultState": "Drive", "states": states, "transitions": transitions},
          "The %s: a bounce while driving, a red flash when hit, and the death: the wreck shows, the "
          "gunners go, the vehicle stops and is removed." % cls)
    return path


WHEELS = "anim/enemies/wheels.controller.json"


def wheels_controller():
    write(WHEELS, {"parameters": [], "states": [{"name": "Spin", "loop": True, "clip": {
        "length": 0.18, "loop": True, "curves": [
            {"path": "Front", "property": "rotation", "keys": [[0, 0], [0.18, 360]]},
            {"path": "Rear", "property": "rotation", "keys": [[0, 0], [0.18, 360]]}]}}]},
          "An enemy's wheels turn; the vehicles face left, so they spin anticlockwise.")


def health_bar(top, boss=False):
    fw, fh, _ = svg_info(SPR + "healthbar_frame.svg")
    lw, lh, _ = svg_info(SPR + "healthbar_fill.svg")
    half = round(lw / 2 / PPU, 3)
    # Child 0 is the anchor at the fill's left end, so the bar empties towards the left.
    bar = {"name": "HealthBar", "position": [0, top], "components": [
        {"type": "HealthBar", "isPlayerHB": False}], "children": [
        {"name": "Anchor", "position": [-half, 0], "children": [
            sprite("Fill", SPR + "healthbar_fill.svg", ORDER_BAR + 1, [half, 0], color="#e8412c")]},
        sprite("Frame", SPR + "healthbar_frame.svg", ORDER_BAR)] + ([boss_badge(half)] if boss else [])}
    if boss:
        # A boss's bar is wider and taller and carries the boss mark at its left end.
        bar["scale"] = list(BOSS_BAR_SCALE)
    return bar


def boss_badge(half):
    bw, bh, _ = svg_info(BOSS_SPR + "badge.svg")
    # Drawn at the bar's own height whatever the bar's scale, just left of its frame.
    s = round(BADGE_UNITS / (bh / PPU) / BOSS_BAR_SCALE[1], 3)
    badge = sprite("Badge", BOSS_SPR + "badge.svg", ORDER_BAR + 2,
                   [round(-half - bw * s / 2 / PPU - 0.04, 3), 0])
    badge["scale"] = [round(s * BOSS_BAR_SCALE[1] / BOSS_BAR_SCALE[0], 3), s]
    return badge


def effects(w, h):
    return [
        particles("Explosion", [0, 0.1], ORDER_FX + 2, sprite="sprites/fx/explosion3.svg", looping=False,
                  duration=0.35, rateOverTime=0, bursts=[{"time": 0, "count": 36}], startLifetime=[0.45, 1.0],
                  startSpeed=[1.5, 5.5], spread=360, startSize=[0.5, 1.2], sizeOverLifetime=[1, 0.3],
                  startColor="#ffffffff", colorOverLifetime=["#ffffffff", "#ffffff00"], maxParticles=60),
        particles("Smoke", [round(-w / 2 / PPU + 0.6, 2), round(h / 2 / PPU - 0.2, 2)], ORDER_FX,
                  sprite="sprites/fx/smoke.svg", looping=True, rateOverTime=12, startLifetime=[0.9, 1.5],
                  startSpeed=[0.6, 1.2], direction=70, spread=40, startSize=[0.4, 0.7], sizeOverLifetime=[1, 2.4],
                  startColor="#4a454ecc", colorOverLifetime=["#ffffffff", "#ffffff00"], maxParticles=60),
        {"name": "Sounds", "components": [{"type": "AudioManager", "sounds": [
            {"name": "Idle", "clip": "sounds/Idle.wav", "vol": 0.25, "loop": True},
            {"name": "Hit", "clip": "sounds/Hit.ogg", "vol": 0.8, "loop": False},
            {"name": "Death", "clip": "sounds/Death.ogg", "vol": 1.0, "loop": False},
            # The gunners' weapons play on the vehicle's own sound manager.
            {"name": "Shoot", "clip": "sounds/Shoot.ogg", "vol": 0.6, "loop": False},
            {"name": "Launcher", "clip": "sounds/Launcher.ogg", "vol": 0.8, "loop": False},
            {"name": "Throw", "clip": "sounds/Throw.ogg", "vol": 0.7, "loop": False}]}]},
    ]


def vehicle(cls, folder, initial_y, speed, health, dmg, boss=None):
    """boss: for a boss over the kind cls, its name, the firing frames of each gunner and its world."""
    base = (BOSS_SPR if boss else SPR) + folder + "/"
    shots = (boss or {}).get("shots", {})
    gname = lambda g: boss["name"] + g if boss else g  # noqa: E731
    anim = BOSS_ANIM if boss else "anim/enemies/"
    w, h, note = svg_info(base + "body.svg")
    pts = points(note)
    centre = (w / 2, h / 2)
    here = lambda p: rel(p, centre)  # noqa: E731
    fields = {"type": cls, "initialY": initial_y, "speed": speed, "maxhealth": health, "dmg": dmg,
              "explosion": "Explosion", "smoke": "Smoke", "audioManager": "Sounds"}
    fields["progressBar" if cls == "MotorCycle" else "HealthBar"] = "HealthBar"
    hull_children = [sprite("Wreck", base + "wreck.svg", ORDER_BODY + 1, active=False)]
    gunners = []
    if cls == "MotorCycle":
        ww, wh, _ = svg_info(base + "wheel.svg")
        wheel_children = [sprite("Front", base + "wheel.svg", ORDER_WHEEL, here(pts[0])),
                          sprite("Rear", base + "wheel.svg", ORDER_WHEEL, here(pts[1]))]
        dw, dh, _ = svg_info(base + "driver.svg")
        driver = here(pts[2])
        hull_children = [sprite("Driver", base + "driver.svg", ORDER_BODY - 1,
                                [round(driver[0] + (dw / 2 - 36) / PPU, 3), round(driver[1] + (78 - dh / 2) / PPU, 3)])]
        ctrl = gunner_controller("MotorCycle", "Shot", extra_triggers=("Damage",), pain=True,
                                 comment="The motorcycle's pillion gunner: aims the pistol, fires, flinches, "
                                         "hunches in pain when the bike is nearly done, dazed by flashbangs.")
        gunners.append(figure("Dog", "motorcyclist", here(pts[3]), ORDER_BODY - 2, ctrl, origin=(24, 48),
                              gunner=dog_gunner("Dog")))
        fields["dog"] = "Dog"
    else:
        wheel_children = [sprite("Front", base + "wheel_front.svg", ORDER_WHEEL, here(pts[0])),
                          sprite("Rear", base + "wheel_rear.svg", ORDER_WHEEL, here(pts[1]))]
        feet = [here(p) for p in pts[2:]]
        if cls == "EnCar":
            ctrl = gunner_controller("EnCar", "Shoot", comment="The sedan's gunner, up through the sunroof.")
            gunners.append(figure("Dog", "rifleman", feet[0], ORDER_BEHIND, ctrl, gunner=dog_gunner("Dog")))
            fields["dog"] = "Dog"
        elif cls in ("EnPickup", "EnPickupLvl3"):
            # While the rocket leaves the tube a flashbang cannot stop the launch; a stun that came
            # meanwhile shows when the launch is done, and later ones stun it again.
            rockets = shots.get("Launcher", (0.12,))
            held = round(max(rockets) + 0.18, 3)
            ctrl = gunner_controller(gname("Launcher"), "Shoot", comment="The rocket launcher figure on a pickup's bed.",
                                     shots=rockets, fire_events=((0, "disableFlashBang"), (held, "enableFlashBang"),
                                                                 (held, "allowFlashBang")), folder=anim)
            lvl3 = cls == "EnPickupLvl3"
            gunners.append(figure("Launcher", "rocket_launcher", feet[0], ORDER_BEHIND, ctrl, gunner={
                "type": "EnPickup_Body", "Rocket": PROJ + "PickupRocket.json", "spawnpoint": "Launcher/Arms/Muzzle",
                "pickup": None if lvl3 else ".", "pickuplvl3": "." if lvl3 else None, "audio": "Sounds",
                "islvl3": lvl3}))
            fields["body"] = "Launcher"
            if cls == "EnPickupLvl3":
                ctrl = gunner_controller(gname("Rifleman"), "Shoot", comment="The armed pickup's rifleman.",
                                         shots=shots.get("Rifleman", (0.05,)), folder=anim)
                gunners.append(figure("Shooter", "rifleman", feet[1], ORDER_BEHIND - 4, ctrl, gunner={
                    "type": "EnPickup_Shooter", "bullet": PROJ + "En_Bullet.json",
                    "spawnpoint": "Shooter/Arms/Muzzle", "audio": "Sounds",
                    "dmg": shots.get("RiflemanDmg", RIFLEMAN_DMG)}))
                fields["shooter"] = "Shooter"
        elif cls == "En_Jeep":
            ctrl = gunner_controller("MachineGunner", "Shot", comment="The jeep's machine gunner: bursts of three.",
                                     shots=(0.05, 0.15, 0.25), arms="Aim/Arms")
            gunners.append(machine_gunner(feet[0], ORDER_BEHIND, ctrl, loop_gunner(
                "En_Jeep_Dog", "Shooter/Aim/Arms/Muzzle", "En_Bullet.json", gun="Shooter/Aim")))
            fields["shooter"] = "Shooter"
        elif cls == "En_Suv":
            # His face: confused from the start of a stun (the stun's end turns it back), surprised by
            # a blast for as long as he flinches.
            ctrl = gunner_controller(gname("Sniper"), "Shot", comment="The SUV's sniper in the roof hatch.",
                                     stun_events=((0, "confFace"),), shots=shots.get("Sniper", (0.05,)), folder=anim,
                                     flinch_events=((0, "dynamiteFace"), (0.33, "dynamiteFace")))
            faces = {k: SPR + "gunners/sniper_head_%s.svg" % k for k in ("normal", "confused", "surprised")}
            gunners.append(figure("Shooter", "sniper", feet[0], ORDER_BEHIND, ctrl, head="sniper_head_normal",
                                  gunner=loop_gunner("En_Suv_Sniper", "Shooter/Arms/Muzzle", "En_Bullet.json",
                                                     head="Shooter/Head", norm=faces["normal"],
                                                     confused=faces["confused"], surprised=faces["surprised"])))
            fields["shooter"] = "Shooter"
        elif cls == "En_Van":
            ctrl = gunner_controller(gname("Shotgunner"), "Shot", comment="The van's shotgunner in the side door.",
                                     shots=shots.get("Shotgunner", (0.05,)), folder=anim)
            gunners.append(figure("Shooter", "shotgunner", feet[0], ORDER_FRONT, ctrl, gunner=loop_gunner(
                "En_Van_Shotguner", "Shooter/Arms/Muzzle", "En_ShotgunBullet.json")))
            # The grenade leaves his hand at the top of the swing.
            ctrl = gunner_controller(gname("Grenadier"), "Shot", comment="The grenadier on the van's roof.",
                                     flash=False, shots=shots.get("Grenadier", (0.1,)), folder=anim)
            gunners.append(grenadier(feet[1], ORDER_FRONT, ctrl, loop_gunner(
                "En_VanGrenader", "Grenader/Arms/Muzzle", "VanGrenade.json")))
            fields["shooter"] = "Shooter"
            fields["grenader"] = "Grenader"
    top = max([h / 2 / PPU + 0.3] + [g["position"][1] + 1.15 for g in gunners])
    controller = vehicle_controller(boss["name"] if boss else cls, [g["name"] for g in gunners],
                                    "Die" if cls == "MotorCycle" else "Death", "Hit" if cls == "MotorCycle" else None,
                                    wreck=cls != "MotorCycle", folder=anim)
    return {
        "name": boss["name"] if boss else cls, "tag": "Enemy",
        "components": [
            fields,
            # Missiles find the vehicle by this box, on the layer only they look for.
            {"type": "BoxCollider2D", "isTrigger": True, "size": [round(w / PPU * 0.9, 2), round(h / PPU * 0.8, 2)],
             "layer": VEHICLE_LAYER},
            {"type": "Animator", "controller": controller},
        ],
        "children": [
            sprite("Hull", base + "body.svg", ORDER_BODY, children=hull_children),
            # What the player's car rams.
            {"name": "Bumper", "tag": "EnBody", "components": [
                {"type": "BoxCollider2D", "isTrigger": True,
                 "size": [round(w / PPU * 0.85, 2), round(h / PPU * 0.6, 2)], "offset": [0, -0.1]}]},
            {"name": "Wheels", "components": [{"type": "Animator", "controller": WHEELS}],
             "children": wheel_children},
        ] + gunners + [health_bar(round(top, 2), boss=bool(boss))] + effects(w, h),
    }


def main():
    wheels_controller()
    for (cls, folder, y, speed, health, dmg) in KINDS:
        write("templates/enemies/%s.json" % cls, vehicle(cls, folder, y, speed, health, dmg),
              "Enemy %s (%s): body, wheels, gunner figures, health bar, explosion, smoke and its own "
              "sounds." % (cls, folder))
    for (name, cls, folder, y, speed, health, dmg, shots) in BOSSES:
        write("templates/bosses/%s.json" % name,
              vehicle(cls, folder, y, speed, health, dmg, boss={"name": name, "shots": shots}),
              "Boss %s (%s over the %s's behaviour): the kind's template with its own body, firing "
              "frames, numbers and a boss's health bar." % (name, folder, cls))


if __name__ == "__main__":
    main()
