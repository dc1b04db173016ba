#include "security/changeable_by_others.h"

#include <algorithm>
#include <iterator>
#include <map>

namespace {

constexpr const wchar_t* kSystem = L"S-1-5-18";
constexpr const wchar_t* kAdministrators = L"S-1-5-32-544";
constexpr const wchar_t* kTrustedInstaller = L"S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464";
constexpr const wchar_t* kEveryone = L"S-1-1-0";
constexpr const wchar_t* kOwnerRights = L"S-1-3-4";

bool IsTrusted(const std::wstring& sid)
{
    return sid == kSystem || sid == kAdministrators || sid == kTrustedInstaller;
}

// CREATOR OWNER and CREATOR GROUP stand for the creator of a new object in the entries a folder
// passes on; in an entry of the object itself they match no one.
bool MatchesNoOne(const std::wstring& sid)
{
    return sid == L"S-1-3-0" || sid == L"S-1-3-1";
}

std::uint32_t WithGenericRightsMapped(std::uint32_t mask)
{
    if (mask & access_right::kGenericAll)
        mask |= access_right::kFileAllAccess;
    if (mask & access_right::kGenericWrite)
        mask |= access_right::kFileGenericWrite;
    return mask;
}

std::wstring AccountName(const std::wstring& sid)
{
    static const std::pair<const wchar_t*, const wchar_t*> kWellKnown[] = {
        {L"S-1-1-0", L"Everyone"},        {L"S-1-5-11", L"Authenticated Users"}, {L"S-1-5-32-545", L"Users"},
        {L"S-1-5-4", L"INTERACTIVE"},     {L"S-1-5-32-547", L"Power Users"},     {L"S-1-5-32-546", L"Guests"},
        {L"S-1-5-7", L"ANONYMOUS LOGON"},
    };
    const auto known = std::find_if(std::begin(kWellKnown), std::end(kWellKnown),
                                    [&sid](const auto& entry) { return sid == entry.first; });
    if (known != std::end(kWellKnown))
        return known->second;
    return sid.empty() ? L"an account that could not be read" : L"the account " + sid;
}

// Why the object at `path` can be changed in its role; nothing when only the three can.
std::optional<std::wstring> WhyObjectChangeable(ISecurityLayer& layer, const std::wstring& path, ObjectRole role,
                                                bool missingIsFine)
{
    const ObjectSecurity security = layer.Read(path);
    switch (security.result) {
    case SecurityReadResult::kRead:
        break;
    case SecurityReadResult::kMissing:
        if (missingIsFine)
            return std::nullopt;
        return path + L" is not there";
    case SecurityReadResult::kOnNetwork:
        return path + L" is on a network drive";
    case SecurityReadResult::kUnreadable:
        return L"who can change " + path + L" cannot be read";
    }
    if (!security.hasAccessList)
        return path + L" has no access list, so anyone can change it";
    const std::optional<UntrustedAccess> access = FindUntrustedAccess(security, RightsThatChange(role));
    if (!access)
        return std::nullopt;
    if (access->isOwner)
        return path + L" belongs to " + AccountName(access->sid);
    return AccountName(access->sid) + L" can change " + path;
}

// "C:\a\b" from "C:\a\b\", "\\?\C:\a\b" or "C:/a/b"; nothing for a path this check cannot follow
// (relative, with "." or ".." in it).
std::optional<std::wstring> LocalFullPath(std::wstring path)
{
    std::replace(path.begin(), path.end(), L'/', L'\\');
    if (path.starts_with(L"\\\\?\\") && !path.starts_with(L"\\\\?\\UNC\\"))
        path.erase(0, 4);
    while (path.size() > 3 && path.back() == L'\\')
        path.pop_back();
    const bool drive = path.size() >= 3 && ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z')) &&
                       path[1] == L':' && path[2] == L'\\';
    if (!drive)
        return std::nullopt;
    for (std::size_t start = 3; start <= path.size();) {
        const std::size_t end = std::min(path.find(L'\\', start), path.size());
        const std::wstring part = path.substr(start, end - start);
        if (part.empty() && end < path.size())
            return std::nullopt; // "\\" inside
        if (part == L"." || part == L"..")
            return std::nullopt;
        start = end + 1;
    }
    return path;
}

// "\\server\share\..." and "\\?\UNC\server\share\...".
bool IsNetworkPath(const std::wstring& path)
{
    return path.starts_with(L"\\\\?\\UNC\\") || (path.starts_with(L"\\\\") && !path.starts_with(L"\\\\?\\"));
}

// "C:\a" and "C:\" for "C:\a\b".
std::vector<std::wstring> FoldersAbove(std::wstring path)
{
    std::vector<std::wstring> above;
    while (path.size() > 3) {
        const std::size_t cut = path.find_last_of(L'\\');
        path.resize(std::max<std::size_t>(cut, 3)); // "C:\" keeps its backslash
        above.push_back(path);
    }
    return above;
}

} // namespace

