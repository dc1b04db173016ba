// Which of HWiNFO's readings are the display's: chosen by their original (English) labels, in order
// of preference, among the sensors they belong to (the processor's and the first graphics card's
// by their names' beginnings; the CPU fan from any sensor, as it sits on the board's Super I/O
// chip). Units are honoured (a temperature in °F is converted; a reading in another unit than the
// display's is not taken) and values outside what any machine gives are left out.
#pragma once

#include "hardware/hwinfo/hwinfo_view.h"
#include "hardware/sensor_reading.h"

// Each reading from the snapshot, with its source ("HWiNFO: CPU (Tctl/Tdie)") or why it is missing.
MachineReadings ChooseHwinfoReadings(const HwinfoSnapshot& snapshot);
