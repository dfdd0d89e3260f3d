/*
 * Sets up the hero with body, gold, profession and starting deck, and applies effects that act
 * outside battle. `initialize` runs in a fixed order: body first, then the hero's own effect,
 * which may change that body, and the deck last, because it depends on the profession and its
 * cards are created with the body. Effects are chosen by keyword in `playerOutBattleAcion` and act
 * on the hero's body, on shared values in `gameParam` or through `dataSeams`. The content tables
 * must be loaded beforehand.
 */
#include "game/data/player.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/data/dataSeams.h"
#include "game/data/gameParam.h"
#include "game/data/loadJson.h"
#include "game/data/rowLookup.h"
#include "game/data/textHelper.h"
#include "game/data/unlockProgress.h"

namespace game {

player::fields player::state;

namespace {

// Hands the current `playerCharacter` to the card, so the body must be set up before any card is
// made.
std::shared_ptr<battleCardClass> newCard(const cardInformation& row) {
    auto card = std::make_shared<battleCardClass>();
    card->initialize(row, player::playerCharacter);
    return card;
}

// Draws one row of `pool` for the starting deck; nothing (logged) when the pool is empty.
std::optional<size_t> pickStartingSpell(const std::vector<cardInformation>& pool, const char* quality) {
    if (pool.empty()) {
        engine::Log::error(std::string("starting deck: no ") + quality + " spell of the profession to pick from");
        return std::nullopt;
    }
    return static_cast<size_t>(engine::Random::game().range(0, static_cast<int>(pool.size())));
}

}  // namespace

void player::initialize(const heroInformation& heroInfo, int p1) {
    hero = heroInfo;
    playerCharacter = std::make_shared<characterClass>();
    if (!loadJson::monsterAll.allMonster.empty()) {
        // The row is copied first, so setting up the body cannot alter the loaded table.
        playerCharacter->initialize(monsterInformation(loadJson::monsterAll.allMonster.front()), true);
    } else {
        engine::Log::error("the monster table is empty: the hero has no body");
        playerCharacter->playerTeam = true;
    }
    playerOutBattleAcion(hero->actionType, hero->param1, hero->param2);
    // Without this row `gold` keeps the value it had; a value that does not parse sets it to 0.
    if (auto startGold = loadJson::paramInt("初始金钱")) gold = *startGold;
    professionPassiveList.clear();
    treasureList.clear();
    enchantmentList.clear();

    const auto& professions = loadJson::professionPassiveAll.allProfession;
    if (p1 >= 0 && static_cast<size_t>(p1) < professions.size()) {
        profession1 = professions[static_cast<size_t>(p1)];
        profession2 = professions[static_cast<size_t>(p1)];
    } else {
        engine::Log::error("player.initialize: no profession at position " + std::to_string(p1));
        // Clearing both keeps an earlier profession out of `setDeck`, which then still adds the
        // initial cards and the hero's special card but gathers no profession spells.
        profession1.reset();
        profession2.reset();
    }
    setDeck();
}

// Builds the deck in two stages: one pass over the card table adds the fixed cards and collects
// the unlocked profession spells, then random picks are made from those. With large enough pools
// the picks are two different common rows, two cards each, and one rare card: 2 * 2 + 1 = 5 cards
// in `deck`, and one of each pick, 3 cards, in `initialCard`.
void player::setDeck() {
    const std::string professionName = profession1 ? profession1->name.str() : std::string();
    professionUsage usage;
    for (const auto& u : unlockProgress::professionUsageList)
        if (u.name == professionName) usage = u;  // the last entry of that name

    deck.clear();
    initialCard.clear();
    std::vector<cardInformation> commons, rares;
    for (const auto& tableRow : loadJson::cardAll.allCard) {
        cardInformation row(tableRow);
        if (row.profession == "初始")
            for (int i = 0; i < row.initialDeck; ++i) deck.push_back(newCard(row));
        // The tests are independent, so a row that is both an initial card and the hero's special
        // card is added by each of them.
        if (hero && row.name == hero->specialCard) deck.push_back(newCard(row));
        if (profession1 && row.profession == professionName && row.type == "法术" && row.unlock <= usage.level) {
            if (row.quality == "普通") commons.push_back(row);
            else if (row.quality == "稀有") rares.push_back(row);
        }
    }
    // A negative usage difficulty ends here: the deck holds only the fixed cards and `initialCard`
    // stays empty.
    if (usage.difficulty < 0) return;

    for (int pick = 0; pick < 2; ++pick) {
        auto i = pickStartingSpell(commons, "common");
        if (!i) break;
        // Each call makes a separate card object, so the two copies in the deck and the one in
        // `initialCard` are not shared.
        deck.push_back(newCard(commons[*i]));
        deck.push_back(newCard(commons[*i]));
        initialCard.push_back(newCard(commons[*i]));
        // Removing the row keeps the second pick from drawing it again. With a single common in
        // the pool, the second pick finds it empty and stops, leaving two common cards instead of
        // four.
        commons.erase(commons.begin() + static_cast<std::ptrdiff_t>(*i));
    }
    if (auto i = pickStartingSpell(rares, "rare")) {
        deck.push_back(newCard(rares[*i]));
        initialCard.push_back(newCard(rares[*i]));
    }
}

// Parameters arrive as text and are parsed by the branch that needs them. An unknown `actionType`
// does nothing and is not logged, and effects on the body are skipped when there is none.
void player::playerOutBattleAcion(const std::string& actionType, const std::string& param1, const std::string& param2) {
    auto heroBody = [] { return playerCharacter ? playerCharacter.get() : nullptr; };
    if (actionType == "勇者改属性") {
        characterClass* body = heroBody();
        if (!body) return;
        auto names = textHelper::splitList(param1);
        auto values = textHelper::splitList(param2);
        if (values.size() < names.size())
            engine::Log::warn("\"勇者改属性\": fewer values than attribute names in \"" + param1 + "\"");
        // Names and values pair up by position and the shorter list ends the loop: three names
        // with two values change the first two attributes only.
        for (size_t i = 0; i < names.size() && i < values.size(); ++i)
            dataSeams::callChangeAttr(*body, names[i], "基础", textHelper::toInt(values[i]));
    } else if (actionType == "勇者加被动") {
        for (const auto& name : textHelper::splitList(param1)) playerAddPassive(name);
    } else if (actionType == "勇者加特性") {
        characterClass* body = heroBody();
        if (!body) return;
        if (param1 == "猎头") body->huntBoss.setOutBattle(true);
        else if (param1 == "魔免") body->immune.setOutBattle(true);
        else if (param1 == "碾压") body->crush.setOutBattle(true);
        else if (param1 == "横扫") body->swipe.setOutBattle(true);
    } else if (actionType == "护甲额外获取") {
        gameParam::extraShield += textHelper::toInt(param1);
    } else if (actionType == "buff不减层") {
        if (param1 == "强化") gameParam::strongForever = true;
        else if (param1 == "中毒") gameParam::poisonForever = true;
    } else if (actionType == "被动额外触发") {
        for (auto& k : gameParam::keyWordPassiveList) {
            if (k.keyWord == param1) {
                k.count += 1;
                break;
            }
        }
    } else if (actionType == "商品降价") {
        // The discount stops at 0: from 20, a `param1` of "30" gives 0, not -10. It is stored
        // before the price refresh is called, so that call can see the new value.
        gameParam::discount = std::max(0, gameParam::discount - textHelper::toInt(param1));
        dataSeams::callFreshShopPrice();
    } else if (actionType == "概率不消耗") {
        gameParam::notConsume = true;
    } else if (actionType == "能量不清零") {
        gameParam::notCleanEnergy = true;
    } else if (actionType == "生命上限翻倍") {
        characterClass* body = heroBody();
        if (!body) return;
        body->hp.setBasic(body->hp.Basic() * 2);
        // Current health is set last and to `param1`, not doubled: a basic value of 30 with "1"
        // ends as 60 basic and 1 current.
        body->hp.setCurrent(textHelper::toInt(param1));
    } else if (actionType == "战后金钱增加") {
        gameParam::goldAfterBattle += textHelper::toInt(param1);
    }
}

void player::playerAddPassive(const std::string& passiveName) {
    if (!playerCharacter) return;
    auto row = findRow(loadJson::passiveAll.allPassive, passiveName);
    if (!row) return;
    auto& held = playerCharacter->passiveList;
    // Only passives marked `onlyOne` are refused when already held; others are added again as
    // further entries.
    if (row->onlyOne &&
        std::any_of(held.begin(), held.end(), [&](const passiveInformation& p) { return p.name == row->name; }))
        return;
    held.push_back(std::move(*row));
}

}  // namespace game
