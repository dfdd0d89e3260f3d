#!/usr/bin/env python3
"""Writes the data folders of the step scripts (tests/fixtures/e2e/steps_*) from a stored run.

The base is the data folder of a new run made by the game itself (--seed 1, hero 林岚, 铁卫,
噩梦, saved on the level screen); each fixture keeps that run and replaces row 1 with the steps
its script walks, the position standing on the first of them (the row-1 boss counted as won).
Usage: make_step_fixtures.py BASE_DATA_DIR REPO_ROOT
"""
import copy
import json
import os
import sys

base, root = sys.argv[1], sys.argv[2]
out_root = os.path.join(root, "tests", "fixtures", "e2e")
tables = json.load(open(os.path.join(root, "assets", "json", "level.json"), encoding="utf-8"))
stones = json.load(open(os.path.join(root, "assets", "json", "enchantment.json"), encoding="utf-8"))["allEnchantment"]


def load(name):
    return json.load(open(os.path.join(base, name), encoding="utf-8"))


def stone(name):
    return copy.deepcopy(next(s for s in stones if s["name"] == name))


def event(name):
    return copy.deepcopy(next(e for e in tables["allRandomEvent"] if e["name"] == name))


level, player, params, unlock = load("levelProgressInfo.json"), load("playerInfo.json"), load("gameParamInfo.json"), load("unlockProgressInfo.json")
records = level["awardAfterBattleList"]


def record(award_list, nth=0, **changes):
    found = [r for r in records if r["awardList"] == award_list][nth]
    r = copy.deepcopy(found)
    r.update(changes)
    return r


def write(name, steps, gold=None, deck_extra=(), bag=()):
    lv, pl = copy.deepcopy(level), copy.deepcopy(player)
    row1 = []
    for i, s in enumerate(steps):
        s = copy.deepcopy(s)
        s["row"], s["column"], s["selectedLevel"] = 1, i + 1, None
        row1.append(s)
    lv["awardAfterBattleList"] = [r for r in records if r["row"] == 0] + row1 + [r for r in records if r["row"] >= 2]
    lv.update(row=1, column=1, killBossNum=1, finishLevelCount=5)
    # Pools are drawn from at set-up only.
    for pool in ("treasureAwardList", "treasureREList", "cardAwardListP1", "cardAwardListU", "enchantmentAwardListMonster",
                 "enchantmentAwardListMagic", "ppAwardList", "randomEventList"):
        lv[pool] = []
    if gold is not None:
        pl["gold"] = gold
    pl["deck"] += [copy.deepcopy(c) for c in deck_extra]
    pl["enchantmentList"] = [copy.deepcopy(s) for s in bag]
    folder = os.path.join(out_root, name)
    os.makedirs(folder, exist_ok=True)
    for file, data in (("levelProgressInfo.json", lv), ("playerInfo.json", pl), ("gameParamInfo.json", params),
                       ("unlockProgressInfo.json", unlock)):
        with open(os.path.join(folder, file), "w", encoding="ascii") as f:
            json.dump(data, f, ensure_ascii=True, separators=(",", ":"))


minions = record("随从卡三选一")["cardList"]

write("steps_choices", [record("卡牌三选一", 0), record("卡牌三选一", 1), record("宝物选择"), record("职业流派选择"),
                        record("法术附魔选择"), record("卡牌三选一", 2)])
write("steps_copy_delete", [record("复制卡牌"), record("删除卡牌")], gold=30)
write("steps_stones", [record("稀有附魔奖励", enchantmentList=[stone("锋锐石")]),
                       record("稀有附魔奖励", awardList="法术附魔奖励", enchantmentList=[stone("永恒石")]),
                       record("附魔石大礼")], bag=[stone("先机石")], deck_extra=minions[:2])
write("steps_shops", [record("卡牌商店"), record("随从附魔商店，法术附魔商店", awardList="法术附魔商店"), record("宝物商店"),
                      record("属性商店")], gold=400)
write("steps_events", [
    record("随机事件", 0, randomEvent=event("流浪铁匠")),
    record("随机事件", 1, randomEvent=event("古战场遗物")),
    record("随机事件", 5, randomEvent=event("神秘祭坛")),
    record("随机事件", 0, randomEvent=event("附魔师的小屋"), enchantmentInRE=[stone("开槽器"), stone("星辰石")]),
    record("随机事件", 0, randomEvent=event("赌徒")),
    record("随机事件", 2),
], gold=100)
write("steps_fusion", [record("随从融合"), record("法术融合")], deck_extra=minions[:2])
