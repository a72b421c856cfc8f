#!/usr/bin/env python3
"""Malformed content through the real game: each case breaks one file of a copied content folder,
and the game must refuse to start with exit code 1 and exactly one line on stderr that names the
file, the object and the field (no crash, no sanitizer report). A file only a later scene uses (the
level's) is loaded when the bot walks into that scene: the run then ends there, exit code 1, its
last line naming the file. Content bombs (files that ask for deep stacks, gigabytes or minutes) are
refused the same way, within a memory cap: the address space is capped (ulimit -v) unless the build
is sanitized, whose shadow memory defeats such a cap; both kinds of build check the refused start's
peak resident memory against a normal start's.

  bad_content.py ROADGUN CONTENT_DIR SCRATCH_DIR [--sanitized]
"""
import json
import os
import re
import resource
import shutil
import struct
import subprocess
import sys
import zlib

exe, content, scratch = sys.argv[1:4]
sanitized = "--sanitized" in sys.argv[4:]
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
    ("a field of the wrong type", "templates/enemies/EnCar.json", '"maxhealth": 60', '"maxhealth": "sixty"',
     ["templates/enemies/EnCar.json", 'object "EnCar"', "maxhealth", "expected"], LATER),
    ("a reference to a missing object", "templates/enemies/EnCar.json", '"SpawnPoint": "Dog/Arms/Muzzle"',
     '"SpawnPoint": "Dog/Arms/Nozzle"',
     ["templates/enemies/EnCar.json", "EnCar/Dog", "MotorCycle_Dog.SpawnPoint", "Dog/Arms/Nozzle"], LATER),
    ("a missing sprite", "templates/enemies/EnCar.json", '"sprites/enemies/car/body.svg"',
     '"sprites/enemies/car/bodyy.svg"',
     ["templates/enemies/EnCar.json", "EnCar/", "SpriteRenderer.sprite", "bodyy.svg", "not found"], LATER),
    ("a missing sound", "templates/audio/AudioManager.json", '"sounds/Hit.ogg"', '"sounds/Hitt.ogg"',
     ["templates/audio/AudioManager.json", 'object "AudioManager"', "AudioManager.sounds[5].clip", "Hitt.ogg"]),
    ("a missing controller", "templates/weapons/Pickup.json", '"anim/weapons/pickup.controller.json"',
     '"anim/weapons/pickupp.controller.json"',
     ["templates/weapons/Pickup.json", 'object "Pickup"', "Animator.controller", "pickupp.controller.json"], LATER),
    ("a missing clip", "anim/weapons/pickup.controller.json", first_clip, "anim/none.clip.json",
     ["anim/weapons/pickup.controller.json", "clip", "anim/none.clip.json"], LATER),
    ("a missing template", "templates/enemies/EnCar.json", '"templates/projectiles/En_Bullet.json"',
     '"templates/projectiles/En_Bullett.json"',
     ["templates/enemies/EnCar.json", "EnCar/Dog", "MotorCycle_Dog.bullet", "En_Bullett.json"], LATER),
    # Whatever tier the campaign gives level 1's enemies, their files sit under templates/enemies/.
    ("a level naming a missing enemy", "catalogue/levels/level01.json", '"prefab": "templates/enemies/',
     '"prefab": "templates/enemies/nowhere/',
     ["catalogue/levels/level01.json", "prefab", "templates/enemies/nowhere/"]),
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


# Content bombs. Each is planted in the copy (files written whole, text replaced) in a file the title
# loads at start (the save notice, made over every screen), the game started, and everything put
# back.
ADDRESS_SPACE = 1 << 30  # a normal start takes a small fraction of this; the bombs ask for gigabytes
EXTRA_RSS = 128 << 20    # what a refused start may hold beyond a normal one


def started(stderr_path):
    """Starts the game headless for a frame: (exit code, stderr lines, peak resident bytes). The
    peak comes from time(1): a child forked from this script would count the script's own memory."""
    def cap():
        if not sanitized:
            resource.setrlimit(resource.RLIMIT_AS, (ADDRESS_SPACE, ADDRESS_SPACE))
    peak = stderr_path + ".rss"
    with open(stderr_path, "w") as err:
        code = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", peak, exe, "--headless", "--frames", "1",
                               "--data-dir", data], env=env, stdout=subprocess.DEVNULL, stderr=err,
                              preexec_fn=cap, timeout=300).returncode
    with open(stderr_path, errors="replace") as err:
        lines = err.read().splitlines()
    with open(peak) as f:
        kib = [l for l in f.read().split() if l.isdigit()]
    return code, lines, int(kib[-1]) * 1024 if kib else 1 << 62


def png(width, height):
    """A PNG that declares width x height: a valid IHDR and a tiny IDAT, whatever the size."""
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(b"\0")) + chunk(b"IEND", b"")


def nested(levels, inner="{}"):
    return '{"children": [' * levels + inner + "]}" * levels


def with_child(child):
    """A template with one more child object."""
    def edit(text):
        doc = json.loads(re.sub(r"^\s*//.*$", "", text, flags=re.M))
        doc.setdefault("children", []).append(child)
        return json.dumps(doc)
    return edit


