/*
 * Checks a store of integers and texts that lives in memory and is kept as one JSON file. open
 * binds the store to a file and replaces what it held, the set and delete calls change memory, and
 * save writes the whole content in one atomic step. A file that can't be taken in full is renamed
 * aside, and the store starts empty under the same name. Across the tests, a marker text must not
 * turn up in the log.
 */
#include "engine/io/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;

// Easy to search for and stored as a value, so a log line that quotes stored data gives itself
// away.
const char* kSecret = "SECRET-TOKEN-7f3a";

bool anyLogLineHas(const std::string& fragment) {
    for (const auto& line : engine::Log::recent(500))
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::clearRecent();
        ASSERT_TRUE(engine::DataFolder::init(tmp.path().string()));
    }
    void TearDown() override {
        // Runs after each test of the fixture, so a leak on a path that the test itself doesn't
        // look at is caught too.
        EXPECT_FALSE(anyLogLineHas(kSecret)) << "a stored text reached the log";
        engine::Log::closeFile();
    }
    testsupport::TempDir tmp;
};

TEST_F(KeyValueStoreTest, SavesAndReloadsIntegersAndTexts) {
    KeyValueStore kv;
    EXPECT_TRUE(kv.open("prefs.json"));
    EXPECT_FALSE(kv.hasKey("volume"));
    kv.setInt("volume", 80);
    kv.setInt("min", std::numeric_limits<int>::min());
    kv.setString("token", kSecret);
    kv.setString("name", "玩家\"一\"");
    ASSERT_TRUE(kv.save());

    auto text = engine::readFile(tmp / "prefs.json");
    ASSERT_TRUE(text);
    // The keys come out sorted, not in the order they were set.
    EXPECT_EQ(*text, R"({"min":-2147483648,"name":"\u73A9\u5BB6\"\u4E00\"","token":"SECRET-TOKEN-7f3a","volume":80})");
    struct stat st {};
    ASSERT_EQ(::stat((tmp / "prefs.json").c_str(), &st), 0);
    // The store can hold tokens, so the file is open to its owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    KeyValueStore again;
    EXPECT_TRUE(again.open("prefs.json"));
    EXPECT_EQ(again.getInt("volume"), 80);
    EXPECT_EQ(again.getInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(again.getString("token"), kSecret);
    EXPECT_EQ(again.getString("name"), "玩家\"一\"");
}

TEST_F(KeyValueStoreTest, KindsFallbacksAndRemoval) {
    KeyValueStore kv;
    ASSERT_TRUE(kv.open("prefs.json"));
    kv.setString("k", "text");
    // A key holds one kind at a time: asking for the other gives the fallback, and setting the
    // other replaces the value.
    EXPECT_EQ(kv.getInt("k", -1), -1);
    EXPECT_EQ(kv.getString("k"), "text");
    kv.setInt("k", 5);
    EXPECT_EQ(kv.getString("k", "fb"), "fb");
    EXPECT_EQ(kv.getInt("k"), 5);
    EXPECT_EQ(kv.getInt("absent", 9), 9);
    EXPECT_EQ(kv.getString("absent"), "");

    kv.setInt("other", 1);
    kv.deleteKey("k");
    EXPECT_FALSE(kv.hasKey("k"));
    EXPECT_TRUE(kv.hasKey("other"));
    kv.clear();
    EXPECT_FALSE(kv.hasKey("other"));

    // Nothing reaches the disk until save().
    EXPECT_FALSE(fs::exists(tmp / "prefs.json"));
    ASSERT_TRUE(kv.save());
    EXPECT_EQ(engine::readFile(tmp / "prefs.json"), "{}");
}

TEST_F(KeyValueStoreTest, OpenForgetsWhatWasHeld) {
    KeyValueStore kv;
    ASSERT_TRUE(kv.open("a.json"));
    kv.setInt("x", 1);
    ASSERT_TRUE(kv.open("b.json"));
    EXPECT_FALSE(kv.hasKey("x"));
}

