// The logon task. With UAC on, Windows does not start a program that asks for administrator rights
// from a Run value at logon; a Task Scheduler task run at the highest level does start it.
#pragma once

#include <memory>
#include <optional>
#include <string>

constexpr const wchar_t* kLogonTaskName = L"Zelvane";

// The task's definition in the Task Scheduler's XML: started at any user's logon, for the
// Administrators group at its highest run level, running the quoted executable path with no time
// limit, at normal priority, on battery as on mains, and late when the logon itself was missed.
std::wstring LogonTaskXml(const std::wstring& executablePath);
// The command of a task's definition (the first Exec action's, unescaped); nothing when there is none.
std::optional<std::wstring> LogonTaskCommand(const std::wstring& xml);

// The tasks in the root folder of the Task Scheduler, by name. Failures answer false, nothing more.
class ILogonTaskScheduler {
public:
    virtual ~ILogonTaskScheduler() = default;
    // Creates the task, or replaces the one of that name.
    virtual bool Register(const std::wstring& name, const std::wstring& xml) = 0;
    virtual bool Remove(const std::wstring& name) = 0;
    virtual bool Exists(const std::wstring& name) = 0;
    // The command the task of that name runs; nothing when there is no such task or it cannot be read
    // (Wine 8.0 keeps no command of a registered task).
    virtual std::optional<std::wstring> Command(const std::wstring& name) = 0;
};

// This machine's Task Scheduler, for use on the calling thread while the object lives; null when
// there is none or it cannot be reached.
std::unique_ptr<ILogonTaskScheduler> OpenLogonTaskScheduler();
