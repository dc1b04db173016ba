#include "app/autostart.h"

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
    return {OpenMachineRunKey, OpenLogonTaskScheduler, [] { return UacOnFor(ReadEnableLuaValue()); }};
}

void SetAutoStart(const AutoStartSystem& system, const std::wstring& executablePath, std::uint8_t value)
{
    if (value != 0 && value != 1)
        return;
    {
        const std::unique_ptr<IRunKey> runKey = system.openRunKey();
        SetAutoStart(runKey.get(), executablePath, value);
    }
    if (value == 1) {
        AlignLogonTask(system, executablePath);
        return;
    }
    if (const std::unique_ptr<ILogonTaskScheduler> scheduler = system.openTaskScheduler())
        scheduler->Remove(kLogonTaskName);
}

void AlignLogonTask(const AutoStartSystem& system, const std::wstring& executablePath)
{
    const std::unique_ptr<ILogonTaskScheduler> scheduler = system.openTaskScheduler();
    if (!scheduler)
        return;
    if (system.isUacOn())
        scheduler->Register(kLogonTaskName, LogonTaskXml(executablePath));
    else
        scheduler->Remove(kLogonTaskName);
}
