// HWiNFO as a source of readings: its shared memory, opened read-only at every read while HWiNFO
// publishes it ("Shared Memory Support" on), and the display's readings chosen from it.
#pragma once

#include "hardware/hwinfo/hwinfo_choice.h"
#include "hardware/hwinfo/hwinfo_view.h"
#include "hardware/sensor_reading.h"

// A copy of HWiNFO's view as it is now (Windows), walked; the reason when there is none.
HwinfoSnapshot ReadHwinfoSharedMemory();

class CHwinfoSource final : public IMachineReadingsSource {
public:
    MachineReadings Read() override { return ChooseHwinfoReadings(ReadHwinfoSharedMemory()); }
};
