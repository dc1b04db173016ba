/*
 * Keeps the loaded settings in memory and writes each change the popup makes back to the profile
 * file, while the autostart system holds the Run value and the logon task. LoadSettings must run
 * first: it fills the copies that the other members read, and on a first run it writes the Run
 * value.
 */
#include "app/settings_owner.h"

#include "app/program_trust.h"

CSettingsOwner::CSettingsOwner(std::unique_ptr<IProfileFile> file, AutoStartSystem autoStartSystem,
                               std::wstring executablePath)
    : m_pFile(std::move(file)), m_AutoStartSystem(std::move(autoStartSystem)),
      m_strExecutablePath(std::move(executablePath))
{
}

void CSettingsOwner::LoadSettings()
{
    bool firstRun = false;
    const Settings settings = ::LoadSettings(*m_pFile, firstRun);
    m_nTempUnit = settings.tempUnit;
    m_bAutoStart = settings.autoStart;
    m_TftOptions = settings.tftOptions;
    // On a first run only the Run value is written, with 1, through the run key; later runs leave
    // it as it is.
    if (firstRun) {
        const std::unique_ptr<IRunKey> runKey = m_AutoStartSystem.openRunKey();
        ::SetAutoStart(runKey.get(), m_strExecutablePath, 1);
    }
}

void CSettingsOwner::BringLogonTaskInLine()
{
    if (m_bAutoStart == 1)
        TellOnce(AlignLogonTask(m_AutoStartSystem, m_strExecutablePath));
}

std::uint8_t CSettingsOwner::ReadSetting(const wchar_t* key) const
{
    return ::ReadSetting(*m_pFile, key);
}

void CSettingsOwner::ApplySetting(int which, std::uint8_t value)
{
    switch (which) {
    case kTemperatureUnitSetting:
        m_nTempUnit = value;
        WriteSetting(*m_pFile, kTemperatureKey, value);
        // Listeners hear the new unit only after the file holds it.
        for (ITemperatureUnitListener* listener : m_unitListeners)
            listener->SetTemperatureUnit(value);
        return;
    case kAutoStartSetting:
        // The value is stored and written as given, even outside 0 and 1.
        m_bAutoStart = value;
        WriteSetting(*m_pFile, kAutoStartKey, value);
        SetAutoStart(value);
        return;
    }
}

void CSettingsOwner::SetAutoStart(std::uint8_t value)
{
    TellOnce(::SetAutoStart(m_AutoStartSystem, m_strExecutablePath, value));
}

void CSettingsOwner::TellOnce(const std::optional<std::wstring>& whyNoLogonTask)
{
    // An absent reason leaves the flag unset, so the first real reason is still told. After that,
    // later reasons stay silent, even different ones. With no tell callback the flag is set all
    // the same.
    if (!whyNoLogonTask || m_bToldWhyNoLogonTask)
        return;
    m_bToldWhyNoLogonTask = true;
    if (m_AutoStartSystem.tell)
        m_AutoStartSystem.tell(NoLogonTaskLine(*whyNoLogonTask));
}
