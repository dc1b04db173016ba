// Windows: the driver's NVML is nvml.dll in System32 with current drivers and in
// %ProgramW6432%\NVIDIA Corporation\NVSMI with older ones; always by its full path. NVML on
// Windows is 64-bit only: the 32-bit program has no NVIDIA readings.
#include <windows.h>

#include <string>

#include "hardware/nvml_gpu.h"

std::unique_ptr<CNvmlGpu> CNvmlGpu::LoadInstalled(std::string* whyNot, unsigned int index)
{
#if defined(_WIN64)
    std::string why;
    wchar_t system[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(system, MAX_PATH);
    if (length > 0 && length < MAX_PATH)
        if (auto gpu = Load(std::wstring(system, length) + L"\\nvml.dll", &why, index))
            return gpu;
    wchar_t programs[MAX_PATH] = {};
    const DWORD programsLength = GetEnvironmentVariableW(L"ProgramW6432", programs, MAX_PATH);
    if (programsLength > 0 && programsLength < MAX_PATH)
        if (auto gpu = Load(std::wstring(programs, programsLength) + L"\\NVIDIA Corporation\\NVSMI\\nvml.dll", &why,
                            index))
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
