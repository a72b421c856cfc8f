#!/usr/bin/env python3
"""Resident memory of one process playing the campaign, attempt by attempt.

  python3 tools/memory_curve.py [--exe build/release/app/roadgun] [--seed 1] [--levels 0] [--draw] [--limit-mb 10]

Runs the bot through the whole campaign (title, level, end panel, garage) in one headless process
from an empty data directory and prints, for each attempt, the level, its result and the resident
memory after it; then the growth over the memory after the first attempt. Exits 1 when that growth
passes --limit-mb.
"""
import argparse
import re
import subprocess
import sys
import tempfile

p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
p.add_argument("--exe", default="build/release/app/roadgun")
p.add_argument("--seed", type=int, default=1)
p.add_argument("--levels", type=int, default=0, help="attempts to play (0: until the bot stops)")
p.add_argument("--limit-mb", type=float, default=10.0)
p.add_argument("--draw", action="store_true", help="draw every frame offscreen (textures, text), as a window does")
p.add_argument("--size", default="640x360", help="the offscreen screen with --draw")
p.add_argument("--every", type=int, default=5, help="print every Nth attempt (the first and last always)")
a = p.parse_args()

with tempfile.TemporaryDirectory() as data:
    cmd = [a.exe, "--headless", "--autoplay", "--seed", str(a.seed), "--data-dir", data, "--verbose"]
    if a.levels:
        cmd += ["--levels", str(a.levels)]
    if a.draw:
        cmd += ["--draw", "--size", a.size]
    run = subprocess.run(cmd, capture_output=True, text=True)
failed = run.returncode != 0
if failed:
    print(f"{' '.join(cmd)} exited {run.returncode}; the attempts it finished:", file=sys.stderr)

results = [l for l in run.stdout.splitlines() if l.startswith("level=")]
rss = [int(m.group(2)) for m in re.finditer(r"memory attempt=(\d+) rss_kb=(\d+)", run.stderr)]
if not rss or len(rss) != len(results) and not failed:
    sys.exit(f"expected one memory line per attempt: {len(rss)} for {len(results)} attempts")

base = rss[0]
print(f"{'attempt':>7} {'level':>5} {'result':>6} {'rss MB':>8} {'growth MB':>9}")
rss = rss[:len(results)]
for i, (line, kb) in enumerate(zip(results, rss)):
    if i % a.every and i != len(rss) - 1 and i != 0:
        continue
    level = re.search(r"level=(\d+)", line).group(1)
    result = re.search(r"result=(\w+)", line).group(1)
    print(f"{i + 1:>7} {level:>5} {result:>6} {kb / 1024:>8.1f} {(kb - base) / 1024:>+9.1f}")
peak = max(rss)
print(f"attempts={len(rss)} first={base / 1024:.1f}MB last={rss[-1] / 1024:.1f}MB peak={peak / 1024:.1f}MB "
      f"growth={(peak - base) / 1024:+.1f}MB limit={a.limit_mb:.0f}MB")
print(run.stdout.splitlines()[-1])
sys.exit(1 if failed or (peak - base) / 1024 > a.limit_mb else 0)
