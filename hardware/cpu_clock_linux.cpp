/*
 * Finds the processor's clock as the highest current frequency any CPU reports. Each cpufreq
 * directory is tried first, and /proc/cpuinfo only when none of them gives a usable value. Both
 * paths feed a Highest accumulator, whose count of kept values goes into the reading's source
 * text; when neither path gives a value, the reading carries the reason instead.
 */
#include "hardware/cpu_clock_linux.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "hardware/sensor_files_linux.h"

namespace linux_sensors {

namespace {

// mhz stays empty until a valid value arrives, so an empty mhz means no CPU gave a clock, which is
// what makes ReadCpuClock fall back.
struct Highest {
    std::optional<double> mhz;
    int count = 0;
    void Add(double value)
    {
        if (!(value > 0) || !std::isfinite(value))
            return; // 0, negative, NaN or infinite: no clock
        // Only positive values reach here, so value_or(0.0) lets the first one win: 800, 3400 and
        // 1200 give 3400 with count 3.
        mhz = std::max(mhz.value_or(0.0), value);
        ++count;
    }
};

Highest FromCpufreq(const std::filesystem::path& root)
{
    Highest highest;
    for (const auto& cpu : NumberedEntries(UnderRoot(root, "/sys/devices/system/cpu"), "cpu")) {
        // scaling_cur_freq is in kHz: 3400000 becomes 3400 MHz.
        const KernelNumber khz = ReadKernelInteger(cpu / "cpufreq" / "scaling_cur_freq");
        if (khz.value)
            highest.Add(static_cast<double>(*khz.value) / 1000.0);
    }
    return highest;
}

// "cpu MHz\t\t: 3400.000" once per CPU.
Highest FromCpuinfo(const std::filesystem::path& root)
{
    Highest highest;
    const KernelText file = ReadKernelText(UnderRoot(root, "/proc/cpuinfo"));
    std::string_view text = file.text ? std::string_view(*file.text) : std::string_view();
    while (!text.empty()) {
        // On a last line without a newline find gives npos, and the minimum takes the line whole;
        // the next line likewise stops the prefix removal at the end.
        const auto end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        const auto colon = line.find(':');
        if (colon == std::string_view::npos || Trim(line.substr(0, colon)) != "cpu MHz")
            continue;
        if (const auto value = ParseDecimal(line.substr(colon + 1)))
            highest.Add(*value);
    }
    return highest;
}

} // namespace

SensorReading ReadCpuClock(const std::filesystem::path& root)
{
    SensorReading reading;
    // cpuinfo is parsed only when cpufreq gave nothing.
    if (const Highest cpufreq = FromCpufreq(root); cpufreq.mhz) {
        reading.value = cpufreq.mhz;
        reading.source = "cpufreq (max of " + std::to_string(cpufreq.count) + " CPUs)";
    } else if (const Highest cpuinfo = FromCpuinfo(root); cpuinfo.mhz) {
        reading.value = cpuinfo.mhz;
        reading.source = "/proc/cpuinfo (max of " + std::to_string(cpuinfo.count) + " CPUs)";
    } else {
        reading.missing = "no cpufreq scaling_cur_freq and no \"cpu MHz\" in /proc/cpuinfo";
    }
    return reading;
}

} // namespace linux_sensors
