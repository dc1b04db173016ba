// The diagnostic build: the same program (the KX-DUNVALE-diagnostic target, not shipped) telling on
// the debugger output what a user never sees: the time each start-up step takes and, every few
// seconds, its counts of live GDI and GDI+ objects, DCs and kernel handles.
#pragma once

#ifdef ZELVANE_DIAGNOSTIC_BUILD
inline constexpr bool kDiagnosticBuild = true;
#else
inline constexpr bool kDiagnosticBuild = false;
#endif
