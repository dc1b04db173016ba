/*
 * Runs the program's main window. It starts collapsed and hidden behind a tray icon, and
 * OnInitDialog builds its paths, sensor source, buttons, settings and monitor page. OnInitDialog
 * then posts two messages that create the other pages and align the logon task once the queue
 * reaches them. WindowProc routes the tray callback, the activation and taskbar messages, and the
 * session and power events, while device and power changes go to the monitor page. The pages share
 * the sensor hub and the settings owner, and the worker is stopped before the hub is shut down.
 */
#include "app/main_dialog.h"

#include "hardware/builtin_source.h"

#include <dbt.h>

#include "res/resource.h"
#include "app/autostart.h"
#include "app/program_autostart.h"
#include "app/program_trust.h"
#include "controls/button_pictures.h"
#include "controls/picture_file.h"
#include "pages/info_page.h"
#include "pages/monitor_page.h"
#include "pages/tft_page.h"
#include "skin/background_painting.h"
#include "skin/window_shape.h"
#include "device/debug_output.h"
#include "ui/resource_module.h"
#include "settings/source_settings.h"
#include "ui/diagnostic_build.h"
#include "ui/resource_tally_report.h"
#include "ui/step_timer.h"
#include "ui/window_class.h"

namespace {

// Left clicks within this many pixels of the top of the client area move the window.
constexpr int kDragBandHeight = 36;

// The other programs the built-in source may ask, as the settings file's [SOURCES] section has them.
OtherProgramsWanted OtherProgramsOfSettings(const std::wstring& iniPath)
{
    // Lines the settings reader could not use are reported only on the debugger output.
    std::vector<std::wstring> unusable;
    const SourceSettings settings = ReadSourceSettings(*OpenProfileFile(iniPath), &unusable);
    for (const std::wstring& line : unusable)
        WriteDebugOutput(L"settings: " + line + L"\r\n");
    return {settings.hwinfo, settings.librehardwaremonitor, settings.librehardwaremonitorPort};
}
const GUID kUsbDeviceInterfaceClass = {0xA5DCBF10, 0x6530, 0x11D2, {0x90, 0x1F, 0x00, 0xC0, 0x4F, 0xB9, 0x51, 0xED}};
// GUID_DEVINTERFACE_COMPORT: its arrival comes once the COM port exists, which for a display plugged
// into a new USB port is after Windows has installed its driver.
const GUID kComPortInterfaceClass = {0x86E0D1E0, 0x8089, 0x11D0, {0x9C, 0xE4, 0x08, 0x00, 0x3E, 0x30, 0x1F, 0x73}};

// A pointer to member lets one table place every button and load its pictures in the loops of
// SetupButtons.
struct ButtonSetup {
    CButtonEx CCZelvaneDlg::*button;
    int x, y;
    const wchar_t* pictures; // base name of the three faces; null for a button without pictures
};

// In the order the pictures are loaded.
const ButtonSetup kButtons[] = {
    {&CCZelvaneDlg::m_btnSettings, 945, 20, L"Set"},     {&CCZelvaneDlg::m_btnClose, 1005, 20, L"Close"},
    {&CCZelvaneDlg::m_btnMinimize, 975, 20, L"Min"},     {&CCZelvaneDlg::m_btnMonitor, 35, 95, L"HD_Mon"},
    {&CCZelvaneDlg::m_btnInfo, 35, 185, L"HD_Info"},     {&CCZelvaneDlg::m_btnReconnect, 915, 20, nullptr},
    {&CCZelvaneDlg::m_btnTft, 35, 275, nullptr},
};

// Registered once per process; the shell sends this message when the taskbar is created again, and
// the tray icon is then added anew.
UINT TaskbarCreatedMessage()
{
    static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
    return message;
}

} // namespace

// Any process that registers the same string gets the same message number, so a message with this
// number can be posted to this window to bring it forward.
UINT ActivationMessage()
{
    static const UINT message = RegisterWindowMessageW(L"KX-DUNVALE.exe");
    return message;
}

CCZelvaneDlg::CCZelvaneDlg() : CDialog(IDD_MAIN)
{
    m_hIcon = LoadIconW(GetResourceModule(), MAKEINTRESOURCEW(IDR_MAINFRAME));
    RegisterDialogClass(L"KX-DUNVALE");
}

