// Effect templates: reading the JSON (good, partly wrong, malformed), spawning at a position,
// removal after the life time, and the empty effect a missing or broken template makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/fx/Effect.h"
#include "engine/fx/Flipbook.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/ui/Image.h"
#include "support/HeadlessApp.h"
#include "unit/engine/audio/AudioFiles.h"

using namespace engine;

namespace {

// Checks effect templates in two stages. Parsing tests hand JSON text straight to
// EffectTemplate::parse and look at the fields, the error and the warnings; spawning tests build
// objects through Effect, from shipped templates or from files written to a temporary assets
// folder, and step time to watch them animate, emit and go away. Templates are cached and problems
// are logged, so the fixture clears both before each test and the cache again afterwards.
class EffectTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        EffectTemplate::clearCache();
        Log::clearRecent();
    }
    void TearDown() override {
        HeadlessTest::TearDown();
        // Some templates come from a temporary folder that is gone by now, so later tests must not
        // find them in the cache.
        EffectTemplate::clearCache();
    }
    // A count, not a yes or no, lets a test show that repeated failures are logged once.
    static int logLinesWith(const std::string& needle) {
        auto lines = Log::recent(500);
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(needle) != std::string::npos; }));
    }
};

TEST_F(EffectTest, ParsesEveryField) {
    std::string error;
    std::vector<std::string> warnings;
    auto t = EffectTemplate::parse(R"({
        "lifeTime": 0.6, "impactEffect": "particle/命中", "sound": "voice/火球",
        "emitters": [{
            "name": "core", "position": [10, -5], "duration": 0.5, "looping": true, "rate": 40,
            "bursts": [{"time": 0.25, "count": 6}], "lifeTime": 0.3, "speed": 80, "spread": 45,
            "startRotation": 1.5, "startSize": 12, "startColor": "#FF8000", "endColor": "#FF000080",
            "gravity": [0, -98], "texture": "particle/火花", "maxParticles": 64 }]})",
                                   error, warnings);
    // Stops here on failure, since the checks below dereference the template.
    ASSERT_TRUE(t) << error;
    EXPECT_TRUE(warnings.empty());
    EXPECT_FLOAT_EQ(t->lifeTime, 0.6f);
    EXPECT_EQ(t->impactEffect, "particle/命中");
    EXPECT_EQ(t->sound, "voice/火球");
    ASSERT_EQ(t->emitters.size(), 1u);
    const auto& e = t->emitters[0];
    EXPECT_EQ(e.name, "core");
    EXPECT_EQ(e.position, (Vec2{10, -5}));
    const EmitterSettings& s = e.settings;
    EXPECT_FLOAT_EQ(s.duration, 0.5f);
    EXPECT_TRUE(s.looping);
    EXPECT_FLOAT_EQ(s.rate, 40.f);
    ASSERT_EQ(s.bursts.size(), 1u);
    EXPECT_FLOAT_EQ(s.bursts[0].time, 0.25f);
    EXPECT_EQ(s.bursts[0].count, 6);
    EXPECT_FLOAT_EQ(s.lifeTime, 0.3f);
    EXPECT_FLOAT_EQ(s.speed, 80.f);
    EXPECT_FLOAT_EQ(s.spread, 45.f);
    EXPECT_FLOAT_EQ(s.startRotation, 1.5f);
    EXPECT_FLOAT_EQ(s.startSize, 12.f);
    EXPECT_EQ(s.startColor, Color::rgb(0xFF8000));
    // Eight hex digits carry alpha last: 0x80 is 128, so 128 / 255, about 0.5. The six-digit start
    // colour leaves alpha at its default.
    EXPECT_EQ(s.endColor, Color::rgb(0xFF0000, 128 / 255.f));
    EXPECT_EQ(s.gravity, (Vec2{0, -98}));
    EXPECT_EQ(s.texture, "particle/火花");
    EXPECT_EQ(s.maxParticles, 64);
}

