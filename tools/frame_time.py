#!/usr/bin/env python3
"""Measures a bot-played level headless: start-up (a one-frame run), the whole level, and the play
alone per frame (the difference over the frames played). Best of several runs, since other work on
the machine only ever makes a run slower.

The bot plays with a loadout fit for the fight, set in a fresh save before each run: by default car 5
and weapon 5 at full level, with the turret and five of each ability, which win level 90 on every
seed tried (without the abilities the bot loses it to the last enemy on most seeds; the empty save's
starter car loses it in seconds without a kill, which measures nothing). It prints the result line
it measured and whether the level was won; a level not won is called out.

    python3 tools/frame_time.py [--level N] [--seed S] [--runs R] [--build DIR]
                                [--car N] [--weapon N] [--abilities N] [--starter]
Pin it away from other work: taskset -c 0-3 python3 tools/frame_time.py ...
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time

FULL_LEVEL = 5  # the garage's last upgrade
ABILITIES = ["Dynamite", "FlashBang", "Turret", "Nitro", "Shield", "Med"]


def prepare(exe, data, loadout):
    """A fresh save in `data`, with the loadout bought and upgraded to the full."""
    if loadout is None:
        return
    car, weapon, stock = loadout
    subprocess.run([exe, "saves", "init", "--data-dir", data], capture_output=True, check=True)
    subprocess.run([exe, "saves", "set", "--data-dir", data, f"car.currentId={car}", f"car.purchased[{car}]=true",
                    f"car.level[{car}]={FULL_LEVEL}", f"car.hasTurret[{car}]=true", f"weapon.id={weapon}",
                    f"weapon.purchased[{weapon}]=true", f"weapon.level[{weapon}]={FULL_LEVEL}"] +
                   [f"ability.{name}={stock}" for name in ABILITIES],
                   capture_output=True, check=True)


def run(exe, args, runs, loadout):
    best, out = float("inf"), ""
    for _ in range(runs):
        with tempfile.TemporaryDirectory() as data:
            prepare(exe, data, loadout)
            start = time.perf_counter()
            out = subprocess.run([exe, "--headless", "--data-dir", data] + args, capture_output=True,
                                 text=True, check=True).stdout
            best = min(best, time.perf_counter() - start)
    return best, out


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    p = argparse.ArgumentParser()
    p.add_argument("--level", type=int, default=90)
    p.add_argument("--seed", type=int, default=3)
    p.add_argument("--runs", type=int, default=5)
    p.add_argument("--build", default=os.path.join(root, "build", "release"))
    p.add_argument("--car", type=int, default=5, help="car id, bought at full level with its turret")
    p.add_argument("--weapon", type=int, default=5, help="weapon id, bought at full level")
    p.add_argument("--abilities", type=int, default=5, help="stock of each of the six abilities")
    p.add_argument("--starter", action="store_true", help="the empty save's starter car and gun instead")
    a = p.parse_args()
    exe = os.path.join(a.build, "app", "roadgun")
    loadout = None if a.starter else (a.car, a.weapon, a.abilities)
    level = ["--scene", "GamePlay", "--level", str(a.level), "--seed", str(a.seed)]
    one, _ = run(exe, level + ["--frames", "1"], a.runs, loadout)
    full, out = run(exe, level + ["--autoplay"], a.runs, loadout)
    results = [line for line in out.splitlines() if line.startswith("level=")]
    if not results:
        sys.exit(f"no result line from the level run:\n{out}")
    result = results[-1]
    frames = int(result.split("frames=")[1].split()[0])
    what = ("starter loadout" if loadout is None else
            f"car {a.car}, weapon {a.weapon}, full level, turret, {a.abilities} of each ability")
    won = "result=won" in result
    print(f"played with {what}: {result} ({'won' if won else 'lost'})")
    if not won:
        print("  (not won: the bot's fight is cut short, so this measures less than a level)")
    print(f"level {a.level} seed {a.seed}: start {one * 1000:.1f} ms, whole level {full * 1000:.1f} ms, "
          f"{frames} frames, play {(full - one) / frames * 1e6:.2f} us a frame")
    title, _ = run(exe, ["--frames", "1"], a.runs, None)
    print(f"start to the title screen's first frame: {title * 1000:.1f} ms")


if __name__ == "__main__":
    main()
