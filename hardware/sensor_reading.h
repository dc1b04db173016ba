// One reading of a sensor that may be missing, with where it came from or why it is missing; the
// Linux edition's sources fill these so that `status` can say what it read and what it could not.
#pragma once

#include <optional>
#include <string>

struct SensorReading {
    std::optional<double> value; // in the display's units: degrees Celsius, MHz, RPM, watts, percent
    std::string source;          // where the value came from, e.g. "k10temp Tctl" or "/proc/stat"
    std::string missing;         // why there is no value, e.g. "no RAPL, or no permission: run as root"
};

// What a graphics card gives.
struct GpuReadings {
    SensorReading temp;
    SensorReading clock;
    SensorReading fan; // RPM only: a percentage is never a fan reading
    SensorReading power;
    SensorReading load;
};

// The readings a machine gives the display, each with its source or the reason it is missing.
// cpuFan is the board's CPU fan header.
struct MachineReadings {
    SensorReading cpuTemp, cpuClock, cpuFan, cpuPower, cpuLoad;
    GpuReadings gpu;
};

// Another program that publishes the readings it takes (HWiNFO), read once per cycle.
class IMachineReadingsSource {
public:
    virtual ~IMachineReadingsSource() = default;
    virtual MachineReadings Read() = 0;
};

// A graphics card source read once per cycle (NVML, the amdgpu files).
class IGpuSource {
public:
    virtual ~IGpuSource() = default;
    virtual GpuReadings Read() = 0;
};
