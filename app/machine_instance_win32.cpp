/*
 * Creates or opens the machine-wide mutex with the kMutexSecurity descriptor, gathers what Windows
 * reports about it and hands that to JudgeMachineInstance. The verdict is fixed in the
 * constructor, and the handle is kept until the object is destroyed.
 */
#include <windows.h>
// windows.h first: the security headers need its types.
#include <aclapi.h>
#include <sddl.h>

#include "app/machine_instance.h"

namespace {

// Owned by Administrators; Administrators and SYSTEM may do anything with it, nobody else anything.
constexpr const wchar_t* kMutexSecurity = L"O:BAD:P(A;;GA;;;BA)(A;;GA;;;SY)";

// Empty on any failure, which JudgeMachineInstance reads as a name taken by another. The owner
// points into the descriptor, so the descriptor is freed only after the SID has been converted.
std::wstring OwnerOf(HANDLE object)
{
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(object, SE_KERNEL_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr,
                        &descriptor) != ERROR_SUCCESS)
        return {};
    std::wstring text;
    wchar_t* sid = nullptr;
    if (owner && ConvertSidToStringSidW(owner, &sid)) {
        text = sid;
        LocalFree(sid);
    }
    LocalFree(descriptor);
    return text;
}

class CWin32MachineInstanceMutex final : public IMachineInstanceMutex {
public:
    explicit CWin32MachineInstanceMutex(const wchar_t* name)
    {
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        // When the conversion fails, the descriptor stays null and the mutex is created with
        // default security.
        ConvertStringSecurityDescriptorToSecurityDescriptorW(kMutexSecurity, SDDL_REVISION_1, &descriptor, nullptr);
        SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
        MachineMutexFound found;
        m_hMutex = CreateMutexW(descriptor ? &attributes : nullptr, FALSE, name);
        // The error is read before LocalFree, which could otherwise change it.
        const DWORD error = GetLastError();
        if (descriptor)
            LocalFree(descriptor);
        if (!m_hMutex) {
            found.openDenied = error == ERROR_ACCESS_DENIED;
            // Any other failure (no such namespace, out of handles): nothing to go by but the
            // session's mutex.
            m_state = found.openDenied ? JudgeMachineInstance(found) : MachineInstance::kFirst;
            return;
        }
        // A mutex that already existed is only opened and keeps its own security, not the one
        // given here, so its owner is read.
        found.existed = error == ERROR_ALREADY_EXISTS;
        if (found.existed)
            found.owner = OwnerOf(m_hMutex);
        m_state = JudgeMachineInstance(found);
    }
    ~CWin32MachineInstanceMutex() override
    {
        if (m_hMutex)
            CloseHandle(m_hMutex);
    }
    CWin32MachineInstanceMutex(const CWin32MachineInstanceMutex&) = delete;
    CWin32MachineInstanceMutex& operator=(const CWin32MachineInstanceMutex&) = delete;

    MachineInstance State() const override { return m_state; }

private:
    HANDLE m_hMutex = nullptr;
    MachineInstance m_state = MachineInstance::kFirst;
};

} // namespace

std::unique_ptr<IMachineInstanceMutex> TakeMachineInstanceMutex(const wchar_t* name)
{
    return std::make_unique<CWin32MachineInstanceMutex>(name);
}
