// Where the dynamic linker finds a shared library by its name.
#pragma once

#include <string>

// Loads the library the dynamic linker finds for `name` (e.g. "libnvidia-ml.so.1", through
// LD_LIBRARY_PATH, ld.so.cache and the system folders) and tells its full path; it stays loaded
// as long as this lives, so that a load by that path meanwhile gets the same copy.
class CLinuxLibraryLookup {
public:
    explicit CLinuxLibraryLookup(const char* name);
    ~CLinuxLibraryLookup();
    CLinuxLibraryLookup(const CLinuxLibraryLookup&) = delete;
    CLinuxLibraryLookup& operator=(const CLinuxLibraryLookup&) = delete;

    // Empty when none was found.
    const std::string& Path() const { return m_path; }

private:
    void* m_handle = nullptr;
    std::string m_path;
};