TEST_F(EffectTest, WrongFieldsKeepDefaultsAndAreNamed) {
    std::string error;
    std::vector<std::string> warnings;
    auto t = EffectTemplate::parse(R"({"lifeTime": "long", "emitters": [7, {"rate": "many", "startColor": "red",
        "gravity": [1], "maxParticles": 1000000, "bursts": [{"count": 2.5}]}]})",
                                   error, warnings);
    ASSERT_TRUE(t) << error;
    EXPECT_FLOAT_EQ(t->lifeTime, 1.f);
    // The list holds two entries, but the bare 7 is no object and is dropped.
    ASSERT_EQ(t->emitters.size(), 1u);
    EmitterSettings defaults;
    const EmitterSettings& s = t->emitters[0].settings;
    EXPECT_FLOAT_EQ(s.rate, defaults.rate);
    EXPECT_EQ(s.startColor, defaults.startColor);
    EXPECT_EQ(s.gravity, defaults.gravity);
    // A number that is too large is cut to the limit of 10000, unlike a value of the wrong type,
    // which leaves the default.
    EXPECT_EQ(s.maxParticles, 10000);
    ASSERT_EQ(s.bursts.size(), 1u);
    // The burst itself is kept; its fractional count is neither rounded nor truncated to 2 but
    // reads as 0.
    EXPECT_EQ(s.bursts[0].count, 0);
    // One warning per wrong value: lifeTime, the bare 7, rate, startColor, gravity, maxParticles
    // and the burst's count.
    EXPECT_EQ(warnings.size(), 7u);
    // The index is the entry's place in the JSON list, counted from 0, so it is 1 here although
    // the emitter ended up at index 0 of the template.
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), "emitter 1: \"rate\" should be a number"), warnings.end());
}

TEST_F(EffectTest, SpritesReadWithTheirClipsAndFrames) {
    std::string error;
    std::vector<std::string> warnings;
    auto t = EffectTemplate::parse(R"({"emitters": [], "sprites": [
        {"name": "head", "texture": "fx/火球", "size": [110, 90], "position": [4, 5], "color": "#FF800080",
         "additive": true, "faceFlight": true,
         "clip": {"loop": true, "tracks": [{"property": "scale", "keys": [[0.1, 1.2], [0, 1]]},
                                           {"property": "rotation", "keys": [[0, 0], [0.5, 360]]}]}},
        {"name": "burst", "frames": ["fx/爆-1", "fx/爆-2"], "fps": 20, "loopFrames": true}]})",
                                   error, warnings);
    ASSERT_TRUE(t) << error;
    // The message is evaluated only when the check fails, so warnings[0] is not read from an empty
    // list.
    EXPECT_TRUE(warnings.empty()) << warnings[0];
    ASSERT_EQ(t->sprites.size(), 2u);
    const auto& head = t->sprites[0];
    EXPECT_EQ(head.texture, "fx/火球");
    EXPECT_EQ(head.size, (Vec2{110, 90}));
    EXPECT_EQ(head.position, (Vec2{4, 5}));
    EXPECT_NEAR(head.color.a, 0.5f, 0.01f);
    EXPECT_TRUE(head.additive && head.faceFlight && head.clip.loop);
    ASSERT_EQ(head.clip.tracks.size(), 2u);
    // The JSON gives the key at 0.1 before the one at 0.
    EXPECT_FLOAT_EQ(head.clip.tracks[0].keys[0].time, 0.f) << "keys sorted by time";
    // The clip is as long as its longest track: scale ends at 0.1 s, rotation at 0.5 s.
    EXPECT_FLOAT_EQ(head.clip.length(), 0.5f);
    const auto& burst = t->sprites[1];
    EXPECT_EQ(burst.frames.size(), 2u);
    EXPECT_FLOAT_EQ(burst.fps, 20.f);
    EXPECT_TRUE(burst.loopFrames);
}

