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
#include "pages/monitor_worker.h"
#include "pages/temperature_unit_listener.h"
#include "pages/skinned_page.h"

class CSensorHub;

class CHDMonDlg : public CSkinnedPage, public ITemperatureUnitListener {
public:
    static constexpr UINT_PTR kStartTimer = 1;
    static constexpr UINT kStartDelayMs = 2000;
    // A discovery after a plug-in or a wake-up that finds no display is tried again 1 s and 3 s
    // later: the port of a display that was just plugged in appears once its driver has started.
    static constexpr UINT_PTR kRetryTimer = 2;
    static constexpr UINT kRetryDelaysMs[] = {1000, 2000};

    // Creates the page's window as a child of the main window. The device layers are the system's
    // unless a test brings its own.
    explicit CHDMonDlg(CWnd* parent, std::unique_ptr<ISerialPortLayer> serialLayer = CreateSystemSerialPortLayer(),
                       std::unique_ptr<IHidLayer> hidLayer = CreateHidapiLayer());
    ~CHDMonDlg() override;

    // Hands the page the hub and the Resources folder, lays the controls out and looks for the
    // serial display.
    void BindHub(CSensorHub* hub, const std::wstring& skinPath);
    void SetTftOptions(const TftOptions& options)
    {
        if (m_pLink)
            m_pLink->SetTftOptions(options);
    }
    // 1 Celsius, 0 Fahrenheit; the worker reads it at its next cycle.
    void SetTemperatureUnit(std::uint8_t unit) override;

    CDisplayLink& Link() { return *m_pLink; }

    // Stops the worker (waiting at most its stop time, then by force) and, once it has ended, leaves
    // the displays dark: one Blank frame to the serial displays, ports closed, HID released. A worker
    // that had to be stopped by force may have died holding the link's locks or inside the sensor
    // library: the link is then abandoned, never locked or destroyed again, and the result is false,
    // so that the owner abandons the hub as well. Runs once; later calls return the first result.
    bool Shutdown();

    // The machine goes to sleep: the displays go dark, the worker sends nothing.
    void Suspend();
    // The machine woke: a new discovery (retried when it finds nothing), once per sleep however many
    // resume notices come. True when a serial display answered.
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
    // Starts the retries after a discovery that found nothing (or stops them after one that found a display).
    void RetryDiscoveryUnless(bool found);
    void OnRetryTimer();

    // First in, last out: its ports close after everything else is gone. Released, not destroyed,
    // when the worker had to be stopped by force.
    std::unique_ptr<CDisplayLink> m_pLink;
    std::optional<bool> m_bShutdownResult;
    std::size_t m_nRetriesDone = 0;
    bool m_bSuspended = false;
    std::atomic<CSensorHub*> m_pHub{nullptr};
    std::wstring m_strSkinPath;
    std::atomic<std::uint8_t> m_nTempUnit{0};
    std::array<CSliderEx, 8> m_Bars;
    std::array<CStaticEx, 8> m_Labels;
    std::array<CStaticProgress, 2> m_Gauges;
    std::unique_ptr<CMonitorWorker> m_pWorkerThread;
};
