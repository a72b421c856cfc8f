#!/usr/bin/env python3
"""Writes the enemy projectiles' and the player's weapons' content (throwables, turret bullets and
firing animation, missiles, the shotgun's blast, drop pick-ups): their templates, animator
controllers and explosion effects. Run it again after changing the numbers below.

    python3 tools/make_projectile_content.py
"""
import os

from contentkit import generated_header, write_json

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
PROJ = "sprites/enemies/projectiles/"
FX = "sprites/fx/"
PROJECTILE_ORDER = 20  # sorting orders of the art direction
EFFECT_ORDER = 30

BULLET_SPEED = 18          # units per second
GRENADE_ANGLE = 45         # degrees above +x
ROCKET_ANGLE = 55          # degrees; the rocket turns 120 degrees nose-down over its flight
ROCKET_NOSE_UP = 60        # the rocket sprite starts pointing this far up, ends 60 below
GRENADE_RADIUS = 0.18      # trigger while flying
GRENADE_BLAST_SCALE = 6    # the trigger grows this much while the fire burns (radius 1.08)
GRENADE_FIRE = 0.45        # seconds the blast can still catch the car
GRENADE_EXPLOSION = 1.2    # whole explosion, so its sound is not cut short
BLAST = 1.6                # size of the grenade's fire pictures
EXPLOSION_FRAMES = ["explosion%d.svg" % i for i in range(1, 7)]
PICKUP_ORDER = 40          # drops fly over everything in the world, to the HUD's buttons

TURRET_BULLET_SPEED = 45   # units per second
TURRET_CYCLE = 0.1         # seconds of the turret's firing animation; the shot leaves at its start
MISSILE_BLAST = 0.5        # seconds of a missile's explosion before it removes itself
SHOTGUN_BLAST = 0.18       # seconds the player's shotgun blast burns before it deals its damage
PICKUP_APPEAR = 0.45       # seconds a drop pops up before it flies
# Collision layers: a missile touches enemy vehicles only, never the player's car or the HUD. The
# vehicles' boxes are on this layer (make_enemy_content.py's VEHICLE_LAYER).
ENEMY_VEHICLE_LAYER = 8
MISSILE_LAYER = 9


def write(path, data, comment):
    write_json(ROOT, path, data, generated_header(comment, "make_projectile_content.py"))


def sprite_renderer(path, order, enabled=True, color=None, flip_x=False):
    c = {"type": "SpriteRenderer", "sprite": path, "sortingOrder": order}
    if color:
        c["color"] = color
    if flip_x:
        c["flipX"] = True
    if not enabled:
        c["enabled"] = False
    return c


