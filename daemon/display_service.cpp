/*
 * Runs the daemon's display work around a cycle counter. Start loads the settings and runs a first
 * discovery. Each Cycle then rereads the settings when their file stamp changes, runs a pending
 * after-arrival retry or a periodic look at the candidates, and sends the readings to the serial
 * display when ready, else to the HID display. Discover stores the candidates it is given, opens
 * the display ports through the link and logs only lines that differ from the last one. Suspend
 * sets a flag that makes Cycle and OnPortArrived do nothing until Resume.
 */
#include "daemon/display_service.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "settings/settings.h"

namespace fs = std::filesystem;

CDisplayService::CDisplayService(CDisplayLink& link, fs::path settingsFile, ServiceHooks hooks)
    : m_Link(link), m_SettingsFile(std::move(settingsFile)), m_Hooks(std::move(hooks))
{
}

void CDisplayService::Start()
{
    LoadSettings();
    Discover(m_Hooks.listCandidates());
}

void CDisplayService::Cycle(const DisplayReadings& readings)
{
    if (m_bAsleep)
        return;
    // The stamps are optionals, so a file that disappears (stamp nullopt) also counts as a change
    // and triggers a reload.
    if (SettingsStamp() != m_SettingsStamp)
        ReadSettingsAgain("");
    ++m_nCycle;
    // The counter is at least 1 here, so a pending value of -1 never matches. Example: an arrival
    // at cycle 10 that finds nothing sets 11. If 11 fails, m_nRetriesDone becomes 1 and the next
    // try is 11 + 2 = 13. If 13 fails, the count reaches 2, the array size, and retries stop.
    if (m_nCycle == m_nRetryAtCycle) {
        const bool found = Discover(m_Hooks.listCandidates());
        m_nRetryAtCycle = !found && ++m_nRetriesDone < std::size(kArrivalRetryCycles)
                              ? m_nCycle + kArrivalRetryCycles[m_nRetriesDone]
                              : -1;
    } else if (m_nCycle % kCandidateCheckCycles == 0) {
        // This look is skipped in a cycle that ran a retry, so two discoveries never run in the
        // same cycle.
        LookAtCandidates();
    }

    // When the serial display is ready it takes the readings, and the HID display is not fed in
    // that cycle.
    if (m_Link.SerialReady()) {
        m_Link.ScheduleDisplayFrame(readings);
        return;
    }
    m_Link.SendHidReport(readings);
    // The open state is compared with the previous cycle's so that only transitions are logged.
    const bool hidOpen = m_Link.m_HidDisplay.IsOpen();
    if (hidOpen != m_bHidOpen)
        m_Hooks.log(hidOpen ? "display: the HID display is open" : "display: the HID display is gone");
    m_bHidOpen = hidOpen;
}

void CDisplayService::ReadSettingsAgain(const std::string& why)
{
    LoadSettings();
    m_Hooks.log("settings: read again from " + m_SettingsFile.string() + (why.empty() ? "" : " " + why));
    if (m_Hooks.settingsReadAgain)
        m_Hooks.settingsReadAgain();
}

void CDisplayService::Stop()
{
    m_Link.BlankAndRelease();
    m_bHidOpen = false;
    m_Hooks.log("display: blanked and released");
}

void CDisplayService::Suspend()
{
    Stop();
    // Stop runs first; the flag set afterwards keeps every later Cycle from probing or sending
    // until Resume.
    m_bAsleep = true;
}

void CDisplayService::Resume()
{
    m_bAsleep = false;
    // The back-off state and the last logged line are reset, so the first discovery after waking
    // probes at once and is always logged.
    ProbeSilentCandidatesAtTheUsualPace();
    m_Link.Resume();
    m_LastDiscoveryLine.clear();
    Discover(m_Hooks.listCandidates());
}

void CDisplayService::OnPortArrived()
{
    if (m_bAsleep)
        return; // looked at after waking
    ProbeSilentCandidatesAtTheUsualPace();
    std::vector<std::string> candidates = m_Hooks.listCandidates();
    // Unchanged candidates while the serial display is ready mean the arrival was some other
    // device; anything else starts the retry sequence at its first step.
    if (candidates == m_Candidates && m_Link.SerialReady())
        return; // another device's tty
    m_nRetriesDone = 0;
    m_nRetryAtCycle = Discover(std::move(candidates)) ? -1 : m_nCycle + kArrivalRetryCycles[0];
}

void CDisplayService::OnHidNodeRemoved()
{
    m_Link.OnDeviceWatch(DeviceWatchAction::ReleaseHidDisplay);
}

