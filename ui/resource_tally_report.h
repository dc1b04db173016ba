// The diagnostic build's report of what the program holds (device/resource_tally.h), with what
// Windows itself counts for the process, for the debugger output every few seconds.
#pragma once

#include <string>

inline constexpr unsigned kResourceTallyReportMs = 5000;

// "resources: gdi N, gdi+ N, dc N, handles N; windows: gdi N, user N, handles N"
std::wstring ResourceTallyLine();