TEST_F(EffectTest, WrongSpriteFieldsWarnAndKeepTheirDefaults) {
    struct Case {
        const char* sprite;
        const char* warning;
    };
    // Each sprite has a single fault, so the one expected warning can be tied to it.
    const Case cases[] = {
        {R"({"frames": "fx/a"})", "\"frames\" should be a list of picture paths"},
        {R"({"frames": ["fx/a", 3]})", "\"frames\" should be a list of picture paths"},
        {R"({"fps": 0})", "\"fps\" should be above 0"},
        {R"({"size": [1]})", "\"size\" should be a pair of numbers"},
        {R"({"clip": []})", "\"clip\" should be an object"},
        {R"({"clip": {"tracks": [{"property": "colour", "keys": [[0, 1]]}]}})", "needs a \"property\""},
        {R"({"clip": {"tracks": [{"property": "alpha", "keys": [[0, 1, 2]]}]}})", "a key should be [time, value]"},
    };
    for (const Case& c : cases) {
        std::string error;
        std::vector<std::string> warnings;
        // The wrapper has no "emitters" key, so these cases also rely on that list being optional.
        auto t = EffectTemplate::parse(std::string(R"({"sprites": [)") + c.sprite + "]}", error, warnings);
        ASSERT_TRUE(t) << c.sprite;
        ASSERT_EQ(t->sprites.size(), 1u) << c.sprite;
        // Whatever was wrong, the sprite is still made, with 12 frames a second and a size of 64
        // by 64 where no valid value was given.
        EXPECT_FLOAT_EQ(t->sprites[0].fps, 12.f);
        EXPECT_EQ(t->sprites[0].size, (Vec2{64, 64}));
        ASSERT_EQ(warnings.size(), 1u) << c.sprite;
        EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
    }
}

TEST_F(EffectTest, PicturesFollowTheImpactChainOnce) {
    audiotest::TempAssets assets;
    assets.write("particle/甲.json", std::string(R"({"impactEffect": "particle/乙", "emitters": [{"texture": "fx/点"}],
        "sprites": [{"texture": "fx/头"}, {"frames": ["fx/帧-1", "fx/帧-2"]}]})"));
    // The impact names the first again: the walk stops instead of going round.
    assets.write("particle/乙.json", std::string(R"({"impactEffect": "particle/甲", "sprites": [{"texture": "fx/爆"}, {"texture": "fx/点"}]})"));
    auto t = EffectTemplate::load("particle/甲");
    ASSERT_TRUE(t);
    // The order is the emitter textures, then the sprites and their frames, then the impact
    // effect's pictures. "fx/点" appears in both templates but is listed once, at its first place.
    EXPECT_EQ(t->pictures(), (std::vector<std::string>{"fx/点", "fx/头", "fx/帧-1", "fx/帧-2", "fx/爆"}));
}

TEST_F(EffectTest, SpritesAnimateFaceTheFlightAndHideWhenFinished) {
    audiotest::TempAssets assets;
    // A life time of 0 keeps the effect from removing itself, so its parts can still be read after
    // more than a second.
    assets.write("particle/刃.json", std::string(R"({"lifeTime": 0, "emitters": [{"name": "trail", "looping": true}],
        "sprites": [{"name": "head", "texture": "fx/刃", "faceFlight": true, "additive": true,
                     "clip": {"tracks": [{"property": "scale", "keys": [[0, 0.5], [1, 1.5]]}]}},
                    {"name": "burst", "frames": ["fx/爆-1", "fx/爆-2", "fx/爆-3"], "fps": 10}]})"));
    GameObject* fx = Effect::spawnLocal("particle/刃", nullptr);
    auto* effect = fx->getComponent<Effect>();
    GameObject* head = fx->findChild("head");
    GameObject* burst = fx->findChild("burst");
    ASSERT_TRUE(head && burst);
    EXPECT_TRUE(head->getComponent<Image>()->additive);
    EXPECT_FLOAT_EQ(head->transform().localScale().x, 0.5f) << "the clip's first values at once";
    // The flipbook shows its first picture at spawn, before any frame has run.
    EXPECT_EQ(burst->getComponent<Image>()->sprite(), "fx/爆-1");
    runFor(0.15f);
    // Scale goes from 0.5 to 1.5 in 1 s, so 0.5 + 0.15 = 0.65. At 10 frames a second, 0.15 s is
    // 1.5 frames in, which is the second picture.
    EXPECT_NEAR(head->transform().localScale().x, 0.65f, 0.04f);
    EXPECT_EQ(burst->getComponent<Image>()->sprite(), "fx/爆-2");
    runFor(1.f);
    EXPECT_EQ(burst->getComponent<Image>()->sprite(), "fx/爆-3") << "the last frame holds";
    effect->setStartRotation(1.5707963f);  // flying right
    // The start rotation is in radians and the transform's in degrees with the opposite sign, so a
    // quarter turn reads -90.
    EXPECT_NEAR(head->transform().localRotation(), -90.f, 1e-3f);
    EXPECT_NEAR(burst->transform().localRotation(), 0.f, 1e-3f) << "only sprites that face the flight turn";
    // Finishing hides the sprite and stops the emitter but does not delete them at once: both are
    // read right after it.
    effect->finish();
    EXPECT_FALSE(head->activeSelf());
    EXPECT_FALSE(effect->emitters()[0]->isEmitting());
}

