// The display link on a thread of its own. Every device call (a discovery, a frame, a report, the
// Blank frame) runs there, so neither the window nor the worker ever waits on a device: they hand
// over requests and readings and go on. The thread also keeps the display looked for: a discovery
// after a plug-in or a wake-up that finds nothing is tried again a little later, and while no
// serial display answers, the display's own ports are probed at a steady pace.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "pages/display_link.h"
#include "pages/monitor_cycle.h"
#include "pages/worker_thread.h"

class CDisplayLinkThread final : public IDisplayDevices {
public:
    using Clock = std::chrono::steady_clock;
    using Duration = std::chrono::milliseconds;

    struct Timing {
        // After a discovery for a plug-in or a wake-up that found nothing: the port of a display that
        // was just plugged in appears once its driver has started.
        std::vector<Duration> retryDelays{Duration(1000), Duration(2000)};
        // While no serial display answers (a port that appears long after its device, a display
        // back after a reset or a hub's power loss without any notice).
        Duration lookEvery{5000};
        // How long Suspend waits for the Blank frame.
        Duration blankWait{100};
    };

    explicit CDisplayLinkThread(CDisplayLink& link) : CDisplayLinkThread(link, Timing{}) {}
    CDisplayLinkThread(CDisplayLink& link, Timing timing);
    // Stops the thread as Stop does, with the default time.
    ~CDisplayLinkThread() override;
    CDisplayLinkThread(const CDisplayLinkThread&) = delete;
    CDisplayLinkThread& operator=(const CDisplayLinkThread&) = delete;

    static constexpr Duration kStopTime{700};

    // Starts the thread with a discovery of every port. False when no thread could start.
    bool Start();

    // The requests; each returns at once. A request made again before the thread took it counts once.
    // A discovery of every port; after a plug-in (`retry`), tried again when it finds nothing.
    void Discover(bool retry);
    // The HID display went: released, reopened by a later report.
    void ReleaseHid();
    // The machine goes to sleep: the write in progress is cut short, one Blank frame goes to the
    // serial displays, their ports close and the HID display is released; nothing goes out until
    // Resume. Waits for the Blank frame at most Timing::blankWait.
    void Suspend();
    // The machine woke: the HID display may open again and every port is looked at (with retries).
    void Resume();

    // Ends the thread: the Blank frame, the ports closed, the HID display released. A write still in
    // progress after half of `limit` is cut short. True when the thread ended within `limit`; false
    // leaves it running (the link must then be left alone for good). Once stopped, later calls
    // only look whether the thread has ended. From one thread only.
    bool Stop(Duration limit = kStopTime);

    // The worker's readings, for the serial display or the HID report; only the latest are kept
    // while the thread is busy.
    void ScheduleDisplayFrame(const DisplayReadings& readings) override;
    void SendHidReport(const DisplayReadings& readings) override;

    bool SerialReady() const { return m_Link.SerialReady(); }

private:
    struct Requests {
        bool discover = false;
        bool retry = false;
        bool releaseHid = false;
        bool suspend = false;
        bool resume = false;
        bool stop = false;
        std::optional<DisplayReadings> frame;
        std::optional<DisplayReadings> report;
        bool Any() const { return discover || releaseHid || suspend || resume || stop || frame || report; }
    };

    void Run();
    void Request(bool Requests::*which);
    // Thread: one discovery among the chosen ports, and what follows from it.
    void DiscoverNow(PortChoice choice, bool retry);
    std::optional<Clock::time_point> NextDue() const;
    void RunDueTimers();

    CDisplayLink& m_Link;
    const Timing m_Timing;
    CWorkerThread m_Thread;

    std::mutex m_Lock;
    std::condition_variable m_Changed;
    Requests m_Requests;       // under m_Lock
    bool m_bBlanked = false;   // under m_Lock: the thread has gone dark for the last Suspend or Stop
    bool m_bEnded = false;     // under m_Lock
    bool m_bCutBlank = false;  // under m_Lock: Stop ran out of half its time; writes stay aborted

    std::optional<bool> m_bStopResult; // the caller's: a second Stop takes no lock

    // The thread's own.
    bool m_bAsleep = false;
    std::size_t m_nRetriesDone = 0;
    std::optional<Clock::time_point> m_RetryAt;
    std::optional<Clock::time_point> m_LookAt;
};
