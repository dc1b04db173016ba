// The main window's real background (1051 x 601): the region built from runs of opaque pixels is the
// region the per-pixel rule gives, pixel by pixel.
#include <gtest/gtest.h>

#include <chrono>

#include "skin/alpha_region.h"
#include "test_pictures.h"

namespace {

TEST(MainBackgroundRegion, RunsGiveThePerPixelRegion)
{
    // The empty wide literal next to the macro's narrow literal makes the concatenated path a wide
    // string, which the W calls need.
    const wchar_t* const path = L"" MAIN_BACKGROUND_PNG;
    ASSERT_NE(GetFileAttributesW(path), INVALID_FILE_ATTRIBUTES) << "no picture at " << MAIN_BACKGROUND_PNG;

    GdiplusPtr<Gdiplus::Bitmap> picture(Gdiplus::Bitmap::FromFile(path));
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->GetLastStatus(), Gdiplus::Ok);
    EXPECT_EQ(picture->GetWidth(), 1051u);
    EXPECT_EQ(picture->GetHeight(), 601u);

    CRgn region;
    const auto start = std::chrono::steady_clock::now();
    // Only the region build is timed. GetRegionData with a null buffer returns the number of bytes
    // the region's data needs, which is printed next to the time.
    ASSERT_TRUE(BuildRegionFromAlpha(picture.get(), region));
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    RecordProperty("region_build_us", static_cast<int>(elapsed.count()));
    std::printf("region built in %lld us, %lu bytes of region data\n", static_cast<long long>(elapsed.count()),
                GetRegionData(region.Get(), 0, nullptr));

    // The comparison also covers a one-pixel margin outside the picture, so a region that spills
    // past the edges is a mismatch. Only the first mismatch's position is reported.
    const RegionMismatch mismatch = CompareWithPerPixelRule(region.Get(), *picture);
    EXPECT_EQ(mismatch.count, 0) << "first at " << mismatch.firstX << "," << mismatch.firstY;
}

} // namespace
