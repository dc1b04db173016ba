// The graphics card's readings when NVML gives none: amdgpu cards of other kinds and states; and an
// NVML source that fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "hardware/linux_sensors.h"
#include "sensors_tree.h"

namespace {

// One case: the files of a single hwmon chip, which HwmonChipFiles puts under hwmon0 with a
// newline appended to each, and for each of the five GPU readings either an exact value with its
// source or a part of the reason it is missing.
struct GpuCase {
    std::string name;
    TreeFiles files; // under hwmon0
    Expected temp, clock, fan, power, load;
};

// Files hold hwmon's raw units and the expectations the shown ones: temp1_input 61000 is expected
// as 61.0, power1_average 95000000 as 95.0 W and freq1_input 400000000 as 400 MHz, so each is a
// plain division by a power of ten.
const GpuCase kGpuCases[] = {
    // A Polaris card of an older kernel: nothing labelled, no freq1_input.
    {"AnOlderCardLabelsNothing",
     {{"name", "amdgpu"},
      {"temp1_input", "61000"},
      {"fan1_input", "1800"},
      {"pwm1", "110"},
      {"power1_average", "95000000"},
      {"device/gpu_busy_percent", "12"}},
     Expected::Value(61.0, "amdgpu temp1"), Expected::Missing("amdgpu gives no clock (freq1_input)"),
     Expected::Value(1800.0, "amdgpu fan1"), Expected::Value(95.0, "amdgpu power1_average"),
     Expected::Value(12.0, "amdgpu gpu_busy_percent")},
    {"AnApuHasNoFan",
     {{"name", "amdgpu"},
      {"temp1_input", "45000"},
      {"temp1_label", "edge"},
      {"freq1_input", "400000000"},
      {"freq1_label", "sclk"},
      {"power1_input", "9000000"},
      {"power1_label", "PPT"},
      {"device/gpu_busy_percent", "3"}},
     Expected::Value(45.0, "amdgpu edge"), Expected::Value(400.0, "amdgpu sclk"),
     Expected::Missing("no fan reading on this amdgpu card (a fanless card or an APU)"),
     Expected::Value(9.0, "amdgpu PPT"), Expected::Value(3.0, "amdgpu gpu_busy_percent")},
    // edge is not always temp1 (and a card's temp1 may be another one).
    {"EdgeByItsLabel",
     {{"name", "amdgpu"},
      {"temp1_input", "68000"},
      {"temp1_label", "junction"},
      {"temp2_input", "56000"},
      {"temp2_label", "edge"},
      {"fan1_input", "0"},
      {"power1_average", ""}},
     Expected::Value(56.0, "amdgpu edge"), Expected::Missing("amdgpu gives no clock"),
     Expected::Value(0.0, "amdgpu fan1"), Expected::Missing("amdgpu power1_average: power1_average empty"),
     Expected::Missing("amdgpu gpu_busy_percent missing")},
    // A laptop's discrete card asleep: reading it would wake it every second.
    {"ASleepingCardIsNotWoken",
     {{"name", "amdgpu"},
      {"temp1_input", "40000"},
      {"fan1_input", "0"},
      {"device/gpu_busy_percent", "0"},
      {"device/power/runtime_status", "suspended"}},
     Expected::Missing("sleeps"), Expected::Missing("sleeps"), Expected::Missing("sleeps"), Expected::Missing("sleeps"),
     Expected::Missing("sleeps")},
    {"NoAmdgpu",
     {{"name", "nouveau"}, {"temp1_input", "40000"}, {"fan1_input", "1200"}},
     Expected::Missing("no NVIDIA or AMD graphics found"), Expected::Missing("no NVIDIA or AMD graphics found"),
     Expected::Missing("no NVIDIA or AMD graphics found"), Expected::Missing("no NVIDIA or AMD graphics found"),
     Expected::Missing("no NVIDIA or AMD graphics found")},
};

class AmdGpu : public ::testing::TestWithParam<GpuCase> {};

TEST_P(AmdGpu, Readings)
{
    const GpuCase& expected = GetParam();
    // The tree holds only this one chip, so whatever a case expects can only come from it.
    SensorsTree tree(HwmonChipFiles(0, expected.files));
    // With nullptr as the NVIDIA source, amdgpu in hwmon is the only way to GPU readings, and only
    // the gpu part of a single Read is checked.
    const GpuReadings gpu = CLinuxSensors(tree.Root(), {}, nullptr).Read().gpu;
    ExpectReading(gpu.temp, expected.temp, "temperature");
    ExpectReading(gpu.clock, expected.clock, "clock");
    ExpectReading(gpu.fan, expected.fan, "fan");
    ExpectReading(gpu.power, expected.power, "power");
    ExpectReading(gpu.load, expected.load, "load");
}

// The lambda names each instantiation after its case, so every case's name must be unique and a
// valid test name.
INSTANTIATE_TEST_SUITE_P(Hwmon, AmdGpu, ::testing::ValuesIn(kGpuCases), [](const auto& info) { return info.param.name; });

// An NVIDIA source whose every Read throws, with NVML's lost-GPU error name as the message.
class ThrowingGpuSource : public IGpuSource {
public:
    GpuReadings Read() override { throw std::runtime_error("NVML_ERROR_GPU_IS_LOST"); }
};

// The machine is read in place from MACHINES_DIR, not copied. The exception must not escape Read:
// the GPU readings turn into missing ones with a reason, while the k10temp CPU temperature still
// comes through.
TEST(NvidiaSource, AFailureLeavesTheOtherReadingsStanding)
{
    ThrowingGpuSource nvidia;
    CLinuxSensors sensors(std::filesystem::path(MACHINES_DIR) / "amd-desktop-nvidia", {}, &nvidia);
    const MachineReadings readings = sensors.Read();
    ExpectReading(readings.gpu.temp, Expected::Missing("the NVIDIA source failed"), "GPU temperature");
    ExpectReading(readings.gpu.load, Expected::Missing("the NVIDIA source failed"), "GPU load");
    ExpectReading(readings.cpuTemp, Expected::Value(61.25, "k10temp Tctl"), "CPU temperature");
}

} // namespace
