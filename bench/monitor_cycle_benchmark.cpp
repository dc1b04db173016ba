// What one monitor cycle costs the worker besides the sensor library's own calls: the readings
// truncated for the display, the eight label texts, the bar and gauge values, the rotation
// scheduler's frame and the HID report. The library is the in-memory table the unit tests use, so
// its calls cost next to nothing and the figure is the cycle's own work.
//
//   build/native/bench/monitor_cycle_benchmark   (the native preset also builds with sanitizers:
//   its figures are an upper bound)
#include <benchmark/benchmark.h>

#include "device/display_frame.h"
#include "device/hid_report.h"
#include "device/rotation_scheduler.h"
#include "fake_sensor_library.h"
#include "hardware/sensor_hub.h"
#include "pages/monitor_cycle.h"

namespace {

using namespace cpuidsdk;

// The page's controls, reduced to taking what they are given.
struct DiscardingControl final : IReadingLabel, IReadingBar, ITemperatureGauge {
    void SetText(const std::wstring& text) override { benchmark::DoNotOptimize(text.data()); }
    void ShowValue(std::int32_t value) override { benchmark::DoNotOptimize(value); }
    void SetValue(std::int32_t selector, std::int32_t celsius, std::uint8_t unit) override
    {
        benchmark::DoNotOptimize(selector + celsius + unit);
    }
    void ShowNotMeasured(std::int32_t selector) override { benchmark::DoNotOptimize(selector); }
};

// The serial transport's part: each frame is built as it would be written.
struct EncodingSink final : IFrameSink {
    void SendFrame(std::uint8_t type, std::int32_t value, std::uint8_t kind, std::uint8_t gpu, std::uint8_t turn,
                   std::int32_t) override
    {
        DisplayFrame frame = BuildDisplayFrame(type, value, kind, gpu, turn);
        benchmark::DoNotOptimize(frame.bytes.data());
    }
};

struct Devices final : IDisplayDevices {
    EncodingSink sink;
    CRotationScheduler scheduler{sink};
    void ScheduleDisplayFrame(const DisplayReadings& readings) override { scheduler.ScheduleDisplayFrame(readings); }
    void SendHidReport(const DisplayReadings& readings) override
    {
        HidReadingsReport report = BuildHidReadingsReport(readings);
        benchmark::DoNotOptimize(&report);
    }
};

struct Machine {
    FakeSensorLibrary library;
    CSensorHub hub;
    DiscardingControl controls[10];
    MonitorControls wiring;
    Devices devices;

    Machine()
    {
        FakeSensorLibrary::Current() = &library;
        library.devices = {
            {Processor, "Processor", {{Load, 57.9f}, {Clock, 3599.6f}, {Power, 65.4f}, {Temperature, 45.7f}}},
            {Mainboard, "Mainboard", {{FanSpeed, 1200.0f}}},
            {DisplayAdapter, "Graphics", {{Load, 3.0f}, {Clock, 1500.5f}, {FanSpeed, 900.0f}, {Power, 20.0f}, {Temperature, 51.0f}}},
        };
        hub.StartSensorLibrary(FakeSensorLibrary::Export(), L"C:\\", L"cpuidsdk.dll");
        hub.CollectInventory();
        for (int i = 0; i < 8; ++i) {
            wiring.bars[i] = &controls[i];
            wiring.labels[i] = &controls[i];
        }
        wiring.gauges = {&controls[8], &controls[9]};
        TftOptions options;
        options.bytes.fill(1); // every item on, the fastest rotation: a frame every cycle
        devices.scheduler.SetTftOptions(options);
    }
    ~Machine()
    {
        hub.ShutDown();
        FakeSensorLibrary::Current() = nullptr;
    }
};

// The whole cycle: refresh over the in-memory table, controls, then the serial display's frame
// (argument 1) or the HID report (argument 0).
void BM_MonitorCycle(benchmark::State& state)
{
    Machine machine;
    const MonitorCycleInputs inputs{&machine.hub, state.range(0) != 0, CRotationScheduler::kCelsius, nullptr};
    for (auto _ : state)
        benchmark::DoNotOptimize(RunMonitorCycle(inputs, machine.wiring, machine.devices));
}
BENCHMARK(BM_MonitorCycle)->ArgName("serial")->Arg(1)->Arg(0);

// Only what follows the refresh: the hub already holds the readings.
void BM_DisplayWorkAfterRefresh(benchmark::State& state)
{
    Machine machine;
    RunMonitorCycle({&machine.hub, true, CRotationScheduler::kCelsius, nullptr}, machine.wiring, machine.devices);
    for (auto _ : state) {
        const DisplayReadings readings = TruncatedReadings(machine.hub);
        machine.devices.ScheduleDisplayFrame(readings);
        machine.devices.SendHidReport(readings);
    }
}
BENCHMARK(BM_DisplayWorkAfterRefresh);

} // namespace

BENCHMARK_MAIN();
