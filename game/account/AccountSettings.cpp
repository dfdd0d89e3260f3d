/*
 * Reads the account settings file, checks its form and holds the one result in force for the
 * process. current() loads on first use by way of defaultPath(), load() and parse(), and
 * setCurrent() puts other settings in its place. parse() gathers every fault before giving up, so
 * one run can log them all. An empty result is a normal outcome and means offline play.
 */
#include "game/account/AccountSettings.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"

namespace game {

namespace {

// The file limit applies to the raw text, the value limit to a value after trimming; both count
// bytes, not characters.
constexpr size_t kMaxFileBytes = 64 * 1024;
constexpr size_t kMaxValueBytes = 2048;

// Returns a view into the same text, so it must not outlive it. It also removes the '\r' that CRLF
// files leave at the end of a line.
std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// The length must match exactly. The cast matters because the ctype functions are undefined for
// negative values, which a plain char may hold.
bool allOf(std::string_view s, size_t length, int (*pred)(int)) {
    return s.size() == length && std::all_of(s.begin(), s.end(), [pred](char c) { return pred(static_cast<unsigned char>(c)) != 0; });
}

int isLowerHex(int c) { return std::isdigit(c) || (c >= 'a' && c <= 'f'); }

bool isLoopbackHost(std::string_view host) {
    std::string h(host);
    std::transform(h.begin(), h.end(), h.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return h == "127.0.0.1" || h == "localhost" || h == "[::1]";
}

std::optional<AccountSettings>& slot() {
    static std::optional<AccountSettings> s;
    return s;
}
// Kept apart from slot() because an empty slot may mean either "not looked yet" or "looked and
// found nothing usable".
bool& loaded() {
    static bool l = false;
    return l;
}

// The last path segment must be `segment` ("/yszc" style).
bool pathEndsWith(std::string_view url, std::string_view segment) {
    auto q = url.find_first_of("?#");
    std::string_view path = url.substr(0, q);
    return path.size() >= segment.size() && path.substr(path.size() - segment.size()) == segment;
}

}  // namespace

bool AccountSettings::checkAddress(std::string_view url, bool pathAllowed, std::string* why) {
    auto fail = [why](const char* msg) {
        if (why) *why = msg;
        return false;
    };
    bool https = url.rfind("https://", 0) == 0;
    bool http = url.rfind("http://", 0) == 0;
    if (!https && !http) return fail("must start with https://");
    std::string_view rest = url.substr(https ? 8 : 7);
    size_t slash = rest.find('/');
    std::string_view authority = rest.substr(0, slash);
    std::string_view path = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
    if (authority.empty()) return fail("has no host");
    // Only the part before the first slash is searched, so an '@' in the path is allowed.
    if (authority.find('@') != std::string_view::npos) return fail("must not carry a user name or password");
    std::string_view host = authority;
    if (host.front() == '[') {
        size_t close = host.find(']');
        if (close == std::string_view::npos) return fail("has a malformed host");
        std::string_view after = host.substr(close + 1);
        host = host.substr(0, close + 1);
        // From here on `authority` holds just what follows the host: empty, or a colon and the
        // port.
        authority = after;
    } else {
        size_t colon = host.find(':');
        authority = colon == std::string_view::npos ? std::string_view{} : host.substr(colon);
        host = host.substr(0, colon);
        if (host.empty() || !std::all_of(host.begin(), host.end(), [](char c) {
                return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.';
            }))
            return fail("has a malformed host");
    }
    if (!authority.empty()) {
        std::string_view port = authority.substr(1);
        // The order matters: at most five characters, all digits, are established before std::stoi
        // runs, so it can neither throw nor overflow. The largest text it can see is 99999, which
        // the range test refuses.
        if (authority.front() != ':' || port.empty() || port.size() > 5 ||
            !std::all_of(port.begin(), port.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }) ||
            std::stoi(std::string(port)) < 1 || std::stoi(std::string(port)) > 65535)
            return fail("has a malformed port");
    }
    if (http && !isLoopbackHost(host)) return fail("must use https (plain http only to 127.0.0.1)");
    // Even a lone "/" is refused here, because the service's API paths begin with their own slash.
    if (!pathAllowed && !path.empty()) return fail("must be scheme and host only, without a path or trailing slash");
    if (!std::all_of(path.begin(), path.end(), [](char c) { return c > 32 && c < 127; }))
        return fail("has blanks or non-ASCII characters in its path");
    return true;
}

// Works in two stages: the lines are split into `values`, then each known key is taken out and
// checked. Faults go into `found`, and a single one is enough to return nothing.
std::optional<AccountSettings> AccountSettings::parse(std::string_view text, std::vector<std::string>* errors) {
    std::vector<std::string> found;
    auto error = [&found](std::string e) { found.push_back(std::move(e)); };
    std::map<std::string, std::string, std::less<>> values;
    static const char* const known[] = {"URL_SERVER",      "APPID",           "APPSECRET",         "TA_PROJECT_ID",
                                        "TA_RECEIVER_URL", "PRIVACY_POLICY_URL", "USER_AGREEMENT_URL"};
    if (text.size() > kMaxFileBytes) error("the file is larger than 64 KB");
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // editors that mark UTF-8
    int lineNo = 0;
    while (!text.empty()) {
        size_t nl = text.find('\n');
        std::string_view line = trim(text.substr(0, nl));
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        ++lineNo;
        if (line.empty() || line.front() == '#') continue;
        // The first '=' splits the line, so a value may contain more of them. " APPID = Ab12Cd34 "
        // gives the key "APPID" and the value "Ab12Cd34". A '#' after the start of a line belongs
        // to the value.
        size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            error("line " + std::to_string(lineNo) + " is not KEY=value");
            continue;
        }
        std::string key(trim(line.substr(0, eq)));
        std::string_view value = trim(line.substr(eq + 1));
        if (std::find(std::begin(known), std::end(known), key) == std::end(known)) {
            engine::Log::warn("account settings: line " + std::to_string(lineNo) + " has an unknown key; ignored");
            continue;
        }
        // On a repeated key the first value stays, but the error already makes the file unusable.
        // A value that is too long is not stored, so a required key is then reported as missing as
        // well.
        if (values.count(key)) error(key + " is set twice");
        else if (value.size() > kMaxValueBytes) error(key + " is too long");
        else values[key] = std::string(value);
    }

