// The account client's life over time: one surviving copy, the routine check every 60 s of real
// time, heartbeats, the play-time limit, the waiting-dialog counter, toasts, replies that arrive
// after their scene ended, and the offline mode.
#include <cmath>

#include "AccountFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/io/KeyValueStore.h"
#include "engine/net/Http.h"
#include "engine/ui/Text.h"
#include "game/account/AccountSettings.h"

namespace accounttest {
namespace {

using game::NetworkManager;

class NetworkManagerRoutine : public AccountTest {
public:
    double now() { return engine::Time::realtimeSinceStartup(); }
    // Signs in through the service as a verified adult (no play-time limit).
    void signIn() {
        service->setIdentity("13800001234", 0);
        client().GetVerifyCode("13800001234");
        waitReplies();
        client().PhoneLogin("13800001234", service->lastCode("13800001234"));
        waitReplies();
        ASSERT_TRUE(client().isLogin);
        ASSERT_EQ(client().remainPlayTime, -1);
    }
    void toOther() {
        engine::SceneManager::loadNow("other");
        frames(1);
    }
    // Runs frames until `until` seconds of real time, noting when requests go out.
    std::vector<double> runNotingRequests(double until) {
        std::vector<double> sent;
        int before = engine::Http::pending();
        while (now() < until) {
            frames(1);
            int p = engine::Http::pending();
            if (p > before) sent.push_back(now());
            before = p;
            if (p > 0) waitReplies();
            before = engine::Http::pending();
        }
        return sent;
    }
    static bool atCheck(double t) { return std::fmod(t, 60.0) < 0.05; }
};

TEST_F(NetworkManagerRoutine, OneSurvivingClient) {
    NetworkManager* first = &client();
    first->verifying = true;
    toOther();
    EXPECT_EQ(&client(), first);
    engine::SceneManager::loadNow("mainMenu");  // brings a second copy, which removes itself
    frames(2);
    EXPECT_EQ(&client(), first);
    EXPECT_TRUE(client().verifying);
    int copies = 0;
    for (auto& root : engine::World::get().roots())
        if (root->getComponent<NetworkManager>()) ++copies;
    EXPECT_EQ(copies, 1);
}

TEST_F(NetworkManagerRoutine, SignedOutReloadsTheMainMenuAtTheFirstCheck) {
    toOther();
    client().verifying = false;  // the menu's flow had started; as if play had been released
    runFor(59.5f);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "other");
    runFor(1.f);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "mainMenu");

    // While the sign-in flow is on screen nothing reloads, whatever the time scale.
    client().verifying = true;
    toOther();
    engine::Time::setTimeScale(0.f);
    runFor(130.f);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "other");
    EXPECT_EQ(requestsTo(NetworkManager::API_HEART_BEAT), 0);  // never while signed out
}

TEST_F(NetworkManagerRoutine, PlayTimeLimit) {
    struct Case {
        const char* grant;  // the sign-in reply's "surplus_play_time" part ("" for none)
        double endsAt;      // the routine check that ends play; < 0 never
    } cases[] = {{R"(,"surplus_play_time":90)", 120}, {"", 60}, {R"(,"surplus_play_time":-1)", -1}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.grant);
        restart();
        script(NetworkManager::API_TOKEN_LOGIN,
               std::string(R"({"code":0,"data":{"status":0,"refuse_code":0)") + c.grant + "}}");
        client().TokenLogin("tok-1");
        waitReplies();
        ASSERT_TRUE(client().isLogin);
        toOther();
        engine::Time::setTimeScale(0.f);
        double until = c.endsAt < 0 ? 250 : c.endsAt - 0.5;
        while (now() < until) {
            frames(30);
            ASSERT_EQ(engine::SceneManager::activeSceneName(), "other") << "at " << now();
        }
        runFor(1.f);
        waitReplies();
        if (c.endsAt < 0) {
            EXPECT_EQ(engine::SceneManager::activeSceneName(), "other");
            EXPECT_EQ(client().refuseCode, 0);
        } else {
            EXPECT_EQ(engine::SceneManager::activeSceneName(), "mainMenu");
            EXPECT_EQ(client().refuseCode, 3);
            EXPECT_EQ(client().refuseMsg, "已达到游玩时间上限");
            EXPECT_EQ(client().remainPlayTime, -1);
        }
        engine::Time::setTimeScale(1.f);
    }
}

TEST_F(NetworkManagerRoutine, HeartbeatSchedule) {
    signIn();
    toOther();
    // The first heartbeat goes out at the first check after 300 s, the next 300 s later.
    auto sent = runNotingRequests(700);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_GE(sent[0], 300.0);
    EXPECT_LT(sent[0], 361.0);
    EXPECT_GE(sent[1] - sent[0], 300.0);
    EXPECT_LT(sent[1] - sent[0], 361.0);
    for (double t : sent) EXPECT_TRUE(atCheck(t)) << t;
    EXPECT_EQ(requestsTo(NetworkManager::API_HEART_BEAT), 2);
    EXPECT_TRUE(client().isLogin);
}

TEST_F(NetworkManagerRoutine, FailedHeartbeatIsDueThirtySecondsLater) {
    signIn();
    toOther();
    devaccount::ScriptedReply drop;
    drop.path = NetworkManager::API_HEART_BEAT;
    drop.drop = true;
    service->script(drop);
    auto sent = runNotingRequests(400);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_LT(sent[0], 361.0);
    EXPECT_NEAR(sent[1] - sent[0], 60.0, 0.1);  // due 30 s later: the next check
    EXPECT_EQ(requestsTo(NetworkManager::API_HEART_BEAT), 2);
    EXPECT_TRUE(client().isLogin);
}

