// The sign-in flow: rebuilding a dialog text of 300 characters with four links (shown text,
// layout and click boxes), and a start with a stored token against the local development
// service, from the main menu's first frame to play released.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Utf8.h"
#include "engine/core/World.h"
#include "engine/io/DataFolder.h"
#include "engine/io/KeyValueStore.h"
#include "engine/net/Http.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "game/account/AccountSettings.h"
#include "game/account/HyperlinkText.h"
#include "game/account/NetworkManager.h"
#include "game/meta/mainMenuScene.h"
#include "support/HeadlessApp.h"
#include "support/TempDir.h"
#include "tools/dev-account-service/DevAccountService.h"

namespace {

// About 300 characters with four links, as a consent text might read.
std::string consentSource(int variant) {
    std::string s;
    const char* links[] = {"《用户协议》", "《隐私政策》", "《儿童个人信息保护规则》", "《第三方信息共享清单》"};
    for (int i = 0; i < 4; ++i) {
        s += "欢迎来到游戏，开始前请您务必仔细阅读并充分理解以下条款的全部内容，特别是免除或限制责任的条款，以及适用法律和争议解决条款，";
        s += "<a href=https://www.example.com/page" + std::to_string(i) + ">" + links[i] + "</a>";
        s += "（第" + std::to_string(variant % 10) + "版）。";
    }
    return s;
}

void BM_hyperlinkTextRebuild(benchmark::State& state) {
    testsupport::ensureHeadlessApp();
    testsupport::resetEngine();
    auto* obj = engine::GameObject::create("content", engine::Canvas::createRoot());
    obj->transform().setSize(960, 400);
    auto* text = obj->addComponent<game::HyperlinkText>();
    text->setFontSize(32);
    int variant = 0;
    size_t boxes = 0;
    for (auto _ : state) {
        text->setText(consentSource(variant++));  // a new text: shown text, layout, boxes again
        for (auto& link : text->hrefInfos()) boxes += link.boxes.size();
    }
    benchmark::DoNotOptimize(boxes);
    state.counters["characters"] = static_cast<double>(engine::utf8::decode(text->visibleText()).size());
    testsupport::resetEngine();
}
BENCHMARK(BM_hyperlinkTextRebuild)->Unit(benchmark::kMicrosecond);

void pump(double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (engine::Http::pending() > 0 && std::chrono::steady_clock::now() < end) engine::Http::pollCompletions();
}

void BM_storedTokenStartToPlay(benchmark::State& state) {
    engine::Log::setStderrLevel(engine::Log::Level::error);
    testsupport::ensureHeadlessApp();
    testsupport::resetEngine();
    testsupport::TempDir dir;
    engine::DataFolder::init(dir.path().string());
    engine::KeyValueStore::instance().open("prefs.json");
    devaccount::Options options;
    options.appId = "BENCHAP1";
    options.appSecret = "0123456789abcdef0123456789abcdef";
    devaccount::DevAccountService service(options);
    service.setLogger([](const std::string&) {});
    service.start();
    game::AccountSettings settings;
    settings.URL_SERVER = service.url();
    settings.APPID = options.appId;
    settings.APPSECRET = options.appSecret;
    game::AccountSettings::setCurrent(settings);
    game::registerMainMenuScene();

    // A first start signs a verified adult in by phone, which stores the token and consent.
    const std::string phone = "13800001234";
    service.setIdentity(phone, 0);
    engine::SceneManager::loadNow("mainMenu");
    auto& app = engine::Application::get();
    app.frame();
    game::NetworkManager::Instance->GetVerifyCode(phone);
    pump(5);
    game::NetworkManager::Instance->PhoneLogin(phone, service.lastCode(phone));
    pump(5);
    if (engine::KeyValueStore::instance().getString("token").empty()) state.SkipWithError("no token stored");

    for (auto _ : state) {
        state.PauseTiming();
        engine::World::get().clear();  // the next program start: a new client, signed out
        engine::SceneManager::loadNow("mainMenu");
        state.ResumeTiming();
        app.frame();  // the flow starts: a token sign-in goes out
        while (game::NetworkManager::Instance && game::NetworkManager::Instance->verifying) app.frame();
    }
    engine::World::get().clear();
    engine::Http::shutdown();
    service.stop();
    game::AccountSettings::setCurrent(std::nullopt);
    testsupport::resetEngine();
}
BENCHMARK(BM_storedTokenStartToPlay)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
