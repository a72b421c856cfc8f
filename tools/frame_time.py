#!/usr/bin/env python3
"""Measures a bot-played level headless: start-up (a one-frame run), the whole level, and the play
alone per frame (the difference over the frames played). Best of several runs, since other work on
the machine only ever makes a run slower.

    python3 tools/frame_time.py [--level N] [--seed S] [--runs R] [--build DIR]
"""
import argparse
import os
import subprocess
import tempfile
import time


def run(exe, args, runs):
    best, out = float("inf"), ""
    for _ in range(runs):
        with tempfile.TemporaryDirectory() as data:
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
    a = p.parse_args()
    exe = os.path.join(a.build, "app", "roadgun")
    level = ["--scene", "GamePlay", "--level", str(a.level), "--seed", str(a.seed)]
    one, _ = run(exe, level + ["--frames", "1"], a.runs)
    full, out = run(exe, level + ["--autoplay"], a.runs)
    result = [line for line in out.splitlines() if line.startswith("level=")][-1]
    frames = int(result.split("frames=")[1].split()[0])
    print(f"level {a.level} seed {a.seed}: start {one * 1000:.1f} ms, whole level {full * 1000:.1f} ms, "
          f"{frames} frames, play {(full - one) / frames * 1e6:.2f} us a frame")
    title, _ = run(exe, ["--frames", "1"], a.runs)
    print(f"start to the title screen's first frame: {title * 1000:.1f} ms")


if __name__ == "__main__":
    main()
