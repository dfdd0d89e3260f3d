#pragma once
// One reply of the account service, read whole and type-checked before anything of it is
// applied: the envelope ("code", "msg", "data") and the data fields the operation reads. A body
// that is not JSON, or any read field of the wrong type, makes the whole reply malformed.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct AccountReply {
    // The data fields an operation reads, as a bit set.
    enum Field : unsigned {
        openid = 1u << 0,
        uid = 1u << 1,
        token = 1u << 2,
        status = 1u << 3,
        refuse_code = 1u << 4,
        refuse_msg = 1u << 5,
        surplus_play_time = 1u << 6,
        countdown = 1u << 7,
    };
    static constexpr unsigned kCodeFields = countdown;
    static constexpr unsigned kSignInFields = openid | uid | token | status | refuse_code | refuse_msg | surplus_play_time;
    static constexpr unsigned kIdentityFields = status | refuse_code | refuse_msg | surplus_play_time;

    int32_t code = 0;  // 0 accepted; absent counts as 0
    std::string msg;   // absent counts as ""
    std::optional<std::string> openidValue, uidValue, tokenValue, refuseMsgValue;
    std::optional<int32_t> statusValue, refuseCodeValue, surplusPlayTimeValue, countdownValue;

    // Reads a non-blank body, checking every envelope key and every field in `fields`; a JSON
    // null body is an empty reply with code 0. Nothing, with `error` saying why, when malformed.
    static std::optional<AccountReply> parse(std::string_view body, unsigned fields, std::string* error);
};

}  // namespace game
