#include "game/data/levelProgress.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "game/battle/battleMath.h"
#include "game/data/loadJson.h"
#include "game/data/rowLookup.h"
#include "game/data/textHelper.h"

namespace game {

levelProgress::fields levelProgress::state;

namespace {

difficultyInformation currentDifficulty() {
    if (levelProgress::difficulty) return *levelProgress::difficulty;
    engine::Log::warn("no difficulty chosen: enemies are not scaled");
    return difficultyInformation{};
}

// A boss grows from one eighth of the bonus in row 1 to the whole bonus in row 8; a negative
// bonus applies in full from the start.
float rowFactor(int32_t bonus, int32_t row) { return (bonus > 0 && row <= 8) ? static_cast<float>(row) * 0.125f : 1.0f; }

// factor x ((basic x percent) / 100): an integer product, the rest in single precision, cut
// toward zero, held to the 32-bit range (a float beyond it has no int value).
int32_t scaledIncrease(int32_t basic, int32_t percent, float factor) {
    float share = static_cast<float>(int64_t(basic) * int64_t(percent)) / 100.0f;
    double grown = std::trunc(static_cast<double>(factor * share));
    return battleMath::clamp32(static_cast<int64_t>(std::clamp(grown, -4.0e18, 4.0e18)));
}

void growBasic(attrClass& a, int32_t percent, float factor) {
    int32_t grown = battleMath::add(a.Basic(), scaledIncrease(a.Basic(), percent, factor));
    // Single precision rounds a large value's share up: a cut of 100 % or less never goes below 0.
    if (a.Basic() >= 0 && percent >= -100 && grown < 0) grown = 0;
    a.setBasic(grown);
}

}  // namespace

void levelProgress::setCurrentBoss(const bossInformation& bInfo) {
    auto body = findRow(loadJson::monsterAll.allMonster, bInfo.name);
    if (!body) {
        engine::Log::error("boss \"" + bInfo.name + "\" has no monster row");
        return;
    }
    difficultyInformation d = currentDifficulty();
    auto boss = std::make_shared<characterClass>();
    boss->initialize(*body, false);
    growBasic(boss->hp, d.bossHP, rowFactor(d.bossHP, row));
    growBasic(boss->atk, d.bossATK, rowFactor(d.bossATK, row));
    if (!d.damage.empty()) {
        if (auto passive = findRow(loadJson::passiveAll.allPassive, d.damage)) boss->passiveList.push_back(*passive);
        else engine::Log::error("difficulty passive \"" + d.damage + "\" has no row");
    }
    bossCharacter = boss;
}

void levelProgress::setBossDeck(const bossInformation& bInfo) {
    difficultyInformation d = currentDifficulty();
    bossDeck.clear();
    for (const auto& cardName : textHelper::splitList(bInfo.magicCard)) {
        auto row = findRow(loadJson::cardAll.allCard, cardName);
        if (!row) {
            engine::Log::error("boss \"" + bInfo.name + "\": deck card \"" + cardName + "\" has no card row");
            continue;
        }
        auto card = std::make_shared<battleCardClass>();
        card->initialize(*row, bossCharacter);
        bossDeck.push_back(card);
    }
    for (auto& card : bossDeck) {
        if (card->card.type != "随从") continue;
        growBasic(card->monster->hp, d.monsterHP, 1.0f);
        growBasic(card->monster->atk, d.monsterATK, 1.0f);
    }
}

void levelProgress::setInitialMonsterList(const bossInformation& bInfo) {
    initialMonsterList.clear();
    if (bInfo.initialMonsterList.empty()) return;
    difficultyInformation d = currentDifficulty();
    for (const auto& name : textHelper::splitList(bInfo.initialMonsterList)) {
        auto minion = std::make_shared<characterClass>();
        if (auto body = findRow(loadJson::monsterAll.allMonster, name)) minion->initialize(*body, false);
        // Hit points by the boss bonus, attack by the minion bonus, as the game has always done.
        growBasic(minion->hp, d.bossHP, rowFactor(d.bossHP, row));
        growBasic(minion->atk, d.monsterATK, rowFactor(d.monsterATK, row));
        initialMonsterList.push_back(minion);
    }
}

}  // namespace game
