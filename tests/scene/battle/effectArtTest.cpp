// The effects of the shipped action rows on the full battle board with the installed art: each
// row's template loads, sounds, flies with real pictures (no placeholder drawn) and lands, and the
// screens' own effects (the boss awakening, an energy gain) draw too. With SHOT_DIR set it saves
// the board mid-flight and at the impacts, and the buffs' effects on their holders.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Time.h"
#include "engine/fx/Effect.h"
#include "engine/fx/EffectTemplate.h"
#include "engine/io/ArtCatalogue.h"
#include "engine/io/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/Renderer.h"
#include "engine/ui/Textures.h"
#include "game/battle/battleDataRecord.h"
#include "game/battle/battleSeams.h"
#include "game/battle/bossIconUI.h"
#include "game/battle/buffControl.h"
#include "game/battle/monsterControl.h"
#include "game/battle/particlePrefab.h"
#include "game/data/loadJson.h"
#include "game/views/artSetup.h"
#include "scene/battle/fullArtBoard.h"

using namespace game;

namespace {

struct rowEffect {
    std::string name, particle, startingPoint, moveType;
};

// The distinct effects of the shipped action rows, with the first row that uses each.
std::vector<rowEffect> shippedRowEffects() {
    std::vector<rowEffect> out;
    std::set<std::string> seen;
    auto text = engine::Resources::loadText("json/action");
    if (!text) return out;
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    for (const auto& r : j["allAction"]) {
        std::string particle = r.value("particle", "");
        if (particle.empty() || !seen.insert(particle).second) continue;
        out.push_back({r.value("name", ""), particle, r.value("startingPoint", ""), r.value("moveType", "")});
    }
    return out;
}

class EffectArt : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ensureHeadlessApp();
        oldRoot = engine::Resources::root();
        engine::Resources::setRoot(GAME_DEFAULT_ASSETS);
        artSetup::init(GAME_DEFAULT_ASSETS);
        engine::EffectTemplate::clearCache();
        for (const char* s : {"data", "icons"})
            if (!engine::ArtCatalogue::sourceInstalled(s)) missing = s;
    }
    void TearDown() override {
        testsupport::resetEngine();
        battletest::resetBattleState();
        engine::Textures::clear();
        engine::EffectTemplate::clearCache();
        engine::ArtCatalogue::clear();
        engine::Resources::setRoot(oldRoot);
    }
    static void run(float seconds) {
        for (float t = 0; t < seconds; t += 1.f / 60.f) engine::Application::get().frame();
    }
    // Draws the board; with SHOT_DIR set, keeps the frame.
    static void shot(const std::string& name) {
        engine::Application::get().draw();
        if (const char* dir = std::getenv("SHOT_DIR")) {
            EXPECT_TRUE(engine::Application::get().renderer()->savePng(std::string(dir) + "/" + name));
        }
    }
    static std::vector<particlePrefab*> flying() {
        std::vector<particlePrefab*> out;
        if (auto* layer = engine::GameObject::find("attackMonsterPanel")) layer->getComponentsInChildren(out, true);
        return out;
    }
    std::filesystem::path oldRoot;
    std::string missing;  // an art source that is not installed
};

