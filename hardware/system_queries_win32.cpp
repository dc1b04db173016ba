#include <winsock2.h>
#include <windows.h>
// windows.h first: IP Helper and WMI headers need its types.
#include <iphlpapi.h>
#include <objbase.h>
#include <wbemidl.h>

#include <optional>
#include <vector>

#include "hardware/library_module.h"
#include "hardware/library_text.h"
#include "hardware/system_queries.h"
#include "hardware/wmi_connection_win32.h"

namespace {

// Registry values are read into buffers of 256 characters: at most 255 are kept.
constexpr DWORD kRegistryTextChars = 256;

// Reads one string value in two steps (its size, then its data); empty when missing or unreadable.
std::wstring ReadRegistryText(HKEY key, const wchar_t* name)
{
    DWORD type = 0;
    DWORD bytes = 0;
    if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return {};
    std::vector<wchar_t> buffer(bytes / sizeof(wchar_t) + 1, L'\0');
    bytes = static_cast<DWORD>((buffer.size() - 1) * sizeof(wchar_t));
    if (RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer.data()), &bytes) != ERROR_SUCCESS)
        return {};
    std::wstring text(buffer.data()); // up to the first null, which the extra element guarantees
    if (text.size() > kRegistryTextChars - 1)
        text.resize(kRegistryTextChars - 1);
    return text;
}

// One text property of an object; empty when it is missing or not a text.
std::wstring ReadTextProperty(IWbemClassObject* object, const wchar_t* name)
{
    VARIANT value;
    VariantInit(&value);
    std::wstring text;
    if (SUCCEEDED(object->Get(name, 0, &value, nullptr, nullptr)) && value.vt == VT_BSTR && value.bstrVal)
        text = value.bstrVal;
    VariantClear(&value);
    return text;
}

} // namespace

std::wstring QueryFirstAdapterDescription()
{
    // IP Helper is no KnownDLL: imported, it would be taken from the program's folder first, before
    // any code of ours runs. So it comes from the system folder, by its full path, when needed.
    using GetAdaptersInfoFn = ULONG(WINAPI*)(PIP_ADAPTER_INFO, PULONG);
    const auto module = static_cast<HMODULE>(LoadSystemLibrary(L"iphlpapi.dll"));
    const auto getAdaptersInfo =
        module ? reinterpret_cast<GetAdaptersInfoFn>(reinterpret_cast<void*>(GetProcAddress(module, "GetAdaptersInfo")))
               : nullptr;
    if (!getAdaptersInfo)
        return {};
    ULONG size = 0;
    getAdaptersInfo(nullptr, &size);
    if (size == 0)
        return {};
    std::vector<unsigned char> block(size, 0);
    auto* adapters = reinterpret_cast<IP_ADAPTER_INFO*>(block.data());
    if (getAdaptersInfo(adapters, &size) != ERROR_SUCCESS)
        return {};
    const std::size_t maxChars = sizeof adapters->Description;
    return FromAnsi(std::string(adapters->Description, strnlen(adapters->Description, maxChars)));
}

OsVersionValues QueryOsVersionValues()
{
    OsVersionValues values;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows NT\\CurrentVersion", 0, KEY_READ, &key) !=
        ERROR_SUCCESS)
        return values;
    values.productName = ReadRegistryText(key, L"ProductName");
    values.displayVersion = ReadRegistryText(key, L"DisplayVersion");
    values.currentBuild = ReadRegistryText(key, L"CurrentBuild");
    RegCloseKey(key);
    return values;
}

bool QueryWmiDescriptions(const std::wstring& query, std::vector<std::wstring>& descriptions)
{
    CWmiConnection cimv2(L"ROOT\\CIMV2");
    return cimv2.Query(query, [&descriptions](IWbemClassObject* object) {
        // Some WMI providers (Wine's among them) have no description: the device's name says the same.
        std::wstring description = ReadTextProperty(object, L"Description");
        if (description.empty())
            description = ReadTextProperty(object, L"Name");
        if (!description.empty())
            descriptions.push_back(std::move(description));
    });
}

std::wstring QueryMachineRegistryText(const wchar_t* subKey, const wchar_t* name)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, subKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return {};
    std::wstring text = ReadRegistryText(key, name);
    RegCloseKey(key);
    return text;
}
