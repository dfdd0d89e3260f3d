/*
 * Turns a reply body into a typed AccountReply or rejects it as a whole. Depth and syntax are
 * checked first, then the envelope, then the requested members of "data", each through
 * readField(). The first fault ends the work and the half-filled reply is dropped, so a caller
 * never sees part of a malformed one.
 */
#include "game/account/AccountReply.h"

#include "engine/io/JsonDepth.h"
#include "game/account/AccountProtocol.h"
#include "game/account/QUtils.h"

namespace game {

namespace {

// A missing key is no fault: it returns true and leaves `into` unset. Only a key that is present
// with the wrong type fails.
template <class T>
bool readField(const QTable& data, const char* key, std::optional<T>& into, std::string& error) {
    auto it = data.find(key);
    if (it == data.end()) return true;
    if (!QUtils::holds<T>(*it)) {
        error = std::string("\"") + key + "\" is not " + (std::is_same_v<T, std::string> ? "a text" : "a 32-bit integer");
        return false;
    }
    into = it->template get<T>();
    return true;
}

}  // namespace

std::optional<AccountReply> AccountReply::parse(std::string_view body, unsigned fields, std::string* error) {
    std::string why;
    auto fail = [&]() -> std::optional<AccountReply> {
        if (error) *error = why;
        return std::nullopt;
    };
    // Measured on the raw text, before a tree is built from it.
    if (engine::jsonDepth(body, engine::kMaxJsonDepth) > engine::kMaxJsonDepth) {
        why = "the body nests more than " + std::to_string(engine::kMaxJsonDepth) + " deep";
        return fail();
    }
    auto json = QTable::parse(body, nullptr, false);
    if (json.is_discarded()) {
        why = "the body is not JSON";
        return fail();
    }
    AccountReply r;
    if (json.is_null()) return r;
    if (!json.is_object()) {
        why = "the body is not a JSON object";
        return fail();
    }
    std::optional<int32_t> code;
    std::optional<std::string> msg;
    if (!readField(json, "code", code, why) || !readField(json, "msg", msg, why)) return fail();
    r.code = code.value_or(0);
    r.msg = msg.value_or("");
    // With no fields asked for, "data" is not looked at, so its type cannot make the reply
    // malformed.
    if (fields == 0) return r;

    auto data = json.find("data");
    // This still succeeds with every data field unset, so callers must test each optional before
    // use.
    if (data == json.end() || data->is_null()) return r;
    if (!data->is_object()) {
        why = "\"data\" is not an object";
        return fail();
    }
    // Each row ties a bit to its JSON key and the member it fills; a new field needs a bit, a
    // member and a row. With fields = status | refuse_code (8 + 16 = 24), the uid row gives 24 & 2
    // = 0 and is skipped, even if its value has the wrong type.
    struct TextField { Field f; const char* key; std::optional<std::string> AccountReply::*member; };
    struct IntField { Field f; const char* key; std::optional<int32_t> AccountReply::*member; };
    static const TextField texts[] = {{openid, "openid", &AccountReply::openidValue},
                                      {uid, "uid", &AccountReply::uidValue},
                                      {token, "token", &AccountReply::tokenValue},
                                      {refuse_msg, "refuse_msg", &AccountReply::refuseMsgValue}};
    static const IntField ints[] = {{status, "status", &AccountReply::statusValue},
                                    {refuse_code, "refuse_code", &AccountReply::refuseCodeValue},
                                    {surplus_play_time, "surplus_play_time", &AccountReply::surplusPlayTimeValue},
                                    {countdown, "countdown", &AccountReply::countdownValue}};
    for (auto& t : texts)
        if ((fields & t.f) && !readField(*data, t.key, r.*(t.member), why)) return fail();
    for (auto& i : ints)
        if ((fields & i.f) && !readField(*data, i.key, r.*(i.member), why)) return fail();
    // tokenValue is set only when the token bit was asked for. An empty token also fails here.
    if (r.tokenValue && !AccountProtocol::isValidToken(*r.tokenValue)) {
        why = "\"token\" is not printable ASCII without blanks";
        return fail();
    }
    return r;
}

}  // namespace game
