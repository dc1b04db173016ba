// The processor's temperature, fan and clock on small trees: which chip and which input is taken,
// and what a file that cannot be read gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hardware/linux_sensors.h"
#include "sensors_tree.h"

namespace {

// hwmon0, hwmon1, ... in this order.
TreeFiles Chips(const std::vector<TreeFiles>& chips)
{
    TreeFiles tree;
    for (std::size_t i = 0; i < chips.size(); ++i)
        for (auto& file : HwmonChipFiles(static_cast<int>(i), chips[i]))
            tree.push_back(std::move(file));
    return tree;
}

MachineReadings ReadOnce(const TreeFiles& files)
{
    SensorsTree tree(files);
    return CLinuxSensors(tree.Root(), {}, nullptr).Read();
}

struct ChipsCase {
    std::string name;
    std::vector<TreeFiles> chips;
    Expected expected;
};

// ---- temperature ------------------------------------------------------------------------------

const TreeFiles kZen3 = {{"name", "k10temp"},
                         {"temp1_input", "61250"},
                         {"temp1_label", "Tctl"},
                         {"temp3_input", "54500"},
                         {"temp3_label", "Tccd1"}};
const TreeFiles kAcpitz = {{"name", "acpitz"}, {"temp1_input", "27800"}, {"temp2_input", "29800"}};
const TreeFiles kNvme = {{"name", "nvme"}, {"temp1_input", "38850"}, {"temp1_label", "Composite"}};
const TreeFiles kRadeon = {{"name", "amdgpu"},       {"temp1_input", "56000"}, {"temp1_label", "edge"},
                           {"fan1_input", "1412"},   {"pwm1", "97"},           {"freq1_input", "2254000000"},
                           {"freq1_label", "sclk"}};

const ChipsCase kTemperatureCases[] = {
    {"Zen3HasTctlAndTccd", {kZen3}, Expected::Value(61.25, "k10temp Tctl")},
    // A Ryzen 7 1800X: Tctl runs 20 °C above the die. Kernels since 5.6 put Tctl first, older ones
    // Tdie: the label decides, not the number.
    {"TdieOverTctlAsLinux56LaysThemOut",
     {{{"name", "k10temp"},
       {"temp1_input", "70000"},
       {"temp1_label", "Tctl"},
       {"temp2_input", "50000"},
       {"temp2_label", "Tdie"}}},
     Expected::Value(50.0, "k10temp Tdie")},
    {"TdieOverTctlAsOlderKernelsLayThemOut",
     {{{"name", "k10temp"},
       {"temp1_input", "50000"},
       {"temp1_label", "Tdie"},
       {"temp2_input", "70000"},
       {"temp2_label", "Tctl"}}},
     Expected::Value(50.0, "k10temp Tdie")},
    {"PreZenK10tempLabelsNothing", {{{"name", "k10temp"}, {"temp1_input", "45125"}}}, Expected::Value(45.125, "k10temp temp1")},
    {"OldKernelsKeepTheAttributesInTheDevice",
     {{{"device/name", "k10temp"}, {"device/temp1_input", "39000"}}},
     Expected::Value(39.0, "k10temp temp1")},
    {"Zenpower",
     {{{"name", "zenpower"},
       {"temp1_input", "49000"},
       {"temp1_label", "Tdie"},
       {"temp2_input", "69000"},
       {"temp2_label", "Tctl"}}},
     Expected::Value(49.0, "zenpower Tdie")},
    // Two sockets: a coretemp chip each; the second one listed first.
    {"CoretempPackageOfTheFirstSocket",
     {{{"name", "coretemp"}, {"temp1_input", "71000"}, {"temp1_label", "Package id 1"}},
      {{"name", "coretemp"},
       {"temp1_input", "52000"},
       {"temp1_label", "Package id 0"},
       {"temp2_input", "57000"},
       {"temp2_label", "Core 0"}}},
     Expected::Value(52.0, "coretemp Package id 0")},
    {"CoretempOfOlderKernelsSaysPhysicalId",
     {{{"name", "coretemp"}, {"temp1_input", "48000"}, {"temp1_label", "Physical id 0"}}},
     Expected::Value(48.0, "coretemp Physical id 0")},
    {"CoretempWithoutAPackageSensorTakesTheHottestCore",
     {{{"name", "coretemp"},
       {"temp2_input", "41000"},
       {"temp2_label", "Core 0"},
       {"temp3_input", "47000"},
       {"temp3_label", "Core 1"}}},
     Expected::Value(47.0, "coretemp hottest core")},
    {"AcpitzListedFirstLosesToK10temp", {kAcpitz, kZen3}, Expected::Value(61.25, "k10temp Tctl")},
    {"AcpitzAsTheLastResort", {kNvme, kAcpitz}, Expected::Value(27.8, "acpitz temp1 (ACPI thermal zone)")},
    // The card's edge temperature shown as the CPU's was a real bug elsewhere: with no CPU sensor
    // the reading is missing, whatever else is there.
    {"NeverTheGraphicsCardOrAnyOtherSensor",
     {kRadeon, kNvme, {{"name", "nct6798"}, {"temp2_input", "41500"}, {"temp2_label", "CPUTIN"}}},
     Expected::Missing("no CPU temperature sensor (k10temp, zenpower, coretemp or acpitz)")},
    {"NoChipsAtAll", {}, Expected::Missing("no CPU temperature sensor")},
};

class CpuTemperature : public ::testing::TestWithParam<ChipsCase> {};

TEST_P(CpuTemperature, ChipAndLabel)
{
    ExpectReading(ReadOnce(Chips(GetParam().chips)).cpuTemp, GetParam().expected, "CPU temperature");
}

INSTANTIATE_TEST_SUITE_P(Hwmon, CpuTemperature, ::testing::ValuesIn(kTemperatureCases),
                         [](const auto& info) { return info.param.name; });

// ---- what a sysfs file can hold ---------------------------------------------------------------

struct FileCase {
    std::string name;
    std::string text;
    std::string reason;
};

// The CPU's input as a driver or a broken chip may leave it. A folder in its place stands for a
// file that opens and then fails to read, as a chip that does not answer fails with EIO.
const FileCase kFileCases[] = {
    {"Empty", "", "k10temp Tctl: temp1_input empty"},
    {"OnlyANewline", "\n", "k10temp Tctl: temp1_input empty"},
    {"Words", "N/A\n", "k10temp Tctl: temp1_input not a number"},
    {"ANumberAndMore", "61250 mC\n", "k10temp Tctl: temp1_input not a number"},
    {"TooLongANumber", "99999999999999999999999\n", "k10temp Tctl: temp1_input not a number"},
    {"AFailingRead", "<folder>", "k10temp Tctl: temp1_input not a file"},
};

class UnreadableInput : public ::testing::TestWithParam<FileCase> {};

// A chosen sensor that cannot be read is missing with its reason; the acpitz beside it is not taken
// in its place.
TEST_P(UnreadableInput, IsMissingWithTheReason)
{
    SensorsTree tree(Chips({{{"name", "k10temp"}, {"temp1_label", "Tctl"}}, kAcpitz}));
    if (GetParam().text == "<folder>")
        std::filesystem::create_directories(tree.Root() / "sys/class/hwmon/hwmon0/temp1_input");
    else
        tree.Write("sys/class/hwmon/hwmon0/temp1_input", GetParam().text);
    ExpectReading(CLinuxSensors(tree.Root(), {}, nullptr).Read().cpuTemp, Expected::Missing(GetParam().reason),
                  GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Sysfs, UnreadableInput, ::testing::ValuesIn(kFileCases),
                         [](const auto& info) { return info.param.name; });

// ---- fan --------------------------------------------------------------------------------------

const ChipsCase kFanCases[] = {
    // 0 RPM is a reading (a stopped fan, an empty header); the case fan beside it is not the CPU's.
    {"ALabelledCpuFanStandingStill",
     {{{"name", "nct6798"}, {"fan1_input", "812"}, {"fan2_input", "0"}, {"fan2_label", "CPU_FAN"}}},
     Expected::Value(0.0, "nct6798 CPU_FAN")},
    // ASUS boards have the Super I/O and ASUS's own sensors; only the latter label their fans.
    {"ALabelOnAnotherBoardChip",
     {{{"name", "nct6798"}, {"fan1_input", "812"}, {"fan2_input", "1148"}},
      {{"name", "asus_wmi_sensors"}, {"fan1_input", "1150"}, {"fan1_label", "CPU Fan"}}},
     Expected::Value(1150.0, "asus_wmi_sensors CPU Fan")},
    {"DellLabelsItProcessorFan",
     {{{"name", "dell_smm"},
       {"fan1_input", "2200"},
       {"fan1_label", "Processor Fan"},
       {"fan2_input", "2600"},
       {"fan2_label", "Video Fan"}}},
     Expected::Value(2200.0, "dell_smm Processor Fan")},
    {"TheBoardChipAfterTheGraphicsCard",
     {kRadeon, {{"name", "it8686"}, {"fan1_input", "0"}, {"fan2_input", "0"}, {"fan3_input", "950"}}},
     Expected::Value(950.0, "it8686 fan3")},
    {"OldIt87", {{{"name", "it87"}, {"fan1_input", "1830"}}}, Expected::Value(1830.0, "it87 fan1")},
    {"NeverTheGraphicsCardsFan", {kRadeon, kNvme}, Expected::Missing("no board fan chip")},
    {"NoneSpinning",
     {{{"name", "nct6798"}, {"fan1_input", "0"}, {"fan2_input", "0"}}},
     Expected::Missing("no fan labelled CPU and none spinning on nct6798")},
};

class CpuFan : public ::testing::TestWithParam<ChipsCase> {};

TEST_P(CpuFan, ChipAndLabel)
{
    ExpectReading(ReadOnce(Chips(GetParam().chips)).cpuFan, GetParam().expected, "CPU fan");
}

INSTANTIATE_TEST_SUITE_P(Hwmon, CpuFan, ::testing::ValuesIn(kFanCases), [](const auto& info) { return info.param.name; });

// ---- clock ------------------------------------------------------------------------------------

struct ClockCase {
    std::string name;
    TreeFiles files;
    Expected expected;
};

const ClockCase kClockCases[] = {
    // CPUs whose file is unreadable are not counted; cpufreq and cpuidle are no CPUs; cpu10 is
    // read although its name sorts before cpu2.
    {"HighestReadableCpufreq",
     {{"sys/devices/system/cpu/cpu0/cpufreq/scaling_cur_freq", "2200000\n"},
      {"sys/devices/system/cpu/cpu1/cpufreq/scaling_cur_freq", "<unsupported>\n"},
      {"sys/devices/system/cpu/cpu2/cpufreq/scaling_cur_freq", ""},
      {"sys/devices/system/cpu/cpu10/cpufreq/scaling_cur_freq", "4100000\n"},
      {"sys/devices/system/cpu/cpufreq/policy0/scaling_cur_freq", "5000000\n"},
      {"sys/devices/system/cpu/cpuidle/current_driver", "acpi_idle\n"},
      {"proc/cpuinfo", "processor\t: 0\ncpu MHz\t\t: 4999.000\n"}},
     Expected::Value(4100.0, "cpufreq (max of 2 CPUs)")},
    // No clock is 0 MHz: a zero scaling_cur_freq is no reading.
    {"CpuinfoWithoutCpufreq",
     {{"sys/devices/system/cpu/cpu0/cpufreq/scaling_cur_freq", "0\n"},
      {"proc/cpuinfo",
       "processor\t: 0\ncpu MHz\t\t: 1800.000\n\nprocessor\t: 1\ncpu MHz\t\t: 2400.500\n\nprocessor\t: 2\ncpu MHz\t\t: "
       "fast\n\nprocessor\t: 3\ncpu MHz\t\t: nan\n"}},
     Expected::Value(2400.5, "/proc/cpuinfo (max of 2 CPUs)")},
    // An ARM board's cpuinfo has no clock.
    {"Neither",
     {{"proc/cpuinfo", "processor\t: 0\nBogoMIPS\t: 108.00\nFeatures\t: fp asimd evtstrm crc32 cpuid\n"}},
     Expected::Missing("no cpufreq scaling_cur_freq and no \"cpu MHz\" in /proc/cpuinfo")},
};

class CpuClock : public ::testing::TestWithParam<ClockCase> {};

TEST_P(CpuClock, Maximum)
{
    ExpectReading(ReadOnce(GetParam().files).cpuClock, GetParam().expected, "CPU clock");
}

INSTANTIATE_TEST_SUITE_P(Cpufreq, CpuClock, ::testing::ValuesIn(kClockCases),
                         [](const auto& info) { return info.param.name; });

} // namespace
