// The tray icon's record and its add, remove and retry rules over a stand-in shell, and the message
// filter that lets the taskbar's re-creation reach an elevated window.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "app/tray_icon.h"
#include "ui/wnd.h"

namespace {

// A shell whose answers the test decides; it records every call and keeps the icon it has.
class FakeTrayShell final : public ITrayShell {
public:
    std::vector<std::string> calls;
    bool available = true;     // false: every call fails, as before the notification area exists
    bool addTimesOut = false;  // NIM_ADD adds the icon but reports a failure
    bool hasIcon = false;
    NOTIFYICONDATAW last{};

    bool NotifyIcon(DWORD message, NOTIFYICONDATAW& record) override
    {
        last = record;
        switch (message) {
        case NIM_ADD:
            calls.push_back("add");
            if (!available || hasIcon)
                return false;
            hasIcon = true;
            return !addTimesOut;
        case NIM_MODIFY: calls.push_back("modify"); return available && hasIcon;
        case NIM_DELETE:
            calls.push_back("delete");
            if (!available || !hasIcon)
                return false;
            hasIcon = false;
            return true;
        }
        return false;
    }
};

using Calls = std::vector<std::string>;

// A message filter that records what it is asked to let through.
class FakeWindowMessageFilter final : public IWindowMessageFilter {
public:
    struct Call {
        HWND window;
        UINT message;
        DWORD action;
    };
    std::vector<Call> calls;
    bool accepts = true;

    bool Change(HWND window, UINT message, DWORD action) override
    {
        calls.push_back({window, message, action});
        return accepts;
    }
};

TEST(TrayIcon, TheRecordNamesTheWindowTheIconTheCallbackAndTheTip)
{
    FakeTrayShell shell;
    CTrayIcon icon;
    const HWND owner = reinterpret_cast<HWND>(0x1234);
    const HICON picture = LoadIconW(nullptr, MAKEINTRESOURCEW(32512));
    icon.Attach(owner, picture, shell);
    ASSERT_TRUE(icon.Add());

    const NOTIFYICONDATAW& r = shell.last;
    EXPECT_EQ(r.cbSize, sizeof(void*) == 8 ? 976u : 956u);
    EXPECT_EQ(r.hWnd, owner);
    EXPECT_EQ(r.uID, 128u);
    EXPECT_EQ(r.uCallbackMessage, static_cast<UINT>(WM_USER + 0x40));
    EXPECT_EQ(r.uFlags, static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP));
    EXPECT_EQ(r.hIcon, picture);
    EXPECT_EQ(std::wstring(r.szTip), L"KX-DUNVALE");
}

TEST(TrayIcon, AFailedAddIsRetriedUntilTheIconIsThere)
{
    FakeTrayShell shell;
    shell.available = false; // at logon, before the notification area exists
    CTrayIcon icon;
    icon.Attach(nullptr, nullptr, shell);

    EXPECT_FALSE(icon.Add());
    EXPECT_TRUE(icon.IsWanted());
    EXPECT_FALSE(icon.IsAdded());
    EXPECT_FALSE(icon.Retry()) << "still no notification area";

    shell.available = true;
    EXPECT_TRUE(icon.Retry());
    EXPECT_TRUE(shell.hasIcon);
    shell.calls.clear();
    EXPECT_TRUE(icon.Retry()) << "nothing left to do";
    EXPECT_EQ(shell.calls, Calls{});
}

TEST(TrayIcon, AnIconThatIsAlreadyThereOrAddedDespiteATimeOutCountsAsAdded)
{
    struct Case {
        const char* name;
        bool alreadyThere;
        bool addTimesOut;
    };
    for (const Case& c : {Case{"restored by activation, then hidden again", true, false},
                          Case{"the shell timed out but added it", false, true}}) {
        FakeTrayShell shell;
        shell.hasIcon = c.alreadyThere;
        shell.addTimesOut = c.addTimesOut;
        CTrayIcon icon;
        icon.Attach(nullptr, nullptr, shell);
        EXPECT_TRUE(icon.Add()) << c.name;
        EXPECT_TRUE(icon.IsAdded()) << c.name;
        EXPECT_EQ(shell.calls, (Calls{"add", "modify"})) << c.name;
    }
}

TEST(TrayIcon, ANewTaskbarGetsTheWantedIconBackAndOnlyThat)
{
    FakeTrayShell shell;
    CTrayIcon icon;
    icon.Attach(nullptr, nullptr, shell);

    // Not wanted (the window is shown): a new taskbar adds nothing.
    EXPECT_TRUE(icon.OnTaskbarCreated());
    EXPECT_EQ(shell.calls, Calls{});

    // Wanted: Explorer restarted, the old icon went with it.
    ASSERT_TRUE(icon.Add());
    shell.hasIcon = false;
    EXPECT_TRUE(icon.OnTaskbarCreated());
    EXPECT_TRUE(shell.hasIcon);

    // Explorer not ready yet when it announces itself: the owner's retries add it later.
    shell.hasIcon = false;
    shell.available = false;
    EXPECT_FALSE(icon.OnTaskbarCreated());
    shell.available = true;
    EXPECT_TRUE(icon.Retry());
    EXPECT_TRUE(shell.hasIcon);

    // Removed: neither a retry nor a new taskbar brings it back.
    EXPECT_TRUE(icon.Remove());
    EXPECT_FALSE(icon.IsWanted());
    shell.calls.clear();
    EXPECT_TRUE(icon.Retry());
    EXPECT_TRUE(icon.OnTaskbarCreated());
    EXPECT_EQ(shell.calls, Calls{});
}

TEST(TrayIcon, TheTaskbarMessageIsAllowedThroughTheFilterOfTheWindowAsked)
{
    FakeWindowMessageFilter filter;
    const HWND owner = reinterpret_cast<HWND>(0x1234);
    const UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
    EXPECT_TRUE(AllowMessageFromLowerIntegrity(owner, taskbarCreated, filter));
    ASSERT_EQ(filter.calls.size(), 1u);
    EXPECT_EQ(filter.calls[0].window, owner);
    EXPECT_EQ(filter.calls[0].message, taskbarCreated);
    EXPECT_EQ(filter.calls[0].action, 1u) << "MSGFLT_ALLOW; 2 would keep the message out, 0 reset the filter";

    filter.accepts = false; // an older system without the filter, or a refusal
    EXPECT_FALSE(AllowMessageFromLowerIntegrity(owner, taskbarCreated, filter));
}

TEST(TrayIcon, TheSystemsWindowMessageFilterIsFoundAndTakesAWindowOfOurs)
{
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, L"tray owner", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0));
    EXPECT_TRUE(SystemWindowMessageFilter().Change(window.GetSafeHwnd(), RegisterWindowMessageW(L"TaskbarCreated"), 1));
    window.DestroyWindow();
}

} // namespace
