// The processor's clock from cpufreq, or /proc/cpuinfo where there is no cpufreq (virtual
// machines, some older systems).
#pragma once

#include <filesystem>

#include "hardware/sensor_reading.h"

namespace linux_sensors {

// The highest current clock of all CPUs in MHz: scaling_cur_freq (kHz) of every
// /sys/devices/system/cpu/cpuN/cpufreq, else the "cpu MHz" lines of /proc/cpuinfo. The maximum and
// not the mean: idle cores sit at their lowest clock and pull a mean far below what the busy core
// runs at, and the maximum is what most monitors show. cpuinfo_cur_freq is not read: only root may.
SensorReading ReadCpuClock(const std::filesystem::path& root);

} // namespace linux_sensors
