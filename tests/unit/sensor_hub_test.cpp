/*
 * Tests CSensorHub over a fake sensor library whose entry table can omit any entry and whose calls
 * are counted by name. The fixture points the fake at each test, starts a hub from the exported
 * table and surveys it. It then clears the call counts, so each test sees only the calls its own
 * refreshes and shutdowns make. The cases cover where readings land, which device of a class wins,
 * fallbacks for missing or zero values, caps on counts and lengths, and the shutdown rules.
 */
#include <gtest/gtest.h>

#include "fake_sensor_library.h"
#include "hardware/sensor_hub.h"

namespace {

using namespace cpuidsdk;

class SensorHub : public ::testing::Test {
protected:
    void SetUp() override { FakeSensorLibrary::Current() = &lib; }
    void TearDown() override { FakeSensorLibrary::Current() = nullptr; }

    // A hub started on the fake table and surveyed, as the main window does it.
    std::unique_ptr<CSensorHub> StartedHub()
    {
        auto hub = std::make_unique<CSensorHub>();
        hub->StartSensorLibrary(FakeSensorLibrary::Export(), L"C:\\Zelvane\\", L"cpuidsdk.dll");
        hub->CollectInventory();
        lib.calls.clear();
        return hub;
    }

    FakeSensorLibrary lib;
};

TEST_F(SensorHub, ReadingsGoToTheirFieldsAndTheLastDeviceOfAClassWins)
{
    // Two display adapters report the same sensors; the later device in the list overwrites the
    // earlier one, so dGPU's values are the ones kept.
    lib.devices = {
        {DisplayAdapter, "iGPU", {{Temperature, 40.0f}, {Clock, 300.0f}}},
        {Processor, "CPU", {{Temperature, 45.5f}, {Clock, 3599.6f}, {FanSpeed, 2222.0f}, {Load, 12.0f}}},
        {Mainboard, "Board", {{Temperature, 33.0f}, {FanSpeed, 1200.0f}}},
        {DisplayAdapter, "dGPU", {{Temperature, 61.0f}, {Clock, 1500.0f}, {FanSpeed, 900.0f}}},
        {Memory, "DIMM", {{Temperature, 38.0f}, {Clock, 3200.0f}}},
    };
    auto hub = StartedHub();
    for (std::int32_t sensorClass : {Temperature, FanSpeed, Load, Clock})
        hub->RefreshReadings(sensorClass);

    EXPECT_EQ(hub->m_gpuTemp.value, 61.0f) << "the higher device index wins";
    EXPECT_EQ(hub->m_gpuClock.value, 1500.0f);
    EXPECT_EQ(hub->m_cpuTemp.value, 45.5f);
    EXPECT_EQ(hub->m_cpuTemp.aux1, -1.0f);
    EXPECT_EQ(hub->m_cpuTemp.aux2, 999.0f);
    EXPECT_EQ(hub->m_cpuClock.value, 3599.6f);
    EXPECT_EQ(hub->m_mainboardFan.value, 1200.0f) << "the processor's own fan is not the CPU fan";
    EXPECT_EQ(hub->m_gpuFan.value, 900.0f);
    EXPECT_EQ(hub->m_memoryTemp.value, 38.0f);
    EXPECT_EQ(hub->m_mainboardTemp.value, 33.0f);
    EXPECT_EQ(hub->m_cpuLoad.value, 12.0f);
    // No display adapter reports Load, so the GPU load stays 0 even though the processor reports
    // one.
    EXPECT_EQ(hub->m_gpuLoad.value, 0.0f);
}

TEST_F(SensorHub, ARefreshTouchesOnlyItsOwnSensorClass)
{
    lib.devices = {{Processor, "CPU", {{Temperature, 45.0f}, {Clock, 3600.0f}, {Power, 65.0f}, {Load, 12.0f}}},
                   {Mainboard, "Board", {{FanSpeed, 1200.0f}}}};
    auto hub = StartedHub();
    hub->RefreshReadings(Clock);
    EXPECT_EQ(hub->m_cpuClock.value, 3600.0f);
    // Fields of other sensor classes keep their initial 0 after a Clock refresh.
    for (const SensorTriple* other : {&hub->m_cpuTemp, &hub->m_cpuPower, &hub->m_cpuLoad, &hub->m_mainboardFan})
        EXPECT_EQ(other->value, 0.0f);
    EXPECT_EQ(lib.calls["Rescan"], 1);
}

TEST_F(SensorHub, AProcessorAtExactlyZeroFallsBackToTheProcessorTemperature)
{
    // A processor temperature of exactly 0 is treated as missing, and the value then comes from
    // the ProcessorTemperature entry, here 52.
    lib.devices = {{Processor, "CPU", {{Temperature, 0.0f}}}};
    lib.processorTemperature = 52.0f;
    auto withFallback = StartedHub();
    withFallback->RefreshReadings(Temperature);
    EXPECT_EQ(withFallback->m_cpuTemp.value, 52.0f);

    // With that entry omitted the fallback cannot be made, and the field takes -1 instead of the 0
    // that was read.
    lib.omitted = {Code::ProcessorTemperature};
    auto withoutFallback = StartedHub();
    withoutFallback->RefreshReadings(Temperature);
    EXPECT_EQ(withoutFallback->m_cpuTemp.value, -1.0f) << "unreadable, not 0";
}

TEST_F(SensorHub, NoDevicesOrNoLibraryStoresNothing)
{
    auto empty = StartedHub(); // the library answers, with no devices
    empty->m_cpuTemp.value = 7.0f;
    empty->RefreshReadings(Temperature);
    // With no devices a refresh makes only the Rescan call and leaves the field's earlier value,
    // 7, untouched.
    EXPECT_EQ(lib.calls, (std::map<std::string, int>{{"Rescan", 1}}));
    EXPECT_EQ(empty->m_cpuTemp.value, 7.0f);

    CSensorHub none;
    // A path where no library exists leaves m_pSdk null; the survey and refresh after it must then
    // do nothing, leaving the count at -1 and the memory text empty.
    none.LoadSensorLibrary(L"/nonexistent/", L"cpuidsdk.so");
    none.CollectInventory();
    none.RefreshReadings(Temperature);
    EXPECT_EQ(none.m_pSdk, nullptr);
    EXPECT_EQ(none.m_nDeviceCount, -1);
    EXPECT_EQ(none.m_strMemory, L"");
    // That only a full path is ever loaded is shown over a real library, by the binding's tests.
}

TEST_F(SensorHub, ADeviceCountFromTheLibraryNeverSetsTheLengthOfALoop)
{
    lib.devices = {{Processor, "CPU", {{Temperature, 40.0f}}}};
    for (const std::int32_t claimed : {INT32_MAX, 100000, 257, INT32_MIN, -5}) {
        lib.deviceTotal = claimed;
        auto hub = StartedHub();
        EXPECT_EQ(hub->m_nDeviceCount, claimed) << "stored as the library gave it";
        hub->RefreshReadings(Temperature);
        const int visited = lib.calls["SensorTotal"];
        // Any positive claim, even 257 or INT32_MAX, visits exactly kMaxDevices devices; a
        // negative claim visits none.
        EXPECT_EQ(visited, claimed > 0 ? CSensorHub::kMaxDevices : 0) << claimed;
        if (claimed > 0) {
            EXPECT_EQ(hub->m_cpuTemp.value, 40.0f) << "the devices that exist are still read";
        }
    }
}

TEST_F(SensorHub, EveryMissingEntryTakesItsDefault)
{
    lib.devices = {{Processor, "CPU", {{Temperature, 0.0f}, {Clock, 3600.0f}}}};
    lib.memoryMegabytes = 16384;
    lib.memoryKind = 10;
    lib.memoryLabel = "Kingston";
    // Each case omits one entry from the table and gives what the hub should hold after a survey
    // followed by a Temperature and a Clock refresh.
    struct Case {
        Code omitted;
        std::int32_t deviceCount;
        const wchar_t* cpu;
        const wchar_t* memory;
        float cpuTemp;
        float cpuClock;
    };
    // Read across the table. Without DeviceTotal the count stays -1 and nothing is read. Without
    // DeviceKind devices are counted but no clock is stored. Without DeviceLabel the name is
    // empty, yet the clock is still read. Without a memory entry, that part of the memory text is
    // left out.
    const Case cases[] = {
        {Code::DeviceTotal, -1, L"", L"Kingston 16 GB DDR4", 0.0f, 0.0f},
        {Code::DeviceKind, 1, L"", L"Kingston 16 GB DDR4", 0.0f, 0.0f},
        {Code::DeviceLabel, 1, L"", L"Kingston 16 GB DDR4", 0.0f, 3600.0f},
        {Code::SensorTotal, 1, L"", L"Kingston 16 GB DDR4", 0.0f, 0.0f},
        {Code::SensorRead, 1, L"CPU", L"Kingston 16 GB DDR4", 0.0f, 0.0f}, // zeros, then the fallback
        {Code::MemoryMegabytes, 1, L"CPU", L"Kingston DDR4", 0.0f, 3600.0f},
        {Code::MemoryKind, 1, L"CPU", L"Kingston 16 GB", 0.0f, 3600.0f},
        {Code::MemoryLabel, 1, L"CPU", L" 16 GB DDR4", 0.0f, 3600.0f},
        {Code::AllocHandle, 1, L"CPU", L"Kingston 16 GB DDR4", 0.0f, 3600.0f},
        {Code::StartUp, 1, L"CPU", L"Kingston 16 GB DDR4", 0.0f, 3600.0f},
        {Code::Rescan, 1, L"CPU", L"Kingston 16 GB DDR4", 0.0f, 3600.0f},
    };
    // The fallback also answers 0, so every case expects a CPU temperature of 0 rather than -1.
    lib.processorTemperature = 0.0f;
    for (const Case& c : cases) {
        lib.omitted = {c.omitted};
        auto hub = StartedHub();
        hub->RefreshReadings(Temperature);
        hub->RefreshReadings(Clock);
        const int code = static_cast<int>(c.omitted);
        EXPECT_EQ(hub->m_nDeviceCount, c.deviceCount) << std::hex << code;
        EXPECT_EQ(hub->m_strCpu, c.cpu) << std::hex << code;
        EXPECT_EQ(hub->m_strMemory, c.memory) << std::hex << code;
        EXPECT_EQ(hub->m_cpuTemp.value, c.cpuTemp) << std::hex << code;
        EXPECT_EQ(hub->m_cpuClock.value, c.cpuClock) << std::hex << code;
    }
}

TEST_F(SensorHub, ShutsTheLibraryDownOnDestruction)
{
    StartedHub().reset();
    // Destroying a started hub calls ShutDown and FreeHandle once each.
    EXPECT_EQ(lib.calls, (std::map<std::string, int>{{"ShutDown", 1}, {"FreeHandle", 1}}));
    lib.omitted = {Code::ShutDown, Code::FreeHandle};
    StartedHub().reset(); // missing entries are skipped
}

TEST_F(SensorHub, AnEarlyShutDownIsTheOnlyOneAndAnAbandonedLibraryIsNeverCalledAgain)
{
    auto hub = StartedHub();
    // After an explicit ShutDown the destructor makes no second call, and a refresh in between
    // calls nothing in the library.
    hub->ShutDown();
    hub->RefreshReadings(Temperature); // a late cycle reads the defaults, not the freed library
    hub.reset();
    EXPECT_EQ(lib.calls, (std::map<std::string, int>{{"ShutDown", 1}, {"FreeHandle", 1}}));

    lib.calls.clear();
    hub = StartedHub();
    hub->Abandon(); // a worker stopped by force may have died inside it
    hub->RefreshReadings(Temperature);
    hub.reset();
    // After Abandon, neither the refresh nor destruction calls the library at all.
    EXPECT_EQ(lib.calls, (std::map<std::string, int>{}));
}

TEST_F(SensorHub, InventoryNamesDevicesThatHaveSensors)
{
    lib.devices = {
        {StorageDrive, "Samsung SSD 980 PRO 1TB", {{Temperature, 40.0f}}},
        {Processor, "Sensorless CPU", {}},
        {Processor, "AMD Ryzen 7 7700X", {{Temperature, 45.0f}}},
        {StorageDrive, "WDC WD20EZRZ", {{Temperature, 35.0f}}},
        {Mainboard, nullptr, {{FanSpeed, 1200.0f}}},
        {DisplayAdapter, "NVIDIA GeForce RTX 4070", {{Load, 3.0f}}},
        {0x1000, "Something else", {{Load, 1.0f}}},
    };
    auto hub = StartedHub();
    EXPECT_EQ(hub->m_nDeviceCount, 7);
    // The sensorless processor listed first is passed over, so the processor that has sensors
    // names the CPU.
    EXPECT_EQ(hub->m_strCpu, L"AMD Ryzen 7 7700X");
    EXPECT_EQ(hub->m_arrDrives, (std::vector<std::wstring>{L"Samsung SSD 980 PRO 1TB", L"WDC WD20EZRZ"}));
    // The mainboard has sensors but a null label, which gives an empty name.
    EXPECT_EQ(hub->m_strMainboard, L"");
    EXPECT_EQ(hub->m_strGpu, L"NVIDIA GeForce RTX 4070");
}

TEST_F(SensorHub, LongTextsAreCutToTheirBuffers)
{
    const std::string longLabel(600, 'x');
    lib.devices = {{Processor, longLabel.c_str(), {{Temperature, 45.0f}}}};
    CSensorHub hub;
    hub.StartSensorLibrary(FakeSensorLibrary::Export(), L"C:\\" + std::wstring(300, L'f') + L"\\", L"cpuidsdk.dll");
    hub.CollectInventory();
    // The label of 600 characters is cut to 511, and the folder of 304 (C:\, 300 characters and a
    // backslash) to 259 before it reaches the library.
    EXPECT_EQ(hub.m_strCpu, std::wstring(511, L'x'));
    EXPECT_EQ(lib.startUpFolder.size(), 259u);
}

} // namespace
