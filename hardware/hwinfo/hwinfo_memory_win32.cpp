#include <windows.h>

#include <ctime>
#include <vector>

#include "hardware/hwinfo/hwinfo_source.h"

namespace {

constexpr const wchar_t* kViewName = L"Global\\HWiNFO_SENS_SM2";
constexpr const wchar_t* kWriteLockName = L"Global\\HWiNFO_SM2_MUTEX";
// No real view comes near this; a larger one is not copied.
constexpr SIZE_T kLargestView = 16 * 1024 * 1024;
// How long the copy waits for HWiNFO to finish writing; after that it copies all the same (a torn
// value is one bad reading, which the choice's ranges catch).
constexpr DWORD kWriteLockWaitMs = 20;

// Owns a kernel handle for one read.
struct Handle {
    HANDLE h;
    ~Handle()
    {
        if (h)
            CloseHandle(h);
    }
};

} // namespace

HwinfoSnapshot ReadHwinfoSharedMemory()
{
    const Handle mapping{OpenFileMappingW(FILE_MAP_READ, FALSE, kViewName)};
    if (!mapping.h)
        return {{}, "HWiNFO is not running, or its shared memory support is off"};
    const void* view = MapViewOfFile(mapping.h, FILE_MAP_READ, 0, 0, 0);
    if (!view)
        return {{}, "HWiNFO's shared memory cannot be read"};
    MEMORY_BASIC_INFORMATION region{};
    std::vector<std::uint8_t> copy;
    if (VirtualQuery(view, &region, sizeof region) == sizeof region && region.RegionSize <= kLargestView) {
        const Handle writeLock{OpenMutexW(SYNCHRONIZE, FALSE, kWriteLockName)};
        const DWORD waited = writeLock.h ? WaitForSingleObject(writeLock.h, kWriteLockWaitMs) : WAIT_FAILED;
        const auto* first = static_cast<const std::uint8_t*>(view);
        copy.assign(first, first + region.RegionSize);
        if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED)
            ReleaseMutex(writeLock.h);
    }
    UnmapViewOfFile(view);
    if (copy.empty())
        return {{}, "HWiNFO's shared memory has a size that cannot be right"};
    return ReadHwinfoView(copy, static_cast<std::int64_t>(std::time(nullptr)));
}