TEST_F(NetworkManagerRoutine, RefusedHeartbeatSignsInAgainThenSignsOut) {
    signIn();
    std::string token = client().token;
    toOther();
    script(NetworkManager::API_HEART_BEAT, R"({"code":1101,"msg":"登录已失效"})");
    auto sent = runNotingRequests(370);
    ASSERT_EQ(sent.size(), 2u);  // the refused heartbeat, then a token sign-in at the next check
    auto received = service->received();
    EXPECT_EQ(received.back().path, NetworkManager::API_TOKEN_LOGIN);
    EXPECT_EQ(received.back().headers["QP-Token"], token);
    EXPECT_TRUE(client().isLogin);  // signed in again without any dialog (another scene)
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "other");

    // A refused heartbeat followed by a refused sign-in signs out; the check after that
    // reloads the main menu.
    script(NetworkManager::API_HEART_BEAT, R"({"code":1101,"msg":"登录已失效"})");
    client().HeartBeat();
    waitReplies();
    script(NetworkManager::API_TOKEN_LOGIN, R"({"code":1101,"msg":"登录已失效"})");
    double t = now();
    runNotingRequests(t + 61);
    EXPECT_FALSE(client().isLogin);
    EXPECT_EQ(engine::KeyValueStore::instance().getString("token"), "");
    runNotingRequests(t + 121);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "mainMenu");
}

TEST_F(NetworkManagerRoutine, WaitingCounterWithOverlappingRequests) {
    client().token = "tok-1";
    // The transfers run side by side: the code reply comes first.
    script(NetworkManager::API_GET_VERIFY_CODE, R"({"code":0})");
    script(NetworkManager::API_ID_QUERY, R"({"code":0})", 200, 300);
    script(NetworkManager::API_HEART_BEAT, R"({"code":0})", 200, 300);
    client().GetVerifyCode("13800001234");
    client().QueryIdentity();
    client().HeartBeat();
    EXPECT_EQ(client().waitCount(), 2);
    EXPECT_TRUE(shown(flow()->waitingPop));
    while (engine::Http::pending() == 3) engine::Http::pollCompletions();
    EXPECT_EQ(client().waitCount(), 1);
    EXPECT_TRUE(shown(flow()->waitingPop));  // up until the last counted request ends
    waitReplies();
    EXPECT_EQ(client().waitCount(), 0);
    EXPECT_FALSE(shown(flow()->waitingPop));

    // Without the main menu only the count moves.
    toOther();
    script(NetworkManager::API_ID_QUERY, R"({"code":0})");
    client().QueryIdentity();
    EXPECT_EQ(client().waitCount(), 1);
    waitReplies();
    EXPECT_EQ(client().waitCount(), 0);
}

TEST_F(NetworkManagerRoutine, RepliesAfterTheirSceneEndedTouchNoDialog) {
    script(NetworkManager::API_PHONE_LOGIN, R"({"code":0,"data":{"token":"t1","status":2}})", 200, 200);
    client().PhoneLogin("13800001234", "123456");
    toOther();
    engine::SceneManager::loadNow("mainMenu");  // a new flow, not the one that asked
    frames(1);
    waitReplies();
    EXPECT_TRUE(client().isLogin);
    EXPECT_FALSE(shown(flow()->identityPop));

    script(NetworkManager::API_ID_VERIFY, R"({"code":0,"data":{"status":0,"refuse_code":0}})", 200, 200);
    client().verifying = true;
    client().VerifyIdentity("王五", "110101199001011234");
    toOther();
    waitReplies();
    EXPECT_EQ(client().identityStatus, 0);
    EXPECT_EQ(startAnimeCalls, 0);
    EXPECT_TRUE(client().verifying);
    EXPECT_EQ(toasts().back(), "实名认证成功");  // toasts live on the client's overlay
}

TEST_F(NetworkManagerRoutine, ToastsLastTwoSecondsOfRealTimeInEveryScene) {
    toOther();
    engine::Time::setTimeScale(0.f);
    client().createMessagePop("一");
    client().createMessagePop("二");
    EXPECT_EQ(toasts(), (std::vector<std::string>{"一", "二"}));
    for (auto& child : client().gameObject()->children()) {
        EXPECT_EQ(child->transform().localPosition().x, 0.f);
        EXPECT_EQ(child->transform().localPosition().y, 200.f);
    }
    runFor(1.9f);
    EXPECT_EQ(toasts().size(), 2u);
    runFor(0.2f);
    frames(1);
    EXPECT_TRUE(toasts().empty());
}

TEST_F(NetworkManagerRoutine, OfflineSendsNothingAndRests) {
    game::AccountSettings::setCurrent(std::nullopt);
    EXPECT_TRUE(NetworkManager::offlineMode());
    client().token = "tok-1";
    client().GetVerifyCode("1");
    client().PhoneLogin("1", "2");
    client().TokenLogin("tok-1");
    client().HeartBeat();
    client().SignOut();
    client().VerifyIdentity("a", "b");
    client().QueryIdentity();
    EXPECT_EQ(engine::Http::pending(), 0);
    EXPECT_EQ(client().waitCount(), 0);
    toOther();
    runFor(121.f);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "other");
    EXPECT_TRUE(service->received().empty());
}

TEST_F(NetworkManagerRoutine, StoredTokenMustHaveTheTokenForm) {
    auto& store = engine::KeyValueStore::instance();
    store.setString("token", "abc123");
    EXPECT_EQ(NetworkManager::storedToken(), "abc123");
    store.setString("token", "abc 123\n");
    EXPECT_EQ(NetworkManager::storedToken(), "");
    EXPECT_TRUE(logged("stored token is malformed"));
    EXPECT_FALSE(logged("abc 123"));
    store.deleteKey("token");
    EXPECT_EQ(NetworkManager::storedToken(), "");
}

}  // namespace
}  // namespace accounttest
