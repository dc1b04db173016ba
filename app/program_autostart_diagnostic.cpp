/*
 * Builds the diagnostic build's autostart system: the machine's, except that when
 * ZELVANE_DIAGNOSTIC_TRUSTED_FOLDER names a folder, a program lying directly in that folder counts
 * as changeable by administrators only. The folder comparison ignores case on both sides.
 */
#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <vector>

#include "app/program_autostart.h"

namespace {

// The folder the diagnostic build's end-to-end tests name as changeable by administrators only.
constexpr const wchar_t* kTrustedFolderVariable = L"ZELVANE_DIAGNOSTIC_TRUSTED_FOLDER";

std::wstring Lowered(std::wstring text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](wchar_t c) { return static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c))); });
    return text;
}

std::wstring TrustedFolderForTests()
{
    // 32768 characters is the most an environment variable can hold. An unset or empty variable,
    // or a longer result reported as the size needed, gives an empty string, and that leaves the
    // machine's system unwrapped.
    std::vector<wchar_t> value(32768);
    const DWORD length = GetEnvironmentVariableW(kTrustedFolderVariable, value.data(), static_cast<DWORD>(value.size()));
    return length > 0 && length < value.size() ? std::wstring(value.data(), length) : std::wstring();
}

} // namespace

AutoStartSystem ProgramAutoStartSystem()
{
    AutoStartSystem system = MachineAutoStartSystem();
    const std::wstring trusted = Lowered(TrustedFolderForTests());
    if (trusted.empty())
        return system;
    system.whyChangeableByOthers = [trusted, machine = system.whyChangeableByOthers](
                                       const std::wstring& executablePath) -> std::optional<std::wstring> {
        // For C:\Tests\app.exe the folder compared is c:\tests, so only the direct parent folder
        // can match.
        const std::size_t slash = executablePath.find_last_of(L'\\');
        if (slash != std::wstring::npos && Lowered(executablePath.substr(0, slash)) == trusted)
            return std::nullopt;
        return machine(executablePath);
    };
    return system;
}
