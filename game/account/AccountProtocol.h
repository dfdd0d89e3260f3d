#pragma once
// The wire form of the account and anti-addiction service: the seven paths, the request
// headers, the request signature, the time stamp, the form of a sign-in token, what counts as a
// failed transfer and how a reply is written to the log. Pure functions; the client that sends
// and applies requests is NetworkManager.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/net/Http.h"
#include "game/account/QUtils.h"

namespace game {

struct DeviceInfo;

class AccountProtocol {
public:
    AccountProtocol() = delete;

    static constexpr const char* API_GET_VERIFY_CODE = "/api/usersys/getVerifyCode";
    static constexpr const char* API_PHONE_LOGIN = "/api/usersys/phoneLogin";
    static constexpr const char* API_TOKEN_LOGIN = "/api/usersys/tokenLogin";
    static constexpr const char* API_HEART_BEAT = "/api/report/heartbeat";
    static constexpr const char* API_SIGN_OUT = "/api/usersys/signOut";
    static constexpr const char* API_ID_VERIFY = "/api/antiAddiction/verify";
    static constexpr const char* API_ID_QUERY = "/api/antiAddiction/query";

    // Appended to the error text of a failed transfer that was a network error.
    static constexpr const char* kCheckNetwork = "\r\n\r\n请检查网络";

    // The common parameters the two sign-in requests carry under "common_params".
    static QTable commonParams(const DeviceInfo& device);
    // The body as JSON text: compact, pure ASCII (other characters as \u escapes).
    static std::string writeBody(const QTable& body);

    // Unix seconds of `time`, cut toward zero.
    static int64_t TimeToTimeStamp(std::chrono::system_clock::time_point time);
    // The time stamp text of now.
    static std::string GetTimeStamp();

    // The text that is signed: the body's pairs with appid, appsecret and timestamp added, one
    // level of nested tables flattened, sorted by key in UTF-16 order, joined as k=v&k=v.
    // It holds the secret: never log it.
    static std::string signingText(const QTable& data, std::string_view appId, std::string_view appSecret,
                                   std::string_view timestamp);
    // 32 lower-case hexadecimal digits of the MD5 of `text`.
    static std::string md5Hex(std::string_view text);
    // The request signature: md5Hex(signingText(...)).
    static std::string GetMD5Sign(const QTable& data, std::string_view appId, std::string_view appSecret,
                                  std::string_view timestamp);

    // The request headers in their order; "QP-Token" only when `token` is given.
    static std::vector<std::pair<std::string, std::string>> headers(const std::string& sign, const std::string& appId,
                                                                    const std::string* token,
                                                                    const std::string& timestamp);

    // A sign-in token is non-empty printable ASCII without blanks (it travels in a header).
    static bool isValidToken(std::string_view token);
    // `text` with every broken UTF-8 sequence replaced by U+FFFD, so the body and the signature
    // carry the same characters.
    static std::string cleanUtf8(std::string_view text);

    // The message of a failed transfer ("Error: " + the client's error text, with the network
    // suffix for a network error when `networkSuffix`), or nothing when the transfer succeeded.
    static std::optional<std::string> transferFailure(const engine::HttpResponse& response, bool networkSuffix);
    // The "Received: " log line of a reply body, with every "token" value left out.
    static std::string receivedLogLine(std::string_view body);
};

}  // namespace game
