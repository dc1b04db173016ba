// A test double of what Windows answers the built-in source: readings and names set by the test,
// read as often as the source asks.
#pragma once

#include <optional>
#include <string>

#include "hardware/builtin_source.h"

class FakeGpu final : public IGpuSource {
public:
    GpuReadings readings;
    int reads = 0;
    GpuReadings Read() override
    {
        ++reads;
        return readings;
    }
};

// Another program's readings, as the test sets them.
class FakeOtherProgram final : public IMachineReadingsSource {
public:
    MachineReadings readings;
    int reads = 0;
    MachineReadings Read() override
    {
        ++reads;
        return readings;
    }
};

class FakeBuiltInMachine final : public IBuiltInMachine {
public:
    // Shared with the test, which keeps changing them after the source took the machine.
    struct State {
        std::optional<SystemTimes> times;
        std::optional<double> clock;
        std::optional<double> temperature;
        FakeGpu* nvidia = nullptr;
        std::string nvidiaName;
        std::optional<double> gpuLoad;
        BuiltInInventory inventory;
        std::vector<IMachineReadingsSource*> otherPrograms;
        bool destroyed = false; // what a real machine's destruction calls (NVML's shutdown, PDH's close) was called
    };

    explicit FakeBuiltInMachine(State& state) : m_state(state) {}
    ~FakeBuiltInMachine() override { m_state.destroyed = true; }
    FakeBuiltInMachine(const FakeBuiltInMachine&) = delete;
    FakeBuiltInMachine& operator=(const FakeBuiltInMachine&) = delete;

    std::optional<SystemTimes> ReadSystemTimes() override { return m_state.times; }
    std::optional<double> ReadCpuClockMhz() override { return m_state.clock; }
    std::optional<double> ReadCpuTemperature() override { return m_state.temperature; }
    IGpuSource* NvidiaGpu() override { return m_state.nvidia; }
    std::string NvidiaGpuName() override { return m_state.nvidiaName; }
    std::optional<double> ReadGpuLoad() override { return m_state.gpuLoad; }
    BuiltInInventory ReadInventory() override { return m_state.inventory; }
    std::vector<IMachineReadingsSource*> OtherPrograms() override { return m_state.otherPrograms; }

private:
    State& m_state;
};