void CDisplayService::LoadSettings()
{
    // The stamp is taken first: a change written while we read is seen by the next cycle.
    m_SettingsStamp = SettingsStamp();
    std::error_code error;
    // The error code keeps a failure from throwing; the result is not checked here.
    fs::create_directories(m_SettingsFile.parent_path(), error);
    const std::unique_ptr<IProfileFile> file = OpenProfileFile(m_SettingsFile.wstring());
    bool firstRun = false;
    const Settings settings = ::LoadSettings(*file, firstRun);
    if (firstRun) {
        m_Hooks.log(file->Exists() ? "settings: first run, " + m_SettingsFile.string() + " made with the first-run values"
                                   : "settings: " + m_SettingsFile.string() + " cannot be written; the first-run values are used");
        // On a first run the file was just written, so the stamp is taken again; otherwise the
        // next Cycle would see this write as a change and reload.
        m_SettingsStamp = SettingsStamp();
    }
    m_Link.SetTempUnit(settings.tempUnit);
    m_Link.SetTftOptions(settings.tftOptions);
}

std::optional<CDisplayService::FileStamp> CDisplayService::SettingsStamp() const
{
    std::error_code error;
    // If either call fails, for example because the file is missing, the result is nullopt rather
    // than an exception.
    const fs::file_time_type written = fs::last_write_time(m_SettingsFile, error);
    if (error)
        return std::nullopt;
    const std::uintmax_t size = fs::file_size(m_SettingsFile, error);
    if (error)
        return std::nullopt;
    return FileStamp{written, size};
}

namespace {
// The layer names the candidates COM1, COM2, ... in their order: the device path of one of them.
std::string CandidatePath(const std::wstring& portName, const std::vector<std::string>& candidates)
{
    // Each wide character is narrowed on its own. Example: with candidates {"/dev/ttyACM0",
    // "/dev/ttyUSB0"}, "COM2" gives "/dev/ttyUSB0", while "COM3", "COM0" or "COM2x" fall through
    // and come back unchanged.
    const std::string name(portName.begin(), portName.end());
    std::size_t number = 0;
    if (name.size() > 3 && name.compare(0, 3, "COM") == 0) {
        const auto [end, error] = std::from_chars(name.data() + 3, name.data() + name.size(), number);
        if (error == std::errc() && end == name.data() + name.size() && number >= 1 && number <= candidates.size())
            return candidates[number - 1];
    }
    return name;
}
} // namespace

bool CDisplayService::Discover(std::vector<std::string> candidates)
{
    m_Candidates = std::move(candidates);
    std::string line;
    const bool found = m_Link.OpenDisplayPorts();
    if (found) {
        std::string names;
        // Every port the link opened is listed, comma-separated, by its candidate path where one
        // matches.
        for (const std::wstring& port : m_Link.m_SerialPort.OpenPortNames())
            names += (names.empty() ? "" : ", ") + CandidatePath(port, m_Candidates);
        line = "display: serial display on " + names;
    } else if (m_Candidates.empty()) {
        line = "display: no serial display attached; the HID display gets the readings when present";
    } else {
        line = "display: no answer from " + std::to_string(m_Candidates.size()) +
               " candidate port(s); the HID display gets the readings when present";
    }
    // A port that keeps not answering is tried again every few seconds; the log says so once.
    if (line != m_LastDiscoveryLine)
        m_Hooks.log(line);
    m_LastDiscoveryLine = std::move(line);
    return found;
}

void CDisplayService::LookAtCandidates()
{
    std::vector<std::string> candidates = m_Hooks.listCandidates();
    // A display that came, went or got another port number.
    if (candidates != m_Candidates) {
        ProbeSilentCandidatesAtTheUsualPace();
        Discover(std::move(candidates));
        return;
    }
    // Ports that did not answer yet: probed again, less and less often while they stay silent (a
    // device may share the display's identity, or a display's firmware may hang).
    if (m_Link.SerialReady() || candidates.empty() || m_nCycle < m_nNextSilentProbeCycle)
        return;
    // A discovery is the probe itself; on success the back-off is reset so a later silence starts
    // counting from zero.
    if (Discover(std::move(candidates))) {
        ProbeSilentCandidatesAtTheUsualPace();
        return;
    }
    // The first two silent probes keep the usual five-cycle pace, and back-off starts after the
    // third.
    if (++m_nSilentProbes < kSilentProbesBeforeBackOff)
        return;
    const bool first = m_nSilentProbeGap == 0;
    // Example: the first gap is 2 × 5 = 10 cycles, then 20, 40, 80 and 160, then 300 because 320
    // exceeds the cap, and 300 from then on.
    m_nSilentProbeGap = std::min(first ? 2 * kCandidateCheckCycles : 2 * m_nSilentProbeGap, kMostCyclesBetweenSilentProbes);
    m_nNextSilentProbeCycle = m_nCycle + m_nSilentProbeGap;
    // Only the first back-off is logged; 300 cycles of one second each divided by 60 gives the 5
    // minutes in the message.
    if (first)
        m_Hooks.log("display: still no answer after " + std::to_string(m_nSilentProbes) +
                    " probes; probing less often (at most every " + std::to_string(kMostCyclesBetweenSilentProbes / 60) +
                    " minutes) until a device arrives");
}

void CDisplayService::ProbeSilentCandidatesAtTheUsualPace()
{
    // A next-probe cycle of 0 lets the next periodic look in LookAtCandidates probe again straight
    // away.
    m_nSilentProbes = 0;
    m_nSilentProbeGap = 0;
    m_nNextSilentProbeCycle = 0;
}