def doubling_tree(levels):
    """templates/bomb/t0..tN.json, each holding the one below twice: 2^N objects if expanded."""
    files = {"templates/bomb/t0.json": "{}"}
    for i in range(1, levels + 1):
        below = {"template": f"templates/bomb/t{i - 1}.json"}
        files[f"templates/bomb/t{i}.json"] = json.dumps({"children": [below, below]})
    return files


NOTICE = "templates/ui/SaveNotice.json"


def with_sprite(path):
    """The template with one more child that draws the picture at path."""
    return with_child({"name": "Bomb", "components": [{"type": "SpriteRenderer", "sprite": path}]})

# (what, files written whole, (file, edit: a function of its text), fragments the one line must hold)
BOMBS = [
    ("children nested 6,000 deep", {NOTICE: nested(6000)}, None, [NOTICE, "nested more than 256 deep"]),
    ("children nested 100 deep", {NOTICE: nested(100)}, None, [NOTICE, 'field "children"', "objects nested more than 64 deep"]),
    ("a tree of templates 25 levels deep, each holding the one below twice", doubling_tree(25),
     (NOTICE, with_child({"template": "templates/bomb/t25.json"})),
     [NOTICE, "templates/bomb/t13.json", "expands to more than 10000 objects"]),
    ("a template of 20,000 objects", {}, (NOTICE, with_child({"children": [{}] * 20000})),
     [NOTICE, "the template expands to more than 10000 objects"]),
    ("a JSON file of 100 MiB", {}, (NOTICE, lambda text: text + " " * (100 << 20)),
     [NOTICE, "the file is", "more than the 4 MiB"]),
    ("a chain of 40 templates, each naming the next", {
        **{f"templates/bomb/c{i}.json": json.dumps({"template": f"templates/bomb/c{i + 1}.json"}) for i in range(40)},
        "templates/bomb/c40.json": "{}"}, (NOTICE, with_child({"template": "templates/bomb/c0.json"})),
     [NOTICE, "references nested more than 32 deep"]),
    ("a PNG of 23,200 x 23,200", {"sprites/bomb.png": png(23200, 23200)},
     (NOTICE, with_sprite("sprites/bomb.png")),
     [NOTICE, "SpriteRenderer.sprite", "sprites/bomb.png: picture size 23200 x 23200 is out of range"]),
    ("a PNG of 8,192 x 8,192", {"sprites/bomb.png": png(8192, 8192)},
     (NOTICE, with_sprite("sprites/bomb.png")),
     [NOTICE, "sprites/bomb.png: picture size 8192 x 8192", "64 MiB at 4 bytes a pixel"]),
    ("an SVG of a million shapes", {"sprites/bomb.svg": '<svg width="100" height="100">' + '<rect width="100" height="100"/>' * 1000000 + "</svg>"},
     (NOTICE, with_sprite("sprites/bomb.svg")),
     [NOTICE, "sprites/bomb.svg: the file is", "more than the 1 MiB"]),
    ("an SVG of 100,000 shapes in 400 KB", {"sprites/bomb.svg": '<svg width="100" height="100">' + "<g/>" * 100000 + "</svg>"},
     (NOTICE, with_sprite("sprites/bomb.svg")),
     [NOTICE, "sprites/bomb.svg: 100001 elements, more than the 4000"]),
]

shutil.rmtree(data, ignore_errors=True)
code, lines, normal_rss = started(os.path.join(scratch, "normal.err"))
if code != 0:
    failures += 1
    print(f"FAIL a normal start exits {code}: {lines[:3]}")
for what, files, edit, fragments in BOMBS:
    saved = {}
    planted = dict(files)
    if edit:
        with open(os.path.join(copy, edit[0])) as f:
            planted[edit[0]] = edit[1](f.read())
    for rel, body in planted.items():
        path = os.path.join(copy, rel)
        if os.path.exists(path):
            with open(path, "rb") as f:
                saved[rel] = f.read()
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(body if isinstance(body, bytes) else body.encode())
    shutil.rmtree(data, ignore_errors=True)
    code, lines, rss = started(os.path.join(scratch, "bomb.err"))
    for rel in planted:
        path = os.path.join(copy, rel)
        if rel in saved:
            with open(path, "wb") as f:
                f.write(saved[rel])
        else:
            os.remove(path)
    problems = []
    if code != 1:
        problems.append(f"exit code {code}")
    if len(lines) != 1:
        problems.append(f"{len(lines)} lines on stderr")
    for frag in fragments:
        if not any(frag in l for l in lines[:1]):
            problems.append(f"no {frag!r}")
    if rss > normal_rss + EXTRA_RSS:
        problems.append(f"peak resident memory {rss >> 20} MiB, a normal start's {normal_rss >> 20} MiB")
    if problems:
        failures += 1
        print(f"FAIL {what}: {', '.join(problems)}\n  " + "\n  ".join(l[:300] for l in lines[:8]))
    else:
        print(f"ok   {what} ({rss >> 20} MiB at peak): {lines[0][:300]}")
shutil.rmtree(os.path.join(copy, "templates/bomb"), ignore_errors=True)

print(f"{len(CASES) + len(BOMBS) - failures} passed, {failures} failed" if failures else "ok (bad content)")
sys.exit(1 if failures else 0)
