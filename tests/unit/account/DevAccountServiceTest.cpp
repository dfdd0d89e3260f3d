// The local development account service refuses what the real service would: each check on
// its own, with requests built by hand (signed with the game's signer, so the two signers are
// also checked against each other).
#include "tools/dev-account-service/DevAccountService.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <functional>

#include "game/account/AccountProtocol.h"
#include "game/account/DeviceInfo.h"
#include "tools/dev-account-service/DevSigner.h"

namespace devaccount {
namespace {

// The service's Options and the signatures computed in the tests both use this pair, so an
// unchanged request verifies. The expected digests in the DevSigner test were computed from the
// same values, so changing either one breaks them.
constexpr const char* kAppId = "TESTAPP1";
constexpr const char* kSecret = "0123456789abcdef0123456789abcdef";

// As built, this is a request the service accepts; a test changes just the part it is about. The
// signature stays empty so that send() signs the body as it is after those changes.
struct Request {
    std::string path = "/api/usersys/getVerifyCode";
    nlohmann::json body = {{"phone_number", "13800001234"}, {"scene", 0}};
    // Replaces only the bytes sent: the signature is still computed from `body`. The not-ASCII and
    // not-JSON cases therefore show that those checks come before the signature is compared.
    std::string rawBody;  // sent instead of the body when set
    std::string contentType = "application/json";
    std::string appId = kAppId;
    std::string timestamp = std::to_string(std::time(nullptr));
    std::string sign;  // computed when empty
    std::string token;
};

// gtest builds a new fixture for each test, so no code, token, countdown or script is carried from
// one test to the next.
class DevService : public ::testing::Test {
protected:
    void SetUp() override {
        Options o;
        o.appId = kAppId;
        o.appSecret = kSecret;
        service = std::make_unique<DevAccountService>(o);
        service->setLogger([this](const std::string& l) { log.push_back(l); });
        // A fatal failure in SetUp makes gtest skip the test body, so no request is sent to a
        // service that did not start.
        ASSERT_TRUE(service->start());
    }
    // Sends `r`; the envelope code, or -1 when the reply is not an envelope.
    int send(const Request& r, nlohmann::json* reply = nullptr, int* status = nullptr) {
        httplib::Client c("127.0.0.1", service->port());
        httplib::Headers h = {{"QP-Appid", r.appId}, {"QP-Timestamp", r.timestamp}};
        h.emplace("QP-Sign", r.sign.empty() ? game::AccountProtocol::GetMD5Sign(r.body, kAppId, kSecret, r.timestamp)
                                            : r.sign);
        // An empty token leaves the header out altogether, so "token required" covers an absent
        // header and "unknown token" a wrong one.
        if (!r.token.empty()) h.emplace("QP-Token", r.token);
        std::string body = r.rawBody.empty() ? game::AccountProtocol::writeBody(r.body) : r.rawBody;
        auto res = c.Post(r.path.c_str(), h, body, r.contentType.c_str());
        // No HTTP reply at all, as after a scripted drop. It differs from -1, where a reply came
        // but held no envelope, such as the body "busy".
        if (!res) return -2;
        if (status) *status = res->status;
        // With exceptions off, text that is not JSON gives a discarded value. That value is no
        // object, so the function returns -1 instead of throwing.
        auto j = nlohmann::json::parse(res->body, nullptr, false);
        if (reply) *reply = j;
        return j.is_object() ? j.value("code", -1) : -1;
    }
    std::unique_ptr<DevAccountService> service;
    std::vector<std::string> log;
};

TEST(DevSigner, AgreesWithTheKnownAnswers) {
    // Fixed answers catch a change made to both signers alike, which comparing them with each
    // other through send() could not. The time stamp is fixed because it is part of what is
    // signed.
    EXPECT_EQ(DevSigner::sign(nlohmann::json::object(), kAppId, kSecret, "1700000000"), "b69efd56fb62631c9c020c4bd5b444db");
    EXPECT_EQ(DevSigner::sign({{"openid", "o1"}, {"user_type", 0}}, kAppId, kSecret, "1700000000"),
              "be06a026504fde30508763bbb7280a73");
}

// Each case breaks one rule of an otherwise valid request, so the code returned names the check
// that stopped it. The field cases still reach the field check because send() signs the changed
// body.
TEST_F(DevService, ChecksEachRequestRule) {
    struct Case {
        const char* name;
        std::function<void(Request&)> change;
        int code;
    } cases[] = {
        {"well formed", [](Request&) {}, DevAccountService::ok},
        {"content type", [](Request& r) { r.contentType = "text/plain"; }, DevAccountService::badContentType},
        {"application id", [](Request& r) { r.appId = "OTHERAPP"; }, DevAccountService::badAppId},
        {"stale time stamp", [](Request& r) { r.timestamp = std::to_string(std::time(nullptr) - 400); }, DevAccountService::badTimestamp},
        {"time stamp in milliseconds", [](Request& r) { r.timestamp += "000"; }, DevAccountService::badTimestamp},
        {"raw UTF-8 body", [](Request& r) { r.rawBody = "{\"phone_number\":\"\xE4\xB8\xAD\",\"scene\":0}"; }, DevAccountService::notAscii},
        {"not JSON", [](Request& r) { r.rawBody = "phone=1"; }, DevAccountService::notJson},
        {"signature", [](Request& r) { r.sign = "00000000000000000000000000000000"; }, DevAccountService::badSign},
        {"signature without the secret",
         [](Request& r) { r.sign = game::AccountProtocol::GetMD5Sign(r.body, kAppId, "", r.timestamp); },
         DevAccountService::badSign},
        {"integer sent as text", [](Request& r) { r.body["scene"] = "0"; }, DevAccountService::badField},
        {"unexpected field", [](Request& r) { r.body["extra"] = 1; }, DevAccountService::badField},
        {"missing field", [](Request& r) { r.body.erase("scene"); }, DevAccountService::badField},
        {"token required", [](Request& r) { r.path = "/api/antiAddiction/query"; r.body = nlohmann::json::object(); }, DevAccountService::badToken},
        {"unknown token", [](Request& r) { r.path = "/api/antiAddiction/query"; r.body = nlohmann::json::object(); r.token = "nope"; }, DevAccountService::badToken},
        {"bad phone number", [](Request& r) { r.body["phone_number"] = "12ab"; }, DevAccountService::badPhone},
    };
    for (auto& c : cases) {
        Request r;
        // Case 0 uses 13800001000 and case 14 uses 13800001014. With a shared number, a case that
        // gets as far as issuing a code could be answered codeTooSoon because of an earlier one.
        r.body["phone_number"] = "1380000" + std::to_string(1000 + (&c - cases));  // a fresh phone each
        // Runs after the phone number is set, so a case may overwrite the number or replace the
        // whole body.
        c.change(r);
        EXPECT_EQ(send(r), c.code) << c.name;
    }
    // An unknown path is judged by its HTTP status, so the envelope code from send() is not looked
    // at.
    Request unknown;
    unknown.path = "/api/usersys/password_login";
    int status = 0;
    send(unknown, nullptr, &status);
    EXPECT_EQ(status, 404);
}

// Follows one phone number from code to sign-in, heartbeat and sign-out. Each step uses what the
// one before returned, so the order matters.
TEST_F(DevService, CodesTokensAndSignOut) {
    nlohmann::json reply;
    ASSERT_EQ(send(Request{}, &reply), 0);
    EXPECT_EQ(reply["data"]["countdown"], 60);
    // The 60 second countdown from the first request is still running for this number.
    EXPECT_EQ(send(Request{}), DevAccountService::codeTooSoon);
    std::string code = service->lastCode("13800001234");
    ASSERT_EQ(code.size(), 6u);
    // The log shows the number with its middle digits masked. Reading the last entry also relies
    // on the refused request above adding no line after the one with the code.
    EXPECT_NE(log.back().find("138****1234: " + code), std::string::npos);

    game::DeviceInfo d;
    Request login;
    login.path = "/api/usersys/phoneLogin";
    // Seven characters can never equal a code just checked to have six, so this try is wrong
    // whatever was issued. The sign-in after it shows that a wrong try does not use up the code.
    login.body = {{"common_params", game::AccountProtocol::commonParams(d)}, {"phone_number", "13800001234"}, {"verify_code", "000000x"}};
    EXPECT_EQ(send(login), DevAccountService::wrongCode);
    login.body["verify_code"] = code;
    ASSERT_EQ(send(login, &reply), 0);
    std::string token = reply["data"]["token"];
    EXPECT_EQ(reply["data"]["status"], 2);
    EXPECT_EQ(send(login), DevAccountService::wrongCode);  // a code is good once

    Request beat;
    beat.path = "/api/report/heartbeat";
    // `reply` still holds the accepted sign-in, because the repeated one was sent without a reply
    // pointer.
    beat.body = {{"openid", reply["data"]["openid"]}, {"user_type", 0}};
    beat.token = token;
    EXPECT_EQ(send(beat), 0);
    // The token is still good and the changed body is signed again, so only the mismatch between
    // token and openid is left to refuse.
    beat.body["openid"] = "someone else";
    EXPECT_EQ(send(beat), DevAccountService::wrongAccount);

    Request out;
    out.path = "/api/usersys/signOut";
    out.body = {{"openid", reply["data"]["openid"]}};
    out.token = token;
    EXPECT_EQ(send(out), 0);
    // The first sign-out ended the token, so the identical request now stops at the token check.
    EXPECT_EQ(send(out), DevAccountService::badToken);
}

// Scripted replies are used up in the order they were added, one for each request, before normal
// handling resumes. The second and third entries name no path and still answer these requests.
TEST_F(DevService, ScriptedReplies) {
    std::vector<ScriptedReply> replies;
    std::string why;
    ASSERT_TRUE(DevAccountService::loadScript(
        R"([{"path":"/api/usersys/getVerifyCode","status":503,"body":"busy"},{"body":{"code":42}},{"drop":true}])", replies, &why))
        << why;
    ASSERT_EQ(replies.size(), 3u);
    // A body given as a JSON object is stored as its compact text, while one given as a string,
    // such as "busy", is sent as it is.
    EXPECT_EQ(replies[1].body, R"({"code":42})");
    for (auto& r : replies) service->script(r);
    int status = 0;
    EXPECT_EQ(send(Request{}, nullptr, &status), -1);
    EXPECT_EQ(status, 503);
    EXPECT_EQ(send(Request{}), 42);
    EXPECT_EQ(send(Request{}), -2);  // the connection closes before the body
    // Also shows that the scripted requests issued no code: otherwise this one, for the same
    // number, would get codeTooSoon.
    EXPECT_EQ(send(Request{}), 0);   // scripts used up: normal handling again

    // The script must be an array, and its entries must be objects.
    EXPECT_FALSE(DevAccountService::loadScript("{}", replies, &why));
    EXPECT_FALSE(DevAccountService::loadScript("[1]", replies, &why));
    std::string optionFault;
    Options bad;
    bad.appId = "short";
    // The secret is valid, so the fault text can only be about the application id. Below, the id
    // is made valid in turn, which leaves the fixed code as the one thing to refuse.
    bad.appSecret = kSecret;
    EXPECT_FALSE(DevAccountService::checkOptions(bad, &optionFault));
    EXPECT_NE(optionFault.find("--appid"), std::string::npos);
    bad.appId = kAppId;
    // A letter among the digits, a leading space, and a code of 13 digits.
    for (const char* code : {"12a456", " 123", "1234567890123"}) {
        bad.fixedCode = code;
        EXPECT_FALSE(DevAccountService::checkOptions(bad, &optionFault)) << code;
        EXPECT_NE(optionFault.find("--fixed-code"), std::string::npos);
    }
}

TEST(DevServiceFixedCode, EveryCodeIssuedIsTheFixedOne) {
    Options o;
    o.appId = kAppId;
    o.appSecret = kSecret;
    o.fixedCode = "246810";
    // No waiting time between codes: the first phone number comes up again as the third and must
    // not be refused as too soon.
    o.codeCountdown = 0;
    ASSERT_TRUE(DevAccountService::checkOptions(o, nullptr));
    DevAccountService service(o);
    service.setLogger([](const std::string&) {});
    ASSERT_TRUE(service.start());
    httplib::Client c("127.0.0.1", service.port());
    for (const char* phone : {"13800001234", "13900005678", "13800001234"}) {
        nlohmann::json body = {{"phone_number", phone}, {"scene", 0}};
        // The same text must go into the header and the signature. Reading the clock twice could
        // give two different seconds and a bad signature.
        std::string ts = std::to_string(std::time(nullptr));
        httplib::Headers h = {{"QP-Appid", kAppId}, {"QP-Timestamp", ts},
                              {"QP-Sign", game::AccountProtocol::GetMD5Sign(body, kAppId, kSecret, ts)}};
        auto res = c.Post("/api/usersys/getVerifyCode", h, game::AccountProtocol::writeBody(body), "application/json");
        ASSERT_TRUE(res);
        EXPECT_EQ(nlohmann::json::parse(res->body)["code"], 0) << res->body;
        EXPECT_EQ(service.lastCode(phone), "246810");
    }
}

}  // namespace
}  // namespace devaccount

