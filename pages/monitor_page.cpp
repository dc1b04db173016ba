/*
 * Builds the monitor page and owns the display link and its thread. Construction creates the link,
 * then the thread that uses it. BindHub lays out the controls and starts that thread. Once a hub
 * is bound, the start timer creates the worker; it gives the worker the page's bars, labels and
 * gauges, and a callback that reads the page's current inputs. Shutdown stops the worker and the
 * link's thread once and caches the result. The timer, device, sleep and resume paths check that
 * cached result so nothing starts again.
 */
#include "pages/monitor_page.h"

#include "controls/font_fallback.h"
#include "res/resource.h"

namespace {

constexpr LabelStyle kLabelStyle = {kSkinFontFamily, 11.0f, 0xFFFFFFFF}; // opaque white
constexpr int kLabelWidth = 90;
constexpr int kLabelHeight = 25;

// Index i of each ID table binds to the control at index i, which OnTimer hands on at the same
// index, so this order must match the one RunMonitorCycle expects.
constexpr UINT kBarIds[8] = {IDC_BAR_CPU_LOAD, IDC_BAR_CPU_CLOCK, IDC_BAR_CPU_FAN, IDC_BAR_CPU_POWER,
                             IDC_BAR_GPU_LOAD, IDC_BAR_GPU_CLOCK, IDC_BAR_GPU_FAN, IDC_BAR_GPU_POWER};
constexpr UINT kLabelIds[8] = {IDC_LABEL_CPU_LOAD, IDC_LABEL_CPU_CLOCK, IDC_LABEL_CPU_FAN, IDC_LABEL_CPU_POWER,
                               IDC_LABEL_GPU_LOAD, IDC_LABEL_GPU_CLOCK, IDC_LABEL_GPU_FAN, IDC_LABEL_GPU_POWER};
constexpr UINT kGaugeIds[2] = {IDC_GAUGE_CPU, IDC_GAUGE_GPU};

struct Place {
    int x, y;
};
// Load, clock, fan and power of the CPU, then of the GPU.
constexpr Place kBarPlaces[8] = {{25, 230}, {25, 275}, {25, 320}, {25, 365}, {425, 230}, {425, 275}, {425, 320}, {425, 365}};
// Top of each bar's range, whose bottom is 0; the load bars run 0 to 100.
constexpr int kBarMaximum[8] = {100, 5000, 5000, 1000, 100, 5000, 5000, 1000};
constexpr Place kLabelPlaces[8] = {{200, 244}, {200, 290}, {200, 335}, {200, 383}, {600, 244}, {600, 290}, {600, 335}, {600, 383}};
constexpr Place kGaugePlaces[2] = {{70, 18}, {470, 18}};

} // namespace

// m_pLink is declared before m_pLinkThread, so it is built first and the thread can take a
// reference to it.
CHDMonDlg::CHDMonDlg(CWnd* parent, std::unique_ptr<ISerialPortLayer> serialLayer, std::unique_ptr<IHidLayer> hidLayer,
                     CDisplayLinkThread::Timing linkTiming)
    : m_pLink(std::make_unique<CDisplayLink>(std::move(serialLayer), std::move(hidLayer))),
      m_pLinkThread(std::make_unique<CDisplayLinkThread>(*m_pLink, std::move(linkTiming)))
{
    CreatePage(IDD_MONITOR, IDB_MONITOR_BACKGROUND, parent);
}

CHDMonDlg::~CHDMonDlg()
{
    Shutdown();
    if (m_bLinkAbandoned) {
        // Its thread is still inside a device call that ignored its cancellation, or the worker died
        // where it might have held the thread's lock: the link and its thread die with the process.
        static_cast<void>(m_pLinkThread.release());
        static_cast<void>(m_pLink.release());
    }
    // When Shutdown waited for the worker, the worker's destructor does not wait again.
    m_pWorkerThread.reset();
    DestroyWindow();
}

bool CHDMonDlg::Shutdown()
{
    if (m_bShutdownResult)
        return *m_bShutdownResult;
    // The worker is woken first, so it ends while the link goes dark. The link's thread sends the
    // Blank frame and ends; nothing the worker hands over later goes out.
    StopMonitorWorker();
    const bool linkEnded = m_pLinkThread->Stop();
    // With no worker ever started there is nothing to wait for, so the result is true.
    const bool ended = !m_pWorkerThread || m_pWorkerThread->WaitForStop(CMonitorWorker::kStopWaitMs);
    // A worker stopped by force may have died handing readings over, holding the link thread's lock.
    m_bLinkAbandoned = !linkEnded || !ended;
    m_bShutdownResult = ended;
    return ended;
}

void CHDMonDlg::Suspend()
{
    if (m_bShutdownResult || m_bSuspended)
        return;
    m_bSuspended = true;
    m_pLinkThread->Suspend();
}