CCZelvaneDlg::~CCZelvaneDlg()
{
    // The monitor page first: it stops the worker, which reads the hub until then.
    ReleaseDevicesAndLibrary();
    m_pMonitorPage.reset();
    m_pInfoPage.reset();
    m_pTftPage.reset();
    m_pBackground.reset();
}

void CCZelvaneDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RECONNECT, m_btnReconnect);
    DDX_Control(pDX, IDC_CLOSE, m_btnClose);
    DDX_Control(pDX, IDC_MINIMIZE, m_btnMinimize);
    DDX_Control(pDX, IDC_SETTINGS, m_btnSettings);
    DDX_Control(pDX, IDC_MONITOR, m_btnMonitor);
    DDX_Control(pDX, IDC_INFO, m_btnInfo);
    DDX_Control(pDX, IDC_TFT, m_btnTft);
}

bool CCZelvaneDlg::PreTranslateMessage(MSG& msg)
{
    // Neither Enter nor Escape closes the window.
    if (msg.message == WM_KEYDOWN && (msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE))
        return true;
    return CDialog::PreTranslateMessage(msg);
}

BOOL CCZelvaneDlg::OnInitDialog()
{
    CStepTimer steps(L"start-up", kDiagnosticBuild);
    const CPictureCacheScope pictures; // the pages ask for the same pictures many times
    CDialog::OnInitDialog();
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));
    SetWindowPos(HWND_TOP, 0, 0, kWidth, kHeight, SWP_NOMOVE);

    // Collapsed and hidden, without a taskbar button, until the user asks for the window.
    MoveWindow(0, 0, 0, 0, true);
    // Swapping the app-window style for the tool-window style removes the taskbar button;
    // RestoreWindow swaps them back.
    ModifyStyleEx(WS_EX_APPWINDOW, WS_EX_TOOLWINDOW);
    ShowWindow(SW_HIDE);
    steps.Done(L"window");

    ShapeWindowFromPng(*this, IDB_MAIN_BACKGROUND, m_pBackground, m_Region);
    steps.Done(L"shape");

    // The paths come first: the trust check, the sensor library, the button pictures and the
    // settings file all use them.
    BuildPaths();
    if (const auto warning = SensorLibraryWarning(OpenMachineSecurityLayer().get(), m_strExecutablePath))
        WriteDebugOutput(*warning);
    steps.Done(L"who can change the program");
    m_Hub.LoadSensorSource(m_strAppFolder, kSensorLibraryFileName,
                           [this] { return OpenBuiltInMachine(OtherProgramsOfSettings(m_strIniPath)); });
    steps.Done(L"sensor library");
    RegisterDeviceWatch();
    SetupButtons();
    steps.Done(L"buttons");

    // The settings owner must exist before CreateMonitorPage, which reads its display options and
    // temperature unit.
    m_pSettings = std::make_unique<CSettingsOwner>(OpenProfileFile(m_strIniPath), ProgramAutoStartSystem(),
                                                   m_strExecutablePath);
    m_pSettings->LoadSettings();
    steps.Done(L"settings");
    CreateMonitorPage();
    steps.Done(L"monitor page");

    m_TrayIcon.Attach(GetSafeHwnd(), m_hIcon);
    AllowMessageFromLowerIntegrity(GetSafeHwnd(), TaskbarCreatedMessage());
    // If the icon cannot be added yet, the retry timer is started through KeepTrayIconTrying.
    HideToTray();
    steps.Done(L"tray icon");
    // Posted messages come before input and timers: the rest is done before the window can be asked
    // for and before the monitor page's worker starts.
    PostMessage(kFinishStartMessage, 0, 0);
    // Queued after kFinishStartMessage, so the pages exist before the logon task is brought in
    // line.
    PostMessage(kAlignAutoStartMessage, 0, 0);
    if constexpr (kDiagnosticBuild)
        SetTimer(kResourceTallyTimer, kResourceTallyReportMs);
    return TRUE;
}

void CCZelvaneDlg::ReleaseDevicesAndLibrary()
{
    // Without a monitor page there is no worker, so the hub is shut down normally; otherwise
    // Shutdown reports whether the worker ended.
    const bool workerEnded = !m_pMonitorPage || m_pMonitorPage->Shutdown();
    if (workerEnded)
        m_Hub.ShutDown();
    else
        m_Hub.Abandon(); // the worker may have died inside the library
}