    AccountSettings s;
    // Returns true only for a key that is present and not empty; "KEY=" counts as not set.
    auto take = [&values](const char* key, std::string& into) {
        auto it = values.find(key);
        if (it != values.end()) into = it->second;
        return it != values.end() && !it->second.empty();
    };
    std::string why;
    if (!take("URL_SERVER", s.URL_SERVER)) error("URL_SERVER is missing");
    else if (!checkAddress(s.URL_SERVER, false, &why)) error("URL_SERVER " + why);
    if (!take("APPID", s.APPID)) error("APPID is missing");
    else if (!allOf(s.APPID, 8, [](int c) { return std::isalnum(c); })) error("APPID must be 8 letters and digits");
    if (!take("APPSECRET", s.APPSECRET)) error("APPSECRET is missing");
    else if (!allOf(s.APPSECRET, 32, isLowerHex)) error("APPSECRET must be 32 lower-case hexadecimal digits");

    // Both calls must run so that both members are filled before they are compared. Because the
    // two are set together or not at all, hasAnalytics() need look at only one of them; the policy
    // pages and hasPages() follow the same rule.
    bool project = take("TA_PROJECT_ID", s.TA_PROJECT_ID), receiver = take("TA_RECEIVER_URL", s.TA_RECEIVER_URL);
    if (project != receiver) error("TA_PROJECT_ID and TA_RECEIVER_URL must be set together");
    if (project && !allOf(s.TA_PROJECT_ID, 32, isLowerHex))
        error("TA_PROJECT_ID must be 32 lower-case hexadecimal digits");
    if (receiver && !checkAddress(s.TA_RECEIVER_URL, true, &why)) error("TA_RECEIVER_URL " + why);

    bool privacy = take("PRIVACY_POLICY_URL", s.PRIVACY_POLICY_URL), agreement = take("USER_AGREEMENT_URL", s.USER_AGREEMENT_URL);
    if (privacy != agreement) error("PRIVACY_POLICY_URL and USER_AGREEMENT_URL must be set together");
    if (privacy && !checkAddress(s.PRIVACY_POLICY_URL, true, &why)) error("PRIVACY_POLICY_URL " + why);
    else if (privacy && !pathEndsWith(s.PRIVACY_POLICY_URL, "/yszc")) error("PRIVACY_POLICY_URL must end in /yszc");
    if (agreement && !checkAddress(s.USER_AGREEMENT_URL, true, &why)) error("USER_AGREEMENT_URL " + why);
    else if (agreement && !pathEndsWith(s.USER_AGREEMENT_URL, "/yhxy")) error("USER_AGREEMENT_URL must end in /yhxy");

    // Replaces the caller's list on success too, leaving it empty.
    if (errors) *errors = found;
    if (!found.empty()) return std::nullopt;
    return s;
}

std::filesystem::path AccountSettings::defaultPath() {
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv(kPathVariable); env && *env) return env;
    if (engine::DataFolder::path().empty()) return {};
    return engine::DataFolder::path() / kDefaultFileName;
}

std::optional<AccountSettings> AccountSettings::load(const std::filesystem::path& file) {
    if (file.empty()) {
        engine::Log::info("account settings: no data folder and " + std::string(kPathVariable) +
                          " not set; running offline, no account requests are made");
        return std::nullopt;
    }
    std::error_code ec;
    // The error_code form does not throw; if the look-up itself fails, the file counts as absent.
    if (!std::filesystem::exists(file, ec)) {
        engine::Log::info("account settings: no file at " + file.string() +
                          "; running offline, no account requests are made");
        return std::nullopt;
    }
    auto text = engine::readFile(file);
    if (!text) {
        engine::Log::error("account settings: " + file.string() + " cannot be read; running offline");
        return std::nullopt;
    }
    std::vector<std::string> errors;
    auto settings = parse(*text, &errors);
    if (!settings) {
        for (auto& e : errors) engine::Log::error("account settings: " + file.string() + ": " + e);
        engine::Log::error("account settings: the file is not usable; running offline, no account requests are made");
        return std::nullopt;
    }
    struct stat st {};
    // 077 covers the group and other permission bits: mode 0640 leaves 040 and warns, 0600 leaves
    // 0. The settings are used either way.
    if (::stat(file.c_str(), &st) == 0 && (st.st_mode & 077))
        engine::Log::warn("account settings: " + file.string() + " holds the application secret and is readable by "
                          "other users; restrict it with chmod 600");
    engine::Log::info("account settings: read from " + file.string() + "; account service at " + settings->URL_SERVER);
    return settings;
}

const std::optional<AccountSettings>& AccountSettings::current() {
    if (!loaded()) {
        // Set whatever load() returns, so a missing or malformed file is not read and logged again
        // on each call.
        loaded() = true;
        slot() = load(defaultPath());
    }
    return slot();
}

void AccountSettings::setCurrent(std::optional<AccountSettings> settings) {
    // Marks the slot as filled even for an empty value, or the next current() would load the file
    // over it.
    loaded() = true;
    slot() = std::move(settings);
}

}  // namespace game
