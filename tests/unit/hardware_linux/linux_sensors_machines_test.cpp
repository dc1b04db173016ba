// Every reading of each machine tree over two cycles, the counters moved between them as a second of
// work moves them: 300 busy and 700 idle ticks (30 % load), 45 J in 1.5 s (30 W).
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>

#include "hardware/linux_sensors.h"
#include "sensors_tree.h"

namespace {

using namespace std::chrono_literals;

// A graphics card as NVML would give it.
class FakeGpuSource : public IGpuSource {
public:
    GpuReadings Read() override
    {
        ++reads;
        return readings;
    }
    GpuReadings readings{{71.0, "NVML temperature", ""},
                         {1905.0, "NVML graphics clock", ""},
                         {{}, "", "NVML gives the fan in percent only"},
                         {{}, "", "NVML: no permission"},
                         {38.0, "NVML utilization", ""}};
    int reads = 0;
};

// The first line of /proc/stat moved on by 200 user, 100 system and 700 idle ticks.
std::string ProcStatAfterASecond(const SensorsTree& tree)
{
    std::ifstream in(tree.Root() / "proc/stat");
    std::string cpu, rest;
    unsigned long long user, nice, system, idle;
    in >> cpu >> user >> nice >> system >> idle;
    std::getline(in, rest);
    std::string others((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return "cpu  " + std::to_string(user + 200) + " " + std::to_string(nice) + " " + std::to_string(system + 100) +
           " " + std::to_string(idle + 700) + rest + "\n" + others;
}

struct MachineCase {
    std::string machine;
    std::string raplZone; // the package zone's folder under /sys/class/powercap; empty: none
    bool nvidia;
    Expected cpuTemp, cpuClock, cpuFan, cpuPower, cpuLoad;
    Expected gpuTemp, gpuClock, gpuFan, gpuPower, gpuLoad;
};

const Expected kLoad = Expected::Value(30.0, "/proc/stat");
const Expected kPower = Expected::Value(30.0, "RAPL package-0");
const Expected kNoGpu = Expected::Missing("no NVIDIA or AMD graphics found");

const MachineCase kMachines[] = {
    {"amd-desktop-nvidia", "intel-rapl:0", true,
     // Tctl is all a Zen 3 k10temp has besides Tccd1; the nct6798's fan1 spins too, but the label
     // says which is the CPU's; the mean clock of these 16 CPUs would be about 2.6 GHz.
     Expected::Value(61.25, "k10temp Tctl"), Expected::Value(4850.0, "cpufreq (max of 16 CPUs)"),
     Expected::Value(1148.0, "nct6798 CPU Fan"), kPower, kLoad,
     Expected::Value(71.0, "NVML temperature"), Expected::Value(1905.0, "NVML graphics clock"),
     Expected::Missing("NVML gives the fan in percent only"), Expected::Missing("NVML: no permission"),
     Expected::Value(38.0, "NVML utilization")},
    {"intel-laptop", "intel-rapl:0", false,
     // acpitz comes first and the hottest core is hotter, but the package sensor is the one;
     // psys is a RAPL zone too, for the whole platform.
     Expected::Value(52.0, "coretemp Package id 0"), Expected::Value(3999.99, "cpufreq (max of 8 CPUs)"),
     Expected::Value(2951.0, "thinkpad fan1"), kPower, kLoad, kNoGpu, kNoGpu, kNoGpu, kNoGpu, kNoGpu},
    {"bare", "", false,
     Expected::Missing("no CPU temperature sensor"), Expected::Value(3000.0, "/proc/cpuinfo (max of 2 CPUs)"),
     Expected::Missing("no board fan chip"),
     Expected::Missing("no RAPL, or no permission: run as root"), kLoad, kNoGpu, kNoGpu, kNoGpu,
     kNoGpu, kNoGpu},
    {"amd-desktop-amdgpu", "intel-rapl:0", false,
     // The nct6799 labels no fan and fan1 stands still; the Radeon card is hwmon3, after the
     // processor's own graphics (hwmon1), which has no fan.
     Expected::Value(55.875, "k10temp Tctl"), Expected::Value(5453.0, "cpufreq (max of 12 CPUs)"),
     Expected::Value(1176.0, "nct6799 fan2"), kPower, kLoad, Expected::Value(56.0, "amdgpu edge"),
     Expected::Value(2254.0, "amdgpu sclk"), Expected::Value(1412.0, "amdgpu fan1"), Expected::Value(212.0, "amdgpu PPT"),
     Expected::Value(64.0, "amdgpu gpu_busy_percent")},
};

class Machine : public ::testing::TestWithParam<MachineCase> {};

TEST_P(Machine, EveryReadingOverTwoCycles)
{
    const MachineCase& expected = GetParam();
    SensorsTree tree(expected.machine);
    FakeGpuSource nvidia;
    CLinuxSensors sensors(tree.Root(), {}, expected.nvidia ? &nvidia : nullptr);
    const auto start = std::chrono::steady_clock::time_point(100s);

    const MachineReadings first = sensors.Read(start);
    ExpectReading(first.cpuLoad, Expected::Missing("needs a second sample"), "first load");
    ExpectReading(first.cpuPower,
                  expected.raplZone.empty() ? expected.cpuPower : Expected::Missing("needs a second sample"),
                  "first power");
    ExpectReading(first.cpuTemp, expected.cpuTemp, "first temperature");

    tree.Write("proc/stat", ProcStatAfterASecond(tree));
    if (!expected.raplZone.empty()) {
        const std::string energy = "sys/class/powercap/" + expected.raplZone + "/energy_uj";
        std::ifstream in(tree.Root() / energy);
        unsigned long long microjoules = 0;
        in >> microjoules;
        tree.Write(energy, std::to_string(microjoules + 45'000'000) + "\n");
    }
    const MachineReadings second = sensors.Read(start + 1500ms);

    ExpectReading(second.cpuTemp, expected.cpuTemp, "CPU temperature");
    ExpectReading(second.cpuClock, expected.cpuClock, "CPU clock");
    ExpectReading(second.cpuFan, expected.cpuFan, "CPU fan");
    ExpectReading(second.cpuPower, expected.cpuPower, "CPU power");
    ExpectReading(second.cpuLoad, expected.cpuLoad, "CPU load");
    ExpectReading(second.gpu.temp, expected.gpuTemp, "GPU temperature");
    ExpectReading(second.gpu.clock, expected.gpuClock, "GPU clock");
    ExpectReading(second.gpu.fan, expected.gpuFan, "GPU fan");
    ExpectReading(second.gpu.power, expected.gpuPower, "GPU power");
    ExpectReading(second.gpu.load, expected.gpuLoad, "GPU load");
    EXPECT_EQ(nvidia.reads, expected.nvidia ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(Trees, Machine, ::testing::ValuesIn(kMachines), [](const auto& info) {
    std::string name = info.param.machine;
    for (char& c : name)
        if (c == '-')
            c = '_';
    return name;
});

// The trees as they are in the source folder, read twice: nothing moved, so load and power have no
// second sample to measure over, and say so instead of showing 0.
TEST(MachineUnchanged, CountersThatDidNotMoveGiveNoLoadAndNoPower)
{
    CLinuxSensors sensors(std::filesystem::path(MACHINES_DIR) / "intel-laptop", {}, nullptr);
    const auto start = std::chrono::steady_clock::time_point(100s);
    sensors.Read(start);
    const MachineReadings second = sensors.Read(start + 1s);
    ExpectReading(second.cpuLoad, Expected::Missing("did not move"), "load");
    ExpectReading(second.cpuPower, Expected::Value(0.0, "RAPL package-0"), "power: no energy spent is 0 W");
}

} // namespace
