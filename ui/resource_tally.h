// Counts of what the handle owners of this folder hold right now: GDI objects, GDI+ objects, DCs
// and kernel handles. Each owner adds one when it takes a handle and takes one away when it deletes
// or hands it over, so a leak shows as a count that grows from one sample to the next. Windows' own
// counts (GetGuiResources, GetProcessHandleCount) answer 0 under Wine; these do not.
//
// The diagnostic build (ui/diagnostic_build.h) prints the counts on the debugger output every few
// seconds; the release program only keeps them.
#pragma once

#include <string>

enum class TalliedResource { GdiObject, GdiplusObject, DeviceContext, KernelHandle };

void TallyResource(TalliedResource kind, int change);
long TalliedCount(TalliedResource kind);

// "resources: gdi N, gdi+ N, dc N, handles N; windows: gdi N, user N, handles N"
std::wstring ResourceTallyLine();

inline constexpr unsigned kResourceTallyReportMs = 5000;
