// Reading the small text files of /sys and /proc. Any of them may be missing, empty, hold garbage,
// refuse us (root-only files) or fail halfway with EIO (a sensor chip that does not answer): every
// outcome is a value or a short reason, and nothing here throws for a file's sake.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace linux_sensors {

// A file's whole text, or why there is none.
struct KernelText {
    std::optional<std::string> text;
    std::string error;   // "missing", "no permission", "I/O error", ...
    bool denied = false; // EACCES or EPERM: the file is there but only root may read it
};
KernelText ReadKernelText(const std::filesystem::path& path);

// A file holding one integer, as sysfs attributes do ("45250\n").
struct KernelNumber {
    std::optional<long long> value;
    std::string error; // as above, plus "empty" and "not a number"
    bool denied = false;
};
KernelNumber ReadKernelInteger(const std::filesystem::path& path);

std::string_view Trim(std::string_view text);
// The whole of `text`, blanks around it aside, as a number; nothing for anything else.
std::optional<long long> ParseInteger(std::string_view text);
std::optional<double> ParseDecimal(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
bool ContainsIgnoringCase(std::string_view text, std::string_view part);

// The absolute path `absolute` ("/sys/class/hwmon") under `root`; the root "/" leaves it as it is.
std::filesystem::path UnderRoot(const std::filesystem::path& root, const std::filesystem::path& absolute);

// The entries of `dir` named `prefix` and a number ("hwmon3", "cpu12", "intel-rapl:0"), ordered by
// that number (hwmon2 before hwmon10); nothing when the folder is missing or unreadable.
std::vector<std::filesystem::path> NumberedEntries(const std::filesystem::path& dir, std::string_view prefix);

} // namespace linux_sensors
