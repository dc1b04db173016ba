// The command line of kx-dunvale: a subcommand and the options every subcommand takes.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class Subcommand { Run, Status, Displays, Help };

struct CommandLine {
    Subcommand command = Subcommand::Help;
    bool json = false;                                // status only
    std::string config = "/etc/kx-dunvale/Setting.ini";
    std::string root = "/";                           // prefix of every /sys, /proc and /etc file read
    std::vector<std::string> ports;                   // candidate serial ports instead of the USB ones
    std::string error;                                // set when the line could not be understood
};

// `args` excludes the program name. Options take "--name value" or "--name=value", before or after
// the subcommand.
CommandLine ParseCommandLine(std::span<const std::string_view> args);

std::string UsageText();
