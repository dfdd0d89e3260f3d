#pragma once
// A local stand-in for the account and anti-addiction service, for tests and for playing the
// game on one machine: the seven operations over plain HTTP on 127.0.0.1. It checks every
// request as the real service would (content type, application id, time-stamp window,
// signature, token, pure-ASCII body, field types), issues text-message codes (written to its
// log), tokens, identity states, refusals and play-time grants, and can be scripted to answer
// with given statuses, bodies, delays or dropped connections instead.
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace devaccount {

struct Options {
    int port = 0;                 // 0: any free port
    std::string appId;            // 8 letters and digits
    std::string appSecret;        // 32 lower-case hexadecimal digits
    int timestampWindow = 300;    // seconds a request's time stamp may differ from now
    int codeCountdown = 60;       // seconds before a phone may ask for another code
    int codeLifetime = 300;       // seconds a code stays valid
    int minorPlaySeconds = 3600;  // daily play time granted to a verified minor
    std::string fixedCode;        // when set, every text-message code issued (scripted runs)
};

// A reply given instead of the normal handling, once, to the next request on `path` ("*": any).
struct ScriptedReply {
    std::string path = "*";
    int status = 200;
    std::string body;
    int delayMs = 0;    // wait before answering
    bool drop = false;  // send the status line and headers, then close without the body
};

// One request as it arrived.
struct Received {
    std::string path;
    std::map<std::string, std::string> headers;  // names as sent
    std::string body;
    int code = -1;  // envelope code answered; -1 for a scripted reply
};

class DevAccountService {
public:
    explicit DevAccountService(Options options);
    ~DevAccountService();
    DevAccountService(const DevAccountService&) = delete;
    DevAccountService& operator=(const DevAccountService&) = delete;

    // Whether the options have the forms the game checks; `why` names the fault.
    static bool checkOptions(const Options& options, std::string* why);
    // Reads a script file: a JSON array of {"path", "status", "body", "delay_ms", "drop"}.
    static bool loadScript(const std::string& text, std::vector<ScriptedReply>& out, std::string* why);

    // Binds 127.0.0.1 and serves on a thread of its own; false when it cannot bind.
    bool start();
    // Stops serving and waits for the thread. Idempotent.
    void stop();
    int port() const { return port_; }
    // "http://127.0.0.1:PORT".
    std::string url() const;

    // Queues a scripted reply.
    void script(ScriptedReply reply);
    // Where log lines go (stderr by default). Never given a secret.
    void setLogger(std::function<void(const std::string&)> logger);

    // The code last issued to `phone` ("" when none).
    std::string lastCode(const std::string& phone) const;
    // Every request so far, oldest first.
    std::vector<Received> received() const;
    // Makes `phone`'s account verified as an adult or a minor, or unverified (tests).
    void setIdentity(const std::string& phone, int status, bool minor = false);
    // Seconds of play `phone`'s account has used today (tests).
    void setPlayedSeconds(const std::string& phone, int seconds);

    // An answer to one request.
    struct Answer {
        int status = 200;
        std::string body;
    };
    // Answers a request as the HTTP handler does, without scripted replies: headers (names in
    // any case), checks, then the operation. For the fuzz target and tests; thread-safe.
    Answer respond(const std::string& path, const std::map<std::string, std::string>& headers, const std::string& body);

    // Largest request body served; the game's requests are under 2 KB.
    static constexpr size_t kMaxBodyBytes = 64 * 1024;
    // Seconds a connection may sit without sending a request before it is closed.
    static constexpr int kIdleSeconds = 1;
    // Requests kept for received(); older ones are forgotten.
    static constexpr size_t kMaxKept = 1000;

    // Envelope codes of the refusals this service gives.
    enum Code {
        ok = 0,
        badContentType = 1001,
        badAppId = 1002,
        badTimestamp = 1003,
        notAscii = 1004,
        notJson = 1005,
        badSign = 1006,
        badField = 1007,
        badToken = 1101,
        wrongAccount = 1102,
        badPhone = 1201,
        codeTooSoon = 1202,
        wrongCode = 1203,
        playTimeUsed = 1301,
    };

private:
    struct Account {
        std::string phone, openid, uid;
        int status = 2;  // 0 verified, 1 in progress, 2 not verified
        bool minor = false;
        int playedSeconds = 0;
        long long lastHeartbeat = 0;
    };
    struct IssuedCode {
        std::string code;
        long long issuedAt = 0;
    };

    void handle(const httplib::Request& req, httplib::Response& res);
    Answer respondLocked(const std::string& path, const std::map<std::string, std::string>& headers,
                         const std::string& body);
    void keep(Received rec);
    nlohmann::json answer(const std::string& path, const nlohmann::json& body, const std::string& token, int& code);
    nlohmann::json identityData(const Account& a) const;
    Account* accountOfToken(const std::string& token);
    void log(const std::string& line) const;

    Options options_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mu_;
    std::condition_variable wake_;  // ends scripted delays when the service stops
    bool stopping_ = false;
    std::function<void(const std::string&)> logger_;
    std::vector<ScriptedReply> scripted_;
    std::vector<Received> received_;
    std::map<std::string, Account> accounts_;         // by phone
    std::map<std::string, std::string> tokens_;       // token -> phone
    std::map<std::string, IssuedCode> codes_;         // phone -> last code
    int nextUid_ = 100001;
};

}  // namespace devaccount
