/*
 * Flattens a request body into key=value pairs together with the application id, secret and time
 * stamp, sorts them by key and hashes the joined text with MD5. The signature is built on the
 * canonical text, whose values come from asText and whose key order comes from units. Nothing is
 * kept between calls, so equal arguments give equal signatures.
 */
#include "tools/dev-account-service/DevSigner.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace devaccount {

namespace {

// UTF-16 code units of a UTF-8 key, for ordinal ordering.
std::u16string units(const std::string& s) {
    std::u16string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        uint32_t cp = c;
        size_t len = 1;
        // A sequence cut off by the end of the string fails its length test, and its lead byte
        // then passes through as a single unit, so nothing past the end is read.
        if (c >= 0xF0 && i + 3 < s.size()) {
            cp = ((c & 0x07u) << 18) | ((s[i + 1] & 0x3Fu) << 12) | ((s[i + 2] & 0x3Fu) << 6) | (s[i + 3] & 0x3Fu);
            len = 4;
        } else if (c >= 0xE0 && i + 2 < s.size()) {
            cp = ((c & 0x0Fu) << 12) | ((s[i + 1] & 0x3Fu) << 6) | (s[i + 2] & 0x3Fu);
            len = 3;
        } else if (c >= 0xC0 && i + 1 < s.size()) {
            cp = ((c & 0x1Fu) << 6) | (s[i + 1] & 0x3Fu);
            len = 2;
        }
        i += len;
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600 here and becomes the pair D83D DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 | (cp >> 10));
            out += static_cast<char16_t>(0xDC00 | (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string asText(const nlohmann::json& v) {
    switch (v.type()) {
        case nlohmann::json::value_t::string: return v.get<std::string>();
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return v.dump();
        // A null still takes part in the signature, as a key with nothing after the equals sign.
        case nlohmann::json::value_t::null: return "";
        default: return v.dump();
    }
}

}  // namespace

std::string DevSigner::canonical(const nlohmann::json& body, const std::string& appId, const std::string& appSecret,
                                 const std::string& timestamp) {
    // Last write wins, in the client's order: the body, the three added pairs, then the
    // pairs of one level of nested objects.
    std::vector<std::pair<std::string, std::string>> pairs;
    auto put = [&pairs](const std::string& k, std::string v) {
        for (auto& p : pairs)
            if (p.first == k) {
                p.second = std::move(v);
                return;
            }
        pairs.emplace_back(k, std::move(v));
    };
    for (auto& [k, v] : body.items())
        if (!v.is_object()) put(k, asText(v));
    put("appid", appId);
    put("appsecret", appSecret);
    put("timestamp", timestamp);
    // Nested pairs come last, so they replace top-level and added pairs of the same name. The
    // outer key itself is not signed: {"b":1,"a":{"c":"x"}} gives b=1 and c=x.
    for (auto& [k, v] : body.items())
        if (v.is_object())
            for (auto& [nk, nv] : v.items()) put(nk, asText(nv));
    // Plain byte order would differ for some keys: U+1F600 sorts before U+FF5E as UTF-16 but after
    // it as UTF-8.
    std::stable_sort(pairs.begin(), pairs.end(), [](auto& a, auto& b) { return units(a.first) < units(b.first); });
    std::string out;
    for (size_t i = 0; i < pairs.size(); ++i) {
        if (i) out += "&";
        out += pairs[i].first + "=" + pairs[i].second;
    }
    return out;
}

std::string DevSigner::sign(const nlohmann::json& body, const std::string& appId, const std::string& appSecret,
                            const std::string& timestamp) {
    std::string text = canonical(body, appId, appSecret, timestamp);
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    unsigned char digest[16];
    unsigned int n = 0;
    EVP_DigestInit_ex(ctx, EVP_md5(), nullptr);
    EVP_DigestUpdate(ctx, text.data(), text.size());
    EVP_DigestFinal_ex(ctx, digest, &n);
    EVP_MD_CTX_free(ctx);
    char hex[33];
    // Each write ends in a terminator that the next one overwrites; the last fills hex[32].
    for (unsigned i = 0; i < 16; ++i) std::snprintf(hex + 2 * i, 3, "%02x", digest[i]);
    return std::string(hex, 32);
}

}  // namespace devaccount