void CCZelvaneDlg::BuildPaths()
{
    m_strExecutablePath = RunningExecutablePath();
    const std::size_t slash = m_strExecutablePath.find_last_of(L'\\');
    m_strAppFolder = slash == std::wstring::npos ? std::wstring() : m_strExecutablePath.substr(0, slash + 1);
    m_strSkinPath = m_strAppFolder + L"Resources\\";
    m_strIniPath = m_strAppFolder + kSettingsFileName;
}

void CCZelvaneDlg::RegisterDeviceWatch()
{
    // The registrations last as long as the window.
    for (const GUID& interfaceClass : {kUsbDeviceInterfaceClass, kComPortInterfaceClass}) {
        DEV_BROADCAST_DEVICEINTERFACE_W filter{};
        filter.dbcc_size = sizeof filter;
        filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
        filter.dbcc_classguid = interfaceClass;
        RegisterDeviceNotificationW(GetSafeHwnd(), &filter, DEVICE_NOTIFY_WINDOW_HANDLE);
    }
}

void CCZelvaneDlg::SetupButtons()
{
    // Every button is placed first; pictures are loaded in a second pass, in table order, only
    // where a base name is given.
    for (const ButtonSetup& setup : kButtons) {
        CButtonEx& button = this->*setup.button;
        button.m_nPosX = setup.x;
        button.m_nPosY = setup.y;
    }
    // The monitor button starts selected, matching the monitor page that CreateMonitorPage shows.
    m_btnMonitor.m_bSelected = 1;
    m_btnMonitor.Invalidate();
    for (const ButtonSetup& setup : kButtons) {
        if (!setup.pictures)
            continue;
        (this->*setup.button).LoadImages(ButtonPicturesFromBase(m_strSkinPath, setup.pictures));
    }
    // Neither the reconnect command nor the display page is offered in this window.
    m_btnReconnect.ShowWindow(SW_HIDE);
    m_btnTft.ShowWindow(SW_HIDE);
}

void CCZelvaneDlg::PlaceInContentArea(CWnd& page)
{
    page.MoveWindow(kContentArea.left, kContentArea.top, kContentArea.right - kContentArea.left,
                    kContentArea.bottom - kContentArea.top, true);
}

void CCZelvaneDlg::CreateMonitorPage()
{
    // Reads m_pSettings, so it may run only after the settings owner has been created and loaded.
    m_pMonitorPage = std::make_unique<CHDMonDlg>(this);
    m_pMonitorPage->BindHub(&m_Hub, m_strSkinPath);
    m_pMonitorPage->SetTftOptions(m_pSettings->m_TftOptions);
    m_pMonitorPage->SetTemperatureUnit(m_pSettings->m_nTempUnit);
    PlaceInContentArea(*m_pMonitorPage);
    m_pMonitorPage->ShowWindow(SW_SHOW);
    m_pSettings->AddTemperatureUnitListener(m_pMonitorPage.get()); // a new unit reaches it first
}

// Until this runs, the information and display pages are null, and ShowPage skips them.
void CCZelvaneDlg::FinishStart()
{
    CStepTimer steps(L"after the tray icon", kDiagnosticBuild);
    const CPictureCacheScope pictures;
    m_Hub.CollectInventory();
    steps.Done(L"inventory");

    m_pInfoPage = std::make_unique<CHDInfoDlg>(this);
    m_pInfoPage->BindHub(&m_Hub, m_strSkinPath);
    PlaceInContentArea(*m_pInfoPage);
    m_pInfoPage->ShowWindow(SW_HIDE);
    steps.Done(L"information page");

    m_pTftPage = std::make_unique<CTftDlg>(this, *this);
    m_pTftPage->SetOptions(m_strSkinPath, m_strIniPath, m_pSettings->m_nTempUnit, m_pSettings->m_TftOptions);
    PlaceInContentArea(*m_pTftPage);
    m_pTftPage->ShowWindow(SW_HIDE);
    m_pSettings->AddTemperatureUnitListener(m_pTftPage.get());
    steps.Done(L"display page");
}

void CCZelvaneDlg::ApplySetting(int which, std::uint8_t value)
{
    // Before the settings owner exists, the value is dropped.
    if (m_pSettings)
        m_pSettings->ApplySetting(which, value);
}

void CCZelvaneDlg::SetTftOptions(const TftOptions& options)
{
    if (m_pMonitorPage)
        m_pMonitorPage->SetTftOptions(options);
}

