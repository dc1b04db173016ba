// Sensors the user names in the settings, over the heuristics.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "hardware/linux_sensors.h"
#include "sensors_tree.h"

namespace {

// Its value indexes both the settings field written and the reading checked in
// StandsOverTheHeuristic, so the order here must match the two arrays there.
enum class Which { CpuTemp, CpuFan, GpuTemp, GpuFan };

struct ChoiceCase {
    std::string name;
    std::string machine;
    Which which;
    // Either chip/label, matched without regard to case, or a file path; the last two cases hold
    // neither and are rejected before any lookup.
    std::string choice;
    // A found sensor names its source with "(chosen)"; one that cannot be found is missing with a
    // reason that quotes the choice.
    Expected expected;
};

// A card as NVML would give it; a named GPU sensor stands over it.
class FakeGpuSource : public IGpuSource {
public:
    // Only the first reading is set, to 71.0 from NVML; ChoiceAlone reads it back as the GPU
    // temperature, which a chosen GPU sensor must displace.
    GpuReadings Read() override { return {{71.0, "NVML", ""}, {}, {}, {}, {}}; }
};

// The reported source keeps the chip's own spelling however the choice is cased. A chosen nvme
// sensor beats the NVML source, giving 38.85 instead of 71.0. A fan label asked for as a
// temperature is missing, not taken from the fan inputs. No case falls back to the heuristic when
// its choice fails.
const ChoiceCase kChoiceCases[] = {
    {"ALabel", "amd-desktop-nvidia", Which::CpuTemp, "k10temp/Tccd1", Expected::Value(54.5, "k10temp Tccd1 (chosen)")},
    {"ALabelInAnotherCase", "amd-desktop-nvidia", Which::CpuTemp, "K10temp/tccd1",
     Expected::Value(54.5, "k10temp Tccd1 (chosen)")},
    {"ALabelWithASpace", "amd-desktop-nvidia", Which::CpuTemp, "nct6798/SMBUSMASTER 0",
     Expected::Value(61.0, "nct6798 SMBUSMASTER 0 (chosen)")},
    // The heuristic takes the labelled fan2.
    {"AnUnlabelledInputByItsName", "amd-desktop-nvidia", Which::CpuFan, "nct6798/fan1",
     Expected::Value(812.0, "nct6798 fan1 (chosen)")},
    {"AFilePath", "amd-desktop-nvidia", Which::CpuTemp, "/sys/class/hwmon/hwmon2/temp2_input",
     Expected::Value(41.5, "/sys/class/hwmon/hwmon2/temp2_input (chosen)")},
    {"AFanPathInRpm", "amd-desktop-amdgpu", Which::CpuFan, "/sys/class/hwmon/hwmon4/fan3_input",
     Expected::Value(803.0, "/sys/class/hwmon/hwmon4/fan3_input (chosen)")},
    {"OverTheNvidiaSource", "amd-desktop-nvidia", Which::GpuTemp, "nvme/Composite",
     Expected::Value(38.85, "nvme Composite (chosen)")},
    {"TheRadeonsJunction", "amd-desktop-amdgpu", Which::GpuTemp, "amdgpu/junction",
     Expected::Value(68.0, "amdgpu junction (chosen)")},
    {"AGpuFan", "amd-desktop-amdgpu", Which::GpuFan, "nct6799/fan3", Expected::Value(803.0, "nct6799 fan3 (chosen)")},
    // Named but not there: missing, with the name, and no heuristic in its place.
    {"ALabelTheChipLacks", "amd-desktop-nvidia", Which::CpuTemp, "k10temp/Tdie",
     Expected::Missing("the chosen sensor \"k10temp/Tdie\" names no sensor")},
    {"AChipThatIsNotThere", "amd-desktop-nvidia", Which::CpuFan, "nct6775/CPU Fan",
     Expected::Missing("the chosen sensor \"nct6775/CPU Fan\" names no sensor")},
    {"AFanLabelIsNoTemperature", "amd-desktop-nvidia", Which::CpuTemp, "nct6798/CPU Fan",
     Expected::Missing("the chosen sensor \"nct6798/CPU Fan\" names no sensor")},
    {"AFileThatIsNotThere", "amd-desktop-nvidia", Which::CpuTemp, "/sys/class/hwmon/hwmon9/temp1_input",
     Expected::Missing("the chosen sensor \"/sys/class/hwmon/hwmon9/temp1_input\": missing")},
    {"NeitherChipNorPath", "amd-desktop-amdgpu", Which::GpuFan, "CPU Fan",
     Expected::Missing("the chosen sensor \"CPU Fan\" is neither chip/label nor a file path")},
    {"AChipWithoutALabel", "amd-desktop-amdgpu", Which::GpuTemp, "amdgpu/",
     Expected::Missing("the chosen sensor \"amdgpu/\" is neither chip/label nor a file path")},
};

class Choice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(Choice, StandsOverTheHeuristic)
{
    const ChoiceCase& param = GetParam();
    SensorChoices choices;
    // Only the field picked by param.which is written; the rest keep their default, so every other
    // reading is left to the heuristics.
    std::string* field[] = {&choices.cpuTemp, &choices.cpuFan, &choices.gpuTemp, &choices.gpuFan};
    *field[static_cast<int>(param.which)] = param.choice;
    FakeGpuSource nvidia;
    // Only the nvidia machine gets the fake source; on the amdgpu machine no NVML reading is there
    // to compete.
    CLinuxSensors sensors(std::filesystem::path(MACHINES_DIR) / param.machine, choices,
                          param.machine == "amd-desktop-nvidia" ? &nvidia : nullptr);
    const MachineReadings readings = sensors.Read();
    // Same order as field and Which.
    const SensorReading* reading[] = {&readings.cpuTemp, &readings.cpuFan, &readings.gpu.temp, &readings.gpu.fan};
    // The choice text labels a failing expectation.
    ExpectReading(*reading[static_cast<int>(param.which)], param.expected, param.choice);
}

// Each case's name becomes its test name, so names must be unique and usable as identifiers.
INSTANTIATE_TEST_SUITE_P(Settings, Choice, ::testing::ValuesIn(kChoiceCases),
                         [](const auto& info) { return info.param.name; });

// One choice leaves the other readings to the heuristics.
TEST(ChoiceAlone, TheOtherReadingsStayHeuristic)
{
    FakeGpuSource nvidia;
    // The braces fill cpuTemp, cpuFan, gpuTemp and gpuFan in that order, so only the CPU
    // temperature is chosen.
    CLinuxSensors sensors(std::filesystem::path(MACHINES_DIR) / "amd-desktop-nvidia", {"k10temp/Tccd1", "", "", ""},
                          &nvidia);
    const MachineReadings readings = sensors.Read();
    // Unchosen, the CPU fan is found by the heuristic as nct6798's labelled CPU Fan at 1148 RPM,
    // not the unlabelled fan1 that a case above chooses.
    ExpectReading(readings.cpuFan, Expected::Value(1148.0, "nct6798 CPU Fan"), "fan");
    // The fake source's 71.0 stands, as no GPU sensor was chosen.
    ExpectReading(readings.gpu.temp, Expected::Value(71.0, "NVML"), "GPU temperature");
}

} // namespace
