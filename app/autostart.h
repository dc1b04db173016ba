// Starting with Windows: the per-machine Run value and, where UAC is on, the logon task.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/logon_task.h"

constexpr const wchar_t* kAutoStartValueName = L"Zelvane";

class IRunKey {
public:
    virtual ~IRunKey() = default;
    virtual bool SetValue(const std::wstring& name, const std::wstring& data) = 0;
    virtual bool DeleteValue(const std::wstring& name) = 0;
};

// HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Run, opened or created; null when
// that fails (no administrator rights, or no registry at all).
std::unique_ptr<IRunKey> OpenMachineRunKey();

// The full path of the running executable, however long.
std::wstring RunningExecutablePath();

// The command the system runs at logon: the path in quotes, so a path with blanks cannot start
// another program.
std::wstring AutoStartCommand(const std::wstring& executablePath);

// 1 writes the value, 0 deletes it, anything else changes nothing. Failures are silent.
void SetAutoStart(IRunKey* runKey, const std::wstring& executablePath, std::uint8_t value);

// The DWORD EnableLUA under HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Policies\System
// (the machine's own view, also for a 32-bit program on 64-bit Windows); nothing when it is missing
// or not a DWORD.
std::optional<std::uint32_t> ReadEnableLuaValue();
// UAC is on unless EnableLUA is there and 0.
bool UacOnFor(std::optional<std::uint32_t> enableLua);

// What autostart reaches on the machine. Each opener gives a fresh object for one change (null
// when there is none to be had); isUacOn answers for the moment it is asked; whyChangeableByOthers
// tells why someone other than administrators can change the program at a path (nothing when only
// they can); tell writes a line on the debugger output.
struct AutoStartSystem {
    std::function<std::unique_ptr<IRunKey>()> openRunKey;
    std::function<std::unique_ptr<ILogonTaskScheduler>()> openTaskScheduler;
    std::function<bool()> isUacOn;
    std::function<std::optional<std::wstring>(const std::wstring& executablePath)> whyChangeableByOthers;
    std::function<void(const std::wstring& line)> tell;
};

// This machine's Run key, Task Scheduler, UAC setting, file system and debugger output.
AutoStartSystem MachineAutoStartSystem();

// Exactly one of the two starts the program at logon: with UAC on, Windows skips the Run value of a
// program that asks for administrator rights, so the logon task does it; with UAC off the Run value
// does, and the task must not exist or the program would start twice.
//
// The logon task starts the program elevated without asking anyone, so it is registered only for a
// program that nobody but administrators can change: from any other folder the task would run
// whatever a user put there with administrator rights.
//
// 1 writes the Run value and brings the task in line with UAC; 0 deletes the Run value and removes
// the task, whatever UAC says; anything else changes nothing. Failures are silent. Returns why the
// task was left out, as AlignLogonTask.
std::optional<std::wstring> SetAutoStart(const AutoStartSystem& system, const std::wstring& executablePath,
                                         std::uint8_t value);
// Where UAC is off, removes the task. Where it is on, registers the task for this executable path;
// but when others can change the program, registers none, removes one registered earlier for this
// path or one whose command cannot be read (one for another path is another copy's) and returns why. The Run value is left as it is.
std::optional<std::wstring> AlignLogonTask(const AutoStartSystem& system, const std::wstring& executablePath);
