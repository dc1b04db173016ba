// A run-time loaded library: LoadLibraryW/GetProcAddress/FreeLibrary on Windows, dlopen natively.
#pragma once

#include <string>

class CLibraryModule {
public:
    CLibraryModule() = default;
    ~CLibraryModule() { Free(); }
    CLibraryModule(const CLibraryModule&) = delete;
    CLibraryModule& operator=(const CLibraryModule&) = delete;

    // Loads by full path only: a relative path is refused, so the current folder never supplies
    // the library. False when nothing was loaded.
    bool Load(const std::wstring& fullPath);
    bool IsLoaded() const { return m_hModule != nullptr; }
    // The export's address, or null.
    void* Symbol(const char* name) const;
    void Free();
    // Forgets the library without freeing it: it stays loaded until the process ends.
    void Leave() { m_hModule = nullptr; }

private:
    void* m_hModule = nullptr;
};

// Windows, for a process that runs elevated (nothing elsewhere): takes the current folder out of the
// DLL search path and out of SearchPath's; where the system has them, searches only the program's
// folder and the system folder for DLLs, and refuses images from network shares and from files of
// low integrity, taking a DLL of the system folder before one of the same name elsewhere.
void HardenLibraryLoading();

// Loads a library of the system folder by its full path, so that a later load by its bare name
// (hidapi asks for hid.dll and cfgmgr32.dll so) gets this one and never one from the program's
// folder. It stays loaded. Null where it fails (and always where there is no such folder).
void* LoadSystemLibrary(const wchar_t* fileName);
