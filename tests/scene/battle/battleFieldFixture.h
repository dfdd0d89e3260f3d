#pragma once
// A small battle field built directly for tests: the screen layers, the scene controllers, the
// hero and the boss with their panels, and helpers that place minions (from cards, so the
// death rule finds them in the piles), add buff, action and passive rows, give characters
// passives, run action rows, and read back what the rules showed, played, raised and logged.
// Every piece of game state the rules touch is reset around each test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/battle/actionControl.h"
#include "game/data/actionExcel.h"
#include "game/battle/battleDataRecord.h"
#include "game/battle/battleSeams.h"
#include "game/battle/battlefieldControl.h"
#include "game/battle/bossIconUI.h"
#include "game/battle/broadcastEvent.h"
#include "game/battle/buffControl.h"
#include "game/battle/damageTextPrefab.h"
#include "game/battle/damageTextUI.h"
#include "game/battle/dealer.h"
#include "game/battle/enemyBossControl.h"
#include "game/battle/monsterControl.h"
#include "game/battle/monsterExtraFunc.h"
#include "game/battle/monsterField.h"
#include "game/battle/monsterIconPrefab.h"
#include "game/battle/monsterIconUI.h"
#include "game/battle/passiveBuffIcon.h"
#include "game/battle/passiveControl.h"
#include "game/battle/timerManage.h"
#include "game/data/battleCardClass.h"
#include "game/data/gameParam.h"
#include "game/data/historyAchievement.h"
#include "game/data/levelProgress.h"
#include "game/data/loadJson.h"
#include "game/data/player.h"
#include "game/views/musicControl.h"
#include "support/HeadlessApp.h"

namespace battletest {

// Every static the battle rules read or write, back to program start.
inline void resetBattleState() {
    game::player::resetDefaults();
    game::levelProgress::resetDefaults();
    game::gameParam::resetDefaults();
    game::historyAchievement::resetDefaults();
    game::loadJson::clear();
    game::battleDataRecord::clear();
    game::broadcastEvent::clearHandlers();
    game::battleSeams::reset();
    game::passiveControl::eventObserver = nullptr;
    game::dealer::clearPiles();
}

// An action row; parameters p1 to p4 in order, `duration` in tenths of a second.
inline game::actionInformation actionRow(const std::string& name, const std::string& actionType,
                                         const std::string& target = "", const std::vector<std::string>& params = {},
                                         int duration = -1) {
    game::actionInformation row;
    row.name = name;
    row.actionType = actionType;
    row.target = target;
    game::optText* slots[] = {&row.param1, &row.param2, &row.param3, &row.param4};
    for (size_t i = 0; i < params.size() && i < 4; ++i) *slots[i] = params[i];
    row.duration = duration;
    return row;
}

// A passive row (not yet in the table).
inline game::passiveInformation passiveRow(const std::string& name, const std::string& eventType, const std::string& key,
                                           const std::string& actionList, int priority = 0,
                                           const std::string& image = "passive/icon") {
    game::passiveInformation row;
    row.name = name;
    row.eventType = eventType;
    row.key = key;
    row.actionList = actionList;
    row.priority = priority;
    row.image = image;
    return row;
}

// A body with the given hit points and attack; a leader when `isBoss`.
inline std::shared_ptr<game::characterClass> body(const std::string& name, int hp, int atk, bool playerTeam,
                                                  bool isBoss = false) {
    auto c = std::make_shared<game::characterClass>();
    c->name = name;
    c->hp.setBasic(hp);
    c->atk.setBasic(atk);
    c->playerTeam = playerTeam;
    c->isBoss = isBoss;
    return c;
}

// The field itself; tests get it through battleFieldTest, benchmarks build it directly.
class battleField {
public:
    engine::GameObject* canvas = nullptr;
    engine::GameObject* shakeCamera = nullptr;
    engine::GameObject* attackMonsterPanel = nullptr;
    game::battlefieldControl* field = nullptr;
    game::monsterControl* rows = nullptr;
    game::enemyBossControl* bossControl = nullptr;
    game::monsterField* playerRow = nullptr;
    game::monsterField* enemyRow = nullptr;
    game::bossIconUI* heroPanel = nullptr;
    game::bossIconUI* bossPanel = nullptr;
    game::monsterIconUI* hero = nullptr;
    game::monsterIconUI* boss = nullptr;

