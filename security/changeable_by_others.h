// Can anyone but Administrators, SYSTEM and TrustedInstaller change what an elevated program runs?
// What counts: the program's folder (a new file, a new folder, a rename or a delete in it), the
// program's files in it, and every folder above, since a folder that can be renamed or deleted can be
// replaced by another one holding other files. The owner of an object can always rewrite its access
// list, so an owner other than those three counts as well.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "security/object_security.h"

enum class ObjectRole { kProgramFile, kProgramFolder, kFolderAbove, kDriveRoot };

// The rights that change an object in that role.
std::uint32_t RightsThatChange(ObjectRole role);

struct UntrustedAccess {
    std::wstring sid;
    bool isOwner = false;
    std::uint32_t rights = 0; // of the rights asked about, those the account has for sure
};

// The first account other than the three that has one of `rights` on the object, as its owner or
// through an entry that applies to the object itself; nothing when there is none.
std::optional<UntrustedAccess> FindUntrustedAccess(const ObjectSecurity& security, std::uint32_t rights);

// Why someone other than administrators can change the program in `folder` (a full path) or one of
// the files named in it; nothing when only administrators can. A file that is not there is skipped
// (adding it is a change of the folder); whatever cannot be read counts as changeable. The answer is
// a phrase for a message ("the account S-1-5-21-... can change C:\Tools").
std::optional<std::wstring> WhyChangeableByOthers(ISecurityLayer* layer, const std::wstring& folder,
                                                  const std::vector<std::wstring>& fileNames);
