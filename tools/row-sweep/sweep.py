#!/usr/bin/env python3
"""Row sweep over simulated runs (test tooling).

Plays batches of runs with tools/run-sim (every hero, profession and difficulty, both policies),
each writing the counts of every action row its battles carried out, and lists the rows that
  - logged "条件不符" on every firing,
  - never changed anything on the field when they ran, or
  - took hit points, armour or attack from their own side, or gave it a 减益 buff,
with the spells and passives that use them and their texts. Rows reviewed and found to do what
their text says go into intended.tsv beside this script (row name, tab, why) and are listed apart.

    tools/row-sweep/sweep.py [--runs 40] [--jobs 6] [--seed 1] [--out build/row-sweep]
                             [--policies greedy,random] [--sim build/tools/run-sim/run-sim]
    tools/row-sweep/sweep.py --from build/row-sweep      # report again from kept traces
"""
import argparse
import collections
import glob
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
# Keywords the battle itself runs for show or for its own bookkeeping: they change nothing by design.
QUIET_KEYWORDS = {"被动buff图标触发", "广播事件", "加觉醒回合"}
MIN_FIRINGS = 3  # a row seen fewer times than this is not judged


def load_tables(assets):
    def table(name):
        with open(os.path.join(assets, "json", name + ".json"), encoding="utf-8") as f:
            return json.load(f)
    actions = {}
    for row in table("action")["allAction"]:
        actions.setdefault(row["name"], row)
    users = collections.defaultdict(list)  # row name -> [(kind, name, text)]
    cards = {c["name"]: c for c in table("card")["allCard"]}
    for m in table("card")["allMagic"]:
        text = cards.get(m["name"], {}).get("des", "")
        for a in m["actionList"].split("，"):
            if a:
                users[a].append(("法术", m["name"], text))
    for p in table("passive")["allPassive"]:
        for a in p["actionList"].split("，"):
            if a:
                users[a].append(("被动 " + p["eventType"] + "/" + p["key"], p["name"], p["des"]))
    return actions, users


def load_intended():
    out = {}
    path = os.path.join(HERE, "intended.tsv")
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            for line in f:
                line = line.rstrip("\n")
                if line and not line.startswith("#") and "\t" in line:
                    name, why = line.split("\t", 1)
                    out[name] = why
    return out


def play(args):
    env = dict(os.environ)
    # Every step saves with a sync to disk; on a memory file system the runs go several times faster.
    if os.path.isdir("/dev/shm") and "TMPDIR" not in env:
        env["TMPDIR"] = "/dev/shm"
    for policy in args.policies.split(","):
        out = os.path.join(args.out, policy)
        os.makedirs(out, exist_ok=True)
        cmd = [args.sim, "--runs", str(args.runs), "--policy", policy, "--seed", str(args.seed),
               "--jobs", str(args.jobs), "--rows", str(args.rows), "--out", out, "--trace", "1"]
        print("+", " ".join(cmd), flush=True)
        # Faulty runs (caps) still leave their traces: the sweep reads them all.
        subprocess.run(cmd, env=env, check=False)


def gather(out):
    rows = collections.defaultdict(lambda: {"fired": 0, "failed": 0, "effects": 0, "unchanged": 0, "harm": 0,
                                            "sources": set(), "actors": set(), "runs": 0})
    files = glob.glob(os.path.join(out, "**", "trace-*.tsv"), recursive=True)
    for path in files:
        with open(path, encoding="utf-8") as f:
            for line in f:
                parts = line.rstrip("\n").split("\t")
                if len(parts) < 8:
                    print("sweep: skipping a malformed line of", path, file=sys.stderr)
                    continue
                r = rows[parts[0]]
                try:
                    for key, value in zip(("fired", "failed", "effects", "unchanged", "harm"), parts[1:6]):
                        r[key] += int(value)
                except ValueError:
                    print("sweep: skipping a malformed line of", path, file=sys.stderr)
                    continue
                r["runs"] += 1
                r["sources"].update(s for s in parts[6].split("|") if s)
                r["actors"].update(s for s in parts[7].split("|") if s)
    return rows, len(files)


def report(rows, runs, actions, users, intended, path):
    always_failed, no_change, harm = [], [], []
    for name, r in sorted(rows.items()):
        keyword = actions.get(name, {}).get("actionType", name)
        if r["fired"] >= MIN_FIRINGS and r["failed"] == r["fired"]:
            always_failed.append(name)
        elif r["effects"] >= MIN_FIRINGS and r["unchanged"] == r["effects"] and keyword not in QUIET_KEYWORDS:
            no_change.append(name)
        if r["harm"] > 0:
            harm.append(name)
    seen = {n for n, r in rows.items() if r["fired"] > 0 or r["effects"] > 0}
    unseen = sorted(n for n in actions if n not in seen and users.get(n))

    lines = ["# Row sweep", "", f"{runs} runs traced; {len(seen)} rows ran, {len(unseen)} used rows never ran.", ""]

    def section(title, names, what):
        fresh = [n for n in names if n not in intended]
        lines.extend([f"## {title}", ""])
        if not fresh:
            lines.extend(["None.", ""])
        for n in fresh:
            r = rows[n]
            a = actions.get(n)
            lines.append(f"- **{n}**: {what(r)}; sources {', '.join(sorted(r['sources']))}; actors {', '.join(sorted(r['actors']))}")
            if a:
                lines.append(f"  - row: target \"{a['target']}\", {a['actionType']} {a['param1']} {a['param2']} {a['param3']} {a['param4']}"
                             + (f", if {a['conType']} {a['conParam']}" if a['conType'] else ""))
            for kind, user, text in users.get(n, [])[:6]:
                lines.append(f"  - {kind} 「{user}」: {text}")
        known = [n for n in names if n in intended]
        if known:
            lines.append("")
            lines.append("Reviewed as intended: " + "; ".join(f"{n} ({intended[n]})" for n in known))
        lines.append("")

    section("Failed on every firing", always_failed, lambda r: f"fired {r['fired']}, all 条件不符, in {r['runs']} runs")
    section("Never changed anything", no_change, lambda r: f"{r['effects']} effects, none changed the field, in {r['runs']} runs")
    section("Harmed its own side", harm, lambda r: f"{r['harm']} of {r['effects']} effects took from the actor's side")
    lines.extend(["## Used rows that never ran", "", ", ".join(unseen) or "None.", ""])
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))
    print("report:", path)
    return len([n for n in always_failed + no_change + harm if n not in intended])


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--runs", type=int, default=40, help="runs per difficulty and policy")
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--rows", type=int, default=10)
    ap.add_argument("--policies", default="greedy,random")
    ap.add_argument("--out", default=os.path.join(ROOT, "build", "row-sweep"))
    ap.add_argument("--sim", default=os.path.join(ROOT, "build", "tools", "run-sim", "run-sim"))
    ap.add_argument("--assets", default=os.path.join(ROOT, "assets"))
    ap.add_argument("--from", dest="reuse", help="report from the traces already under this folder")
    args = ap.parse_args()
    out = args.reuse or args.out
    if not args.reuse:
        if not os.path.exists(args.sim):
            sys.exit(f"sweep: no simulator at {args.sim} (build the run-sim target first)")
        play(args)
    actions, users = load_tables(args.assets)
    rows, runs = gather(out)
    if runs == 0:
        sys.exit(f"sweep: no traces under {out}")
    suspects = report(rows, runs, actions, users, load_intended(), os.path.join(out, "sweep.md"))
    print(f"{suspects} rows to look at")


if __name__ == "__main__":
    main()
