/*
 * Runs every CDisplayLink call on one thread fed by a request set under a mutex. Callers merge
 * flags and the latest readings into m_Requests and notify; Run waits for a request or the next
 * timer, takes the whole set at once and handles it in a fixed order: suspend or stop, resume,
 * discovery, HID release, timers, frame, report. Two timers keep the display looked for: m_RetryAt
 * walks Timing::retryDelays after a plug-in or wake-up, and m_LookAt probes the display hardware
 * ports every lookEvery while none answers.
 */
#include "pages/display_link_thread.h"

#include <algorithm>
#include <utility>

#include "device/debug_output.h"

CDisplayLinkThread::CDisplayLinkThread(CDisplayLink& link, Timing timing) : m_Link(link), m_Timing(std::move(timing)) {}

CDisplayLinkThread::~CDisplayLinkThread()
{
    Stop();
}

bool CDisplayLinkThread::Start()
{
    if (m_Thread.Started())
        return false;
    // Queued before the thread exists, so its first wait returns at once; this first discovery
    // sets no retries.
    Discover(false);
    return m_Thread.Start([this] { Run(); });
}

void CDisplayLinkThread::Request(bool Requests::*which)
{
    {
        std::lock_guard lock(m_Lock);
        m_Requests.*which = true;
    }
    m_Changed.notify_all();
}

void CDisplayLinkThread::Discover(bool retry)
{
    {
        std::lock_guard lock(m_Lock);
        m_Requests.discover = true;
        // ORed, so a plain discovery merged into a pending plug-in one keeps the plug-in's
        // retries.
        m_Requests.retry = m_Requests.retry || retry;
    }
    m_Changed.notify_all();
}

void CDisplayLinkThread::ReleaseHid()
{
    Request(&Requests::releaseHid);
}

void CDisplayLinkThread::Suspend()
{
    // The abort comes before the request, so that it cannot reach the Blank frame that answers it.
    m_Link.AbortWrites();
    std::unique_lock lock(m_Lock);
    m_Requests.suspend = true;
    m_Requests.resume = false;
    m_bBlanked = false;
    m_Changed.notify_all();
    // Without a thread nothing would ever set m_bBlanked, so there is nothing to wait for.
    if (m_Thread.Started())
        m_Changed.wait_for(lock, m_Timing.blankWait, [this] { return m_bBlanked || m_bEnded; });
}

void CDisplayLinkThread::Resume()
{
    Request(&Requests::resume);
}

bool CDisplayLinkThread::Stop(Duration limit)
{
    if (!m_Thread.Started())
        return true;
    // A later Stop reuses the first result; if that was false, a zero wait looks whether the
    // thread has ended since.
    if (m_bStopResult)
        return *m_bStopResult || m_Thread.WaitForEnd(0);
    const auto deadline = Clock::now() + limit;
    m_Link.AbortWrites();
    Request(&Requests::stop);
    {
        // Half the time for the Blank frame; then it too is cut short, whether the thread has taken
        // the request by then or not (under the lock, so it cannot allow the writes again after).
        std::unique_lock lock(m_Lock);
        // With the default 700 ms, the thread has 350 ms to end with its Blank frame; after that
        // the write is aborted and the wait goes on to the 700 ms deadline.
        if (!m_Changed.wait_until(lock, Clock::now() + limit / 2, [this] { return m_bEnded; })) {
            m_bCutBlank = true;
            m_Link.AbortWrites();
            m_Changed.wait_until(lock, deadline, [this] { return m_bEnded; });
        }
    }
    const auto left = std::chrono::duration_cast<Duration>(deadline - Clock::now());
    // A deadline already passed gives a wait of 0, never a negative count.
    m_bStopResult = m_Thread.WaitForEnd(static_cast<unsigned>(std::max<Duration::rep>(left.count(), 0)));
    return *m_bStopResult;
}

void CDisplayLinkThread::ScheduleDisplayFrame(const DisplayReadings& readings)
{
    {
        std::lock_guard lock(m_Lock);
        // A frame and a report exclude each other: the newer readings replace whichever was
        // pending.
        m_Requests.frame = readings;
        m_Requests.report.reset();
    }
    m_Changed.notify_all();
}

void CDisplayLinkThread::SendHidReport(const DisplayReadings& readings)
{
    {
        std::lock_guard lock(m_Lock);
        m_Requests.report = readings;
        m_Requests.frame.reset();
    }
    m_Changed.notify_all();
}

