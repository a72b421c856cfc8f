#!/usr/bin/env python3
"""Draws the balance simulator's report as a PNG: at the top the whole population's first-try and
within-two-tries win rates (of the runs reaching each level) over the 90 levels with the intended
first-try line and the hit points left on a win; below it each habit's groups side by side, one
curve a skill band (first try, within two tries, hit points left, the median attempt's minutes);
at the bottom the coins earned and held.

    roadgun sim --runs 200 --out campaign.csv
    python3 tools/plot_campaign.py campaign.csv campaign.png

A report without groups (an older sim's) draws the top and the bottom alone.
Needs matplotlib (Debian's python3-matplotlib, installed by scripts/setup.sh).
"""
import csv
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

BAND_COLOURS = {"0.20-0.44": "#e76f51", "0.45-0.64": "#f4a261", "0.65-0.84": "#2a9d8f", "0.85-1.00": "#264653"}


def column(rows, name, fallback=None):
    if rows and name not in rows[0]:
        name = fallback
    return [float(r[name]) for r in rows]


def rolling(values, k=3):
    """A mean over the k levels around each: a group of a few dozen runs is noisy level by level (the
    groups' panels show these means)."""
    out = []
    for i in range(len(values)):
        part = values[max(0, i - k // 2):i + k // 2 + 1]
        out.append(sum(part) / len(part))
    return out


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[1]) as f:
        every = list(csv.DictReader(f))
    rows = [r for r in every if r.get("group", "all") == "all"]
    if not rows:
        sys.exit(f"{sys.argv[1]}: no levels in the report")
    groups = {}
    for r in every:
        if r.get("group", "all") != "all":
            groups.setdefault(r["group"], []).append(r)
    # The thrifty habit, the one the tiers were tuned with, on the left.
    habits = sorted({g.split("/")[0] for g in groups}, key=lambda h: (h != "thrifty", h))
    level = [int(r["level"]) for r in rows]

    panels = 2 + (2 if habits else 0)
    fig = plt.figure(figsize=(14, 4 + 3.2 * panels))
    grid = fig.add_gridspec(panels, max(1, len(habits)), height_ratios=[3] + [2.4] * (panels - 2) + [2])
    rates = fig.add_subplot(grid[0, :])
    rates.plot(level, [100 * v for v in column(rows, "within_two_of_reached", "within_two_win")], color="#2a9d8f",
               label="won within two tries")
    rates.plot(level, [100 * v for v in column(rows, "first_try_of_reached", "first_try_win")], color="#e76f51",
               label="won at the first try")
    rates.plot(level, [95 - 35 * (n - 1) / 89 for n in level], color="#999999", linestyle="--",
               label="first try, intended")
    rates.plot(level, [100 * v for v in column(rows, "hp_left_on_win_mean")], color="#264653", linewidth=0.8,
               label="hit points left on a win")
    rates.axhline(90, color="#2a9d8f", linewidth=0.5, linestyle=":")
    rates.set_ylim(0, 105)
    rates.set_ylabel("% of the runs reaching it")
    rates.legend(loc="lower left", fontsize=9)
    runs = int(rows[0].get("group_runs") or max(int(r["runs_reached"]) for r in rows))
    ads = any(g.endswith("/ads") for g in groups)
    rates.set_title(f"Roadgun campaign, {runs} simulated runs" + (", with ads" if ads else "") +
                    (" (the whole population)" if groups else ""))
    axes = [rates]

    for h, habit in enumerate(habits):
        mine = sorted(g for g in groups if g.startswith(habit + "/"))
        win = fig.add_subplot(grid[1, h], sharex=rates)
        side = fig.add_subplot(grid[2, h], sharex=rates)
        for g in mine:
            band = g.split("/")[1]
            colour = BAND_COLOURS.get(band, "#777777")
            grows = [r for r in groups[g] if int(r["runs_reached"]) > 0]
            x = [int(r["level"]) for r in grows]
            n = groups[g][0]["group_runs"]
            win.plot(x, [100 * v for v in rolling(column(grows, "first_try_of_reached"))], color=colour,
                     label=f"skill {band} ({n} runs): first try")
            win.plot(x, [100 * v for v in rolling(column(grows, "within_two_of_reached"))], color=colour, linestyle=":",
                     linewidth=1)
            side.plot(x, [100 * v for v in rolling(column(grows, "hp_left_on_win_mean"))], color=colour,
                      label=f"skill {band}: hit points left %")
            side.plot(x, [v / 60 * 25 for v in rolling(column(grows, "attempt_seconds_median"))], color=colour,
                      linestyle="--", linewidth=0.8)
        win.set_ylim(0, 105)
        who = "thrifty players" if habit == "thrifty" else habit + "s"
        win.set_title(f"{who}: first try (solid), within two tries (dotted), % reaching it", fontsize=10)
        win.legend(loc="lower left", fontsize=8)
        side.set_ylim(0, 105)
        side.set_title(f"{who}: hit points left on a win % (solid), median attempt min x 25 (dashed)",
                       fontsize=10)
        axes += [win, side]

    coins = fig.add_subplot(grid[panels - 1, :], sharex=rates)
    coins.plot(level, column(rows, "coins_earned_mean"), color="#f4a261", label="coins earned at the level")
    coins.plot(level, column(rows, "coins_held_mean"), color="#8d6e63", label="coins held after it")
    coins.set_ylabel("coins (mean)")
    coins.set_xlabel("level")
    coins.set_xlim(1, max(level))
    coins.legend(loc="upper left", fontsize=9)
    axes.append(coins)
    for ax in axes:
        for page in (30.5, 60.5):
            ax.axvline(page, color="#cccccc", linewidth=0.8)
        ax.grid(alpha=0.3)
    fig.tight_layout()
    fig.savefig(sys.argv[2], dpi=90)


if __name__ == "__main__":
    main()
