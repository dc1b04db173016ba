/*
 * Reads one text property of a device through SetupAPI. FirstDeviceText opens the list of present
 * devices of a setup class and walks it in order, asking ReadDeviceText of each device until one
 * answers with non-empty text. It then frees the list, whether or not any device answered.
 */
#include "device/setupapi_text_win32.h"

#include <vector>

std::wstring ReadDeviceText(HDEVINFO devices, SP_DEVINFO_DATA& device, DWORD property)
{
    std::vector<BYTE> buffer;
    DWORD needed = 0;
    while (!SetupDiGetDeviceRegistryPropertyW(devices, &device, property, nullptr,
                                              buffer.empty() ? nullptr : buffer.data(),
                                              static_cast<DWORD>(buffer.size()), &needed)) {
        // Gives up on any failure other than a short buffer, or when the size asked for is no
        // larger than the buffer already given, so the loop never repeats without growing.
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || needed <= buffer.size())
            return {};
        buffer.assign(needed, 0);
    }
    // The text may or may not carry its terminator; take it up to the first null in the buffer.
    const auto* text = reinterpret_cast<const wchar_t*>(buffer.data());
    const std::size_t maxChars = buffer.size() / sizeof(wchar_t);
    std::size_t length = 0;
    while (length < maxChars && text[length] != L'\0')
        ++length;
    return std::wstring(text, length);
}

std::wstring FirstDeviceText(const GUID& setupClass, DWORD property)
{
    HDEVINFO devices = SetupDiGetClassDevsW(&setupClass, nullptr, nullptr, DIGCF_PRESENT);
    if (devices == INVALID_HANDLE_VALUE)
        return {};
    std::wstring text;
    SP_DEVINFO_DATA device{};
    device.cbSize = sizeof device;
    for (DWORD index = 0; text.empty() && SetupDiEnumDeviceInfo(devices, index, &device); ++index)
        text = ReadDeviceText(devices, device, property);
    SetupDiDestroyDeviceInfoList(devices);
    return text;
}
