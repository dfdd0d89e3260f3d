/*
 * Gives requests their wire form and judges what comes back, without sending anything itself. A
 * request's table becomes the body through writeBody() and, separately, the signature through
 * signingText() and md5Hex(); headers() then carries that signature beside the app id and time
 * stamp. When the transfer ends, transferFailure() decides whether it failed and receivedLogLine()
 * makes its body fit for the log. No state is kept between calls.
 */
#include "game/account/AccountProtocol.h"

#include <openssl/evp.h>

#include <algorithm>
#include <ctime>
#include <map>

#include "engine/io/JsonDepth.h"
#include "engine/io/JsonWriter.h"
#include "game/account/DeviceInfo.h"
#include "engine/core/Utf8.h"

namespace game {

namespace {

// A signed value as text: texts as they are, integers in decimal, a missing value as "".
std::string valueText(const QTable& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return v.dump();
    if (v.is_null()) return "";
    // Other kinds, such as booleans, go through the same writer as the body, so both show the same
    // text.
    return engine::toCompactJson(v);
}

// Recurses once per nesting level, so receivedLogLine() limits the depth before calling it. A
// "token" value is replaced whole, whatever its type.
void redactTokens(nlohmann::json& v) {
    if (v.is_object()) {
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (it.key() == "token") *it = "(left out)";
            else redactTokens(*it);
        }
    } else if (v.is_array()) {
        for (auto& e : v) redactTokens(e);
    }
}

}  // namespace

QTable AccountProtocol::commonParams(const DeviceInfo& d) {
    QTable t = QTable::object();
    // Empty fields still count: once signingText() flattens this table, they add "app_account="
    // and "app_role_id=" to the signed text.
    t["app_account"] = "";
    t["app_role_id"] = "";
    t["app_version"] = d.app_version;
    t["carrier"] = d.carrier;
    t["device_id"] = d.device_id;
    t["device_model"] = d.device_model;
    t["manufacturer"] = d.manufacturer;
    t["network_type"] = d.network_type;
    t["os"] = d.os;
    t["os_version"] = d.os_version;
    t["screen_height"] = d.screen_height;
    t["screen_width"] = d.screen_width;
    t["channel_id"] = "0";
    return t;
}

std::string AccountProtocol::writeBody(const QTable& body) { return engine::toCompactJson(body); }

int64_t AccountProtocol::TimeToTimeStamp(std::chrono::system_clock::time_point time) {
    return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

std::string AccountProtocol::GetTimeStamp() { return std::to_string(TimeToTimeStamp(std::chrono::system_clock::now())); }

// Fills the map in three passes, a later one overwriting an equal key: plain top-level values, the
// three added pairs, then the members of nested tables. A nested table's own name is not signed:
// {"b":1,"a":{"c":"x"}} gives the keys appid, appsecret, b, c, timestamp in that order.
std::string AccountProtocol::signingText(const QTable& data, std::string_view appId, std::string_view appSecret,
                                         std::string_view timestamp) {
    std::map<std::string, std::string> pairs;  // keyed by UTF-8; sorted below by UTF-16
    if (data.is_object())
        for (auto it = data.begin(); it != data.end(); ++it)
            if (!QUtils::GetTable(data, it.key())) pairs[it.key()] = valueText(*it);
    pairs["appid"] = appId;
    pairs["appsecret"] = appSecret;
    pairs["timestamp"] = timestamp;
    if (data.is_object())
        for (auto it = data.begin(); it != data.end(); ++it)
            if (auto nested = QUtils::GetTable(data, it.key()))
                for (auto n = nested->begin(); n != nested->end(); ++n) pairs[n.key()] = valueText(*n);

    // UTF-8 and UTF-16 order differ above U+FFFF: surrogates start at D800 and sort before U+E000,
    // while the UTF-8 bytes sort after it. The pointers stay good because pairs no longer changes.
    std::vector<std::pair<std::u16string, const std::pair<const std::string, std::string>*>> sorted;
    for (auto& p : pairs) sorted.emplace_back(engine::utf8::toUtf16(p.first), &p);
    std::sort(sorted.begin(), sorted.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::string text;
    for (auto& [key16, p] : sorted) {
        if (!text.empty()) text += '&';
        text += p->first;
        text += '=';
        text += p->second;
    }
    return text;
}

std::string AccountProtocol::md5Hex(std::string_view text) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    // EVP_Digest returns 1 on success; on failure the caller gets an empty text instead of 32
    // digits.
    if (EVP_Digest(text.data(), text.size(), md, &len, EVP_md5(), nullptr) != 1) return {};
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned i = 0; i < len; ++i) {
        out += hex[md[i] >> 4];
        out += hex[md[i] & 15];
    }
    return out;
}

// Pass the same timestamp to headers(). A second GetTimeStamp() call may fall in the next second,
// and the stamp sent would then differ from the one signed.
std::string AccountProtocol::GetMD5Sign(const QTable& data, std::string_view appId, std::string_view appSecret,
                                        std::string_view timestamp) {
    return md5Hex(signingText(data, appId, appSecret, timestamp));
}

std::vector<std::pair<std::string, std::string>> AccountProtocol::headers(const std::string& sign,
                                                                          const std::string& appId,
                                                                          const std::string* token,
                                                                          const std::string& timestamp) {
    std::vector<std::pair<std::string, std::string>> h;
    h.emplace_back("Content-Type", "application/json");
    h.emplace_back("QP-Sign", sign);
    h.emplace_back("QP-Appid", appId);
    if (token) h.emplace_back("QP-Token", *token);
    h.emplace_back("QP-Timestamp", timestamp);
    return h;
}

bool AccountProtocol::isValidToken(std::string_view token) {
    // Codes 33 to 126 pass. Bytes from 0x80 up fail whether char is signed (negative) or unsigned
    // (above 126), and line breaks fail too, so a token cannot split its header.
    return !token.empty() && token.size() <= 4096 &&
           std::all_of(token.begin(), token.end(), [](char c) { return c > 32 && c < 127; });
}

std::string AccountProtocol::cleanUtf8(std::string_view text) { return engine::utf8::clean(text); }

std::optional<std::string> AccountProtocol::transferFailure(const engine::HttpResponse& r, bool networkSuffix) {
    using K = engine::HttpErrorKind;
    if (r.errorKind != K::none) {
        bool network = r.errorKind == K::connection || r.errorKind == K::timeout || r.errorKind == K::protocol;
        std::string msg = "Error: " + r.error;
        if (network && networkSuffix) msg += kCheckNetwork;
        return msg;
    }
    if (r.status >= 400) return "Error: HTTP " + std::to_string(r.status);
    // What remains is below 400: 200, 204 and 0 count as success, while a 302, for example, fails
    // with no detail after "Error: ".
    if (r.status != 200 && r.status != 204 && r.status != 0) return std::string("Error: ");
    return std::nullopt;
}

std::string AccountProtocol::receivedLogLine(std::string_view body) {
    if (QUtils::IsNullOrWhiteSpace(body)) return "Received: " + std::string(body);
    if (engine::jsonDepth(body, engine::kMaxJsonDepth) > engine::kMaxJsonDepth)
        return "Received: (" + std::to_string(body.size()) + " bytes, nested too deeply)";
    auto json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded()) return "Received: (" + std::to_string(body.size()) + " bytes, not JSON)";
    redactTokens(json);
    // The replace handler keeps dump() from throwing on invalid UTF-8.
    return "Received: " + json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace game