std::optional<CDisplayLinkThread::Clock::time_point> CDisplayLinkThread::NextDue() const
{
    // The earlier of the two timers; with neither, Run waits for requests alone.
    if (m_RetryAt && m_LookAt)
        return std::min(*m_RetryAt, *m_LookAt);
    return m_RetryAt ? m_RetryAt : m_LookAt;
}

void CDisplayLinkThread::Run()
{
    for (;;) {
        Requests taken;
        {
            std::unique_lock lock(m_Lock);
            const auto anything = [this] { return m_Requests.Any(); };
            if (const auto due = NextDue())
                m_Changed.wait_until(lock, *due, anything);
            else
                m_Changed.wait(lock, anything);
            taken = std::exchange(m_Requests, Requests{});
            // The abort that came with a Suspend or Stop was for the writes before it; one that
            // Stop made later, for the Blank frame itself, stays.
            if ((taken.suspend || taken.stop) && !m_bCutBlank)
                m_Link.AllowWrites();
        }

        if (taken.suspend || taken.stop) {
            // A second Suspend, or a Stop while asleep, sends no second Blank frame.
            if (!m_bAsleep)
                m_Link.BlankAndRelease();
            m_bAsleep = true;
            m_RetryAt.reset();
            m_LookAt.reset();
            std::lock_guard lock(m_Lock);
            m_bBlanked = true;
            m_bEnded = taken.stop;
            m_Changed.notify_all();
            if (taken.stop)
                return;
        }
        if (taken.resume && m_bAsleep) {
            m_bAsleep = false;
            m_Link.m_HidDisplay.Resume();
            DiscoverNow(PortChoice::Every, true);
            // Skips the rest of this batch, so readings taken with the resume are dropped.
            continue;
        }
        if (m_bAsleep)
            continue; // nothing is probed or sent until the machine is awake again

        if (taken.discover)
            DiscoverNow(PortChoice::Every, taken.retry);
        if (taken.releaseHid)
            m_Link.OnDeviceWatch(DeviceWatchAction::ReleaseHidDisplay);
        RunDueTimers();
        if (taken.frame) {
            m_Link.ScheduleDisplayFrame(*taken.frame);
            if (!m_Link.SerialReady()) {
                WriteDebugOutput(L"serial: the display is gone; looking for it\r\n");
                // Due now: the next wait returns at once and RunDueTimers probes the display
                // hardware ports.
                m_LookAt = Clock::now();
            }
        }
        if (taken.report)
            m_Link.SendHidReport(*taken.report);
    }
}

void CDisplayLinkThread::DiscoverNow(PortChoice choice, bool retry)
{
    if (retry) {
        // A new plug-in discovery restarts the sequence from the first delay.
        m_nRetriesDone = 0;
        m_RetryAt.reset();
    }
    const bool found = m_Link.OpenDisplayPorts(choice);
    if (found) {
        m_RetryAt.reset();
        m_LookAt.reset();
        return;
    }
    if (retry && !m_Timing.retryDelays.empty())
        m_RetryAt = Clock::now() + m_Timing.retryDelays.front();
    // An existing look time is not pushed back by repeated failed discoveries.
    if (!m_LookAt)
        m_LookAt = Clock::now() + m_Timing.lookEvery;
}

void CDisplayLinkThread::RunDueTimers()
{
    const auto now = Clock::now();
    if (m_RetryAt && *m_RetryAt <= now) {
        m_RetryAt.reset();
        if (m_Link.SerialReady())
            return; // found meanwhile
        if (m_Link.OpenDisplayPorts()) {
            m_LookAt.reset();
            return;
        }
        // With the default delays {1000, 2000}: the first retry comes 1 s after the discovery, the
        // second 2 s after that, and then only the steady look remains.
        if (++m_nRetriesDone < m_Timing.retryDelays.size())
            m_RetryAt = Clock::now() + m_Timing.retryDelays[m_nRetriesDone];
    }
    if (m_LookAt && *m_LookAt <= now) {
        m_LookAt.reset();
        if (m_Link.SerialReady())
            return;
        if (m_Link.OpenDisplayPorts(PortChoice::DisplayHardware))
            m_RetryAt.reset(); // found: a pending retry would only disturb the other ports
        else
            m_LookAt = Clock::now() + m_Timing.lookEvery;
    }
}
