// The Linux edition's readings, once a cycle: the processor's from /proc and /sys (hwmon, cpufreq,
// RAPL powercap), the graphics card's from NVML or the amdgpu driver. Every path is taken under a
// root folder, "/" on a real machine, so that tests read hand-made trees of the same layout.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "hardware/cpu_load_linux.h"
#include "hardware/rapl_linux.h"
#include "hardware/sensor_reading.h"

// Units: °C, MHz, RPM, W, %.
// Exact sources a user names for boards the heuristics get wrong (the [SENSORS] section of the
// settings file). Each is "chip/label" (a hwmon chip's name and the text of one of its labels, e.g.
// "k10temp/Tccd1", "nct6798/CPU Fan"; or the input's own name, "nct6798/fan2", for chips that label
// nothing) or an absolute path of a hwmon file, taken under the root. Empty: the heuristic. One
// that names nothing makes its reading missing, with the choice in the reason.
struct SensorChoices {
    std::string cpuTemp, cpuFan, gpuTemp, gpuFan;
};

class CLinuxSensors {
public:
    // `nvidia`: an NVML source, or null; then an amdgpu card is read, and without one every
    // graphics reading is missing. The source must outlive this object.
    CLinuxSensors(std::filesystem::path root, SensorChoices choices, IGpuSource* nvidia);
    // The same, asking `nvidia` at every cycle for the NVML source of the moment (null while there
    // is none: CNvidiaGpuKeeper).
    CLinuxSensors(std::filesystem::path root, SensorChoices choices, std::function<IGpuSource*()> nvidia);

    // The user's exact sources, read again from the settings file.
    void SetChoices(SensorChoices choices) { m_choices = std::move(choices); }

    // One cycle. Load and power come from the difference to the previous call: the first call
    // reports them missing ("needs a second sample"). Never throws.
    MachineReadings Read();
    // The same at a given time of the monotonic clock (tests pass their own).
    MachineReadings Read(std::chrono::steady_clock::time_point now);

private:
    std::filesystem::path m_root;
    SensorChoices m_choices;
    std::function<IGpuSource*()> m_nvidia;
    linux_sensors::CCpuLoadMeter m_load;
    linux_sensors::CRaplMeter m_power;
};
