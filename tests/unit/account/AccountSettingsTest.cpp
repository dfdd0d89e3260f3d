/*
 * Checks the account settings from their text form to the file on disk. parse is tried with a
 * valid text and with copies that each have one key changed or removed, checkAddress with single
 * addresses, and load with a missing, a readable and a broken file. Refusals must name the key at
 * fault, and neither the errors nor the log may contain the application's secret.
 */
#include "game/account/AccountSettings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "support/TempDir.h"

namespace game {
namespace {

constexpr const char* kSecret = "0123456789abcdef0123456789abcdef";

// The text mixes a comment, an empty line and spaces around one '=', so parsing it also covers
// those forms. It must end in a line break, since the loop that edits it and the lines appended to
// it depend on that.
std::string validFile() {
    return "# account settings of a development build\n"
           "URL_SERVER = https://account.example.com\n"
           "APPID=TESTAPP1\n"
           "APPSECRET=" + std::string(kSecret) + "\n"
           "\n"
           "TA_PROJECT_ID=fedcba9876543210fedcba9876543210\n"
           "TA_RECEIVER_URL=https://collect.example.com:8443/sync\n"
           "PRIVACY_POLICY_URL=https://www.example.com/yszc\n"
           "USER_AGREEMENT_URL=https://www.example.com/yhxy\n";
}

TEST(AccountSettings, ParsesAValidFile) {
    std::vector<std::string> errors;
    auto s = AccountSettings::parse(validFile(), &errors);
    ASSERT_TRUE(s) << (errors.empty() ? "" : errors[0]);
    EXPECT_EQ(s->URL_SERVER, "https://account.example.com");
    EXPECT_EQ(s->APPID, "TESTAPP1");
    EXPECT_EQ(s->APPSECRET, kSecret);
    EXPECT_TRUE(s->hasAnalytics());
    EXPECT_EQ(s->TA_RECEIVER_URL, "https://collect.example.com:8443/sync");
    EXPECT_TRUE(s->hasPages());
    // The optional pairs may be left out.
    auto minimal = AccountSettings::parse("URL_SERVER=http://127.0.0.1:8930\nAPPID=TESTAPP1\nAPPSECRET=" +
                                              std::string(kSecret) + "\nUNKNOWN_KEY=x\n",
                                          &errors);
    // The unknown key is ignored rather than refused, and plain http is accepted here because the
    // host is the loopback address.
    ASSERT_TRUE(minimal);
    EXPECT_FALSE(minimal->hasAnalytics());
    EXPECT_FALSE(minimal->hasPages());
    // Saved by an editor that marks UTF-8 with a byte-order mark.
    auto marked = AccountSettings::parse("\xEF\xBB\xBF" + validFile(), &errors);
    // If the mark were not skipped, the first line would no longer begin with '#' and would be
    // read as a setting without '='.
    ASSERT_TRUE(marked) << (errors.empty() ? "" : errors[0]);
    EXPECT_EQ(marked->URL_SERVER, "https://account.example.com");
}

// Each case swaps one line of the valid file, so the refusal can only come from that key or from
// the pair it belongs to.
TEST(AccountSettings, FormChecksNameTheKeyNeverTheValue) {
    struct Case {
        const char* key;
        const char* value;  // "" removes the line
        const char* fault;  // part of the expected error
    } cases[] = {
        {"URL_SERVER", "", "URL_SERVER is missing"},
        {"URL_SERVER", "http://account.example.com", "https"},
        {"URL_SERVER", "https://account.example.com/", "without a path"},
        {"URL_SERVER", "https://account.example.com/api", "without a path"},
        {"URL_SERVER", "https://user:pw@account.example.com", "user name"},
        {"URL_SERVER", "https://account.example.com:99999", "port"},
        {"URL_SERVER", "ftp://account.example.com", "https"},
        {"APPID", "TESTAPP", "APPID must be 8"},
        {"APPID", "TEST-AP1", "APPID must be 8"},
        {"APPSECRET", "0123456789ABCDEF0123456789abcdef", "APPSECRET must be 32"},
        {"APPSECRET", "0123456789abcdef0123456789abcde", "APPSECRET must be 32"},
        {"APPSECRET", "", "APPSECRET is missing"},
        {"TA_PROJECT_ID", "", "set together"},
        {"TA_PROJECT_ID", "xyz", "TA_PROJECT_ID must be 32"},
        {"TA_RECEIVER_URL", "http://collect.example.com/sync", "https"},
        {"PRIVACY_POLICY_URL", "https://www.example.com/privacy", "/yszc"},
        {"USER_AGREEMENT_URL", "", "set together"},
    };
    for (auto& c : cases) {
        std::string text;
        std::string file = validFile();
        size_t pos = 0;
        // Each pass takes one line. If the last line had no break, nl would be npos, nl + 1 would
        // wrap to 0 and the loop would start over without end.
        while (pos < file.size()) {
            size_t nl = file.find('\n', pos);
            std::string line = file.substr(pos, nl - pos);
            pos = nl + 1;
            // Matching at the start of the line finds the key with or without a space before '='.
            // A key that began another key's name would replace both lines; none in the table
            // does.
            if (line.find(c.key) == 0 || line.find(std::string(c.key) + " ") == 0) {
                if (*c.value) text += std::string(c.key) + "=" + c.value + "\n";
            } else {
                text += line + "\n";
            }
        }
        std::vector<std::string> errors;
        EXPECT_FALSE(AccountSettings::parse(text, &errors)) << c.key << "=" << c.value;
        bool named = false;
        for (auto& e : errors) {
            // One matching error is enough, since a single change may bring up several.
            named = named || e.find(c.fault) != std::string::npos;
            EXPECT_EQ(e.find(kSecret), std::string::npos);
            // A search for an empty text finds it at position 0 in any error, so cases that remove
            // a line must skip this check.
            if (*c.value) {
                EXPECT_EQ(e.find(c.value), std::string::npos) << e;
            }
        }
        EXPECT_TRUE(named) << c.key << "=" << c.value << ": " << (errors.empty() ? "no error" : errors[0]);
    }
    std::vector<std::string> errors;
    // The second APPID is well formed by itself; it is the repetition that is refused. A line
    // without '=' is not skipped either.
    EXPECT_FALSE(AccountSettings::parse(validFile() + "APPID=TESTAPP2\n", &errors));
    EXPECT_FALSE(AccountSettings::parse(validFile() + "just some words\n", &errors));
}

TEST(AccountSettings, AddressRule) {
    // Plain http passes only for the loopback hosts, by number, by name or as bracketed IPv6.
    for (const char* ok : {"https://a.example.com", "https://a.example.com:443", "http://127.0.0.1:8930",
                           "http://localhost:1", "http://[::1]:8930"})
        EXPECT_TRUE(AccountSettings::checkAddress(ok, false)) << ok;
    // The host is compared whole: 127.0.0.1.example.com begins like the loopback address but is
    // another machine. Port 0 and a colon without a port are refused too.
    for (const char* bad : {"http://10.0.0.1:8930", "http://127.0.0.1.example.com", "https://", "https://a b.com",
                            "https://[::1", "https://a.example.com:0", "https://a.example.com:"})
        EXPECT_FALSE(AccountSettings::checkAddress(bad, false)) << bad;
    // The second argument allows a path after the host; a space is still refused.
    EXPECT_TRUE(AccountSettings::checkAddress("https://a.example.com/p/yszc", true));
    EXPECT_FALSE(AccountSettings::checkAddress("https://a.example.com/p q", true));
}

TEST(AccountSettings, FileFromVariableOrDataFolder) {
    testsupport::TempDir tmp;
    ASSERT_TRUE(engine::DataFolder::init(tmp.path().string()));
    // The variable belongs to the whole process and may be set where the tests run, so it is
    // cleared before the check and again after it.
    unsetenv(AccountSettings::kPathVariable);
    EXPECT_EQ(AccountSettings::defaultPath(), tmp.path() / "account.conf");
    setenv(AccountSettings::kPathVariable, (tmp / "elsewhere.conf").c_str(), 1);
    EXPECT_EQ(AccountSettings::defaultPath(), tmp / "elsewhere.conf");
    unsetenv(AccountSettings::kPathVariable);

    engine::Log::clearRecent();
    EXPECT_FALSE(AccountSettings::load(tmp / "account.conf"));  // missing: offline
    bool saidOffline = false;
    for (auto& l : engine::Log::recent()) saidOffline = saidOffline || l.find("running offline") != std::string::npos;
    EXPECT_TRUE(saidOffline);

    // The temporary stream is closed at the end of this statement, so the file is complete before
    // its mode is set and it is loaded. Mode 0644 lets others read the secret, which brings a
    // warning but does not stop the load.
    std::ofstream(tmp / "account.conf") << validFile();
    ::chmod((tmp / "account.conf").c_str(), 0644);
    engine::Log::clearRecent();
    EXPECT_TRUE(AccountSettings::load(tmp / "account.conf"));
    bool warned = false;
    for (auto& l : engine::Log::recent()) {
        warned = warned || l.find("chmod 600") != std::string::npos;
        EXPECT_EQ(l.find(kSecret), std::string::npos) << l;
    }
    EXPECT_TRUE(warned);

    // The X makes the secret 33 characters long, so the form check fails; a log line quoting the
    // value would still contain kSecret and be caught below.
    std::ofstream(tmp / "broken.conf") << "URL_SERVER=http://example.com\nAPPSECRET=" << kSecret << "X\n";
    engine::Log::clearRecent();
    EXPECT_FALSE(AccountSettings::load(tmp / "broken.conf"));
    for (auto& l : engine::Log::recent()) EXPECT_EQ(l.find(kSecret), std::string::npos) << l;
}

}  // namespace
}  // namespace game
