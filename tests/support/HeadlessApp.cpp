/*
 * Runs the real engine loop without a window for tests. The first SetUp() starts one application
 * for the whole process; each SetUp() and TearDown() then resets the shared engine state, and
 * frames() steps the loop. A global test environment shuts the application down at the end.
 */
#include "support/HeadlessApp.h"

#include <cmath>
#include <cstdlib>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/io/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"

namespace testsupport {

namespace {
// Guards both ends: init runs once, and a test binary that never started the application shuts
// nothing down.
bool started = false;

// Shuts the application down after the last test, while every static it uses is still alive
// (an atexit handler would run after statics made later were already destroyed).
class HeadlessEnvironment : public ::testing::Environment {
public:
    void TearDown() override {
        if (started) engine::Application::get().shutdown();
        started = false;
    }
};
// Registered during static initialisation, before the tests run; GoogleTest takes ownership of the
// object.
[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new HeadlessEnvironment);
}  // namespace

void ensureHeadlessApp() {
    if (started) return;
    started = true;
    engine::Log::setStderrLevel(engine::Log::Level::warn);
    engine::Resources::setRoot(TEST_ASSETS_DIR);
    engine::AppConfig cfg;
    cfg.headless = true;
    if (!engine::Application::get().init(cfg)) {
        std::fprintf(stderr, "headless application failed to start\n");
        std::abort();
    }
}

void resetEngine() {
    engine::Application::get().clearQuit();
    engine::Application::get().setFrameHook(nullptr);
    engine::World::get().clear();
    engine::TweenManager::killAll();
    engine::EventSystem::reset();
    engine::SceneManager::reset();
    engine::Input::reset();
    engine::Time::reset();
    engine::Audio::reset();
    // Fixed seeds give each test the same random sequence, whatever ran before it.
    engine::Random::game().seed(1);
    engine::Random::cosmetic().seed(2);
}

void HeadlessTest::SetUp() {
    ensureHeadlessApp();
    resetEngine();
}

void HeadlessTest::TearDown() { resetEngine(); }

void HeadlessTest::frames(int n) {
    for (int i = 0; i < n; ++i) engine::Application::get().frame();
}

void HeadlessTest::runFor(float seconds) {
    // Rounds up to whole frames. The small subtraction absorbs float error: 0.15 s is 9 frames,
    // and a quotient of 9.00001 must not become 10.
    int n = static_cast<int>(std::ceil(seconds / engine::Application::get().config().fixedFrameTime - 1e-4f));
    frames(n);
}

}  // namespace testsupport