bool CHDMonDlg::Resume()
{
    // Returns false unless a Suspend came first, so a second resume notice for the same sleep
    // starts nothing.
    if (m_bShutdownResult || !m_bSuspended)
        return false;
    m_bSuspended = false;
    m_pLinkThread->Resume();
    return true;
}

void CHDMonDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (std::size_t i = 0; i < m_Bars.size(); ++i)
        DDX_Control(pDX, kBarIds[i], m_Bars[i]);
    for (std::size_t i = 0; i < m_Labels.size(); ++i)
        DDX_Control(pDX, kLabelIds[i], m_Labels[i]);
    for (std::size_t i = 0; i < m_Gauges.size(); ++i)
        DDX_Control(pDX, kGaugeIds[i], m_Gauges[i]);
}

BOOL CHDMonDlg::OnInitDialog()
{
    CSkinnedPage::OnInitDialog();
    // The timer repeats every kStartDelayMs (2000 ms) until OnTimer starts the worker, so a hub
    // bound after the first tick is picked up at a later one.
    SetTimer(kStartTimer, kStartDelayMs);
    return TRUE;
}

void CHDMonDlg::BindHub(CSensorHub* hub, const std::wstring& skinPath)
{
    m_pHub = hub;
    // LayoutControls builds the image paths from the skin path, so the path must be stored first.
    m_strSkinPath = skinPath;
    LayoutControls();
    m_pLinkThread->Start();
}

void CHDMonDlg::SetTemperatureUnit(std::uint8_t unit)
{
    m_nTempUnit = unit;
    if (m_pLink)
        m_pLink->SetTempUnit(unit); // an atomic of the rotation: no device is touched
}

void CHDMonDlg::LayoutControls()
{
    for (std::size_t i = 0; i < m_Bars.size(); ++i) {
        CSliderEx& bar = m_Bars[i];
        bar.m_nPosX = kBarPlaces[i].x;
        bar.m_nPosY = kBarPlaces[i].y;
        bar.m_nMin = 0;
        bar.m_nMax = kBarMaximum[i];
        bar.LoadImages(m_strSkinPath + L"Slider.png", m_strSkinPath + L"Slider_H.png");
    }
    for (std::size_t i = 0; i < m_Labels.size(); ++i) {
        m_Labels[i].Arrange(kLabelStyle, kLabelPlaces[i].x, kLabelPlaces[i].y, kLabelWidth, kLabelHeight);
    }
    for (std::size_t i = 0; i < m_Gauges.size(); ++i) {
        CStaticProgress& gauge = m_Gauges[i];
        gauge.SetFonts(kSkinFontFamily);
        gauge.m_nPosX = kGaugePlaces[i].x;
        gauge.m_nPosY = kGaugePlaces[i].y;
        gauge.LoadBackground(m_strSkinPath + L"Progress.png");
    }
}

MonitorCycleInputs CHDMonDlg::WorkerInputs() const
{
    // The worker calls this at the start of each cycle, so a new hub or temperature unit takes
    // effect at the next cycle; the run flag handed over is the process-wide g_bMonitorRun.
    return {m_pHub.load(), m_pLink->SerialReady(), m_nTempUnit.load(), &g_bMonitorRun};
}

void CHDMonDlg::OnTimer(UINT_PTR id)
{
    if (id == kStartTimer && m_pHub.load() && !m_pWorkerThread && !m_bShutdownResult) {
        MonitorControls controls;
        for (std::size_t i = 0; i < 8; ++i) {
            controls.bars[i] = &m_Bars[i];
            controls.labels[i] = &m_Labels[i];
        }
        controls.gauges = {&m_Gauges[0], &m_Gauges[1]};
        // The callback captures this; the destructor runs Shutdown before it resets the worker.
        m_pWorkerThread = std::make_unique<CMonitorWorker>([this] { return WorkerInputs(); }, controls, *m_pLinkThread);
        m_pWorkerThread->Start();
        // Killed only once a worker exists, so each page makes at most one worker.
        KillTimer(kStartTimer);
    }
    CDialog::OnTimer(id);
}

BOOL CHDMonDlg::OnDeviceChange(UINT event, DWORD_PTR data)
{
    // After Shutdown, device notices are swallowed, so nothing reaches the link's thread again.
    if (m_bShutdownResult)
        return TRUE;
    switch (ClassifyDeviceChange(event, reinterpret_cast<const std::uint8_t*>(data))) {
    case DeviceWatchAction::RediscoverSerialDisplay: m_pLinkThread->Discover(true); break;
    case DeviceWatchAction::ReleaseHidDisplay: m_pLinkThread->ReleaseHid(); break;
    case DeviceWatchAction::None: break;
    }
    return TRUE;
}
