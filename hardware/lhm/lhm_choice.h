// Which of LibreHardwareMonitor's sensors are the display's: chosen by the kind of hardware (its id's
// beginning: the processor "/amdcpu" or "/intelcpu", the first graphics card "/gpu-nvidia/0",
// "/gpu-amd/0" or "/gpu-intel/0", the board's Super I/O chip "/lpc"), the sensor's type and its
// name, in order of preference. Values outside what any machine gives are left out.
#pragma once

#include "hardware/lhm/lhm_tree.h"
#include "hardware/sensor_reading.h"

// Each reading from the snapshot, with its source ("LibreHardwareMonitor: Core (Tctl/Tdie)") or why
// it is missing.
MachineReadings ChooseLhmReadings(const LhmSnapshot& snapshot);
