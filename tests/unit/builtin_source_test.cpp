// The built-in source: its arithmetic, the device table it answers the hub with, and when the hub
// takes it instead of the sensor library.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "fake_builtin_machine.h"
#include "hardware/builtin_readings.h"
#include "hardware/inventory_text.h"
#include "hardware/sensor_hub.h"
#include "pages/monitor_cycle.h"

namespace {

using namespace cpuidsdk;

TEST(BuiltInReadings, CpuLoadFromTwoSamplesOfTheSystemTimes)
{
    CCpuTimesMeter meter;
    EXPECT_EQ(meter.Next({.idle = 800, .kernel = 1000, .user = 200}), std::nullopt) << "one sample is no load";
    // 1000 ticks passed (kernel 700 of which idle 600, user 300): 400 busy.
    EXPECT_DOUBLE_EQ(*meter.Next({.idle = 1400, .kernel = 1700, .user = 500}), 40.0);
    // Nothing passed: no value, no division by zero; the next sample measures from the older one.
    EXPECT_EQ(meter.Next({.idle = 1400, .kernel = 1700, .user = 500}), std::nullopt);
    EXPECT_DOUBLE_EQ(*meter.Next({.idle = 1400, .kernel = 2200, .user = 1000}), 100.0);
    // Times that went back (another boot's, a wrapped counter): measured again from there.
    EXPECT_EQ(meter.Next({.idle = 10, .kernel = 20, .user = 5}), std::nullopt);
    EXPECT_DOUBLE_EQ(*meter.Next({.idle = 110, .kernel = 120, .user = 5}), 0.0);
}

TEST(BuiltInReadings, ClockTemperatureAndMemoryKind)
{
    EXPECT_DOUBLE_EQ(ProcessorClockMhz(100.0, 3600.0), 3600.0);
    EXPECT_DOUBLE_EQ(ProcessorClockMhz(125.0, 3600.0), 4500.0) << "turbo goes above 100 %";
    EXPECT_NEAR(CelsiusOfTenthsKelvin(3182), 45.05, 1e-9);
    EXPECT_NEAR(CelsiusOfTenthsKelvin(2732), 0.05, 1e-9);

    EXPECT_EQ(MemoryText(L"", 16384, MemoryKindOfSmbiosType(0x18)), L" 16 GB DDR3");
    EXPECT_EQ(MemoryText(L"", 16384, MemoryKindOfSmbiosType(0x1A)), L" 16 GB DDR4");
    EXPECT_EQ(MemoryText(L"", 32768, MemoryKindOfSmbiosType(0x22)), L" 32 GB DDR5");
    EXPECT_EQ(MemoryKindOfSmbiosType(0x1E), -1) << "LPDDR4 is not named";
    EXPECT_EQ(MemoryKindOfSmbiosType(0x02), -1) << "unknown";
}

TEST(BuiltInReadings, TheStructuresOfARawSmbiosTable)
{
    const std::uint8_t raw[] = {0, 3, 4, 0, 3, 0, 0, 0, 0xAA, 0xBB, 0xCC, 0xDD};
    const auto table = SmbiosStructuresOfRawTable(raw);
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0], 0xAA);
    const std::uint8_t longer[] = {0, 3, 4, 0, 0xFF, 0, 0, 0, 0xAA};
    EXPECT_EQ(SmbiosStructuresOfRawTable(longer).size(), 1u) << "a length past the bytes is cut to them";
    const std::uint8_t header[] = {0, 3, 4};
    EXPECT_TRUE(SmbiosStructuresOfRawTable(header).empty());
}

class BuiltInSource : public ::testing::Test {
protected:
    void SetUp() override
    {
        state.times = SystemTimes{.idle = 800, .kernel = 1000, .user = 200};
        state.clock = 3600.0;
        state.inventory = {.processor = L"AMD Ryzen 7 5800X 8-Core Processor",
                           .board = L"ASUSTeK COMPUTER INC. TUF GAMING B550-PLUS",
                           .disk = L"Samsung SSD 980 PRO 1TB",
                           .graphics = L"Microsoft Basic Display Adapter",
                           .memoryMegabytes = 32768,
                           .memoryKind = MemoryKindOfSmbiosType(0x1A)};
        gpu.readings = {.temp = {61.0, "NVML", ""}, .clock = {1905.0, "NVML", ""}, .fan = {1450.0, "NVML", ""},
                        .power = {215.5, "NVML", ""}, .load = {87.0, "NVML", ""}};
    }
    void Start() { hub.StartBuiltInSource(std::make_unique<FakeBuiltInMachine>(state)); }

