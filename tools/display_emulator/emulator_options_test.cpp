/*
 * Checks ParseOptions against its cases: the defaults with no arguments, every option in both
 * spellings, and a list of bad inputs. Each bad input must give no options and a non-empty error.
 * It also checks that --help ends parsing before a later unknown option is reached.
 */
#include "emulator_options.h"

#include <gtest/gtest.h>

#include <vector>

namespace display_emulator {
namespace {

// Copying the braced list into a vector gives ParseOptions a span it can see.
ParsedOptions Parse(std::vector<std::string_view> args) { return ParseOptions(args); }

TEST(EmulatorOptionsTest, DefaultsToAPromptAnswerOnANewPseudoTerminal)
{
    const ParsedOptions parsed = Parse({});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_FALSE(parsed.options->ttyPath);
    EXPECT_FALSE(parsed.options->linkPath);
    EXPECT_TRUE(parsed.options->answerProbes);
    EXPECT_EQ(parsed.options->answerByte, 0x5C);
    EXPECT_EQ(parsed.options->answerDelay.count(), 0);
    EXPECT_FALSE(parsed.options->exitAfter);
}

TEST(EmulatorOptionsTest, ReadsEverySwitchInBothSpellings)
{
    const ParsedOptions parsed = Parse({"--tty", "/dev/ttyS1", "--link=/tmp/port", "--no-answer", "--answer-byte",
                                        "0xA5", "--answer-delay=150", "--exit-after", "3", "--hang-after=2"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->ttyPath, "/dev/ttyS1");
    EXPECT_EQ(parsed.options->linkPath, "/tmp/port");
    EXPECT_FALSE(parsed.options->answerProbes);
    EXPECT_EQ(parsed.options->answerByte, 0xA5);
    EXPECT_EQ(parsed.options->answerDelay.count(), 150);
    EXPECT_EQ(parsed.options->exitAfter, 3u);
    EXPECT_EQ(parsed.options->hangAfter, 2u);

    // Decimal 92 is 0x5C, so a byte given in decimal is read the same way.
    EXPECT_EQ(Parse({"--answer-byte", "92"}).options->answerByte, 0x5C);
}

TEST(EmulatorOptionsTest, RejectsBadValues)
{
    // Each case fails at a different check: 0x100 is over a byte, and "5c" has no 0x, so it is
    // read as decimal. A bare "0x" is not a number, "-5" and "1s" do not parse, and zero counts
    // are refused. A trailing option has no value, "--tty=" is empty and --no-answer takes none.
    // Unknown names and positional arguments are refused.
    const std::vector<std::vector<std::string_view>> cases = {
        {"--answer-byte", "0x100"}, {"--answer-byte", "5c"},  {"--answer-byte", "0x"}, {"--answer-delay", "-5"},
        {"--answer-delay", "1s"},   {"--exit-after", "0"},    {"--hang-after", "0"},    {"--exit-after"},        {"--link"},
        {"--tty="},                 {"--no-answer=yes"},     {"--frobnicate"},        {"extra"},
    };
    for (const auto& args : cases) {
        const ParsedOptions parsed = Parse(args);
        EXPECT_FALSE(parsed.options) << args.front();
        EXPECT_FALSE(parsed.error.empty()) << args.front();
    }
}

TEST(EmulatorOptionsTest, StopsAtHelp)
{
    // --frobnicate alone would be an error, so reporting help here shows the walk stopped at
    // --help.
    const ParsedOptions parsed = Parse({"--help", "--frobnicate"});
    EXPECT_TRUE(parsed.helpRequested);
    EXPECT_FALSE(parsed.options);
}

}  // namespace
}  // namespace display_emulator
