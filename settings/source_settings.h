// The optional [SOURCES] section of the settings file, which only the user writes (the program reads
// it and never writes it; the first-run file has no such section):
//   HWINFO=0                 HWiNFO's shared memory is not read
//   LIBREHARDWAREMONITOR=0   LibreHardwareMonitor's web server is not asked
//   LIBREHARDWAREMONITOR_PORT=8086   its port, when the user moved it
// A value that is not one of these leaves the default (on; port 8085) and is said on the debugger
// output.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "settings/profile_file.h"

struct SourceSettings {
    bool hwinfo = true;
    bool librehardwaremonitor = true;
    std::uint16_t librehardwaremonitorPort = 8085;
};

// The section's settings, and a line for each value that could not be used.
SourceSettings ReadSourceSettings(const IProfileFile& file, std::vector<std::wstring>* unusable = nullptr);
