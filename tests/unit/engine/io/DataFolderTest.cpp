/*
 * Checks the data folder and the atomic file writes against a real temporary directory.
 * DataFolder::init picks and creates the folder, probes that it can be written and opens the log
 * inside it; the text calls then work on names relative to that folder. Write failures are staged
 * with a one-shot fault that has to be armed just before the call it should hit. The folder and
 * the log are process-wide, so the fixture clears the recent log lines first and closes the log
 * file last.
 */
#include "engine/io/DataFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::AtomicWriteFault;
using engine::DataFolder;

bool logged(const std::string& fragment) {
    for (const auto& line : engine::Log::recent(200))
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

// Directory order is unspecified, so the names are sorted before they are compared with a fixed
// list.
std::vector<std::string> filesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::clearRecent(); }
    // init opened the log inside tmp, so it is closed here, before the member tmp is destroyed.
    void TearDown() override { engine::Log::closeFile(); }
    testsupport::TempDir tmp;
};

TEST_F(DataFolderTest, OverrideIsCreatedAndHoldsTheLog) {
    fs::path dir = tmp / "a/b/data";
    ASSERT_TRUE(DataFolder::init(dir.string()));
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_EQ(DataFolder::path(), dir);
    EXPECT_EQ(DataFolder::prefix(), dir.string() + "/");
    EXPECT_EQ(DataFolder::prefix() + "x.json", (dir / "x.json").string());

    engine::Log::info("a line for the log file");
    auto log = engine::readFile(dir / "game.log");
    ASSERT_TRUE(log);
    EXPECT_NE(log->find("a line for the log file"), std::string::npos);
    // The file that init writes as its probe must be gone again.
    EXPECT_FALSE(fs::exists(dir / ".write-check"));
}

TEST_F(DataFolderTest, TrailingSeparatorInOverrideIsTheSameFolder) {
    ASSERT_TRUE(DataFolder::init((tmp / "d").string() + "/"));
    EXPECT_EQ(DataFolder::path(), tmp / "d");
    EXPECT_EQ(DataFolder::prefix(), (tmp / "d").string() + "/");
}

TEST_F(DataFolderTest, DefaultIsTheSdlPerUserFolder) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied, because the pointer from getenv may no longer be valid after setenv.
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", tmp.path().c_str(), 1);
    bool ok = DataFolder::init("");
    // Restored before the first assertion, which would otherwise leave the test early with the
    // variable changed.
    if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    ASSERT_TRUE(ok);
    EXPECT_EQ(DataFolder::path(), tmp / "cardgame" / "cardgame");
    EXPECT_TRUE(fs::is_directory(DataFolder::path()));
}

TEST_F(DataFolderTest, FolderThatCannotBeCreatedIsReportedByPath) {
    // A plain file stands where a parent folder is needed, so creation fails even for root.
    ASSERT_TRUE(engine::writeFileAtomic(tmp / "plain", "not a folder"));
    std::string bad = (tmp / "plain" / "data").string();
    EXPECT_FALSE(DataFolder::init(bad));
    EXPECT_TRUE(logged(bad));
}

TEST_F(DataFolderTest, FailedWriteCheckIsReportedByPath) {
    fs::path dir = tmp / "data";
    // The folder itself is fine; the armed fault makes init's probe fail, which works for root
    // too.
    engine::failNextAtomicWrite(AtomicWriteFault::write);
    EXPECT_FALSE(DataFolder::init(dir.string()));
    EXPECT_TRUE(logged("the data folder " + dir.string() + " is not writable"));
}

TEST_F(DataFolderTest, ReadOnlyFolderIsReportedByPath) {
    if (::geteuid() == 0) GTEST_SKIP() << "root can write anywhere";
    fs::path dir = tmp / "ro";
    fs::create_directory(dir);
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(DataFolder::init(dir.string()));
    EXPECT_TRUE(logged("not writable"));
    EXPECT_TRUE(logged(dir.string()));
}

