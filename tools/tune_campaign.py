#!/usr/bin/env python3
"""Tunes the enemy tier of every level towards the first-try win rates the campaign is meant to have
(about 95 % at level 1 falling evenly to about 60 % at level 90): each round regenerates the
catalogue from tools/campaign_tiers.json, copies the content into the build, plays the campaign with
`roadgun sim`, and moves each level's tier towards its target, about a tier for each ten points off until it brackets it. Levels
that too few runs reached are left for a later round. The tiers file is what it changes; commit it
with the regenerated catalogue once the report is good.

    python3 tools/tune_campaign.py [--rounds 6] [--runs 200] [--seed 1] [--build build/release] [--walls-only]
                                   [--every-level] [--smooth K] [--threads N] [--cpus LIST]
                                   [--report 2001,3001]
    python3 tools/tune_campaign.py --front-to-back [--first 1] [--last 90] [--work DIR] [--runs 200] ...
    python3 tools/tune_campaign.py --report-only --report 2001,3001 [--runs 200]

A level is judged over the simulator's whole population of players (skills 0.2 to 1.0, thrifty
and stocker habits), never one habit. The fit plays seeds SEED to SEED + RUNS - 1 (1-200 by
default); --report then plays the same number of campaigns from each seed it names, which must
not overlap the fit's, and prints the first-try rates by band of levels there, so what the tiers
are worth is measured on campaigns the tuner never saw. Whatever the fit moves, each level's tier,
punch and launcher stay within a few of the level before's (generate_catalogue.MAX_STEP): the
difficulty climbs smoothly and a level's own character is in its enemies, not a jump in numbers.

--front-to-back tunes one level at a time, from the front, on checkpoints: the campaigns are played
to the end of level k-1 once, and level k alone (its retries and garage visits included) is played
again from those checkpoints for each tier tried, so moving level k's tier moves nothing before
it and the levels after it are tuned on the campaigns as they now reach them. Each level keeps
its campaigns within two tries in nine runs of ten and within three tries in all, then comes as
near its first-try target as that allows, with 20-80 % of the car's hit points left (more
"punch" when the car wins nearly untouched) and, in the levels with rocket pickups, rockets
landing ("launcher" health when the pickups die before their second rocket). The checkpoints
after each level stay in --work (default: the build's tune/ folder), so --first k carries on a
pass that stopped after level k-1.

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
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
TIERS = os.path.join(HERE, "campaign_tiers.json")
WINDOW = 12


# The whole population of players (skills evenly from 0.2 to 1.0, every other one a stocker): a
# level is judged by all of them, the sim's "all" rows.
PLAYERS = ["--players", "population"]
sys.path.insert(0, HERE)
from generate_catalogue import MAX_STEP  # noqa: E402


def bound(values, most, first=1):
    """Keeps every level from `first` on within `most` of the level before it, the earlier level
    holding (the campaign is tuned from the front); values are a list of 90 or a {level: value}
    dict whose missing levels are 0. Returns how many moved."""
    listed = isinstance(values, list)
    get = (lambda n: values[n - 1]) if listed else (lambda n: values.get(n, 0))
    moved = 0
    for n in range(max(2, first), 91):
        was, before = get(n), get(n - 1)
        now = max(before - most, min(before + most, was))
        if now != was:
            moved += 1
            if listed:
                values[n - 1] = now
            elif now:
                values[n] = now
            else:
                values.pop(n, None)
    return moved


def bands(rows, runs):
    """First-try rates (of the runs that got there) over bands of levels, and the median attempt."""
    def rate(lo, hi):
        got = [r for r in rows if lo <= int(r["level"]) <= hi and int(r["runs_reached"]) > 0]
        return sum(float(r["first_try_of_reached"]) for r in got) / len(got) if got else float("nan")
    text = " ".join(f"{lo}-{hi} {rate(lo, hi):.2f}" for lo, hi in
                    ((1, 5), (6, 30), (31, 60), (61, 80), (81, 90), (30, 30), (60, 60), (90, 90)))
    reached = [int(r["runs_reached"]) for r in rows]
    minutes = sorted(float(r["attempt_seconds_median"]) / 60 for r in rows if int(r["runs_reached"]) > 0)
    return (f"first try by band: {text}; through level 90: {reached[-1] if reached else 0} of {runs}; "
            f"median attempt {minutes[len(minutes) // 2] if minutes else 0:.1f} min, longest level "
            f"{minutes[-1] if minutes else 0:.1f} min")


def report(a):
    """The tiers as they stand, played on each of the unseen seed sets."""
    fit = range(a.seed, a.seed + a.runs)
    for seed in a.report:
        if seed < fit.stop and fit.start < seed + a.runs:
            sys.exit(f"report seeds {seed}-{seed + a.runs - 1} overlap the fit's {fit.start}-{fit.stop - 1}")
    regenerate(a.build)
    for seed in a.report:
        rows, summary = simulate(a.build, a.runs, seed, a.threads, a.cpus)
        print(f"unseen seeds {seed}-{seed + a.runs - 1}:\n{summary}{bands(rows, a.runs)}", flush=True)


def whole(text):
    """The sim's rows for all its runs (it adds a row a level for each group of players after them)."""
    return [r for r in csv.DictReader(io.StringIO(text)) if r.get("group", "all") == "all"]


