// Whether the program's own files can be changed by anyone but administrators: its folder, its
// executable and the sensor library beside it (see security/changeable_by_others.h). The program
// runs elevated, so whatever such a person puts there would run with administrator rights.
#pragma once

#include <optional>
#include <string>

#include "security/object_security.h"

// Why someone other than administrators can change the program at `executablePath`; nothing when
// only administrators can.
std::optional<std::wstring> WhyProgramChangeableByOthers(ISecurityLayer* layer, const std::wstring& executablePath);

// The debugger line for a logon task left out for that reason.
std::wstring NoLogonTaskLine(const std::wstring& why);

// The debugger line for a sensor library beside a program that others can change; nothing when
// there is no library there or only administrators can change the program. The library is loaded
// all the same: the user confirmed this start at the elevation prompt.
std::optional<std::wstring> SensorLibraryWarning(ISecurityLayer* layer, const std::wstring& executablePath);
