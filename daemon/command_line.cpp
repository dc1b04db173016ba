/*
 * Turns the program's arguments into a CommandLine. Options are matched wherever they stand, and
 * every other word must name a subcommand, of which exactly one is required. Any failure returns a
 * Help line carrying an error message. An explicit --help or -h instead returns a default line
 * whose error stays empty. UsageText is the fixed text printed for help.
 */
#include "daemon/command_line.h"

#include <optional>

namespace {

// Exact, case-sensitive match; any other word, including a single-dash one other than -h, gives
// nullopt.
std::optional<Subcommand> SubcommandNamed(std::string_view name)
{
    if (name == "run")
        return Subcommand::Run;
    if (name == "status")
        return Subcommand::Status;
    if (name == "displays")
        return Subcommand::Displays;
    if (name == "help")
        return Subcommand::Help;
    return std::nullopt;
}

} // namespace

CommandLine ParseCommandLine(std::span<const std::string_view> args)
{
    CommandLine line;
    bool commandSeen = false;
    // Marks the line built so far as Help with the message and returns a copy, so options read
    // before the failure remain in it.
    auto fail = [&line](std::string message) {
        line.command = Subcommand::Help;
        line.error = std::move(message);
        return line;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        // Parsing ends here, so later words are never checked; all options read earlier are
        // dropped for the defaults.
        if (arg == "--help" || arg == "-h")
            return CommandLine{};
        if (arg == "--json") {
            line.json = true;
            continue;
        }
        // "--port=/dev/ttyACM0" splits at the first '=' into name and value. "--port /dev/ttyACM0"
        // consumes the next argument as the value, so it is not read as a command. "--json=x"
        // reaches here too and fails as an unknown option.
        if (arg.starts_with("--")) {
            std::string_view name = arg;
            std::optional<std::string_view> value;
            if (const auto equals = arg.find('='); equals != std::string_view::npos) {
                name = arg.substr(0, equals);
                value = arg.substr(equals + 1);
            }
            if (name != "--config" && name != "--root" && name != "--port")
                return fail("unknown option " + std::string(name));
            if (!value) {
                if (i + 1 >= args.size())
                    return fail(std::string(name) + " needs a value");
                value = args[++i];
            }
            // "--root=" or an empty next argument fails like a missing value. A following option
            // word such as "--json" is not refused and becomes the value.
            if (value->empty())
                return fail(std::string(name) + " needs a value");
            // --config and --root keep the last value given, while each --port appends one, so
            // repeats accumulate in order.
            if (name == "--config")
                line.config = *value;
            else if (name == "--root")
                line.root = *value;
            else
                line.ports.emplace_back(*value);
            continue;
        }
        const std::optional<Subcommand> command = SubcommandNamed(arg);
        if (!command)
            return fail("unknown command " + std::string(arg));
        // A second subcommand fails even when it repeats the first.
        if (commandSeen)
            return fail("one command at a time");
        line.command = *command;
        commandSeen = true;
    }
    if (!commandSeen)
        return fail("no command given");
    // --json with run, displays or help fails, wherever it stood on the line.
    if (line.json && line.command != Subcommand::Status)
        return fail("--json goes with status");
    return line;
}

std::string UsageText()
{
    return "Usage: kx-dunvale COMMAND [OPTIONS]\n"
           "Feeds the cooler's display with the CPU and GPU readings of this machine.\n"
           "\n"
           "Commands:\n"
           "  run        the daemon, in the foreground: one reading a second to the display;\n"
           "             SIGTERM or SIGINT blanks the display and ends it; SIGHUP reads the\n"
           "             settings file again\n"
           "  status     one reading of every sensor with its source, the displays found and\n"
           "             the machine's inventory (--json: the same as one JSON object)\n"
           "  displays   probes the candidate serial ports and the HID display, lists what answered\n"
           "\n"
           "Options:\n"
           "  --config FILE   the settings file (default /etc/kx-dunvale/Setting.ini; made with the\n"
           "                  first-run values when missing, read again when it changes)\n"
           "  --root DIR      prefix of every /sys, /proc and /etc file read (default /)\n"
           "  --port PATH     a candidate serial port instead of the USB serial devices of the\n"
           "                  display; may be repeated\n"
           "  --help          this text\n"
           "\n"
           "The settings file's \"ATUO START\" key is ignored here: the service starts with the\n"
           "system when it is enabled (systemctl enable --now kx-dunvale).\n";
}
