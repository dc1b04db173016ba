/*
 * Reads a file or folder's owner and access list on Windows and turns them into the portable
 * ObjectSecurity form. CWin32SecurityLayer::Read asks GetNamedSecurityInfoW for both, converts the
 * owner with SidText and each entry with EntryFrom, then frees the descriptor that the returned
 * pointers point into. A path on a network drive letter is answered as kOnNetwork before anything
 * is read. ProcessUserSid reads the SID of the process token's user through the same SidText.
 */
#include <windows.h>
// windows.h first: the security headers need its types.
#include <aclapi.h>
#include <sddl.h>

#include "security/object_security.h"

namespace {

std::wstring SidText(PSID sid)
{
    // A null or malformed SID gives an empty string rather than failing the whole read.
    if (!sid || !IsValidSid(sid))
        return {};
    wchar_t* text = nullptr;
    if (!ConvertSidToStringSidW(sid, &text))
        return {};
    // The text is copied out before LocalFree releases the buffer that ConvertSidToStringSidW
    // allocated.
    std::wstring result(text);
    LocalFree(text);
    return result;
}

// The kind, the rights and the account of an entry; the kinds whose account is not at the plain
// place (the object kinds) keep an empty account, which no rule trusts.
AccessEntry EntryFrom(const ACE_HEADER& header)
{
    AccessEntry entry;
    entry.inheritOnly = (header.AceFlags & INHERIT_ONLY_ACE) != 0;
    entry.inherited = (header.AceFlags & INHERITED_ACE) != 0;
    const auto& plain = reinterpret_cast<const ACCESS_ALLOWED_ACE&>(header); // the denied kinds share it
    switch (header.AceType) {
    case ACCESS_ALLOWED_ACE_TYPE:
    case ACCESS_ALLOWED_CALLBACK_ACE_TYPE:
        entry.kind = AccessEntryKind::kAllow;
        entry.mask = plain.Mask;
        // SidStart is the first DWORD of the SID stored inline after the mask, so its address is
        // the SID itself.
        entry.sid = SidText(const_cast<DWORD*>(&plain.SidStart));
        break;
    case ACCESS_DENIED_ACE_TYPE:
        entry.kind = AccessEntryKind::kDeny;
        entry.mask = plain.Mask;
        entry.sid = SidText(const_cast<DWORD*>(&plain.SidStart));
        break;
    case ACCESS_ALLOWED_OBJECT_ACE_TYPE:
    case ACCESS_ALLOWED_CALLBACK_OBJECT_ACE_TYPE:
        entry.kind = AccessEntryKind::kAllow;
        entry.mask = plain.Mask;
        break;
    default:
        entry.kind = AccessEntryKind::kOther;
        break;
    }
    return entry;
}

class CWin32SecurityLayer final : public ISecurityLayer {
public:
    ObjectSecurity Read(const std::wstring& path) override
    {
        ObjectSecurity security;
        // Only drive-letter paths such as "Z:\dir" are checked, with "Z:\" as the root
        // GetDriveTypeW needs; a UNC path has no ':' at index 1 and goes on to the normal read.
        if (path.size() >= 3 && path[1] == L':') {
            const std::wstring root = path.substr(0, 2) + L"\\";
            if (GetDriveTypeW(root.c_str()) == DRIVE_REMOTE) {
                security.result = SecurityReadResult::kOnNetwork;
                return security;
            }
        }
        PSID owner = nullptr;
        PACL list = nullptr;
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        const DWORD error =
            GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                                  &owner, nullptr, &list, nullptr, &descriptor);
        // Only these two errors mean the object is absent; any other failure keeps the kUnreadable
        // default.
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            security.result = SecurityReadResult::kMissing;
            return security;
        }
        if (error != ERROR_SUCCESS || !descriptor)
            return security; // unreadable
        security.result = SecurityReadResult::kRead;
        security.owner = SidText(owner);
        // A null list is an absent DACL, which is not the same as a present but empty one, which
        // simply has no entries.
        security.hasAccessList = list != nullptr;
        for (DWORD i = 0; list && i < list->AceCount; ++i) {
            void* ace = nullptr;
            if (GetAce(list, i, &ace) && ace)
                security.entries.push_back(EntryFrom(*static_cast<const ACE_HEADER*>(ace)));
            else
                security.entries.push_back({AccessEntryKind::kAllow, false, false, 0xFFFFFFFF, {}}); // unreadable: assume the worst
        }
        // owner and list point into the descriptor, so it is freed only after both have been
        // copied out.
        LocalFree(descriptor);
        return security;
    }
};

} // namespace

std::unique_ptr<ISecurityLayer> OpenMachineSecurityLayer()
{
    return std::make_unique<CWin32SecurityLayer>();
}

std::wstring ProcessUserSid()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return {};
    // TOKEN_USER is followed in the buffer by the SID it points to, and SECURITY_MAX_SID_SIZE
    // extra bytes fit any SID, so one call is enough without first asking for the size.
    alignas(TOKEN_USER) BYTE buffer[SECURITY_MAX_SID_SIZE + sizeof(TOKEN_USER)] = {};
    DWORD size = 0;
    std::wstring sid;
    if (GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &size))
        sid = SidText(reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid);
    CloseHandle(token);
    return sid;
}