    // Builds the field on a reset engine.
    void build() {
        resetBattleState();
        engine::World::BuildScope scope;
        canvas = engine::Canvas::createRoot("Canvas");
        shakeCamera = engine::GameObject::create("shakeCamera", canvas);
        auto* controllers = engine::GameObject::create("battlefield", canvas);
        field = controllers->addComponent<game::battlefieldControl>();
        field->stage = "勇者回合";  // parked: the battle's set-up is not part of these tests
        rows = controllers->addComponent<game::monsterControl>();
        bossControl = controllers->addComponent<game::enemyBossControl>();
        controllers->addComponent<game::dealer>();
        controllers->addComponent<game::damageTextUI>();
        engine::GameObject::create("music")->addComponent<game::musicControl>();

        auto* pRowObj = engine::GameObject::create("pMonsterField", shakeCamera);
        pRowObj->transform().setLocalPosition(0, -100);
        playerRow = pRowObj->addComponent<game::monsterField>();
        playerRow->playerTeam = true;
        auto* eRowObj = engine::GameObject::create("eMonsterField", shakeCamera);
        eRowObj->transform().setLocalPosition(0, 200);
        enemyRow = eRowObj->addComponent<game::monsterField>();
        rows->pMonsterField = playerRow->ref<game::monsterField>();
        rows->eMonsterField = enemyRow->ref<game::monsterField>();

        game::player::playerCharacter = body("勇者", 30, 2, true, true);
        game::levelProgress::bossCharacter = body("魔王", 50, 5, false, true);
        heroPanel = game::monsterIconPrefab::createLeader(shakeCamera, game::player::playerCharacter);
        bossPanel = game::monsterIconPrefab::createLeader(shakeCamera, game::levelProgress::bossCharacter);
        heroPanel->gameObject()->transform().setLocalPosition(-700, -100);
        bossPanel->gameObject()->transform().setLocalPosition(700, 200);
        attackMonsterPanel = engine::GameObject::create("attackMonsterPanel", shakeCamera);
        hero = heroPanel->monster.get();
        boss = bossPanel->monster.get();
        field->heroHead = heroPanel->ref<game::bossIconUI>();
        field->bossHead = bossPanel->ref<game::bossIconUI>();
        field->currentCharacter = hero->handle();
        hero->actions()->enemyTarget = boss->handle();
        hero->actions()->friendTarget = hero->handle();
        boss->actions()->enemyTarget = hero->handle();
        boss->actions()->friendTarget = boss->handle();
    }

    // A minion placed from a card at the front of its side's row.
    game::monsterIconUI* addMinion(const std::string& name, int hp, int atk, bool playerTeam) {
        auto card = std::make_shared<game::battleCardClass>();
        card->card.name = name;
        card->card.type = "随从";
        card->monster = body(name, hp, atk, playerTeam);
        (playerTeam ? game::dealer::playerMonsterDeck : game::dealer::enemyMonsterDeck).push_back(card);
        game::monsterField* row = playerTeam ? playerRow : enemyRow;
        game::monsterIconUI* m = game::monsterIconPrefab::create(row->gameObject(), card->monster);
        m->transform().setLocalPosition(static_cast<float>(200 * row->monsterList.size()), 0);
        (playerTeam ? rows->playerMonsterList : rows->enemyMonsterList).push_back(m->handle());
        row->monsterList.push_back(m->extra()->ref<game::monsterExtraFunc>());
        return m;
    }

