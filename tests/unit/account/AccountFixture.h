#pragma once
// Fixture of the account client's tests: a headless app, a fresh data folder and key-value
// store, the local development account service on a free loopback port, and a stand-in main
// menu holding the client and a sign-in flow with plain objects as its dialogs.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "game/account/NetworkManager.h"
#include "game/account/UIManager.h"
#include "support/HeadlessApp.h"
#include "support/TempDir.h"
#include "tools/dev-account-service/DevAccountService.h"

namespace accounttest {

constexpr const char* kAppId = "TESTAPP1";
constexpr const char* kSecret = "0123456789abcdef0123456789abcdef";

class AccountTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override;
    void TearDown() override;

public:  // tables of cases check through these

    game::NetworkManager& client() { return *game::NetworkManager::Instance; }
    game::UIManager* flow() { return game::UIManager::instance.get(); }
    // Carries out replies until no request is open (at most `wallSeconds` of real waiting).
    void waitReplies(double wallSeconds = 8);
    // Queues a scripted reply of the service.
    void script(const std::string& path, const std::string& body, int status = 200, int delayMs = 0);
    // The texts of the toasts on screen, oldest first.
    std::vector<std::string> toasts();
    // Removes the toasts on screen.
    void clearToasts();
    // Whether the named dialog object of the stand-in main menu is shown.
    bool shown(const engine::Ref<engine::GameObject>& dialog) const;
    bool refusePanelShown();
    // Requests of `path` the service received.
    int requestsTo(const std::string& path) const;
    // Whether any log line contains `text`.
    static bool logged(const std::string& text);
    // Starts again from a new client, store and main menu (for tables of cases); `before` runs
    // once the menu is built, before its first frame (when the flow starts).
    void restart(const std::function<void()>& before = {});

    testsupport::TempDir tmp;
    std::unique_ptr<devaccount::DevAccountService> service;
    int startAnimeCalls = 0;
    std::mutex serviceLogMu;
    std::vector<std::string> serviceLog;
};

}  // namespace accounttest
