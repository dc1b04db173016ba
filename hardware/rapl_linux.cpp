/*
 * Package power from the powercap energy counter: each Read finds the package-0 zone again, reads
 * energy_uj and divides the counter's growth since the sample kept in m_last by the seconds
 * between them. m_last is the only state across calls. It is dropped whenever the zone or its
 * counter cannot be read, and replaced on every call that reaches a sample, so the first good call
 * after any gap only stores.
 */
#include "hardware/rapl_linux.h"

#include "hardware/sensor_files_linux.h"

namespace linux_sensors {

namespace {

std::optional<std::filesystem::path> PackageZone(const std::filesystem::path& root)
{
    // NumberedEntries keeps only names whose part after the prefix is all digits, so subzones such
    // as intel-rapl:0:0 are never tried; a name file that cannot be read is passed over.
    for (const auto& zone : NumberedEntries(UnderRoot(root, "/sys/class/powercap"), "intel-rapl:")) {
        const KernelText name = ReadKernelText(zone / "name");
        if (name.text && Trim(*name.text) == "package-0")
            return zone;
    }
    return std::nullopt;
}

} // namespace

SensorReading CRaplMeter::Read(const std::filesystem::path& root, std::chrono::steady_clock::time_point now)
{
    SensorReading reading;
    const auto zone = PackageZone(root);
    if (!zone) {
        m_last.reset();
        reading.missing = kNoRaplText;
        return reading;
    }
    const KernelNumber energy = ReadKernelInteger(*zone / "energy_uj");
    if (!energy.value || *energy.value < 0) {
        m_last.reset();
        // A counter only root may read (kernels since the PLATYPUS fix) or one that went away.
        reading.missing = energy.denied || energy.error == "missing"
                              ? kNoRaplText
                              : "RAPL package-0 energy_uj " + (energy.value ? "below zero" : energy.error);
        return reading;
    }
    const Sample sample{*zone, static_cast<std::uint64_t>(*energy.value), now};
    // Counters of two zones cannot be compared: a changed zone starts over as a first sample.
    if (!m_last || m_last->zone != sample.zone) {
        m_last = sample;
        reading.missing = "needs a second sample";
        return reading;
    }
    const double seconds = std::chrono::duration<double>(now - m_last->at).count();
    // Zero or negative, as for two calls with the same `now`; m_last is kept, so the next call
    // measures from it.
    if (!(seconds > 0)) {
        reading.missing = "no time passed since the last sample";
        return reading;
    }

    std::uint64_t microjoules = 0;
    if (sample.energy >= m_last->energy) {
        microjoules = sample.energy - m_last->energy;
    } else {
        // Wrapped: from the old value up to the range, then from 0 to the new one.
        const KernelNumber range = ReadKernelInteger(*zone / "max_energy_range_uj");
        if (!range.value || *range.value < 0 || static_cast<std::uint64_t>(*range.value) < m_last->energy) {
            m_last = sample;
            reading.missing = "the RAPL counter went back, past no known range; measuring again from here";
            return reading;
        }
        // Worked: range 262143328850, old 262143000000, new 500000 gives 328850 + 500000 = 828850
        // µJ.
        microjoules = static_cast<std::uint64_t>(*range.value) - m_last->energy + sample.energy;
    }
    m_last = sample;
    // Worked: 5000000 µJ over 0.5 s is 5 J / 0.5 s = 10 W.
    reading.value = static_cast<double>(microjoules) / 1e6 / seconds;
    reading.source = "RAPL package-0";
    return reading;
}

} // namespace linux_sensors
