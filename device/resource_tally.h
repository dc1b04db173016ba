// Counts of what the program holds right now: GDI objects, GDI+ objects, DCs and kernel handles.
// Each owner (the handle owners of ui/, the serial ports, the worker thread) adds one when it takes
// a handle and takes one away when it closes or hands it over, so a leak shows as a count that grows
// from one sample to the next. Windows' own counts (GetGuiResources, GetProcessHandleCount) answer
// 0 under Wine; these do not. The diagnostic build prints them (ui/resource_tally_report.h); the
// release program only keeps them.
#pragma once

enum class TalliedResource { GdiObject, GdiplusObject, DeviceContext, KernelHandle };

void TallyResource(TalliedResource kind, int change);
long TalliedCount(TalliedResource kind);
