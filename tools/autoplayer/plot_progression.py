#!/usr/bin/python3
"""Draws docs/progression.png from the scripted player's CSV (one or more files).

    tools/autoplayer/plot_progression.py OUT.png RUN.csv [RUN.csv ...]

Per stage and policy: the attempts, the battle time of the last attempt, the magic power it
earned and the pot's health left (as a share of its maximum); below, every attempt at a challenge
round (rows whose label is not a stage): the minutes it lasted and the level it reached. A file
with challenge rows only is a run of the challenge rounds alone (`autoplayer --challenges`).
"""

import csv
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def stage_key(label):
    area, stage = label.split("-")
    return (int(area) - 1) * 5 + int(stage)


def is_stage(label):
    parts = label.split("-")
    return len(parts) == 2 and all(p.isdigit() for p in parts)


def load(paths):
    """The stage rows by policy and stage, and the challenge rows with the run they belong to."""
    runs, challenges = {}, []
    for path in paths:
        with open(path, newline="") as f:
            rows = list(csv.DictReader(f))
        alone = not any(is_stage(r["stage"]) for r in rows)
        for row in rows:
            if is_stage(row["stage"]):
                runs.setdefault(row["policy"], {}).setdefault(row["stage"], []).append(row)
            else:
                row["run"] = row["policy"] + (" (challenges alone)" if alone else " (after the stages)")
                challenges.append(row)
    return runs, challenges


def challenge_line(rows):
    """One entry per policy and round: won or lost, attempts, the highest level and its time."""
    rounds = {}
    for r in rows:
        rounds.setdefault((r["run"], r["stage"]), []).append(r)
    parts = []
    for (run, label), tries in rounds.items():
        best = max(tries, key=lambda r: (int(r.get("level") or 0), float(r["battle_seconds"])))
        outcome = "cleared" if any(r["won"] == "1" for r in tries) else f"lost {len(tries)}x"
        parts.append(f"{run} {label}: {outcome}, up to level {best.get('level') or '?'} "
                     f"({float(best['battle_seconds']) / 60:.1f} min)")
    return "\n".join(parts) if parts else "no challenge rounds in the run"


def plot_challenges(ax, rows, colours):
    """One bar per attempt: the minutes it lasted (hatched when lost), its level on top."""
    runs = list(dict.fromkeys(r["run"] for r in rows))
    top = max(float(r["battle_seconds"]) for r in rows) / 60 * 1.3
    x = 0
    ticks, names = [], []
    for run in runs:
        mine = [r for r in rows if r["run"] == run]
        ax.text(x + (len(mine) - 1) / 2, top * 0.93, run, ha="center", va="top", fontsize=8)
        for r in mine:
            won = r["won"] == "1"
            c = colours.get(r["policy"], "tab:gray")
            minutes = float(r["battle_seconds"]) / 60
            ax.bar(x, minutes, color=c, alpha=0.85 if won else 0.35, hatch="" if won else "//", edgecolor=c)
            ax.text(x, minutes + 0.1, f"lv {r['level']}", ha="center", va="bottom", fontsize=7)
            ticks.append(x)
            names.append(f"{r['stage'].replace('challenge ', '')} #{r['attempt']}")
            x += 1
        x += 1
    ax.set_ylim(0, top)
    ax.set_xticks(ticks)
    ax.set_xticklabels(names, rotation=90, fontsize=8)
    ax.set_ylabel("challenge attempt (game minutes)")
    ax.set_xlabel("challenge attempts in order (solid: won, hatched: lost; lv: the level reached)")
    ax.grid(True, axis="y", alpha=0.3)


def main():
    if len(sys.argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    runs, challenges = load(sys.argv[2:])
    fig = plt.figure(figsize=(11, 15))
    grid = fig.add_gridspec(5, 1, height_ratios=[1, 1, 1, 1, 1.2], hspace=0.35)
    axes = [fig.add_subplot(grid[0])]
    axes += [fig.add_subplot(grid[i], sharex=axes[0]) for i in range(1, 4)]
    colours = {"strong": "tab:blue", "weak": "tab:red"}
    for policy, stages in sorted(runs.items()):
        labels = sorted(stages, key=stage_key)
        xs = [stage_key(s) for s in labels]
        last = [stages[s][-1] for s in labels]
        won = [r["won"] == "1" for r in last]
        c = colours.get(policy, "tab:gray")
        axes[0].plot(xs, [len(stages[s]) for s in labels], "o-", color=c, label=policy)
        axes[1].plot(xs, [float(r["battle_seconds"]) / 60 for r in last], "o-", color=c, label=policy)
        axes[2].semilogy(xs, [max(int(r["magic_power"]), 1) for r in last], "o-", color=c, label=policy)
        axes[3].plot(xs, [max(int(r["pot_hp_left"]), 0) / max(int(r["pot_hp_max"]), 1) * 100 for r in last], "o-",
                     color=c, label=policy)
        for ax in axes:
            lost = [x for x, w in zip(xs, won) if not w]
            if lost:
                ax.axvline(lost[-1], color=c, linestyle=":", linewidth=1)
    axes[0].set_ylabel("attempts")
    axes[1].set_ylabel("battle (game minutes)")
    axes[2].set_ylabel("magic power earned")
    axes[3].set_ylabel("pot health left (%)")
    axes[3].set_xticks(range(1, 41))
    axes[3].set_xticklabels([f"{(n - 1) // 5 + 1}-{(n - 1) % 5 + 1}" for n in range(1, 41)], rotation=90)
    axes[3].set_xlabel("stage (a dotted line: the stage a policy stopped at)")
    for ax in axes:
        ax.grid(True, alpha=0.3)
        ax.legend(loc="upper left")
    for ax in axes[:3]:
        ax.tick_params(labelbottom=False)
    if challenges:
        plot_challenges(fig.add_subplot(grid[4]), challenges, colours)
    fig.suptitle("The scripted player from a fresh save: strong (buys power-ups and challenge upgrades, uses skills)"
                 " and weak\n" + challenge_line(challenges), fontsize=9)
    fig.subplots_adjust(top=0.9, bottom=0.08, left=0.08, right=0.98)
    fig.savefig(sys.argv[1], dpi=80)
    return 0


if __name__ == "__main__":
    sys.exit(main())
