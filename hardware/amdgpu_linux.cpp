#include "hardware/amdgpu_linux.h"

#include <filesystem>
#include <initializer_list>
#include <string>
#include <system_error>

#include "hardware/sensor_files_linux.h"

namespace linux_sensors {

namespace {

GpuReadings AllMissing(const std::string& reason)
{
    GpuReadings readings;
    for (SensorReading* reading : {&readings.temp, &readings.clock, &readings.fan, &readings.power, &readings.load})
        reading->missing = reason;
    return readings;
}

bool Exists(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// The input labelled `label` (if any is asked for), else the one numbered 1 (older cards label
// nothing), read.
SensorReading Labelled(const HwmonChip& chip, std::string_view kind, std::string_view label,
                       const std::string& whenMissing)
{
    const auto inputs = ListInputs(chip, kind);
    const HwmonInput* input = label.empty() ? nullptr : FindLabel(inputs, label);
    for (const auto& candidate : inputs)
        if (!input && candidate.index == 1)
            input = &candidate;
    if (input)
        return ReadInput(*input, chip.name + " " + (input->label.empty() ? input->Channel() : input->label));
    SensorReading missing;
    missing.missing = whenMissing;
    return missing;
}

// power1_average or power1_input: most cards have only one of them, in µW.
SensorReading Power(const HwmonChip& chip)
{
    for (const std::string_view attribute : {"average", "input"})
        for (const auto& input : ListInputs(chip, "power", attribute))
            if (input.index == 1)
                return ReadInput(input, chip.name + " " +
                                            (input.label.empty() ? input.file.filename().string() : input.label));
    SensorReading missing;
    missing.missing = "amdgpu gives no power (power1_average or power1_input)";
    return missing;
}

SensorReading Load(const HwmonChip& chip)
{
    SensorReading reading;
    const KernelNumber busy = ReadKernelInteger(chip.device / "gpu_busy_percent");
    if (busy.value) {
        reading.value = static_cast<double>(*busy.value);
        reading.source = chip.name + " gpu_busy_percent";
    } else {
        reading.missing = "amdgpu gpu_busy_percent " + busy.error;
    }
    return reading;
}

} // namespace

GpuReadings ReadAmdGpu(const std::vector<HwmonChip>& chips)
{
    const HwmonChip* card = nullptr;
    int best = -1;
    for (const auto& chip : chips) {
        if (chip.name != "amdgpu")
            continue;
        const bool discrete = Exists(chip.dir / "fan1_input") || Exists(chip.dir / "pwm1");
        const int rank = (discrete ? 2 : 0) + (Exists(chip.device / "gpu_busy_percent") ? 1 : 0);
        if (rank > best) {
            best = rank;
            card = &chip;
        }
    }
    if (!card)
        return AllMissing(kNoGpuText);

    // Reading a sensor wakes a card that runtime power management has put to sleep (a laptop's
    // discrete card with nothing to do), and polling every second would keep it awake and drain the
    // battery: a sleeping card gives no readings.
    const KernelText state = ReadKernelText(card->device / "power" / "runtime_status");
    if (state.text && Trim(*state.text) == "suspended")
        return AllMissing("the amdgpu card sleeps (runtime suspended) and is not woken for a reading");

    GpuReadings readings;
    readings.temp = Labelled(*card, "temp", "edge", "amdgpu gives no temperature (temp1_input)");
    readings.clock = Labelled(*card, "freq", "sclk", "amdgpu gives no clock (freq1_input)");
    readings.fan = Labelled(*card, "fan", "", "no fan reading on this amdgpu card (a fanless card or an APU)");
    readings.power = Power(*card);
    readings.load = Load(*card);
    return readings;
}

} // namespace linux_sensors
