// The NVML binding over the stand-in library (tools/nvml_standin), loaded by its full path as the
// driver's library is: readings, missing entries and failing calls, and the shutdown every
// successful nvmlInit_v2 owes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "hardware/library_module.h"
#include "hardware/linux_library_path.h"
#include "hardware/nvidia_gpu_keeper.h"
#include "hardware/nvml_gpu.h"

namespace {

// L"" before the macro joins it into one wide literal, so NVML_STANDIN_PATH must expand to a
// narrow string literal; CNvmlGpu::Load takes wide paths.
const std::wstring kStandin = L"" NVML_STANDIN_PATH;
// A build of the same library for the case of a driver that has no nvmlDeviceGetFanSpeedRPM entry.
const std::wstring kStandinWithoutFanRpm = L"" NVML_STANDIN_WITHOUT_FAN_RPM_PATH;
constexpr const char* kNoFanRpm = "the driver gives no fan RPM";

// Sets an environment variable for a test's length.
class ScopedEnvironment {
public:
    // The earlier value, if any, is saved before setenv overwrites it (its last argument 1 allows
    // replacing), so the destructor can put it back.
    ScopedEnvironment(const char* name, const std::string& value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        setenv(name, value.c_str(), 1);
    }
    // Restores the saved value, or removes the variable if there was none, so the next case or
    // test starts from an unchanged environment.
    ~ScopedEnvironment()
    {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    // The pointer is kept, not the text, so the name must outlive this object; every caller passes
    // a literal.
    const char* m_name;
    std::optional<std::string> m_old;
};

// The stand-in's count of nvmlInit_v2 calls not yet shut down. Holding the library also keeps its
// count alive across the binding's loads and frees.
class StandinCounter {
public:
    // A handle of its own on the library: a failed load or a missing count symbol is recorded as a
    // test failure and leaves m_count null.
    explicit StandinCounter(const std::wstring& path)
    {
        EXPECT_TRUE(m_module.Load(path));
        m_count = reinterpret_cast<int (*)()>(m_module.Symbol("nvmlStandinInitCount"));
        EXPECT_NE(m_count, nullptr);
    }
    // -1 when the count function was not found. It never equals the 0 or 1 the tests expect, so
    // that failure shows up in their checks too.
    int Open() const { return m_count ? m_count() : -1; }

private:
    CLibraryModule m_module;
    int (*m_count)() = nullptr;
};

// ASSERT returns only from this helper, so a missing value skips the remaining checks here while
// the calling test goes on.
void ExpectValue(const SensorReading& reading, double value, const char* what)
{
    ASSERT_TRUE(reading.value.has_value()) << what << " missing: " << reading.missing;
    EXPECT_DOUBLE_EQ(*reading.value, value) << what;
    EXPECT_FALSE(reading.source.empty()) << what;
    EXPECT_EQ(reading.missing, "") << what;
}

void ExpectMissing(const SensorReading& reading, const std::string& why, const char* what)
{
    EXPECT_FALSE(reading.value.has_value()) << what << ": " << reading.value.value_or(-1);
    EXPECT_EQ(reading.missing, why) << what;
}

TEST(NvmlGpu, ReadsTheLibrarysValues)
{
    const StandinCounter counter(kStandin);
    // Values reach the library as comma-separated key=value pairs in NVML_STANDIN_VALUES; the name
    // itself holds a comma and is expected back whole.
    const ScopedEnvironment values("NVML_STANDIN_VALUES",
                                   "temp=71,clock=1710,fanrpm=1620,power=215.5,load=93,name=NVIDIA GeForce RTX 3080, 10GB");
    {
        std::string why;
        const auto gpu = CNvmlGpu::Load(kStandin, &why);
        ASSERT_NE(gpu, nullptr) << why;
        // One nvmlInit_v2 is open while gpu lives.
        EXPECT_EQ(counter.Open(), 1);
        EXPECT_EQ(gpu->Name(), "NVIDIA GeForce RTX 3080, 10GB");
        // Reading twice must give the same five values, so a Read leaves nothing behind that
        // changes the next one.
        for (int cycle = 0; cycle < 2; ++cycle) {
            const GpuReadings readings = gpu->Read();
            ExpectValue(readings.temp, 71, "temp");
            ExpectValue(readings.clock, 1710, "clock"); // the graphics clock, not another
            ExpectValue(readings.fan, 1620, "fan");
            ExpectValue(readings.power, 215.5, "power"); // milliwatts to watts
            ExpectValue(readings.load, 93, "load");
        }
    }
    // gpu's destructor ran at the end of the block, which brings the count from 1 back to 0.
    EXPECT_EQ(counter.Open(), 0) << "the destructor shuts NVML down";
}

TEST(NvmlGpu, FanWithoutRpmIsMissingNeverAPercentage)
{
    struct Case {
        const char* what;
        const std::wstring& library;
        const char* noFanRpm; // NVML_STANDIN_NO_FAN_RPM
    };
    // Either the entry point is absent, or it exists and NVML_STANDIN_NO_FAN_RPM=1 makes it give
    // no RPM. In both cases fanpercent=45 must not appear as the fan reading.
    const Case cases[] = {
        {"a driver older than nvmlDeviceGetFanSpeedRPM", kStandinWithoutFanRpm, "0"},
        {"a driver that has the entry but no RPM to give", kStandin, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared inside the loop, so each case's variables are restored before the next case
        // sets its own.
        const ScopedEnvironment values("NVML_STANDIN_VALUES", "temp=64,clock=1905,fanpercent=45,power=120,load=12");
        const ScopedEnvironment noFanRpm("NVML_STANDIN_NO_FAN_RPM", c.noFanRpm);
        std::string why;
        const auto gpu = CNvmlGpu::Load(c.library, &why);
        ASSERT_NE(gpu, nullptr) << why;
        const GpuReadings readings = gpu->Read();
        ExpectMissing(readings.fan, kNoFanRpm, "fan");
        ExpectValue(readings.temp, 64, "temp");
        ExpectValue(readings.clock, 1905, "clock");
        ExpectValue(readings.power, 120, "power");
        ExpectValue(readings.load, 12, "load");
    }
}

TEST(NvmlGpu, FailingCallLeavesOnlyItsReadingMissing)
{
    struct Case {
        const char* result; // the stand-in's key
        const char* why;
        SensorReading GpuReadings::*reading;
    };
    // Each key makes one library call return the given NVML result code. The reason names the
    // call, the code's meaning and the number; code 42 has no known meaning and reads "error 42".
    const Case cases[] = {
        {"tempresult=4", "nvmlDeviceGetTemperature failed: no permission (4)", &GpuReadings::temp},
        {"clockresult=3", "nvmlDeviceGetClockInfo failed: not supported (3)", &GpuReadings::clock},
        {"fanrpmresult=15", "nvmlDeviceGetFanSpeedRPM failed: the GPU is lost (15)", &GpuReadings::fan},
        {"powerresult=3", "nvmlDeviceGetPowerUsage failed: not supported (3)", &GpuReadings::power},
        {"loadresult=42", "nvmlDeviceGetUtilizationRates failed: error 42", &GpuReadings::load},
    };
    // Pointers to members let one loop check the failing reading against the four others.
    SensorReading GpuReadings::*const all[] = {&GpuReadings::temp, &GpuReadings::clock, &GpuReadings::fan,
                                               &GpuReadings::power, &GpuReadings::load};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        const ScopedEnvironment values("NVML_STANDIN_VALUES", c.result);
        // Load with no reason pointer.
        const auto gpu = CNvmlGpu::Load(kStandin);
        ASSERT_NE(gpu, nullptr);
        GpuReadings readings = gpu->Read();
        // Every reading except the failing one still has a value, so one failed call does not cut
        // the others.
        for (SensorReading GpuReadings::*reading : all) {
            if (reading == c.reading)
                ExpectMissing(readings.*reading, c.why, c.result);
            else
                EXPECT_TRUE((readings.*reading).value.has_value()) << (readings.*reading).missing;
        }
    }
}

TEST(NvmlGpu, LoadFailsWithAReason)
{
    // The counter is held across all cases, so the 0 check below covers every failure path,
    // including one after nvmlInit_v2 succeeded.
    const StandinCounter counter(kStandin);
    // A library that is no NVML at all.
    const CLinuxLibraryLookup libm("libm.so.6");
    ASSERT_FALSE(libm.Path().empty());
    // Widened char by char, which keeps the path only when it is plain ASCII.
    const std::wstring libmPath(libm.Path().begin(), libm.Path().end());
    struct Case {
        const char* what;
        std::wstring library;
        const char* values;
        unsigned int index;
        const char* why;
    };
    const Case cases[] = {
        {"no library there", L"/nonexistent/libnvidia-ml.so.1", "", 0, "cannot load /nonexistent/libnvidia-ml.so.1"},
        {"a bare name: only full paths", L"libnvidia-ml.so.1", "", 0, "cannot load libnvidia-ml.so.1"},
        {"not NVML", libmPath, "", 0, "has no nvmlInit_v2"},
        {"the driver is not loaded", kStandin, "init=9", 0, "nvmlInit_v2 failed: the NVIDIA driver is not loaded (9)"},
        {"no GPU", kStandin, "count=0", 0, "NVML finds no GPU"},
        {"no second GPU", kStandin, "count=1", 1, "no GPU 1: NVML finds 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScopedEnvironment values("NVML_STANDIN_VALUES", c.values);
        std::string why;
        EXPECT_EQ(CNvmlGpu::Load(c.library, &why, c.index), nullptr);
        // Only a part of the reason is checked, so more text, such as the path, may surround it.
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        EXPECT_EQ(counter.Open(), 0) << "an initialised NVML is shut down again";
        // With no pointer to report into, failure must still give null.
        EXPECT_EQ(CNvmlGpu::Load(c.library, nullptr, c.index), nullptr); // no reason asked for
    }
}

TEST(NvmlGpu, SecondGpuByIndex)
{
    const ScopedEnvironment values("NVML_STANDIN_VALUES", "count=2,temp=55"); // GPU i reads 55 + i
    const auto first = CNvmlGpu::Load(kStandin, nullptr, 0);
    const auto second = CNvmlGpu::Load(kStandin, nullptr, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The second handle is read before the first, so each must keep its own index (GPU i reads 55
    // + i) and not the last one loaded.
    ExpectValue(second->Read().temp, 56, "temp");
    ExpectValue(first->Read().temp, 55, "temp");
}

TEST(NvmlGpu, InstalledLibraryByTheDynamicLinker)
{
    const CLinuxLibraryLookup libc("libc.so.6");
    // A bare soname resolves to an absolute path that exists; a name the dynamic linker cannot
    // find gives an empty path.
    EXPECT_TRUE(libc.Path().starts_with("/")) << libc.Path();
    EXPECT_TRUE(std::filesystem::exists(libc.Path())) << libc.Path();
    EXPECT_EQ(CLinuxLibraryLookup("libzelvane-no-such-library.so.1").Path(), "");

    // With the driver installed, LoadInstalled could succeed, so the failure check that follows
    // would not hold.
    if (!CLinuxLibraryLookup("libnvidia-ml.so.1").Path().empty())
        GTEST_SKIP() << "this machine has the NVIDIA driver";
    std::string why;
    EXPECT_EQ(CNvmlGpu::LoadInstalled(&why), nullptr);
    EXPECT_NE(why.find("no libnvidia-ml.so.1"), std::string::npos) << why;
}

// NVML looked for again every 30 s while it is missing or after it lost its GPU.
TEST(NvidiaGpuKeeper, LooksAgainEveryHalfMinuteWhileMissingOrLostAndTakesItWhenItAnswers)
{
    using namespace std::chrono_literals;
    int looks = 0;
    // The keeper calls this factory each time it looks, handing in its own place for the reason;
    // looks counts the calls.
    CNvidiaGpuKeeper keeper([&looks](std::string* whyNot) {
        ++looks;
        return CNvmlGpu::Load(kStandin, whyNot);
    });
    // Every Current call gets an explicit time, so the test controls the 30 s wait.
    const auto start = std::chrono::steady_clock::time_point{} + 1h;
    {
        // The driver is not up yet.
        const ScopedEnvironment values("NVML_STANDIN_VALUES", "init=9");
        EXPECT_EQ(keeper.Current(start), nullptr);
        EXPECT_NE(keeper.WhyNot().find("driver is not loaded (9)"), std::string::npos) << keeper.WhyNot();
        // 29 s after a failed look is still within the wait, so looks stays 1.
        EXPECT_EQ(keeper.Current(start + 29s), nullptr);
        EXPECT_EQ(looks, 1) << "not looked for again within the half minute";
    }
    {
        // It comes up, and then loses its GPU (a driver reset): every call says so.
        const ScopedEnvironment values("NVML_STANDIN_VALUES", "tempresult=15,clockresult=15,powerresult=15,loadresult=15");
        // Exactly 30 s after the first look the keeper looks again, and now gets a GPU.
        CNvmlGpu* gpu = keeper.Current(start + 30s);
        ASSERT_NE(gpu, nullptr) << keeper.WhyNot();
        EXPECT_EQ(looks, 2);
        EXPECT_EQ(keeper.Current(start + 31s), gpu) << "kept until it says it is lost";
        // Only a Read finds out the GPU is lost; until Lost() says so, Current keeps returning the
        // same pointer.
        gpu->Read();
        EXPECT_TRUE(gpu->Lost());
        // Dropping the lost GPU at 32 s starts a new wait: at 61 s looks is still 2, and the next
        // look comes at 62 s, 30 s after the drop.
        EXPECT_EQ(keeper.Current(start + 32s), nullptr);
        EXPECT_NE(keeper.WhyNot().find("lost"), std::string::npos) << keeper.WhyNot();
        EXPECT_EQ(keeper.Current(start + 61s), nullptr);
        EXPECT_EQ(looks, 2);
    }
    const ScopedEnvironment values("NVML_STANDIN_VALUES", "temp=64");
    CNvmlGpu* back = keeper.Current(start + 62s);
    ASSERT_NE(back, nullptr) << "back once the driver answers again: " << keeper.WhyNot();
    EXPECT_EQ(looks, 3);
    // The third look comes after the environment changed to temp=64, so that value comes from a
    // newly loaded GPU.
    EXPECT_EQ(back->Read().temp.value, 64.0);
    EXPECT_FALSE(back->Lost());
}

} // namespace
