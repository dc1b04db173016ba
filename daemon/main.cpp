// kx-dunvale: the Linux edition, feeding the cooler's display from Linux sensors.
#include <cstdio>
#include <string_view>
#include <vector>

#include "daemon/command_line.h"
#include "daemon/commands_linux.h"

int main(int argc, char** argv)
{
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const CommandLine line = ParseCommandLine(args);
    // A parse error prints the message and the usage to stderr and exits with status 2.
    if (!line.error.empty()) {
        std::fprintf(stderr, "kx-dunvale: %s\n\n%s", line.error.c_str(), UsageText().c_str());
        return 2;
    }
    switch (line.command) {
    case Subcommand::Run: return RunDaemon(line);
    case Subcommand::Status: return PrintStatus(line);
    case Subcommand::Displays: return PrintDisplays(line);
    // Help breaks out of the switch to print the usage to stdout and exit with 0; for every other
    // command, its return value becomes the exit status.
    case Subcommand::Help: break;
    }
    std::fputs(UsageText().c_str(), stdout);
    return 0;
}
