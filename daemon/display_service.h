// The daemon's work, one cycle a second: the settings (read at start and again when the file
// changes), the display (found at start and again when the candidate ports change or none has
// answered yet) and the readings handed to it, serial display first, else the HID display.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "device/display_readings.h"
#include "pages/display_link.h"

struct ServiceHooks {
    // The device paths of the candidate serial ports now, in the order the link's layer lists them.
    std::function<std::vector<std::string>()> listCandidates;
    // One short line for the log.
    std::function<void(const std::string&)> log;
    // The settings file was read again (changed on disk, or ReadSettingsAgain): what else the
    // daemon takes from it (the [SENSORS] section) is taken again too. May be empty.
    std::function<void()> settingsReadAgain;
};

class CDisplayService {
public:
    // How many cycles pass between two looks at the candidate ports.
    static constexpr int kCandidateCheckCycles = 5;
    // Candidates that stay silent are probed less often after this many probes: twice the time
    // between two looks, then twice that, up to kMostCyclesBetweenSilentProbes.
    static constexpr int kSilentProbesBeforeBackOff = 3;
    static constexpr int kMostCyclesBetweenSilentProbes = 300;
    // The cycles from a discovery after an arrival that found nothing to each try again.
    static constexpr int kArrivalRetryCycles[] = {1, 2};

    CDisplayService(CDisplayLink& link, std::filesystem::path settingsFile, ServiceHooks hooks);

    // The settings (the first-run values are written when the file is missing), then a discovery.
    void Start();
    // One cycle: settings changed on disk, candidates to look at, then the readings to the display.
    void Cycle(const DisplayReadings& readings);
    // Reads the settings file again whether or not it changed (SIGHUP); `why` ends the log line.
    void ReadSettingsAgain(const std::string& why);
    // One Blank frame to the serial display, the ports closed, the HID display released.
    void Stop();
    // The machine goes to sleep: as Stop, and until Resume nothing is probed or sent, whatever the
    // cycles, arrivals or settings (a machine can take longer than a look at the ports to sleep).
    void Suspend();
    // After the machine woke: a new discovery.
    void Resume();
    // A tty device arrived: a discovery when the candidates changed or no display answers yet,
    // tried again 1 s and then 2 s later while none answers (a new port may not take a probe at once);
    // silent candidates are probed at the usual pace again.
    void OnPortArrived();
    // A hidraw node left: the HID display is released; the next cycle opens it again if it is there.
    void OnHidNodeRemoved();

private:
    struct FileStamp {
        std::filesystem::file_time_type written;
        std::uintmax_t size = 0;
        bool operator==(const FileStamp&) const = default;
    };

    void LoadSettings();
    std::optional<FileStamp> SettingsStamp() const;
    // True when a serial display answered.
    bool Discover(std::vector<std::string> candidates);
    void LookAtCandidates();
    void ProbeSilentCandidatesAtTheUsualPace();

    CDisplayLink& m_Link;
    std::filesystem::path m_SettingsFile;
    ServiceHooks m_Hooks;
    std::optional<FileStamp> m_SettingsStamp;
    std::vector<std::string> m_Candidates; // as of the last discovery
    std::string m_LastDiscoveryLine;
    int m_nCycle = 0;
    int m_nRetryAtCycle = -1; // the cycle of the next try after an arrival; -1: none
    std::size_t m_nRetriesDone = 0;
    int m_nSilentProbes = 0;       // periodic probes of the same candidates that none answered
    int m_nSilentProbeGap = 0;     // cycles between them once backing off; 0: not backing off
    int m_nNextSilentProbeCycle = 0;
    bool m_bHidOpen = false;
    bool m_bAsleep = false;
};
