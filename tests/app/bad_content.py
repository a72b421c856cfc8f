#!/usr/bin/env python3
"""Malformed content through the real game: each case breaks one file of a copied content folder,
and the game must refuse to start with exit code 1 and exactly one line on stderr that names the
file, the object and the field (no crash, no sanitizer report). A file only a later scene uses (the
level's) is loaded when the bot walks into that scene: the run then ends there, exit code 1, its
last line naming the file.

  bad_content.py ROADGUN CONTENT_DIR SCRATCH_DIR
"""
import json
import os
import re
import shutil
import subprocess
import sys

exe, content, scratch = sys.argv[1:4]
copy = os.path.join(scratch, "content")
shutil.rmtree(scratch, ignore_errors=True)
shutil.copytree(content, copy, symlinks=True)

def first_clip(text, path):
    """The first inline clip of a controller replaced by a clip file's path."""
    doc = json.loads(re.sub(r"^\s*//.*$", "", text, flags=re.M))
    def walk(x):
        if isinstance(x, dict):
            if isinstance(x.get("clip"), dict):
                x["clip"] = path
                return True
            return any(walk(v) for v in x.values())
        return isinstance(x, list) and any(walk(v) for v in x)
    return json.dumps(doc, indent=1) if walk(doc) else None


# (what, file, text to find, its replacement, fragments the one line must hold[, LATER])
LATER = "a later scene"
CASES = [
    ("JSON syntax", "templates/weapons/Pickup.json", '"name": "Pickup",', '"name": "Pickup",,',
     ["scenes/GamePlay.json", "templates/weapons/Pickup.json", "line 4", "malformed JSON"], LATER),
    ("unknown component", "templates/weapons/Pickup.json", '"type": "PopReward"', '"type": "PopRewardd"',
     ["templates/weapons/Pickup.json", 'object "Pickup"', "components[0]", 'unknown component type "PopRewardd"'],
     LATER),
    ("a field of the wrong type", "templates/enemies/MotorCycle.json", '"maxhealth": 40', '"maxhealth": "forty"',
     ["templates/enemies/MotorCycle.json", 'object "MotorCycle"', "maxhealth", "expected"]),
    ("a reference to a missing object", "templates/enemies/MotorCycle.json", '"SpawnPoint": "Dog/Arms/Muzzle"',
     '"SpawnPoint": "Dog/Arms/Nozzle"',
     ["templates/enemies/MotorCycle.json", "MotorCycle/Dog", "MotorCycle_Dog.SpawnPoint", "Dog/Arms/Nozzle"]),
    ("a missing sprite", "templates/enemies/MotorCycle.json", '"sprites/enemies/motorcycle/body.svg"',
     '"sprites/enemies/motorcycle/bodyy.svg"',
     ["templates/enemies/MotorCycle.json", "MotorCycle/", "SpriteRenderer.sprite", "bodyy.svg", "not found"]),
    ("a missing sound", "templates/audio/AudioManager.json", '"sounds/Hit.ogg"', '"sounds/Hitt.ogg"',
     ["templates/audio/AudioManager.json", 'object "AudioManager"', "AudioManager.sounds[5].clip", "Hitt.ogg"]),
    ("a missing controller", "templates/weapons/Pickup.json", '"anim/weapons/pickup.controller.json"',
     '"anim/weapons/pickupp.controller.json"',
     ["templates/weapons/Pickup.json", 'object "Pickup"', "Animator.controller", "pickupp.controller.json"], LATER),
    ("a missing clip", "anim/weapons/pickup.controller.json", first_clip, "anim/none.clip.json",
     ["anim/weapons/pickup.controller.json", "clip", "anim/none.clip.json"], LATER),
    ("a missing template", "templates/enemies/MotorCycle.json", '"templates/projectiles/En_Bullet.json"',
     '"templates/projectiles/En_Bullett.json"',
     ["templates/enemies/MotorCycle.json", "MotorCycle/Dog", "MotorCycle_Dog.bullet", "En_Bullett.json"]),
    ("a catalogue invariant", "catalogue/cars/car1.json", '"Id": 1,', '"Id": 4,',
     ["scenes/PrepairingPage.json", "CarSelector.car_Data", "[1]", "catalogue/cars/car1.json", "Id is 4, expected 1"],
     LATER),
    ("an animation event naming no operation", "anim/menus/page.controller.json", '"function": "turnOffAnimator"',
     '"function": "turnOffAnimatorr"',
     ["page.controller.json", "Animator.controller", '"turnOffAnimatorr"']),
    ("a build list without a scene the game needs", "build.json", '"PrepairingPage", ', '',
     ["build.json", 'field "scenes"', '"PrepairingPage"']),
]

failures = 0
data = os.path.join(scratch, "data")
env = dict(os.environ, ROADGUN_CONTENT=copy)
for what, rel, find, replace, fragments, *later in CASES:
    path = os.path.join(copy, rel)
    with open(path) as f:
        original = f.read()
    if isinstance(find, str):
        changed = original.replace(find, replace, 1) if find in original else None
    else:
        changed = find(original, replace)
    if changed is None:
        print(f"FAIL {what}: {rel} no longer holds {find!r}; update the case")
        failures += 1
        continue
    with open(path, "w") as f:
        f.write(changed)
    shutil.rmtree(data, ignore_errors=True)
    args = ["--autoplay", "--frames", "20000"] if later else ["--frames", "1"]
    run = subprocess.run([exe, "--headless", *args, "--data-dir", data], env=env,
                         capture_output=True, text=True, timeout=300)
    with open(path, "w") as f:
        f.write(original)
    lines = run.stderr.splitlines()
    problems = []
    if run.returncode != 1:
        problems.append(f"exit code {run.returncode}")
    if later:
        # The run played up to that scene (its own lines before, the bot's first-run one among them).
        lines = lines[-1:]
    elif len(lines) != 1:
        problems.append(f"{len(lines)} lines on stderr")
    for frag in fragments:
        if not any(frag in l for l in lines[:1]):
            problems.append(f"no {frag!r}")
    if problems:
        failures += 1
        print(f"FAIL {what}: {', '.join(problems)}\n  " + "\n  ".join(lines[:8]))
    else:
        print(f"ok   {what}: {lines[0]}")

# The copy with every case undone still starts: the failures above were the cases' own.
run = subprocess.run([exe, "--headless", "--frames", "1", "--data-dir", data], env=env, capture_output=True, text=True)
if run.returncode != 0:
    failures += 1
    print(f"FAIL the restored copy does not start: {run.stderr[-500:]}")
print(f"{len(CASES) - failures} passed, {failures} failed" if failures else "ok (bad content)")
sys.exit(1 if failures else 0)
