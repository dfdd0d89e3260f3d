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

void ensureHeadlessApp() {
    static bool started = false;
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
    std::atexit([] { engine::Application::get().shutdown(); });
}

void resetEngine() {
    engine::World::get().clear();
    engine::TweenManager::killAll();
    engine::EventSystem::reset();
    engine::SceneManager::reset();
    engine::Input::reset();
    engine::Time::reset();
    engine::Audio::reset();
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
    int n = static_cast<int>(std::ceil(seconds / engine::Application::get().config().fixedFrameTime - 1e-4f));
    frames(n);
}

}  // namespace testsupport
