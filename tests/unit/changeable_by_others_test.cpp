// Who can change what an elevated program runs: the rule over one object's owner and access list, and
// the walk over the program's folder, its files and the folders above.
#include <gtest/gtest.h>

#include "fake_security_layer.h"
#include "security/changeable_by_others.h"

namespace {

using access_right::kAppendData;
using access_right::kDelete;
using access_right::kDeleteChild;
using access_right::kWriteData;

// Writes to attributes and extended attributes only. The folder case that pairs this mask with
// read-and-execute expects "nobody", so these bits alone do not count as a way to change what
// runs.
constexpr std::uint32_t kWriteAttributesAndEa = 0x00000110; // change no content

// Turns a finding into one string that a case can compare. No access gives "nobody". Otherwise it
// is the account's SID, with "owner " in front when the finding comes from the object's owner
// rather than from an entry.
std::string Describe(const std::optional<UntrustedAccess>& access)
{
    if (!access)
        return "nobody";
    // The SID is built from each wide character of the account text in turn. An entry whose
    // account could not be read leaves this empty, so that case expects "".
    std::string sid(access->sid.begin(), access->sid.end());
    return (access->isOwner ? "owner " : "") + sid;
}

// Every case starts from ProtectedObject, and the protected object's own entries find nobody. So
// each expected answer comes only from the owner or the entries the case adds, judged against the
// rights that count for the case's role.
TEST(ChangeableByOthers, TheEntriesThatLetSomeoneButAdministratorsChangeAnObject)
{
    // Narrowed the same way Describe narrows, so "owner " + user matches what the ownership cases
    // produce.
    const std::string user(sid::kSomeUser.begin(), sid::kSomeUser.end());
    struct Case {
        const char* what;
        ObjectSecurity security;
        ObjectRole role;
        std::string who;
    };
    // Replaces the owner (Administrators unless given) and inserts the extra entries at the front
    // of the list, ahead of the protected object's own. The deny-then-allow cases rely on this
    // order, because a deny only counts when it comes before the allow.
    auto with = [](std::vector<AccessEntry> more, std::wstring owner = sid::kAdministrators) {
        ObjectSecurity security = ProtectedObject();
        security.owner = std::move(owner);
        security.entries.insert(security.entries.begin(), more.begin(), more.end());
        return security;
    };
    // The role picks the rights that count. On the program's folder, writing data or appending
    // data lets someone add files or folders to what runs. On a folder above, those rights do not
    // count, but delete-child and delete do, because they let the path be renamed. The third Allow
    // argument (true) limits an entry to what the folder holds, so the object itself gets nothing
    // from it. A deny for Everyone before the allow blocks Users. A deny for another group does
    // not. A deny of writing still leaves deleting allowed.
    const Case cases[] = {
        {"Program Files' own folder: CREATOR OWNER and the generic rights only for what it holds", with({}),
         ObjectRole::kProgramFolder, "nobody"},
        {"owned by TrustedInstaller", with({}, sid::kTrustedInstaller), ObjectRole::kProgramFolder, "nobody"},
        {"owned by SYSTEM", with({}, sid::kSystem), ObjectRole::kProgramFile, "nobody"},
        {"owned by a user", UsersOwnObject(), ObjectRole::kProgramFile, "owner " + user},
        {"owned by a user who has no entry", with({}, sid::kSomeUser), ObjectRole::kFolderAbove, "owner " + user},
        {"explicit Modify for Authenticated Users", with({Allow(sid::kAuthenticatedUsers, mask::kModify)}),
         ObjectRole::kProgramFile, "S-1-5-11"},
        {"inherited Modify for Users", with({Allow(sid::kUsers, mask::kModify, false, true)}), ObjectRole::kFolderAbove,
         "S-1-5-32-545"},
        {"GENERIC_WRITE for Users on the object", with({Allow(sid::kUsers, mask::kGenericWrite)}),
         ObjectRole::kProgramFile, "S-1-5-32-545"},
        {"GENERIC_ALL for Everyone on the object", with({Allow(sid::kEveryone, mask::kGenericAll)}),
         ObjectRole::kFolderAbove, "S-1-1-0"},
        {"GENERIC_ALL for Users, only for what the folder holds", with({Allow(sid::kUsers, mask::kGenericAll, true)}),
         ObjectRole::kProgramFolder, "nobody"},
        {"CREATOR OWNER full control on the object itself matches no one",
         with({Allow(sid::kCreatorOwner, mask::kFullControl)}), ObjectRole::kProgramFolder, "nobody"},
        {"OWNER RIGHTS of a trusted owner", with({Allow(sid::kOwnerRights, mask::kFullControl)}),
         ObjectRole::kProgramFile, "nobody"},
        {"Everyone denied before Users are allowed",
         with({Deny(sid::kEveryone, mask::kModify), Allow(sid::kUsers, mask::kModify)}), ObjectRole::kProgramFile,
         "nobody"},
        {"Users denied before they are allowed", with({Deny(sid::kUsers, mask::kFullControl), Allow(sid::kUsers, mask::kModify)}),
         ObjectRole::kProgramFolder, "nobody"},
        {"a denial after the allowing entry comes too late",
         with({Allow(sid::kUsers, mask::kModify), Deny(sid::kUsers, mask::kFullControl)}), ObjectRole::kProgramFile,
         "S-1-5-32-545"},
        {"a denial for another group may miss some of the allowed", with({Deny(sid::kAuthenticatedUsers, mask::kModify),
                                                                          Allow(sid::kUsers, mask::kModify)}),
         ObjectRole::kProgramFile, "S-1-5-32-545"},
        {"writing denied, deleting still allowed",
         with({Deny(sid::kUsers, kWriteData | kAppendData), Allow(sid::kUsers, mask::kModify)}), ObjectRole::kProgramFile,
         "S-1-5-32-545"},
        {"attributes and extended attributes change nothing that runs",
         with({Allow(sid::kUsers, mask::kReadAndExecute | kWriteAttributesAndEa)}), ObjectRole::kProgramFolder, "nobody"},
        {"an entry whose account could not be read", with({Allow(L"", kWriteData)}), ObjectRole::kProgramFile, ""},
        {"an entry of an unknown kind grants nothing", with({{AccessEntryKind::kOther, false, false, mask::kFullControl,
                                                              sid::kUsers}}),
         ObjectRole::kProgramFile, "nobody"},
        {"a new file in the program's folder", with({Allow(sid::kUsers, kWriteData)}), ObjectRole::kProgramFolder,
         "S-1-5-32-545"},
        {"a new folder in the program's folder", with({Allow(sid::kUsers, kAppendData)}), ObjectRole::kProgramFolder,
         "S-1-5-32-545"},
        {"a new file in a folder above changes nothing on the path", with({Allow(sid::kUsers, kWriteData | kAppendData)}),
         ObjectRole::kFolderAbove, "nobody"},
        {"deleting what a folder above holds renames the path", with({Allow(sid::kUsers, kDeleteChild)}),
         ObjectRole::kFolderAbove, "S-1-5-32-545"},
        {"a folder above that can be renamed", with({Allow(sid::kUsers, kDelete)}), ObjectRole::kFolderAbove,
         "S-1-5-32-545"},
    };
    // The case's text is streamed after the check, so a failure names the row it came from.
    for (const Case& c : cases)
        EXPECT_EQ(Describe(FindUntrustedAccess(c.security, RightsThatChange(c.role))), c.who) << c.what;

    // With hasAccessList false, the expected answer is Everyone (S-1-1-0) with all rights, while
    // the owner stays the protected one.
    ObjectSecurity noList = ProtectedObject();
    noList.hasAccessList = false;
    EXPECT_EQ(Describe(FindUntrustedAccess(noList, RightsThatChange(ObjectRole::kProgramFile))), "S-1-1-0")
        << "no access list lets everyone do everything";
}

// D:\Apps\KX-DUNVALE.exe on a drive formatted by Windows: its root gives Authenticated Users Modify,
// passed on to what it holds (inheritedModify), or not when an installer cut the inheritance.
void AddSecondDrive(FakeSecurityLayer& layer, bool inheritedModify)
{
    // The root is owned by SYSTEM, so its owner is not what a finding reports. Only its explicit
    // Modify for Authenticated Users can matter. In the case with inheritance cut, the expected
    // result is that this entry flags neither the root nor the folder.
    ObjectSecurity root = ProtectedObject();
    root.owner = sid::kSystem;
    root.entries.push_back(Allow(sid::kAuthenticatedUsers, mask::kModify));
    layer.objects[L"D:\\"] = root;
    // One security description serves both D:\Apps and the executable in it. When inheritedModify
    // is set, it gets an inherited Modify entry (fourth argument true), and the expected reason
    // then names D:\Apps.
    ObjectSecurity below = ProtectedObject();
    if (inheritedModify)
        below.entries.push_back(Allow(sid::kAuthenticatedUsers, mask::kModify, false, true));
    layer.objects[L"D:\\Apps"] = below;
    layer.objects[L"D:\\Apps\\KX-DUNVALE.exe"] = below;
}

// Each case starts from a fresh layer holding the protected program under Program Files, applies
// its change, and expects either no reason (nullopt) or one sentence naming the first path found
// and why.
TEST(ChangeableByOthers, TheProgramItsFilesAndEveryFolderAboveAreLookedAt)
{
    // Files are given by name only. The reasons name them joined to the folder with a backslash,
    // as in C:\Program Files\KX-DUNVALE\cpuidsdk.dll.
    const std::wstring folder = L"C:\\Program Files\\KX-DUNVALE";
    const std::vector<std::wstring> files = {L"KX-DUNVALE.exe", L"cpuidsdk.dll"};
    struct Case {
        const char* what;
        std::function<void(FakeSecurityLayer&)> change;
        std::wstring folder;
        std::optional<std::wstring> why;
    };
    const Case cases[] = {
        {"installed into Program Files", [](FakeSecurityLayer&) {}, folder, std::nullopt},
        {"the same path given with a trailing backslash, a long-path prefix or slashes", [](FakeSecurityLayer&) {},
         L"\\\\?\\C:/Program Files/KX-DUNVALE\\", std::nullopt},
        {"a sensor library moved in from the user's Downloads keeps the user as owner",
         [](FakeSecurityLayer& layer) { layer.objects[L"C:\\Program Files\\KX-DUNVALE\\cpuidsdk.dll"] = UsersOwnObject(); },
         folder, L"C:\\Program Files\\KX-DUNVALE\\cpuidsdk.dll belongs to the account " + sid::kSomeUser},
        {"the executable replaceable by Users",
         [](FakeSecurityLayer& layer) {
             // Appended after the executable's existing entries. Nothing in the list denies Users
             // earlier, so this Modify is enough for the reason.
             layer.objects[L"C:\\Program Files\\KX-DUNVALE\\KX-DUNVALE.exe"].entries.push_back(Allow(sid::kUsers, mask::kModify));
         },
         folder, L"Users can change C:\\Program Files\\KX-DUNVALE\\KX-DUNVALE.exe"},
        {"the program's folder open to new files",
         [](FakeSecurityLayer& layer) {
             // Write-data alone on the program's folder is enough, matching the program-folder
             // rule in the first test.
             layer.objects[L"C:\\Program Files\\KX-DUNVALE"].entries.push_back(Allow(sid::kAuthenticatedUsers, kWriteData));
         },
         folder, L"Authenticated Users can change C:\\Program Files\\KX-DUNVALE"},
        {"unpacked into a folder the user made on C:",
         [](FakeSecurityLayer& layer) {
             // Only C:\Tools is untrusted here, and the folder and executable below it are
             // protected. Since the reason still names C:\Tools, folders above the program's
             // folder are walked too.
             layer.objects[L"C:\\Tools"] = UsersOwnObject();
             layer.objects[L"C:\\Tools\\KX-DUNVALE"] = ProtectedObject(); // even an installer's ACL here
             layer.objects[L"C:\\Tools\\KX-DUNVALE\\KX-DUNVALE.exe"] = ProtectedObject();
         },
         L"C:\\Tools\\KX-DUNVALE", L"C:\\Tools belongs to the account " + sid::kSomeUser},
        {"a second drive, whose root passes Modify for Authenticated Users on",
         [](FakeSecurityLayer& layer) { AddSecondDrive(layer, true); }, L"D:\\Apps",
         L"Authenticated Users can change D:\\Apps"},
        {"a folder on a second drive with the inheritance cut: the root's Modify changes neither it nor the root",
         [](FakeSecurityLayer& layer) { AddSecondDrive(layer, false); }, L"D:\\Apps", std::nullopt},
        {"a drive root that lets Users delete what it holds",
         [](FakeSecurityLayer& layer) { layer.objects[L"C:\\"].entries.push_back(Allow(sid::kUsers, kDeleteChild)); },
         folder, L"Users can change C:\\"},
        {"a folder whose access list cannot be read",
         [](FakeSecurityLayer& layer) { layer.objects[L"C:\\Program Files"].result = SecurityReadResult::kUnreadable; },
         folder, L"who can change C:\\Program Files cannot be read"},
        {"a drive mapped to a share",
         [](FakeSecurityLayer& layer) { layer.objects[L"C:\\Program Files\\KX-DUNVALE"].result = SecurityReadResult::kOnNetwork; },
         folder, L"C:\\Program Files\\KX-DUNVALE is on a network drive"},
        {"a share by its name", [](FakeSecurityLayer&) {}, L"\\\\server\\apps\\KX-DUNVALE",
         L"\\\\server\\apps\\KX-DUNVALE is on a network drive"},
        {"a share by its long name", [](FakeSecurityLayer&) {}, L"\\\\?\\UNC\\server\\apps",
         L"\\\\?\\UNC\\server\\apps is on a network drive"},
        {"a path with a step back", [](FakeSecurityLayer&) {}, L"C:\\Program Files\\..\\Tools",
         L"who can change C:\\Program Files\\..\\Tools cannot be told from its path"},
        {"a relative path", [](FakeSecurityLayer&) {}, L"KX-DUNVALE", L"who can change KX-DUNVALE cannot be told from its path"},
        {"a folder that is not there", [](FakeSecurityLayer&) {}, L"C:\\Program Files\\Gone",
         L"C:\\Program Files\\Gone is not there"},
    };
    // A new layer for each case, so one case's change never carries into the next.
    for (const Case& c : cases) {
        FakeSecurityLayer layer;
        layer.AddProtectedProgram();
        c.change(layer);
        EXPECT_EQ(WhyChangeableByOthers(&layer, c.folder, files), c.why) << c.what;
    }
    // Without a security layer, the answer is still a reason rather than nullopt, so a folder that
    // cannot be checked is never passed as protected.
    EXPECT_EQ(WhyChangeableByOthers(nullptr, folder, files),
              L"who can change C:\\Program Files\\KX-DUNVALE cannot be read on this system");
}

} // namespace