    FakeBuiltInMachine::State state;
    FakeGpu gpu;
    CSensorHub hub;
};

TEST_F(BuiltInSource, TheProcessorAndNvidiasCardWithTheirInventory)
{
    state.nvidia = &gpu;
    state.nvidiaName = "NVIDIA GeForce RTX 3080";
    Start();
    hub.CollectInventory();
    EXPECT_TRUE(hub.UsesBuiltInSource());
    EXPECT_EQ(hub.m_strCpu, L"AMD Ryzen 7 5800X 8-Core Processor");
    EXPECT_EQ(hub.m_strMainboard, L"ASUSTeK COMPUTER INC. TUF GAMING B550-PLUS");
    EXPECT_EQ(hub.m_arrDrives, std::vector<std::wstring>{L"Samsung SSD 980 PRO 1TB"});
    EXPECT_EQ(hub.m_strGpu, L"NVIDIA GeForce RTX 3080") << "NVML's name over the system's";
    EXPECT_EQ(hub.m_strMemory, L" 32 GB DDR4");

    // A second later: 1000 ticks, 250 of them busy.
    state.times = SystemTimes{.idle = 1550, .kernel = 1750, .user = 450};
    for (const std::int32_t sensorClass : {Load, Clock, FanSpeed, Power, Temperature})
        hub.RefreshReadings(sensorClass);
    EXPECT_FLOAT_EQ(hub.m_cpuLoad.value, 25.0f);
    EXPECT_FLOAT_EQ(hub.m_cpuClock.value, 3600.0f);
    EXPECT_FLOAT_EQ(hub.m_gpuTemp.value, 61.0f);
    EXPECT_FLOAT_EQ(hub.m_gpuClock.value, 1905.0f);
    EXPECT_FLOAT_EQ(hub.m_gpuFan.value, 1450.0f);
    EXPECT_FLOAT_EQ(hub.m_gpuPower.value, 215.5f);
    EXPECT_FLOAT_EQ(hub.m_gpuLoad.value, 87.0f);
    EXPECT_EQ(gpu.reads, 1) << "NVML once per cycle, and not when the source started";

    // What nothing measures says so; what is measured does not, whatever its value.
    for (const SensorTriple* field : {&hub.m_mainboardFan, &hub.m_cpuPower, &hub.m_cpuTemp})
        EXPECT_TRUE(hub.NotMeasured(*field));
    for (const SensorTriple* field : {&hub.m_cpuLoad, &hub.m_cpuClock, &hub.m_gpuFan, &hub.m_gpuLoad})
        EXPECT_FALSE(hub.NotMeasured(*field));
}

TEST_F(BuiltInSource, AReadingThatStopsAnsweringIsShownForThreeSecondsThenNotMeasuredUntilItAnswers)
{
    // Without NVML: the engines' load; the ACPI zone moves (45.0, then 45.5), so it is the processor's.
    state.gpuLoad = 12.0;
    state.temperature = 45.0;
    auto now = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
    hub.StartBuiltInSource(std::make_unique<FakeBuiltInMachine>(state), [&now] { return now; });
    hub.CollectInventory();
    EXPECT_EQ(hub.m_strGpu, L"Microsoft Basic Display Adapter");
    const auto cycle = [&] {
        for (const std::int32_t sensorClass : {Load, Temperature})
            hub.RefreshReadings(sensorClass);
        now += std::chrono::seconds(1);
    };
    cycle();
    EXPECT_FLOAT_EQ(hub.m_gpuLoad.value, 12.0f);
    EXPECT_TRUE(hub.NotMeasured(hub.m_cpuTemp)) << "a zone not seen to move yet";
    state.temperature = 45.5;
    cycle();
    EXPECT_FLOAT_EQ(hub.m_cpuTemp.value, 45.5f);
    EXPECT_TRUE(hub.NotMeasured(hub.m_gpuTemp)) << "no NVML: nothing gives it";

    // Both stop answering: the last values stay for the cycles within 3 s of their last answer...
    state.gpuLoad.reset();
    state.temperature.reset();
    for (int failed = 1; failed <= 2; ++failed) {
        cycle();
        EXPECT_FLOAT_EQ(hub.m_gpuLoad.value, 12.0f) << failed;
        EXPECT_FLOAT_EQ(hub.m_cpuTemp.value, 45.5f) << failed;
    }
    // ...then they are no longer shown, and the display gets 0.
    cycle();
    for (const SensorTriple* field : {&hub.m_gpuLoad, &hub.m_cpuTemp}) {
        EXPECT_TRUE(hub.NotMeasured(*field));
        EXPECT_FLOAT_EQ(field->value, 0.0f);
    }
    EXPECT_EQ(TruncatedReadings(hub).cpuTemp, 0);

    // Answering again: shown at once.
    state.gpuLoad = 30.0;
    state.temperature = 47.0;
    cycle();
    EXPECT_FALSE(hub.NotMeasured(hub.m_gpuLoad));
    EXPECT_FLOAT_EQ(hub.m_cpuTemp.value, 47.0f);
}

