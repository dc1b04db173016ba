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
};

class CDisplayService {
public:
    // How many cycles pass between two looks at the candidate ports.
    static constexpr int kCandidateCheckCycles = 5;

    CDisplayService(CDisplayLink& link, std::filesystem::path settingsFile, ServiceHooks hooks);

    // The settings (the first-run values are written when the file is missing), then a discovery.
    void Start();
    // One cycle: settings changed on disk, candidates to look at, then the readings to the display.
    void Cycle(const DisplayReadings& readings);
    // One Blank frame to the serial display, the ports closed, the HID display released.
    void Stop();
    // After the machine woke: a new discovery.
    void Resume();

private:
    struct FileStamp {
        std::filesystem::file_time_type written;
        std::uintmax_t size = 0;
        bool operator==(const FileStamp&) const = default;
    };

    void LoadSettings();
    std::optional<FileStamp> SettingsStamp() const;
    void Discover(std::vector<std::string> candidates);
    void LookAtCandidates();

    CDisplayLink& m_Link;
    std::filesystem::path m_SettingsFile;
    ServiceHooks m_Hooks;
    std::optional<FileStamp> m_SettingsStamp;
    std::vector<std::string> m_Candidates; // as of the last discovery
    std::string m_LastDiscoveryLine;
    int m_nCycle = 0;
    bool m_bHidOpen = false;
};
