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
#include "tests/fuzz/machine_readings_checks.h"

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
    CheckChosenReadings(ChooseHwinfoReadings(snapshot));
    return 0;
}
