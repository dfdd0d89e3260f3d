// Fuzzes the development account service's request handler in process. The input is a request
// as text: the path on the first line, "Name: value" header lines, a blank line, the body. A
// signature or time stamp written as "*" is filled in correctly, so the fuzzer gets past the
// signature check into the operations.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/io/JsonDepth.h"
#include "tools/dev-account-service/DevAccountService.h"
#include "tools/dev-account-service/DevSigner.h"

namespace {

constexpr const char* kAppId = "FUZZAPP1";
constexpr const char* kSecret = "0123456789abcdef0123456789abcdef";

// A fresh service now and then, so accounts and codes made by earlier inputs do not pile up.
devaccount::DevAccountService& service() {
    static std::unique_ptr<devaccount::DevAccountService> s;
    static int uses = 0;
    if (!s || ++uses % 10000 == 0) {
        devaccount::Options o;
        o.appId = kAppId;
        o.appSecret = kSecret;
        s = std::make_unique<devaccount::DevAccountService>(o);
        s->setLogger([](const std::string&) {});
    }
    return *s;
}

std::string_view nextLine(std::string_view& text) {
    size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string path(nextLine(text));
    std::map<std::string, std::string> headers;
    while (!text.empty()) {
        std::string_view line = nextLine(text);
        if (line.empty()) break;
        size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
        headers[std::string(line.substr(0, colon))] = std::string(value);
    }
    std::string body(text);
    std::string timestamp = std::to_string(std::time(nullptr));
    for (auto& [name, value] : headers) {
        if (value != "*") continue;
        if (name == "QP-Timestamp") value = timestamp;
    }
    if (auto sign = headers.find("QP-Sign"); sign != headers.end() && sign->second == "*") {
        sign->second.clear();
        if (engine::jsonDepth(body, engine::kMaxJsonDepth) <= engine::kMaxJsonDepth) {
            auto parsed = nlohmann::json::parse(body, nullptr, false);
            auto ts = headers.find("QP-Timestamp");
            if (parsed.is_object() && ts != headers.end())
                sign->second = devaccount::DevSigner::sign(parsed, kAppId, kSecret, ts->second);
        }
    }
    auto answer = service().respond(path, headers, body);
    if (answer.status == 200 && !nlohmann::json::accept(answer.body)) std::abort();  // answered with no envelope
    return 0;
}
