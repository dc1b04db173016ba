/*
 * Turns the security layer's verdict on the program's own files into reasons and debugger lines.
 * WhyProgramChangeableByOthers asks about the folder, the executable and the sensor library beside
 * it. The other two functions wrap its reason in the text for a left-out logon task, or for a
 * library loaded from a folder others can change.
 */
#include "app/program_trust.h"

#include "hardware/sensor_hub.h"
#include "security/changeable_by_others.h"

namespace {

constexpr const wchar_t* kSafePlace = L"a folder only administrators can change, such as Program Files";

} // namespace

std::optional<std::wstring> WhyProgramChangeableByOthers(ISecurityLayer* layer, const std::wstring& executablePath)
{
    // Either separator counts. A bare file name gives a reason rather than nothing, so a path
    // whose folder cannot be told is treated as changeable by others.
    const std::size_t slash = executablePath.find_last_of(L"\\/");
    if (slash == std::wstring::npos)
        return L"who can change " + executablePath + L" cannot be told from its path";
    return WhyChangeableByOthers(layer, executablePath.substr(0, slash),
                                 {executablePath.substr(slash + 1), kSensorLibraryFileName});
}

std::wstring NoLogonTaskLine(const std::wstring& why)
{
    return L"autostart: no logon task, since " + why + L"; autostart with highest privileges needs the program in " +
           kSafePlace;
}

std::optional<std::wstring> SensorLibraryWarning(ISecurityLayer* layer, const std::wstring& executablePath)
{
    const std::size_t slash = executablePath.find_last_of(L"\\/");
    if (!layer || slash == std::wstring::npos)
        return std::nullopt;
    const std::wstring library = executablePath.substr(0, slash + 1) + kSensorLibraryFileName;
    // Only a library known to be missing is passed over; any other read result goes on to the
    // folder check.
    if (layer->Read(library).result == SecurityReadResult::kMissing)
        return std::nullopt;
    const std::optional<std::wstring> why = WhyProgramChangeableByOthers(layer, executablePath);
    if (!why)
        return std::nullopt;
    return L"sensor library: " + library + L" is loaded with administrator rights although " + *why +
           L"; whatever is put in its place runs with those rights: keep the program in " + kSafePlace;
}
