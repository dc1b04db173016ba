// The processor package's power from RAPL through powercap: the energy counter's growth over the
// time between two samples. Intel's zones and, since Linux 5.11, AMD's (Zen) are both named
// intel-rapl:N.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "hardware/sensor_reading.h"

namespace linux_sensors {

// The text of a power reading that cannot be had: no package zone, or an energy_uj only root may
// read (so it is since the PLATYPUS fix of November 2020).
inline constexpr const char* kNoRaplText = "no RAPL, or no permission: run as root";

class CRaplMeter {
public:
    // Watts of the zone named package-0 (of the top-level zones; psys and the subzones core and
    // uncore are other things) since the previous call at `now`, a monotonic time. Missing on the
    // first call ("needs a second sample"), when no time passed, and when the counter cannot be
    // read. The counter wraps at max_energy_range_uj and is counted on across the wrap.
    SensorReading Read(const std::filesystem::path& root, std::chrono::steady_clock::time_point now);

private:
    struct Sample {
        std::filesystem::path zone;
        std::uint64_t energy = 0; // µJ
        std::chrono::steady_clock::time_point at;
    };
    std::optional<Sample> m_last;
};

} // namespace linux_sensors
