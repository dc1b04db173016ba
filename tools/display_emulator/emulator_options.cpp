/*
 * Turns display-emulator's command-line arguments into an EmulatorOptions, an error message or a
 * help request, and supplies the usage text. ParseOptions walks the arguments once, in order. It
 * splits "--name=value" at the '=' and otherwise takes the next argument as the value. Numeric
 * values go through ParseNumber and are then range-checked for each option. The first failure, or
 * --help, ends the walk and returns without options, so later arguments are never looked at.
 */
#include "emulator_options.h"

#include <charconv>
#include <limits>

namespace display_emulator {
namespace {

// Decimal, or hexadecimal with a 0x prefix; the whole text must be the number.
std::optional<unsigned long> ParseNumber(std::string_view text)
{
    // A bare "0x" is only two characters, so it skips the prefix branch and stays base 10.
    // from_chars then stops at 'x', and the number is refused.
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    unsigned long value = 0;
    // For an unsigned type from_chars accepts no sign, so "-5" fails. A value too large for
    // unsigned long fails with result_out_of_range.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // The end check refuses trailing text, as in "1s", where parsing stops after the 1.
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace

ParsedOptions ParseOptions(std::span<const std::string_view> args)
{
    EmulatorOptions options;
    ParsedOptions result;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view name = args[i];
        std::optional<std::string_view> inlineValue;
        // Only names starting with "--" are split at '='. Short or positional arguments keep any
        // '=' and then fail as unknown.
        if (const auto eq = name.find('='); name.starts_with("--") && eq != std::string_view::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        // takeValue moves i past the argument it takes, so the loop does not read that argument
        // again as a name. A following argument that starts with "--" is still taken as the value.
        const auto takeValue = [&]() -> std::optional<std::string_view> {
            if (inlineValue)
                return inlineValue;
            if (i + 1 < args.size())
                return args[++i];
            return std::nullopt;
        };
        // The error names the option without its inline value, as in "--tty: needs a value".
        const auto fail = [&](const std::string& why) {
            result.error = std::string(name) + ": " + why;
            return result;
        };

        if (name == "--help" || name == "-h") {
            result.helpRequested = true;
            return result;
        }
        if (name == "--no-answer") {
            if (inlineValue)
                return fail("takes no value");
            options.answerProbes = false;
            continue;
        }
        // Positional arguments land here too. The error quotes the argument as given, including
        // any "=value".
        if (name != "--tty" && name != "--link" && name != "--answer-byte" && name != "--answer-delay" &&
            name != "--exit-after" && name != "--hang-after") {
            result.error = "unknown option " + std::string(args[i]);
            return result;
        }
        const auto value = takeValue();
        // An empty value, such as "--tty=", counts as missing.
        if (!value || value->empty())
            return fail("needs a value");
        if (name == "--tty") {
            options.ttyPath = std::string(*value);
        } else if (name == "--link") {
            options.linkPath = std::string(*value);
        } else {
            const auto number = ParseNumber(*value);
            if (!number)
                return fail("not a number: " + std::string(*value));
            if (name == "--answer-byte") {
                // The check keeps the later narrowing cast from silently dropping high bits:
                // "0x100" is refused instead of becoming 0.
                if (*number > 0xFF)
                    return fail("not a byte: " + std::string(*value));
                options.answerByte = static_cast<std::uint8_t>(*number);
            } else if (name == "--answer-delay") {
                // The cap at INT_MAX matters because the pause hands what is left of the delay to
                // poll as an int.
                if (*number > static_cast<unsigned long>(std::numeric_limits<int>::max()))
                    return fail("too long: " + std::string(*value));
                options.answerDelay = std::chrono::milliseconds(*number);
            } else {
                // Zero is refused for both counts. The one option left after the earlier branches,
                // --exit-after or --hang-after, is chosen by name.
                if (*number == 0)
                    return fail("must be at least 1");
                (name == "--exit-after" ? options.exitAfter : options.hangAfter) = *number;
            }
        }
    }
    // Options reach the result only here, so every early return leaves them empty.
    result.options = options;
    return result;
}

// The default answer byte named in the text is the value of kProbeAnswer.
std::string UsageText()
{
    return "usage: display-emulator [options]\n"
           "Plays the serial display at the far end of a serial link and reports every frame it receives:\n"
           "one JSON object per line on stdout, a short line per frame on stderr.\n"
           "\n"
           "  --tty PATH          serve this existing tty (set raw) instead of a new pseudo-terminal\n"
           "  --link PATH         make PATH a symbolic link to the port once ready; removed on exit\n"
           "  --no-answer         never answer probes\n"
           "  --answer-byte 0xNN  answer probes with this byte instead of 0x5c\n"
           "  --answer-delay MS   answer probes after MS milliseconds\n"
           "  --exit-after N      close the port and exit 0 after N frames (probes and garbage included)\n"
           "  --hang-after N      after N frames, stop the far side's output (XOFF) and read nothing more:\n"
           "                      a display whose firmware hangs, so that every write waits out its time-out\n"
           "  --help              show this text\n";
}

}  // namespace display_emulator
