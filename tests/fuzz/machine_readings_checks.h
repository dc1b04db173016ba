// What every chosen set of readings must hold, whatever another program's data was: each value
// finite and within its reading's range, each reading with its source or its reason.
#pragma once

#include <cmath>

#include "hardware/sensor_reading.h"
#include "tests/fuzz/fuzz_support.h"

inline void CheckChosenReading(const SensorReading& reading, double lowest, double highest)
{
    if (reading.value && (!std::isfinite(*reading.value) || *reading.value < lowest || *reading.value > highest))
        FuzzFailure("a chosen value outside its range");
    if (reading.value.has_value() == reading.source.empty() || reading.value.has_value() == !reading.missing.empty())
        FuzzFailure("a reading without its source or its reason");
}

inline void CheckChosenReadings(const MachineReadings& chosen)
{
    CheckChosenReading(chosen.cpuTemp, -40, 150);
    CheckChosenReading(chosen.cpuClock, 1, 10000);
    CheckChosenReading(chosen.cpuLoad, 0, 100);
    CheckChosenReading(chosen.cpuPower, 0, 1000);
    CheckChosenReading(chosen.cpuFan, 0, 20000);
    CheckChosenReading(chosen.gpu.temp, -40, 150);
    CheckChosenReading(chosen.gpu.clock, 1, 10000);
    CheckChosenReading(chosen.gpu.load, 0, 100);
    CheckChosenReading(chosen.gpu.power, 0, 1500);
    CheckChosenReading(chosen.gpu.fan, 0, 20000);
}
