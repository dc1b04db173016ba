/*
 * Keeps one atomic count per TalliedResource and reports them beside Windows' own counts for the
 * process.
 */
#include "ui/resource_tally.h"

#include <windows.h>

#include <atomic>

namespace {

// One slot per TalliedResource enumerator, in declaration order; a new kind needs a larger array.
std::atomic<long> g_counts[4];

std::atomic<long>& CountOf(TalliedResource kind)
{
    // The enumerator's value is the index, so DeviceContext reads slot 2.
    return g_counts[static_cast<int>(kind)];
}

} // namespace

void TallyResource(TalliedResource kind, int change)
{
    // Relaxed order suffices: each count is read alone and guards no other data.
    CountOf(kind).fetch_add(change, std::memory_order_relaxed);
}

long TalliedCount(TalliedResource kind)
{
    return CountOf(kind).load(std::memory_order_relaxed);
}

std::wstring ResourceTallyLine()
{
    HANDLE process = GetCurrentProcess();
    DWORD handles = 0;
    GetProcessHandleCount(process, &handles);
    return L"resources: gdi " + std::to_wstring(TalliedCount(TalliedResource::GdiObject)) + L", gdi+ " +
           std::to_wstring(TalliedCount(TalliedResource::GdiplusObject)) + L", dc " +
           std::to_wstring(TalliedCount(TalliedResource::DeviceContext)) + L", handles " +
           std::to_wstring(TalliedCount(TalliedResource::KernelHandle)) + L"; windows: gdi " +
           std::to_wstring(GetGuiResources(process, GR_GDIOBJECTS)) + L", user " +
           std::to_wstring(GetGuiResources(process, GR_USEROBJECTS)) + L", handles " + std::to_wstring(handles) +
           L"\n";
}
