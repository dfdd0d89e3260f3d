#pragma once
// The account and analytics settings of a build: the service address, application id and
// secret, the analytics project and receiver, and the two policy pages. They come from a
// settings file outside the repository and are checked for form once at start; without a valid
// file the game runs offline. The secret is never logged, shown or sent.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct AccountSettings {
    std::string URL_SERVER;          // "https://host[:port]", no trailing slash
    std::string APPID;               // 8 letters and digits
    std::string APPSECRET;           // 32 lower-case hexadecimal digits; signed, never sent
    std::string TA_PROJECT_ID;       // analytics project id, 32 lower-case hexadecimal digits
    std::string TA_RECEIVER_URL;     // analytics receiver address
    std::string PRIVACY_POLICY_URL;  // privacy-policy page, path ".../yszc"
    std::string USER_AGREEMENT_URL;  // user-agreement page, path ".../yhxy"

    // The environment variable that names the settings file.
    static constexpr const char* kPathVariable = "CARDGAME_ACCOUNT_SETTINGS";
    // The file's name inside the data folder when the variable is not set.
    static constexpr const char* kDefaultFileName = "account.conf";

    // Whether the analytics pair is set.
    bool hasAnalytics() const { return !TA_PROJECT_ID.empty(); }
    // Whether the two page addresses are set.
    bool hasPages() const { return !PRIVACY_POLICY_URL.empty(); }

    // Parses "KEY=value" lines ("#" comments, blank lines). Nothing when a required key is
    // missing or any key is malformed; `errors` then names each fault (keys, never values).
    static std::optional<AccountSettings> parse(std::string_view text, std::vector<std::string>* errors);
    // The settings file: the variable's value when set, else the data folder's file.
    static std::filesystem::path defaultPath();
    // Reads and checks a settings file; nothing (logged) when it is missing or malformed.
    static std::optional<AccountSettings> load(const std::filesystem::path& file);

    // The settings in force: loaded from defaultPath() on first use, logging once whether the
    // game runs online or offline.
    static const std::optional<AccountSettings>& current();
    // Replaces the settings in force (tests and tools); nothing means offline.
    static void setCurrent(std::optional<AccountSettings> settings);

    // Whether `url` is an allowed service address: https, or plain http to a loopback host;
    // no user part; a path only when `pathAllowed`. `why` names the fault.
    static bool checkAddress(std::string_view url, bool pathAllowed, std::string* why = nullptr);
};

}  // namespace game
