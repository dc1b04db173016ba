// One copy per machine. The per-session mutex ("ZUD mutex") does not see a copy in another session
// (fast user switching, a second administrator's logon), and two copies would fight for the display's
// port. So the program also holds a mutex in the machine-wide namespace, owned by Administrators and
// open to Administrators and SYSTEM only. Its name is free for anyone to take first, though: one made
// by a process without administrator rights (its owner is not Administrators or SYSTEM, or it cannot
// even be opened) is no copy of the program and does not keep it from starting.
#pragma once

#include <memory>
#include <string>

constexpr const wchar_t* kMachineInstanceMutexName = L"Global\\KX-DUNVALE";

enum class MachineInstance {
    kFirst,       // this copy holds the machine's mutex
    kAnotherCopy, // a copy of the program holds it: end as a second copy does
    kTakenByOther // a process without administrator rights took the name first: start all the same
};

// What the system says of the mutex: whether it was there already, whether it could be opened at
// all, and (when it was there and opened) its owner's SID.
struct MachineMutexFound {
    bool existed = false;
    bool openDenied = false;
    std::wstring owner;
};

MachineInstance JudgeMachineInstance(const MachineMutexFound& found);

// The machine's mutex, held while the object lives.
class IMachineInstanceMutex {
public:
    virtual ~IMachineInstanceMutex() = default;
    virtual MachineInstance State() const = 0;
};

// Creates or opens kMachineInstanceMutexName (or `name`, for tests) and judges it.
std::unique_ptr<IMachineInstanceMutex> TakeMachineInstanceMutex(const wchar_t* name = kMachineInstanceMutexName);
