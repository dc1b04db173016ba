/*
 * Formats one line of the program's own counts followed by Windows' GDI, USER and handle counts
 * for the process.
 */
#include "ui/resource_tally_report.h"

#include <windows.h>

#include "device/resource_tally.h"

std::wstring ResourceTallyLine()
{
    HANDLE process = GetCurrentProcess();
    DWORD handles = 0;
    // If GetProcessHandleCount fails, the handle figure is the 0 set above.
    GetProcessHandleCount(process, &handles);
    // The line ends with a newline so it can go to the debugger output as it is.
    return L"resources: gdi " + std::to_wstring(TalliedCount(TalliedResource::GdiObject)) + L", gdi+ " +
           std::to_wstring(TalliedCount(TalliedResource::GdiplusObject)) + L", dc " +
           std::to_wstring(TalliedCount(TalliedResource::DeviceContext)) + L", handles " +
           std::to_wstring(TalliedCount(TalliedResource::KernelHandle)) + L"; windows: gdi " +
           std::to_wstring(GetGuiResources(process, GR_GDIOBJECTS)) + L", user " +
           std::to_wstring(GetGuiResources(process, GR_USEROBJECTS)) + L", handles " + std::to_wstring(handles) +
           L"\n";
}
