/*
 * Wraps Shell_NotifyIconW and ChangeWindowMessageFilterEx behind interfaces, with one process-wide
 * system instance each, and keeps the tray icon's wanted and added flags apart. Attach must come
 * first: until it supplies the shell, Retry reports failure and Remove returns false. Each call
 * builds a fresh record from the owner window, the icon and the fixed id.
 */
#include "app/tray_icon.h"

#include <cwchar>
#include <iterator>

namespace {

class CSystemTrayShell final : public ITrayShell {
public:
    bool NotifyIcon(DWORD message, NOTIFYICONDATAW& record) override
    {
        return Shell_NotifyIconW(message, &record) != FALSE;
    }
};

class CSystemWindowMessageFilter final : public IWindowMessageFilter {
public:
    bool Change(HWND window, UINT message, DWORD action) override
    {
        // Looked up by name so the program still starts where it is missing.
        using ChangeFilterFn = BOOL(WINAPI*)(HWND, UINT, DWORD, void*);
        const HMODULE user32 = GetModuleHandleW(L"user32.dll");
        const auto change = user32 ? reinterpret_cast<ChangeFilterFn>(
                                         reinterpret_cast<void*>(GetProcAddress(user32, "ChangeWindowMessageFilterEx")))
                                   : nullptr;
        // Without user32 or the export, the change reports false; the extended-result argument is
        // passed as null.
        return change && change(window, message, action, nullptr) != FALSE;
    }
};

} // namespace

ITrayShell& SystemTrayShell()
{
    static CSystemTrayShell shell;
    return shell;
}

void CTrayIcon::Attach(HWND owner, HICON icon, ITrayShell& shell)
{
    m_hOwner = owner;
    m_hIcon = icon;
    m_pShell = &shell;
}

NOTIFYICONDATAW CTrayIcon::Record() const
{
    NOTIFYICONDATAW record{};
    record.cbSize = sizeof record;
    record.hWnd = m_hOwner;
    record.uID = kIconId;
    record.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    record.uCallbackMessage = kCallbackMessage;
    record.hIcon = m_hIcon;
    // The record starts zeroed, so copying at most one character short of the buffer leaves the
    // tip terminated.
    std::wcsncpy(record.szTip, L"KX-DUNVALE", std::size(record.szTip) - 1);
    return record;
}

bool CTrayIcon::Add()
{
    m_bWanted = true;
    return Retry();
}

bool CTrayIcon::Remove()
{
    m_bWanted = false;
    // Added is cleared before the delete, whatever the shell answers.
    m_bAdded = false;
    NOTIFYICONDATAW record = Record();
    return m_pShell && m_pShell->NotifyIcon(NIM_DELETE, record);
}

bool CTrayIcon::OnTaskbarCreated()
{
    m_bAdded = false;
    return Retry();
}

bool CTrayIcon::Retry()
{
    // Nothing wanted, or already there: nothing is left to do, so true.
    if (!m_bWanted || m_bAdded)
        return true;
    if (!m_pShell)
        return false;
    NOTIFYICONDATAW record = Record();
    m_bAdded = m_pShell->NotifyIcon(NIM_ADD, record);
    if (!m_bAdded) {
        // The record is rebuilt because the shell call takes it by reference.
        record = Record();
        m_bAdded = m_pShell->NotifyIcon(NIM_MODIFY, record); // it is there after all
    }
    return m_bAdded;
}

IWindowMessageFilter& SystemWindowMessageFilter()
{
    static CSystemWindowMessageFilter filter;
    return filter;
}

bool AllowMessageFromLowerIntegrity(HWND window, UINT message, IWindowMessageFilter& filter)
{
    constexpr DWORD kAllow = 1; // MSGFLT_ALLOW
    return filter.Change(window, message, kAllow);
}