void CCZelvaneDlg::OpenSettingsPopup()
{
    if (!m_pSettings)
        return;
    const RECT button = m_btnSettings.GetWindowRect();
    // The popup sits below the settings button with the left edges aligned: a button whose lower
    // left corner is at (100, 60) gives the rectangle from (100, 60) to (100 + kWidth, 60 +
    // kHeight) of CSettingDlg.
    const RECT place = {button.left, button.bottom, button.left + CSettingDlg::kWidth,
                        button.bottom + CSettingDlg::kHeight};
    CSettingDlg popup(this, *this, place, button);
    popup.SetState(m_strSkinPath, m_pSettings->m_nTempUnit, m_pSettings->m_bAutoStart);
    // DoModal returns only once the popup closes, so the popup can live on this stack frame.
    popup.DoModal();
}

LRESULT CCZelvaneDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == CTrayIcon::kCallbackMessage) {
        OnTrayNotify(lParam);
        return 0;
    }
    // The activation and taskbar messages are registered at run time, so they cannot be switch
    // cases and are compared first.
    if (message == ActivationMessage()) {
        OnActivate();
        return 0;
    }
    if (message == TaskbarCreatedMessage()) {
        KeepTrayIconTrying(m_TrayIcon.OnTaskbarCreated());
        return 0;
    }
    switch (message) {
    case kFinishStartMessage: FinishStart(); return 0;
    case kAlignAutoStartMessage:
        // The logon task is aligned only once the settings owner exists.
        if (m_pSettings)
            m_pSettings->BringLogonTaskInLine();
        return 0;
    case WM_QUERYENDSESSION: return TRUE; // never holds a logoff up
    case WM_ENDSESSION:
        // A false wParam means the session is not ending after all, and the window stays.
        if (wParam)
            OnEndSession();
        return 0;
    // TRUE grants any power request that asks for an answer.
    case WM_POWERBROADCAST: OnPowerBroadcast(wParam); return TRUE;
    default: return CDialog::WindowProc(message, wParam, lParam);
    }
}

void CCZelvaneDlg::OnEndSession()
{
    ReleaseDevicesAndLibrary();
    EndDialog(IDOK);
}

void CCZelvaneDlg::OnPowerBroadcast(WPARAM event)
{
    if (!m_pMonitorPage)
        return;
    switch (event) {
    case PBT_APMSUSPEND: m_pMonitorPage->Suspend(); return;
    case PBT_APMRESUMEAUTOMATIC:
    case PBT_APMRESUMESUSPEND: m_pMonitorPage->Resume(); return; // the page acts on the first of the two
    }
}

void CCZelvaneDlg::OnTimer(UINT_PTR id)
{
    // The retry timer stops once Retry reports the icon added; every timer id is also passed on to
    // the base class.
    if (id == kTrayRetryTimer && m_TrayIcon.Retry())
        KillTimer(kTrayRetryTimer);
    if (kDiagnosticBuild && id == kResourceTallyTimer)
        WriteDebugOutput(ResourceTallyLine());
    CDialog::OnTimer(id);
}

// Calling SetTimer again with the same id only restarts that one timer, so repeated failures never
// stack timers.
void CCZelvaneDlg::KeepTrayIconTrying(bool added)
{
    if (added)
        KillTimer(kTrayRetryTimer);
    else
        SetTimer(kTrayRetryTimer, CTrayIcon::kRetryMs);
}

void CCZelvaneDlg::OnPaint()
{
    if (!IsIconic(GetSafeHwnd())) {
        CDialog::OnPaint();
        return;
    }
    PAINTSTRUCT paint;
    HDC hDC = BeginPaint(GetSafeHwnd(), &paint);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(hDC), 0);
    const RECT client = GetClientRect();
    // Centres the icon: with a client area 36 wide and a 32-pixel icon, x is (36 − 32 + 1) / 2 =
    // 2.
    const int x = (client.right - client.left - GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (client.bottom - client.top - GetSystemMetrics(SM_CYICON) + 1) / 2;
    DrawIcon(hDC, x, y, m_hIcon);
    EndPaint(GetSafeHwnd(), &paint);
}

BOOL CCZelvaneDlg::OnEraseBkgnd(HDC)
{
    PaintBackground(GetSafeHwnd(), m_pBackground.get());
    // TRUE tells Windows that the background is painted, so it does not erase it again.
    return TRUE;
}

HCURSOR CCZelvaneDlg::OnQueryDragIcon()
{
    return m_hIcon;
}

