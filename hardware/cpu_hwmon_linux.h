// The processor's temperature and fan among the hwmon chips, chosen by chip name and label.
#pragma once

#include <vector>

#include "hardware/hwmon_linux.h"
#include "hardware/sensor_reading.h"

namespace linux_sensors {

// k10temp (Tdie when there is one, else Tctl), zenpower (the same), coretemp (Package id 0), and
// acpitz only when none of those is there. Never "any temperature": a graphics card's edge
// temperature shown as the CPU's is worse than no value.
SensorReading ReadCpuTemperature(const std::vector<HwmonChip>& chips);

// The fan on the board's CPU header: a Super I/O or embedded controller chip's input labelled CPU
// (or Processor), else the first of their fans that spins. Laptop controllers (thinkpad, dell_smm,
// asus) come after the boards' chips. A graphics card's fan is never taken.
SensorReading ReadCpuFan(const std::vector<HwmonChip>& chips);

} // namespace linux_sensors
