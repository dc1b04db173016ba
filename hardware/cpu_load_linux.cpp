/*
 * Turns the aggregate "cpu" line of /proc/stat into busy and idle tick totals. CCpuLoadMeter
 * compares each sample with the base it keeps to give the busy share in percent. It must be called
 * repeatedly on the same object, since its first call only sets the base.
 */
#include "hardware/cpu_load_linux.h"

#include <algorithm>

#include "hardware/sensor_files_linux.h"

namespace linux_sensors {

std::optional<CpuTimes> ParseProcStat(std::string_view text)
{
    const auto lineEnd = text.find('\n');
    std::string_view line = text.substr(0, lineEnd);
    // The space after "cpu" picks the summed line, not cpu0, cpu1 and so on.
    if (line.rfind("cpu ", 0) != 0)
        return std::nullopt;
    line.remove_prefix(4);

    // user nice system idle iowait irq softirq steal (guest guest_nice); kernels before 2.6 stop
    // after idle.
    std::uint64_t fields[8] = {};
    int count = 0;
    // Fields past the eighth (guest, guest_nice) are not read; fields a shorter line lacks stay 0,
    // so they add nothing to the sums.
    while (count < 8) {
        line = Trim(line);
        if (line.empty())
            break;
        const auto end = std::min(line.find(' '), line.size());
        const auto value = ParseInteger(line.substr(0, end));
        // A field that is not a non-negative integer rejects the whole line instead of giving a
        // partial sum.
        if (!value || *value < 0)
            return std::nullopt;
        fields[count++] = static_cast<std::uint64_t>(*value);
        line.remove_prefix(end);
    }
    if (count < 4)
        return std::nullopt;
    const auto& [user, nice, system, idle, iowait, irq, softirq, steal] = fields;
    return CpuTimes{user + nice + system + irq + softirq + steal, idle + iowait};
}

SensorReading CCpuLoadMeter::Read(const std::filesystem::path& root)
{
    SensorReading reading;
    const KernelText file = ReadKernelText(UnderRoot(root, "/proc/stat"));
    const auto now = file.text ? ParseProcStat(*file.text) : std::nullopt;
    if (!now) {
        reading.missing = "/proc/stat " + (file.text ? std::string("has no readable cpu line") : file.error);
        return reading;
    }
    if (!m_last) {
        m_last = now;
        reading.missing = "needs a second sample";
        return reading;
    }
    // Checked before subtracting, since the counters are unsigned and a backward step would wrap
    // to a huge difference.
    if (now->busy < m_last->busy || now->idle < m_last->idle) {
        m_last = now;
        reading.missing = "the /proc/stat counters went backwards; measuring again from here";
        return reading;
    }
    const std::uint64_t busy = now->busy - m_last->busy;
    const std::uint64_t total = busy + (now->idle - m_last->idle);
    if (total == 0) {
        reading.missing = "the /proc/stat counters did not move since the last sample";
        return reading;
    }
    m_last = now;
    // 30 busy and 70 idle ticks since the base give 100 × 30 / 100 = 30 %.
    reading.value = std::clamp(100.0 * static_cast<double>(busy) / static_cast<double>(total), 0.0, 100.0);
    reading.source = "/proc/stat";
    return reading;
}

} // namespace linux_sensors
