/*
 * Turns the system's report on the machine-wide mutex into a verdict; a denied open decides first,
 * and an empty owner counts as another's.
 */
#include "app/machine_instance.h"

MachineInstance JudgeMachineInstance(const MachineMutexFound& found)
{
    if (found.openDenied)
        return MachineInstance::kTakenByOther; // a copy's mutex lets Administrators open it
    if (!found.existed)
        return MachineInstance::kFirst;
    const bool administrators = found.owner == L"S-1-5-32-544" || found.owner == L"S-1-5-18";
    return administrators ? MachineInstance::kAnotherCopy : MachineInstance::kTakenByOther;
}
