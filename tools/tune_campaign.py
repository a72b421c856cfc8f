#!/usr/bin/env python3
"""Tunes the enemy tier of every level towards the first-try win rates the campaign is meant to have
(about 95 % at level 1 falling evenly to about 60 % at level 90): each round regenerates the
catalogue from tools/campaign_tiers.json, copies the content into the build, plays the campaign with
`roadgun sim`, and moves each level's tier towards its target, about a tier for each five points off. Levels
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


def target(level):
    return 0.95 - 0.35 * (level - 1) / 89


def regenerate(build):
    subprocess.run([sys.executable, os.path.join(HERE, "generate_catalogue.py")], check=True)
    subprocess.run(["cmake", "--build", build, "--target", "roadgun_content"], check=True,
                   stdout=subprocess.DEVNULL)


def simulate(build, runs, seed):
    exe = os.path.join(build, "app", "roadgun")
    done = subprocess.run([exe, "sim", "--runs", str(runs), "--seed", str(seed)], check=True,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    return list(csv.DictReader(io.StringIO(done.stdout))), done.stderr


def adjust(tiers, rows, runs):
    moved = 0
    for row in rows:
        n = int(row["level"])
        if int(row["runs_reached"]) < runs / 2:
            continue
        err = float(row["first_try_win"]) - target(n)
        # About a tier per five points off; a level every run won at once may be far too easy.
        step = 0 if abs(err) <= 0.06 else max(-4, min(4, round(err / 0.05)))
        if step:
            tiers[n - 1] = max(0, tiers[n - 1] + step)
            moved += 1
    # No level far easier than the one before it: the campaign climbs.
    for i in range(1, len(tiers)):
        tiers[i] = max(tiers[i], tiers[i - 1] - 1)
    return moved


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--rounds", type=int, default=6)
    p.add_argument("--runs", type=int, default=30)
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--build", default=os.path.join(ROOT, "build", "release"))
    a = p.parse_args()
    for r in range(a.rounds):
        with open(TIERS) as f:
            tiers = json.load(f)["tiers"]
        regenerate(a.build)
        rows, summary = simulate(a.build, a.runs, a.seed)
        print(f"round {r + 1}:\n{summary}", flush=True)
        print("first try: " + " ".join(f"{int(row['level'])}:{float(row['first_try_win']):.2f}" for row in rows),
              flush=True)
        moved = adjust(tiers, rows, a.runs)
        with open(TIERS, "w") as f:
            json.dump({"tiers": tiers}, f)
            f.write("\n")
        print(f"moved {moved} levels; tiers {tiers}", flush=True)
        if moved == 0:
            break
    regenerate(a.build)


if __name__ == "__main__":
    main()
