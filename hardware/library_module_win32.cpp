/*
 * Implements run-time loading on Windows. Load accepts only an absolute path. HardenLibraryLoading
 * narrows where the process later finds DLLs. LoadSystemLibrary preloads a system-folder DLL by
 * full path so that bare-name loads resolve to it.
 */
#include <windows.h>

#include "hardware/library_module.h"

namespace {

// A drive path needs its separator, so "C:foo", relative to that drive's current folder, is
// refused, as is any path with neither a drive nor a leading double backslash.
bool IsFullPath(const std::wstring& path)
{
    // "C:\..." or "\\server\...".
    return (path.size() > 2 && path[1] == L':' && (path[2] == L'\\' || path[2] == L'/')) ||
           path.starts_with(L"\\\\");
}

} // namespace

bool CLibraryModule::Load(const std::wstring& fullPath)
{
    Free();
    if (!IsFullPath(fullPath))
        return false;
    // The library's own dependencies are looked for beside it first.
    m_hModule = LoadLibraryExW(fullPath.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    return m_hModule != nullptr;
}

void* CLibraryModule::Symbol(const char* name) const
{
    if (!m_hModule)
        return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(m_hModule), name));
}

void CLibraryModule::Free()
{
    if (m_hModule)
        FreeLibrary(static_cast<HMODULE>(m_hModule));
    m_hModule = nullptr;
}

void HardenLibraryLoading()
{
    SetDllDirectoryW(L"");
    // BASE_SEARCH_PATH_PERMANENT keeps safe search mode on for the rest of the process; it cannot
    // be switched off later.
    SetSearchPathMode(BASE_SEARCH_PATH_ENABLE_SAFE_SEARCHMODE | BASE_SEARCH_PATH_PERMANENT);
    const HMODULE kernel32 = GetModuleHandleW(L"kernel32.dll");
    // Where the system has it (Windows 8 on, and 7 with its update), search only the program's
    // folder and the system folder from now on.
    using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);
    // The export is looked up at run time instead of linked, so on a system without it the lookup
    // gives null and this step is skipped.
    const auto setDefault = reinterpret_cast<SetDefaultDllDirectoriesFn>(
        reinterpret_cast<void*>(GetProcAddress(kernel32, "SetDefaultDllDirectories")));
    if (setDefault)
        setDefault(LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
    // Windows 10 on.
    using SetProcessMitigationPolicyFn = BOOL(WINAPI*)(PROCESS_MITIGATION_POLICY, PVOID, SIZE_T);
    const auto setPolicy = reinterpret_cast<SetProcessMitigationPolicyFn>(
        reinterpret_cast<void*>(GetProcAddress(kernel32, "SetProcessMitigationPolicy")));
    if (setPolicy) {
        PROCESS_MITIGATION_IMAGE_LOAD_POLICY policy{};
        policy.NoRemoteImages = 1;
        policy.NoLowMandatoryLabelImages = 1;
        policy.PreferSystem32Images = 1;
        setPolicy(ProcessImageLoadPolicy, &policy, sizeof policy);
    }
}

void* LoadSystemLibrary(const wchar_t* fileName)
{
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    // GetSystemDirectoryW returns 0 on failure and the size it needs when MAX_PATH is too small,
    // so both are refused instead of being used as a cut-off path.
    if (length == 0 || length >= MAX_PATH)
        return nullptr;
    return LoadLibraryW((std::wstring(folder, length) + L"\\" + fileName).c_str());
}
