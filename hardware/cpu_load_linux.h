// The processor's load from the first line of /proc/stat: the share of busy time between two
// samples.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "hardware/sensor_reading.h"

namespace linux_sensors {

// The "cpu" line's counters in clock ticks, summed: busy is user + nice + system + irq + softirq +
// steal, idle is idle + iowait. guest and guest_nice are left out: the kernel counts them in user
// and nice already.
struct CpuTimes {
    std::uint64_t busy = 0;
    std::uint64_t idle = 0;
};
// Nothing when the text has no "cpu" line with at least user, nice, system and idle.
std::optional<CpuTimes> ParseProcStat(std::string_view text);

class CCpuLoadMeter {
public:
    // The load since the previous call, in percent. Missing, with the reason, on the first call,
    // when /proc/stat cannot be read, when no tick passed (the earlier sample stays the base, so the
    // next call measures over the longer time), and when a counter went backwards (iowait may, on
    // some kernels; a resumed virtual machine may): then this sample becomes the base. Never
    // negative, never over 100, never a division by zero.
    SensorReading Read(const std::filesystem::path& root);

private:
    std::optional<CpuTimes> m_last;
};

} // namespace linux_sensors
