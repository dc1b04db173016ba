// The program's own source of readings, for when the sensor library is absent (not found, not
// loadable, without QueryInterface) or finds no device: what Windows and the graphics driver give
// without a driver of ours. It answers the hub's questions as the library would, with a device
// table of its own: the processor (load, clock, ACPI temperature where the firmware has one that
// follows the processor), the graphics card (NVML's five readings, else the 3D engines' load), the
// board and the first disk (names only). The mainboard fan and the CPU power need a driver: no
// device gives them. A reading is shown while it answers; one that has not answered for
// kStaleAfter (or never did) is shown as not measured, so nothing stale stays on the screen or
// the display. What answers nothing now may answer later (NVML after its driver started).
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "hardware/acpi_zone_judge.h"
#include "hardware/builtin_readings.h"
#include "hardware/cpuidsdk.h"
#include "hardware/sensor_reading.h"

struct BuiltInInventory {
    std::wstring processor;
    std::wstring board;
    std::wstring disk;     // the first disk's model
    std::wstring graphics; // the system's name of the display adapter; NVML's, where it has one, wins
    std::int32_t memoryMegabytes = -1;
    std::int32_t memoryKind = -1; // in the library's numbering (MemoryKindOfSmbiosType)
};

// What the system answers; each platform has one (OpenBuiltInMachine).
class IBuiltInMachine {
public:
    virtual ~IBuiltInMachine() = default;
    virtual std::optional<SystemTimes> ReadSystemTimes() = 0;
    virtual std::optional<double> ReadCpuClockMhz() = 0;
    virtual std::optional<double> ReadCpuTemperature() = 0; // °C, as the ACPI zone has it
    // NVIDIA's library for the first GPU, or null. It lives as long as the machine.
    virtual IGpuSource* NvidiaGpu() = 0;
    virtual std::string NvidiaGpuName() = 0;
    // Other graphics: the 3D engines' load in percent, at most 100.
    virtual std::optional<double> ReadGpuLoad() = 0;
    virtual BuiltInInventory ReadInventory() = 0;
    // Programs that publish the readings they take (HWiNFO), asked before the machine's own answers,
    // in this order. They live as long as the machine.
    virtual std::vector<IMachineReadingsSource*> OtherPrograms() { return {}; }
};

// Which other programs the machine asks, as the user left them (all, by default).
struct OtherProgramsWanted {
    bool hwinfo = true;
    bool librehardwaremonitor = true;
    std::uint16_t librehardwaremonitorPort = 8085;
};

// This system's answers; null where the program has no built-in source (natively).
std::unique_ptr<IBuiltInMachine> OpenBuiltInMachine(const OtherProgramsWanted& wanted = {});

class CBuiltInSource final : public CPUIDSDK {
public:
    using SteadyClock = std::chrono::steady_clock; // "Clock" is a sensor class here
    using Now = std::function<SteadyClock::time_point()>;
    static constexpr std::chrono::seconds kStaleAfter{3};

    // The devices and the readings the source may give; which ones it does, each read tells.
    // Nothing of WMI is asked here: its first question comes with the first read of the temperature.
    explicit CBuiltInSource(std::unique_ptr<IBuiltInMachine> machine, Now now = SteadyClock::now);

    void Rescan() override {}
    std::int32_t DeviceTotal() const override;
    std::int32_t DeviceKind(std::int32_t device) const override;
    std::wstring DeviceLabel(std::int32_t device) const override;
    // For all classes at once: at least 1 for every device, so that each named device is part of
    // the inventory.
    std::int32_t SensorTotal(std::int32_t device, std::int32_t sensorClass) const override;
    // Read now. A reading that gives nothing this time keeps the one it gave last (0 before any).
    SensorTriple SensorRead(std::int32_t device, std::int32_t sensorClass) const override;
    // Whether the pair answered within the last kStaleAfter.
    bool Answered(std::int32_t device, std::int32_t sensorClass) const override;
    float ProcessorTemperature() const override { return 0.0f; }
    std::int32_t MemoryMegabytes() const override { return m_inventory.memoryMegabytes; }
    std::int32_t MemoryKind() const override { return m_inventory.memoryKind; }
    std::wstring MemoryLabel() const override { return {}; }
    void ShutDown() override {}
    void FreeHandle() override {}

private:
    struct Device {
        std::int32_t kind;
        std::wstring label;
        std::vector<std::int32_t> sensorClasses;
    };

    const Device* DeviceAt(std::int32_t device) const;
    std::optional<double> ReadNow(std::int32_t deviceKind, std::int32_t sensorClass) const;
    std::optional<double> ReadOwn(std::int32_t deviceKind, std::int32_t sensorClass) const;
    // The first of the other programs' readings of this cycle that has the pair.
    std::optional<double> FromOtherPrograms(std::int32_t deviceKind, std::int32_t sensorClass) const;
    static std::optional<double> GpuValue(const GpuReadings& readings, std::int32_t sensorClass);

    std::unique_ptr<IBuiltInMachine> m_machine;
    Now m_now;
    BuiltInInventory m_inventory;
    std::vector<Device> m_devices;
    // The reading side is const, as the library's is; what it keeps between reads is not the table's.
    mutable CCpuTimesMeter m_cpuTimes;
    mutable std::optional<GpuReadings> m_gpu; // NVML's five, read with the first class of a cycle
    mutable std::map<std::pair<std::int32_t, std::int32_t>, double> m_last;
    mutable std::map<std::pair<std::int32_t, std::int32_t>, SteadyClock::time_point> m_answeredAt;
    mutable std::optional<double> m_cpuLoad; // this cycle's, for the judge of the ACPI zone
    mutable std::vector<MachineReadings> m_others; // the other programs' readings of this cycle
    mutable CAcpiZoneJudge m_acpiZone;
};
