#pragma once
// The development service's own check of a request signature, written apart from the game's
// client so that a fault in one is not mirrored by the other.
#include <string>

#include <nlohmann/json.hpp>

namespace devaccount {

class DevSigner {
public:
    // The expected "QP-Sign" of a parsed body object.
    static std::string sign(const nlohmann::json& body, const std::string& appId, const std::string& appSecret,
                            const std::string& timestamp);
    // The text that is hashed (for diagnosing a mismatch; it holds the secret).
    static std::string canonical(const nlohmann::json& body, const std::string& appId, const std::string& appSecret,
                                 const std::string& timestamp);
};

}  // namespace devaccount
