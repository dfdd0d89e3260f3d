// The account client against the local development service over loopback: the service checks
// every request (signature, time stamp, application id, token, ASCII body, field types), so an
// accepted reply shows the request was well formed.
#include <sys/stat.h>

#include <ctime>

#include "AccountFixture.h"
#include "engine/core/Log.h"
#include "engine/io/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/account/DeviceInfo.h"

namespace accounttest {
namespace {

using game::NetworkManager;

constexpr const char* kPhone = "13800001234";
constexpr const char* kAdultId = "110101199001011234";

class NetworkManagerService : public AccountTest {
protected:
    void signIn(const char* phone = kPhone) {
        client().GetVerifyCode(phone);
        waitReplies();
        std::string code = service->lastCode(phone);
        ASSERT_EQ(code.size(), 6u);
        client().PhoneLogin(phone, code);
        waitReplies();
        ASSERT_TRUE(client().isLogin);
    }
    // An identity number of someone born `yearsAgo` years ago (today's date).
    static std::string idBornYearsAgo(int yearsAgo, char first = '1') {
        std::time_t t = std::time(nullptr);
        std::tm now{};
        localtime_r(&t, &now);
        char date[16];
        std::snprintf(date, sizeof date, "%04d0101", now.tm_year + 1900 - yearsAgo);
        return std::string(1, first) + "10101" + date + "123X";
    }
    void allAccepted() {
        for (auto& r : service->received()) EXPECT_EQ(r.code, 0) << r.path;
    }
};

TEST_F(NetworkManagerService, PhoneSignInAndIdentityReleasePlay) {
    client().verifying = true;
    client().GetVerifyCode(kPhone);
    EXPECT_EQ(client().waitCount(), 1);
    EXPECT_TRUE(shown(flow()->waitingPop));
    waitReplies();
    EXPECT_EQ(client().waitCount(), 0);
    EXPECT_FALSE(shown(flow()->waitingPop));
    EXPECT_EQ(client().GetVerifyCodeCountdown(), 60);
    std::string code = service->lastCode(kPhone);
    {
        std::lock_guard lock(serviceLogMu);
        ASSERT_FALSE(serviceLog.empty());
        EXPECT_NE(serviceLog.back().find("verification code for 138****1234: " + code), std::string::npos);
    }

    flow()->showLoginPop();
    client().PhoneLogin(kPhone, code);
    waitReplies();
    EXPECT_TRUE(client().isLogin);
    EXPECT_TRUE(game::AccountProtocol::isValidToken(client().token));
    EXPECT_EQ(engine::KeyValueStore::instance().getString("token"), client().token);
    EXPECT_EQ(engine::KeyValueStore::instance().getInt("privacy_state"), 1);
    EXPECT_EQ(client().openId.front(), 'o');
    EXPECT_FALSE(client().uId.empty());
    EXPECT_EQ(client().identityStatus, 2);  // not verified yet: the identity dialog opens
    EXPECT_FALSE(shown(flow()->loginPop));
    EXPECT_TRUE(shown(flow()->identityPop));
    struct stat st {};
    ASSERT_EQ(::stat((tmp / "prefs.json").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600);

    client().VerifyIdentity("张三", kAdultId);
    waitReplies();
    EXPECT_EQ(client().identityStatus, 0);
    EXPECT_EQ(client().refuseCode, 0);
    EXPECT_EQ(client().remainPlayTime, -1);
    EXPECT_EQ(toasts().back(), "实名认证成功");
    EXPECT_FALSE(shown(flow()->identityPop));
    EXPECT_EQ(startAnimeCalls, 1);
    EXPECT_FALSE(client().verifying);
    EXPECT_TRUE(logged("可以游戏了"));
    EXPECT_TRUE(logged("event \"verifySucceed\" dropped"));  // analytics not started in this test
    EXPECT_TRUE(logged("event \"game_start\" dropped"));

    // The Chinese name travelled as \u escapes in a pure-ASCII body; the device id of the
    // sign-in's common parameters and of the verification is the analytics device id.
    auto received = service->received();
    auto loginBody = nlohmann::json::parse(received[1].body);
    EXPECT_EQ(loginBody["common_params"]["device_id"], game::DeviceInfo::deviceId());
    EXPECT_EQ(nlohmann::json::parse(received.back().body)["device_id"], game::DeviceInfo::deviceId());
    EXPECT_NE(received.back().body.find("\\u5F20\\u4E09"), std::string::npos);
    allAccepted();

    // Nothing private reached the log: no secret, token, phone number, code, name or ID number.
    for (auto& line : engine::Log::recent(500))
        for (const std::string& secret : {std::string(kSecret), client().token, std::string(kPhone), code,
                                          std::string("张三"), std::string(kAdultId)})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

TEST_F(NetworkManagerService, PendingVerificationThenQuery) {
    signIn();
    client().VerifyIdentity("李四", idBornYearsAgo(30, '9'));  // the service checks it later
    waitReplies();
    EXPECT_EQ(client().identityStatus, 1);
    EXPECT_EQ(toasts().back(), "实名认证中，请稍后查询");
    EXPECT_TRUE(shown(flow()->identityPop));
    client().QueryIdentity();
    waitReplies();
    EXPECT_EQ(client().identityStatus, 0);
    EXPECT_EQ(toasts().back(), "实名认证成功");
    EXPECT_EQ(startAnimeCalls, 1);
    allAccepted();
}

TEST_F(NetworkManagerService, MinorGetsAGrantThenARefusal) {
    signIn();
    client().VerifyIdentity("小明", idBornYearsAgo(10));
    waitReplies();
    EXPECT_EQ(client().refuseCode, 0);
    EXPECT_EQ(client().remainPlayTime, 3600);
    EXPECT_EQ(startAnimeCalls, 1);

    service->setPlayedSeconds(kPhone, 3600);
    engine::Log::clearRecent();
    client().QueryIdentity();
    waitReplies();
    EXPECT_EQ(client().identityStatus, 0);
    EXPECT_EQ(client().refuseCode, 1);
    EXPECT_TRUE(refusePanelShown());
    EXPECT_EQ(flow()->refuseText->text(), "未成年人今日游戏时间已用完");
    EXPECT_EQ(startAnimeCalls, 1);                                // play is not released again
    EXPECT_TRUE(logged("event \"verifySucceed\" dropped"));      // but the verified event is sent
}

TEST_F(NetworkManagerService, TokenSignInHeartbeatAndSignOut) {
    signIn();
    std::string token = client().token;
    client().isLogin = false;
    client().token.clear();
    client().TokenLogin(token);
    waitReplies();
    EXPECT_TRUE(client().isLogin);
    EXPECT_EQ(client().token, token);

    client().HeartBeat();
    EXPECT_EQ(client().waitCount(), 0);  // the heartbeat never shows the waiting dialog
    waitReplies();
    EXPECT_TRUE(client().isLogin);

    client().SignOut();
    waitReplies();
    EXPECT_FALSE(client().isLogin);
    EXPECT_EQ(client().token, "");
    EXPECT_EQ(client().openId, "");
    EXPECT_EQ(engine::KeyValueStore::instance().getString("token"), "");
    EXPECT_EQ(toasts().back(), "[0] 已退出登录");
    allAccepted();

    // The signed-out token is refused by the service now.
    client().TokenLogin(token);
    waitReplies();
    EXPECT_FALSE(client().isLogin);
    EXPECT_EQ(toasts().back(), "[1101] 登录已失效，请重新登录");
}

TEST_F(NetworkManagerService, RefusedCodeRequestBlocksForThreeSeconds) {
    client().GetVerifyCode("12");  // the service refuses a malformed phone number
    waitReplies();
    EXPECT_EQ(client().GetVerifyCodeCountdown(), 3);
    EXPECT_EQ(toasts().back(), "[1201] 手机号格式错误");
    runFor(3.1f);
    EXPECT_LE(client().GetVerifyCodeCountdown(), 0);
}

}  // namespace
}  // namespace accounttest
