#!/usr/bin/env python3
"""Tunes the enemy tier of every level towards the first-try win rates the campaign is meant to have
(about 95 % at level 1 falling evenly to about 60 % at level 90): each round regenerates the
catalogue from tools/campaign_tiers.json, copies the content into the build, plays the campaign with
`roadgun sim`, and moves each level's tier towards its target, about a tier for each ten points off until it brackets it. Levels
that too few runs reached are left for a later round. The tiers file is what it changes; commit it
with the regenerated catalogue once the report is good.

    python3 tools/tune_campaign.py [--rounds 6] [--runs 30] [--seed 1] [--build build/release] [--walls-only]
                                   [--every-level] [--smooth K] [--threads N] [--cpus LIST]

The campaigns' bots differ in skill (the sim draws it from each seed), so a level's first-try rate
moves by degrees with its tier. --every-level nudges every level off its aim by a tier or two each
round instead of bisecting a window of levels from the first one off: what the runs have bought by
a level moves its odds as much as its own tier does, and small steps everywhere settle that in
fewer rounds; --smooth K keeps every tier within K of the median of the seven levels around it;
--cpus runs the sim under taskset on those processors.
"""
import argparse
import csv
import io
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
TIERS = os.path.join(HERE, "campaign_tiers.json")
WINDOW = 12


def target(level):
    return 0.95 - 0.35 * (level - 1) / 89


def regenerate(build):
    subprocess.run([sys.executable, os.path.join(HERE, "generate_catalogue.py")], check=True)
    subprocess.run(["cmake", "--build", build, "--target", "roadgun_content"], check=True,
                   stdout=subprocess.DEVNULL)