def target(level):
    return 0.95 - 0.35 * (level - 1) / 89


def regenerate(build):
    subprocess.run([sys.executable, os.path.join(HERE, "generate_catalogue.py")], check=True)
    subprocess.run(["cmake", "--build", build, "--target", "roadgun_content"], check=True,
                   stdout=subprocess.DEVNULL)


def simulate(build, runs, seed, threads=None, cpus=None):
    exe = os.path.join(build, "app", "roadgun")
    command = [exe, "sim", "--runs", str(runs), "--seed", str(seed)] + PLAYERS
    if threads:
        command += ["--threads", str(threads)]
    if cpus:
        command = ["taskset", "-c", cpus] + command
    done = subprocess.run(command,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if done.returncode != 0:
        sys.exit(f"roadgun sim exited {done.returncode}:\n{done.stderr}")
    return whole(done.stdout), done.stderr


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


# ---- front to back, on checkpoints ----

TOLERANCE = 0.03  # first-try points off the target that count as on it
MOST_PUNCH, PUNCH_STEP = 60, 10
FINE_PUNCH = 8  # damage tiers tried between one tier and the next
# The hit points left that the search aims at: inside the 20-80 % aim, so that the hundred
# campaigns of the report, or of another seed, stay inside it too.
HP_BAND = (0.25, 0.75)
MOST_LAUNCHER, LAUNCHER_STEP = 24, 8


class Level:
    """One level's figures from the sim's row, as shares of the runs that played it."""

    def __init__(self, row, runs, starting, won):
        # `starting`: the campaigns that had won the level before; `won`: those that won this one.
        # One that never won it ended there, out of fuel after its losses or in the garage before
        # its first try: a wall as much as a fourth try is.
        reached = int(row["runs_reached"])
        self.reached = reached
        self.starting = starting
        self.won = won
        share = runs / starting if starting else 0
        self.first = float(row["first_try_win"]) * share
        self.two = float(row["within_two_win"]) * share
        self.most = int(row["attempts_max"])
        self.hp = float(row["hp_left_on_win_mean"])
        self.rockets = float(row["sent_rocket_per_attempt"]), float(row["hits_rocket_per_attempt"])

    def passable(self):
        """No wall: nine in ten within two tries, everyone within three."""
        return self.reached > 0 and self.won == self.starting and self.most <= 3 and self.two >= 0.9

    def text(self):
        sent, hit = self.rockets
        short = f" ({self.starting - self.won} ended here)" if self.won < self.starting else ""
        return (f"first {self.first:.2f} two {self.two:.2f} most {self.most} hp {self.hp:.2f}{short}"
                + (f" rockets {sent:.2f}/{hit:.2f}" if sent > 0 else ""))


def sim_levels(a, level, base, out):
    """`roadgun sim` through level `level`, from the checkpoints in `base` (empty saves when None),
    writing the checkpoints after it to `out` (none when None); what it printed."""
    command = [os.path.join(a.build, "app", "roadgun"), "sim", "--runs", str(a.runs), "--seed", str(a.seed),
               "--levels", str(level)] + PLAYERS
    if base:
        command += ["--from", base]
    if out:
        command += ["--checkpoints", out]
    if a.threads:
        command += ["--threads", str(a.threads)]
    if a.cpus:
        command = ["taskset", "-c", a.cpus] + command
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if done.returncode != 0:
        sys.exit(f"roadgun sim exited {done.returncode}:\n{done.stderr}")
    return done


def play_level(a, level, base, out):
    """Level `level` alone from the checkpoints in `base` (empty saves for level 1), writing the
    checkpoints after it to `out`; its figures."""
    done = sim_levels(a, level, base, out if level < 90 else None)
    rows = [r for r in whole(done.stdout) if int(r["level"]) == level]
    starting = a.runs if not base else sum(
        os.path.isfile(os.path.join(base, f"run{k}", "checkpoint.json")) for k in range(a.runs))
    through = re.search(r"^campaigns through level \d+: (\d+) of", done.stderr, re.M)
    return Level(rows[0], a.runs, starting, int(through.group(1)))


def front_to_back(a):
    import shutil
    import time
    work = a.work or os.path.join(a.build, "tune")
    os.makedirs(work, exist_ok=True)
    began = time.time()
    for level in range(a.first, a.last + 1):
        base = os.path.join(work, f"after{level - 1:02d}") if level > 1 else None
        if base and not os.path.isfile(os.path.join(base, "checkpoints.json")):
            if level != a.first:
                sys.exit(f"no checkpoints after level {level - 1} in {work}")
            # A pass starting past level 1 plays the levels before it straight, on their tiers as
            # they are, to the checkpoints it starts from.
            regenerate(a.build)
            sim_levels(a, level - 1, None, base)
        with open(TIERS) as f:
            table = json.load(f)
        tiers = table["tiers"]
        punch = {int(k): v for k, v in table.get("punch", {}).items()}
        launcher = {int(k): v for k, v in table.get("launcher", {}).items()}
        tried = {}  # (tier, punch, launcher) -> Level

        def save(t, p, s):
            tiers[level - 1] = t
            for knob, value in ((punch, p), (launcher, s)):
                if value:
                    knob[level] = value
                else:
                    knob.pop(level, None)
            # The levels after it follow within their steps (they are tuned later, from here).
            bound(tiers, MAX_STEP["tiers"], level + 1)
            bound(punch, MAX_STEP["punch"], level + 1)
            bound(launcher, MAX_STEP["launcher"], level + 1)
            table.update(tiers=tiers, punch={str(k): v for k, v in sorted(punch.items())})
            if launcher:
                table["launcher"] = {str(k): v for k, v in sorted(launcher.items())}
            else:
                table.pop("launcher", None)
            with open(TIERS, "w") as f:
                json.dump(table, f)
                f.write("\n")

        def within(value, knob, name):
            """A value for this level's knob within its step of the level before's."""
            if level == 1:
                return max(0, value)
            before = knob[level - 2] if isinstance(knob, list) else knob.get(level - 1, 0)
            return max(0, before - MAX_STEP[name], min(before + MAX_STEP[name], value))

        def evaluate(t, p, s):
            t, p, s = within(t, tiers, "tiers"), within(p, punch, "punch"), within(s, launcher, "launcher")
            key = (t, p, s)
            if key not in tried:
                save(t, p, s)
                regenerate(a.build)
                tried[key] = play_level(a, level, base, os.path.join(work, f"try{level:02d}_t{t}_p{p}_s{s}"))
                if a.verbose:
                    print(f"  level {level} tier {t} punch {p} launcher {s}: {tried[key].text()}", flush=True)
            return tried[key]

        def badness(r, key=None):
            """How far from the aims, walls first: a wall costs more than any first-try miss; then
            the hit points left outside 20-80 %, then the smaller change."""
            wall = max(0, r.most - 3) + max(0.0, 0.9 - r.two) * 20 + (0 if r.reached else 100) + \
                (r.starting - r.won) * 5
            # (A little inside the band: the row's three decimals round the report's own figure.)
            hp = max(0.0, HP_BAND[0] - r.hp, r.hp - HP_BAND[1])
            return (wall, round(abs(r.first - target(level)), 3), round(hp, 3),
                    abs(key[0] - was[0]) if key else 0)

        def search(p, s, start):
            """The tier nearest the target that leaves no wall: tiers are about monotone in
            difficulty, so a step towards the target until it is passed, then halving."""
            easy, hard = None, None  # highest tier too easy, lowest too hard (or walled)
            t = max(0, start)
            run = 0  # steps in a row the same way, unbracketed: each twice the last
            for _ in range(14):
                t = within(t, tiers, "tiers")
                if (t, within(p, punch, "punch"), within(s, launcher, "launcher")) in tried and _ > 0 and \
                        t in (easy, hard):
                    break  # held at the edge of its step from the level before
                r = evaluate(t, p, s)
                err = r.first - target(level)
                if r.passable() and abs(err) <= TOLERANCE:
                    break
                if r.passable() and err > 0:
                    easy = t if easy is None else max(easy, t)
                else:
                    hard = t if hard is None else min(hard, t)
                if easy is not None and hard is not None:
                    if hard - easy <= 1:
                        break
                    t = (easy + hard) // 2
                elif easy is not None:  # about six points a tier, more while every run wins
                    run = run + 1 if run >= 0 else 1
                    t = easy + max(min(8, round(err / 0.06)), 2 ** (run - 1))
                else:
                    if t == 0:
                        break
                    run = run - 1 if run <= 0 else -1
                    step = max(2 if not r.passable() else min(8, round(-err / 0.06)), 2 ** (-run - 1))
                    t = max(0, t - step)
            # A tier apart can be twenty points apart: between the two, damage alone in finer steps.
            if easy is not None and hard == easy + 1 and a.fine:
                lo, hi = p, p + FINE_PUNCH  # lo too easy; hi as hard as the next tier, about
                while hi - lo > 1:
                    mid = (lo + hi) // 2
                    r = evaluate(easy, mid, s)
                    err = r.first - target(level)
                    if r.passable() and abs(err) <= TOLERANCE:
                        break
                    if r.passable() and err > 0:
                        lo = mid
                    else:
                        hi = mid
            mine = {k: v for k, v in tried.items() if k[1] >= p and k[2] == s and (k[1] == p or k[1] - p <= FINE_PUNCH)}
            return min(mine, key=lambda k: badness(mine[k], k))

        start = time.time()
        was = (tiers[level - 1], punch.get(level, 0), launcher.get(level, 0))
        p, s = was[1], was[2]
        best = search(p, s, was[0])

        def overall(k):
            """The level's choice among everything tried: walls first, then rockets that never
            land, then first-try rates more than ten points off (a dip its neighbours show), then
            hit points left outside 20-80 %, then the nearest first-try rate."""
            r = tried[k]
            wall, off, hp, change = badness(r, k)
            sent, hit = r.rockets
            return (wall, sent > 0 and hit == 0, round(max(0.0, off - 0.1), 2), hp, off, change)

        # Rockets sent and none landing: the pickups die before their second rocket, so sturdier
        # pickups. The car left nearly untouched: harder hits for fewer health tiers (worn to the
        # rims: softer ones, if it has any extra). Each step taken from the last one's pick while
        # the fault stays; the level then takes the best of everything tried.
        cursor = best
        for _ in range(MOST_LAUNCHER // LAUNCHER_STEP):
            sent, hit = tried[cursor].rockets
            if not (sent > 0 and hit == 0) or cursor[2] >= MOST_LAUNCHER or badness(tried[cursor])[0] > 0:
                break
            cursor = search(cursor[1], cursor[2] + LAUNCHER_STEP, cursor[0])
        cursor = min(tried, key=overall)
        for _ in range(MOST_PUNCH // PUNCH_STEP):
            r = tried[cursor]
            if r.hp > HP_BAND[1] and cursor[1] < MOST_PUNCH:
                cursor = search(cursor[1] + PUNCH_STEP, cursor[2], cursor[0] - 3)
            elif 0 <= r.hp < HP_BAND[0] and cursor[1] > 0:
                cursor = search(max(0, cursor[1] - PUNCH_STEP), cursor[2], cursor[0] + 2)
            else:
                break
        best = min(tried, key=overall)
        save(*best)
        regenerate(a.build)
        r = tried[best]
        chosen = os.path.join(work, f"try{level:02d}_t{best[0]}_p{best[1]}_s{best[2]}")
        after = os.path.join(work, f"after{level:02d}")
        shutil.rmtree(after, ignore_errors=True)
        if level < 90:
            os.rename(chosen, after)
        for name in os.listdir(work):
            if name.startswith(f"try{level:02d}_"):
                shutil.rmtree(os.path.join(work, name), ignore_errors=True)
        knobs = f"tier {was[0]}->{best[0]}" + (f" punch {was[1]}->{best[1]}" if was[1] or best[1] else "") + \
                (f" launcher {was[2]}->{best[2]}" if was[2] or best[2] else "")
        print(f"level {level:2d} (target {target(level):.2f}): {knobs}: {r.text()}"
              f"  [{len(tried)} tried, {time.time() - start:.0f}s, {time.time() - began:.0f}s in all]", flush=True)


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--rounds", type=int, default=6)
    p.add_argument("--runs", type=int, default=200, help="campaigns a sim plays (seeds SEED to SEED + RUNS - 1)")
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--build", default=os.path.join(ROOT, "build", "release"))
    p.add_argument("--walls-only", action="store_true", help="only bring the walls down")
    p.add_argument("--every-level", action="store_true", help="move every level off its aim each round")
    p.add_argument("--smooth", type=int, help="keep each tier within this many of its neighbours' median")
    p.add_argument("--threads", type=int, help="campaigns at a time (the sim's default: all cores)")
    p.add_argument("--cpus", help="processors to run the sim on, as taskset -c takes them")
    p.add_argument("--front-to-back", action="store_true", help="tune one level at a time on checkpoints")
    p.add_argument("--first", type=int, default=1, help="front to back: the first level to tune")
    p.add_argument("--last", type=int, default=90, help="front to back: the last level to tune")
    p.add_argument("--work", help="front to back: where the checkpoints go (default: BUILD/tune)")
    p.add_argument("--verbose", action="store_true", help="front to back: every tier tried")
    p.add_argument("--coarse", dest="fine", action="store_false",
                   help="front to back: whole tiers only, no damage steps between them")
    p.add_argument("--report", type=lambda v: [int(x) for x in v.split(",")], default=[],
                   help="first seeds of the unseen sets to measure the tiers on at the end (e.g. 2001,3001)")
    p.add_argument("--report-only", action="store_true", help="measure the tiers as they stand on --report")
    a = p.parse_args()
    if a.report_only:
        if not a.report:
            sys.exit("--report-only needs --report")
        report(a)
        return
    if a.front_to_back:
        if not 1 <= a.first <= a.last <= 90:
            sys.exit("--first and --last must be levels, first to last")
        front_to_back(a)
        if a.report:
            report(a)
        return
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
        print(f"fit seeds {a.seed}-{a.seed + a.runs - 1}: {bands(rows, a.runs)}", flush=True)
        moved = adjust(tiers, rows, a.runs, brackets, a.walls_only, a.every_level)
        if a.smooth is not None:
            moved += smooth(tiers, a.smooth)
        bound(tiers, MAX_STEP["tiers"])
        with open(TIERS, "w") as f:
            json.dump(dict(table, tiers=tiers), f)  # the punch stays as the designer set it
            f.write("\n")
        print(f"moved {moved} levels; tiers {tiers}", flush=True)
        if moved == 0:
            break
    regenerate(a.build)
    if a.report:
        report(a)


if __name__ == "__main__":
    main()
