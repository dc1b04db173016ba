// Whatever answers on LibreHardwareMonitor's port: the reader never crashes, refuses what is too
// large or too deep, and hands the choice only values within each reading's range, each with its
// source or its reason.
//
// Input: the answer's body.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "hardware/lhm/lhm_choice.h"
#include "hardware/lhm/lhm_tree.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

void CheckReading(const SensorReading& reading, double lowest, double highest)
{
    if (reading.value && (!std::isfinite(*reading.value) || *reading.value < lowest || *reading.value > highest))
        FuzzFailure("a chosen value outside its range");
    if (reading.value.has_value() == reading.source.empty() || reading.value.has_value() == !reading.missing.empty())
        FuzzFailure("a reading without its source or its reason");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const LhmSnapshot snapshot = ReadLhmTree(body);
    if (!snapshot.whyNot.empty() && !snapshot.sensors.empty())
        FuzzFailure("sensors from an answer that was refused");
    for (const LhmSensor& sensor : snapshot.sensors)
        if (!std::isfinite(sensor.value))
            FuzzFailure("a sensor whose value is not a number");
    const MachineReadings chosen = ChooseLhmReadings(snapshot);
    CheckReading(chosen.cpuTemp, -40, 150);
    CheckReading(chosen.cpuClock, 1, 10000);
    CheckReading(chosen.cpuLoad, 0, 100);
    CheckReading(chosen.cpuPower, 0, 1000);
    CheckReading(chosen.cpuFan, 0, 20000);
    CheckReading(chosen.gpu.temp, -40, 150);
    CheckReading(chosen.gpu.clock, 1, 10000);
    CheckReading(chosen.gpu.load, 0, 100);
    CheckReading(chosen.gpu.power, 0, 1500);
    CheckReading(chosen.gpu.fan, 0, 20000);
    return 0;
}
