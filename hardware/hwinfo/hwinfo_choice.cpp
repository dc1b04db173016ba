/*
 * Picks the CPU's five readings and the first GPU's five from a HWiNFO snapshot, each by one table
 * rule. A rule gives the target field, a sensor-name prefix, the entry kind, the unit it takes, a
 * plausible range and labels in order of preference. Choose gathers the matching entries,
 * converted to the display's unit, and FirstPlausible picks among them. When the snapshot carries
 * a reason it could not be read, every reading gets that reason.
 */
#include "hardware/hwinfo/hwinfo_choice.h"

#include <initializer_list>
#include <string_view>
#include <vector>

#include "hardware/reading_choice.h"

namespace {

// Each rule sets exactly one of field and gpuField; ChooseHwinfoReadings uses field when it is not
// null, else gpuField on readings.gpu.
struct Rule {
    SensorReading MachineReadings::*field = nullptr; // or a graphics reading, below
    SensorReading GpuReadings::*gpuField = nullptr;
    std::string_view sensorPrefix; // empty: any sensor
    HwinfoKind kind;
    std::string_view unit; // the display's; temperatures also take °F
    double lowest, highest;
    std::initializer_list<std::string_view> labels;
    const char* what;
};

// Candidates are gathered label by label, so a label's place in its list is its precedence over
// later ones.
const Rule kRules[] = {
    {&MachineReadings::cpuTemp, nullptr, "CPU [#0]", HwinfoKind::Temperature, "C", -40, 150,
     {"CPU (Tctl/Tdie)", "CPU Package", "CPU (Tdie)", "CPU (Tctl)", "CPU"}, "CPU temperature"},
    {&MachineReadings::cpuClock, nullptr, "CPU [#0]", HwinfoKind::Clock, "MHz", 1, 10000,
     {"Core Clocks (avg)", "Core 0 Clock"}, "CPU clock"},
    {&MachineReadings::cpuLoad, nullptr, "CPU [#0]", HwinfoKind::Usage, "%", 0, 100, {"Total CPU Usage"}, "CPU load"},
    {&MachineReadings::cpuPower, nullptr, "CPU [#0]", HwinfoKind::Power, "W", 0, 1000,
     {"CPU Package Power", "CPU PPT"}, "CPU power"},
    {&MachineReadings::cpuFan, nullptr, "", HwinfoKind::Fan, "RPM", 0, 20000, {"CPU", "CPU Fan", "CPU_FAN", "CPU FAN"},
     "CPU fan"},
    {nullptr, &GpuReadings::temp, "GPU [#0]", HwinfoKind::Temperature, "C", -40, 150, {"GPU Temperature"},
     "GPU temperature"},
    {nullptr, &GpuReadings::clock, "GPU [#0]", HwinfoKind::Clock, "MHz", 1, 10000, {"GPU Clock"}, "GPU clock"},
    {nullptr, &GpuReadings::load, "GPU [#0]", HwinfoKind::Usage, "%", 0, 100, {"GPU Core Load"}, "GPU load"},
    {nullptr, &GpuReadings::power, "GPU [#0]", HwinfoKind::Power, "W", 0, 1500, {"GPU Power", "Total GPU Power"},
     "GPU power"},
    {nullptr, &GpuReadings::fan, "GPU [#0]", HwinfoKind::Fan, "RPM", 0, 20000, {"GPU Fan", "GPU Fan1"}, "GPU fan"},
};

constexpr unsigned char kDegree = 0xB0; // "°" in the ANSI code page HWiNFO writes its units in

// The value in the display's unit, or nothing when the entry's unit is not one the rule takes.
std::optional<double> InDisplayUnit(const HwinfoEntry& entry, const Rule& rule)
{
    if (rule.kind != HwinfoKind::Temperature)
        return entry.unit == rule.unit ? std::optional<double>(entry.value) : std::nullopt;
    // "°C" or "°F", the degree sign in the ANSI code page (or in UTF-8, as C2 B0).
    const std::string_view unit = entry.unit;
    // Only the byte before the last is checked, so one-byte ANSI "°C" and UTF-8 "°C" both pass,
    // since the UTF-8 sign also ends in B0. In °F, 212 becomes (212 − 32) × 5 / 9 = 100.
    if (unit.size() < 2 || static_cast<unsigned char>(unit[unit.size() - 2]) != kDegree)
        return std::nullopt;
    if (unit.back() == 'C')
        return entry.value;
    if (unit.back() == 'F')
        return (entry.value - 32.0) * 5.0 / 9.0;
    return std::nullopt;
}

SensorReading Choose(const HwinfoSnapshot& snapshot, const Rule& rule)
{
    if (!snapshot.whyNot.empty())
        return {std::nullopt, "", snapshot.whyNot};
    std::vector<ReadingCandidate> candidates;
    // The outer loop over labels, not over entries, makes the candidates' order follow the rule's
    // labels rather than the snapshot's order.
    for (const std::string_view label : rule.labels)
        for (const HwinfoEntry& entry : snapshot.entries)
            if (entry.kind == rule.kind && entry.label == label &&
                std::string_view(entry.sensor).substr(0, rule.sensorPrefix.size()) == rule.sensorPrefix)
                if (const std::optional<double> value = InDisplayUnit(entry, rule))
                    candidates.push_back({entry.label, *value});
    return FirstPlausible(candidates, rule.lowest, rule.highest, "HWiNFO", rule.what);
}

} // namespace

MachineReadings ChooseHwinfoReadings(const HwinfoSnapshot& snapshot)
{
    MachineReadings readings;
    for (const Rule& rule : kRules) {
        // A pointer to member, so one loop fills both the machine's fields and its gpu's.
        SensorReading& target = rule.field ? readings.*rule.field : readings.gpu.*rule.gpuField;
        target = Choose(snapshot, rule);
    }
    return readings;
}
