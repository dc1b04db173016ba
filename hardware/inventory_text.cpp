/*
 * Turns raw inventory values into display text: a memory module's label with its size and DDR
 * generation, and the operating system's name with its version. LeadingNumber and ReplaceAll serve
 * only OsVersionText, which renames "10" to "11" on Windows 11 builds.
 */
#include "hardware/inventory_text.h"

#include <cwctype>

namespace {

constexpr long kFirstBuildOfWindows11 = 22000;

// The leading decimal digits as a number (0 when there are none), saturating instead of overflowing.
long LeadingNumber(const std::wstring& text)
{
    long number = 0;
    for (wchar_t c : text) {
        if (!std::iswdigit(c))
            break;
        // Once past 100,000,000 the number stops growing; the largest it can reach is 100,000,000
        // × 10 + 9 = 1,000,000,009, which fits a 32-bit long.
        number = number > 100'000'000 ? number : number * 10 + (c - L'0');
    }
    return number;
}

std::wstring ReplaceAll(std::wstring text, const std::wstring& from, const std::wstring& to)
{
    // The search resumes after the replacement, so a replacement text containing `from` is never
    // matched again.
    for (std::size_t at = text.find(from); at != std::wstring::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

std::wstring MemoryText(const std::wstring& label, std::int32_t megabytes, std::int32_t kind)
{
    std::wstring size;
    if (megabytes != -1) {
        // 2048 MB gives " 2 GB", 1536 MB gives " 1536 MB", and 1024 MB stays " 1024 MB" because
        // the test is strictly above.
        if (megabytes > 1024 && megabytes % 1024 == 0)
            size = L" " + std::to_wstring(megabytes / 1024) + L" GB";
        else
            size = L" " + std::to_wstring(megabytes) + L" MB";
    }
    const wchar_t* type = kind == kMemoryKindDdr3                    ? L" DDR3"
                          : (kind == kMemoryKindDdr4 || kind == 11) ? L" DDR4"
                          : kind == kMemoryKindDdr5                 ? L" DDR5"
                                                                    : L"";
    return label + size + type;
}

std::wstring OsVersionText(const std::wstring& productName, const std::wstring& displayVersion,
                           const std::wstring& currentBuild)
{
    std::wstring text = productName + L"\t" + displayVersion;
    // Build "22621" gives 22621 ≥ 22000, so "Windows 10 Pro" becomes "Windows 11 Pro"; a build
    // text without leading digits counts as 0 and keeps the name.
    if (LeadingNumber(currentBuild) >= kFirstBuildOfWindows11)
        text = ReplaceAll(text, L"10", L"11");
    return text;
}
