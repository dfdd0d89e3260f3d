// Projectiles of action rows: where they start and end, their flight on battle time (held by
// the pause, faster at higher speed), one arrival that carries the row out, their removal, a
// missing effect or picture, a target gone before arrival and an actor dying mid-flight. Floating texts:
// each kind's clip, background, sound and lifetime, and the screen shake of heavy boss hits.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Time.h"
#include "engine/fx/Animator.h"
#include "engine/io/Resources.h"
#include "engine/platform/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/Textures.h"
#include "support/TempDir.h"
#include "game/battle/battleParticleControl.h"
#include "game/battle/particlePrefab.h"
#include "scene/battle/battleFieldFixture.h"

using namespace game;

namespace {

// Launches action rows as projectiles on a battlefield and follows them by the target's health and
// by the particlePrefab objects under the attack panel. A launch goes through battleSeams to the
// battleParticleControl added in SetUp, which works out the start and end points and creates the
// flying object. The row's damage is dealt on arrival, so unchanged health means it is still in
// the air. Flight depends on the running flag and time scale shared by the battle, which tests
// change to hold or hasten it.
class Projectile : public battletest::battleFieldTest {
protected:
    void SetUp() override {
        battletest::battleFieldTest::SetUp();
        control = field->gameObject()->addComponent<battleParticleControl>();
        // The target starts at 20 health and the row deals 3, so one landing reads 17 and two read
        // 14; a row landing twice would show at once.
        zi = addMinion("子", 20, 1, false);
        frames(1);
    }
    actionInformation row(const std::string& from = "执行动作主体", const std::string& particle = "particle/火球") {
        actionInformation r = battletest::actionRow("火球", "普通伤害", "", {"3"});
        r.particle = particle;
        r.startingPoint = from;
        r.moveType = "移动到终点";
        return r;
    }
    void launch(const actionInformation& r, monsterIconUI* from, monsterIconUI* to) {
        // Each launch gets its own new battle record. Calling through the seam also lets the same
        // helper serve the test that removes the control.
        battleSeams::callCreateParticle(*from, r, battleDataRecord::add(), *to);
    }
    std::vector<particlePrefab*> flying() const {
        std::vector<particlePrefab*> out;
        // A projectile that has landed but is not yet removed is still counted here, so tests use
        // isLive to tell whether it is in flight.
        attackMonsterPanel->getComponentsInChildren(out, true);
        return out;
    }
    int hp(monsterIconUI* m) const { return m->character->hp.Current(); }

