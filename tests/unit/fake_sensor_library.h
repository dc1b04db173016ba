// A sensor library table for tests: devices and readings in memory, reached through a
// QueryInterface of its own, any entry left out on request, every call counted.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "hardware/cpuidsdk_abi.h"

// A device the fake library reports, with its class, label and at most one reading per sensor
// class.
struct FakeDevice {
    std::int32_t deviceClass;
    const char* label;
    std::map<std::int32_t, float> sensors; // sensor class -> reading of sensor 0
};

// Plays the part of the sensor library. Each entry that QueryInterface hands out reads and writes
// the table set in Current(), and ignores the instance it is passed.
struct FakeSensorLibrary {
    std::vector<FakeDevice> devices;
    // ProcessorTemperature returns this value for any index it is given.
    float processorTemperature = 0.0f;
    std::int32_t memoryMegabytes = -1;
    // MemoryMegabytes and MemoryKind return these values unchanged, so the default −1 reaches the
    // caller as it is.
    std::int32_t memoryKind = -1;
    const char* memoryLabel = nullptr;
    std::optional<std::int32_t> deviceTotal; // what DeviceTotal claims, when not the number of devices
    // For these codes QueryInterface returns null, so a test can make the library lack an entry.
    std::set<cpuidsdk::Code> omitted;
    // The count for each entry name. Only StartUp, PostStartUp, Rescan, DeviceKind, SensorTotal,
    // SensorRead, ProcessorTemperature, ShutDown and FreeHandle are counted.
    std::map<std::string, int> calls;
    std::string startUpFolder; // as StartUp received it

    // The one table the QueryInterface below answers from.
    static FakeSensorLibrary*& Current()
    {
        // Lib() dereferences this pointer, so a test must set it to a table that outlives every
        // call made through the export.
        static FakeSensorLibrary* current = nullptr;
        return current;
    }
    static cpuidsdk::QueryInterfaceFn Export() { return &QueryInterface; }

private:
    static FakeSensorLibrary& Lib() { return *Current(); }
    // Each call returns a new strdup copy, allocated with malloc, or null for a null text. Freeing
    // it is left to the code that receives it.
    static cpuidsdk::Text Copy(const char* text) { return text ? strdup(text) : nullptr; }
    static const FakeDevice* Device(std::int32_t index)
    {
        // An index outside 0 to size − 1 gives null. The callers then answer −1, null or 0.
        return index >= 0 && index < static_cast<std::int32_t>(Lib().devices.size()) ? &Lib().devices[index] : nullptr;
    }

    static void* CPUIDSDK_CALL QueryInterface(std::uint32_t code)
    {
        using cpuidsdk::Code;
        const auto which = static_cast<Code>(code);
        // The omitted check runs before the switch, so even AllocHandle can be taken away.
        if (Lib().omitted.count(which))
            return nullptr;
        switch (which) {
        // The unary plus turns each captureless lambda into a plain function pointer, which is
        // then cast to void*. The handle handed out is simply the table's address.
        case Code::AllocHandle: return reinterpret_cast<void*>(+[]() -> cpuidsdk::Instance { return &Lib(); });
        case Code::StartUp:
            return reinterpret_cast<void*>(+[](cpuidsdk::Instance, const char* folder, const char*, std::int32_t,
                                               std::int32_t*, std::int32_t*) -> std::int32_t {
                Lib().startUpFolder = folder;
                // The call returns the count after incrementing it, so the first StartUp returns 1
                // and a second one returns 2.
                return ++Lib().calls["StartUp"];
            });
        case Code::PostStartUp:
            return reinterpret_cast<void*>(
                +[](cpuidsdk::Instance, std::int32_t*) -> std::int32_t { return ++Lib().calls["PostStartUp"]; });
        case Code::Rescan: return reinterpret_cast<void*>(+[](cpuidsdk::Instance) { ++Lib().calls["Rescan"]; });
        case Code::DeviceTotal:
            return reinterpret_cast<void*>(
                +[](cpuidsdk::Instance) -> std::int32_t {
                    // Falls back to the real number of devices unless the test has set a different
                    // total.
                    return Lib().deviceTotal.value_or(static_cast<std::int32_t>(Lib().devices.size()));
                });
        case Code::DeviceKind:
            return reinterpret_cast<void*>(+[](cpuidsdk::Instance, std::int32_t device) -> std::int32_t {
                ++Lib().calls["DeviceKind"];
                return Device(device) ? Device(device)->deviceClass : -1;
            });
        case Code::DeviceLabel:
            return reinterpret_cast<void*>(+[](cpuidsdk::Instance, std::int32_t device) -> cpuidsdk::Text {
                return Device(device) ? Copy(Device(device)->label) : nullptr;
            });
        case Code::SensorTotal:
            return reinterpret_cast<void*>(+[](cpuidsdk::Instance, std::int32_t device, std::int32_t sensorClass) {
                ++Lib().calls["SensorTotal"];
                const FakeDevice* d = Device(device);
                if (!d)
                    return std::int32_t{0};
                // kAllSensorClasses counts every class the device has. Any other class counts as 0
                // or 1, because the map holds at most one reading per class.
                return static_cast<std::int32_t>(sensorClass == cpuidsdk::kAllSensorClasses ? d->sensors.size()
                                                                                            : d->sensors.count(sensorClass));
            });
        case Code::SensorRead:
            return reinterpret_cast<void*>(+[](cpuidsdk::Instance, std::int32_t device, std::int32_t sensor,
                                               std::int32_t sensorClass, std::int32_t*, cpuidsdk::Text* name,
                                               std::int32_t*, float* value, float* aux1, float* aux2) -> std::int32_t {
                ++Lib().calls["SensorRead"];
                const FakeDevice* d = Device(device);
                // Only sensor 0 exists. A call for a missing device, another index or an absent
                // class returns 0 and leaves the out values untouched.
                if (!d || sensor != 0 || !d->sensors.count(sensorClass))
                    return 0;
                *value = d->sensors.at(sensorClass);
                *aux1 = -1.0f;
                *aux2 = 999.0f;
                *name = Copy("Sensor");
                return 1;
            });
        case Code::ProcessorTemperature:
            return reinterpret_cast<void*>(+[](cpuidsdk::Instance, std::int32_t) -> float {
                ++Lib().calls["ProcessorTemperature"];
                return Lib().processorTemperature;
            });
        case Code::MemoryMegabytes:
            return reinterpret_cast<void*>(+[](cpuidsdk::Instance) -> std::int32_t { return Lib().memoryMegabytes; });
        case Code::MemoryKind:
            return reinterpret_cast<void*>(+[](cpuidsdk::Instance) -> std::int32_t { return Lib().memoryKind; });
        case Code::MemoryLabel:
            return reinterpret_cast<void*>(
                +[](cpuidsdk::Instance, std::int32_t) -> cpuidsdk::Text { return Copy(Lib().memoryLabel); });
        case Code::ShutDown: return reinterpret_cast<void*>(+[](cpuidsdk::Instance) { ++Lib().calls["ShutDown"]; });
        case Code::FreeHandle:
            return reinterpret_cast<void*>(+[](cpuidsdk::Instance) { ++Lib().calls["FreeHandle"]; });
        }
        // Any code that the switch does not handle gets no entry.
        return nullptr;
    }
};
