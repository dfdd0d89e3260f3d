#!/usr/bin/env python3
"""Writes tests/fixtures/e2e/battle_minions from two stored fixtures of the repository.

The base is battle_win (a run standing on its boss battle); the deck becomes the five cards the
first hand draws whole: a minion card (刺甲卫士, taken from the pre-rolled awards stored in
steps_fusion), three 斩击 and one 格挡. The boss keeps 6 of its hit points, so it lives through
the first turn (the hero hits it for 1), summons its minions and falls to the second turn's 斩击.
Usage: make_battle_fixtures.py REPO_ROOT
"""
import copy
import json
import os
import shutil
import sys

root = sys.argv[1]
fixtures = os.path.join(root, "tests", "fixtures", "e2e")


def load(fixture, name):
    return json.load(open(os.path.join(fixtures, fixture, name), encoding="utf-8"))


def card(deck, name):
    return copy.deepcopy(next(c for c in deck if c["card"]["name"] == name))


player = load("battle_win", "playerInfo.json")
level = load("battle_win", "levelProgressInfo.json")
minion = card(load("steps_fusion", "playerInfo.json")["deck"], "刺甲卫士")
deck = player["deck"]
player["deck"] = [minion, card(deck, "斩击"), card(deck, "斩击"), card(deck, "斩击"), card(deck, "格挡")]
level["bossCharacter"]["hp"]["Current"] = 6

out = os.path.join(fixtures, "battle_minions")
os.makedirs(out, exist_ok=True)
changed = {"playerInfo.json": player, "levelProgressInfo.json": level}
for name in os.listdir(os.path.join(fixtures, "battle_win")):
    if name not in changed:
        shutil.copy(os.path.join(fixtures, "battle_win", name), os.path.join(out, name))
        continue
    with open(os.path.join(out, name), "w", encoding="ascii") as f:
        json.dump(changed[name], f, ensure_ascii=True, separators=(",", ":"))
