/*
 * Turns the settings section of a profile file into a Settings value. Each key is read as text,
 * parsed into one byte the way wcstol and a narrowing cast would, and placed by its index in
 * kSettingKeys. When the file does not exist yet, every key is written with its first-run value
 * instead of being read.
 */
#include "settings/settings.h"

#include <algorithm>

#include <cwctype>

std::uint8_t ParseSettingByte(const std::wstring& text)
{
    std::size_t i = 0;
    while (i < text.size() && std::iswspace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-'))
        negative = text[i++] == L'-';
    // As wcstol with Windows' 32-bit long: past its ends the value stays at LONG_MAX or LONG_MIN
    // (whose low 8 bits are 255 and 0). The magnitude stops growing just past them.
    constexpr std::uint64_t kLongMax = 2147483647u;
    constexpr std::uint64_t kLongMinMagnitude = kLongMax + 1;
    std::uint64_t magnitude = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i)
        magnitude = std::min(magnitude * 10 + static_cast<std::uint64_t>(text[i] - L'0'), kLongMinMagnitude + 1);
    // For example "300" gives 300 & 0xFF = 44, "-1" gives 255, and "99999999999" stops at
    // LONG_MAX, giving 255.
    const std::int64_t value = negative ? -static_cast<std::int64_t>(std::min(magnitude, kLongMinMagnitude))
                                        : static_cast<std::int64_t>(std::min(magnitude, kLongMax));
    return static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) & 0xFF);
}

std::uint8_t ReadSetting(const IProfileFile& file, const wchar_t* key)
{
    return ParseSettingByte(file.ReadString(kSettingsSection, key));
}

bool WriteSetting(IProfileFile& file, const wchar_t* key, std::uint8_t value)
{
    return file.WriteString(kSettingsSection, key, std::to_wstring(value));
}

Settings LoadSettings(IProfileFile& file, bool& firstRun)
{
    firstRun = !file.Exists();
    std::array<std::uint8_t, kSettingKeys.size()> bytes{};
    for (std::size_t i = 0; i < kSettingKeys.size(); ++i) {
        if (firstRun) {
            // The write's result is not checked; the returned settings hold the first-run values
            // either way.
            WriteSetting(file, kSettingKeys[i].name, kSettingKeys[i].firstRunValue);
            bytes[i] = kSettingKeys[i].firstRunValue;
        } else {
            bytes[i] = ReadSetting(file, kSettingKeys[i].name);
        }
    }
    Settings settings;
    settings.tempUnit = bytes[0];
    settings.autoStart = bytes[1];
    // The bytes after the first two go to tftOptions in order, so kSettingKeys must list those
    // keys from index 2 onward.
    for (std::size_t option = 0; option < kTftOptionCount; ++option)
        settings.tftOptions.bytes[option] = bytes[2 + option];
    return settings;
}
