// Holds the program's machine-wide mutex until it is ended: as a copy of the program in another
// session holds it, or (--as-user) as a process without administrator rights that took the name
// first would, owned by its user. Prints "held" once it holds it.
#include <windows.h>
#include <sddl.h>

#include <cstdio>
#include <cwchar>
#include <memory>
#include <string>

#include "app/machine_instance.h"
#include "security/object_security.h"

int wmain(int argc, wchar_t** argv)
{
    std::unique_ptr<IMachineInstanceMutex> copy;
    HANDLE taken = nullptr;
    if (argc > 1 && std::wcscmp(argv[1], L"--as-user") == 0) {
        const std::wstring security = L"O:" + ProcessUserSid() + L"D:(A;;GA;;;WD)";
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(security.c_str(), SDDL_REVISION_1, &descriptor, nullptr))
            return 1;
        SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
        taken = CreateMutexW(&attributes, FALSE, kMachineInstanceMutexName);
        LocalFree(descriptor);
        if (!taken)
            return 1;
    } else {
        copy = TakeMachineInstanceMutex();
        if (copy->State() != MachineInstance::kFirst)
            return 1;
    }
    std::puts("held");
    std::fflush(stdout);
    Sleep(INFINITE);
    return 0;
}
