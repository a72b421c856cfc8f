#!/usr/bin/env python3
"""Draws the balance simulator's report as a PNG: first-try and within-two-tries win rates over the
90 levels with the intended first-try line, and below them the coins earned and held and the hit
points left on a win.

    roadgun sim --runs 100 --out campaign.csv
    python3 tools/plot_campaign.py campaign.csv campaign.png

Needs matplotlib (Debian's python3-matplotlib, installed by scripts/setup.sh).
"""
import csv
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[1]) as f:
        rows = list(csv.DictReader(f))
    if not rows:
        sys.exit(f"{sys.argv[1]}: no levels in the report")
    level = [int(r["level"]) for r in rows]
    col = lambda name: [float(r[name]) for r in rows]  # noqa: E731

    fig, (rates, coins) = plt.subplots(2, 1, figsize=(12, 8), sharex=True,
                                       gridspec_kw={"height_ratios": [3, 2]})
    rates.plot(level, [100 * v for v in col("within_two_win")], color="#2a9d8f", label="won within two tries")
    rates.plot(level, [100 * v for v in col("first_try_win")], color="#e76f51", label="won at the first try")
    rates.plot(level, [95 - 35 * (n - 1) / 89 for n in level], color="#999999", linestyle="--",
               label="first try, intended")
    rates.plot(level, [100 * v for v in col("hp_left_on_win_mean")], color="#264653", linewidth=0.8,
               label="hit points left on a win")
    rates.axhline(90, color="#2a9d8f", linewidth=0.5, linestyle=":")
    rates.set_ylim(0, 105)
    rates.set_ylabel("% of runs")
    rates.legend(loc="lower left", fontsize=9)
    runs = max(int(r["runs_reached"]) for r in rows)
    rates.set_title(f"Roadgun campaign, {runs} simulated runs")

    coins.plot(level, col("coins_earned_mean"), color="#f4a261", label="coins earned at the level")
    coins.plot(level, col("coins_held_mean"), color="#8d6e63", label="coins held after it")
    coins.set_ylabel("coins (mean)")
    coins.set_xlabel("level")
    coins.set_xlim(1, max(level))
    coins.legend(loc="upper left", fontsize=9)
    for ax in (rates, coins):
        for page in (30.5, 60.5):
            ax.axvline(page, color="#cccccc", linewidth=0.8)
        ax.grid(alpha=0.3)
    fig.tight_layout()
    fig.savefig(sys.argv[2], dpi=100)


if __name__ == "__main__":
    main()
