// The sign-in flow of the main menu over a stand-in dialog layer: where its start leads for
// each stored consent, stored token and sign-in state, the identity step, a sign-out whose reply
// is still out, every way a stored token can fail to sign in, and the re-query of a
// verification in progress.
#include "AccountFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/KeyValueStore.h"
#include "engine/net/Http.h"
#include "engine/ui/Text.h"
#include "game/account/AccountSettings.h"

namespace accounttest {
namespace {

using game::NetworkManager;

constexpr int kAbsent = -1;
constexpr const char* kAccepted =
    R"({"code":0,"msg":"登录成功","data":{"openid":"o1","uid":"7","token":"tok-2","status":2,"refuse_code":1}})";

class SignInFlow : public AccountTest {
public:
    engine::KeyValueStore& store() { return engine::KeyValueStore::instance(); }
    int privacyState() { return store().hasKey("privacy_state") ? store().getInt("privacy_state") : kAbsent; }
    std::string storedToken() { return store().hasKey("token") ? store().getString("token") : "<absent>"; }
    // The names of the dialogs on screen.
    std::string shownDialogs() {
        std::string out;
        for (auto* d : {&flow()->privacyPop, &flow()->loginPop, &flow()->identityPop})
            if (shown(*d)) out += (out.empty() ? "" : " ") + (*d)->name();
        if (refusePanelShown()) out += (out.empty() ? "" : " ") + std::string("refusePanel");
        return out;
    }
    // A start with this store; `signedIn` as if an earlier visit had signed in, not verified.
    void startWith(int privacy, const char* token, bool signedIn) {
        restart([&] {
            if (privacy != kAbsent) store().setInt("privacy_state", privacy);
            if (token) store().setString("token", token);
            store().save();
            if (signedIn) {
                client().isLogin = true;
                client().token = "tok-1";
                client().identityStatus = 2;
            }
        });
    }
    // A phone sign-in through the service, as a verified adult, releasing play once more.
    // Waits for every open request, so a sign-out still out lands too.
    void signInAndPlay(const std::string& phone) {
        int released = startAnimeCalls;
        service->setIdentity(phone, 0);
        client().GetVerifyCode(phone);
        while (service->lastCode(phone).empty() && engine::Http::pending() > 0) engine::Http::pollCompletions();
        client().PhoneLogin(phone, service->lastCode(phone));
        waitReplies();
        ASSERT_TRUE(client().isLogin);
        ASSERT_EQ(startAnimeCalls, released + 1);
    }
};

TEST_F(SignInFlow, StartByConsentTokenAndSignIn) {
    // Where the consent dialog is asked for, the player agrees; then the flow settles.
    struct Case {
        int privacy;
        const char* token;  // nullptr: none stored
        bool consentAsked;
        const char* dialog;  // shown once the flow settles
        bool tokenSent;
        int privacyAfter;
        const char* tokenAfter;
    } cases[] = {
        {kAbsent, nullptr, true, "loginPop", false, kAbsent, "<absent>"},
        {kAbsent, "tok-1", true, "identityPop", true, 1, "tok-2"},
        {kAbsent, "bad token\n", true, "loginPop", false, kAbsent, "<absent>"},
        {0, nullptr, true, "loginPop", false, 0, "<absent>"},
        {0, "tok-1", true, "identityPop", true, 1, "tok-2"},
        {0, "bad token\n", true, "loginPop", false, 0, "<absent>"},
        {1, nullptr, true, "loginPop", false, 0, "<absent>"},  // consent without a token is asked again
        {1, "tok-1", false, "identityPop", true, 1, "tok-2"},
        {1, "bad token\n", false, "loginPop", false, 1, "<absent>"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "privacy " << c.privacy << " token " << (c.token ? c.token : "none"));
        int sentBefore = requestsTo(NetworkManager::API_TOKEN_LOGIN);
        if (c.tokenSent) script(NetworkManager::API_TOKEN_LOGIN, kAccepted);
        startWith(c.privacy, c.token, false);
        EXPECT_TRUE(client().verifying);
        EXPECT_EQ(shown(flow()->privacyPop), c.consentAsked);
        if (c.consentAsked) flow()->AgreePrivacyPolicy();
        waitReplies();
        EXPECT_EQ(shownDialogs(), c.dialog);
        EXPECT_EQ(requestsTo(NetworkManager::API_TOKEN_LOGIN) - sentBefore, c.tokenSent ? 1 : 0);
        EXPECT_EQ(privacyState(), c.privacyAfter);
        EXPECT_EQ(storedToken(), c.tokenAfter);
        EXPECT_EQ(startAnimeCalls, 0);
        EXPECT_TRUE(client().verifying);
        if (c.token && std::string(c.token) == "bad token\n") {
            EXPECT_EQ(toasts(), std::vector<std::string>{game::UIManager::kStoredTokenBroken});
            EXPECT_TRUE(logged("stored token is malformed"));
            EXPECT_FALSE(logged("bad token"));
        }
    }

    // Already signed in: the identity step follows consent, whatever is stored; nothing is sent.
    for (int privacy : {kAbsent, 0, 1})
        for (const char* token : {static_cast<const char*>(nullptr), "tok-1", "bad token\n"}) {
            SCOPED_TRACE(testing::Message() << "signed in, privacy " << privacy << " token " << (token ? token : "none"));
            startWith(privacy, token, true);
            EXPECT_EQ(shown(flow()->privacyPop), privacy != 1);
            if (privacy != 1) flow()->AgreePrivacyPolicy();
            EXPECT_EQ(shownDialogs(), "identityPop");
            EXPECT_EQ(engine::Http::pending(), 0);
            EXPECT_EQ(privacyState(), privacy);
            EXPECT_EQ(storedToken(), token ? token : "<absent>");
        }
}

TEST_F(SignInFlow, OfflineReleasesPlayOnTheFirstFrame) {
    game::AccountSettings::setCurrent(std::nullopt);
    startWith(kAbsent, "tok-1", false);
    EXPECT_EQ(startAnimeCalls, 1);
    EXPECT_FALSE(client().verifying);
    EXPECT_EQ(shownDialogs(), "");
    EXPECT_FALSE(shown(flow()->signOutButton));
    EXPECT_EQ(engine::Http::pending(), 0);
    EXPECT_TRUE(service->received().empty());
    EXPECT_EQ(privacyState(), kAbsent);
}

TEST_F(SignInFlow, IdentityStepByStatusAndRefusal) {
    struct Case {
        int status, refuseCode;
        const char* dialog;
        bool queried;
        int released;
        int statusAfter;
    } cases[] = {
        {0, 0, "", false, 1, 0},           {0, 2, "refusePanel", false, 0, 1}, {0, 3, "refusePanel", false, 0, 0},
        {1, 0, "identityPop", true, 0, 1}, {1, 2, "identityPop", true, 0, 1},  {1, 3, "identityPop", true, 0, 1},
        {2, 0, "identityPop", false, 0, 2}, {2, 2, "identityPop", false, 0, 2}, {2, 3, "identityPop", false, 0, 2},
        {9, 0, "", false, 0, 9},           {9, 2, "", false, 0, 9},            {9, 3, "", false, 0, 9},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "status " << c.status << " refusal " << c.refuseCode);
        startWith(1, nullptr, false);
        flow()->privacyPop->setActive(false);
        client().token = "tok-1";
        client().identityStatus = c.status;
        client().refuseCode = c.refuseCode;
        client().refuseMsg = "不可游戏";
        flow()->showLoginPop();
        if (c.queried) script(NetworkManager::API_ID_QUERY, R"({"code":0,"data":{"status":1}})");
        flow()->checkIdentity();
        EXPECT_EQ(shownDialogs(), c.dialog);
        if (std::string(c.dialog) == "refusePanel") {
            EXPECT_EQ(flow()->refuseText->text(), "不可游戏");
        }
        EXPECT_EQ(engine::Http::pending() > 0, c.queried);
        waitReplies();
        EXPECT_EQ(startAnimeCalls, c.released);
        EXPECT_EQ(client().verifying, c.released == 0);
        EXPECT_EQ(client().identityStatus, c.statusAfter);
    }
}

TEST_F(SignInFlow, ReleasingPlayTwiceSendsTwice) {
    flow()->verifySucceed();
    flow()->verifySucceed();
    EXPECT_EQ(startAnimeCalls, 2);
    int said = 0;
    for (auto& l : engine::Log::recent()) said += l.find("可以游戏了") != std::string::npos;
    EXPECT_EQ(said, 2);
}

TEST_F(SignInFlow, SignOutBeforeItsReply) {
    // Not signed in: only the log changes.
    flow()->privacyPop->setActive(false);
    flow()->signOut();
    EXPECT_TRUE(logged("未登录"));
    EXPECT_EQ(shownDialogs(), "");
    EXPECT_EQ(engine::Http::pending(), 0);

    // Consent given again while the sign-out is out: the ending sign-in does not count.
    flow()->AgreePrivacyPolicy();
    signInAndPlay("13800000001");
    script(NetworkManager::API_SIGN_OUT, R"({"code":0,"msg":"已退出登录"})", 200, 300);
    flow()->showRefusePanel("不可游戏");
    flow()->signOut();
    EXPECT_TRUE(logged("登出"));
    EXPECT_EQ(shownDialogs(), "privacyPop");
    EXPECT_EQ(privacyState(), 0);
    EXPECT_TRUE(client().verifying);
    flow()->AgreePrivacyPolicy();
    EXPECT_EQ(shownDialogs(), "loginPop");
    EXPECT_EQ(requestsTo(NetworkManager::API_TOKEN_LOGIN), 0);
    EXPECT_EQ(startAnimeCalls, 1);
    waitReplies();
    EXPECT_FALSE(client().isLogin);
    EXPECT_EQ(storedToken(), "");
    EXPECT_EQ(toasts().back(), "[0] 已退出登录");

    // A new sign-in that lands before the sign-out's reply stands.
    flow()->hideLoginPop();
    signInAndPlay("13800000002");
    script(NetworkManager::API_SIGN_OUT, R"({"code":0,"msg":"已退出登录"})", 200, 600);
    flow()->signOut();
    flow()->AgreePrivacyPolicy();
    signInAndPlay("13800000003");
    EXPECT_TRUE(client().isLogin);
    EXPECT_EQ(storedToken(), client().token);
    EXPECT_TRUE(logged("the earlier sign-in was ended; the new one stays"));
}

TEST_F(SignInFlow, AStoredTokenThatFailsLeadsToTheSignInDialog) {
    struct Case {
        const char* what;
        devaccount::ScriptedReply reply;
        const char* toastStart;
        const char* tokenAfter;  // a refused token is removed, a failed one kept
    } cases[] = {
        {"refusal", {NetworkManager::API_TOKEN_LOGIN, 200, R"({"code":1101,"msg":"登录已失效，请重新登录"})"},
         "[1101] 登录已失效，请重新登录", ""},
        {"time-out", {NetworkManager::API_TOKEN_LOGIN, 200, R"({"code":0})", 3000}, "Error: timed out", "tok-1"},
        {"dropped connection", {NetworkManager::API_TOKEN_LOGIN, 200, "", 0, true}, "Error: ", "tok-1"},
        {"malformed body", {NetworkManager::API_TOKEN_LOGIN, 200, R"({"code":0,"data":{"token":5})"},
         NetworkManager::kMalformedReplyMessage, "tok-1"},
        {"empty body", {NetworkManager::API_TOKEN_LOGIN, 200, ""}, nullptr, "tok-1"},
        {"server error", {NetworkManager::API_TOKEN_LOGIN, 500, "oops"}, "Error: ", "tok-1"},
    };
    NetworkManager::requestTimeoutSeconds = 0.5;
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        service->script(c.reply);
        startWith(1, "tok-1", false);
        EXPECT_EQ(shownDialogs(), "");
        EXPECT_EQ(engine::Http::pending(), 1);
        waitReplies();
        EXPECT_EQ(shownDialogs(), "loginPop");
        EXPECT_FALSE(client().isLogin);
        EXPECT_TRUE(client().verifying);
        EXPECT_EQ(storedToken(), c.tokenAfter);
        if (c.toastStart) {
            ASSERT_EQ(toasts().size(), 1u);
            EXPECT_EQ(toasts()[0].rfind(c.toastStart, 0), 0u) << toasts()[0];
        } else {
            EXPECT_TRUE(toasts().empty());
        }
    }
}

