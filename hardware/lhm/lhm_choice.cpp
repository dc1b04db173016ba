/*
 * Picks the display's readings out of a LibreHardwareMonitor snapshot by a fixed table of rules.
 * Each rule names one target field, the hardware id prefixes it accepts, the sensor type, the
 * names in order of preference, a plausible range and a label for messages. Choose gathers the
 * matching sensors in that order and hands them to FirstPlausible; ChooseLhmReadings applies every
 * rule once to fill a MachineReadings.
 */
#include "hardware/lhm/lhm_choice.h"

#include <initializer_list>
#include <string_view>
#include <vector>

#include "hardware/reading_choice.h"

namespace {

using Prefixes = std::initializer_list<std::string_view>;
const Prefixes kProcessor = {"/amdcpu/", "/intelcpu/"};
const Prefixes kGraphics = {"/gpu-nvidia/0", "/gpu-amd/0", "/gpu-intel/0"};
const Prefixes kBoard = {"/lpc/"};

// Exactly one of field and gpuField is set: field for a reading of the machine, gpuField for one
// inside its gpu member.
struct Rule {
    SensorReading MachineReadings::*field;
    SensorReading GpuReadings::*gpuField;
    Prefixes hardware;
    std::string_view type;
    double lowest, highest;
    std::initializer_list<std::string_view> names;
    const char* what;
};

// The range bounds and name lists are the whole policy: a new reading is one more row, with a name
// list ordered from most to least wanted.
const Rule kRules[] = {
    {&MachineReadings::cpuTemp, nullptr, kProcessor, "Temperature", -40, 150,
     {"Core (Tctl/Tdie)", "CPU Package", "Core (Tdie)", "Core (Tctl)", "Core Max"}, "CPU temperature"},
    {&MachineReadings::cpuClock, nullptr, kProcessor, "Clock", 1, 10000, {"Core #1", "CPU Core #1"}, "CPU clock"},
    {&MachineReadings::cpuLoad, nullptr, kProcessor, "Load", 0, 100, {"CPU Total"}, "CPU load"},
    {&MachineReadings::cpuPower, nullptr, kProcessor, "Power", 0, 1000, {"Package", "CPU Package"}, "CPU power"},
    {&MachineReadings::cpuFan, nullptr, kBoard, "Fan", 0, 20000, {"CPU Fan", "CPU"}, "CPU fan"},
    {nullptr, &GpuReadings::temp, kGraphics, "Temperature", -40, 150, {"GPU Core"}, "GPU temperature"},
    {nullptr, &GpuReadings::clock, kGraphics, "Clock", 1, 10000, {"GPU Core"}, "GPU clock"},
    {nullptr, &GpuReadings::load, kGraphics, "Load", 0, 100, {"GPU Core"}, "GPU load"},
    {nullptr, &GpuReadings::power, kGraphics, "Power", 0, 1500, {"GPU Package", "GPU Power"}, "GPU power"},
    {nullptr, &GpuReadings::fan, kGraphics, "Fan", 0, 20000, {"GPU Fan", "GPU"}, "GPU fan"},
};

bool OfHardware(const std::string& hardwareId, Prefixes prefixes)
{
    // substr clips to the id's length, so an id shorter than the prefix simply fails the
    // comparison.
    for (const std::string_view prefix : prefixes)
        if (std::string_view(hardwareId).substr(0, prefix.size()) == prefix)
            return true;
    return false;
}

SensorReading Choose(const LhmSnapshot& snapshot, const Rule& rule)
{
    // A snapshot that could not be read gives each reading the snapshot's own reason.
    if (!snapshot.whyNot.empty())
        return {std::nullopt, "", snapshot.whyNot};
    std::vector<ReadingCandidate> candidates;
    // Names are the outer loop, so candidates arrive in the rule's order of preference, and
    // sensors sharing a name keep the tree's order.
    for (const std::string_view name : rule.names)
        for (const LhmSensor& sensor : snapshot.sensors)
            if (sensor.type == rule.type && sensor.name == name && OfHardware(sensor.hardwareId, rule.hardware))
                candidates.push_back({sensor.name, sensor.value});
    return FirstPlausible(candidates, rule.lowest, rule.highest, "LibreHardwareMonitor", rule.what);
}

} // namespace

MachineReadings ChooseLhmReadings(const LhmSnapshot& snapshot)
{
    MachineReadings readings;
    for (const Rule& rule : kRules) {
        // Chooses the machine's member or the gpu's member through whichever pointer the rule set.
        SensorReading& target = rule.field ? readings.*rule.field : readings.gpu.*rule.gpuField;
        target = Choose(snapshot, rule);
    }
    return readings;
}
