/*
 * Checks ParseCommandLine: one subcommand among options in any order, repeated --port values kept
 * in their order, the default settings file and root when none is given, and each refusal reported
 * as an error text with the command set to Help.
 */
#include <gtest/gtest.h>

#include "daemon/command_line.h"

namespace {

// Copies the views into a vector so each case can be written as a brace list.
CommandLine Parse(std::vector<std::string_view> args)
{
    return ParseCommandLine(args);
}

TEST(CommandLine, SubcommandsAndOptionsInAnyOrder)
{
    const CommandLine line = Parse({"--root", "/tmp/m", "run", "--port=/dev/pts/3", "--port", "/dev/ttyACM0",
                                    "--config=/tmp/S.ini"});
    EXPECT_EQ(line.error, "");
    EXPECT_EQ(line.command, Subcommand::Run);
    EXPECT_EQ(line.root, "/tmp/m");
    EXPECT_EQ(line.config, "/tmp/S.ini");
    EXPECT_EQ(line.ports, (std::vector<std::string>{"/dev/pts/3", "/dev/ttyACM0"}));

    const CommandLine status = Parse({"status", "--json"});
    EXPECT_EQ(status.command, Subcommand::Status);
    EXPECT_TRUE(status.json);
    // With no --config or --root given, the parser fills in this settings path and "/" as the
    // root.
    EXPECT_EQ(status.config, "/etc/kx-dunvale/Setting.ini");
    EXPECT_EQ(status.root, "/");
    EXPECT_TRUE(status.ports.empty());

    EXPECT_EQ(Parse({"displays"}).command, Subcommand::Displays);
    // --help turns any command into Help without an error. The refusals below also end in Help,
    // but they carry a message.
    EXPECT_EQ(Parse({"run", "--help"}).command, Subcommand::Help);
    EXPECT_EQ(Parse({"run", "--help"}).error, "");
}

TEST(CommandLine, WhatItRefusesAndWhy)
{
    const struct {
        std::vector<std::string_view> args;
        const char* error;
    } cases[] = {
        {{}, "no command given"},
        {{"start"}, "unknown command start"},
        {{"run", "status"}, "one command at a time"},
        {{"run", "--verbose"}, "unknown option --verbose"},
        {{"run", "--config"}, "--config needs a value"},
        {{"run", "--root="}, "--root needs a value"},
        {{"run", "--json"}, "--json goes with status"},
    };
    // Every refusal must both give its exact message and fall back to Help, so a caller that
    // ignores the error still does nothing harmful.
    for (const auto& c : cases) {
        const CommandLine line = Parse(c.args);
        EXPECT_EQ(line.error, c.error);
        EXPECT_EQ(line.command, Subcommand::Help);
    }
}

} // namespace