TEST_F(SignInFlow, VerificationInProgressIsQueriedEveryTenSeconds) {
    startWith(1, nullptr, false);
    flow()->privacyPop->setActive(false);
    client().token = "tok-1";
    client().identityStatus = 1;
    script(NetworkManager::API_ID_QUERY, R"({"code":0,"data":{"status":1}})");
    flow()->checkIdentity();  // asks at once
    waitReplies();
    EXPECT_EQ(toasts().back(), "实名认证中，请稍后查询");

    // One query 10 s after the last reply, and never two at a time, however long one takes.
    script(NetworkManager::API_ID_QUERY, R"({"code":0,"data":{"status":1}})", 200, 400);
    runFor(9.9f);
    EXPECT_EQ(requestsTo(NetworkManager::API_ID_QUERY), 1);
    runFor(0.2f);
    EXPECT_EQ(engine::Http::pending(), 1);
    runFor(30.f);
    EXPECT_EQ(engine::Http::pending(), 1);
    waitReplies();
    EXPECT_EQ(requestsTo(NetworkManager::API_ID_QUERY), 2);

    // Verified at the next query: play is released and the queries stop.
    script(NetworkManager::API_ID_QUERY, R"({"code":0,"data":{"status":0,"refuse_code":0,"surplus_play_time":-1}})");
    runFor(10.1f);
    waitReplies();
    EXPECT_EQ(startAnimeCalls, 1);
    EXPECT_EQ(shownDialogs(), "");
    runFor(30.f);
    EXPECT_EQ(requestsTo(NetworkManager::API_ID_QUERY), 3);

    // Hidden dialog (a refusal took its place): no queries.
    client().identityStatus = 1;
    runFor(30.f);
    EXPECT_EQ(requestsTo(NetworkManager::API_ID_QUERY), 3);
}

}  // namespace
}  // namespace accounttest
