/*
 * Runs the account client's tests against a real development account service in a headless engine.
 * SetUp starts the service, makes its address the current settings and loads a menu scene that
 * builds the client and the sign-in flow. A test then sends requests through the client, and
 * waitReplies polls the HTTP layer until the answers have been carried out, so the test code
 * decides when a reply takes effect. TearDown takes these parts down from the objects to the
 * service, and restart gives a table of cases a new menu without a new service.
 */
#include "AccountFixture.h"

#include <chrono>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/io/DataFolder.h"
#include "engine/io/KeyValueStore.h"
#include "engine/net/Http.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/account/AccountSettings.h"
#include "game/account/AnalyticsService.h"
#include "game/account/DeviceInfo.h"
#include "game/account/SignInDialogs.h"
#include "game/meta/mainMenuScene.h"

namespace accounttest {

namespace {

// The Ref is taken after the object is switched off, so a dialog reads as not shown until the flow
// itself opens it.
engine::Ref<engine::GameObject> hiddenDialog(const char* name, engine::GameObject* parent) {
    auto* o = engine::GameObject::create(name, parent);
    o->setActive(false);
    return o->ref();
}

}  // namespace

// The order matters: the data folder must exist before the store opens its file in it, the service
// must be running before its address is read, and the settings must be current before the scene
// creates the client.
void AccountTest::SetUp() {
    HeadlessTest::SetUp();
    ASSERT_TRUE(engine::DataFolder::init(tmp.path().string()));
    engine::KeyValueStore::instance().open("prefs.json");
    game::AnalyticsService::resetForTests();
    game::DeviceInfo::resetForTests();

    devaccount::Options options;
    options.appId = kAppId;
    options.appSecret = kSecret;
    service = std::make_unique<devaccount::DevAccountService>(options);
    // The lock allows the service to log from a thread of its own; a test that reads serviceLog
    // while the service runs has to take serviceLogMu too.
    service->setLogger([this](const std::string& line) {
        std::lock_guard lock(serviceLogMu);
        serviceLog.push_back(line);
    });
    ASSERT_TRUE(service->start());
    game::AccountSettings settings;
    settings.URL_SERVER = service->url();
    settings.APPID = kAppId;
    settings.APPSECRET = kSecret;
    game::AccountSettings::setCurrent(settings);

    // The scene is registered as a function that builds it, so each load, including the one in
    // restart, creates a new client and a new flow.
    engine::SceneManager::registerScene("mainMenu", [this] {
        game::NetworkManager::create();
        auto* canvas = engine::Canvas::createRoot("Canvas");
        auto* ui = engine::GameObject::create("UIManager", canvas)->addComponent<game::UIManager>();
        ui->waitingPop = hiddenDialog("waitingPop", canvas);
        ui->loginPop = hiddenDialog("loginPop", canvas);
        ui->identityPop = hiddenDialog("identityPop", canvas);
        ui->privacyPop = hiddenDialog("privacyPop", canvas);
        auto* panel = engine::GameObject::create("refusePanel", canvas);
        panel->setActive(false);
        auto* text = engine::GameObject::create("refuseText", engine::GameObject::create("frame", panel));
        ui->refuseText = text->addComponent<engine::Text>()->ref<engine::Text>();
        ui->signOutButton = hiddenDialog("signOutButton", canvas);
        ui->startAnime = [this] { ++startAnimeCalls; };
    });
    // The same flow with the dialogs the game builds.
    engine::SceneManager::registerScene("signInMenu", [this] {
        game::NetworkManager::create();
        game::buildSignInDialogs(engine::Canvas::createRoot("Canvas"), [this] { ++startAnimeCalls; });
    });
    engine::SceneManager::registerScene("other", [] { engine::Canvas::createRoot("Canvas"); });
    engine::SceneManager::loadNow("mainMenu");
    frames(1);
    // Lines logged while starting are dropped, so that logged() answers only for what the test
    // itself caused.
    engine::Log::clearRecent();
}

// The objects go first, then the HTTP layer, then the service, so no request is still being served
// for a client or by a service that is gone. The settings and the request timeout are static and
// would otherwise carry over into the next test.
void AccountTest::TearDown() {
    engine::World::get().clear();
    engine::Http::shutdown();
    service->stop();
    game::AccountSettings::setCurrent(std::nullopt);
    game::NetworkManager::requestTimeoutSeconds = 10.0;
    game::AnalyticsService::resetForTests();
    game::registerMainMenuScene();
    HeadlessTest::TearDown();
}

// Open replies are waited for first, or an answer to the previous case could arrive in the next
// one. The service is kept, so requestsTo goes on counting from earlier cases and a table has to
// compare differences or use separate paths.
void AccountTest::restart(const std::function<void()>& before) {
    waitReplies();
    engine::World::get().clear();
    engine::KeyValueStore::instance().clear();
    engine::KeyValueStore::instance().save();
    startAnimeCalls = 0;
    engine::Time::reset();  // a fresh program start for the routine clocks
    engine::SceneManager::loadNow("mainMenu");
    if (before) before();
    engine::Log::clearRecent();
    frames(1);
}

// The limit is measured on the real clock because the answers come over a real socket. No frames
// run here, so only the completions themselves are carried out.
void AccountTest::waitReplies(double wallSeconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (engine::Http::pending() > 0 && std::chrono::steady_clock::now() < end) {
        engine::Http::pollCompletions();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(engine::Http::pending(), 0) << "a request is still open";
}

void AccountTest::script(const std::string& path, const std::string& body, int status, int delayMs) {
    devaccount::ScriptedReply r;
    r.path = path;
    r.body = body;
    r.status = status;
    r.delayMs = delayMs;
    service->script(r);
}

std::vector<std::string> AccountTest::toasts() {
    std::vector<std::string> out;
    auto* nm = game::NetworkManager::Instance.get();
    if (!nm) return out;
    for (auto& child : nm->gameObject()->children()) {
        // A destroyed toast can stay among the children for a while, so one already marked for
        // destruction is not counted as on screen.
        if (child->isPendingDestroy()) continue;
        auto* label = child->findChild("Text");
        auto* text = label ? label->getComponent<engine::Text>() : nullptr;
        if (text) out.push_back(text->text());
    }
    return out;
}

void AccountTest::clearToasts() {
    if (auto* nm = game::NetworkManager::Instance.get())
        for (auto& child : nm->gameObject()->children()) engine::GameObject::destroy(child.get());
    frames(1);
}

// An empty reference counts as not shown, and activeSelf reads the object's own switch, whatever
// its parents are set to.
bool AccountTest::shown(const engine::Ref<engine::GameObject>& dialog) const {
    return dialog && dialog->activeSelf();
}

bool AccountTest::refusePanelShown() {
    for (auto& root : engine::World::get().roots())
        if (auto* panel = root->findChild("refusePanel")) return panel->activeSelf();
    return false;
}

int AccountTest::requestsTo(const std::string& path) const {
    int n = 0;
    for (auto& r : service->received()) n += r.path == path;
    return n;
}

bool AccountTest::logged(const std::string& text) {
    // Only the latest 500 lines are searched, so a noisy test should ask soon after the event.
    for (auto& l : engine::Log::recent(500))
        if (l.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace accounttest
