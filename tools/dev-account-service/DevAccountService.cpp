#include "tools/dev-account-service/DevAccountService.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <random>

#include "engine/io/JsonDepth.h"
#include "tools/dev-account-service/DevSigner.h"

namespace devaccount {

namespace {

using json = nlohmann::json;

long long unixNow() { return static_cast<long long>(std::time(nullptr)); }

// Digits are drawn one at a time, so a code keeps its leading zeros, as in 004217; formatting a
// random number would lose them.
std::string randomDigits(int n) {
    static std::mt19937 gen{std::random_device{}()};
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>('0' + gen() % 10);
    return s;
}

// `n` counts hexadecimal digits, not bytes: 32 gives a token of 32 characters.
std::string randomHex(int n) {
    static std::mt19937 gen{std::random_device{}()};
    static const char* hex = "0123456789abcdef";
    std::string s;
    for (int i = 0; i < n; ++i) s += hex[gen() % 16];
    return s;
}

// Keeps the first three and last four characters, so 11 digits show four asterisks in the middle.
// Below eight there would be nothing left to hide, and for fewer than seven size() - 7 would wrap
// round, hence the fixed text.
std::string masked(const std::string& phone) {
    if (phone.size() < 8) return "****";
    return phone.substr(0, 3) + std::string(phone.size() - 7, '*') + phone.substr(phone.size() - 4);
}

// An empty string does not count as digits. The cast is needed because isdigit is undefined for
// negative char values.
bool digitsOnly(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

enum class Kind { text, integer, object };

struct FieldSpec {
    const char* name;
    Kind kind;
};

// An exact list: fieldFault() refuses a common_params object that lacks one of these or has
// another one besides.
const std::vector<FieldSpec> kCommonParams = {
    {"app_account", Kind::text}, {"app_role_id", Kind::text},   {"app_version", Kind::text},
    {"carrier", Kind::text},     {"device_id", Kind::text},     {"device_model", Kind::text},
    {"manufacturer", Kind::text}, {"network_type", Kind::text}, {"os", Kind::text},
    {"os_version", Kind::text},  {"screen_height", Kind::integer}, {"screen_width", Kind::integer},
    {"channel_id", Kind::text}};

// `path` is compared as a whole. `fields` is the complete set for the body, so an empty list
// accepts only an empty object.
struct Operation {
    const char* path;
    bool needsToken;
    std::vector<FieldSpec> fields;
};

// A new entry also needs its branch in answer(), whose last lines serve every path not handled
// before them. An entry without a token must return before answer() looks up the token's account.
const std::vector<Operation> kOperations = {
    {"/api/usersys/getVerifyCode", false, {{"phone_number", Kind::text}, {"scene", Kind::integer}}},
    {"/api/usersys/phoneLogin", false,
     {{"common_params", Kind::object}, {"phone_number", Kind::text}, {"verify_code", Kind::text}}},
    {"/api/usersys/tokenLogin", true, {{"common_params", Kind::object}}},
    {"/api/report/heartbeat", true, {{"openid", Kind::text}, {"user_type", Kind::integer}}},
    {"/api/usersys/signOut", true, {{"openid", Kind::text}}},
    {"/api/antiAddiction/verify", true, {{"name", Kind::text}, {"id_num", Kind::text}, {"device_id", Kind::text}}},
    {"/api/antiAddiction/query", true, {}},
};

// 1.0 is no integer here, because the JSON library stores it as a floating-point number.
bool hasKind(const json& v, Kind k) {
    switch (k) {
        case Kind::text: return v.is_string();
        case Kind::integer: return v.is_number_integer();
        case Kind::object: return v.is_object();
    }
    return false;
}

// The first field that is missing, unexpected or of the wrong type; "" when all fit.
std::string fieldFault(const json& body, const std::vector<FieldSpec>& spec) {
    // The required fields are checked first, so a missing one is reported before an unexpected
    // one. A heartbeat body with only openid gives "user_type 缺失".
    for (auto& f : spec) {
        auto it = body.find(f.name);
        if (it == body.end()) return std::string(f.name) + " 缺失";
        if (!hasKind(*it, f.kind)) return std::string(f.name) + " 类型错误";
    }
    for (auto it = body.begin(); it != body.end(); ++it) {
        const std::string& k = it.key();
        if (std::none_of(spec.begin(), spec.end(), [&](const FieldSpec& f) { return k == f.name; }))
            return k + " 不是该接口的参数";
    }
    return "";
}

// Age in whole years from an 18-character identity number; -1 when its date is unusable.
int ageOf(const std::string& id) {
    // Call this only after idForm() has accepted the text: stoi throws on a piece that has no
    // digits. Year, month and day stand at positions 6, 10 and 12.
    int y = std::stoi(id.substr(6, 4)), m = std::stoi(id.substr(10, 2)), d = std::stoi(id.substr(12, 2));
    if (y < 1900 || m < 1 || m > 12 || d < 1 || d > 31) return -1;
    std::time_t t = std::time(nullptr);
    std::tm now{};
    localtime_r(&t, &now);
    int age = now.tm_year + 1900 - y;
    // Takes a year off while this year's birthday is still to come: someone born on 15 June 2000
    // is 17 on 14 June 2018. A birth date in the future gives a negative age, which the caller
    // treats like -1.
    if (now.tm_mon + 1 < m || (now.tm_mon + 1 == m && now.tm_mday < d)) --age;
    return age;
}

// Checks the form alone: 17 digits, then a digit or an X in either case.
bool idForm(const std::string& id) {
    if (id.size() != 18) return false;
    for (size_t i = 0; i < 17; ++i)
        if (!std::isdigit(static_cast<unsigned char>(id[i]))) return false;
    return std::isdigit(static_cast<unsigned char>(id[17])) || id[17] == 'X' || id[17] == 'x';
}

// A header's value by name in any case; "" when absent.
std::string header(const std::map<std::string, std::string>& headers, const char* name) {
    // The length is compared first, so std::equal cannot run past the end of `name`.
    for (const auto& [k, v] : headers)
        if (k.size() == std::strlen(name) &&
            std::equal(k.begin(), k.end(), name, [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
            return v;
    return {};
}

bool lowerHex32(const std::string& s) {
    return s.size() == 32 && std::all_of(s.begin(), s.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f'); });
}

}  // namespace

DevAccountService::DevAccountService(Options options) : options_(std::move(options)) {
    logger_ = [](const std::string& line) { std::cerr << "[dev-account-service] " << line << std::endl; };
}

// A std::thread that is still joinable when destroyed ends the program, so the server is stopped
// and joined here.
DevAccountService::~DevAccountService() { stop(); }

// Reports the first fault found; `why` may be null. Port 0 is accepted and makes start() take any
// free port.
bool DevAccountService::checkOptions(const Options& o, std::string* why) {
    auto fail = [why](const char* m) {
        if (why) *why = m;
        return false;
    };
    if (o.port < 0 || o.port > 65535) return fail("--port must be 0 to 65535");
    if (o.appId.size() != 8 ||
        !std::all_of(o.appId.begin(), o.appId.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
        return fail("--appid must be 8 letters and digits");
    if (o.appSecret.size() != 32 || !std::all_of(o.appSecret.begin(), o.appSecret.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f');
        }))
        return fail("--appsecret must be 32 lower-case hexadecimal digits");
    // An empty fixed code is valid and means that random codes are issued.
    if (!o.fixedCode.empty() && (!digitsOnly(o.fixedCode) || o.fixedCode.size() > 12))
        return fail("--fixed-code must be 1 to 12 digits");
    return true;
}

bool DevAccountService::loadScript(const std::string& text, std::vector<ScriptedReply>& out, std::string* why) {
    // The depth is measured before parsing, so deeply nested text never reaches the parser. Such
    // text becomes a null value, and broken JSON a discarded one instead of an exception; neither
    // is an array, so the next check refuses both.
    json j = engine::jsonDepth(text, engine::kMaxJsonDepth) > engine::kMaxJsonDepth ? json() : json::parse(text, nullptr, false);
    if (!j.is_array()) {
        if (why) *why = "a script is a JSON array of replies";
        return false;
    }
    for (auto& e : j) {
        if (!e.is_object()) {
            if (why) *why = "each scripted reply is an object";
            return false;
        }
        ScriptedReply r;
        // A reply without a path fits any request, and one without a status answers 200.
        r.path = e.value("path", std::string("*"));
        r.status = e.value("status", 200);
        // A string is sent as it is, so a script can also answer with text that is not JSON; other
        // values are written out as JSON.
        if (auto b = e.find("body"); b != e.end()) r.body = b->is_string() ? b->get<std::string>() : b->dump();
        r.delayMs = e.value("delay_ms", 0);
        r.drop = e.value("drop", false);
        // Replies go to the end of `out` one by one, so when a later entry is refused the earlier
        // ones are already there.
        out.push_back(r);
    }
    return true;
}

bool DevAccountService::start() {
    // Needed for a start after a stop(): with the flag still set, scripted delays would end at
    // once.
    stopping_ = false;
    server_ = std::make_unique<httplib::Server>();
    // A body past the cap is refused (413) before it is read; an idle connection is closed soon,
    // and enough workers serve that a few idle ones never hold the others up.
    server_->set_payload_max_length(kMaxBodyBytes);
    server_->set_read_timeout(kIdleSeconds, 0);
    server_->set_keep_alive_timeout(kIdleSeconds);
    server_->new_task_queue = [] { return new httplib::ThreadPool(128); };
    // The pattern takes every path, so that requests for unknown ones are recorded too and get
    // their 404 from respondLocked().
    server_->Post(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) { handle(req, res); });
    // Both ways of binding report failure through a port_ that is not positive. Then the server is
    // dropped, which makes a later stop() return at once.
    port_ = options_.port == 0 ? server_->bind_to_any_port("127.0.0.1") : options_.port;
    if (options_.port != 0 && !server_->bind_to_port("127.0.0.1", options_.port)) port_ = -1;
    if (port_ <= 0) {
        port_ = 0;
        log("cannot bind 127.0.0.1");
        server_.reset();
        return false;
    }
    // listen_after_bind() blocks until the server stops, hence the thread of its own.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() only reaches a server that is already running, so wait until it is.
    for (int i = 0; i < 2000 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    log("listening on " + url());
    return true;
}

void DevAccountService::stop() {
    // Makes a second stop(), or one without a successful start(), do nothing.
    if (!server_) return;
    {
        // The flag changes under the mutex, so a handler about to wait cannot miss it. The lock is
        // released before the join below, because running handlers need it to finish.
        std::lock_guard lock(mu_);
        scripted_.clear();
        stopping_ = true;
    }
    // Ends the waits of delayed replies; otherwise the join would last until the longest delay is
    // over.
    wake_.notify_all();
    server_->stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
}

// port_ is the port really bound, which differs from the option when that is 0.
std::string DevAccountService::url() const { return "http://127.0.0.1:" + std::to_string(port_); }

// Each reply is used once. For a request the first fitting one in this order is taken, so a reply
// for any path placed early goes before later exact ones.
void DevAccountService::script(ScriptedReply reply) {
    std::lock_guard lock(mu_);
    scripted_.push_back(std::move(reply));
}

void DevAccountService::setLogger(std::function<void(const std::string&)> logger) {
    std::lock_guard lock(mu_);
    logger_ = std::move(logger);
}

// Takes no lock, because it is also called while a request is being answered with mu_ held.
void DevAccountService::log(const std::string& line) const {
    if (logger_) logger_(line);
}

// Empty for an unknown number, and also once the code was used, as signing in clears it.
std::string DevAccountService::lastCode(const std::string& phone) const {
    std::lock_guard lock(mu_);
    auto it = codes_.find(phone);
    return it == codes_.end() ? std::string() : it->second.code;
}

std::vector<Received> DevAccountService::received() const {
    std::lock_guard lock(mu_);
    // Returns a copy, so the caller can read it while further requests arrive.
    return received_;
}

void DevAccountService::setIdentity(const std::string& phone, int status, bool minor) {
    std::lock_guard lock(mu_);
    // Creates the account if the number has none, so an identity can be set before the first
    // sign-in. Such an account has no openid yet; phoneLogin fills it in.
    auto& a = accounts_[phone];
    a.phone = phone;
    a.status = status;
    a.minor = minor;
}

void DevAccountService::setPlayedSeconds(const std::string& phone, int seconds) {
    std::lock_guard lock(mu_);
    accounts_[phone].playedSeconds = seconds;
}

// Call with mu_ held. Past kMaxKept the oldest records go, so memory stays bounded in a long run.
void DevAccountService::keep(Received rec) {
    received_.push_back(std::move(rec));
    if (received_.size() > kMaxKept) received_.erase(received_.begin(), received_.begin() + (received_.size() - kMaxKept));
}

void DevAccountService::handle(const httplib::Request& req, httplib::Response& res) {
    std::map<std::string, std::string> headers;
    for (auto& [k, v] : req.headers) headers[k] = v;

    // A unique_lock, because the wait below has to release it: other requests are served while a
    // scripted reply is delayed.
    std::unique_lock lock(mu_);
    auto s = std::find_if(scripted_.begin(), scripted_.end(),
                          [&](const ScriptedReply& r) { return r.path == "*" || r.path == req.path; });
    if (s != scripted_.end()) {
        // Copied because the erase makes `s` invalid. Erasing before the wait keeps a second
        // request from taking the same reply.
        ScriptedReply r = *s;
        scripted_.erase(s);
        // Recorded before the delay, so received() shows the request at once. The code -1 means
        // that no answer code was worked out for it.
        keep(Received{req.path, headers, req.body, -1});
        // The predicate sends early wake-ups back to waiting, so only the full delay or stop()
        // ends it.
        if (r.delayMs > 0) wake_.wait_for(lock, std::chrono::milliseconds(r.delayMs), [this] { return stopping_; });
        res.status = r.status;
        if (r.drop) {
            // Announces 1024 bytes and then fails without sending one, so the client sees a
            // connection that breaks off in the middle of the body.
            res.set_content_provider(1024, "application/json", [](size_t, size_t, httplib::DataSink&) { return false; });
        } else {
            res.set_content(r.body, "application/json; charset=utf-8");
        }
        return;
    }
    Answer a = respondLocked(req.path, headers, req.body);
    res.status = a.status;
    if (!a.body.empty()) res.set_content(a.body, "application/json; charset=utf-8");
}

DevAccountService::Answer DevAccountService::respond(const std::string& path,
                                                     const std::map<std::string, std::string>& headers,
                                                     const std::string& body) {
    // Goes past the scripted replies, which only handle() looks at.
    std::lock_guard lock(mu_);
    return respondLocked(path, headers, body);
}

DevAccountService::Answer DevAccountService::respondLocked(const std::string& path,
                                                           const std::map<std::string, std::string>& headers,
                                                           const std::string& rawBody) {
    // The -1 stays for the 404 and 413 answers, which end before any answer code exists.
    Received rec{path, headers, rawBody, -1};
    auto op = std::find_if(kOperations.begin(), kOperations.end(), [&](const Operation& o) { return path == o.path; });
    if (op == kOperations.end()) {
        keep(std::move(rec));
        return {404, ""};
    }
    // Checked here as well as in the server, since respond() brings a body that never passed the
    // server's own cap.
    if (rawBody.size() > kMaxBodyBytes) {
        keep(std::move(rec));
        return {413, ""};
    }
    int code = ok;
    json reply;
    auto refuse = [&](int c, const std::string& msg) {
        code = c;
        reply = {{"code", c}, {"msg", msg}};
    };

    // Everything that needs no parsing is checked first: a body is only parsed, and a signing
    // text only built, for a request that carries a signature and a shallow body.
    std::string type = header(headers, "Content-Type");
    std::string ts = header(headers, "QP-Timestamp");
    std::string token = header(headers, "QP-Token");
    std::string sign = header(headers, "QP-Sign");
    json body;
    // Parameters after a semicolon are ignored, so "application/json; charset=utf-8" passes. The
    // first check that fails decides the code, which makes the order of these branches part of the
    // behaviour.
    if (type.substr(0, type.find(';')) != "application/json") {
        refuse(badContentType, "Content-Type 必须是 application/json");
    } else if (header(headers, "QP-Appid") != options_.appId) {
        refuse(badAppId, "应用标识错误");
    } else if (!digitsOnly(ts) || ts.size() > 12 || std::llabs(std::stoll(ts) - unixNow()) > options_.timestampWindow) {
        // The limit of 12 digits keeps stoll from overflowing. The window holds both ways and
        // includes its edge: with 300, a clock 300 seconds off passes and one 301 off does not.
        refuse(badTimestamp, "请求时间戳无效");
    } else if (!lowerHex32(sign)) {
        // Only the form is judged here; the value is compared after parsing and refused with the
        // same code.
        refuse(badSign, "签名错误");
    } else if (std::any_of(rawBody.begin(), rawBody.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
        refuse(notAscii, "请求体只能包含 ASCII 字符");
    } else if (engine::jsonDepth(rawBody, engine::kMaxJsonDepth) > engine::kMaxJsonDepth) {
        refuse(notJson, "请求体嵌套过深");
    } else if (body = json::parse(rawBody, nullptr, false); !body.is_object()) {
        // Parsing without exceptions gives a discarded value for broken text, which is no object,
        // so bad JSON and a JSON array end here alike.
        refuse(notJson, "请求体不是 JSON 对象");
    } else if (sign != DevSigner::sign(body, options_.appId, options_.appSecret, ts)) {
        // The signature is worked out from the parsed body together with the app id, the secret
        // and the timestamp, so it can only be compared at this point.
        refuse(badSign, "签名错误");
    } else if (std::string fault = fieldFault(body, op->fields); !fault.empty()) {
        refuse(badField, "参数错误：" + fault);
    } else if (body.contains("common_params") && !(fault = fieldFault(body["common_params"], kCommonParams)).empty()) {
        // `fault` comes from the condition before and stays in scope for the branches after it, so
        // it is filled again here. The check before has already made sure that common_params is an
        // object.
        refuse(badField, "参数错误：common_params." + fault);
    } else if (op->needsToken && !accountOfToken(token)) {
        refuse(badToken, "登录已失效，请重新登录");
    } else {
        reply = answer(path, body, token, code);
    }
    // Set after all checks and answer(), so the record carries the final code.
    rec.code = code;
    keep(std::move(rec));
    if (code != ok && code < 1200) log(path + " refused: [" + std::to_string(code) + "] " + reply["msg"].get<std::string>());
    // Refusals also go out with HTTP status 200; a client has to read "code" in the body.
    return {200, reply.dump()};
}

// Goes from token to phone number to account, and gives null if either step fails or the token is
// empty. The pointer leads into accounts_, so use it only while mu_ is held.
DevAccountService::Account* DevAccountService::accountOfToken(const std::string& token) {
    auto t = tokens_.find(token);
    if (token.empty() || t == tokens_.end()) return nullptr;
    auto a = accounts_.find(t->second);
    return a == accounts_.end() ? nullptr : &a->second;
}

json DevAccountService::identityData(const Account& a) const {
    // Starts out as a refusal with no time left; only the two branches that let the player in
    // change refuse_code to 0.
    json d = {{"status", a.status}, {"refuse_code", 1}, {"refuse_msg", ""}, {"surplus_play_time", 0}};
    if (a.status == 2) {
        d["refuse_msg"] = "未完成实名认证";
    } else if (a.status == 1) {
        d["refuse_msg"] = "实名认证审核中";
    } else if (!a.minor) {
        d["refuse_code"] = 0;
        d["surplus_play_time"] = -1;
    } else if (int left = options_.minorPlaySeconds - a.playedSeconds; left > 0) {
        // With an allowance of 5400 seconds and 5000 played, 400 are left. At exactly 5400 nothing
        // is left and the branch below refuses.
        d["refuse_code"] = 0;
        d["surplus_play_time"] = left;
    } else {
        d["refuse_msg"] = "未成年人今日游戏时间已用完";
    }
    return d;
}

// Expects that respondLocked() has checked the fields, their types and the token, and that mu_ is
// held; the plain conversions from `body` rely on those types.
json DevAccountService::answer(const std::string& path, const json& body, const std::string& token, int& code) {
    auto refuse = [&code](int c, const std::string& msg) {
        code = c;
        return json{{"code", c}, {"msg", msg}};
    };
    auto accept = [](const char* msg, json data) {
        json r = {{"code", 0}, {"msg", msg}};
        // A null `data` leaves the key out of the reply altogether.
        if (!data.is_null()) r["data"] = std::move(data);
        return r;
    };
    long long now = unixNow();

    if (path == "/api/usersys/getVerifyCode") {
        std::string phone = body["phone_number"];
        if (!digitsOnly(phone) || phone.size() < 5 || phone.size() > 20) return refuse(badPhone, "手机号格式错误");
        // Makes an empty entry for a new number. An empty code means that none is pending, so
        // after a successful sign-in a new one can be had without waiting.
        auto& issued = codes_[phone];
        if (!issued.code.empty() && now - issued.issuedAt < options_.codeCountdown)
            return refuse(codeTooSoon, "验证码发送过于频繁，请稍后再试");
        // Overwrites the earlier code, so only the newest one works. With a countdown of 60, a
        // code issued at second 100 blocks the request at 159 but not the one at 160.
        issued = {options_.fixedCode.empty() ? randomDigits(6) : options_.fixedCode, now};
        log("verification code for " + masked(phone) + ": " + issued.code);
        return accept("验证码已发送", {{"countdown", options_.codeCountdown}});
    }
    if (path == "/api/usersys/phoneLogin") {
        std::string phone = body["phone_number"], given = body["verify_code"];
        auto c = codes_.find(phone);
        // The test for an empty stored code matters: a used code is cleared, and an empty
        // verify_code would otherwise match it. A code still works when its age equals
        // codeLifetime.
        if (c == codes_.end() || c->second.code.empty() || c->second.code != given ||
            now - c->second.issuedAt > options_.codeLifetime)
            return refuse(wrongCode, "验证码错误或已过期");
        // Uses the code up, so the same one cannot sign in twice.
        c->second.code.clear();
        Account& a = accounts_[phone];
        a.phone = phone;
        // Looks at openid and not at whether the account is new, since setIdentity() may have
        // created it already. Later sign-ins keep the same openid and uid.
        if (a.openid.empty()) {
            a.openid = "o" + randomHex(16);
            a.uid = std::to_string(nextUid_++);
        }
        std::string t = randomHex(32);
        tokens_[t] = phone;
        json data = {{"openid", a.openid}, {"uid", a.uid}, {"token", t}};
        data.update(identityData(a));
        log("signed in " + masked(phone));
        return accept("登录成功", data);
    }
    // Never null here: the operations that reach this line all need a token, and respondLocked()
    // looked this one up under the same lock.
    Account& a = *accountOfToken(token);
    if (path == "/api/usersys/tokenLogin") {
        json data = {{"openid", a.openid}, {"uid", a.uid}, {"token", token}};
        data.update(identityData(a));
        return accept("登录成功", data);
    }
    if (path == "/api/report/heartbeat" || path == "/api/usersys/signOut") {
        // The openid in the body must belong to the account of the token, so one account cannot
        // report for another or sign it out.
        if (body["openid"] != a.openid) return refuse(wrongAccount, "账号与登录信息不符");
        if (path == "/api/usersys/signOut") {
            // Removes this token only; the account, its identity and its played time stay for the
            // next sign-in.
            tokens_.erase(token);
            log("signed out " + masked(a.phone));
            return accept("已退出登录", nullptr);
        }
        // The first heartbeat only sets the starting point. Later ones add the time since the
        // last, at most 600 seconds: a gap of 60 adds 60, one of two hours adds 600.
        if (a.lastHeartbeat > 0) a.playedSeconds += static_cast<int>(std::min<long long>(now - a.lastHeartbeat, 600));
        a.lastHeartbeat = now;
        return accept("ok", nullptr);
    }
    if (path == "/api/antiAddiction/verify") {
        std::string name = body["name"], id = body["id_num"];
        // An empty name counts as blank too, since all_of is true for an empty range.
        bool blank = std::all_of(name.begin(), name.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
        int age = idForm(id) ? ageOf(id) : -1;
        if (blank || age < 0) {
            // A failed verification is still an accepted request with code 0; the refusal stands
            // in the identity data.
            a.status = 2;
        } else if (id[0] == '9') {
            a.status = 1;  // checked later: the next query finds it verified
            // Set while the check is still pending, so the time limit for minors applies as soon
            // as a query turns the status to 0.
            a.minor = age < 18;
        } else {
            a.status = 0;
            a.minor = age < 18;
        }
        return accept("ok", identityData(a));
    }
    // "/api/antiAddiction/query"
    if (a.status == 1) a.status = 0;
    return accept("ok", identityData(a));
}

}  // namespace devaccount