TEST_F(EffectTest, FlipbookFramesHoldOrLoop) {
    // The book stands alone without an object, as frameAt works from its frames, fps and loop flag
    // and the time passed in.
    Flipbook book;
    book.frames = {"a", "b", "c"};
    book.fps = 10;
    struct Case {
        bool loop;
        float at;
        int frame;
    };
    // At 10 frames a second, 0.35 s is frame 3, which wraps to 0 when looping, and 0.45 s wraps to
    // 1. Without looping, 5 s stays on the last frame, 2, and a negative time gives frame 0. The
    // fractional times fall mid-frame, so float rounding cannot tip them into a neighbour.
    for (const Case& c : {Case{false, 0.f, 0}, Case{false, 0.15f, 1}, Case{false, 5.f, 2}, Case{true, 0.35f, 0},
                          Case{true, 0.45f, 1}, Case{false, -1.f, 0}}) {
        book.loop = c.loop;
        EXPECT_EQ(book.frameAt(c.at), c.frame) << c.loop << " " << c.at;
    }
    book.frames.clear();
    EXPECT_EQ(book.frameAt(1.f), -1) << "no frames, nothing to show";
}

TEST_F(EffectTest, MalformedTextMakesNoTemplate) {
    // The array, the string and null are valid JSON but not objects, so they are refused like the
    // broken texts. Each refusal must also fill in the error.
    for (const char* text : {"", "{", "[1, 2]", "\"particle\"", "{\"lifeTime\": 1,}", "null"}) {
        std::string error;
        std::vector<std::string> warnings;
        EXPECT_FALSE(EffectTemplate::parse(text, error, warnings)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST_F(EffectTest, ShippedTemplatesReadWithoutWarnings) {
    int seen = 0;
    for (auto& entry : std::filesystem::directory_iterator(std::filesystem::path(TEST_ASSETS_DIR) / "particle")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        std::vector<std::string> warnings;
        // The text goes to parse and not to load because parse hands back the warnings.
        auto t = EffectTemplate::parse(text.str(), error, warnings);
        EXPECT_TRUE(t) << entry.path() << ": " << error;
        EXPECT_TRUE(warnings.empty()) << entry.path() << ": " << (warnings.empty() ? "" : warnings[0]);
        if (t) {
            EXPECT_FALSE(t->emitters.empty() && t->sprites.empty()) << entry.path() << " shows nothing";
        }
        ++seen;
    }
    // An empty folder would otherwise pass without checking a single template.
    EXPECT_GE(seen, 1);
}

TEST_F(EffectTest, ShippedTemplateSpawnsAtAPositionAndGoesAfterItsLifeTime) {
    auto t = EffectTemplate::load("particle/加能量");
    ASSERT_TRUE(t);
    // The run of lifeTime - 0.2 further down needs a positive length.
    ASSERT_GT(t->lifeTime, 0.2f);
    GameObject* parent = GameObject::create("panel");
    parent->transform().setLocalPosition(100.f, 50.f);
    GameObject* fx = Effect::spawn("particle/加能量", parent, {300.f, 200.f});
    // The handle turns false once the object is gone, whereas the raw pointer would dangle after
    // removal.
    Ref<GameObject> handle = fx->ref();
    EXPECT_EQ(fx->name(), "加能量");
    EXPECT_EQ(fx->parent(), parent);
    // The position is taken in world space; read as local to the moved parent it would come out at
    // 400, 250.
    EXPECT_EQ(fx->transform().worldPosition().xy(), (Vec2{300.f, 200.f}));
    auto* effect = fx->getComponent<Effect>();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->emitters().size(), t->emitters.size());

    runFor(0.1f);
    int live = 0;
    // Only the sum counts, since a single emitter may have nothing alive this early.
    for (auto* e : effect->emitters()) live += e->particleCount();
    EXPECT_GT(live, 0);
    // Together with the first 0.1 s this stops 0.1 s before the end of the life time, and the next
    // 0.2 s goes 0.1 s past it.
    runFor(t->lifeTime - 0.2f);
    EXPECT_TRUE(handle);
    runFor(0.2f);
    EXPECT_FALSE(handle) << "removed after its life time";
}

TEST_F(EffectTest, LifeTimeZeroOrOwnerManagedEffectsStay) {
    Ref<GameObject> aura = Effect::spawnLocal("particle/觉醒", GameObject::create("buffParticle"))->ref();
    // The final false turns off self-removal: the same template goes away by itself in the test
    // above, but here its owner has to destroy it.
    Ref<GameObject> projectile = Effect::spawn("particle/加能量", nullptr, {0, 0}, false)->ref();
    runFor(5.f);
    // Fatal, because the particle check goes through this handle.
    ASSERT_TRUE(aura);
    EXPECT_TRUE(projectile);
    EXPECT_GT(aura->getComponent<Effect>()->emitters()[0]->particleCount(), 0) << "a looping aura keeps emitting";
}

TEST_F(EffectTest, MissingOrMalformedTemplateMakesAnEmptySelfRemovingEffect) {
    audiotest::TempAssets assets;
    // The text breaks off after a valid lifeTime of 2, yet the effect is gone after one frame, so
    // nothing from a broken template is used.
    assets.write("particle/坏.json", std::string("{\"lifeTime\": 2, \"emitters\": ["));
    for (const char* path : {"particle/不存在", "particle/坏"}) {
        // The second spawn of the same path must behave like the first but add no log line.
        for (int i = 0; i < 2; ++i) {
            GameObject* fx = Effect::spawnLocal(path, nullptr);
            Ref<GameObject> handle = fx->ref();
            auto* effect = fx->getComponent<Effect>();
            // The caller gets a real object with an Effect even on failure, and can use it without
            // special handling.
            ASSERT_NE(effect, nullptr) << path;
            EXPECT_FALSE(effect->loaded());
            EXPECT_TRUE(effect->emitters().empty());
            EXPECT_EQ(effect->impactEffect(), "");
            frames(1);
            EXPECT_FALSE(handle) << path;
        }
        EXPECT_EQ(logLinesWith(path), 1) << path;
    }
    // Loading directly reports the failure as an empty result, where spawning hides it behind an
    // empty effect.
    EXPECT_FALSE(EffectTemplate::load("particle/坏"));
}

TEST_F(EffectTest, TemplateSoundAndRotationReachTheParts) {
    audiotest::TempAssets assets;
    // A real file is needed here because the source's clip length is measured from it.
    assets.write("voice/火球.wav", audiotest::wav(0.3));
    assets.write("particle/火球.json",
                 std::string(R"({"lifeTime": 0.6, "impactEffect": "particle/命中", "sound": "voice/火球",
                     "emitters": [{"name": "a"}, {"name": "b", "position": [0, 20]}]})"));
    GameObject* fx = Effect::spawnLocal("particle/火球", nullptr, {5.f, 6.f}, false);
    auto* effect = fx->getComponent<Effect>();
    // spawnLocal takes the position in the parent's space, unlike spawn.
    EXPECT_EQ(fx->transform().localPosition().xy(), (Vec2{5.f, 6.f}));
    EXPECT_EQ(effect->impactEffect(), "particle/命中");
    auto* src = fx->getComponent<AudioSource>();
    ASSERT_NE(src, nullptr);
    EXPECT_EQ(src->clip(), "voice/火球");
    EXPECT_FALSE(src->isPlaying()) << "the owner starts the sound at its volume";
    EXPECT_NEAR(src->clipLength(), 0.3f, 1e-3f);
    effect->setStartRotation(0.75f);
    auto emitters = effect->emitters();
    ASSERT_EQ(emitters.size(), 2u);
    // Each emitter gets a child object with its template name, offset from the effect by its own
    // position.
    EXPECT_EQ(emitters[1]->gameObject()->name(), "b");
    EXPECT_EQ(emitters[1]->transform().localPosition().xy(), (Vec2{0.f, 20.f}));
    // The one call on the effect reaches the settings of both emitters, so the owner need not set
    // each.
    for (auto* e : emitters) EXPECT_FLOAT_EQ(e->settings.startRotation, 0.75f);
}

}  // namespace
