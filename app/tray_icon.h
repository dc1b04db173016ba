// The program's icon in the notification area. Whether the icon is wanted and whether the shell has
// it are kept apart: an add can fail (at logon before the notification area exists, or on a shell
// time-out), and a wanted icon is then added again, on a timer of the owner and whenever the
// taskbar is made anew.
#pragma once

#include <windows.h>

#include <shellapi.h>

// Shell_NotifyIconW, or a stand-in in tests.
class ITrayShell {
public:
    virtual ~ITrayShell() = default;
    virtual bool NotifyIcon(DWORD message, NOTIFYICONDATAW& record) = 0;
};
ITrayShell& SystemTrayShell();

class CTrayIcon {
public:
    static constexpr UINT kCallbackMessage = WM_USER + 0x40;
    static constexpr UINT kIconId = 128;
    // How often the owner retries an icon that could not be added.
    static constexpr UINT kRetryMs = 2000;

    void Attach(HWND owner, HICON icon, ITrayShell& shell = SystemTrayShell());
    // The icon is wanted: NIM_ADD unless the shell has it. An add that fails because the icon is
    // already there (a restore by activation leaves it), or that reports a failure although the
    // icon was added (a shell time-out), counts as added: NIM_MODIFY then succeeds. False while the
    // icon is not there: the owner retries.
    bool Add();
    // Not wanted any more: NIM_DELETE.
    bool Remove();
    // The taskbar was made anew (the shell restarted): the old icon is gone; a wanted one is added
    // again. False while it is not there.
    bool OnTaskbarCreated();
    // Adds a wanted icon that is not there yet. True when nothing is left to do.
    bool Retry();

    bool IsWanted() const { return m_bWanted; }
    bool IsAdded() const { return m_bAdded; }
    NOTIFYICONDATAW Record() const;

private:
    HWND m_hOwner = nullptr;
    HICON m_hIcon = nullptr;
    ITrayShell* m_pShell = nullptr;
    bool m_bWanted = false;
    bool m_bAdded = false;
};

// ChangeWindowMessageFilterEx (from Windows 7 on), or a stand-in in tests. False where the system
// has no such filter or refuses.
class IWindowMessageFilter {
public:
    virtual ~IWindowMessageFilter() = default;
    virtual bool Change(HWND window, UINT message, DWORD action) = 0;
};
IWindowMessageFilter& SystemWindowMessageFilter();

// Lets `message` reach `window` from processes of a lower integrity level (Explorer, when this
// program runs elevated, would otherwise never deliver "TaskbarCreated"). False where the system has
// no such filter or refuses.
bool AllowMessageFromLowerIntegrity(HWND window, UINT message,
                                    IWindowMessageFilter& filter = SystemWindowMessageFilter());
