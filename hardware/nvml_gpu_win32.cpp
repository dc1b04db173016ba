// Windows: the driver's NVML is nvml.dll in System32 with current drivers and in the 64-bit
// Program Files' NVIDIA Corporation\NVSMI with older ones; always by its full path. NVML on Windows
// is 64-bit only: the 32-bit program has no NVIDIA readings.
#include <windows.h>
// windows.h first: the shell's headers need its types.
#include <knownfolders.h>
#include <shlobj.h>

#include <string>

#include "hardware/nvml_gpu.h"

namespace {

// The 64-bit Program Files folder as the system knows it. Never from the environment: any process of
// the user can set a variable there (HKCU\Environment) that reaches the elevated program.
[[maybe_unused]] std::wstring ProgramFilesFolder()
{
    PWSTR folder = nullptr;
    std::wstring path;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_ProgramFilesX64, KF_FLAG_DONT_VERIFY, nullptr, &folder)) && folder)
        path = folder;
    CoTaskMemFree(folder);
    return path;
}

} // namespace

std::unique_ptr<CNvmlGpu> CNvmlGpu::LoadInstalled(std::string* whyNot, unsigned int index)
{
#if defined(_WIN64)
    std::string why;
    wchar_t system[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(system, MAX_PATH);
    if (length > 0 && length < MAX_PATH)
        if (auto gpu = Load(std::wstring(system, length) + L"\\nvml.dll", &why, index))
            return gpu;
    if (const std::wstring programs = ProgramFilesFolder(); !programs.empty())
        if (auto gpu = Load(programs + L"\\NVIDIA Corporation\\NVSMI\\nvml.dll", &why, index))
            return gpu;
    if (whyNot)
        *whyNot = why.empty() ? "no nvml.dll: the NVIDIA driver is not installed" : why;
    return nullptr;
#else
    (void)index;
    if (whyNot)
        *whyNot = "NVML is 64-bit only";
    return nullptr;
#endif
}
