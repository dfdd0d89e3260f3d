#!/usr/bin/env python3
"""Balance check over simulated runs (test tooling).

Reads the run logs of tools/run-sim batches (run-*.log under the folders given) and sets them
against the balance target of assets/json/README.md: the clear rate of every difficulty, the
win rate of every boss at its row on 普通, the share of offers in which each card is taken, and
the clear rates of heroes and professions on 普通. Prints a Markdown summary; every figure
outside its target is marked ✗.

    tools/balance/check.py build/bal/run1 [more folders] [--out FILE] [--policy greedy]
"""
import argparse
import collections
import glob
import os
import re
import sys

DIFFICULTIES = ["简单", "普通", "困难", "噩梦", "炼狱", "深渊"]
# The target (assets/json/README.md, "Balance target"): clear-rate bands per difficulty, in percent.
CLEAR_BANDS = {"简单": (50, 90), "普通": (25, 42), "困难": (12, 30), "噩梦": (6, 20), "炼狱": (3, 12), "深渊": (1, 8)}
BOSS_BAND = (20, 98)      # win rate at its row on 普通
CARD_BAND = (2, 80)       # share of its offers in which the greedy policy takes a card
SPREAD = 10               # points between the best and the worst hero (and profession) on 普通
MIN_BATTLES = 10          # a boss met fewer times is listed but not judged
MIN_OFFERS = 20           # a card offered fewer times is listed but not judged

HEAD = re.compile(r"^run seed (\d+) hero (\S+) profession (\S+) difficulty (\S+) policy (\S+)")


def read(path):
    run = {"bosses": [], "offers": [], "end": None}
    offers, step = [], None
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            m = HEAD.match(line)
            if m:
                run.update(seed=m.group(1), hero=m.group(2), profession=m.group(3), difficulty=m.group(4), policy=m.group(5))
            elif line.startswith("step "):
                if offers:
                    run["offers"].append((offers, None))
                offers, step = [], line
            elif line.startswith("offer card "):
                offers.append(line[len("offer card "):])
            elif line.startswith("take card ") and offers:
                run["offers"].append((offers, line[len("take card "):]))
                offers = []
            elif line.startswith("boss "):
                parts = line.split(" ", 2)
                run["bosses"].append([int(parts[1]), parts[2] if len(parts) > 2 else "?", None])
            elif line.startswith("battle ") and run["bosses"]:
                run["bosses"][-1][2] = " won" in line
            elif line.startswith("end "):
                run["end"] = line[4:].split(":", 1)[0]
    if offers:
        run["offers"].append((offers, None))
    return run if "difficulty" in run else None


def pct(a, b):
    return 100.0 * a / b if b else 0.0


def mark(ok):
    return "✓" if ok else "✗"


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("folders", nargs="+")
    ap.add_argument("--out")
    ap.add_argument("--policy", default="greedy")
    args = ap.parse_args()
    runs = []
    for folder in args.folders:
        for path in sorted(glob.glob(os.path.join(folder, "**", "run-*.log"), recursive=True)):
            r = read(path)
            if r is None:
                print("check: no run header in", path, file=sys.stderr)
            elif r["policy"] == args.policy:
                runs.append(r)
    if not runs:
        sys.exit("check: no runs of policy " + args.policy)

    out = [f"# Balance check ({len(runs)} {args.policy} runs)", ""]
    by_d = collections.defaultdict(list)
    for r in runs:
        by_d[r["difficulty"]].append(r)
    out += ["## Clear rate per difficulty", "", "| difficulty | runs | cleared | target | faults | mean bosses beaten |", "|---|---|---|---|---|---|"]
    for d in DIFFICULTIES:
        rs = by_d.get(d, [])
        if not rs:
            continue
        c = sum(1 for r in rs if r["end"] == "cleared")
        faults = sum(1 for r in rs if r["end"] == "fault")
        lo, hi = CLEAR_BANDS[d]
        beaten = sum(sum(1 for b in r["bosses"] if b[2]) for r in rs) / len(rs)
        out.append(f"| {d} | {len(rs)} | {pct(c, len(rs)):.1f} % | {lo}–{hi} % {mark(lo <= pct(c, len(rs)) <= hi)} | {faults} | {beaten:.2f} |")
    out.append("")

    normal = by_d.get("普通", [])
    if normal:
        fights = collections.defaultdict(lambda: [0, 0, 0])  # battles, won, row
        for r in normal:
            for row, name, won in r["bosses"]:
                if won is None:
                    continue
                f = fights[name]
                f[0] += 1
                f[1] += 1 if won else 0
                f[2] = row
        out += ["## Bosses on 普通 (win rate at its row)", "", "| row | boss | battles | hero won | target |", "|---|---|---|---|---|"]
        for name, (n, w, row) in sorted(fights.items(), key=lambda x: (x[1][2], x[0])):
            judged = n >= MIN_BATTLES
            ok = BOSS_BAND[0] <= pct(w, n) <= BOSS_BAND[1]
            out.append(f"| {row} | {name} | {n} | {pct(w, n):.0f} % | {mark(ok) if judged else '(too few)'} |")
        out.append("")

        for key, title in (("hero", "Heroes"), ("profession", "Professions")):
            rates = {}
            out += [f"## {title} on 普通", "", "| name | runs | cleared | mean bosses beaten |", "|---|---|---|---|"]
            groups = collections.defaultdict(list)
            for r in normal:
                groups[r[key]].append(r)
            for name, rs in sorted(groups.items()):
                c = sum(1 for r in rs if r["end"] == "cleared")
                rates[name] = pct(c, len(rs))
                beaten = sum(sum(1 for b in r["bosses"] if b[2]) for r in rs) / len(rs)
                out.append(f"| {name} | {len(rs)} | {rates[name]:.1f} % | {beaten:.2f} |")
            spread = max(rates.values()) - min(rates.values()) if rates else 0
            out += ["", f"Spread {spread:.1f} points (target at most {SPREAD}) {mark(spread <= SPREAD)}", ""]

    offered, taken = collections.Counter(), collections.Counter()
    for r in runs:
        for offers, take in r["offers"]:
            for o in set(offers):
                offered[o] += 1
            if take:
                taken[take] += 1
    out += ["## Cards outside the take band (all difficulties)", "", f"Judged when offered at least {MIN_OFFERS} times.", "",
            "| card | offered | taken | share |", "|---|---|---|---|"]
    bad = 0
    for card, n in sorted(offered.items(), key=lambda x: pct(taken[x[0]], x[1])):
        share = pct(taken[card], n)
        if n >= MIN_OFFERS and not (CARD_BAND[0] <= share <= CARD_BAND[1]):
            out.append(f"| {card} | {n} | {taken[card]} | {share:.0f} % ✗ |")
            bad += 1
    judged = sum(1 for n in offered.values() if n >= MIN_OFFERS)
    out += ["", f"{bad} of {judged} judged cards outside {CARD_BAND[0]}–{CARD_BAND[1]} %; {len(offered) - judged} offered too rarely to judge.", ""]

    text = "\n".join(out)
    if args.out:
        with open(args.out, "w", encoding="utf-8") as f:
            f.write(text)
    print(text)


if __name__ == "__main__":
    main()
