/*
 * Reads whole /sys and /proc files through POSIX open and read and turns each errno into a short
 * reason, never throwing. ReadKernelInteger builds on ReadKernelText and ParseInteger, so one file
 * gives either a number or one of the texts "missing", "no permission", "empty", "not a number"
 * and the like. The rest are small helpers shared by the Linux sources: trimming, parsing,
 * case-blind comparison, placing an absolute path under another root, and listing numbered entries
 * in numeric order.
 */
#include "hardware/sensor_files_linux.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace linux_sensors {

namespace {

// /proc/cpuinfo of a machine with a few hundred CPUs is some hundred kilobytes; nothing we read is
// near this, and a file that never ends (a device node named by mistake) stops here.
constexpr std::size_t kMaxFileBytes = 4u << 20;

// A path through a missing or non-folder component counts as missing; the RAPL meter relies on
// exactly "missing" to show its root hint. Other numbers get the system's own message.
std::string ErrorText(int number)
{
    switch (number) {
    case ENOENT:
    case ENOTDIR: return "missing";
    case EACCES:
    case EPERM: return "no permission";
    case EIO: return "I/O error";
    case EISDIR: return "not a file";
    default: return std::generic_category().message(number);
    }
}

KernelText Failure(int number)
{
    KernelText result;
    result.error = ErrorText(number);
    // text stays empty, which is how callers tell a failure from an empty file.
    result.denied = number == EACCES || number == EPERM;
    return result;
}

char Lower(char c)
{
    // Passed through unsigned char because std::tolower is undefined for negative values, which
    // bytes above 0x7F give where char is signed.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

} // namespace

KernelText ReadKernelText(const std::filesystem::path& path)
{
    // Non-blocking: a FIFO put where a file belongs reads as empty instead of hanging the cycle.
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0)
        return Failure(errno);
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(file, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && errno == EAGAIN)
            break;
        if (got < 0) {
            // errno is saved before close, which may overwrite it.
            const int number = errno;
            ::close(file);
            return Failure(number);
        }
        if (got == 0)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
        // The cap is checked after appending, so the text may pass kMaxFileBytes by up to one
        // buffer; the cut text is returned as a success.
        if (text.size() >= kMaxFileBytes)
            break;
    }
    ::close(file);
    KernelText result;
    result.text = std::move(text);
    return result;
}

KernelNumber ReadKernelInteger(const std::filesystem::path& path)
{
    // Order of checks: a failed read passes its error and denied on; text that is only blanks is
    // "empty"; anything else must parse whole. Worked: "45250\n" gives 45250, "12 34" gives "not a
    // number".
    const KernelText file = ReadKernelText(path);
    KernelNumber result;
    if (!file.text) {
        result.error = file.error;
        result.denied = file.denied;
    } else if (Trim(*file.text).empty()) {
        result.error = "empty";
    } else if (!(result.value = ParseInteger(*file.text))) {
        result.error = "not a number";
    }
    return result;
}

std::string_view Trim(std::string_view text)
{
    // NUL bytes count as blanks too, so they are cut from either end.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\0'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<long long> ParseInteger(std::string_view text)
{
    // std::from_chars takes no leading blanks and no '+', only '-', hence the trim first; a number
    // too large for long long yields an error and so nothing.
    text = Trim(text);
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects trailing text, e.g. "12abc".
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<double> ParseDecimal(std::string_view text)
{
    text = Trim(text);
    double value = 0;
    // std::from_chars for double does not depend on the locale, and it also accepts "inf" and
    // "nan".
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return Lower(x) == Lower(y);
           });
}

bool ContainsIgnoringCase(std::string_view text, std::string_view part)
{
    // An empty `part` matches at the start of any non-empty text, but in an empty text search
    // returns end, so the result is false.
    return std::search(text.begin(), text.end(), part.begin(), part.end(),
                       [](char x, char y) { return Lower(x) == Lower(y); }) != text.end();
}

std::filesystem::path UnderRoot(const std::filesystem::path& root, const std::filesystem::path& absolute)
{
    // relative_path drops the leading separator: "/sys/class/hwmon" under "/tmp/tree" becomes
    // "/tmp/tree/sys/class/hwmon".
    return root / absolute.relative_path();
}

std::vector<std::filesystem::path> NumberedEntries(const std::filesystem::path& dir, std::string_view prefix)
{
    std::vector<std::pair<long long, std::filesystem::path>> found;
    std::error_code error;
    std::filesystem::directory_iterator entry(dir, error);
    // The error_code overloads never throw; an error partway stops the loop and keeps what was
    // found so far.
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        // Rejects the bare prefix as well as other names.
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string_view number = std::string_view(name).substr(prefix.size());
        // Digits only: "intel-rapl:0:0" and "cpufreq" are left out; a digit run too long for long
        // long then fails ParseInteger and is skipped too.
        if (!std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        if (const auto index = ParseInteger(number))
            found.emplace_back(*index, entry->path());
    }
    // Pairs sort by number first, so hwmon2 (2) comes before hwmon10 (10), which name order would
    // reverse; equal numbers such as cpu01 and cpu1 fall back to path order.
    std::sort(found.begin(), found.end());
    std::vector<std::filesystem::path> paths;
    for (auto& [index, path] : found)
        paths.push_back(std::move(path));
    return paths;
}

} // namespace linux_sensors
