// The monitor page: live CPU and GPU readings (a gauge and four bars with labels for each), and the
// link to the display device. Its worker fills the controls once a second.
#pragma once

#include <windows.h>

#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "controls/slider_ex.h"
#include "controls/static_ex.h"
#include "controls/static_progress.h"
#include "pages/display_link.h"
#include "pages/display_link_thread.h"
#include "pages/monitor_worker.h"
#include "pages/temperature_unit_listener.h"
#include "pages/skinned_page.h"

class CSensorHub;

class CHDMonDlg : public CSkinnedPage, public ITemperatureUnitListener {
public:
    static constexpr UINT_PTR kStartTimer = 1;
    static constexpr UINT kStartDelayMs = 2000;

    // Creates the page's window as a child of the main window. The device layers are the system's
    // unless a test brings its own, and so is the link thread's timing.
    explicit CHDMonDlg(CWnd* parent, std::unique_ptr<ISerialPortLayer> serialLayer = CreateSystemSerialPortLayer(),
                       std::unique_ptr<IHidLayer> hidLayer = CreateHidapiLayer(),
                       CDisplayLinkThread::Timing linkTiming = {});
    ~CHDMonDlg() override;

    // Hands the page the hub and the Resources folder, lays the controls out and starts the link's
    // thread, which looks for the serial display.
    void BindHub(CSensorHub* hub, const std::wstring& skinPath);
    void SetTftOptions(const TftOptions& options)
    {
        if (m_pLink)
            m_pLink->SetTftOptions(options);
    }
    // 1 Celsius, 0 Fahrenheit; the worker reads it at its next cycle.
    void SetTemperatureUnit(std::uint8_t unit) override;

    CDisplayLink& Link() { return *m_pLink; }
    // A new discovery of every port (the Reconnect button); returns at once.
    void Rediscover()
    {
        if (!m_bShutdownResult)
            m_pLinkThread->Discover(false);
    }

    // Leaves the displays dark and stops the worker. The link's thread goes first, within its stop
    // time: one Blank frame to the serial displays (a write that hangs is cut short), ports closed,
    // HID released. Then the worker, which no longer touches a device: waited for at most its stop
    // time, then stopped by force. A link thread that did not end is left alone for good (it still
    // uses the link); a worker stopped by force may have died inside the sensor library: the result
    // is then false, so that the owner abandons the hub as well. Runs once; later calls return the
    // first result.
    bool Shutdown();

    // The machine goes to sleep: the displays go dark, nothing is sent. Returns within the link's
    // short wait for the Blank frame, whatever a device does.
    void Suspend();
    // The machine woke: a new discovery (retried when it finds nothing), once per sleep however many
    // resume notices come. Returns at once; true when this notice started it.
    bool Resume();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnTimer(UINT_PTR id) override;
    // The main window passes its device notifications on: the display link decides what they mean.
    BOOL OnDeviceChange(UINT event, DWORD_PTR data) override;

private:
    void LayoutControls();
    MonitorCycleInputs WorkerInputs() const;

    // First in, last out: its ports close after everything else is gone. Both are released, not
    // destroyed, when the link's thread did not end.
    std::unique_ptr<CDisplayLink> m_pLink;
    std::unique_ptr<CDisplayLinkThread> m_pLinkThread;
    std::optional<bool> m_bShutdownResult;
    bool m_bLinkAbandoned = false;
    bool m_bSuspended = false;
    std::atomic<CSensorHub*> m_pHub{nullptr};
    std::wstring m_strSkinPath;
    std::atomic<std::uint8_t> m_nTempUnit{0};
    std::array<CSliderEx, 8> m_Bars;
    std::array<CStaticEx, 8> m_Labels;
    std::array<CStaticProgress, 2> m_Gauges;
    std::unique_ptr<CMonitorWorker> m_pWorkerThread;
};
