#!/usr/bin/env python3
"""Tunes the enemy tier of every level towards the first-try win rates the campaign is meant to have
(about 95 % at level 1 falling evenly to about 60 % at level 90): each round regenerates the
catalogue from tools/campaign_tiers.json, copies the content into the build, plays the campaign with
`roadgun sim`, and moves each level's tier towards its target, about a tier for each ten points off until it brackets it. Levels
that too few runs reached are left for a later round. The tiers file is what it changes; commit it
with the regenerated catalogue once the report is good.

    python3 tools/tune_campaign.py [--rounds 6] [--runs 30] [--seed 1] [--build build/release]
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


def simulate(build, runs, seed):
    exe = os.path.join(build, "app", "roadgun")
    done = subprocess.run([exe, "sim", "--runs", str(runs), "--seed", str(seed)],
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if done.returncode != 0:
        sys.exit(f"roadgun sim exited {done.returncode}:\n{done.stderr}")
    return list(csv.DictReader(io.StringIO(done.stdout))), done.stderr


def adjust(tiers, rows, runs, brackets):
    """Bisects each level's tier between the highest tier seen too easy and the lowest seen too hard.
    A level's odds hang mostly on its own tier (a campaign's coins come from the levels won, whatever
    their tiers), so each level is bracketed on its own."""
    moved = 0
    # Walls first: every level some run could not pass within three tries (or that fewer than nine
    # runs in ten passed within two) comes down, and so, a little, do the two before the first,
    # whose used-up abilities and lost fuel it inherits.
    walls = []
    for row in rows:
        n, reached = int(row["level"]), int(row["runs_reached"])
        if reached == 0:
            break
        within_two = float(row["within_two_win"]) * runs / reached
        if int(row["attempts_max"]) > 3 or within_two < 0.9:
            walls.append(n)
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
        if reached < runs / 3 or first is None:
            continue
        off = float(row["first_try_win"]) * runs / reached - target(n)
        # Outside the window only a level far too hard moves (it spoils its neighbours' rates).
        if (n < first and abs(off) <= 0.15) or (n > first + WINDOW and off >= -0.2):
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
            # Every run winning at once says nothing of how far off it is: take a bigger step.
            rate = err + target(n)
            new = t + (3 if rate >= 0.999 else max(-3, min(3, round(err / 0.1) or (1 if err > 0 else -1))))
        new = max(0, new)
        if new != t:
            tiers[n - 1] = new
            moved += 1
    return moved


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--rounds", type=int, default=6)
    p.add_argument("--runs", type=int, default=30)
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--build", default=os.path.join(ROOT, "build", "release"))
    a = p.parse_args()
    brackets = {}
    for r in range(a.rounds):
        with open(TIERS) as f:
            tiers = json.load(f)["tiers"]
        regenerate(a.build)
        rows, summary = simulate(a.build, a.runs, a.seed)
        print(f"round {r + 1}:\n{summary}", flush=True)
        print("first try: " + " ".join(f"{int(row['level'])}:{float(row['first_try_win']):.2f}/{row['runs_reached']}"
                                        for row in rows), flush=True)
        moved = adjust(tiers, rows, a.runs, brackets)
        with open(TIERS, "w") as f:
            json.dump({"tiers": tiers}, f)
            f.write("\n")
        print(f"moved {moved} levels; tiers {tiers}", flush=True)
        if moved == 0:
            break
    regenerate(a.build)


if __name__ == "__main__":
    main()
