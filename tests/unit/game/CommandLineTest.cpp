// Command-line options: every flag, and the errors that stop the program before it starts.
#include <gtest/gtest.h>

#include "game/CommandLine.h"

using game::CommandLine;

TEST(CommandLine, ReadsEveryFlag) {
    // --script is accepted here because --headless comes with it; alone it is an error, as the
    // next test shows.
    auto c = CommandLine::parse({"--headless", "--script", "s.txt", "--seed", "42", "--data-dir", "d", "--assets",
                                 "a", "--font", "f.ttf", "--scene", "battlefield"});
    EXPECT_EQ(c.error, "");
    EXPECT_TRUE(c.headless);
    EXPECT_EQ(c.script, "s.txt");
    // Stops the test here when the seed is missing, since reading an empty optional is undefined.
    ASSERT_TRUE(c.seed.has_value());
    EXPECT_EQ(*c.seed, 42u);
    EXPECT_EQ(c.dataDir, "d");
    EXPECT_EQ(c.assetsDir, "a");
    EXPECT_EQ(c.fontFile, "f.ttf");
    EXPECT_EQ(c.scene, "battlefield");
    EXPECT_TRUE(CommandLine::parse({"--check"}).check);
    EXPECT_TRUE(CommandLine::parse({"--help"}).help);
    EXPECT_TRUE(CommandLine::parse({"--version"}).version);
}

// Each case compares the whole message, so rewording an error means changing it here too. A minus
// sign makes a seed invalid just as letters do, and an option at the end of the list has no value
// to take.
TEST(CommandLine, RejectsBadArguments) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--seed", "x1"}, "--seed needs a whole number, not \"x1\""},
        {{"--seed", "-3"}, "--seed needs a whole number, not \"-3\""},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--scene"}, "--scene needs a value"},
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"--script", "s.txt"}, "--script needs --headless"},
    };
    // The failure text reads args[0], so a case needs at least one argument.
    for (auto& c : cases) EXPECT_EQ(CommandLine::parse(c.args).error, c.error) << c.args[0];
}
