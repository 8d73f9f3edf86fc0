#!/usr/bin/python3
"""Draws docs/progression.png from the scripted player's CSV (one or more files).

    tools/autoplayer/plot_progression.py OUT.png RUN.csv [RUN.csv ...]

Per stage and policy: the attempts, the battle time of the last attempt, the magic power it
earned and the pot's health left (as a share of its maximum); the challenge rounds (rows whose
label is not a stage) are named under the title with the level each reached.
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
    runs, challenges = {}, []
    for path in paths:
        with open(path, newline="") as f:
            for row in csv.DictReader(f):
                if is_stage(row["stage"]):
                    runs.setdefault(row["policy"], {}).setdefault(row["stage"], []).append(row)
                else:
                    challenges.append(row)
    return runs, challenges


def challenge_line(rows):
    """One entry per policy and round: won or lost, attempts, the highest level and its time."""
    rounds = {}
    for r in rows:
        rounds.setdefault((r["policy"], r["stage"]), []).append(r)
    parts = []
    for (policy, label), tries in rounds.items():
        best = max(tries, key=lambda r: (int(r.get("level") or 0), float(r["battle_seconds"])))
        outcome = "cleared" if any(r["won"] == "1" for r in tries) else f"lost {len(tries)}x"
        parts.append(f"{policy} {label}: {outcome}, up to level {best.get('level') or '?'} "
                     f"({float(best['battle_seconds']) / 60:.1f} min)")
    return "; ".join(parts) if parts else "no challenge rounds in the run"


def main():
    if len(sys.argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    runs, challenges = load(sys.argv[2:])
    fig, axes = plt.subplots(4, 1, figsize=(11, 12), sharex=True)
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
    fig.suptitle("The scripted player from a fresh save: strong (buys power-ups, uses skills) and weak\n"
                 + challenge_line(challenges), fontsize=10)
    fig.tight_layout()
    fig.savefig(sys.argv[1], dpi=80)
    return 0


if __name__ == "__main__":
    sys.exit(main())
