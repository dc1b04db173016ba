/*
 * Drives RunMonitorCycle and CMonitorWorker against a fake sensor library and a fake built-in
 * machine. Every control, gauge and display device is replaced by a recorder that appends one line
 * per call to a shared log. Each expected log therefore fixes both the values shown and the order
 * of the calls: loads, clocks, fans and powers in turn, CPU before GPU, then both gauges, then one
 * write to the display. Every test that stops the worker sets g_bMonitorRun back to 1 afterwards.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "fake_builtin_machine.h"
#include "fake_sensor_library.h"
#include "hardware/sensor_hub.h"
#include "pages/monitor_worker.h"

namespace {

using namespace cpuidsdk;

// Stands in for a label, a bar and a gauge at once; each call logs its name with what it received,
// so one Recorder can serve as both the bar and the label of a reading.
struct Recorder final : IReadingLabel, IReadingBar, ITemperatureGauge {
    std::string name;
    std::vector<std::string>* log;
    void SetText(const std::wstring& text) override { log->push_back(name + " text " + std::string(text.begin(), text.end())); }
    void ShowValue(std::int32_t value) override { log->push_back(name + " bar " + std::to_string(value)); }
    void SetValue(std::int32_t selector, std::int32_t celsius, std::uint8_t unit) override
    {
        log->push_back(name + " gauge " + std::to_string(selector) + " " + std::to_string(celsius) + " unit " +
                       std::to_string(unit));
    }
    void ShowNotMeasured(std::int32_t selector) override { log->push_back(name + " gauge " + std::to_string(selector) + " --"); }
};

struct RecordingDevices final : IDisplayDevices {
    std::vector<std::string>* log;
    // Flattens all ten readings into one line, CPU values before the bar and GPU values after it,
    // so a whole display write can be compared as a single string.
    std::string Describe(const char* what, const DisplayReadings& r)
    {
        return std::string(what) + " " + std::to_string(r.cpuClock) + " " + std::to_string(r.cpuTemp) + " " +
               std::to_string(r.mainboardFan) + " " + std::to_string(r.cpuPower) + " " + std::to_string(r.cpuLoad) +
               " | " + std::to_string(r.gpuClock) + " " + std::to_string(r.gpuTemp) + " " + std::to_string(r.gpuFan) +
               " " + std::to_string(r.gpuPower) + " " + std::to_string(r.gpuLoad);
    }
    void ScheduleDisplayFrame(const DisplayReadings& r) override { log->push_back(Describe("serial", r)); }
    void SendHidReport(const DisplayReadings& r) override { log->push_back(Describe("hid", r)); }
};

class MonitorCycle : public ::testing::Test {
protected:
    void SetUp() override
    {
        FakeSensorLibrary::Current() = &lib;
        lib.devices = {
            {Processor, "CPU", {{Load, 57.9f}, {Clock, 3599.6f}, {Power, 65.4f}, {Temperature, 45.7f}}},
            {Mainboard, "Board", {{FanSpeed, 5200.0f}}},
            {DisplayAdapter, "GPU", {{Load, 3.0f}, {Clock, 1500.5f}, {FanSpeed, 0.0f}, {Power, 20.0f}, {Temperature, -1.0f}}},
        };
        hub.StartSensorLibrary(FakeSensorLibrary::Export(), L"C:\\", L"cpuidsdk.dll");
        hub.CollectInventory();
        // The names follow the slot order of wiring.bars and wiring.labels; each slot gets the
        // same Recorder for its bar and its label.
        const char* names[] = {"cpu load", "cpu clock", "cpu fan", "cpu power", "gpu load", "gpu clock", "gpu fan", "gpu power"};
        for (int i = 0; i < 8; ++i) {
            controls[i].name = names[i];
            controls[i].log = &log;
            wiring.bars[i] = &controls[i];
            wiring.labels[i] = &controls[i];
        }
        gauges[0].name = "cpu";
        gauges[1].name = "gpu";
        gauges[0].log = gauges[1].log = &log;
        wiring.gauges = {&gauges[0], &gauges[1]};
        devices.log = &log;
    }
    void TearDown() override
    {
        hubOwner.reset(); // shuts the library down while it is still there
        FakeSensorLibrary::Current() = nullptr;
    }

    FakeSensorLibrary lib;
    // The hub is held through a unique_ptr so that TearDown can destroy it while the fake library
    // is still current. The reference hub can be bound from it only because hubOwner is declared
    // first.
    std::unique_ptr<CSensorHub> hubOwner = std::make_unique<CSensorHub>();
    CSensorHub& hub = *hubOwner;
    std::vector<std::string> log;
    Recorder controls[8];
    Recorder gauges[2];
    MonitorControls wiring;
    RecordingDevices devices;
};

TEST_F(MonitorCycle, ShowsEachClassInTurnThenFeedsTheDevice)
{
    // With the second input false the readings go out as a HID report, and the third input reaches
    // the gauges as their unit argument. Bars drop the fraction (3599.6 gives 3599), while the
    // clock text rounds to 3600 MHz. The GPU's -1 temperature reaches its gauge unchanged.
    ASSERT_TRUE(RunMonitorCycle({&hub, false, 0}, wiring, devices));
    EXPECT_EQ(log, (std::vector<std::string>{
                       "cpu load bar 57", "cpu load text 57 %", "gpu load bar 3", "gpu load text 3 %",
                       "cpu clock bar 3599", "cpu clock text 3600 MHz", "gpu clock bar 1500", "gpu clock text 1500 MHz",
                       "cpu fan bar 5200", "cpu fan text 5200 RPM", "gpu fan bar 0", "gpu fan text 0 RPM",
                       "cpu power bar 65", "cpu power text 65 W", "gpu power bar 20", "gpu power text 20 W",
                       "cpu gauge 0 45 unit 0", "gpu gauge 1 -1 unit 0",
                       "hid 3599 45 5200 65 57 | 1500 -1 0 20 3",
                   }));

    log.clear();
    ASSERT_TRUE(RunMonitorCycle({&hub, true, 1}, wiring, devices));
    EXPECT_EQ(log.back(), "serial 3599 45 5200 65 57 | 1500 -1 0 20 3");
    EXPECT_EQ(log[16], "cpu gauge 0 45 unit 1") << "temperatures stay in Celsius; the gauge converts";
}

// On the built-in source a reading that nothing measures shows "--" with its bar empty, never a
// measured 0; the display gets 0 for it as before.
TEST_F(MonitorCycle, WhatTheBuiltInSourceDoesNotMeasureShowsDashes)
{
    FakeBuiltInMachine::State state;
    // Between this sample and the one set below, idle grows by 750, kernel by 750 and user by 250;
    // the expected 25 % matches 1000 − 750 = 250 busy out of the 1000 of kernel plus user.
    state.times = SystemTimes{.idle = 800, .kernel = 1000, .user = 200};
    state.clock = 3600.0;
    // A GPU load of exactly 0 is a measured value, so its text reads 0 % below rather than --.
    state.gpuLoad = 0.0;
    CSensorHub builtIn;
    builtIn.StartBuiltInSource(std::make_unique<FakeBuiltInMachine>(state));
    builtIn.CollectInventory();
    // The second sample is set on the same state after start-up, and the expected load depends on
    // the cycle seeing it.
    state.times = SystemTimes{.idle = 1550, .kernel = 1750, .user = 450};
    ASSERT_TRUE(RunMonitorCycle({&builtIn, true, 1}, wiring, devices));
    EXPECT_EQ(log, (std::vector<std::string>{
                       "cpu load bar 25", "cpu load text 25 %", "gpu load bar 0", "gpu load text 0 %",
                       "cpu clock bar 3600", "cpu clock text 3600 MHz", "gpu clock bar 0", "gpu clock text --",
                       "cpu fan bar 0", "cpu fan text --", "gpu fan bar 0", "gpu fan text --",
                       "cpu power bar 0", "cpu power text --", "gpu power bar 0", "gpu power text --",
                       "cpu gauge 0 --", "gpu gauge 1 --",
                       "serial 3600 0 0 0 25 | 0 0 0 0 0",
                   }));
}

TEST_F(MonitorCycle, NoHubEndsTheWorker)
{
    EXPECT_FALSE(RunMonitorCycle({nullptr, false, 1}, wiring, devices));
    EXPECT_TRUE(log.empty());
}

// A device whose writes can be held up, as a display that stalls mid-write.
struct StallingDevices final : IDisplayDevices {
    std::mutex lock;
    std::condition_variable changed;
    bool holding = false;
    bool inside = false;
    std::atomic<int> cycles{0};
    void ScheduleDisplayFrame(const DisplayReadings&) override {}
    void SendHidReport(const DisplayReadings&) override
    {
        ++cycles;
        std::unique_lock guard(lock);
        inside = true;
        changed.notify_all();
        // While holding is true the write stays here; inside and the notify let the test wait
        // until a write has really begun.
        changed.wait(guard, [&] { return !holding; });
        inside = false;
    }
};

TEST_F(MonitorCycle, StopWakesASleepingWorkerAndWaitsForAWriteInProgress)
{
    using namespace std::chrono;
    {
        g_bMonitorRun = 1;
        StallingDevices stalling;
        CMonitorWorker worker([&] { return MonitorCycleInputs{&hub, false, 1}; }, wiring, stalling);
        ASSERT_TRUE(worker.Start());
        while (stalling.cycles == 0)
            std::this_thread::sleep_for(milliseconds(1));
        std::this_thread::sleep_for(milliseconds(50)); // now asleep between cycles
        const auto stopAt = steady_clock::now();
        StopMonitorWorker();
        EXPECT_TRUE(worker.WaitForStop());
        EXPECT_LT(steady_clock::now() - stopAt, milliseconds(500)) << "a sleeping worker ends at once";
        // A single cycle shows the stop came during the sleep and no further write began.
        EXPECT_EQ(stalling.cycles, 1);
    }
    {
        g_bMonitorRun = 1;
        StallingDevices stalling;
        stalling.holding = true;
        CMonitorWorker worker([&] { return MonitorCycleInputs{&hub, false, 1}; }, wiring, stalling);
        ASSERT_TRUE(worker.Start());
        {
            std::unique_lock guard(stalling.lock);
            // Stop is requested only once the worker is inside a write, so the stop meets a write
            // in progress.
            stalling.changed.wait(guard, [&] { return stalling.inside; });
        }
        StopMonitorWorker();
        // Releases the write 100 ms later from another thread, while this thread is already
        // waiting for the worker to stop.
        std::thread release([&] {
            std::this_thread::sleep_for(milliseconds(100));
            std::lock_guard guard(stalling.lock);
            stalling.holding = false;
            stalling.changed.notify_all();
        });
        EXPECT_TRUE(worker.WaitForStop(5000)) << "the write ends, then the worker";
        release.join();
        EXPECT_EQ(stalling.cycles, 1);
    }
    g_bMonitorRun = 1;
}

TEST_F(MonitorCycle, AWorkerStartedAfterTheStopNeverRuns)
{
    // The stop comes before the worker exists; Start still succeeds, but the worker must end
    // within a second without calling the device.
    StopMonitorWorker();
    StallingDevices stalling;
    CMonitorWorker worker([&] { return MonitorCycleInputs{&hub, false, 1}; }, wiring, stalling);
    ASSERT_TRUE(worker.Start());
    EXPECT_TRUE(worker.WaitForStop(1000));
    EXPECT_EQ(stalling.cycles, 0);
    // Restored so tests run after this one can start workers again.
    g_bMonitorRun = 1;
}

} // namespace
