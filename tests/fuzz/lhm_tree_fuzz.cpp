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
#include "tests/fuzz/machine_readings_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const LhmSnapshot snapshot = ReadLhmTree(body);
    if (!snapshot.whyNot.empty() && !snapshot.sensors.empty())
        FuzzFailure("sensors from an answer that was refused");
    for (const LhmSensor& sensor : snapshot.sensors)
        if (!std::isfinite(sensor.value))
            FuzzFailure("a sensor whose value is not a number");
    CheckChosenReadings(ChooseLhmReadings(snapshot));
    return 0;
}