namespace devaccount {
namespace {

// Bodies that would crash the service if it walked them before checking who sent them.
TEST_F(DevService, DeepBodiesAreRefusedBeforeAnythingIsBuilt) {
    // One request is sent again with other bodies and signatures, and each step gets one check
    // further than the one before.
    Request r;
    int status = 0;
    r.rawBody = std::string(100000, '[') + std::string(100000, ']');  // 200 KB: past the body cap
    r.sign = "not a signature";
    send(r, nullptr, &status);
    EXPECT_EQ(status, 413);
    // 60,000 bytes pass the cap. The answer badSign rather than notJson shows that a signature of
    // the wrong form is refused before the nesting is looked at.
    r.rawBody = std::string(30000, '[') + std::string(30000, ']');  // under the cap, far too deep
    EXPECT_EQ(send(r), DevAccountService::badSign);
    // Has the right form but is not the right signature, so notJson here means that the depth is
    // checked before the signature is compared.
    r.sign = std::string(32, 'a');  // the form of a signature: the depth is checked before parsing
    EXPECT_EQ(send(r), DevAccountService::notJson);
    // The outer object and the 10,000 inner ones are closed by 10,001 braces, so this is
    // well-formed JSON and only its depth can make it notJson.
    std::string deepObject = R"({"phone_number":"13800001234","scene":0,"x":)";
    for (int i = 0; i < 10000; ++i) deepObject += R"({"a":)";
    r.rawBody = deepObject + "1" + std::string(10001, '}');
    EXPECT_EQ(send(r), DevAccountService::notJson);
    EXPECT_EQ(send(Request{}), DevAccountService::ok);  // still serving

    // The same through the in-process handler.
    auto a = service->respond("/api/usersys/getVerifyCode",
                              {{"content-type", "application/json"}, {"qp-appid", kAppId},
                               {"qp-timestamp", std::to_string(std::time(nullptr))}, {"qp-sign", std::string(32, 'b')}},
                              std::string(30000, '{'));
    // This refusal travels in the envelope under HTTP 200, unlike a body past the cap, which is
    // answered with status 413.
    EXPECT_EQ(a.status, 200);
    EXPECT_EQ(nlohmann::json::parse(a.body, nullptr, false).value("code", -1), DevAccountService::notJson);
}

TEST_F(DevService, BodyCapAndIdleConnections) {
    Request big;
    // The digits alone fill the cap, and the JSON around them takes the body past it.
    big.rawBody = "{\"phone_number\":\"" + std::string(DevAccountService::kMaxBodyBytes, '1') + "\",\"scene\":0}";
    int status = 0;
    send(big, nullptr, &status);
    EXPECT_EQ(status, 413);

    // Connections that never send a request: others are served at once, and the idle ones are
    // closed by the service.
    std::vector<int> idle;
    for (int i = 0; i < 50; ++i) {
        int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(service->port()));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(::connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        idle.push_back(s);
    }
    // The steady clock does not jump when the system time is set, so the limit measures just how
    // long one request takes while 50 idle connections are open.
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(send(Request{}), DevAccountService::ok);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    // Without a receive timeout, a service that kept the connection open would hang the test.
    // After 4 seconds recv() gives -1 and the check fails; 0 means that the other side closed in
    // order.
    timeval wait{4, 0};
    ::setsockopt(idle[0], SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    char byte = 0;
    EXPECT_EQ(::recv(idle[0], &byte, 1, 0), 0) << "the idle connection was not closed";
    for (auto s : idle) ::close(s);
}

}  // namespace
}  // namespace devaccount
