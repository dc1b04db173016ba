/*
 * Reads the user's [SOURCES] switches and port from a profile file into SourceSettings. A key that
 * is absent keeps its default, and when a list is given, each value that is present but unusable
 * adds one message to it.
 */
#include "settings/source_settings.h"

#include <cwctype>

namespace {

constexpr const wchar_t* kSection = L"SOURCES";

// A whole decimal number of at most five digits, or -1.
long Number(const std::wstring& text)
{
    // Signs, spaces and more than five digits are refused, so the value fits a long and 99999 is
    // the largest; the caller still checks the port range.
    if (text.empty() || text.size() > 5)
        return -1;
    long value = 0;
    for (const wchar_t c : text) {
        if (!std::iswdigit(c))
            return -1;
        value = value * 10 + (c - L'0');
    }
    return value;
}

void ReadSwitch(const IProfileFile& file, const wchar_t* key, bool& on, std::vector<std::wstring>* unusable)
{
    const std::wstring text = file.ReadString(kSection, key);
    // An absent or empty key is not reported; only present values other than 0 or 1 are.
    if (text.empty())
        return;
    // Only the exact texts 0 and 1 count, so "yes" or "01" leave the switch as it was.
    if (text == L"0" || text == L"1")
        on = text == L"1";
    else if (unusable)
        unusable->push_back(std::wstring(L"[SOURCES] ") + key + L"=" + text + L": not 0 or 1; left on");
}

} // namespace

SourceSettings ReadSourceSettings(const IProfileFile& file, std::vector<std::wstring>* unusable)
{
    SourceSettings settings;
    ReadSwitch(file, L"HWINFO", settings.hwinfo, unusable);
    ReadSwitch(file, L"LIBREHARDWAREMONITOR", settings.librehardwaremonitor, unusable);
    const std::wstring port = file.ReadString(kSection, L"LIBREHARDWAREMONITOR_PORT");
    if (!port.empty()) {
        const long number = Number(port);
        // Number lets 0 and values up to 99999 through, so these bounds are checked here; for
        // example 70000 is reported and the default port stays.
        if (number >= 1 && number <= 65535)
            settings.librehardwaremonitorPort = static_cast<std::uint16_t>(number);
        else if (unusable)
            unusable->push_back(L"[SOURCES] LIBREHARDWAREMONITOR_PORT=" + port + L": not a port (1 to 65535); 8085 is used");
    }
    return settings;
}
