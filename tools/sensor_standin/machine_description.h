// The machine the sensor-library stand-in pretends to be, and its reading from the description
// file's text. The stand-in is a test and demo double; it never ships with the program.
#pragma once

#include "hardware/cpuidsdk_abi.h"
#include "simulated_value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sensor_standin {

struct SensorDescription {
    std::int32_t sensorClass = 0;
    std::string name;
    SimulatedValue value;
};

struct DeviceDescription {
    std::int32_t deviceClass = 0;       // 0 when the description gave none
    std::optional<std::string> label;   // no label: DeviceLabel answers null
    std::vector<SensorDescription> sensors;  // in description order, all classes mixed
};

struct MemoryDescription {
    std::int32_t megabytes = -1;  // -1: unknown
    std::int32_t kind = -1;
    std::optional<std::string> label;
};

// A library that misbehaves, for tests of the program's distrust: counts that are not the truth,
// a SensorRead that answers without writing, readings that are not numbers.
struct LibraryQuirks {
    std::optional<std::int32_t> deviceTotal;  // what DeviceTotal claims instead of the device count
    std::optional<std::int32_t> sensorTotal;  // what SensorTotal claims for every device and class
    bool sensorReadWritesNothing = false;     // SensorRead answers 1 and leaves every output alone
    std::optional<float> everyReading;        // every sensor reads this (nan, inf, -inf or a number)
};

struct MachineDescription {
    std::vector<DeviceDescription> devices;  // in the library's device order
    MemoryDescription memory;
    SimulatedValue processorTemperature;     // what ProcessorTemperature(0) answers; 0 by default
    std::vector<cpuidsdk::Code> omittedEntries;
    LibraryQuirks quirks;

    bool Omits(cpuidsdk::Code entry) const;
};

// Reads the description format (see cpuidsdk-standin.ini). Lines it cannot use are skipped; an
// empty text describes a machine with nothing in it.
MachineDescription ParseMachineDescription(std::string_view text);

}  // namespace sensor_standin