def obj(name, components=(), children=(), position=None, rotation=None, scale=None, active=True, tag=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    if position is not None:
        o["position"] = list(position)
    if rotation is not None:
        o["rotation"] = rotation
    if scale is not None:
        o["scale"] = list(scale)
    o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def debris(name, count, speed, order=EFFECT_ORDER, play=True):
    return obj(name, [{
        "type": "ParticleSystem", "playOnAwake": play, "looping": False, "duration": 0.2, "rateOverTime": 0,
        "bursts": [{"time": 0, "count": count}], "startLifetime": [0.5, 0.9], "startSpeed": speed,
        "startSize": [0.15, 0.3], "startRotation": [0, 360], "angularVelocity": [-360, 360],
        "direction": 90, "spread": 150, "gravity": [0, -14], "sprite": FX + "debris1.svg",
        "startColor": "#ffffffff", "colorOverLifetime": ["#ffffffff", "#ffffff00"], "maxParticles": count,
        "sortingOrder": order}])


def frames(path, times):
    return {"path": path, "property": "sprite", "keys": [[t, FX + f] for t, f in zip(times, EXPLOSION_FRAMES)]}


def step(path, prop, keys, component=None):
    c = {"path": path, "property": prop, "interpolation": "step", "keys": keys}
    if component:
        c["component"] = component
    return c


def curve(path, prop, keys):
    return {"path": path, "property": prop, "keys": keys}


def flight_and_blast(blast_clip, extra_parameters=()):
    """A controller that waits in Fly until the trigger "Explode" and then plays the blast once."""
    return {
        "parameters": [{"name": "Explode", "type": "trigger"}] + list(extra_parameters),
        "defaultState": "Fly",
        "states": [{"name": "Fly"}, {"name": "Explode", "clip": blast_clip}],
        # From Fly only: a second contact during the blast must not restart it.
        "transitions": [{"from": "Fly", "to": "Explode", "conditions": [{"parameter": "Explode"}]}],
    }


# ---- enemy projectiles -------------------------------------------------------------------

def bullet():
    write("templates/projectiles/En_Bullet.json", obj("En_Bullet", [
        {"type": "En_Bullet", "speed": BULLET_SPEED},
        sprite_renderer(PROJ + "bullet.svg", PROJECTILE_ORDER)]),
        "An enemy gunner's bullet; it turns itself towards the player's car on its first frame.")


def shotgun_blast():
    # The blast points along +x (the behaviour turns the root at the car): a muzzle fan and a
    # spray of pellets, the hit landing when the animation ends.
    length = 0.25
    pellets = []
    curves = [
        step("Fan", "enabled", [[0, True], [0.1, False]]),
        curve("Fan", "scale.x", [[0, 0.6], [0.1, 1.2]]),
    ]
    spread = [-0.9, -0.55, -0.3, -0.1, 0.1, 0.3, 0.55, 0.9]
    reach = [8.5, 9.5, 10, 10.5, 10.5, 10, 9.5, 8.5]
    for i, (dy, dx) in enumerate(zip(spread, reach)):
        name = "Pellet%d" % i
        pellets.append(obj(name, [sprite_renderer(PROJ + "pellet.svg", PROJECTILE_ORDER)], scale=[1.1, 1.1]))
        curves += [
            curve(name, "position.x", [[0, 0.1], [length, dx]]),
            curve(name, "position.y", [[0, 0], [length, dy]]),
            curve(name, "color.a", [[0, 1], [length * 0.6, 1], [length, 0]]),
        ]
    write("anim/projectiles/shotgun_blast.controller.json", {
        "parameters": [],
        "states": [{"name": "Blast", "clip": {"length": length, "curves": curves,
                                              "events": [{"time": length, "function": "die"}]}}],
    }, "The van shotgunner's blast: fan and pellets along +x; the hit lands at the end (die).")
    write("templates/projectiles/En_ShotgunBullet.json", obj("En_ShotgunBullet", [
        {"type": "En_ShotgunBullet"},
        {"type": "Animator", "controller": "anim/projectiles/shotgun_blast.controller.json"}], [
        # The gunner's fan points left; flipped, its apex (198,45 of 200x90) sits on the muzzle.
        obj("Fan", [sprite_renderer("sprites/gunner/shotgun_blast.svg", EFFECT_ORDER, flip_x=True)],
            position=[0.98, 0])] + pellets),
        "The van shotgunner's blast, played pointed at the player's car.")


def grenade():
    s = GRENADE_BLAST_SCALE
    fire_times = [0, 0.06, 0.13, 0.22, 0.34, 0.5]
    clip = {"length": GRENADE_EXPLOSION, "curves": [
        step("", "rotation", [[0, 0]]),  # the blast stands upright whatever the spin left
        # The trigger grows with the fire so a blast beside the car still catches it ...
        step("", "scale.x", [[0, s], [GRENADE_FIRE, 1]]),
        step("", "scale.y", [[0, s], [GRENADE_FIRE, 1]]),
        # ... while the pictures keep their own size.
        step("Blast", "scale.x", [[0, BLAST / s], [GRENADE_FIRE, BLAST]]),
        step("Blast", "scale.y", [[0, BLAST / s], [GRENADE_FIRE, BLAST]]),
        step("Body", "enabled", [[0, False]]),
        step("Blast", "enabled", [[0, True]]),
        frames("Blast", fire_times),
        curve("Blast", "color.a", [[0.6, 1], [GRENADE_EXPLOSION, 0]]),
    ], "events": [{"time": GRENADE_EXPLOSION, "function": "destroObj"}]}
    write("anim/projectiles/grenade.controller.json", flight_and_blast(clip),
          "The van grenade: flies until \"Explode\", then bursts and removes itself (destroObj).")
    write("templates/projectiles/VanGrenade.json", obj("VanGrenade", children=[
        obj("Grenade", [
            {"type": "VanGrenade", "angle": GRENADE_ANGLE},
            {"type": "CircleCollider2D", "isTrigger": True, "radius": GRENADE_RADIUS},
            {"type": "Animator", "controller": "anim/projectiles/grenade.controller.json"},
            {"type": "AudioSource", "clip": "sounds/Dynamite.ogg", "volume": 0.8, "pitch": 1.15,
             "output": "sounds/GameMixer.mixer.json#Effects"}], [
            obj("Body", [sprite_renderer(PROJ + "grenade.svg", PROJECTILE_ORDER)]),
            # Particles would grow with the trigger's scale, so the blast is pictures only.
            obj("Blast", [sprite_renderer(FX + "explosion1.svg", EFFECT_ORDER, enabled=False)],
                position=[0, 0.5 / s], scale=[BLAST / s, BLAST / s]),
        ])]),
        "The van grenadier's grenade; an enemy's death removes it with its root.")


def rocket():
    write("anim/projectiles/rocket_explosion.controller.json", {
        "parameters": [],
        "states": [{"name": "Boom", "clip": {"length": 0.9, "curves": [
            frames("Fire", [0, 0.07, 0.15, 0.26, 0.4, 0.58]),
            curve("Fire", "scale.x", [[0, 0.8], [0.15, 1.5], [0.9, 1.7]]),
            curve("Fire", "scale.y", [[0, 0.8], [0.15, 1.5], [0.9, 1.7]]),
            curve("Fire", "color.a", [[0.5, 1], [0.9, 0]]),
        ]}}],
    }, "The rocket's ground explosion, one second on the road.")
    write("templates/projectiles/RocketExplosion.json", obj("RocketExplosion", [
        {"type": "Animator", "controller": "anim/projectiles/rocket_explosion.controller.json"}], [
        # The clone sits just below the ground line; the fire stands on the road.
        obj("Fire", [sprite_renderer(FX + "explosion1.svg", EFFECT_ORDER)], position=[0, 1.0], scale=[0.8, 0.8]),
        debris("Debris", 18, [4, 8]),
        obj("Dust", [{
            "type": "ParticleSystem", "playOnAwake": True, "looping": False, "duration": 0.2, "rateOverTime": 0,
            "bursts": [{"time": 0, "count": 10}], "startLifetime": [0.6, 0.9], "startSpeed": [1, 3],
            "startSize": [0.6, 1.0], "sizeOverLifetime": [1, 2], "direction": 90, "spread": 160,
            "sprite": FX + "dust.svg", "startColor": "#d8c39acc", "colorOverLifetime": ["#ffffffff", "#ffffff00"],
            "maxParticles": 10, "sortingOrder": EFFECT_ORDER - 1}], position=[0, 0.3]),
    ]), "The rocket's ground explosion (cloned by PickupRocket, removed after a second).")
    write("templates/projectiles/PickupRocket.json", obj("PickupRocket", children=[
        obj("Rocket", [
            {"type": "PickupRocket", "angle": ROCKET_ANGLE, "exp": "templates/projectiles/RocketExplosion.json"},
            {"type": "CircleCollider2D", "isTrigger": True, "radius": 0.2}], [
            obj("Body", [sprite_renderer(PROJ + "rocket.svg", PROJECTILE_ORDER)], rotation=ROCKET_NOSE_UP, children=[
                obj("Trail", [{
                    "type": "ParticleSystem", "playOnAwake": True, "looping": True, "rateOverTime": 40,
                    "startLifetime": [0.3, 0.5], "startSpeed": [0.5, 1.2], "startSize": [0.18, 0.3],
                    "sizeOverLifetime": [1, 2.2], "direction": 180, "spread": 30, "sprite": FX + "dust.svg",
                    "startColor": "#f4f0eacc", "colorOverLifetime": ["#fff0c8ff", "#ffffff00"],
                    "maxParticles": 40, "sortingOrder": PROJECTILE_ORDER - 1}], position=[-0.4, 0])]),
        ])]),
        "The pickup launcher's rocket; its root rides on the vehicle.")


# ---- throwables --------------------------------------------------------------------------

def dynamite():
    length = 0.45
    clip = {"length": length, "curves": [
        step("", "rotation", [[0, 0]]),
        step("Stick", "enabled", [[0, True], [0.12, False]]),
        step("Spark", "enabled", [[0, True], [0.12, False]]),
        curve("Spark", "scale.x", [[0, 0.4], [0.12, 1.2]]),
        curve("Spark", "scale.y", [[0, 0.4], [0.12, 1.2]]),
        step("Blast", "enabled", [[0, False], [0.12, True]]),
        curve("Blast", "scale.x", [[0.12, 0.3], [0.25, 1.1], [length, 1.25]]),
        curve("Blast", "scale.y", [[0.12, 0.3], [0.25, 1.1], [length, 1.25]]),
        curve("Blast", "color.a", [[0.3, 1], [length, 0.4]]),
        step("Debris", "active", [[0, False], [0.12, True]]),
    ], "events": [{"time": length, "function": "destroy"}]}
    write("anim/weapons/dynamite.controller.json", flight_and_blast(clip),
          "Thrown dynamite: the fuse flares, the stick bursts, and destroy applies the blast.")
    write("templates/weapons/Dynamite.json", obj("Dynamite", [
        {"type": "Throwables", "IsDinamite": True},
        {"type": "Animator", "controller": "anim/weapons/dynamite.controller.json"}], [
        obj("Stick", [sprite_renderer(FX + "dynamite.svg", PROJECTILE_ORDER)]),
        # The fuse's spark, at (20,4) of the 28x64 stick.
        obj("Spark", [sprite_renderer(FX + "sparks.svg", PROJECTILE_ORDER + 1)], position=[0.06, 0.28],
            scale=[0.4, 0.4]),
        obj("Blast", [sprite_renderer(FX + "dynamite_explosion.svg", EFFECT_ORDER, enabled=False)]),
        debris("Debris", 16, [3, 7]) | {"active": False},
    ]), "A thrown dynamite stick (cloned by the player's gunner).")


def flashbang():
    length = 0.4
    clip = {"length": length, "curves": [
        step("", "rotation", [[0, 0]]),
        step("Can", "enabled", [[0, True], [0.06, False]]),
        step("Burst", "enabled", [[0, True]]),
        curve("Burst", "scale.x", [[0, 0.2], [0.1, 1.3], [length, 1.6]]),
        curve("Burst", "scale.y", [[0, 0.2], [0.1, 1.3], [length, 1.6]]),
        curve("Burst", "color.a", [[0.15, 1], [length, 0.5]]),
    ], "events": [{"time": length, "function": "destroy"}]}
    write("anim/weapons/flashbang.controller.json", flight_and_blast(clip),
          "A thrown flashbang: a white burst, and destroy applies the stun.")
    write("templates/weapons/FlashBang.json", obj("FlashBang", [
        {"type": "Throwables", "IsDinamite": False},
        {"type": "Animator", "controller": "anim/weapons/flashbang.controller.json"}], [
        obj("Can", [sprite_renderer(FX + "flashbang.svg", PROJECTILE_ORDER)]),
        obj("Burst", [sprite_renderer(FX + "flashbang_explosion.svg", EFFECT_ORDER, enabled=False)]),
    ]), "A thrown flashbang (cloned by the player's gunner).")


# ---- the player's special weapons and drops ----------------------------------------------

def turret():
    write("templates/weapons/TurretBullet.json", obj("TurretBullet", [
        {"type": "Basic_Bullet_Turret", "speed": TURRET_BULLET_SPEED}], [
        obj("Tracer", [sprite_renderer("sprites/gunner/tracer.svg", PROJECTILE_ORDER, color="#bfe3ffff")],
            scale=[1.3, 1])]),
        "The turret's bullet: a blue tracer flying level to the enemy.")
    # Idle until "Shot"; each firing cycle recoils the barrel, flashes and fires (shoot) at its start.
    write("anim/weapons/turret.controller.json", {
        "parameters": [{"name": "Shot", "type": "bool"}],
        "defaultState": "Idle",
        "states": [{"name": "Idle"}, {"name": "Fire", "clip": {"length": TURRET_CYCLE, "curves": [
            curve("Pipe/Barrel", "position.x", [[0, 0.08], [TURRET_CYCLE, 0]]),
            step("Pipe/Flash", "enabled", [[0, True], [TURRET_CYCLE * 0.5, False]]),
        ], "events": [{"time": 0.01, "function": "shoot"}]}}],
        "transitions": [{"from": "Idle", "to": "Fire", "conditions": [{"parameter": "Shot"}]},
                        {"from": "Fire", "to": "Idle", "exitTime": 1}],
    }, "The roof turret: while \"Shot\" holds, one recoil and one shot (shoot) per cycle, at its start.")


def missile():
    clip = {"length": MISSILE_BLAST, "curves": [
        step("", "rotation", [[0, 0]]),
        step("Sprite", "enabled", [[0, False]]),
        step("Trail", "active", [[0, False]]),
        step("Blast", "enabled", [[0, True]]),
        frames("Blast", [0, 0.05, 0.11, 0.19, 0.29, 0.4]),
        curve("Blast", "scale.x", [[0, 0.4], [0.12, 0.9]]),
        curve("Blast", "scale.y", [[0, 0.4], [0.12, 0.9]]),
        curve("Blast", "color.a", [[0.3, 1], [MISSILE_BLAST, 0]]),
    ], "events": [{"time": MISSILE_BLAST, "function": "destroy"}]}
    write("anim/weapons/missile.controller.json", flight_and_blast(clip),
          "A car missile: flies until \"Explode\", then bursts and removes itself and its container (destroy).")
    write("templates/weapons/Missile.json", obj("Missile", children=[
        obj("Body", [
            {"type": "Missile", "exp": "templates/projectiles/RocketExplosion.json"},
            {"type": "BoxCollider2D", "isTrigger": True, "size": [0.6, 0.18],
             "layer": MISSILE_LAYER, "layerMask": 1 << ENEMY_VEHICLE_LAYER},
            {"type": "Animator", "controller": "anim/weapons/missile.controller.json"},
            {"type": "AudioSource", "clip": "sounds/Dynamite.ogg", "volume": 0.6, "pitch": 1.3,
             "output": "sounds/GameMixer.mixer.json#Effects"}], [
            # The 64x18 missile points left, its nose (0,9) at the front.
            obj("Sprite", [sprite_renderer("sprites/cars/car7_armoured/missile.svg", PROJECTILE_ORDER)]),
            obj("Trail", [{
                "type": "ParticleSystem", "playOnAwake": True, "looping": True, "rateOverTime": 45,
                "startLifetime": [0.25, 0.4], "startSpeed": [0.4, 1.0], "startSize": [0.14, 0.24],
                "sizeOverLifetime": [1, 2.4], "direction": 0, "spread": 25, "sprite": FX + "dust.svg",
                "startColor": "#f4f0eacc", "colorOverLifetime": ["#fff0c8ff", "#ffffff00"],
                "maxParticles": 30, "sortingOrder": PROJECTILE_ORDER - 1}], position=[0.32, 0]),
            obj("Blast", [sprite_renderer(FX + "explosion1.svg", EFFECT_ORDER, enabled=False)]),
        ])]),
        "A missile of the seventh car's launcher; its container rides on the enemy it was fired at.")


def player_shotgun_blast():
    write("anim/weapons/shotgun_blast.controller.json", {
        "parameters": [],
        "states": [{"name": "Blast", "clip": {"length": SHOTGUN_BLAST, "curves": [
            curve("Fan", "scale.x", [[0, 0.5], [SHOTGUN_BLAST * 0.5, 1.15], [SHOTGUN_BLAST, 1.25]]),
            curve("Fan", "scale.y", [[0, 0.7], [SHOTGUN_BLAST, 1.1]]),
            curve("Fan", "color.a", [[0, 1], [SHOTGUN_BLAST * 0.4, 1], [SHOTGUN_BLAST, 0]]),
        ], "events": [{"time": SHOTGUN_BLAST, "function": "destroyObj"}]}}],
    }, "The player's shotgun blast: the fan flares and fades; its damage lands at the end (destroyObj).")
    write("templates/weapons/ShotgunBlast.json", obj("ShotgunBlast", [
        {"type": "Shotgun_Bullet"},
        {"type": "Animator", "controller": "anim/weapons/shotgun_blast.controller.json"}], [
        # The fan points left; its apex (198,45 of 200x90) sits on the muzzle.
        obj("Fan", [sprite_renderer("sprites/gunner/shotgun_blast.svg", EFFECT_ORDER)], position=[-0.98, 0])]),
        "The shotgun's shell: a blast at the muzzle that cannot miss (cloned by the player's gunner).")


def pickup():
    write("anim/weapons/pickup.controller.json", {
        "parameters": [],
        "defaultState": "Appear",
        "states": [{"name": "Appear", "clip": {"length": PICKUP_APPEAR, "curves": [
            curve("Sprite", "scale.x", [[0, 0.1], [PICKUP_APPEAR * 0.6, 1.25], [PICKUP_APPEAR, 1]]),
            curve("Sprite", "scale.y", [[0, 0.1], [PICKUP_APPEAR * 0.6, 1.25], [PICKUP_APPEAR, 1]]),
            curve("Sprite", "position.y", [[0, 0], [PICKUP_APPEAR * 0.6, 0.6], [PICKUP_APPEAR, 0.5]]),
        ], "events": [{"time": PICKUP_APPEAR, "function": "startmove"}]}},
            {"name": "Fly", "clip": {"length": 0.6, "loop": True, "curves": [
                curve("Sprite", "rotation", [[0, -8], [0.3, 8], [0.6, -8]])]}}],
        "transitions": [{"from": "Appear", "to": "Fly", "exitTime": 1}],
    }, "A dropped pick-up: it pops up where the enemy died, then wobbles on its way (startmove).")
    write("templates/weapons/Pickup.json", obj("Pickup", [
        {"type": "PopReward"},
        {"type": "Animator", "controller": "anim/weapons/pickup.controller.json"}], [
        # The reward system sets the picture of the kind it drops.
        obj("Sprite", [{"type": "SpriteRenderer", "sortingOrder": PICKUP_ORDER}], scale=[0.1, 0.1])]),
        "A pick-up dropped by a destroyed enemy; it flies to its ability button.")


def main():
    bullet()
    shotgun_blast()
    grenade()
    rocket()
    dynamite()
    flashbang()
    turret()
    missile()
    player_shotgun_blast()
    pickup()


if __name__ == "__main__":
    main()
