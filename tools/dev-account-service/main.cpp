// dev-account-service: runs the local account service until interrupted.
//   dev-account-service --appid ID --appsecret HEX [--port N] [--port-file FILE] [--script FILE]
//                       [--fixed-code DIGITS] [--minor-play-time S]
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "tools/dev-account-service/DevAccountService.h"

namespace {

// A signal handler may do very little, so it only sets this flag; main polls it every 100 ms and
// does the actual stopping outside the handler.
volatile std::sig_atomic_t stopRequested = 0;

void onSignal(int) { stopRequested = 1; }

const char* kUsage =
    "usage: dev-account-service --appid ID --appsecret HEX [--port N] [--port-file FILE] [--script FILE]\n"
    "                           [--fixed-code DIGITS] [--minor-play-time S]\n"
    "  Serves the account service's seven operations on http://127.0.0.1:N (default 8930; 0 picks a\n"
    "  free port). --port-file FILE: write the port there once listening. --script FILE: a JSON\n"
    "  array of {\"path\",\"status\",\"body\",\"delay_ms\",\"drop\"} replies, each used once instead\n"
    "  of the normal handling. --fixed-code DIGITS: issue that code every time. Issued\n"
    "  text-message codes are written to stderr.\n";

// Writes the port whole or not at all, so a script polling for the file never reads half of it.
bool writePortFile(const std::string& file, int port) {
    // The temporary file sits beside the target, so the rename stays within one directory. The
    // inner block closes the stream before the rename.
    std::string tmp = file + ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << port << "\n";
        // A failed open is caught here too, since the stream then stays in its failed state.
        if (!out.flush()) return false;
    }
    return std::rename(tmp.c_str(), file.c_str()) == 0;
}

bool readNumber(const char* text, int& out) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    // Text with no digits or with trailing characters is refused: "80x" stops at the x. The limits
    // keep the value within int, and also catch numbers too long for strtol, which returns its
    // extreme value for them. On failure `out` keeps its old value.
    if (!*text || *end || v < -1000000000L || v > 1000000000L) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    devaccount::Options options;
    options.port = 8930;
    std::string scriptFile;
    std::string portFile;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option that needs a value but stands last matches no branch below and ends in the
        // error at the bottom, so argv[++i] stays in range.
        bool hasValue = i + 1 < argc;
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--port" && hasValue) {
            if (!readNumber(argv[++i], options.port)) return std::fputs("--port needs a number\n", stderr), 2;
        } else if (a == "--appid" && hasValue) {
            options.appId = argv[++i];
        } else if (a == "--appsecret" && hasValue) {
            options.appSecret = argv[++i];
        } else if (a == "--port-file" && hasValue) {
            portFile = argv[++i];
        } else if (a == "--fixed-code" && hasValue) {
            options.fixedCode = argv[++i];
        } else if (a == "--script" && hasValue) {
            scriptFile = argv[++i];
        } else if (a == "--minor-play-time" && hasValue) {
            if (!readNumber(argv[++i], options.minorPlaySeconds)) return std::fputs("--minor-play-time needs a number\n", stderr), 2;
        } else {
            std::fprintf(stderr, "unknown or incomplete option: %s\n%s", a.c_str(), kUsage);
            return 2;
        }
    }
    std::string why;
    // Exit status 2 means a bad command line or script; 1 means that serving or writing the port
    // file failed.
    if (!devaccount::DevAccountService::checkOptions(options, &why)) {
        std::fprintf(stderr, "%s\n%s", why.c_str(), kUsage);
        return 2;
    }
    devaccount::DevAccountService service(options);
    if (!scriptFile.empty()) {
        std::ifstream in(scriptFile);
        std::stringstream text;
        text << in.rdbuf();
        std::vector<devaccount::ScriptedReply> replies;
        if (!in || !devaccount::DevAccountService::loadScript(text.str(), replies, &why)) {
            std::fprintf(stderr, "cannot use the script %s: %s\n", scriptFile.c_str(), in ? why.c_str() : "unreadable");
            return 2;
        }
        // Queued before start(), so that even the first request can meet a scripted reply.
        for (auto& r : replies) service.script(r);
    }
    // Installed before serving begins: a signal that arrives during start-up sets the flag, and
    // the wait loop below then ends at once.
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    if (!service.start()) return 1;
    // Written only after start() has succeeded, because with port 0 the number is not known until
    // the socket is bound. A script that waits for this file can therefore connect as soon as it
    // appears.
    if (!portFile.empty() && !writePortFile(portFile, service.port())) {
        std::fprintf(stderr, "cannot write the port file %s\n", portFile.c_str());
        service.stop();
        return 1;
    }
    while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    service.stop();
    return 0;
}