def simulate(build, runs, seed, threads=None, cpus=None):
    exe = os.path.join(build, "app", "roadgun")
    command = [exe, "sim", "--runs", str(runs), "--seed", str(seed)]
    if threads:
        command += ["--threads", str(threads)]
    if cpus:
        command = ["taskset", "-c", cpus] + command
    done = subprocess.run(command,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if done.returncode != 0:
        sys.exit(f"roadgun sim exited {done.returncode}:\n{done.stderr}")
    return list(csv.DictReader(io.StringIO(done.stdout))), done.stderr


def adjust(tiers, rows, runs, brackets, walls_only=False, every_level=False):
    """Bisects each level's tier between the highest tier seen too easy and the lowest seen too hard.
    A level's odds hang mostly on its own tier (a campaign's coins come from the levels won, whatever
    their tiers), so each level is bracketed on its own."""
    moved = 0
    # Walls first: every level some run could not pass within three tries (or that fewer than nine
    # runs in ten passed within two) comes down, and so, a little, do the two before the first,
    # whose used-up abilities and lost fuel it inherits.
    walls = []
    for k, row in enumerate(rows):
        n, reached = int(row["level"]), int(row["runs_reached"])
        if reached == 0:
            break
        within_two = float(row["within_two_win"]) * runs / reached
        # A campaign that ended here (out of fuel, say) met a wall too, however few its tries.
        ended = k + 1 < len(rows) and int(rows[k + 1]["runs_reached"]) < reached
        if int(row["attempts_max"]) > 3 or within_two < 0.9 or ended:
            walls.append(n)
    if every_level:
        return nudge(tiers, rows, runs, walls)
    if walls:
        downs = {n: 2 for n in walls}
        for k in (walls[0] - 1, walls[0] - 2):
            downs.setdefault(k, 1)
        for k, down in downs.items():
            if k >= 1 and tiers[k - 1] > 0:
                tiers[k - 1] = max(0, tiers[k - 1] - down)
                brackets.pop(str(k), None)
                moved += 1
        return moved
    if walls_only:
        return moved
    # A level's odds also hang on the levels before it (the abilities they use up, the fuel they
    # cost), so the campaign is tuned from the front: the first level well off its aim and the
    # dozen after it move; the settled ones before it move only when far off.
    first = None
    for row in rows:
        n, reached = int(row["level"]), int(row["runs_reached"])
        if reached >= runs / 3 and abs(float(row["first_try_win"]) * runs / reached - target(n)) > 0.1:
            first = n
            break
    for row in rows:
        n = int(row["level"])
        reached = int(row["runs_reached"])
        if reached < runs / 3 or first is None or n in walls:
            continue
        off = float(row["first_try_win"]) * runs / reached - target(n)
        # Outside the window only a level far too hard moves (it spoils its neighbours' rates).
        if not every_level and ((n < first and abs(off) <= 0.15) or (n > first + WINDOW and off >= -0.2)):
            continue
        # The rate among the runs that got here: a wall before a level is the wall's to mend.
        err = float(row["first_try_win"]) * runs / reached - target(n)
        lo, hi = brackets.setdefault(str(n), [None, None])
        t = tiers[n - 1]
        if err > 0.06:
            lo = t if lo is None else max(lo, t)
        elif err < -0.06:
            hi = t if hi is None else min(hi, t)
        else:
            continue
        if lo is not None and hi is not None and lo >= hi:  # the odds moved under it: start again here
            lo, hi = (t, None) if err > 0 else (None, t)
        brackets[str(n)] = [lo, hi]
        if lo is not None and hi is not None:
            new = (lo + hi) // 2 if hi - lo > 1 else (lo if err < 0 else hi)
        else:
            # Every run winning at once says nothing of how far off it is: one careful step.
            rate = err + target(n)
            new = t + (2 if rate >= 0.999 else max(-3, min(3, round(err / 0.1) or (1 if err > 0 else -1))))
        new = max(0, new)
        if new != t:
            tiers[n - 1] = new
            moved += 1
    return moved


def nudge(tiers, rows, runs, walls):
    """Moves every level a tier towards its aim (two when far off), walls down two. A level's odds at a
    given tier hang on what the runs bought before it, which every other level's tier moves too, so
    small steps on all levels at once settle where bisecting one level at a time keeps chasing."""
    moved = 0
    for row in rows:
        n, reached = int(row["level"]), int(row["runs_reached"])
        if reached < runs / 3:
            continue
        rate = float(row["first_try_win"]) * runs / reached
        err = rate - target(n)
        if n in walls:
            step = -2
        elif err > 0.07:
            # A level alone moves about six points a tier, but every level moving at once moves the
            # runs' purchases too: a tier a round (two for a level every run wins easily) keeps the
            # campaign from swinging past its aims.
            step = 2 if rate >= 0.999 and err > 0.15 else 1
        elif err < -0.07:
            step = -2 if err < -0.2 else -1
        else:
            continue
        new = max(0, tiers[n - 1] + step)
        if new != tiers[n - 1]:
            tiers[n - 1] = new
            moved += 1
    return moved


def smooth(tiers, spread):
    """Keeps every level within `spread` tiers of the median of the seven around it: a level far off
    its neighbours is a wall for the runs that reach it a purchase behind the others."""
    out = list(tiers)
    for i in range(len(tiers)):
        around = sorted(tiers[max(0, i - 3):i + 4])
        mid = around[len(around) // 2]
        out[i] = max(0, min(mid + spread, max(mid - spread, tiers[i])))
    moved = sum(a != b for a, b in zip(tiers, out))
    tiers[:] = out
    return moved


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--rounds", type=int, default=6)
    p.add_argument("--runs", type=int, default=30)
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--build", default=os.path.join(ROOT, "build", "release"))
    p.add_argument("--walls-only", action="store_true", help="only bring the walls down")
    p.add_argument("--every-level", action="store_true", help="move every level off its aim each round")
    p.add_argument("--smooth", type=int, help="keep each tier within this many of its neighbours' median")
    p.add_argument("--threads", type=int, help="campaigns at a time (the sim's default: all cores)")
    p.add_argument("--cpus", help="processors to run the sim on, as taskset -c takes them")
    a = p.parse_args()
    brackets = {}
    for r in range(a.rounds):
        with open(TIERS) as f:
            table = json.load(f)
        tiers = table["tiers"]
        regenerate(a.build)
        rows, summary = simulate(a.build, a.runs, a.seed, a.threads, a.cpus)
        print(f"round {r + 1}:\n{summary}", flush=True)
        print("first try: " + " ".join(f"{int(row['level'])}:{float(row['first_try_win']):.2f}/{row['runs_reached']}"
                                        for row in rows), flush=True)
        moved = adjust(tiers, rows, a.runs, brackets, a.walls_only, a.every_level)
        if a.smooth is not None:
            moved += smooth(tiers, a.smooth)
        with open(TIERS, "w") as f:
            json.dump(dict(table, tiers=tiers), f)  # the punch stays as the designer set it
            f.write("\n")
        print(f"moved {moved} levels; tiers {tiers}", flush=True)
        if moved == 0:
            break
    regenerate(a.build)


if __name__ == "__main__":
    main()
