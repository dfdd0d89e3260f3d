#pragma once
// The small battle field with both hands: cards made to order for either side, the names in a
// hand or pile, and a card keyword run as one actor's action on one target.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/battle/cardPiles.h"
#include "game/battle/handField.h"
#include "game/data/unlockProgress.h"
#include "scene/battle/battleFieldFixture.h"

namespace battletest {

class cardKeywordsTest : public battleFieldTest {
protected:
    using card = std::shared_ptr<game::battleCardClass>;

    game::handField* heroHand = nullptr;
    game::handField* bossHand = nullptr;

    void SetUp() override {
        battleFieldTest::SetUp();
        {
            engine::World::BuildScope scope;
            heroHand = makeHand("heroHandField", true, -400);
            bossHand = makeHand("bossHandField", false, 420);
        }
        game::dealer::instance->heroHandField = heroHand->ref<game::handField>();
        game::dealer::instance->bossHandField = bossHand->ref<game::handField>();
        game::unlockProgress::finishCombatTutorial = true;
        frames(1);  // the rows and hands start
    }

    // A spell of `side` costing `cost`, with its fate after play and its tag word.
    static card spell(const std::string& name, bool side, int cost = 0, const std::string& fate = "普通",
                      const std::string& word = "", const std::string& des = "") {
        auto c = std::make_shared<game::battleCardClass>();
        c->card.name = name;
        c->card.type = "法术";
        c->card.word = word;
        c->card.des = des;
        c->cardEnergy.setBasic(-cost);
        c->magic.afterDiscard.setOutBattle(fate);
        c->owner = game::cardPiles::leaderRecord(side);
        c->monster->playerTeam = side;
        return c;
    }
    // A minion card of `side` whose body has the given values.
    static card minionCard(const std::string& name, bool side, int cost = 0, int hp = 5, int atk = 1,
                           int sortOrder = 0) {
        auto c = std::make_shared<game::battleCardClass>();
        c->card.name = name;
        c->card.type = "随从";
        c->cardEnergy.setBasic(-cost);
        c->monster = body(name, hp, atk, side);
        c->monster->sortOrder = sortOrder;
        c->owner = game::cardPiles::leaderRecord(side);
        return c;
    }
    // A card row in the table.
    static game::cardInformation& addCardRow(const std::string& name, const std::string& type,
                                             const std::string& profession = "通用", const std::string& quality = "普通",
                                             int energy = 0) {
        game::cardInformation row;
        row.name = name;
        row.type = type;
        row.profession = profession;
        row.quality = quality;
        row.energy = energy;
        game::loadJson::cardAll.allCard.push_back(row);
        return game::loadJson::cardAll.allCard.back();
    }
    // A monster row in the table.
    static game::monsterInformation& addMonsterRow(const std::string& name, int hp, int atk) {
        game::monsterInformation row;
        row.name = name;
        row.hp = hp;
        row.atk = atk;
        game::loadJson::monsterAll.allMonster.push_back(row);
        return game::loadJson::monsterAll.allMonster.back();
    }

    // Deals cards straight into a side's hand.
    void deal(bool side, const std::vector<card>& cards) {
        game::handField* h = side ? heroHand : bossHand;
        for (const card& c : cards) h->addCard(c);
        h->adjustPosition();
    }
    static std::vector<card> handOf(bool side) { return game::cardPiles::hand(side); }
    // The names of the cards, in order.
    static std::vector<std::string> names(const std::vector<card>& cards) {
        std::vector<std::string> out;
        for (const card& c : cards) out.push_back(c ? c->card.name.str() : "?");
        return out;
    }
    static std::vector<std::string> sorted(std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    }
    static bool holds(const std::vector<card>& cards, const card& c) {
        return std::find(cards.begin(), cards.end(), c) != cards.end();
    }

    // A record carrying the played card `c`, as a spell's actions get it.
    static int32_t playRecord(const card& c, game::monsterIconUI* caster) {
        game::battleData r;
        r.eventObject = caster->handle();
        r.attacker = caster->handle();
        r.bCard = c;
        return game::battleDataRecord::add(r);
    }
    // Runs `keyword` as `actor`'s action on `target` (may be none) with a new blank record or
    // `index`; false when the keyword did not run.
    static bool act(game::monsterIconUI* actor, const std::string& keyword, game::monsterIconUI* target,
                    const std::vector<std::string>& params = {}, int32_t index = -1) {
        if (index < 0) index = game::battleDataRecord::add();
        return actor->actions()->doActionFunction(actionRow("行", keyword, "", params), index, target);
    }

private:
    game::handField* makeHand(const char* name, bool side, float y) {
        auto* obj = engine::GameObject::create(name, canvas);
        obj->transform().setSize(1300, 350);
        obj->transform().setLocalPosition(0, y);
        auto* h = obj->addComponent<game::handField>();
        h->playerTeam = side;
        return h;
    }
};

}  // namespace battletest
