#include "hardware/cpu_hwmon_linux.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "hardware/sensor_files_linux.h"

namespace linux_sensors {

namespace {

std::string SourceName(const HwmonChip& chip, const HwmonInput& input)
{
    return chip.name + " " + (input.label.empty() ? input.Channel() : input.label);
}

// The first of `labels` the chip has, read. The labels, not the numbers: k10temp of kernels before
// 5.6 gave temp1 "Tdie" and temp2 "Tctl", later ones the other way round.
std::optional<SensorReading> ByLabel(const std::vector<HwmonInput>& inputs, const HwmonChip& chip,
                                     std::initializer_list<std::string_view> labels)
{
    for (const auto label : labels)
        if (const HwmonInput* input = FindLabel(inputs, label))
            return ReadInput(*input, SourceName(chip, *input));
    return std::nullopt;
}

// Tdie is the die's temperature; Tctl the control value that a few early Ryzen and Threadripper
// models report 10, 20 or 27 °C higher. Where that offset exists the k10temp driver gives Tdie
// beside it, so Tdie is taken whenever it is there; Zen 2 and later have only Tctl (and Tccd*),
// which equals the die temperature, and it is shown as it is. k10temp of kernels before Zen had a
// single unlabelled input, the processor's temperature.
std::optional<SensorReading> FromK10temp(const HwmonChip& chip)
{
    const auto inputs = ListInputs(chip, "temp");
    if (auto reading = ByLabel(inputs, chip, {"Tdie", "Tctl"}))
        return reading;
    if (inputs.size() == 1 && inputs.front().label.empty())
        return ReadInput(inputs.front(), SourceName(chip, inputs.front()));
    return std::nullopt;
}

std::optional<SensorReading> FromZenpower(const HwmonChip& chip)
{
    return ByLabel(ListInputs(chip, "temp"), chip, {"Tdie", "Tctl"});
}

// The package sensor ("Physical id 0" before Linux 3.3); processors without one (Core 2 and older)
// have only "Core N", and then the hottest core stands for the package, as the package sensor does.
std::optional<SensorReading> FromCoretemp(const HwmonChip& chip)
{
    const auto inputs = ListInputs(chip, "temp");
    if (auto reading = ByLabel(inputs, chip, {"Package id 0", "Physical id 0"}))
        return reading;
    std::optional<SensorReading> hottest;
    for (const auto& input : inputs) {
        if (input.label.rfind("Core ", 0) != 0)
            continue;
        SensorReading core = ReadInput(input, chip.name + " hottest core");
        if (core.value && (!hottest || *core.value > *hottest->value))
            hottest = core;
    }
    return hottest;
}

// The ACPI thermal zone: on many desktops a fixed or board value, so only when nothing better is there.
std::optional<SensorReading> FromAcpitz(const HwmonChip& chip)
{
    const auto inputs = ListInputs(chip, "temp");
    if (inputs.empty())
        return std::nullopt;
    return ReadInput(inputs.front(), SourceName(chip, inputs.front()) + " (ACPI thermal zone)");
}

// Where a CPU fan can be: 0 for the boards' Super I/O and embedded controller chips (by the start of
// their names: nct6775 ... nct6799, it87 and it8xxx, w83627*, f71882fg and kin, ASUS's EC), 1 for
// laptop controllers, -1 for everything else (graphics cards, drives, power supplies).
int FanTier(std::string_view name)
{
    for (const std::string_view board : {"nct6", "it8", "w83", "f71", "f8000", "asusec", "asus_wmi_sensors"})
        if (name.rfind(board, 0) == 0)
            return 0;
    for (const std::string_view laptop : {"thinkpad", "dell_smm", "asus"})
        if (name == laptop)
            return 1;
    return -1;
}

bool Spins(const SensorReading& reading)
{
    return reading.value && *reading.value > 0;
}

} // namespace

SensorReading ReadCpuTemperature(const std::vector<HwmonChip>& chips)
{
    using Finder = std::optional<SensorReading> (*)(const HwmonChip&);
    const std::pair<std::string_view, Finder> families[] = {
        {"k10temp", FromK10temp}, {"zenpower", FromZenpower}, {"coretemp", FromCoretemp}, {"acpitz", FromAcpitz}};
    for (const auto& [name, find] : families)
        for (const auto& chip : chips)
            if (chip.name == name)
                if (auto reading = find(chip))
                    return *reading;
    SensorReading missing;
    missing.missing = "no CPU temperature sensor (k10temp, zenpower, coretemp or acpitz)";
    return missing;
}

SensorReading ReadCpuFan(const std::vector<HwmonChip>& chips)
{
    std::vector<const HwmonChip*> fanChips;
    for (const int tier : {0, 1})
        for (const auto& chip : chips)
            if (FanTier(chip.name) == tier)
                fanChips.push_back(&chip);

    SensorReading missing;
    if (fanChips.empty()) {
        missing.missing = "no board fan chip (a Super I/O such as nct6775 or it87, or a laptop's)";
        return missing;
    }

    // A labelled CPU fan wins even standing still (0 RPM is a reading: a stopped fan or an empty
    // header), over a spinning case fan; of two labelled ones the spinning one.
    std::optional<SensorReading> labelled;
    for (const HwmonChip* chip : fanChips) {
        for (const auto& input : ListInputs(*chip, "fan")) {
            if (!ContainsIgnoringCase(input.label, "cpu") && !ContainsIgnoringCase(input.label, "processor"))
                continue;
            SensorReading reading = ReadInput(input, SourceName(*chip, input));
            if (Spins(reading))
                return reading;
            if (reading.value && !labelled)
                labelled = reading;
        }
    }
    if (labelled)
        return *labelled;

    std::string names;
    for (const HwmonChip* chip : fanChips) {
        for (const auto& input : ListInputs(*chip, "fan")) {
            SensorReading reading = ReadInput(input, SourceName(*chip, input));
            if (Spins(reading))
                return reading;
        }
        names += (names.empty() ? "" : ", ") + chip->name;
    }
    missing.missing = "no fan labelled CPU and none spinning on " + names;
    return missing;
}

} // namespace linux_sensors