TEST_F(BuiltInSource, NvidiasCardThatComesLaterIsUsedAsSoonAsItAnswers)
{
    Start(); // no NVML yet: the driver is still starting
    hub.CollectInventory();
    hub.RefreshReadings(Temperature);
    EXPECT_TRUE(hub.NotMeasured(hub.m_gpuTemp));
    state.nvidia = &gpu;
    hub.RefreshReadings(Load);
    hub.RefreshReadings(Temperature);
    EXPECT_FALSE(hub.NotMeasured(hub.m_gpuTemp));
    EXPECT_FLOAT_EQ(hub.m_gpuTemp.value, 61.0f);
}

TEST_F(BuiltInSource, AnotherProgramsReadingsComeFirstReadingByReading)
{
    // HWiNFO has the CPU temperature, power and fan (which Windows alone does not give) and the GPU
    // temperature; NVML has all of the GPU's; the ACPI zone moves, so it would be shown.
    FakeOtherProgram hwinfo;
    hwinfo.readings.cpuTemp = {63.4, "HWiNFO: CPU (Tctl/Tdie)", ""};
    hwinfo.readings.cpuPower = {71.2, "HWiNFO: CPU PPT", ""};
    hwinfo.readings.cpuFan = {1234.0, "HWiNFO: CPU", ""};
    hwinfo.readings.gpu.temp = {58.0, "HWiNFO: GPU Temperature", ""};
    state.otherPrograms = {&hwinfo};
    state.nvidia = &gpu;
    state.temperature = 40.0;
    Start();
    hub.CollectInventory();
    const auto cycle = [&] {
        for (const std::int32_t sensorClass : {Load, Clock, FanSpeed, Power, Temperature})
            hub.RefreshReadings(sensorClass);
    };
    cycle();
    state.temperature = 41.0;
    cycle();
    EXPECT_EQ(hwinfo.reads, 2) << "once a cycle";
    EXPECT_FLOAT_EQ(hub.m_cpuTemp.value, 63.4f);
    EXPECT_FLOAT_EQ(hub.m_cpuPower.value, 71.2f);
    EXPECT_FLOAT_EQ(hub.m_mainboardFan.value, 1234.0f);
    EXPECT_FLOAT_EQ(hub.m_gpuTemp.value, 58.0f) << "HWiNFO's, before NVML's";
    EXPECT_FLOAT_EQ(hub.m_gpuClock.value, 1905.0f) << "what HWiNFO lacks: NVML's";
    EXPECT_FLOAT_EQ(hub.m_cpuClock.value, 3600.0f) << "what HWiNFO lacks: the machine's own";

    // HWiNFO ends: NVML's GPU temperature takes over at once (the CPU's readings that only HWiNFO
    // gave stay for their 3 s, as any reading that stops answering).
    hwinfo.readings = {};
    cycle();
    EXPECT_FLOAT_EQ(hub.m_gpuTemp.value, 61.0f);
}

TEST_F(BuiltInSource, NvmlWithoutFanRpmLeavesTheFanUnmeasured)
{
    gpu.readings.fan = {std::nullopt, "", "the driver gives no fan RPM"};
    state.nvidia = &gpu;
    Start();
    hub.RefreshReadings(FanSpeed);
    EXPECT_TRUE(hub.NotMeasured(hub.m_gpuFan));
    EXPECT_FLOAT_EQ(hub.m_gpuFan.value, 0.0f);
}

TEST_F(BuiltInSource, ShutDownReleasesTheMachineAndAnAbandonedSourceIsNeverCalledAgain)
{
    Start();
    hub.ShutDown();
    EXPECT_TRUE(state.destroyed);

    // A worker stopped by force may have died inside NVML or PDH: nothing of the source is called.
    FakeBuiltInMachine::State abandoned;
    hub.StartBuiltInSource(std::make_unique<FakeBuiltInMachine>(abandoned));
    hub.Abandon();
    hub.RefreshReadings(Temperature);
    hub.ShutDown();
    EXPECT_FALSE(abandoned.destroyed);
}

} // namespace