std::uint32_t RightsThatChange(ObjectRole role)
{
    using namespace access_right;
    const std::uint32_t ownRights = kDelete | kWriteDac | kWriteOwner;
    switch (role) {
    case ObjectRole::kProgramFile:
        return ownRights | kWriteData | kAppendData;
    case ObjectRole::kProgramFolder:
        return ownRights | kDeleteChild | kWriteData | kAppendData;
    case ObjectRole::kFolderAbove:
        return ownRights | kDeleteChild;
    case ObjectRole::kDriveRoot: // which cannot be deleted or renamed
        return kWriteDac | kWriteOwner | kDeleteChild;
    }
    return 0;
}

std::optional<UntrustedAccess> FindUntrustedAccess(const ObjectSecurity& security, std::uint32_t rights)
{
    if (!IsTrusted(security.owner))
        return UntrustedAccess{security.owner, true, rights};
    if (!security.hasAccessList)
        return UntrustedAccess{kEveryone, false, rights};
    // Windows takes the entries in order and each right from the first entry that names it for the
    // caller: a right denied before it is allowed stays denied. Denials for everyone, or for the very
    // account allowed, are sure to apply to that account; others are not counted.
    std::map<std::wstring, std::uint32_t> deniedSoFar;
    for (const AccessEntry& entry : security.entries) {
        if (entry.inheritOnly || MatchesNoOne(entry.sid))
            continue;
        const std::uint32_t mask = WithGenericRightsMapped(entry.mask) & rights;
        if (mask == 0)
            continue;
        if (entry.kind == AccessEntryKind::kDeny) {
            if (!entry.sid.empty())
                deniedSoFar[entry.sid] |= mask;
            continue;
        }
        if (entry.kind != AccessEntryKind::kAllow || IsTrusted(entry.sid) || entry.sid == kOwnerRights)
            continue; // OWNER RIGHTS: the owner, who is trusted by now
        std::uint32_t left = mask & ~deniedSoFar[kEveryone];
        if (!entry.sid.empty())
            left &= ~deniedSoFar[entry.sid];
        if (left != 0)
            return UntrustedAccess{entry.sid, false, left};
    }
    return std::nullopt;
}

std::optional<std::wstring> WhyChangeableByOthers(ISecurityLayer* layer, const std::wstring& folder,
                                                  const std::vector<std::wstring>& fileNames)
{
    if (IsNetworkPath(folder))
        return folder + L" is on a network drive";
    const std::optional<std::wstring> path = LocalFullPath(folder);
    if (!path)
        return L"who can change " + folder + L" cannot be told from its path";
    if (!layer)
        return L"who can change " + *path + L" cannot be read on this system";
    if (auto why = WhyObjectChangeable(*layer, *path, ObjectRole::kProgramFolder, false)) // a program in a drive's root too
        return why;
    const std::wstring prefix = path->back() == L'\\' ? *path : *path + L'\\';
    for (const std::wstring& name : fileNames)
        if (auto why = WhyObjectChangeable(*layer, prefix + name, ObjectRole::kProgramFile, true))
            return why;
    for (const std::wstring& above : FoldersAbove(*path)) {
        const ObjectRole role = above.size() == 3 ? ObjectRole::kDriveRoot : ObjectRole::kFolderAbove;
        if (auto why = WhyObjectChangeable(*layer, above, role, false))
            return why;
    }
    return std::nullopt;
}
