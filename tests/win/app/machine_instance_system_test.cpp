// The machine-wide mutex through the real kernel objects, under a test-only name.
#include <gtest/gtest.h>
#include <windows.h>
#include <sddl.h>

#include <string>

#include "app/machine_instance.h"
#include "security/object_security.h"

namespace {

// Builds a name in the machine-wide Global namespace that ends with the process id, so runs of the
// test binary at the same time never share a mutex; for example, "copies" in process 4242 gives a
// name ending " copies 4242".
std::wstring TestName(const wchar_t* what)
{
    return L"Global\\KX-DUNVALE test " + std::wstring(what) + L" " + std::to_wstring(GetCurrentProcessId());
}

// A mutex of that name made first by someone else, with that security.
HANDLE TakeFirst(const std::wstring& name, const std::wstring& security)
{
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // A malformed SDDL string gives null here, which the caller's ASSERT_NE reports.
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(security.c_str(), SDDL_REVISION_1, &descriptor, nullptr))
        return nullptr;
    SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
    // The squatter creates the mutex without owning it (FALSE), so it holds the name without
    // holding the lock; the descriptor can be freed right after, because the kernel object takes
    // its security when it is created.
    HANDLE mutex = CreateMutexW(&attributes, FALSE, name.c_str());
    LocalFree(descriptor);
    return mutex;
}

TEST(MachineInstanceOnWindows, TheFirstHoldsItASecondIsAnotherCopyAndItGoesWithTheFirst)
{
    const std::wstring name = TestName(L"copies");
    {
        const auto first = TakeMachineInstanceMutex(name.c_str());
        EXPECT_EQ(first->State(), MachineInstance::kFirst);
        // Asked while the first result is still in scope, so the named object exists and this call
        // finds it.
        const auto second = TakeMachineInstanceMutex(name.c_str());
        EXPECT_EQ(second->State(), MachineInstance::kAnotherCopy);
    }
    // Both results are out of scope here, so this expects that releasing them frees the name.
    EXPECT_EQ(TakeMachineInstanceMutex(name.c_str())->State(), MachineInstance::kFirst);
}

TEST(MachineInstanceOnWindows, ANameTakenFirstByAProcessWithoutAdministratorRightsDoesNotKeepItFromStarting)
{
    // The process user's SID string becomes the owner in the SDDL below, standing for a process of
    // the same user without administrator rights.
    const std::wstring user = ProcessUserSid();
    ASSERT_FALSE(user.empty());
    struct Case {
        const char* what;
        std::wstring security;
    };
    // "(A;;GA;;;WD)" grants everyone all access, and "D:P" is a protected DACL with no entries, so
    // nobody can open the object; both must give kTakenByOther.
    const Case cases[] = {
        {"owned by the user, open to everyone", L"O:" + user + L"D:(A;;GA;;;WD)"},
        {"owned by the user, open to nobody", L"O:" + user + L"D:P"},
    };
    for (const Case& c : cases) {
        // The same name each round is possible only because the previous squatter handle was
        // closed at the end of that round.
        const std::wstring name = TestName(L"taken");
        const HANDLE squatter = TakeFirst(name, c.security);
        ASSERT_NE(squatter, nullptr) << c.what;
        EXPECT_EQ(TakeMachineInstanceMutex(name.c_str())->State(), MachineInstance::kTakenByOther) << c.what;
        CloseHandle(squatter);
    }
}

} // namespace
