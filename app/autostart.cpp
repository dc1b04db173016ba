/*
 * Keeps the program's start at logon in one of two places, a Run value or a logon task, through
 * the openers and checks gathered in an AutoStartSystem. SetAutoStart writes or deletes the Run
 * value first and then leaves the task to AlignLogonTask. AlignLogonTask chooses between removing
 * and registering the task from the UAC answer and from who can change the executable. Each opener
 * is called for one change, and its object is released when that call returns.
 */
#include "app/autostart.h"

#include <algorithm>
#include <cwctype>

#include "app/program_trust.h"
#include "device/debug_output.h"

namespace {

// Windows compares paths without regard to case; the quotes around a path are no part of it.
bool SameCommand(std::wstring a, std::wstring b)
{
    // Only one pair of enclosing quotes is taken off each side, and a lone quote character is
    // kept, since stripping needs at least two characters.
    for (std::wstring* command : {&a, &b})
        if (command->size() >= 2 && command->front() == L'"' && command->back() == L'"')
            *command = command->substr(1, command->size() - 2);
    // The sizes must match before the characters are compared one to one: the quoted C:\App\a.exe
    // and the unquoted c:\app\A.EXE compare equal.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
               return std::towlower(static_cast<wint_t>(x)) == std::towlower(static_cast<wint_t>(y));
           });
}

} // namespace

std::wstring AutoStartCommand(const std::wstring& executablePath)
{
    return L"\"" + executablePath + L"\"";
}

void SetAutoStart(IRunKey* runKey, const std::wstring& executablePath, std::uint8_t value)
{
    if (!runKey)
        return;
    if (value == 1)
        runKey->SetValue(kAutoStartValueName, AutoStartCommand(executablePath));
    else if (value == 0)
        runKey->DeleteValue(kAutoStartValueName);
}

bool UacOnFor(std::optional<std::uint32_t> enableLua)
{
    return !enableLua || *enableLua != 0;
}

AutoStartSystem MachineAutoStartSystem()
{
    return {
        OpenMachineRunKey,
        OpenLogonTaskScheduler,
        [] { return UacOnFor(ReadEnableLuaValue()); },
        [](const std::wstring& executablePath) {
            // The security layer lives only for this one query and is released when the lambda
            // returns.
            const std::unique_ptr<ISecurityLayer> layer = OpenMachineSecurityLayer();
            return WhyProgramChangeableByOthers(layer.get(), executablePath);
        },
        WriteDebugOutput,
    };
}

std::optional<std::wstring> SetAutoStart(const AutoStartSystem& system, const std::wstring& executablePath,
                                         std::uint8_t value)
{
    if (value != 0 && value != 1)
        return std::nullopt;
    {
        // The inner block closes the Run key before the task scheduler is opened.
        const std::unique_ptr<IRunKey> runKey = system.openRunKey();
        SetAutoStart(runKey.get(), executablePath, value);
    }
    if (value == 1)
        return AlignLogonTask(system, executablePath);
    // Removal for 0 does not ask about UAC, and a missing scheduler just skips it.
    if (const std::unique_ptr<ILogonTaskScheduler> scheduler = system.openTaskScheduler())
        scheduler->Remove(kLogonTaskName);
    return std::nullopt;
}

std::optional<std::wstring> AlignLogonTask(const AutoStartSystem& system, const std::wstring& executablePath)
{
    const std::unique_ptr<ILogonTaskScheduler> scheduler = system.openTaskScheduler();
    if (!scheduler)
        return std::nullopt;
    if (!system.isUacOn()) {
        scheduler->Remove(kLogonTaskName);
        return std::nullopt;
    }
    if (std::optional<std::wstring> why = system.whyChangeableByOthers(executablePath)) {
        // A task whose command cannot be read may be this program's, so it goes too; another copy
        // that is safe puts its own back at its next start.
        const std::optional<std::wstring> command = scheduler->Command(kLogonTaskName);
        if (!command || SameCommand(*command, AutoStartCommand(executablePath)))
            scheduler->Remove(kLogonTaskName);
        return why;
    }
    scheduler->Register(kLogonTaskName, LogonTaskXml(executablePath));
    return std::nullopt;
}
