/*
 * Fills the static content tables with a small world whose counts are known, so that tests can
 * check exact pool sizes. Small factory functions make single rows, and build() clears the tables
 * and adds everything through them. RunTest calls build() before startHero(), because the hero is
 * read from the hero table. Calling levelProgress::initialize is left to later code, which lets a
 * test change rows first. Many checks depend on the counts, names and positions used here, so
 * adding a row can change expected results elsewhere.
 */
#pragma once
// Small content tables built in code for the run set-up and step generator tests: one
// profession "法师" with cards of every kind and quality, "通用" cards, treasures, stones,
// attribute goods, three professions, eleven level rows, bosses and advice lines.
#include <string>
#include <vector>

#include "../data/dataFixture.h"
#include "game/data/loadJson.h"
#include "game/data/player.h"
#include "game/data/unlockProgress.h"

namespace runtest {

using namespace game;

// The unlock value is the level at which the card enters the pools; the default 0 leaves it open
// from the start.
inline cardInformation card(const std::string& name, const std::string& profession, const std::string& type,
                            const std::string& quality, int unlock = 0) {
    cardInformation c;
    c.name = name;
    c.profession = profession;
    c.type = type;
    c.quality = quality;
    c.unlock = unlock;
    return c;
}

// The profession also picks the pool: 通用 rows go in beside the hero's own, while 随机事件 rows are
// kept for events.
inline treasureInformation treasure(const std::string& name, const std::string& profession, int unlock = 0) {
    treasureInformation t;
    t.name = name;
    t.profession = profession;
    t.unlock = unlock;
    return t;
}

inline enchantmentInformation stone(const std::string& name, const std::string& type, const std::string& quality) {
    enchantmentInformation e;
    e.name = name;
    e.type = type;
    e.quality = quality;
    return e;
}

// The three parameters are plain text and their meaning depends on the award type: for 宝物多选一 the
// first is a count, for 卡牌多选一 it is the card kind and the second the quality.
inline awardInformation award(const std::string& name, const std::string& type, const std::string& p1 = "",
                              const std::string& p2 = "", const std::string& p3 = "") {
    awardInformation a;
    a.name = name;
    a.awardType = type;
    a.param1 = p1;
    a.param2 = p2;
    a.param3 = p3;
    return a;
}

inline void addMonster(const std::string& name, int hp = 30) {
    monsterInformation m;
    m.name = name;
    m.hp = hp;
    loadJson::monsterAll.allMonster.push_back(m);
}

// A boss and its body are two rows joined by the same name: the difficulty range is on the boss
// row and the hp on the monster row. Passing false for withBody leaves out the second row, which
// makes a boss that can't be used.
inline void addBoss(const std::string& name, int d1, int d2, bool withBody = true) {
    bossInformation b;
    b.name = name;
    b.difficulty1 = d1;
    b.difficulty2 = d2;
    loadJson::monsterAll.allBoss.push_back(b);
    if (withBody) addMonster(name, 100);
}

// The tables; every level row after the first names boss "首领R" (range 0 to 5) unless a test
// changes it.
inline void build() {
    // Everything below appends, so without this a second call would double the pools and break the
    // counts.
    loadJson::clear();
    auto& cards = loadJson::cardAll.allCard;
    // Gives 24 cards with names such as 法师法术普通0. Four cards for each kind and quality are enough
    // to fill a choice of three without repeats.
    for (const char* q : {"普通", "稀有", "传说"})
        for (const char* t : {"法术", "随从"})
            for (int i = 0; i < 4; ++i)
                cards.push_back(card(std::string("法师") + t + q + std::to_string(i), "法师", t, q));
    // The unlock values 5 here and 9 below keep these two cards out of a low-level profile's
    // pools, so a test can see the gate open.
    cards.push_back(card("法师高阶", "法师", "法术", "普通", 5));
    for (int i = 0; i < 4; ++i) cards.push_back(card("通用" + std::to_string(i), "通用", "随从", "普通"));
    cards.push_back(card("通用高阶", "通用", "随从", "普通", 9));

    auto& treasures = loadJson::treasureAll.allTreasure;
    // With the six 通用 rows below this makes 16 treasures for rewards, enough for a shop of eight
    // different ones with eight left over.
    for (int i = 0; i < 10; ++i) treasures.push_back(treasure("法师宝物" + std::to_string(i), "法师"));
    treasures.push_back(treasure("法师宝物高阶", "法师", 7));
    for (int i = 0; i < 6; ++i) treasures.push_back(treasure("通用宝物" + std::to_string(i), "通用"));
    for (int i = 0; i < 6; ++i) treasures.push_back(treasure("事件宝物" + std::to_string(i), "随机事件"));
    // Belongs to a profession the hero doesn't have, so it shows whether the profession filter
    // works.
    treasures.push_back(treasure("战士宝物", "战士"));

    auto& stones = loadJson::enchantmentAll.allEnchantment;
    // Its kind 全部 matches neither spells nor minions, which keeps it out of both reward pools. The
    // special stone event can still offer it.
    stones.push_back(stone("开槽器", "全部", "普通"));
    // Adds four 普通, two 稀有 and one 传说 stone for each kind. The reward pools take the first six;
    // the legend is left to the event.
    for (const char* t : {"法术", "随从"}) {
        for (int i = 0; i < 4; ++i) stones.push_back(stone(std::string(t) + "普通石" + std::to_string(i), t, "普通"));
        for (int i = 0; i < 2; ++i) stones.push_back(stone(std::string(t) + "稀有石" + std::to_string(i), t, "稀有"));
        stones.push_back(stone(std::string(t) + "传说石", t, "传说"));
    }

    auto& goods = loadJson::attrShopAll.allAttrShop;
    // The same record is pushed twice per round. The second push changes name and quality but not
    // value, so both qualities get the values 1, 2 and 3, and goods of one quality differ by value
    // alone.
    for (int i = 0; i < 3; ++i) {
        attrShopInformation a;
        a.name = "生命";
        a.quality = "普通";
        a.value = i + 1;
        goods.push_back(a);
        a.name = "攻击";
        a.quality = "稀有";
        goods.push_back(a);
    }

    auto& professions = loadJson::professionPassiveAll.allProfession;
    for (const char* p : {"法师", "战士", "牧师"}) {
        professionInformation row;
        row.name = p;
        professions.push_back(row);
    }
    // All four levels are present although only level 1 is offered at set-up, so a pool that
    // ignored the level would be too large.
    for (int level = 1; level <= 4; ++level) {
        professionPassiveInformation pp;
        pp.name = "火焰" + std::to_string(level);
        pp.profession = "法师";
        pp.build = "火焰";
        pp.level = level;
        loadJson::professionPassiveAll.allProfessionPassive.push_back(pp);
    }
    professionPassiveInformation ice;
    ice.name = "寒冰1";
    ice.profession = "法师";
    ice.build = "寒冰";
    ice.level = 1;
    // Asks for more than a new profile's profession level, so this build stays hidden until a test
    // raises it.
    ice.unlockLevel = 3;
    loadJson::professionPassiveAll.allProfessionPassive.push_back(ice);

    // This list isn't a content table, so it is emptied separately. Tests address entries by
    // position: 0 is 法师, 1 is 战士, 2 is 牧师.
    unlockProgress::professionUsageList.clear();
    for (const char* p : {"法师", "战士", "牧师"}) {
        professionUsage u;
        u.name = p;
        // The name is turned into a string first, because comparing two character pointers would
        // compare addresses and not text.
        u.unlock = std::string(p) != "牧师";
        unlockProgress::professionUsageList.push_back(u);
    }

    auto& events = loadJson::levelAll.allRandomEvent;
    // 附魔祭坛 carries 附魔 in its name, which is what ties it to the enchanting system; the other two
    // names are free of it.
    for (const char* e : {"神秘商人", "附魔祭坛", "流浪者"}) {
        randomEventInformation ev;
        ev.name = e;
        ev.type = "加钱";
        events.push_back(ev);
    }
    events.push_back(randomEventInformation{});  // an empty row never enters the pool

    auto& awards = loadJson::levelAll.allAward;
    awards.push_back(award("金币", "金钱"));
    awards.push_back(award("休息", "回血"));
    // The empty first parameter leaves the kinds of the three slots at their default.
    awards.push_back(award("卡牌三选一", "卡牌多选一", "", "普通"));

    addMonster("勇者之躯", 50);  // the first monster row: every hero's body
    heroInformation hero;
    hero.name = "艾琳";
    loadJson::heroAll.allHero.push_back(hero);
    addBoss("教学首领", 0, 5);  // placeholder first boss row
    addBoss("教学首领2", 0, 5);  // the second boss row: the tutorial's boss
    // Rows run from 0 to 10 and each has a single 金币 step in its first cell. Row 0 names no boss,
    // so the run has ten.
    for (int r = 0; r < 11; ++r) {
        levelInformation row;
        row.index = r;
        row.awardList = {"金币", "", "", "", ""};
        if (r > 0) {
            row.monster = "首领" + std::to_string(r);
            addBoss("首领" + std::to_string(r), 0, 5);
        }
        loadJson::levelAll.allLevel.push_back(row);
    }

    // The position in this list is the difficulty number passed to initialize. 简单 has no new
    // systems; 困难 has three, split by full-width commas, so the pair shows each rule switched off
    // and on.
    difficultyInformation easy, hard;
    easy.name = "简单";
    hard.name = "困难";
    hard.newSystem = "卡牌附魔，卡牌融合，职业流派";
    loadJson::difficultyAll.allDifficulty = {easy, hard};
}

// The hero starts as a mage, as every caller of the set-up does first.
inline void startHero() { player::initialize(loadJson::heroAll.allHero[0], 0); }

// Leaves the tables built and the hero started, but no run set up yet, so that a test can still
// edit rows.
class RunTest : public datatest::DataTest {
protected:
    void SetUp() override {
        datatest::DataTest::SetUp();
        build();
        startHero();
    }
};

}  // namespace runtest
