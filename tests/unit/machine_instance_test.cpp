// One copy per machine: what the machine-wide mutex, as found, says about starting.
#include <gtest/gtest.h>

#include "app/machine_instance.h"

namespace {

TEST(MachineInstance, OnlyAMutexOfAdministratorsIsAnotherCopy)
{
    // Each found value reads, per the row texts, as: whether the mutex was there, whether opening
    // it was refused, and its owner's SID text (empty when unreadable).
    struct Case {
        const char* what;
        MachineMutexFound found;
        MachineInstance expected;
    };
    // Only a mutex that was absent and openable gives kFirst. An owner of Administrators or SYSTEM
    // gives kAnotherCopy. A user owner, an unreadable owner, or any refused open gives
    // kTakenByOther.
    const Case cases[] = {
        {"not there: this copy made it", {false, false, L""}, MachineInstance::kFirst},
        {"there, owned by Administrators: a copy in another session", {true, false, L"S-1-5-32-544"},
         MachineInstance::kAnotherCopy},
        {"there, owned by SYSTEM", {true, false, L"S-1-5-18"}, MachineInstance::kAnotherCopy},
        {"there, owned by a user: taken by a process without administrator rights",
         {true, false, L"S-1-5-21-1004336348-1177238915-682003330-1001"}, MachineInstance::kTakenByOther},
        {"there, owner unreadable", {true, false, L""}, MachineInstance::kTakenByOther},
        {"there, and administrators may not open it", {true, true, L""}, MachineInstance::kTakenByOther},
        {"could not be opened", {false, true, L""}, MachineInstance::kTakenByOther},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JudgeMachineInstance(c.found), c.expected) << c.what;
}

} // namespace
