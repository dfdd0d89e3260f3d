// How the account client applies each operation's reply, accepted and refused, with and without
// each field; malformed replies and failed transfers. The local service is scripted to answer.
#include <functional>

#include "AccountFixture.h"
#include "engine/core/Log.h"
#include "engine/io/KeyValueStore.h"
#include "engine/net/Http.h"
#include "engine/ui/Text.h"
#include "game/account/AccountSettings.h"
#include "support/LocalHttpServer.h"

namespace accounttest {
namespace {

using game::NetworkManager;

// Most tests script one reply, make the call, wait, then read the client's fields, the stored
// token, the toasts and the log. storedToken() must be public: the check lambdas sit in classes
// derived from this one and call it through a NetworkManagerReply&, which protected access would
// not allow.
class NetworkManagerReply : public AccountTest {
public:
    // The default tells a key that was never written from one holding an empty string: a malformed
    // sign-in leaves "<absent>", a refused one leaves "".
    std::string storedToken() { return engine::KeyValueStore::instance().getString("token", "<absent>"); }
    // Signs the client in without the service, for the operations that need a token.
    void pretendSignedIn() {
        client().isLogin = true;
        client().token = "tok-0";
        client().openId = "o0";
        client().uId = "u0";
    }
};

TEST_F(NetworkManagerReply, PhoneSignIn) {
    // The body is a std::string because the deeply nested ones are put together at run time.
    struct Case {
        const char* name;
        std::string body;
        std::function<void(NetworkManagerReply&)> check;
    } cases[] = {
        {"accepted with every field",
         R"({"code":0,"msg":"ok","data":{"openid":"o1","uid":"u1","token":"t1","status":0,"refuse_code":0,)"
         R"("refuse_msg":"","surplus_play_time":-1}})",
         [](NetworkManagerReply& t) {
             // Status 0 with refuse code 0 is the combination that releases play.
             auto& c = t.client();
             EXPECT_TRUE(c.isLogin);
             EXPECT_EQ(c.openId, "o1");
             EXPECT_EQ(c.uId, "u1");
             EXPECT_EQ(c.token, "t1");
             EXPECT_EQ(t.storedToken(), "t1");
             EXPECT_EQ(engine::KeyValueStore::instance().getInt("privacy_state"), 1);
             EXPECT_EQ(c.identityStatus, 0);
             EXPECT_EQ(c.refuseCode, 0);
             EXPECT_EQ(c.remainPlayTime, -1);
             EXPECT_EQ(t.startAnimeCalls, 1);  // verified and allowed: play is released at once
             EXPECT_TRUE(t.toasts().empty());
         }},
        {"accepted with the token only, no code",
         R"({"data":{"token":"t2"}})",
         [](NetworkManagerReply& t) {
             // A missing code counts as accepted. Fields missing from the data keep their values
             // from the restart, which are the ones checked here.
             auto& c = t.client();
             EXPECT_TRUE(c.isLogin);
             EXPECT_EQ(c.token, "t2");
             EXPECT_EQ(c.openId, "");
             EXPECT_EQ(c.identityStatus, 2);  // unchanged: the identity dialog opens
             EXPECT_EQ(c.refuseCode, 1);
             EXPECT_EQ(c.remainPlayTime, 0);
             EXPECT_TRUE(t.shown(t.flow()->identityPop));
             EXPECT_FALSE(t.shown(t.flow()->loginPop));
         }},
        {"accepted, verified but refused play",
         R"({"code":0,"data":{"token":"t3","status":0,"refuse_code":2,"refuse_msg":"未满18岁"}})",
         [](NetworkManagerReply& t) {
             // The reply says status 0, but together with refuse code 2 the client keeps 1. In
             // IdentityReplies, refuse code 5 leaves the status at 0.
             EXPECT_TRUE(t.refusePanelShown());
             EXPECT_EQ(t.flow()->refuseText->text(), "未满18岁");
             EXPECT_EQ(t.client().identityStatus, 1);
             EXPECT_EQ(t.startAnimeCalls, 0);
         }},
        {"accepted without a token is malformed",
         R"({"code":0,"msg":"ok","data":{"openid":"o4","status":0,"refuse_code":0}})",
         [](NetworkManagerReply& t) {
             // The reply does carry an openid and status 0, so the missing token must be noticed
             // before the first field is stored.
             EXPECT_FALSE(t.client().isLogin);
             EXPECT_EQ(t.client().openId, "");  // nothing applied
             EXPECT_EQ(t.client().identityStatus, 2);
             EXPECT_EQ(t.storedToken(), "<absent>");
             EXPECT_EQ(t.toasts(), std::vector<std::string>{NetworkManager::kMalformedReplyMessage});
         }},
        {"a null body is an accepted sign-in without a token: malformed",
         "null",
         [](NetworkManagerReply& t) {
             // The same body is accepted in TokenSignInKeepsTheTokenItSent, where the client
             // already has the token it sent.
             EXPECT_FALSE(t.client().isLogin);
             EXPECT_EQ(t.toasts(), std::vector<std::string>{NetworkManager::kMalformedReplyMessage});
         }},
        {"refused, data applied before the code",
         R"({"code":1203,"msg":"验证码错误","data":{"status":1,"token":"t5","surplus_play_time":50}})",
         [](NetworkManagerReply& t) {
             // A refusal still applies the status and the play time but not the token. The store
             // holds "" rather than "<absent>", so the refusal clears the stored token and does
             // not merely leave it alone.
             auto& c = t.client();
             EXPECT_FALSE(c.isLogin);
             EXPECT_EQ(c.token, "");
             EXPECT_EQ(t.storedToken(), "");
             EXPECT_EQ(c.identityStatus, 1);
             EXPECT_EQ(c.remainPlayTime, 50);
             EXPECT_EQ(t.toasts(), std::vector<std::string>{"[1203] 验证码错误"});
             EXPECT_FALSE(t.shown(t.flow()->identityPop));
         }},
        {"refused without a message",
         R"({"code":5})",
         [](NetworkManagerReply& t) { EXPECT_EQ(t.toasts(), std::vector<std::string>{"[5] "}); }},
        {"a field of the wrong type applies nothing",
         R"({"code":0,"data":{"openid":"o6","token":"t6","status":"0"}})",
         [](NetworkManagerReply& t) {
             // Only the status has the wrong type, yet the valid openid and token are dropped too:
             // the types are checked before anything is stored.
             EXPECT_FALSE(t.client().isLogin);
             EXPECT_EQ(t.client().openId, "");
             EXPECT_EQ(t.client().token, "");
             EXPECT_TRUE(logged("malformed reply to /api/usersys/phoneLogin"));
         }},
        {"a token with a line break applies nothing",
         "{\"code\":0,\"data\":{\"token\":\"t7\\r\\nX: 1\"}}",
         [](NetworkManagerReply& t) { EXPECT_FALSE(t.client().isLogin); }},
        {"not JSON",
         "<html>bad gateway</html>",
         [](NetworkManagerReply& t) {
             EXPECT_FALSE(t.client().isLogin);
             EXPECT_EQ(t.toasts(), std::vector<std::string>{NetworkManager::kMalformedReplyMessage});
         }},
        {"nested 100,000 deep: malformed, logged by its size",
         std::string(100000, '[') + std::string(100000, ']'),
         [](NetworkManagerReply& t) {
             // The two runs of 100,000 brackets make the 200,000 bytes in the message. The log
             // gives the size in place of the text.
             EXPECT_FALSE(t.client().isLogin);
             EXPECT_TRUE(logged("Received: (200000 bytes, nested too deeply)"));
             EXPECT_EQ(t.toasts(), std::vector<std::string>{NetworkManager::kMalformedReplyMessage});
         }},
        {"objects nested deep inside \"data\": malformed",
         R"({"code":0,"data":{"token":"t8","x":)" + [] {
             // The lambda runs at once and returns 50,000 objects, opened and closed. The "}}"
             // after it closes "data" and the outer object, so the reply is well-formed and is
             // refused for its depth alone.
             std::string deep;
             for (int i = 0; i < 50000; ++i) deep += R"({"a":)";
             return deep + "1" + std::string(50000, '}');
         }() + "}}",
         [](NetworkManagerReply& t) {
             EXPECT_FALSE(t.client().isLogin);
             EXPECT_TRUE(logged("nests more than 64 deep"));
         }},
        {"a blank body changes nothing",
         "  \n",
         [](NetworkManagerReply& t) {
             // Unlike the malformed replies, a blank body shows no toast.
             EXPECT_FALSE(t.client().isLogin);
             EXPECT_TRUE(t.toasts().empty());
         }},
    };
    for (auto& c : cases) {
        // Adds the case's name to a failure inside its check, where the line alone would not tell
        // which reply was applied.
        SCOPED_TRACE(c.name);
        // The checks count on starting values: identityStatus 2, an empty openId and no stored
        // token. Without the restart, the token stored by the first case would still be there in
        // the later ones.
        restart();
        script(NetworkManager::API_PHONE_LOGIN, c.body);
        client().PhoneLogin("13800001234", "123456");
        waitReplies();
        c.check(*this);
        // The first case's reply contains this token, so logging that body as received would fail
        // here.
        EXPECT_FALSE(logged("t1")) << "a token reached the log";
    }
}

// Here a reply without a token is complete: the client keeps the one it sent. A new token in the
// reply replaces it, and a refusal clears it in both the client and the store.
TEST_F(NetworkManagerReply, TokenSignInKeepsTheTokenItSent) {
    struct Case {
        const char* body;
        bool signedIn;
        const char* token;
    } cases[] = {
        {R"({"code":0,"data":{"status":0,"refuse_code":1}})", true, "tok-sent"},
        {"null", true, "tok-sent"},
        {R"({"code":0,"data":{"token":"tok-new"}})", true, "tok-new"},
        {R"({"code":1101,"msg":"登录已失效"})", false, ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.body);
        restart();
        script(NetworkManager::API_TOKEN_LOGIN, c.body);
        client().TokenLogin("tok-sent");
        waitReplies();
        EXPECT_EQ(client().isLogin, c.signedIn);
        EXPECT_EQ(client().token, c.token);
        EXPECT_EQ(storedToken(), c.token);
        // Checked for being empty first, because back() on an empty list is undefined.
        auto received = service->received();
        ASSERT_FALSE(received.empty());
        EXPECT_EQ(received.back().headers["QP-Token"], "tok-sent");
    }
    // A malformed token is never put in a header.
    restart();
    // The space makes the token malformed. The call gives up before a transfer starts and leaves
    // no wait counted, so there are no replies to wait for.
    client().TokenLogin("bad token");
    EXPECT_EQ(engine::Http::pending(), 0);
    EXPECT_EQ(client().waitCount(), 0);
}

// The client is not restarted between the steps, so each countdown starts from the last: 45, then
// 35 after ten seconds, 35 after the failed transfer, 0, and 3.
TEST_F(NetworkManagerReply, CodeRequestCountdown) {
    script(NetworkManager::API_GET_VERIFY_CODE, R"({"code":0,"data":{"countdown":45}})");
    client().GetVerifyCode("13800001234");
    waitReplies();
    EXPECT_EQ(client().GetVerifyCodeCountdown(), 45);
    runFor(10.f);
    EXPECT_EQ(client().GetVerifyCodeCountdown(), 35);

    script(NetworkManager::API_GET_VERIFY_CODE, "", 500);  // a failed transfer leaves the countdown
    client().GetVerifyCode("13800001234");
    waitReplies();
    EXPECT_EQ(client().GetVerifyCodeCountdown(), 35);
    EXPECT_EQ(toasts().back(), "Error: HTTP 500");

    // An accepted reply without a countdown sets it to 0; the 35 seconds still left are not kept.
    script(NetworkManager::API_GET_VERIFY_CODE, R"({"code":0})");
    client().GetVerifyCode("13800001234");
    waitReplies();
    EXPECT_EQ(client().GetVerifyCodeCountdown(), 0);

    script(NetworkManager::API_GET_VERIFY_CODE, R"({"code":1202,"msg":"太频繁"})");
    client().GetVerifyCode("13800001234");
    waitReplies();
    // A refusal sets a short countdown of its own, although the reply names none.
    EXPECT_EQ(client().GetVerifyCodeCountdown(), 3);
    EXPECT_EQ(toasts().back(), "[1202] 太频繁");
}

TEST_F(NetworkManagerReply, HeartbeatAndSignOut) {
    pretendSignedIn();
    // The status is text here, which an identity reply would be refused for. The heartbeat does
    // not read the data, so there is no toast and the client stays signed in.
    script(NetworkManager::API_HEART_BEAT, R"({"code":0,"data":{"status":"ignored"}})");
    client().HeartBeat();
    waitReplies();
    EXPECT_TRUE(toasts().empty());
    EXPECT_TRUE(client().isLogin);

    script(NetworkManager::API_SIGN_OUT, R"({"code":7,"msg":"稍后再试"})");
    client().SignOut();
    waitReplies();
    // A refused sign-out leaves the client signed in, so the second attempt below starts from the
    // same state.
    EXPECT_TRUE(client().isLogin);
    EXPECT_EQ(toasts().back(), "[7] 稍后再试");

    // pretendSignedIn() does not write the store, so the token is put there by hand for the
    // sign-out to clear.
    engine::KeyValueStore::instance().setString("token", "tok-0");
    script(NetworkManager::API_SIGN_OUT, R"({"code":0,"msg":"已退出"})");
    client().SignOut();
    waitReplies();
    EXPECT_FALSE(client().isLogin);
    EXPECT_EQ(client().token, "");
    EXPECT_EQ(client().openId, "");
    EXPECT_EQ(client().uId, "");
    EXPECT_EQ(storedToken(), "");
    EXPECT_EQ(toasts().back(), "[0] 已退出");
}

// After a restart the client holds status 2, refuse code 1 and play time 0, and the rows expect
// these wherever a reply lacks a field or is not applied. The refused row shows that data sent
// with a refusal is ignored here, unlike at phone sign-in.
TEST_F(NetworkManagerReply, IdentityReplies) {
    struct Case {
        const char* body;
        int status, refuseCode, remain;
        const char* toast;  // "" for none
        bool identityShown, panelShown;
        int released;
        // Expected for each accepted reply with status 0, even when play is then refused.
        bool verifiedEvent;
    } cases[] = {
        {R"({"code":0,"data":{"status":0,"refuse_code":0,"surplus_play_time":-1}})", 0, 0, -1, "实名认证成功", false, false, 1, true},
        {R"({"code":0,"data":{"status":0,"refuse_code":2,"refuse_msg":"r"}})", 1, 2, 0, "实名认证成功", false, true, 0, true},
        {R"({"code":0,"data":{"status":0,"refuse_code":5,"refuse_msg":"r"}})", 0, 5, 0, "实名认证成功", false, true, 0, true},
        {R"({"code":0,"data":{"status":1}})", 1, 1, 0, "实名认证中，请稍后查询", true, false, 0, false},
        {R"({"code":0,"data":{"status":2,"surplus_play_time":30}})", 2, 1, 30, "实名认证失败", true, false, 0, false},
        {R"({"code":0})", 2, 1, 0, "实名认证失败", true, false, 0, false},  // status as it was
        {R"({"code":0,"data":{"status":7}})", 7, 1, 0, "", true, false, 0, false},
        {R"({"code":9,"msg":"m","data":{"status":0,"refuse_code":0,"surplus_play_time":100}})", 2, 1, 0, "[9] m", true, false, 0, false},
        {R"({"code":0,"data":{"status":0,"refuse_code":"0"}})", 2, 1, 0, NetworkManager::kMalformedReplyMessage, true, false, 0, false},
    };
    // Verifying and querying must treat the same reply alike, so both run through the whole table.
    for (const char* path : {NetworkManager::API_ID_VERIFY, NetworkManager::API_ID_QUERY}) {
        for (auto& c : cases) {
            SCOPED_TRACE(std::string(path) + " " + c.body);
            restart();
            pretendSignedIn();
            // Set beforehand so that its clearing can be seen: it ends as false only in the row
            // that releases play.
            client().verifying = true;
            client().refuseMsg = "before";
            // Opened first, so a hidden dialog afterwards means that the reply closed it.
            flow()->showIdentityPop();
            script(path, c.body);
            // Compared as a std::string because == on two const char* would compare addresses, not
            // text.
            if (std::string(path) == NetworkManager::API_ID_VERIFY) client().VerifyIdentity("王五", "110101199001011234");
            else client().QueryIdentity();
            waitReplies();
            // Status 0 with refuse code 2 ends as 1, while with refuse code 5 it stays 0. Both
            // rows still show the success toast and the refusal panel.
            EXPECT_EQ(client().identityStatus, c.status);
            EXPECT_EQ(client().refuseCode, c.refuseCode);
            EXPECT_EQ(client().remainPlayTime, c.remain);
            // Looks at the first character: an empty expected text means that no toast at all may
            // appear.
            EXPECT_EQ(toasts(), *c.toast ? std::vector<std::string>{c.toast} : std::vector<std::string>{});
            EXPECT_EQ(shown(flow()->identityPop), c.identityShown);
            EXPECT_EQ(refusePanelShown(), c.panelShown);
            EXPECT_EQ(startAnimeCalls, c.released);
            EXPECT_EQ(client().verifying, c.released == 0);
            // The log line is how the test sees that the event was sent.
            EXPECT_EQ(logged("event \"verifySucceed\" dropped"), c.verifiedEvent);
        }
    }
}

TEST_F(NetworkManagerReply, FailedTransfers) {
    pretendSignedIn();
    struct Case {
        const char* path;
        std::function<void(NetworkManager&)> call;
        // The 201 row has a well-formed body and still counts as failed, whereas the empty 204
        // further down is a success.
        int status;
        bool drop;
        // Only the start is compared, because the rest of a network error's text depends on the
        // transfer.
        const char* toastStart;
        bool suffix;
    } cases[] = {
        {NetworkManager::API_GET_VERIFY_CODE, [](NetworkManager& c) { c.GetVerifyCode("1"); }, 503, false, "Error: HTTP 503", false},
        {NetworkManager::API_ID_QUERY, [](NetworkManager& c) { c.QueryIdentity(); }, 201, false, "Error: ", false},
        {NetworkManager::API_ID_QUERY, [](NetworkManager& c) { c.QueryIdentity(); }, 200, true, "Error: ", true},
        {NetworkManager::API_HEART_BEAT, [](NetworkManager& c) { c.HeartBeat(); }, 200, true, "Error: ", false},
        {NetworkManager::API_HEART_BEAT, [](NetworkManager& c) { c.HeartBeat(); }, 404, false, "Error: HTTP 404", false},
    };
    // The client is not restarted between rows, so only the toasts are cleared and a value applied
    // by one row would show in the next.
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.status) + (c.drop ? " dropped" : ""));
        clearToasts();
        devaccount::ScriptedReply r;
        r.path = c.path;
        r.status = c.status;
        r.drop = c.drop;
        // If this body were applied, the status would become 0, so the check for 2 below does
        // prove that it was ignored.
        r.body = R"({"code":0,"data":{"status":0}})";
        service->script(r);
        c.call(client());
        waitReplies();
        auto t = toasts();
        ASSERT_EQ(t.size(), 1u);
        // rfind() from position 0 can match only at the very start, so this tests for a prefix.
        EXPECT_EQ(t[0].rfind(c.toastStart, 0), 0u) << t[0];
        bool hasSuffix = t[0].find("请检查网络") != std::string::npos;
        EXPECT_EQ(hasSuffix, c.suffix) << t[0];
        // The network hint begins with a line break, so the text is cut at the first '\r'. Without
        // one, find() gives npos and substr() takes the whole toast.
        EXPECT_TRUE(logged(t[0].substr(0, t[0].find('\r'))));
        EXPECT_EQ(client().identityStatus, 2);  // nothing applied
        // A failed transfer must end its wait just as a reply does.
        EXPECT_EQ(client().waitCount(), 0);
    }

    // A 204 with an empty body is a success that changes nothing.
    clearToasts();
    script(NetworkManager::API_ID_QUERY, "", 204);
    client().QueryIdentity();
    waitReplies();
    EXPECT_TRUE(toasts().empty());
    EXPECT_EQ(client().identityStatus, 2);

    // No one listening: a network error, with the suffix except for the heartbeat.
    game::AccountSettings s = *game::AccountSettings::current();
    s.URL_SERVER = "http://127.0.0.1:" + std::to_string(testsupport::closedLocalPort());
    game::AccountSettings::setCurrent(s);
    clearToasts();
    client().QueryIdentity();
    client().HeartBeat();
    waitReplies();
    auto t = toasts();
    // The first toast belongs to the query and the second to the heartbeat, so the checks below
    // rely on the failures being reported in the order of the calls.
    ASSERT_EQ(t.size(), 2u);
    EXPECT_NE(t[0].find("\r\n\r\n请检查网络"), std::string::npos) << t[0];
    EXPECT_EQ(t[1].find("请检查网络"), std::string::npos) << t[1];
}

}  // namespace
}  // namespace accounttest
