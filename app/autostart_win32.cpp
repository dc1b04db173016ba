/*
 * Windows versions of the machine's Run key, the running executable's path and the EnableLUA
 * setting, each read or written straight through the registry and module functions.
 */
#include <windows.h>

#include <vector>

#include "app/autostart.h"

namespace {

// Owns the opened key and closes it once, in the destructor; copying is deleted so that no second
// object closes the same handle.
class Win32RunKey final : public IRunKey {
public:
    explicit Win32RunKey(HKEY key) : m_key(key) {}
    ~Win32RunKey() override { RegCloseKey(m_key); }
    Win32RunKey(const Win32RunKey&) = delete;
    Win32RunKey& operator=(const Win32RunKey&) = delete;

    bool SetValue(const std::wstring& name, const std::wstring& data) override
    {
        // For a 10-character command this is 11 × 2 = 22 bytes.
        const auto bytes = static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)); // with the terminator
        return RegSetValueExW(m_key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()), bytes) ==
               ERROR_SUCCESS;
    }

    bool DeleteValue(const std::wstring& name) override
    {
        return RegDeleteValueW(m_key, name.c_str()) == ERROR_SUCCESS;
    }

private:
    HKEY m_key;
};

} // namespace

std::unique_ptr<IRunKey> OpenMachineRunKey()
{
    HKEY key = nullptr;
    if (RegCreateKeyW(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", &key) != ERROR_SUCCESS)
        return nullptr;
    return std::make_unique<Win32RunKey>(key);
}

std::wstring RunningExecutablePath()
{
    // The buffer grows until the whole path fits (GetModuleFileNameW fills it exactly when cut).
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return {};
        if (length < buffer.size())
            return std::wstring(buffer.data(), length);
        // Sizes run 260, 520 and so on up to 33280; once a buffer of at least 32768 is still
        // filled completely, the path is given up as empty.
        if (buffer.size() >= 32768)
            return {};
        buffer.resize(buffer.size() * 2);
    }
}

std::optional<std::uint32_t> ReadEnableLuaValue()
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Policies\\System", 0,
                      KEY_QUERY_VALUE | KEY_WOW64_64KEY, &key) != ERROR_SUCCESS)
        return std::nullopt;
    DWORD value = 0;
    DWORD bytes = sizeof value;
    const LSTATUS status = RegGetValueW(key, nullptr, L"EnableLUA", RRF_RT_REG_DWORD, nullptr, &value, &bytes);
    // The key is closed before the status is judged, so it is released on both paths.
    RegCloseKey(key);
    if (status != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}
