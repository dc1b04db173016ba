/*
 * Assembles one cycle of machine readings. Hwmon chips are listed under the root, and CPU
 * temperature and fan come from the user's chosen source or from the heuristics. Clock, load and
 * power come from their own readers, and the GPU from the NVML source of the moment or else from
 * amdgpu. Any exception turns every reading into a missing one, with the error in its reason.
 */
#include "hardware/linux_sensors.h"

#include <exception>
#include <utility>

#include "hardware/amdgpu_linux.h"
#include "hardware/cpu_clock_linux.h"
#include "hardware/cpu_hwmon_linux.h"
#include "hardware/hwmon_linux.h"

using namespace linux_sensors;

namespace {

// Gives all ten readings the same reason, so a failure partway through a cycle leaves no mix of
// fresh and default values.
void SetAllMissing(MachineReadings& readings, const std::string& reason)
{
    for (SensorReading* reading : {&readings.cpuTemp, &readings.cpuClock, &readings.cpuFan, &readings.cpuPower,
                                   &readings.cpuLoad, &readings.gpu.temp, &readings.gpu.clock, &readings.gpu.fan,
                                   &readings.gpu.power, &readings.gpu.load})
        *reading = SensorReading{std::nullopt, {}, reason};
}

} // namespace

// Wraps the fixed pointer in a function that returns it on every cycle.
CLinuxSensors::CLinuxSensors(std::filesystem::path root, SensorChoices choices, IGpuSource* nvidia)
    : CLinuxSensors(std::move(root), std::move(choices), [nvidia] { return nvidia; })
{
}

CLinuxSensors::CLinuxSensors(std::filesystem::path root, SensorChoices choices, std::function<IGpuSource*()> nvidia)
    : m_root(std::move(root)), m_choices(std::move(choices)), m_nvidia(std::move(nvidia))
{
}

MachineReadings CLinuxSensors::Read()
{
    return Read(std::chrono::steady_clock::now());
}

MachineReadings CLinuxSensors::Read(std::chrono::steady_clock::time_point now)
{
    MachineReadings readings;
    try {
        // Listed anew every cycle: a driver loaded after the start (nct6775 by hand, amdgpu late)
        // is found then; a few directory reads a second.
        const auto chips = ListHwmonChips(m_root);
        const auto chosen = [&](const std::string& choice, SensorKind kind) {
            return ReadChosenSensor(m_root, chips, choice, kind);
        };
        readings.cpuTemp = m_choices.cpuTemp.empty() ? ReadCpuTemperature(chips)
                                                     : chosen(m_choices.cpuTemp, SensorKind::Temperature);
        readings.cpuFan = m_choices.cpuFan.empty() ? ReadCpuFan(chips) : chosen(m_choices.cpuFan, SensorKind::Fan);
        readings.cpuClock = ReadCpuClock(m_root);
        readings.cpuLoad = m_load.Read(m_root);
        // The load and power meters keep their previous sample in members, so each call measures
        // against the last one; `now` times the power difference.
        readings.cpuPower = m_power.Read(m_root, now);

        // The provider is asked once per cycle and may return null on any cycle.
        if (IGpuSource* nvidia = m_nvidia()) {
            try {
                readings.gpu = nvidia->Read();
            } catch (...) {
                const SensorReading failed{std::nullopt, {}, "the NVIDIA source failed"};
                readings.gpu = GpuReadings{failed, failed, failed, failed, failed};
            }
        } else {
            readings.gpu = ReadAmdGpu(chips);
        }
        // The user's GPU temperature and fan choices override what NVML or amdgpu gave, even when
        // the card itself was read.
        if (!m_choices.gpuTemp.empty())
            readings.gpu.temp = chosen(m_choices.gpuTemp, SensorKind::Temperature);
        if (!m_choices.gpuFan.empty())
            readings.gpu.fan = chosen(m_choices.gpuFan, SensorKind::Fan);
    } catch (const std::exception& error) {
        SetAllMissing(readings, std::string("reading the sensors failed: ") + error.what());
    } catch (...) {
        SetAllMissing(readings, "reading the sensors failed");
    }
    return readings;
}
