// HWiNFO's shared memory with any bytes in it: the reader never reads outside the view, keeps every
// text within its field, and hands the choice only finite values within each reading's range.
//
// Input: the view itself. Its last poll counts as now, so that the walk gets past the staleness check.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>

#include "hardware/hwinfo/hwinfo_choice.h"
#include "hardware/hwinfo/hwinfo_view.h"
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
    std::int64_t now = 0;
    if (size >= 20)
        std::memcpy(&now, data + 12, sizeof now);
    const HwinfoSnapshot snapshot = ReadHwinfoView(std::span(data, size), now);
    if (!snapshot.whyNot.empty() && !snapshot.entries.empty())
        FuzzFailure("entries from a view that was refused");
    for (const HwinfoEntry& entry : snapshot.entries) {
        if (entry.label.size() > hwinfo::kTextSize || entry.sensor.size() > hwinfo::kTextSize ||
            entry.unit.size() > hwinfo::kUnitSize)
            FuzzFailure("a text longer than its field");
        if (!std::isfinite(entry.value))
            FuzzFailure("an entry whose value is not a number");
    }
    const MachineReadings chosen = ChooseHwinfoReadings(snapshot);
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