    // A buff row in the table.
    static void addBuffRow(const std::string& name, const std::string& attrType = "", int attrValue = 0,
                           int endValue = 1, const std::string& passive = "", const std::string& image = "buff/icon") {
        game::buffInformation row;
        row.name = name;
        row.attrType = attrType;
        row.attrValue = attrValue;
        row.endValue = endValue;
        row.passive = passive;
        row.image = image;
        game::loadJson::buffAll.allBuff.push_back(row);
    }

    // A passive row in the table.
    static void addPassiveRow(const std::string& name, bool onlyOne = false, const std::string& image = "passive/icon") {
        game::passiveInformation row;
        row.name = name;
        row.onlyOne = onlyOne;
        row.image = image;
        game::loadJson::passiveAll.allPassive.push_back(row);
    }

    // An action row in the table.
    static void addActionRow(const game::actionInformation& row) { game::loadJson::actionAll.allAction.push_back(row); }
    // A passive row in the table.
    static void addPassiveRow(const game::passiveInformation& row) { game::loadJson::passiveAll.allPassive.push_back(row); }
    // A passive of the character's own (as from its monster row), with its icon.
    static void givePassive(game::monsterIconUI* m, const game::passiveInformation& p) {
        m->character->passiveList.push_back(p);
        m->passives()->showPassiveIcon(p, false);
    }
    // Runs `row` as `actor`'s action with a new blank record (or `index`), for `name`.
    static void run(game::monsterIconUI* actor, const game::actionInformation& row, int32_t index = -1,
                    const std::string& name = "测试") {
        if (index < 0) index = game::battleDataRecord::add();
        actor->actions()->commonAction(row, index, name);
    }
    // The runner's log lines ("name：type p1" and "条件不符：..."), oldest first.
    static std::vector<std::string> actionLog() {
        std::vector<std::string> out;
        for (const auto& line : engine::Log::recent(500))
            if (line.rfind("[info] ", 0) == 0 && line.find("：") != std::string::npos) out.push_back(line.substr(7));
        return out;
    }

    // The floating texts shown so far, oldest first.
    std::vector<game::damageTextPrefab*> texts() const {
        std::vector<game::damageTextPrefab*> out;
        for (const auto& child : attackMonsterPanel->children())
            if (auto* t = child->getComponent<game::damageTextPrefab>(); t && !child->isPendingDestroy()) out.push_back(t);
        return out;
    }
    static std::string textOf(game::damageTextPrefab* t) { return t->text.get() ? t->text->text() : std::string(); }

    // The sounds played so far, by logical path.
    static std::vector<std::string> sounds() {
        std::vector<std::string> out;
        if (auto* rec = engine::Audio::recorder())
            for (const auto& call : rec->callsOf(engine::AudioCall::Op::playSound)) out.push_back(call.path);
        return out;
    }
    static bool played(const std::string& path) {
        for (const auto& s : sounds())
            if (s == path) return true;
        return false;
    }

    // Every battle event that reaches the passives, as "listener:event".
    std::vector<std::string>& listenEvents() {
        heard_.clear();
        game::passiveControl::eventObserver = [this](game::passiveControl& l, game::battleEvent e, int32_t) {
            auto* m = l.monster.get();
            heard_.push_back((m ? m->character->name.str() : std::string("?")) + ":" +
                             std::string(game::broadcastEvent::eventName(e)));
        };
        return heard_;
    }
    std::vector<std::string> heardOf(const std::string& event) const {
        std::vector<std::string> out;
        for (const auto& h : heard_)
            if (h.size() > event.size() && h.compare(h.size() - event.size(), event.size(), event) == 0 &&
                h[h.size() - event.size() - 1] == ':')
                out.push_back(h.substr(0, h.size() - event.size() - 1));
        return out;
    }

private:
    std::vector<std::string> heard_;
};

class battleFieldTest : public testsupport::HeadlessTest, public battleField {
protected:
    void SetUp() override {
        testsupport::HeadlessTest::SetUp();
        engine::Log::clearRecent();
        build();
    }
    void TearDown() override {
        testsupport::HeadlessTest::TearDown();
        resetBattleState();
    }
};

}  // namespace battletest
