/*
 * Turns a monster row into a combatant and, at battle end, puts it back to its run values.
 * initialize writes basic values and out-of-battle features; the other methods work on the
 * temporary, passive, current and in-battle layers above them. freshCurrentAttr refills current
 * values from full() as it stands at the call, so bonuses have to be cleared before it runs.
 * isBoss decides in the attribute methods whether the boss part is touched.
 */
#include "game/data/characterClass.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/data/loadJson.h"
#include "game/data/rowLookup.h"
#include "game/data/textHelper.h"

namespace game {

namespace {

bool holdsPassive(const std::vector<passiveInformation>& list, const optText& name) {
    return std::any_of(list.begin(), list.end(), [&](const passiveInformation& p) { return p.name == name; });
}

}  // namespace

void characterClass::initialize(const monsterInformation& mInfo, bool pTeam) {
    name = mInfo.name;
    image = mInfo.image;
    birthVoice = mInfo.birthVoice;
    dieVoice = mInfo.dieVoice;
    hp.setBasic(mInfo.hp);
    atk.setBasic(mInfo.atk);
    thorny.setBasic(mInfo.thorny);
    turnHP.setBasic(mInfo.turnHP);
    shield.setBasic(mInfo.shield);
    atkTimes.setBasic(mInfo.atkTimes);

    playerTeam = pTeam;
    isBoss = mInfo.isBOSS;
    sortOrder = mInfo.sortOrder;

    if (isBoss) {
        bossInformation bInfo;
        if (auto found = findRow(loadJson::monsterAll.allBoss, mInfo.name)) {
            bInfo = *found;
        } else {
            // The content should prevent this; a leader without its row fights with zeros.
            engine::Log::error("boss monster \"" + mInfo.name + "\" has no boss row");
        }
        head = bInfo.head;
        // Starting from a new bossClass drops leader values of an earlier call. turnEndHandCard
        // keeps the class default when its parameter is absent.
        boss = bossClass{};
        boss.des = bInfo.des;
        boss.mp.setBasic(bInfo.mp);
        boss.turnMP.setBasic(bInfo.turnMP);
        boss.startCard.setBasic(bInfo.startCard);
        boss.drawCard.setBasic(bInfo.drawCard);
        boss.magicATK.setBasic(bInfo.magicATK);
        if (auto keep = loadJson::paramInt("首领留牌数")) boss.turnEndHandCard.setBasic(*keep);
    } else {
        // A negative index means no card shares the name, and head then stays as it was. The sign
        // is tested before the cast, since -1 as size_t would be a huge index.
        int card = findRowIndex(loadJson::cardAll.allCard, name);
        if (card >= 0) head = loadJson::cardAll.allCard[static_cast<size_t>(card)].image;
    }

    // A word only switches its feature on, and an unknown word is ignored. 重生 and 召唤物 share
    // dieState, so the later one in the list wins.
    for (const auto& word : textHelper::splitList(mInfo.feature)) {
        if (word == "嘲讽") taunt.setOutBattle(true);
        else if (word == "魔免") immune.setOutBattle(true);
        else if (word == "猎头") huntBoss.setOutBattle(true);
        else if (word == "冲锋") charge.setOutBattle(true);
        else if (word == "碾压") crush.setOutBattle(true);
        else if (word == "横扫") swipe.setOutBattle(true);
        else if (word == "重生" || word == "召唤物") dieState.setOutBattle(optText(word));
    }

    passiveList.clear();
    tempPassiveList.clear();
    for (const auto& passiveName : textHelper::splitList(mInfo.passiveList)) {
        auto row = findRow(loadJson::passiveAll.allPassive, passiveName);
        if (!row) continue;
        // A passive named twice is added twice unless its row is onlyOne, in which case the second
        // is dropped.
        if (row->onlyOne && holdsPassive(passiveList, row->name)) continue;
        passiveList.push_back(std::move(*row));
    }
}

void characterClass::clearTempAttr() {
    hp.setTemp(0);
    atk.setTemp(0);
    thorny.setTemp(0);
    turnHP.setTemp(0);
    atkTimes.setTemp(0);
    if (isBoss) {
        boss.turnMP.setTemp(0);
        boss.drawCard.setTemp(0);
        boss.magicATK.setTemp(0);
    }
}

void characterClass::clearPassiveAttr() {
    hp.setPassive(0);
    atk.setPassive(0);
    thorny.setPassive(0);
    turnHP.setPassive(0);
    atkTimes.setPassive(0);
    if (isBoss) {
        boss.turnMP.setPassive(0);
        boss.drawCard.setPassive(0);
        boss.magicATK.setPassive(0);
    }
}

void characterClass::freshCurrentAttr(bool succeed) {
    atk.setCurrent(atk.full());
    thorny.setCurrent(thorny.full());
    turnHP.setCurrent(turnHP.full());
    atkTimes.setCurrent(atkTimes.full());
    // Shield, like mp, startCard and turnEndHandCard below, restarts from Basic(), which is why
    // the two clearing methods leave these four alone.
    shield.setCurrent(shield.Basic());
    if (isBoss) {
        boss.turnMP.setCurrent(boss.turnMP.full());
        boss.drawCard.setCurrent(boss.drawCard.full());
        boss.magicATK.setCurrent(boss.magicATK.full());
        boss.mp.setCurrent(boss.mp.Basic());
        boss.startCard.setCurrent(boss.startCard.Basic());
        boss.turnEndHandCard.setCurrent(boss.turnEndHandCard.Basic());
    }
    // Capping comes before the floor of 1: with full() at 25, a current 30 becomes 25, 12 stays 12
    // and 0 becomes 1.
    if (succeed && isHero()) {
        // After a won battle the hero keeps its wounds, with at least 1 hit point.
        hp.setCurrent(std::max(1, std::min(hp.Current(), hp.full())));
    } else {
        hp.setCurrent(hp.full());
    }
}

// Overwrites the in-battle side in both directions, so a feature gained in battle goes and a lost
// one returns.
void characterClass::freshFeatureInBattle() {
    taunt.setInBattle(taunt.OutBattle());
    immune.setInBattle(immune.OutBattle());
    huntBoss.setInBattle(huntBoss.OutBattle());
    charge.setInBattle(charge.OutBattle());
    crush.setInBattle(crush.OutBattle());
    swipe.setInBattle(swipe.OutBattle());
    dieState.setInBattle(dieState.OutBattle());
}

}  // namespace game
