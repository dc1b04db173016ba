// A DLL planted where the program must not take it from, under the name of a DLL it loads (hid.dll,
// gdiplus.dll and iphlpapi.dll beside it, nvml.dll in a folder named by the environment): when any
// process loads it, it leaves "<its file name>.loaded" beside itself.
#include <windows.h>

#include <string>

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*)
{
    if (reason != DLL_PROCESS_ATTACH)
        return TRUE;
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(instance, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return TRUE;
    const HANDLE marker = CreateFileW((std::wstring(path, length) + L".loaded").c_str(), GENERIC_WRITE, 0, nullptr,
                                      CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (marker != INVALID_HANDLE_VALUE)
        CloseHandle(marker);
    return TRUE;
}

// What a program that imports IP Helper asks of it, so that a planted copy loads as a real one would.
extern "C" __declspec(dllexport) ULONG WINAPI GetAdaptersInfo(void*, ULONG* size)
{
    if (size)
        *size = 0;
    return ERROR_NOT_SUPPORTED;
}
