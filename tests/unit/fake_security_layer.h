// A file system's owners and access lists held in memory for tests, with the descriptors Windows gives
// its usual folders. A path it does not hold is missing.
#pragma once

#include <map>
#include <string>

#include "security/object_security.h"

namespace sid {
inline const std::wstring kSystem = L"S-1-5-18";
inline const std::wstring kAdministrators = L"S-1-5-32-544";
inline const std::wstring kTrustedInstaller = L"S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464";
inline const std::wstring kUsers = L"S-1-5-32-545";
inline const std::wstring kAuthenticatedUsers = L"S-1-5-11";
inline const std::wstring kEveryone = L"S-1-1-0";
inline const std::wstring kCreatorOwner = L"S-1-3-0";
inline const std::wstring kOwnerRights = L"S-1-3-4";
inline const std::wstring kAllAppPackages = L"S-1-15-2-1";
inline const std::wstring kSomeUser = L"S-1-5-21-1004336348-1177238915-682003330-1001";
} // namespace sid

// The rights as Windows' dialogs name them.
namespace mask {
inline constexpr std::uint32_t kFullControl = access_right::kFileAllAccess;
inline constexpr std::uint32_t kModify = 0x001301BF;
inline constexpr std::uint32_t kReadAndExecute = 0x001200A9;
using access_right::kGenericAll;
using access_right::kGenericWrite;
} // namespace mask

inline AccessEntry Allow(const std::wstring& who, std::uint32_t rights, bool inheritOnly = false, bool inherited = false)
{
    return {AccessEntryKind::kAllow, inheritOnly, inherited, rights, who};
}

inline AccessEntry Deny(const std::wstring& who, std::uint32_t rights)
{
    return {AccessEntryKind::kDeny, false, false, rights, who};
}

// What Windows gives a folder created in Program Files by an elevated installer, and its files:
// owned by Administrators, everything inherited, Users may read and run.
inline ObjectSecurity ProtectedObject()
{
    return {SecurityReadResult::kRead,
            sid::kAdministrators,
            true,
            {
                Allow(sid::kTrustedInstaller, mask::kFullControl, false, true),
                Allow(sid::kSystem, mask::kFullControl, false, true),
                Allow(sid::kAdministrators, mask::kFullControl, false, true),
                Allow(sid::kUsers, mask::kReadAndExecute, false, true),
                Allow(sid::kCreatorOwner, mask::kGenericAll, true, true),
                Allow(sid::kAllAppPackages, mask::kReadAndExecute, false, true),
            }};
}

// What a user's own folder (Downloads, or one the user made) gives: the user owns it.
inline ObjectSecurity UsersOwnObject()
{
    return {SecurityReadResult::kRead,
            sid::kSomeUser,
            true,
            {Allow(sid::kSystem, mask::kFullControl, false, true), Allow(sid::kAdministrators, mask::kFullControl, false, true),
             Allow(sid::kSomeUser, mask::kFullControl, false, true)}};
}

class FakeSecurityLayer final : public ISecurityLayer {
public:
    std::map<std::wstring, ObjectSecurity> objects;

    ObjectSecurity Read(const std::wstring& path) override
    {
        const auto found = objects.find(path);
        if (found == objects.end())
            return {SecurityReadResult::kMissing, {}, false, {}};
        return found->second;
    }

    // A protected program: "C:\Program Files\KX-DUNVALE\KX-DUNVALE.exe" and the folders above it.
    void AddProtectedProgram()
    {
        for (const wchar_t* path : {L"C:\\", L"C:\\Program Files", L"C:\\Program Files\\KX-DUNVALE",
                                    L"C:\\Program Files\\KX-DUNVALE\\KX-DUNVALE.exe"})
            objects[path] = ProtectedObject();
    }
};