bool CCZelvaneDlg::OnCommand(UINT id, UINT notifyCode, HWND control)
{
    // Only clicks from a button control are handled here; menu and accelerator commands, which
    // have no control, go to the base class.
    if (notifyCode != BN_CLICKED || !control)
        return CDialog::OnCommand(id, notifyCode, control);
    switch (id) {
    case IDC_RECONNECT: ReconnectDisplay(); return true;
    case IDC_CLOSE: OnOK(); return true;
    case IDC_MINIMIZE: HideToTray(); return true;
    case IDC_SETTINGS: OpenSettingsPopup(); return true;
    case IDC_MONITOR:
    case IDC_INFO:
    case IDC_TFT: ShowPage(id); return true;
    default: return CDialog::OnCommand(id, notifyCode, control);
    }
}

void CCZelvaneDlg::ReconnectDisplay()
{
    if (m_pMonitorPage)
        m_pMonitorPage->Rediscover();
}

void CCZelvaneDlg::ShowPage(UINT buttonId)
{
    // Locking the window's updates keeps the switch from showing two pages, or none, in between.
    LockWindowUpdate();
    // The two other pages are hidden before the chosen one shows.
    CWnd* const pages[] = {m_pMonitorPage.get(), m_pInfoPage.get(), m_pTftPage.get()};
    const UINT pageButtons[] = {IDC_MONITOR, IDC_INFO, IDC_TFT};
    for (std::size_t i = 0; i < std::size(pages); ++i)
        if (pages[i] && pageButtons[i] != buttonId)
            pages[i]->ShowWindow(SW_HIDE);
    for (std::size_t i = 0; i < std::size(pages); ++i)
        if (pages[i] && pageButtons[i] == buttonId)
            pages[i]->ShowWindow(SW_SHOW);
    // Each page button's selection is set from the chosen id, so only the chosen one of the three
    // is marked.
    m_btnInfo.m_bSelected = buttonId == IDC_INFO;
    m_btnInfo.Invalidate();
    m_btnMonitor.m_bSelected = buttonId == IDC_MONITOR;
    m_btnMonitor.Invalidate();
    m_btnTft.m_bSelected = buttonId == IDC_TFT;
    m_btnTft.Invalidate();
    UnlockWindowUpdate();
}

BOOL CCZelvaneDlg::OnDeviceChange(UINT event, DWORD_PTR data)
{
    if (m_pMonitorPage)
        m_pMonitorPage->SendMessage(WM_DEVICECHANGE, event, static_cast<LPARAM>(data));
    return TRUE; // never refuses a removal request
}

void CCZelvaneDlg::OnLButtonDown(UINT flags, POINT point)
{
    RECT band = GetClientRect();
    band.bottom = kDragBandHeight;
    if (PtInRect(&band, point))
        SendMessage(WM_SYSCOMMAND, SC_MOVE | HTCAPTION, 0);
    CDialog::OnLButtonDown(flags, point);
}

void CCZelvaneDlg::OnDestroy()
{
    // The icon goes with the program.
    KillTimer(kTrayRetryTimer);
    if (m_TrayIcon.IsAdded())
        m_TrayIcon.Remove();
    CDialog::OnDestroy();
}

void CCZelvaneDlg::HideToTray()
{
    // The result of Add decides whether the retry timer runs; the window hides either way.
    KeepTrayIconTrying(m_TrayIcon.Add());
    ShowWindow(SW_HIDE);
}

void CCZelvaneDlg::RemoveTrayIcon()
{
    KillTimer(kTrayRetryTimer);
    m_TrayIcon.Remove();
}

void CCZelvaneDlg::RestoreWindow()
{
    // The window is centred on the primary screen at its full size.
    const int x = (GetSystemMetrics(SM_CXSCREEN) - kWidth) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - kHeight) / 2;
    MoveWindow(x, y, kWidth, kHeight, true);
    ModifyStyleEx(WS_EX_TOOLWINDOW, WS_EX_APPWINDOW);
    ShowWindow(SW_SHOW);
}

void CCZelvaneDlg::OnTrayNotify(LPARAM mouseEvent)
{
    // Only a double click restores the window, and the icon is removed only after the window is
    // showing.
    if (static_cast<UINT>(mouseEvent) != WM_LBUTTONDBLCLK)
        return;
    RestoreWindow();
    RemoveTrayIcon();
}

void CCZelvaneDlg::OnActivate()
{
    // Unlike a tray double click, this leaves the tray icon in place; the window is then shown
    // without activation and brought to the foreground.
    RestoreWindow();
    ShowWindow(SW_SHOWNA);
    SetForegroundWindow(GetSafeHwnd());
}
