// One text property of a device in a SetupAPI device list (its friendly name, its description).
#pragma once

#include <windows.h>
// windows.h first: SetupAPI's headers need its types.
#include <setupapi.h>

#include <string>

// Empty when the property cannot be read. The first call learns the size; the buffer grows for as
// long as the system says it is too small. The text is taken up to its first null.
std::wstring ReadDeviceText(HDEVINFO devices, SP_DEVINFO_DATA& device, DWORD property);

// The property of the first present device of a setup class (GUID_DEVCLASS_DISKDRIVE, ...) that has it.
std::wstring FirstDeviceText(const GUID& setupClass, DWORD property);
