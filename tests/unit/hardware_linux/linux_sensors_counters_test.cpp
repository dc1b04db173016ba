// Load and power measured between samples: counters that move, stand still, go back, wrap or
// cannot be read.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "hardware/cpu_load_linux.h"
#include "hardware/rapl_linux.h"
#include "sensors_tree.h"

namespace {

using namespace std::chrono_literals;
using namespace linux_sensors;

// ---- /proc/stat ---------------------------------------------------------------------------------

struct LoadStep {
    std::optional<std::string> cpuLine; // the first line of /proc/stat; nothing: no such file
    // What meter.Read must give after this step's line is written.
    Expected expected;
};
struct LoadCase {
    std::string name;
    std::vector<LoadStep> steps;
};

// Shared with the RAPL cases: the first sample, and any after the meter drops its base, only sets
// that base.
const Expected kFirst = Expected::Missing("needs a second sample");
const Expected kUnreadableStat = Expected::Missing("/proc/stat has no readable cpu line");

// Deltas in EveryBusyAndIdleFieldCounts: busy = user 100 + nice 50 + system 50 + irq 40 + softirq
// 30 + steal 30 = 300; idle = idle 600 + iowait 100 = 700; 300 / 1000 = 30 %. Guest 500 is already
// inside user's 500, so 500 / 1000 = 50 %, not 1000 / 1500. Lines with four fields count, three do
// not. Unreadable or missing steps keep the base: the last line against the first gives 300 / 1000
// = 30 %.
const LoadCase kLoadCases[] = {
    // user nice system idle iowait irq softirq steal guest guest_nice
    {"EveryBusyAndIdleFieldCounts",
     {{"cpu  100 0 100 800 0 0 0 0 0 0", kFirst},
      {"cpu  200 50 150 1400 100 40 30 30 0 0", Expected::Value(30.0, "/proc/stat")}}},
    {"GuestTimeIsPartOfUserTimeAlready",
     {{"cpu  100 0 0 900 0 0 0 0 0 0", kFirst},
      {"cpu  600 0 0 1400 0 0 0 0 500 0", Expected::Value(50.0, "/proc/stat")}}},
    {"OnlyBusyTicks", {{"cpu  100 0 0 900", kFirst}, {"cpu  400 0 100 900", Expected::Value(100.0, "/proc/stat")}}},
    {"OnlyIdleTicks", {{"cpu  100 0 0 900", kFirst}, {"cpu  100 0 0 1900", Expected::Value(0.0, "/proc/stat")}}},
    // No tick between two samples: no value (not 0 %, not a division by zero); the next sample
    // measures from the older one.
    {"CountersThatStandStillKeepTheirBase",
     {{"cpu  100 0 0 900 0 0 0 0 0 0", kFirst},
      {"cpu  100 0 0 900 0 0 0 0 0 0", Expected::Missing("the /proc/stat counters did not move")},
      {"cpu  400 0 0 1600 0 0 0 0 0 0", Expected::Value(30.0, "/proc/stat")}}},
    // iowait falls more than idle grows: the idle sum went back. No negative or >100 % value; the
    // next sample measures from the new one (from the first it would be 400 / 650 = 62 %).
    {"CountersThatGoBackStartOver",
     {{"cpu  1000 0 0 9000 500 0 0 0 0 0", kFirst},
      {"cpu  1100 0 0 9050 400 0 0 0 0 0", Expected::Missing("the /proc/stat counters went backwards")},
      {"cpu  1400 0 0 9350 400 0 0 0 0 0", Expected::Value(50.0, "/proc/stat")}}},
    {"UnreadableSamplesAreNoSamples",
     {{"cpu  100 0 0 900", kFirst},
      {"cpu  12 x 7 9", kUnreadableStat},
      {"cpu  100 0 0", kUnreadableStat},
      {"intr 12 0 4", kUnreadableStat},
      {"", kUnreadableStat},
      {"cpu  -1 0 0 900", kUnreadableStat},
      {std::nullopt, Expected::Missing("/proc/stat missing")},
      {"cpu  400 0 0 1600", Expected::Value(30.0, "/proc/stat")}}},
};

class CpuLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(CpuLoad, Steps)
{
    SensorsTree tree;
    // One meter for all steps of a case, so the sample it keeps carries from step to step.
    CCpuLoadMeter meter;
    int step = 0;
    for (const auto& [cpuLine, expected] : GetParam().steps) {
        if (cpuLine)
            tree.Write("proc/stat", *cpuLine + (cpuLine->empty() ? "" : "\ncpu0 1 2 3 4 5 6 7 8 9 10\nctxt 99\n"));
        else
            tree.Remove("proc/stat");
        ExpectReading(meter.Read(tree.Root()), expected, "step " + std::to_string(++step));
    }
}

INSTANTIATE_TEST_SUITE_P(ProcStat, CpuLoad, ::testing::ValuesIn(kLoadCases),
                         [](const auto& info) { return info.param.name; });

// ---- RAPL -------------------------------------------------------------------------------------

const char* const kZone = "sys/class/powercap/intel-rapl:0/";

struct PowerStep {
    std::optional<std::string> energy; // energy_uj's text; nothing: no such file
    // Offset from a fixed start, passed to Read as the sample's time.
    std::chrono::milliseconds at;
    Expected expected;
};
struct PowerCase {
    std::string name;
    // Absent: no max_energy_range_uj file, so a counter that falls cannot be taken as wrapped.
    std::optional<std::string> range; // max_energy_range_uj
    std::vector<PowerStep> steps;
};

// The same reason for a missing energy_uj, for a tree with no package zone and for a file the
// process may not read.
const Expected kNoRapl = Expected::Missing("no RAPL, or no permission: run as root");
// The wrap point the cases use; CounterWrapsAtItsRange starts 5,000,000 µJ below it.
const std::string kRange = "262143328850";

// EnergyOverElapsedTime: 30 J in 1 s, then 15 J in 0.5 s, both 30 W. The wrap: 5 J up to the range
// plus 10 J after it, 15 W over 1 s. A counter that falls from above its range cannot have
// wrapped. With no time passed the base stays, so the next step counts 30 J in 1 s from the first.
// Unlike /proc/stat, an unreadable counter drops the base: the next good sample is a first again,
// and 61,000,000 to 91,000,000 µJ in 1 s gives 30 W.
const PowerCase kPowerCases[] = {
    {"EnergyOverElapsedTime",
     kRange,
     {{"1000000", 0ms, kFirst},
      {"31000000", 1000ms, Expected::Value(30.0, "RAPL package-0")},
      {"46000000", 1500ms, Expected::Value(30.0, "RAPL package-0")}}},
    // 5 J up to the end of the range, 10 J after it.
    {"CounterWrapsAtItsRange",
     kRange,
     {{"262138328850", 0ms, kFirst}, {"10000000", 1000ms, Expected::Value(15.0, "RAPL package-0")}}},
    {"CounterBackWithoutARangeStartsOver",
     std::nullopt,
     {{"5000000000", 0ms, kFirst},
      {"1000000", 1000ms, Expected::Missing("the RAPL counter went back")},
      {"31000000", 2000ms, Expected::Value(30.0, "RAPL package-0")}}},
    {"CounterBackFromAboveItsRangeStartsOver",
     "1000000",
     {{"5000000", 0ms, kFirst}, {"100", 1000ms, Expected::Missing("the RAPL counter went back")}}},
    {"NoTimePassedKeepsTheBase",
     kRange,
     {{"1000000", 0ms, kFirst},
      {"2000000", 0ms, Expected::Missing("no time passed")},
      {"31000000", 1000ms, Expected::Value(30.0, "RAPL package-0")}}},
    {"UnreadableCounterStartsOver",
     kRange,
     {{"1000000", 0ms, kFirst},
      {"12abc", 1000ms, Expected::Missing("RAPL package-0 energy_uj not a number")},
      {"31000000", 2000ms, kFirst},
      {"", 3000ms, Expected::Missing("RAPL package-0 energy_uj empty")},
      {std::nullopt, 4000ms, kNoRapl},
      {"61000000", 5000ms, kFirst},
      {"91000000", 6000ms, Expected::Value(30.0, "RAPL package-0")}}},
};

class CpuPower : public ::testing::TestWithParam<PowerCase> {};

TEST_P(CpuPower, Steps)
{
    // The zone is picked by this name, as ThePackageZoneByItsNameWhereverItIs shows.
    SensorsTree tree({{std::string(kZone) + "name", "package-0\n"}});
    if (GetParam().range)
        tree.Write(std::string(kZone) + "max_energy_range_uj", *GetParam().range + "\n");
    CRaplMeter meter;
    // Time is passed in rather than read from the clock, so each step's elapsed time is exact.
    const auto start = std::chrono::steady_clock::time_point(50s);
    int step = 0;
    for (const auto& [energy, at, expected] : GetParam().steps) {
        // Sysfs values end with a newline; an empty text stays empty to give the "empty" reason.
        if (energy)
            tree.Write(std::string(kZone) + "energy_uj", *energy + (energy->empty() ? "" : "\n"));
        else
            tree.Remove(std::string(kZone) + "energy_uj");
        ExpectReading(meter.Read(tree.Root(), start + at), expected, "step " + std::to_string(++step));
    }
}

INSTANTIATE_TEST_SUITE_P(Rapl, CpuPower, ::testing::ValuesIn(kPowerCases),
                         [](const auto& info) { return info.param.name; });

// Some machines list psys first; core and uncore are parts of the package, not it.
TEST(CpuPowerZone, ThePackageZoneByItsNameWhereverItIs)
{
    // psys is listed first and a core subzone sits beside the package, which is intel-rapl:1.
    SensorsTree tree({{"sys/class/powercap/intel-rapl:0/name", "psys\n"},
                      {"sys/class/powercap/intel-rapl:0/energy_uj", "1000000\n"},
                      {"sys/class/powercap/intel-rapl:1:0/name", "core\n"},
                      {"sys/class/powercap/intel-rapl:1:0/energy_uj", "1000000\n"},
                      {"sys/class/powercap/intel-rapl:1/name", "package-0\n"},
                      {"sys/class/powercap/intel-rapl:1/energy_uj", "1000000\n"}});
    CRaplMeter meter;
    const auto start = std::chrono::steady_clock::time_point(50s);
    meter.Read(tree.Root(), start);
    tree.Write("sys/class/powercap/intel-rapl:0/energy_uj", "91000000\n");
    tree.Write("sys/class/powercap/intel-rapl:1:0/energy_uj", "11000000\n");
    tree.Write("sys/class/powercap/intel-rapl:1/energy_uj", "21000000\n");
    // The package moved 20 J in 1 s, 20 W, where psys would give 90 W and core 10 W.
    ExpectReading(meter.Read(tree.Root(), start + 1s), Expected::Value(20.0, "RAPL package-0"), "package");
}

TEST(CpuPowerZone, NoPackageZoneIsNoRapl)
{
    // A readable zone that is not the package still counts as no RAPL.
    SensorsTree tree({{"sys/class/powercap/intel-rapl:0/name", "psys\n"},
                      {"sys/class/powercap/intel-rapl:0/energy_uj", "1000000\n"}});
    CRaplMeter meter;
    ExpectReading(meter.Read(tree.Root(), std::chrono::steady_clock::time_point(50s)), kNoRapl, "psys only");
}

// energy_uj is readable by root only on kernels with the PLATYPUS fix. Root reads every file, so
// the read runs in a child process that gives up root first.
TEST(CpuPowerZone, ARootOnlyCounterSaysToRunAsRoot)
{
    SensorsTree tree({{std::string(kZone) + "name", "package-0\n"}, {std::string(kZone) + "energy_uj", "1000000\n"}});
    // The owner may write but not read, so a process that is not root fails to read it.
    ASSERT_EQ(::chmod((tree.Root() / kZone / "energy_uj").c_str(), 0200), 0);
    const auto root = tree.Root();
    // The block runs in a child process: as root it drops to the nobody group and then user, group
    // first since a dropped user may no longer change group, and exits 2 if either fails. It
    // prints the missing reason in brackets for the regex and exits 0 only if no value was read.
    EXPECT_EXIT(
        {
            constexpr uid_t kNobody = 65534;
            if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
                std::_Exit(2);
            CRaplMeter meter;
            const SensorReading reading = meter.Read(root, std::chrono::steady_clock::time_point(50s));
            std::fprintf(stderr, "[%s]\n", reading.missing.c_str());
            std::_Exit(reading.value ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "\\[no RAPL, or no permission: run as root\\]");
}

} // namespace