TEST_F(EffectArt, EveryRowEffectFliesWithRealPicturesAndLands) {
    std::vector<rowEffect> rows = shippedRowEffects();
    ASSERT_FALSE(rows.empty());
    battletest::buildFullArtBoard();
    run(1.f);  // the rows and the hand slide into place
    monsterIconUI* hero = battlefieldControl::instance->heroHead->monster.get();
    monsterIconUI* boss = battlefieldControl::instance->bossHead->monster.get();
    std::vector<monsterIconUI*> enemies = monsterControl::minions(false), friends = monsterControl::minions(true);
    ASSERT_TRUE(hero && boss && !enemies.empty() && !friends.empty());
    int bossHp = boss->character->hp.Current();

    // Each row's effect, its own way: from the hero at the boss and from a minion at a minion.
    int hits = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        actionInformation a = battletest::actionRow(rows[i].name, "真实伤害", "", {"1"});
        a.particle = rows[i].particle;
        a.startingPoint = rows[i].startingPoint;
        a.moveType = rows[i].moveType;
        ASSERT_TRUE(engine::EffectTemplate::load(rows[i].particle)) << rows[i].name << ": " << rows[i].particle;
        battleSeams::callCreateParticle(*hero, a, battleDataRecord::add(), *boss);
        battleSeams::callCreateParticle(*friends[i % friends.size()], a, battleDataRecord::add(), *enemies[i % enemies.size()]);
        hits += 1;
    }
    ASSERT_EQ(flying().size(), rows.size() * 2) << "every row's effect flies";
    for (particlePrefab* p : flying()) {
        auto* effect = p->getComponent<engine::Effect>();
        ASSERT_TRUE(effect && effect->loaded());
        EXPECT_FALSE(effect->effectTemplate()->sprites.empty() && effect->effectTemplate()->emitters.empty())
            << effect->effectTemplate()->path << " shows something";
    }
    // The screens' own effects: the awakened boss and an energy gain.
    engine::Effect::spawnLocal("particle/觉醒", battlefieldControl::instance->bossHead->gameObject()->findChild("buffParticle"));
    battlefieldControl::instance->heroHead->getMPPulse();

    engine::Textures::placeholdersDrawn() = 0;
    run(0.15f);
    // Each effect with a sound of its own played it as it set off.
    {
        auto* rec = engine::Audio::recorder();
        ASSERT_NE(rec, nullptr);
        std::set<std::string> played;
        for (const auto& call : rec->callsOf(engine::AudioCall::Op::playSound)) played.insert(call.path);
        for (const rowEffect& r : rows) {
            const std::string& sound = engine::EffectTemplate::load(r.particle)->sound;
            if (!sound.empty()) {
                EXPECT_TRUE(played.count(sound)) << r.particle << " " << sound;
            }
        }
    }
    shot("effects_in_flight.png");
    EXPECT_EQ(boss->character->hp.Current(), bossHp) << "nothing lands mid-flight";
    run(0.3f);
    shot("effects_landing.png");
    if (missing.empty()) {
        EXPECT_EQ(engine::Textures::placeholdersDrawn(), 0);
    }
    run(1.f);
    EXPECT_EQ(boss->character->hp.Current(), bossHp - hits) << "each row landed once";
    EXPECT_TRUE(flying().empty());
}

// The buffs that show an effect on the character: each shipped buff row with a template of its own,
// on the board with real pictures; one minion holds two. The numbers are drawn over them.
TEST_F(EffectArt, BuffEffectsShowOnTheirHoldersWithRealPictures) {
    battletest::buildFullArtBoard();
    loadJson::loadjson();
    run(1.f);
    std::vector<std::string> shown;
    for (const auto& row : loadJson::buffAll.allBuff)
        if (engine::Resources::resolve("particle/" + row.name, {".json"})) shown.push_back(row.name);
    ASSERT_GE(shown.size(), 2u);
    std::vector<monsterIconUI*> holders = monsterControl::minions(true);
    for (monsterIconUI* m : monsterControl::minions(false)) holders.push_back(m);
    ASSERT_GE(holders.size(), shown.size());
    // The first minion holds the first two; the others one each.
    holders[0]->buffs()->addBuff(shown[1], 1);
    for (size_t i = 0; i < shown.size(); ++i) holders[i]->buffs()->addBuff(shown[i], 2);
    for (size_t i = 0; i < shown.size(); ++i) {
        engine::GameObject* effect = holders[i]->buffs()->buffParticle->findChild(shown[i]);
        ASSERT_NE(effect, nullptr) << shown[i];
        EXPECT_TRUE(effect->getComponent<engine::Effect>()->loaded()) << shown[i];
    }
    EXPECT_EQ(holders[0]->buffs()->buffParticle->children().size(), 2u);
    engine::Textures::placeholdersDrawn() = 0;
    run(1.6f);  // the loops are under way
    shot("buff_effects.png");
    if (missing.empty()) {
        EXPECT_EQ(engine::Textures::placeholdersDrawn(), 0);
    }
    // Still there after a few seconds: they stay while the buff is held.
    run(3.f);
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_NE(holders[i]->buffs()->buffParticle->findChild(shown[i]), nullptr);
}

}  // namespace