TEST_F(DataFolderTest, TextFilesRoundTrip) {
    ASSERT_TRUE(DataFolder::init(tmp.path().string()));
    EXPECT_FALSE(DataFolder::exists("save.json"));
    EXPECT_FALSE(DataFolder::readText("save.json"));
    // Removing a file that isn't there counts as success, unlike the refused names in the next
    // test.
    EXPECT_TRUE(DataFolder::remove("save.json"));

    // The explicit length keeps the NUL inside the string: 6 bytes of Chinese, the NUL and 6
    // letters make 13.
    std::string content = std::string("第一\0second", 13);
    ASSERT_TRUE(DataFolder::writeText("save.json", content));
    EXPECT_TRUE(DataFolder::exists("save.json"));
    EXPECT_EQ(DataFolder::readText("save.json"), content);
    ASSERT_TRUE(DataFolder::writeText("save.json", "shorter"));
    EXPECT_EQ(DataFolder::readText("save.json"), "shorter");
    // An empty file reads as an empty string, which differs from the empty optional of a missing
    // file.
    ASSERT_TRUE(DataFolder::writeText("save.json", ""));
    EXPECT_EQ(DataFolder::readText("save.json"), "");

    EXPECT_TRUE(DataFolder::remove("save.json"));
    EXPECT_FALSE(DataFolder::exists("save.json"));
}

TEST_F(DataFolderTest, NamesThatLeaveTheFolderAreRefused) {
    // A folder one level below tmp, so a name that escaped would land in tmp, where the last
    // checks can see it.
    fs::path dir = tmp / "inner";
    ASSERT_TRUE(DataFolder::init(dir.string()));
    for (const std::string& name : std::vector<std::string>{"", "../outside.json", "a/../../outside.json", (tmp / "abs.json").string()}) {
        EXPECT_FALSE(DataFolder::writeText(name, "x")) << name;
        EXPECT_FALSE(DataFolder::readText(name)) << name;
        EXPECT_FALSE(DataFolder::exists(name)) << name;
        EXPECT_FALSE(DataFolder::remove(name)) << name;
    }
    EXPECT_FALSE(fs::exists(tmp / "outside.json"));
    EXPECT_FALSE(fs::exists(tmp / "abs.json"));
}

TEST_F(DataFolderTest, InterruptedWriteLeavesTheOldFileWhole) {
    fs::path file = tmp / "save.json";
    ASSERT_TRUE(engine::writeFileAtomic(file, "old content"));
    // The faults hit three points before the rename. Up to then the new text is in a temporary
    // file, so the old file must stay as it was and the temporary must go.
    for (auto fault : {AtomicWriteFault::write, AtomicWriteFault::sync, AtomicWriteFault::beforeRename}) {
        engine::failNextAtomicWrite(fault);
        std::string error;
        EXPECT_FALSE(engine::writeFileAtomic(file, "new content that never lands", &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(engine::readFile(file), "old content");
        EXPECT_EQ(filesIn(tmp.path()), std::vector<std::string>{"save.json"}) << "temporary left behind";
    }
    // The hook is one-shot: the next write goes through.
    EXPECT_TRUE(engine::writeFileAtomic(file, "new content"));
    EXPECT_EQ(engine::readFile(file), "new content");
    EXPECT_EQ(filesIn(tmp.path()), std::vector<std::string>{"save.json"});
}

TEST_F(DataFolderTest, InterruptedFirstWriteLeavesNoFile) {
    engine::failNextAtomicWrite(AtomicWriteFault::beforeRename);
    EXPECT_FALSE(engine::writeFileAtomic(tmp / "new.json", "x"));
    EXPECT_TRUE(filesIn(tmp.path()).empty());
}

TEST_F(DataFolderTest, WriteIntoMissingFolderFailsCleanly) {
    std::string error;
    EXPECT_FALSE(engine::writeFileAtomic(tmp / "missing" / "f.json", "x", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(logged((tmp / "missing" / "f.json").string()));
}

TEST_F(DataFolderTest, PermissionBitsAreApplied) {
    // Both modes go to the same path, so the second round also shows that an existing file takes
    // the new mode.
    for (unsigned mode : {0600u, 0644u}) {
        fs::path file = tmp / "f";
        ASSERT_TRUE(engine::writeFileAtomic(file, "x", nullptr, mode));
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, mode);
    }
}

}  // namespace
