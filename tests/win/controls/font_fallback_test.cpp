// Text set in a family that is not installed is still drawn, in an installed sans-serif family.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/font_fallback.h"
#include "ui/memory_dc.h"

namespace {

// The family the labels and gauges ask for; hardly any machine, and no Wine prefix, has it.
const std::wstring kSkinFamily = L"\u601D\u6E90\u9ED1\u4F53"; // 思源黑体

std::wstring NameOf(const Gdiplus::FontFamily& family)
{
    WCHAR name[LF_FACESIZE] = {};
    family.GetFamilyName(name);
    return name;
}

// For messages: ASCII as it is, anything else as '?'.
std::string Narrow(const std::wstring& text)
{
    std::string narrow;
    for (const wchar_t c : text)
        narrow += c < 0x80 ? static_cast<char>(c) : '?';
    return narrow;
}

// Pixels that are not black after drawing "88" in white with the family.
int InkOf(const Gdiplus::FontFamily& family)
{
    CMemoryDC dc(80, 40);
    {
        Gdiplus::Graphics graphics(dc.Get());
        const Gdiplus::Font font(&family, 20.0f, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
        const Gdiplus::SolidBrush white(Gdiplus::Color(255, 255, 255, 255));
        graphics.DrawString(L"88", 2, &font, Gdiplus::PointF(4.0f, 4.0f), &white);
    }
    GdiFlush();
    int ink = 0;
    for (int i = 0; i < 80 * 40; ++i)
        ink += (dc.Pixels()[i] & 0xFFFFFF) != 0 ? 1 : 0;
    return ink;
}

TEST(FontFallback, AMissingFamilyGivesAnInstalledOneThatDrawsText)
{
    const Gdiplus::FontFamily missing(kSkinFamily.c_str());
    if (missing.IsAvailable())
        GTEST_SKIP() << "this machine has the skin's family";

    const GdiplusPtr<Gdiplus::FontFamily> family = CreateFontFamilyOrFallback(kSkinFamily);
    ASSERT_NE(family, nullptr);
    ASSERT_TRUE(family->IsAvailable());
    EXPECT_NE(NameOf(*family), kSkinFamily);
    EXPECT_GT(InkOf(*family), 40) << "stand-in " << Narrow(NameOf(*family));
}

TEST(FontFallback, AnInstalledFamilyIsTakenAsItIs)
{
    // Every installed family other than the stand-in comes back as itself: one that ignored the name,
    // or took only the families of its own list, would give the stand-in or nothing. Only the ones
    // GDI+ finds by their name count: Wine lists a few that it cannot find by name ("DejaVu Sans Light").
    const GdiplusPtr<Gdiplus::FontFamily> standIn = CreateFontFamilyOrFallback(kSkinFamily);
    ASSERT_NE(standIn, nullptr);
    const std::wstring standInName = NameOf(*standIn);

    const Gdiplus::InstalledFontCollection installed;
    const INT count = installed.GetFamilyCount();
    std::vector<Gdiplus::FontFamily> families(static_cast<std::size_t>(count));
    INT found = 0;
    ASSERT_EQ(installed.GetFamilies(count, families.data(), &found), Gdiplus::Ok);
    int asked = 0;
    for (INT i = 0; i < found; ++i) {
        const std::wstring name = NameOf(families[static_cast<std::size_t>(i)]);
        if (name == standInName || !Gdiplus::FontFamily(name.c_str()).IsAvailable())
            continue;
        ++asked;
        const GdiplusPtr<Gdiplus::FontFamily> family = CreateFontFamilyOrFallback(name);
        ASSERT_NE(family, nullptr) << Narrow(name);
        EXPECT_EQ(Narrow(NameOf(*family)), Narrow(name));
    }
    if (asked == 0)
        GTEST_SKIP() << "no installed family but the stand-in " << Narrow(standInName) << " is found by its name";
    RecordProperty("families_asked", asked);
}

} // namespace
