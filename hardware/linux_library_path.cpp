/*
 * Opens the named library through the dynamic linker's search, holds it until destruction, and
 * keeps its path when the linker reports an absolute one.
 */
#include "hardware/linux_library_path.h"

#include <dlfcn.h>
#include <link.h>

CLinuxLibraryLookup::CLinuxLibraryLookup(const char* name)
    : m_handle(dlopen(name, RTLD_LAZY | RTLD_LOCAL))
{
    link_map* map = nullptr;
    if (m_handle && dlinfo(m_handle, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name && map->l_name[0] == '/')
        m_path = map->l_name;
}

CLinuxLibraryLookup::~CLinuxLibraryLookup()
{
    if (m_handle)
        dlclose(m_handle);
}
