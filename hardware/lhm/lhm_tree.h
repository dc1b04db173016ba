// LibreHardwareMonitor's web server answer (GET /data.json) as this program reads it: the sensors of
// its tree with the hardware each belongs to. Whatever answers on that port is outside data: a body
// over 1 MiB or nested deeper than any real tree is refused before it is parsed, the parser is a
// library made for untrusted text (nlohmann-json, no exceptions), and a sensor's value is taken
// only from its RawValue, a number written with either decimal separator.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct LhmSensor {
    std::string hardwareId; // of the nearest hardware node above it, e.g. "/amdcpu/0", "/lpc/nct6798d"
    std::string type;       // "Temperature", "Load", "Clock", "Power", "Fan", ...
    std::string name;       // e.g. "Core (Tctl/Tdie)"
    double value = 0;
};

struct LhmSnapshot {
    std::vector<LhmSensor> sensors;
    std::string whyNot; // empty when the answer was a tree and read
};

namespace lhm {
inline constexpr std::size_t kLargestAnswer = 1024 * 1024;
inline constexpr int kDeepestTree = 32; // a real tree is about 6 deep
} // namespace lhm

// The leading number of a formatted value ("45.3 °C", "45,3 °C", "-1,5 V"); nothing when it has none.
std::optional<double> ParseLhmNumber(std::string_view text);

// The sensors of an answer's body; none, and why, when it is not LibreHardwareMonitor's tree.
LhmSnapshot ReadLhmTree(std::string_view body);
