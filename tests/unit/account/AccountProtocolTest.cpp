/*
 * Pins down the exact text the account client exchanges with its service, using fixed inputs and
 * no network. The request side is followed from the signing text and its MD5 to the JSON body and
 * the headers, with the timestamp that goes into both the signature and a header. The reply side
 * covers how a finished transfer is judged, what of a reply may be logged and which tokens are
 * accepted. A change in a single byte of the signed text gives another signature, so the
 * expectations compare whole strings.
 */
#include "game/account/AccountProtocol.h"

#include <gtest/gtest.h>

#include "game/account/DeviceInfo.h"

namespace game {
namespace {

constexpr const char* kAppId = "TESTAPP1";
constexpr const char* kSecret = "0123456789abcdef0123456789abcdef";

TEST(AccountProtocol, SignatureKnownAnswers) {
    // The identity query signs only the three added pairs.
    EXPECT_EQ(AccountProtocol::GetMD5Sign(QTable::object(), kAppId, kSecret, "1700000000"),
              "b64b9657ba9e9362adc01ce5620053ca");
    // The number 0 is signed as the plain text "0", and the added pairs are sorted in among the
    // body's own: openid lands between appsecret and timestamp.
    QTable heartbeat = {{"openid", "o1"}, {"user_type", 0}};
    EXPECT_EQ(AccountProtocol::signingText(heartbeat, kAppId, kSecret, "1700000000"),
              "appid=TESTAPP1&appsecret=0123456789abcdef0123456789abcdef&openid=o1&timestamp=1700000000&user_type=0");
    // This is the digest of the text checked just above, so if this line alone fails, the hashing
    // has changed and not the joining.
    EXPECT_EQ(AccountProtocol::GetMD5Sign(heartbeat, kAppId, kSecret, "1700000000"), "be5340cdab5367176751341a3345e3c6");
}

TEST(AccountProtocol, SigningFlattensOneLevelAndSortsByUtf16) {
    DeviceInfo d;
    d.app_version = "0.1.0";
    d.device_id = "dev";
    d.os = "Linux";
    d.screen_height = 1080;
    d.screen_width = 1920;
    // The keys inside common_params are signed as if they stood at the top level, while the name
    // common_params itself disappears. Empty values stay in as "key=". Sorting is by code, so
    // app_version comes before appid, because '_' (0x5F) is less than 'i' (0x69).
    QTable body = {{"common_params", AccountProtocol::commonParams(d)},
                   {"phone_number", "13800001234"},
                   {"verify_code", "123456"}};
    std::string text = AccountProtocol::signingText(body, kAppId, kSecret, "1700000000");
    EXPECT_EQ(text,
              "app_account=&app_role_id=&app_version=0.1.0&appid=TESTAPP1&appsecret=0123456789abcdef0123456789abcdef"
              "&carrier=&channel_id=0&device_id=dev&device_model=&manufacturer=&network_type=&os=Linux&os_version="
              "&phone_number=13800001234&screen_height=1080&screen_width=1920&timestamp=1700000000&verify_code=123456");
    EXPECT_EQ(text.find("common_params"), std::string::npos);

    // Texts are signed as they are, not escaped; a key sorts before every longer key it begins;
    // U+FF5E (a BMP character) sorts after a character beyond the BMP in UTF-16.
    QTable odd = {{"name", "张\"三"}, {"a", 1}, {"ab", 2}, {"\xEF\xBD\x9E", "x"}, {"\xF0\x9F\x98\x80", "y"}};
    // U+1F600 starts with the unit D83D in UTF-16, which is below FF5E, so it comes first. Sorting
    // the UTF-8 bytes would give the reverse, as EF is below F0.
    EXPECT_EQ(AccountProtocol::signingText(odd, "I", "S", "1"),
              "a=1&ab=2&appid=I&appsecret=S&name=张\"三&timestamp=1&\xF0\x9F\x98\x80=y&\xEF\xBD\x9E=x");
}

TEST(AccountProtocol, BodyIsCompactAsciiWithNumbersKept) {
    QTable body = {{"name", "张三\"\\\b\t\n\f\r/"}, {"scene", 0}};
    EXPECT_EQ(AccountProtocol::writeBody(body), R"({"name":"\u5F20\u4E09\"\\\b\t\n\f\r/","scene":0})");
    EXPECT_EQ(AccountProtocol::writeBody(QTable::object()), "{}");
    DeviceInfo d;
    d.screen_height = 720;
    std::string common = AccountProtocol::writeBody(AccountProtocol::commonParams(d));
    // Screen sizes are written as numbers even when left at 0, while channel_id is the text "0";
    // the two forms must not be mixed up.
    EXPECT_NE(common.find(R"("screen_height":720)"), std::string::npos);
    EXPECT_NE(common.find(R"("screen_width":0)"), std::string::npos);
    EXPECT_NE(common.find(R"("channel_id":"0")"), std::string::npos);
    // A broken byte typed in becomes U+FFFD in both the body and the signed text.
    EXPECT_EQ(AccountProtocol::cleanUtf8("a\xFF" "b"), "a\xEF\xBF\xBD" "b");
}

TEST(AccountProtocol, HeadersInOrder) {
    std::string token = "tok";
    auto h = AccountProtocol::headers("sig", kAppId, &token, "1700000000");
    std::vector<std::pair<std::string, std::string>> want = {
        {"Content-Type", "application/json"}, {"QP-Sign", "sig"}, {"QP-Appid", kAppId}, {"QP-Token", "tok"},
        {"QP-Timestamp", "1700000000"}};
    EXPECT_EQ(h, want);
    // A null token leaves the QP-Token header out altogether instead of sending it empty, which
    // makes four headers instead of five.
    EXPECT_EQ(AccountProtocol::headers("sig", kAppId, nullptr, "1").size(), 4u);
}

TEST(AccountProtocol, TimeStampIsUnixSecondsCutTowardZero) {
    using namespace std::chrono;
    EXPECT_EQ(AccountProtocol::TimeToTimeStamp(system_clock::time_point(milliseconds(1700000000999))), 1700000000);
    // Half a second before the epoch gives 0; rounding down would give -1.
    EXPECT_EQ(AccountProtocol::TimeToTimeStamp(system_clock::time_point(milliseconds(-500))), 0);
    auto now = AccountProtocol::TimeToTimeStamp(system_clock::now());
    // The two clock readings may fall on either side of a second's change, hence the tolerance of
    // 1.
    EXPECT_NEAR(std::stoll(AccountProtocol::GetTimeStamp()), now, 1);
}

// An error kind is decisive even with status 200, as the partial reply shows. Without one, 200,
// 204 and 0 pass, and other codes fail, including 201; the code is named for 404 and 500 but not
// for 201 or 302. The network hint is added only for connection, timeout and protocol errors, and
// only when the operation asks for it.
TEST(AccountProtocol, TransferFailureClassification) {
    using K = engine::HttpErrorKind;
    struct Case {
        long status;
        K kind;
        const char* error;
        bool suffix;  // the operation appends the network suffix (every one but the heartbeat)
        // Without a value the transfer counts as successful; otherwise this is the whole message
        // expected.
        std::optional<std::string> message;
    } cases[] = {
        {200, K::none, "", true, std::nullopt},
        {204, K::none, "", true, std::nullopt},
        {0, K::none, "", true, std::nullopt},
        {201, K::none, "", true, "Error: "},
        {302, K::none, "", true, "Error: "},
        {404, K::none, "", true, "Error: HTTP 404"},
        {500, K::none, "", true, "Error: HTTP 500"},
        {0, K::connection, "connection refused", true, "Error: connection refused\r\n\r\n请检查网络"},
        {0, K::connection, "connection refused", false, "Error: connection refused"},
        {0, K::timeout, "timed out", true, "Error: timed out\r\n\r\n请检查网络"},
        {200, K::protocol, "partial reply", true, "Error: partial reply\r\n\r\n请检查网络"},
        {200, K::tooLarge, "reply too large", true, "Error: reply too large"},
        {0, K::shutdown, "shut down", true, "Error: shut down"},
    };
    for (auto& c : cases) {
        engine::HttpResponse r;
        r.status = c.status;
        r.errorKind = c.kind;
        r.error = c.error;
        EXPECT_EQ(AccountProtocol::transferFailure(r, c.suffix), c.message) << c.status << " " << c.error;
    }
}

// The token's value must vanish from the line while the rest of the reply stays readable. In the
// last check the JSON escape \n decodes to a real line break, which must not reach the log as one.
TEST(AccountProtocol, ReceivedLineLeavesOutTokens) {
    std::string line = AccountProtocol::receivedLogLine(
        R"({"code":0,"msg":"登录成功","data":{"openid":"o1","token":"secret-token-1"}})");
    EXPECT_EQ(line.find("secret-token-1"), std::string::npos);
    EXPECT_NE(line.find("Received: "), std::string::npos);
    EXPECT_NE(line.find("登录成功"), std::string::npos);
    EXPECT_NE(line.find("\"openid\":\"o1\""), std::string::npos);
    // A body that does not parse cannot be searched for a token, so it is not written.
    EXPECT_EQ(AccountProtocol::receivedLogLine(R"({"token":"secret-token-2")"), "Received: (25 bytes, not JSON)");
    // An empty body gives the bare prefix, not the "not JSON" note with a size of 0.
    EXPECT_EQ(AccountProtocol::receivedLogLine(""), "Received: ");
    // Line breaks in a message cannot start a forged log line.
    EXPECT_EQ(AccountProtocol::receivedLogLine("{\"msg\":\"a\\nb\"}").find('\n'), std::string::npos);
}

TEST(AccountProtocol, TokenForm) {
    EXPECT_TRUE(AccountProtocol::isValidToken("abc-DEF_123.~!"));
    // A token is sent as a header value, so a line break inside it could begin another header, as
    // in the QP-Appid sample. Spaces, control characters, DEL (0x7F), bytes beyond ASCII and the
    // empty text are refused as well.
    for (const char* bad : {"", "a b", "a\nb", "a\r\nQP-Appid: x", "a\tb", "\xE4\xB8\xAD", "a\x7F"})
        EXPECT_FALSE(AccountProtocol::isValidToken(bad)) << bad;
}

}  // namespace
}  // namespace game
