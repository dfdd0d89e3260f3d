#!/usr/bin/env python3
"""Writes the data folders of the settlement scripts (tests/fixtures/e2e/settlement_*) from the
stored run of tests/fixtures/e2e/stored_run: a run that killed its tenth boss on difficulty
困难, and a run given up after three bosses.
With a second argument, the data folder that the script settlement_cleared left behind, it also
writes tests/fixtures/e2e/history: that profile with two more cleared runs, the first of which
has lost its record file. It also writes tests/fixtures/e2e/lost_run_list from that history
folder.
Usage: make_settlement_fixtures.py REPO_ROOT [SETTLED_DATA_DIR]
"""
import copy
import json
import os
import shutil
import sys

root = sys.argv[1]
fixtures = os.path.join(root, "tests", "fixtures", "e2e")
base = os.path.join(fixtures, "stored_run")
difficulties = json.load(open(os.path.join(root, "assets", "json", "difficulty.json"), encoding="utf-8"))["allDifficulty"]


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
    out = os.path.join(fixtures, name)
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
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


if len(sys.argv) > 2:
    settled = sys.argv[2]
    out = os.path.join(fixtures, "history")
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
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
    out = os.path.join(fixtures, "tutorial_keeps_run")
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    for name in ("playerInfo.json", "gameParamInfo.json", "levelProgressInfo.json"):
        write(out, name, load(name))
    profile = load("unlockProgressInfo.json")
    profile["finishCombatTutorial"] = False
    write(out, "unlockProgressInfo.json", profile)


tutorial_keeps_run()


def lost_run_list():
    # Laid over settlement_cleared: an older cleared run's record beside a cleared-run list that
    # does not read.
    history = os.path.join(fixtures, "history")
    out = os.path.join(fixtures, "lost_run_list")
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    shutil.copy(os.path.join(history, "passRecord0.json"), out)
    with open(os.path.join(out, "passRecordInfo.json"), "w", encoding="ascii") as f:
        f.write("[1,2")


lost_run_list()
