#!/usr/bin/env python3
"""Writes the data folders of the settlement scripts from the stored run of
tests/fixtures/e2e/stored_run: settlement_cleared (a run that killed its tenth boss on 困难),
settlement_given_up (a run given up after three bosses), tutorial_keeps_run (the stored run beside a
profile that has not finished the combat tutorial) and lost_run_list (an older cleared run's record
beside a cleared-run list that does not read, laid over settlement_cleared).
With SETTLED_DATA_DIR, the data folder that the script settlement_cleared left behind, it also writes
history: that profile with two more cleared runs, the first of which has lost its record file.

The folders go to OUT (default: build/fixtures/e2e under REPO_ROOT), never over the committed
fixtures unless OUT names them: the difficulty rows come from today's tables, so a rerun would
otherwise rewrite fixtures whose runs were stored with older ones. Compare, then copy what you mean
to change. --only NAME[,NAME...] writes just those folders.
Usage: make_settlement_fixtures.py REPO_ROOT [SETTLED_DATA_DIR] [--out OUT] [--only NAMES]
"""
import argparse
import copy
import json
import os
import shutil
import sys

parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
parser.add_argument("root")
parser.add_argument("settled", nargs="?")
parser.add_argument("--out")
parser.add_argument("--only")
args = parser.parse_args()

root = args.root
fixtures = os.path.join(root, "tests", "fixtures", "e2e")
out_root = os.path.abspath(args.out or os.path.join(root, "build", "fixtures", "e2e"))
known = ("settlement_cleared", "settlement_given_up", "history", "tutorial_keeps_run", "lost_run_list")
wanted = set(args.only.split(",")) if args.only else set(known)
unknown = wanted - set(known)
if unknown:
    sys.exit("unknown fixture(s): " + ", ".join(sorted(unknown)) + "; known: " + ", ".join(known))
if "history" in wanted and not args.settled:
    if args.only:
        sys.exit("history needs SETTLED_DATA_DIR")
    wanted.discard("history")
base = os.path.join(fixtures, "stored_run")
difficulties = json.load(open(os.path.join(root, "assets", "json", "difficulty.json"), encoding="utf-8"))["allDifficulty"]


def folder(name):
    # A fresh output folder for one fixture.
    out = os.path.join(out_root, name)
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    print("wrote", out)
    return out


def load(name):
    return json.load(open(os.path.join(base, name), encoding="utf-8"))


def escape(ch):
    code = ord(ch)
    if code < 0x80:
        return ch
    if code > 0xFFFF:
        code -= 0x10000
        return "\\u%04X\\u%04X" % (0xD800 + (code >> 10), 0xDC00 + (code & 0x3FF))
    return "\\u%04X" % code


def write(folder, name, data):
    # The game's own save form: compact, every non-ASCII letter as an upper-case escape.
    text = json.dumps(data, ensure_ascii=False, separators=(",", ":"))
    with open(os.path.join(folder, name), "w", encoding="ascii") as f:
        f.write("".join(escape(ch) for ch in text))


def make(name, kills, experience, difficulty):
    if name not in wanted:
        return
    out = folder(name)
    level = load("levelProgressInfo.json")
    level["killBossNum"] = kills
    level["experience"] = experience
    level["row"] = kills
    level["difficulty"] = copy.deepcopy(next(d for d in difficulties if d["name"] == difficulty))
    write(out, "levelProgressInfo.json", level)
    for other in ("playerInfo.json", "gameParamInfo.json", "unlockProgressInfo.json"):
        write(out, other, load(other))


make("settlement_cleared", 10, 250, "困难")
make("settlement_given_up", 3, 75, "简单")


if "history" in wanted:
    settled = args.settled
    out = folder("history")
    for name in ("playerInfo.json", "gameParamInfo.json", "levelProgressInfo.json", "unlockProgressInfo.json",
                 "historyAchievementInfo.json"):
        shutil.copy(os.path.join(settled, name), out)
    shutil.copy(os.path.join(settled, "passRecord0.json"), os.path.join(out, "passRecord0.json"))
    shutil.copy(os.path.join(settled, "passRecord0.json"), os.path.join(out, "passRecord2.json"))
    runs = json.load(open(os.path.join(settled, "passRecordInfo.json"), encoding="utf-8"))
    first = runs["prBList"][0]
    first["savePath"] = "passRecord0.json"
    first["passTime"] = "2026-12-20 10:00:00"
    lost = dict(first, savePath="passRecord1.json", passTime="2026-12-21 11:00:00", difficulty="普通")
    newest = dict(first, savePath="passRecord2.json", passTime="2026-12-22 12:00:00", difficulty="噩梦")
    runs["prBList"] = [first, lost, newest]
    write(out, "passRecordInfo.json", runs)


def tutorial_keeps_run():
    # The stored run beside a profile that has not finished the combat tutorial.
    if "tutorial_keeps_run" not in wanted:
        return
    out = folder("tutorial_keeps_run")
    for name in ("playerInfo.json", "gameParamInfo.json", "levelProgressInfo.json"):
        write(out, name, load(name))
    profile = load("unlockProgressInfo.json")
    profile["finishCombatTutorial"] = False
    write(out, "unlockProgressInfo.json", profile)


tutorial_keeps_run()


def lost_run_list():
    # Laid over settlement_cleared: an older cleared run's record beside a cleared-run list that
    # does not read. Its record comes from the history folder written now, else the committed one.
    if "lost_run_list" not in wanted:
        return
    history = os.path.join(out_root if "history" in wanted else fixtures, "history")
    out = folder("lost_run_list")
    shutil.copy(os.path.join(history, "passRecord0.json"), out)
    with open(os.path.join(out, "passRecordInfo.json"), "w", encoding="ascii") as f:
        f.write("[1,2")


lost_run_list()