TEST_F(KeyValueStoreTest, BrokenOrWrongTypedFileIsMovedAsideAndStoreStartsEmpty) {
    const std::string secret = kSecret;
    // In the later cases the token is well formed, yet one bad neighbour rejects the whole file.
    // 2147483648 and -2147483649 are one step outside the range of a 32-bit int.
    const std::string cases[] = {
        "",
        "{\"token\":\"" + secret,
        "[\"" + secret + "\"]",
        "\"" + secret + "\"",
        "{\"token\":\"" + secret + "\",\"volume\":1.5}",
        "{\"token\":\"" + secret + "\",\"on\":true}",
        "{\"token\":\"" + secret + "\",\"v\":null}",
        "{\"token\":\"" + secret + "\",\"list\":[1]}",
        "{\"token\":\"" + secret + "\",\"big\":2147483648}",
        "{\"token\":\"" + secret + "\",\"low\":-2147483649}",
        "{\"token\":\"" + secret + "\xff\"}",
    };
    for (const auto& content : cases) {
        ASSERT_TRUE(engine::writeFileAtomic(tmp / "prefs.json", content));
        // Clears the last round's copy, so this round's copy gets the plain name and not a
        // numbered one.
        fs::remove(tmp / "prefs.json.corrupt");
        KeyValueStore kv;
        // Set before open, so it must be gone even though the open fails.
        kv.setInt("stale", 1);
        EXPECT_FALSE(kv.open("prefs.json")) << content;
        EXPECT_FALSE(kv.hasKey("token")) << content;
        EXPECT_FALSE(kv.hasKey("stale")) << content;
        EXPECT_FALSE(fs::exists(tmp / "prefs.json")) << content;
        EXPECT_EQ(engine::readFile(tmp / "prefs.json.corrupt"), content);
        EXPECT_TRUE(anyLogLineHas("prefs.json.corrupt")) << content;

        kv.setInt("fresh", 2);
        ASSERT_TRUE(kv.save());
        KeyValueStore again;
        EXPECT_TRUE(again.open("prefs.json"));
        EXPECT_EQ(again.getInt("fresh"), 2);
        EXPECT_FALSE(anyLogLineHas(secret)) << content;
        // Otherwise the next round's search for the moved file's name could match this round's
        // line.
        engine::Log::clearRecent();
    }
}

TEST_F(KeyValueStoreTest, FailedSaveKeepsTheOldFile) {
    KeyValueStore kv;
    ASSERT_TRUE(kv.open("prefs.json"));
    kv.setInt("volume", 1);
    ASSERT_TRUE(kv.save());
    kv.setInt("volume", 2);
    // Memory already holds 2, while the disk must still hold 1 after the failed save.
    engine::failNextAtomicWrite(engine::AtomicWriteFault::beforeRename);
    EXPECT_FALSE(kv.save());
    EXPECT_EQ(engine::readFile(tmp / "prefs.json"), R"({"volume":1})");
}

TEST_F(KeyValueStoreTest, SaveNeedsAnOpenedFile) {
    KeyValueStore kv;
    kv.setInt("x", 1);
    EXPECT_FALSE(kv.save());
    // A refused name doesn't bind the store to a file, so the save after it fails too.
    EXPECT_FALSE(kv.open("../escape.json"));
    EXPECT_FALSE(kv.save());
    EXPECT_FALSE(fs::exists(tmp.path().parent_path() / "escape.json"));
}

TEST_F(KeyValueStoreTest, AbsolutePathIsUsedAsGiven) {
    testsupport::TempDir other;
    KeyValueStore kv;
    ASSERT_TRUE(kv.open((other / "kv.json").string()));
    kv.setString("t", kSecret);
    ASSERT_TRUE(kv.save());
    EXPECT_TRUE(fs::exists(other / "kv.json"));
}

}  // namespace

namespace {

// Numbers the parser reads but no type holds, and anything but a regular file in the store's
// place: the store is moved aside (never over an earlier copy) and the game starts.
TEST_F(KeyValueStoreTest, OutOfRangeNumbersAndOddFilesAreMovedAside) {
    // Valid JSON syntax, but beyond the largest double of about 1.8e308.
    const std::string cases[] = {R"({"token":1e400})", R"({"token":1E+999})", R"({"token":-1e400})"};
    for (const auto& content : cases) {
        ASSERT_TRUE(engine::writeFileAtomic(tmp / "prefs.json", content));
        KeyValueStore kv;
        EXPECT_FALSE(kv.open("prefs.json")) << content;
        EXPECT_FALSE(fs::exists(tmp / "prefs.json")) << content;
    }
    // Copies aren't removed between rounds here, so the names count up: .corrupt, then .1, .2 and,
    // for the FIFO below, .3.
    EXPECT_EQ(engine::readFile(tmp / "prefs.json.corrupt"), cases[0]);
    EXPECT_EQ(engine::readFile(tmp / "prefs.json.corrupt.1"), cases[1]);
    EXPECT_EQ(engine::readFile(tmp / "prefs.json.corrupt.2"), cases[2]);

    // Reading a FIFO that has no writer would normally block, so open must not simply read
    // whatever is in the store's place.
    ASSERT_EQ(::mkfifo((tmp / "prefs.json").c_str(), 0600), 0);
    KeyValueStore kv;
    EXPECT_FALSE(kv.open("prefs.json"));
    EXPECT_EQ(fs::status(tmp / "prefs.json.corrupt.3").type(), fs::file_type::fifo);
    kv.setInt("volume", 3);
    EXPECT_TRUE(kv.save());
}

}  // namespace