    battleParticleControl* control = nullptr;
    monsterIconUI* zi = nullptr;
};

TEST_F(Projectile, StartAndEndPoints) {
    engine::Vec3 heroAt = hero->transform().worldPosition(), ziAt = zi->transform().worldPosition();
    engine::Vec3 end = control->endPoint(zi);
    // The end point lies 150 above the target, while starts taken from a character lie 400 above
    // it. Row centres are used with no offset.
    EXPECT_EQ(end, (ziAt + engine::Vec3{0, 150, 0}));  // the row's place is part of a world position
    struct startCase {
        const char* keyword;
        engine::Vec3 expected;
    };
    int index = battleDataRecord::add();
    // The event subject is read from the record by index, so it has to be stored there before the
    // "事件主体" case asks for it.
    battleDataRecord::find(index)->eventObject = zi->handle();
    const startCase cases[] = {
        {"执行动作主体", heroAt + engine::Vec3{0, 400, 0}},
        {"事件主体", ziAt + engine::Vec3{0, 400, 0}},
        {"动作当前目标", end},
        {"敌方随从区域中心", enemyRow->transform().worldPosition()},
        {"友方随从区域中心", playerRow->transform().worldPosition()},
        {"战场中心", {0, 100, 0}},
        {"别处", {0, 0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(control->startPoint(*hero, row(c.keyword), index, end), c.expected) << c.keyword;
    int blank = battleDataRecord::add();  // no event subject: the actor
    engine::Vec3 fromActor = heroAt + engine::Vec3{0, 400, 0};
    EXPECT_EQ(control->startPoint(*hero, row("事件主体"), blank, end), fromActor);
}

TEST_F(Projectile, FliesThenLandsOnceAndGoes) {
    launch(row(), hero, zi);
    ASSERT_EQ(flying().size(), 1u);
    particlePrefab* p = flying()[0];
    EXPECT_FLOAT_EQ(p->lifeTime, 0.3f);
    // Half of the 0.3 s flight: the projectile must be between the two characters, with no damage
    // dealt yet.
    runFor(0.15f);
    EXPECT_EQ(hp(zi), 20);
    engine::Vec3 mid = p->transform().worldPosition();
    EXPECT_GT(mid.x, hero->transform().worldPosition().x);
    EXPECT_LT(mid.x, zi->transform().worldPosition().x);
    // The total is now 0.4 s, past arrival but short of the one second at which the object goes,
    // so p can still be read. After the next wait the total is 1.1 s and p must not be used.
    runFor(0.25f);
    EXPECT_EQ(hp(zi), 17);  // landed once
    EXPECT_FALSE(p->isLive());
    EXPECT_EQ(flying().size(), 1u);  // kept until a second after it was made
    runFor(0.7f);
    EXPECT_EQ(hp(zi), 17);
    EXPECT_TRUE(flying().empty());
}

TEST_F(Projectile, PauseHoldsTheFlightAndSpeedTwoHalvesIt) {
    levelProgress::battleIsRunning = false;  // the pile viewer is open
    launch(row(), hero, zi);
    // Two seconds exceed both the 0.3 s flight and the one second removal, so finding the
    // projectile still there shows that the pause holds both.
    runFor(2.f);
    EXPECT_EQ(hp(zi), 20);
    ASSERT_EQ(flying().size(), 1u);  // never lost
    levelProgress::battleIsRunning = true;
    runFor(0.4f);
    EXPECT_EQ(hp(zi), 17);

    gameParam::timeScale = 2;
    launch(row(), hero, zi);
    // At speed 2 this covers 0.2 s of battle time, short of the 0.3 s flight. The next step brings
    // it to 0.4 s and the second hit lands.
    runFor(0.1f);
    EXPECT_EQ(hp(zi), 17);
    runFor(0.1f);  // 0.2 s at speed 2 covers the 0.3 s flight
    EXPECT_EQ(hp(zi), 14);
}

TEST_F(Projectile, MissingEffectActsAtOnceWithoutVisuals) {
    launch(row("执行动作主体", "particle/不存在"), hero, zi);
    // No time has passed since the launch, so the damage was dealt inside the call itself.
    EXPECT_EQ(hp(zi), 17);
    EXPECT_TRUE(flying().empty());
}

TEST_F(Projectile, MissingSpritePictureDrawsThePlaceholderAndTheRowStillLands) {
    testsupport::TempDir assets;
    std::filesystem::create_directories(assets / "particle");
    // The effect is written under the name the row gives plus ".json". The effect itself can be
    // found, but neither of its two pictures exists, which separates this from the missing effect
    // case.
    std::ofstream(assets / "particle/缺图.json") << R"({"lifeTime": 0.3, "sprites": [{"name": "head", "texture": "fx/不存在"}],
        "emitters": [{"name": "trail", "looping": true, "texture": "fx/也不存在"}]})";
    auto oldRoot = engine::Resources::root();
    engine::Resources::setRoot(assets.path());
    // The counter is returned by reference and shared, so it is zeroed to count only what this
    // test draws.
    engine::Textures::placeholdersDrawn() = 0;
    launch(row("执行动作主体", "particle/缺图"), hero, zi);
    // A tenth of a second keeps the projectile in flight, so the picture and its trail are there
    // when the frame is drawn.
    runFor(0.1f);
    engine::Application::get().draw();
    // The old root is restored before the first ASSERT, since a failed ASSERT leaves the test at
    // once and would leave later tests reading from the temporary folder.
    engine::Resources::setRoot(oldRoot);
    ASSERT_EQ(flying().size(), 1u);
    EXPECT_EQ(flying()[0]->gameObject()->findChild("head")->getComponent<engine::Image>()->sprite(), "fx/不存在");
    EXPECT_GE(engine::Textures::placeholdersDrawn(), 2) << "the sprite and the trail draw the placeholder";
    runFor(0.3f);
    EXPECT_EQ(hp(zi), 17) << "the row lands as ever";
}

TEST_F(Projectile, TargetGoneBeforeArrivalIsPassedAsNone) {
    launch(row(), hero, zi);
    // The target goes while the projectile is in the air, so zi must not be read after this. The
    // check looks only at the flight having ended, either removed or no longer live.
    engine::GameObject::destroy(zi->gameObject());
    runFor(0.5f);  // lands with no target: nothing to hit, nothing fails
    EXPECT_TRUE(flying().empty() || !flying()[0]->isLive());
}

TEST_F(Projectile, DyingActorStaysUntilItsProjectileLands) {
    monsterIconUI* yi = addMinion("乙", 5, 1, true);
    frames(1);
    // The pause starts before the launch, so the fireball is still in the air throughout the
    // actor's dying time.
    levelProgress::battleIsRunning = false;
    launch(row(), yi, zi);
    yi->destroySelf();
    // The Ref turns false once the actor is gone, so it can be tested safely when the plain
    // pointer yi may no longer be used.
    engine::Ref<monsterIconUI> actor = yi->handle();
    runFor(1.5f);  // past its 0.9 s, but its fireball still waits for the pause to end
    ASSERT_TRUE(actor);
    levelProgress::battleIsRunning = true;
    // 0.4 s is enough for the held 0.3 s flight. The actor's removal is checked only after another
    // 0.1 s, because it follows the landing.
    runFor(0.4f);
    EXPECT_EQ(hp(zi), 17);  // the action came through its actor
    runFor(0.1f);
    EXPECT_FALSE(actor);
}

TEST_F(Projectile, WithoutTheControlRowsLandAtOnce) {
    engine::GameObject::destroyComponent(control);
    frames(1);
    // Removing the control also empties the hook it had filled, and callCreateParticle then
    // carries the row out directly, with no flight.
    EXPECT_FALSE(battleSeams::createParticle);
    launch(row(), hero, zi);
    EXPECT_EQ(hp(zi), 17);
}

class FloatingText : public battletest::battleFieldTest {};

TEST_F(FloatingText, EachKindItsClipBackgroundSoundAndLifetime) {
    struct kindCase {
        textColor kind;
        const char* clip;
        bool background;
        // A null sound means the kind must be silent. Kinds that share a clip can still differ
        // here, as orange and orange2 do.
        const char* sound;
        float life;
    };
    const kindCase cases[] = {
        {textColor::red, "damage", true, "voice/战斗-伤害", 1.f},
        {textColor::red2, "damage", true, "voice/战斗-格挡", 1.f},
        {textColor::orange, "thornyDamage", true, "voice/战斗-反伤", 1.f},
        {textColor::orange2, "thornyDamage", true, nullptr, 1.f},
        {textColor::green, "energy", false, nullptr, 1.f},
        {textColor::blue, "energy", false, nullptr, 1.f},
        {textColor::grey, "addShield", true, "voice/战斗-加护甲", 1.f},
        {textColor::white, "energy", false, nullptr, 2.f},
    };
    for (const auto& c : cases) {
        // The sound list keeps growing across the rows, so each row compares against the length
        // just before its own text.
        size_t soundsBefore = sounds().size();
        engine::GameObject* obj = damageTextUI::instance->createText(boss->gameObject(), "5", c.kind);
        ASSERT_NE(obj, nullptr);
        auto* t = obj->getComponent<damageTextPrefab>();
        auto* animator = obj->findChild("body")->getComponent<engine::Animator>();
        EXPECT_EQ(animator->currentClip(), c.clip) << static_cast<int>(c.kind);
        EXPECT_EQ(t->damageBG->activeSelf(), c.background) << static_cast<int>(c.kind);
        EXPECT_EQ(t->lifetime(), c.life);
        auto after = sounds();
        if (c.sound) {
            // A fatal check, because the last entry is read next and must be the one this text
            // added.
            ASSERT_EQ(after.size(), soundsBefore + 1);
            EXPECT_EQ(after.back(), c.sound);
        } else {
            EXPECT_EQ(after.size(), soundsBefore) << static_cast<int>(c.kind);
        }
        EXPECT_NEAR(obj->transform().worldPosition().y, boss->transform().worldPosition().y + 200.f, 0.01f);
    }
    EXPECT_EQ(texts().back()->text->fontSize(), 50);
    // No time is stepped inside the loop, so the texts all start together. At 1.1 s those lasting
    // 1 s are gone and the 2 s white one remains; at 2.1 s that one is gone too.
    runFor(1.1f);
    EXPECT_EQ(texts().size(), 1u);  // only the white message is left
    runFor(1.f);
    EXPECT_TRUE(texts().empty());
}

TEST_F(FloatingText, HeavyBossHitsShakeTheScreen) {
    struct shakeCase {
        int damage;
        bool shakes;
    };
    // The values sit on both sides of the limit: 50 leaves the camera still, while 51 moves it.
    for (auto c : {shakeCase{50, false}, shakeCase{51, true}, shakeCase{201, true}}) {
        damageTextUI::instance->bossBeHit(c.damage);
        frames(3);
        bool moved = shakeCamera->transform().localPosition() != engine::Vec3{};
        EXPECT_EQ(moved, c.shakes) << c.damage;
        // The shake must be over within this time and the camera back at exactly zero, which also
        // gives the next row a still camera to start from.
        runFor(0.4f);
        EXPECT_EQ(shakeCamera->transform().localPosition(), (engine::Vec3{})) << c.damage;
    }
}

}  // namespace
