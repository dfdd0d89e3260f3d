// The account client's seven requests and the handling of their replies.
#include "engine/core/Log.h"
#include "engine/io/KeyValueStore.h"
#include "game/account/AccountReply.h"
#include "game/account/AccountSettings.h"
#include "game/account/DeviceInfo.h"
#include "game/account/NetworkManager.h"
#include "game/account/TAEventControl.h"
#include "game/account/UIManager.h"

namespace game {

namespace {

// Turns an operation's number into its path for the log line about a malformed reply. The table is
// indexed by position, so it must stay in the order of Operation's values, as must the fields
// table in onReply. Nothing checks the range, so op has to lie between 0 and 6.
const char* pathOf(int op) {
    static const char* const paths[] = {AccountProtocol::API_GET_VERIFY_CODE, AccountProtocol::API_PHONE_LOGIN,
                                        AccountProtocol::API_TOKEN_LOGIN,     AccountProtocol::API_HEART_BEAT,
                                        AccountProtocol::API_SIGN_OUT,        AccountProtocol::API_ID_VERIFY,
                                        AccountProtocol::API_ID_QUERY};
    return paths[op];
}

// Writes the token to the key-value store and saves at once. Consent is only ever set here, not
// removed, so storing an empty token on sign-out leaves an earlier consent in place.
void storeToken(const std::string& token, bool consent) {
    auto& store = engine::KeyValueStore::instance();
    store.setString(NetworkManager::kTokenKey, token);
    if (consent) store.setInt(NetworkManager::kPrivacyKey, 1);
    store.save();
}

}  // namespace

void NetworkManager::GetVerifyCode(const std::string& phoneNumber) { GetVerifyCodeRequest(phoneNumber); }

// Starting a sign-in lifts the offline mark that a refused heartbeat sets in applyHeartBeat. It is
// lifted before the request goes out, whatever the reply will be.
void NetworkManager::PhoneLogin(const std::string& phoneNumber, const std::string& verifyCode) {
    _isOffline = false;
    PhoneLoginRequest(phoneNumber, verifyCode);
}

void NetworkManager::TokenLogin(const std::string& tokenString) { TokenLogin(tokenString, {}); }

// askedBy is the flow to be told if this attempt fails. The one-argument form passes an empty ref,
// so tellTokenFailed then has nobody to call.
void NetworkManager::TokenLogin(const std::string& tokenString, engine::Ref<UIManager> askedBy) {
    _isOffline = false;
    TokenLoginRequest(tokenString, std::move(askedBy));
}

void NetworkManager::HeartBeat() { HeartBeatRequest(); }

void NetworkManager::SignOut() {
    _isOffline = false;
    SignOutRequest();
}

void NetworkManager::VerifyIdentity(const std::string& name, const std::string& idNumber) {
    VerifyIdentityRequest(name, idNumber);
}

void NetworkManager::QueryIdentity() { QueryIdentityRequest(); }

void NetworkManager::GetVerifyCodeRequest(const std::string& phoneNumber) {
    QTable body = QTable::object();
    body["phone_number"] = AccountProtocol::cleanUtf8(phoneNumber);
    body["scene"] = 0;
    send(API_GET_VERIFY_CODE, body, nullptr, {Operation::code});
}

void NetworkManager::PhoneLoginRequest(const std::string& phoneNumber, const std::string& verifyCode) {
    QTable body = QTable::object();
    body["common_params"] = AccountProtocol::commonParams(DeviceInfo::collect());
    body["phone_number"] = AccountProtocol::cleanUtf8(phoneNumber);
    body["verify_code"] = AccountProtocol::cleanUtf8(verifyCode);
    send(API_PHONE_LOGIN, body, nullptr, {Operation::phoneLogin});
}

void NetworkManager::TokenLoginRequest(const std::string& tokenString, engine::Ref<UIManager> askedBy) {
    // send() makes the same check but merely returns. Checking here as well lets the asker learn
    // of the failure, through a Sent made just for that call.
    if (!AccountProtocol::isValidToken(tokenString)) {
        engine::Log::warn("account: token sign-in not sent: no token of the token form");
        Sent none{Operation::tokenLogin};
        none.askedBy = askedBy;
        tellTokenFailed(none);
        return;
    }
    QTable body = QTable::object();
    body["common_params"] = AccountProtocol::commonParams(DeviceInfo::collect());
    Sent sent{Operation::tokenLogin};
    // Kept with the request because an accepted reply may carry no token of its own. applySignIn
    // then makes this one the current token.
    sent.tokenSent = tokenString;
    sent.askedBy = std::move(askedBy);
    send(API_TOKEN_LOGIN, body, &tokenString, sent);
}


void NetworkManager::HeartBeatRequest() {
    QTable body = QTable::object();
    body["openid"] = openId;
    body["user_type"] = 0;
    send(API_HEART_BEAT, body, &token, {Operation::heartbeat});
}

void NetworkManager::SignOutRequest() {
    QTable body = QTable::object();
    body["openid"] = openId;
    Sent sent{Operation::signOut};
    // Records which sign-in is being ended, so that applySignOut can tell whether the player has
    // signed in anew before the reply comes.
    sent.tokenSent = token;
    send(API_SIGN_OUT, body, &token, sent);
}

void NetworkManager::VerifyIdentityRequest(const std::string& name, const std::string& idNumber) {
    QTable body = QTable::object();
    body["name"] = AccountProtocol::cleanUtf8(name);
    body["id_num"] = AccountProtocol::cleanUtf8(idNumber);
    body["device_id"] = DeviceInfo::deviceId();
    send(API_ID_VERIFY, body, &token, {Operation::verify});
}

void NetworkManager::QueryIdentityRequest() { send(API_ID_QUERY, QTable::object(), &token, {Operation::query}); }

// Completes the Sent record, signs and posts the body, and routes the reply to onReply. Both early
// returns come before the waiting dialog and the counters are touched, so a request that was not
// sent leaves nothing for closeRequest to undo.
void NetworkManager::send(const char* path, const QTable& body, const std::string* qpToken, Sent sent) {
    const auto& settings = AccountSettings::current();
    if (!settings) return;  // offline: nothing is sent
    // A null qpToken marks a request made without a token, as for the verify code and the phone
    // sign-in, and skips this check.
    if (qpToken && !AccountProtocol::isValidToken(*qpToken)) {
        // A header must never carry a line break; the service would refuse an empty token anyway.
        engine::Log::warn(std::string("account: ") + path + " not sent: no token of the token form");
        return;
    }
    engine::HttpRequest req;
    req.url = settings->URL_SERVER + path;
    req.body = AccountProtocol::writeBody(body);
    // One timestamp feeds both the signature and the headers. Taking the time twice could give two
    // values, and the signature would no longer match the timestamp sent beside it.
    std::string timestamp = GetTimeStamp();
    req.headers = AccountProtocol::headers(GetMD5Sign(body, timestamp), settings->APPID, qpToken, timestamp);
    req.timeoutSeconds = requestTimeoutSeconds;
    sent.flow = UIManager::instance;
    // A heartbeat runs in the background, so it neither raises the waiting dialog here nor lowers
    // it in closeRequest.
    sent.counted = sent.op != Operation::heartbeat;
    if (sent.counted) ShowWaitingPop();
    if (sent.op == Operation::verify || sent.op == Operation::query) ++_identityOpen;
    if (sent.op == Operation::signOut) ++_signOutOpen;
    engine::Log::debug(std::string("account: request ") + path);
    // The callback holds a ref rather than this, so a reply that arrives after the client is gone
    // is dropped.
    auto self = ref<NetworkManager>();
    engine::Http::post(std::move(req), [self, sent](const engine::HttpResponse& response) {
        if (NetworkManager* client = self.get()) client->onReply(sent, response);
    });
}

// Undoes what send() counted. Its conditions must mirror those in send(), or the waiting dialog
// and the open counters drift apart.
void NetworkManager::closeRequest(const Sent& sent) {
    if (sent.counted) HideWaitingPop();
    if (sent.op == Operation::verify || sent.op == Operation::query) --_identityOpen;
    if (sent.op == Operation::signOut) --_signOutOpen;
}

// Does nothing for other operations, which lets onReply call it on each failure path without
// looking at the operation first.
void NetworkManager::tellTokenFailed(const Sent& sent) {
    if (sent.op != Operation::tokenLogin) return;
    if (UIManager* flow = sent.askedBy.get()) flow->tokenSignInFailed();
}

void NetworkManager::onReply(const Sent& sent, const engine::HttpResponse& response) {
    // Closing comes first so that each early return below still lowers the waiting dialog and the
    // counters.
    closeRequest(sent);
    bool heartbeat = sent.op == Operation::heartbeat;
    if (auto failure = AccountProtocol::transferFailure(response, !heartbeat)) {
        engine::Log::warn(*failure);
        createMessagePop(*failure);
        // Backdates the last heartbeat so that 30 remain until a full interval has passed. With an
        // interval of 300, for example, the timer is set to now - 270.
        if (heartbeat) _timerLastHeartBeat = now() - HEARTBEAT_INTERVAL + 30;
        tellTokenFailed(sent);
        return;
    }
    engine::Log::info(AccountProtocol::receivedLogLine(response.body));
    if (QUtils::IsNullOrWhiteSpace(response.body)) {
        tellTokenFailed(sent);  // nothing signed the player in
        return;
    }

    // The groups of reply fields handed to the parser, in the same order as the paths in pathOf.
    // The heartbeat and the sign-out name no group.
    static const unsigned fields[] = {AccountReply::kCodeFields,     AccountReply::kSignInFields,
                                      AccountReply::kSignInFields,   0u,
                                      0u,                            AccountReply::kIdentityFields,
                                      AccountReply::kIdentityFields};
    int op = static_cast<int>(sent.op);
    std::string why;
    auto reply = AccountReply::parse(response.body, fields[op], &why);
    // A phone sign-in sends no token that could be used instead, so acceptance without one counts
    // as malformed. A token sign-in may omit it, since the token sent is still at hand.
    if (reply && sent.op == Operation::phoneLogin && reply->code == 0 && !reply->tokenValue) {
        why = "an accepted sign-in without a \"token\"";
        reply.reset();
    }
    if (!reply) {
        engine::Log::warn(std::string("account: malformed reply to ") + pathOf(op) + ": " + why + "; nothing applied");
        createMessagePop(kMalformedReplyMessage);
        tellTokenFailed(sent);
        return;
    }
    switch (sent.op) {
        case Operation::code: applyCode(*reply); break;
        case Operation::phoneLogin:
        case Operation::tokenLogin: applySignIn(sent, *reply); break;
        case Operation::heartbeat: applyHeartBeat(*reply); break;
        case Operation::signOut: applySignOut(sent, *reply); break;
        case Operation::verify:
        case Operation::query: applyIdentity(sent, *reply); break;
    }
}

void NetworkManager::toastRefusal(const AccountReply& r) {
    createMessagePop("[" + std::to_string(r.code) + "] " + r.msg);
}

void NetworkManager::clearSignIn() {
    isLogin = false;
    openId.clear();
    token.clear();
    uId.clear();
    storeToken("", false);
}

// The countdown starts after a refusal too, with 3. An accepted reply that names no countdown
// gives 0.
void NetworkManager::applyCode(const AccountReply& r) {
    _timerLastVerifyCode = now();
    if (r.code == 0) {
        _verifyCodeCountdown = r.countdownValue.value_or(0);
    } else {
        _verifyCodeCountdown = 3;
        toastRefusal(r);
    }
}

void NetworkManager::applySignIn(const Sent& sent, const AccountReply& r) {
    // The token that was sent is taken first, so a new one in the reply replaces it further down.
    if (sent.op == Operation::tokenLogin && r.code == 0) token = sent.tokenSent;
    if (r.openidValue) openId = *r.openidValue;
    if (r.uidValue) uId = *r.uidValue;
    if (r.tokenValue) token = *r.tokenValue;
    applyPlayState(r);
    if (r.code != 0) {
        // Wipes the ids and token just copied from the refused reply, along with the stored token.
        // The values set by applyPlayState stay.
        clearSignIn();
        toastRefusal(r);
        tellTokenFailed(sent);
        return;
    }
    isLogin = true;
    storeToken(token, true);
    engine::Log::info("account: signed in");
    // The identity check comes last, when the token and the signed-in mark are already in place.
    if (UIManager* flow = sent.flow.get()) flow->checkIdentity();
}

// Fields absent from the reply keep their earlier values. A new remaining time also restarts its
// clock, so that time already played is not charged against it.
void NetworkManager::applyPlayState(const AccountReply& r) {
    if (r.statusValue) identityStatus = *r.statusValue;
    if (r.refuseCodeValue) refuseCode = *r.refuseCodeValue;
    if (r.refuseMsgValue) refuseMsg = *r.refuseMsgValue;
    if (r.surplusPlayTimeValue) {
        remainPlayTime = *r.surplusPlayTimeValue;
        _timerAntiAddictionCheckTime = now();
    }
}

void NetworkManager::applyHeartBeat(const AccountReply& r) {
    if (r.code == 0) return;
    _isOffline = true;
    toastRefusal(r);
}

void NetworkManager::applySignOut(const Sent& sent, const AccountReply& r) {
    // If token A was sent and the player has since received token B, the two differ and B is kept
    // both in memory and in the store.
    if (r.code == 0 && token == sent.tokenSent) {
        clearSignIn();
        engine::Log::info("account: signed out");
    } else if (r.code == 0) {
        // The player signed in again while the sign-out was under way: that sign-in stands.
        engine::Log::info("account: the earlier sign-in was ended; the new one stays");
    }
    toastRefusal(r);
}

void NetworkManager::applyIdentity(const Sent& sent, const AccountReply& r) {
    applyPlayState(r);
    if (r.code != 0) {
        // A refusal overrides whatever applyPlayState just took from the reply and leaves no play
        // time.
        identityStatus = 2;
        refuseCode = 1;
        refuseMsg.clear();
        remainPlayTime = 0;
        toastRefusal(r);
        return;
    }
    UIManager* flow = sent.flow.get();
    // Decides on the stored status, so a reply without a status is judged by the earlier one.
    switch (identityStatus) {
        case 2: createMessagePop("实名认证失败"); break;
        case 1: createMessagePop("实名认证中，请稍后查询"); break;
        case 0:
            createMessagePop("实名认证成功");
            if (flow) flow->hideIdentityPop();
            TAEventControl::verifySucceed();
            // A verified player can still be barred from play. Status 0 with refuseCode 2, for
            // instance, reports success, shows the refusal panel and then leaves the status at 1.
            if (refuseCode != 0) {
                if (flow) flow->showRefusePanel(refuseMsg);
                if (refuseCode == 2) identityStatus = 1;
            } else if (flow) {
                flow->verifySucceed();
            }
            break;
        default: break;
    }
}

}  // namespace game
