// The main window's side of the settings: the start-up copy of every value, the first run, and
// the two general settings that the settings popup changes through ApplySetting.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/autostart.h"
#include "settings/profile_file.h"
#include "settings/settings.h"
#include "pages/temperature_unit_listener.h"

class CSettingsOwner {
public:
    // autoStartSystem: where autostart is kept, MachineAutoStartSystem() in the program.
    CSettingsOwner(std::unique_ptr<IProfileFile> file, AutoStartSystem autoStartSystem, std::wstring executablePath);

    // Reads the file; on the first run writes it with the first-run values and writes the Run value.
    // Later runs leave the Run value alone.
    void LoadSettings();
    // Once the program is up (the Task Scheduler can take a moment): with autostart on, the logon
    // task follows UAC as it is now (it may have been switched since, or the program moved), and
    // is there only while nobody but administrators can change the program (AlignLogonTask).
    void BringLogonTaskInLine();
    std::uint8_t ReadSetting(const wchar_t* key) const;
    // which 0: the temperature unit; which 1: autostart; anything else does nothing.
    void ApplySetting(int which, std::uint8_t value);
    // 1 writes the Run value and brings the logon task in line as above; 0 removes both; anything
    // else changes nothing.
    void SetAutoStart(std::uint8_t value);

    void AddTemperatureUnitListener(ITemperatureUnitListener* listener) { m_unitListeners.push_back(listener); }

    std::uint8_t m_nTempUnit = 0;
    std::uint8_t m_bAutoStart = 0;
    TftOptions m_TftOptions;

private:
    // Says on the debugger output, the first time only, why the logon task was left out.
    void TellOnce(const std::optional<std::wstring>& whyNoLogonTask);

    std::unique_ptr<IProfileFile> m_pFile;
    AutoStartSystem m_AutoStartSystem;
    std::wstring m_strExecutablePath;
    std::vector<ITemperatureUnitListener*> m_unitListeners;
    bool m_bToldWhyNoLogonTask = false;
};
