// Who may do what to a file or folder, as its owner and access list say, in a form the rules can read
// on any system. Accounts are SIDs in their text form ("S-1-5-32-544"); rights are Windows' bits.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace access_right {
inline constexpr std::uint32_t kWriteData = 0x00000002;   // a file's content; a folder: add a file
inline constexpr std::uint32_t kAppendData = 0x00000004;  // a file's content; a folder: add a folder
inline constexpr std::uint32_t kDeleteChild = 0x00000040; // a folder: delete or rename what it holds
inline constexpr std::uint32_t kDelete = 0x00010000;      // delete or rename the object itself
inline constexpr std::uint32_t kWriteDac = 0x00040000;
inline constexpr std::uint32_t kWriteOwner = 0x00080000;
inline constexpr std::uint32_t kGenericAll = 0x10000000;
inline constexpr std::uint32_t kGenericWrite = 0x40000000;
// What the generic rights stand for on files and folders.
inline constexpr std::uint32_t kFileAllAccess = 0x001F01FF;
inline constexpr std::uint32_t kFileGenericWrite = 0x00120116;
} // namespace access_right

enum class AccessEntryKind {
    kAllow, // also a conditional allow: it may apply
    kDeny,
    kOther, // a conditional deny, an audit or an entry of a kind not known here: grants nothing for sure
};

struct AccessEntry {
    AccessEntryKind kind = AccessEntryKind::kOther;
    bool inheritOnly = false; // only passed on to what the folder holds; says nothing of the folder
    bool inherited = false;   // came from the folder above
    std::uint32_t mask = 0;
    std::wstring sid; // empty when the entry's account could not be read
};

enum class SecurityReadResult {
    kRead,
    kMissing,    // no such file or folder
    kUnreadable, // there, but its owner or access list could not be read
    kOnNetwork,  // on another machine, whose accounts are not this machine's
};

struct ObjectSecurity {
    SecurityReadResult result = SecurityReadResult::kUnreadable;
    std::wstring owner;
    bool hasAccessList = false; // an object without an access list lets everyone do everything
    std::vector<AccessEntry> entries; // in the list's order, which is the order Windows checks them in
};

class ISecurityLayer {
public:
    virtual ~ISecurityLayer() = default;
    // The owner and access list of a file or folder, by its full path.
    virtual ObjectSecurity Read(const std::wstring& path) = 0;
};

// This machine's file system; null where there are no access lists to read.
std::unique_ptr<ISecurityLayer> OpenMachineSecurityLayer();

// The SID of the account the process runs as (what a process of that account without
// administrator rights owns what it makes as); empty where there is none.
std::wstring ProcessUserSid();
