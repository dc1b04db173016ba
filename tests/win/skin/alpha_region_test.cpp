// Window regions cut from pictures: exactly the fully opaque pixels; an empty region for a picture
// that is not there; and the region shaping a real window.
#include <gtest/gtest.h>

#include <functional>

#include "skin/alpha_region.h"
#include "skin/png_resource.h"
#include "skin_test_resources.h"
#include "test_pictures.h"
#include "ui/window_class.h"
#include "ui/wnd.h"

namespace {

// Every case is checked against the per-pixel rule. WholeRectangle also requires the region to
// equal the full picture rectangle, and Empty requires the region's box to be NULLREGION.
enum class Expect { Pixels, WholeRectangle, Empty };

TEST(AlphaRegion, IsExactlyThePicturesFullyOpaquePixels)
{
    struct Case {
        const char* name;
        // A factory rather than a bitmap, so each picture is built inside the loop under its own
        // trace.
        std::function<GdiplusPtr<Gdiplus::Bitmap>()> picture;
        Expect expect;
    };
    // Only '#' cells can count as opaque: the "fully transparent" case is built from '.', '+' and
    // 'o' and must give an empty region. A 7 by 3 bitmap without an alpha channel must cover its
    // whole rectangle.
    const Case cases[] = {
        {"fully opaque", [] { return PictureFromRows({"#####", "#####", "#####", "#####"}); }, Expect::WholeRectangle},
        {"alpha 254 edges", [] { return PictureFromRows({"++++++", "+####+", "+####+", "++++++"}); }, Expect::Pixels},
        {"holes and runs", [] { return PictureFromRows({"#.##o#", "##.###", "......", "######", "o####."}); },
         Expect::Pixels},
        {"fully transparent", [] { return PictureFromRows({"...", "+o+"}); }, Expect::Empty},
        {"no alpha channel", [] { return MakeGdiplus<Gdiplus::Bitmap>(7, 3, PixelFormat24bppRGB); },
         Expect::WholeRectangle},
        {"embedded PNG",
         [] {
             GdiplusPtr<Gdiplus::Bitmap> picture;
             LoadPngResource(nullptr, IDR_EDGE_ALPHA_PNG, picture);
             return picture;
         },
         Expect::Pixels},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GdiplusPtr<Gdiplus::Bitmap> picture = c.picture();
        ASSERT_NE(picture, nullptr);
        CRgn region;
        // Building succeeds with a live region even for a fully transparent picture; emptiness is
        // tested through the region's box instead.
        ASSERT_TRUE(BuildRegionFromAlpha(picture.get(), region));
        ASSERT_TRUE(region);

        // Mismatches are counted pixel by pixel, and the first one is reported by its coordinates
        // so that a failing case points at a pixel.
        const RegionMismatch mismatch = CompareWithPerPixelRule(region.Get(), *picture);
        EXPECT_EQ(mismatch.count, 0) << "first at " << mismatch.firstX << "," << mismatch.firstY;
        if (c.expect == Expect::WholeRectangle) {
            const int width = static_cast<int>(picture->GetWidth()), height = static_cast<int>(picture->GetHeight());
            CRgn whole(CreateRectRgn(0, 0, width, height));
            EXPECT_TRUE(EqualRgn(region.Get(), whole.Get()));
        }
        RECT box{};
        // GetRgnBox gives NULLREGION only for an empty region, so this one line covers both
        // directions: empty when Empty is expected, non-empty otherwise.
        EXPECT_EQ(GetRgnBox(region.Get(), &box) == NULLREGION, c.expect == Expect::Empty);
    }
}

TEST(AlphaRegion, PictureWithoutSizeGivesAnEmptyRegion)
{
    struct Case {
        const char* name;
        std::function<GdiplusPtr<Gdiplus::Bitmap>()> picture;
    };
    const Case cases[] = {
        {"undecodable resource",
         [] {
             GdiplusPtr<Gdiplus::Bitmap> picture;
             LoadPngResource(nullptr, IDR_UNDECODABLE_PNG, picture);
             return picture;
         }},
        {"zero-size picture", [] { return MakeGdiplus<Gdiplus::Bitmap>(0, 0, PixelFormat32bppARGB); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GdiplusPtr<Gdiplus::Bitmap> picture = c.picture();
        // Even an undecodable resource must yield a bitmap object, so the test reaches the region
        // builder instead of stopping here.
        ASSERT_NE(picture, nullptr);
        CRgn region;
        ASSERT_TRUE(BuildRegionFromAlpha(picture.get(), region));
        RECT box{};
        EXPECT_EQ(GetRgnBox(region.Get(), &box), NULLREGION);
        // With no buffer, GetRegionData returns the size it needs. A size equal to the header
        // alone means the region holds zero rectangles.
        EXPECT_EQ(GetRegionData(region.Get(), 0, nullptr), sizeof(RGNDATAHEADER)) << "no rectangles";
        EXPECT_FALSE(PtInRegion(region.Get(), 0, 0));
    }
}

TEST(AlphaRegion, NoPictureLeavesTheRegionAlone)
{
    CRgn region(CreateRectRgn(0, 0, 3, 3));
    const HRGN before = region.Get();
    // A null picture is refused, and the region keeps its original handle rather than being
    // replaced or emptied.
    EXPECT_FALSE(BuildRegionFromAlpha(nullptr, region));
    EXPECT_EQ(region.Get(), before);
}

// The region given to a window decides where the window is: a click on an alpha-254 edge pixel goes
// to whatever lies behind it.
TEST(AlphaRegion, ShapesTheWindowItIsGivenTo)
{
    GdiplusPtr<Gdiplus::Bitmap> picture;
    // The loader's result is expected to be 1 here, the value the test treats as a successful
    // load.
    ASSERT_EQ(LoadPngResource(nullptr, IDR_EDGE_ALPHA_PNG, picture), 1);
    CRgn region;
    ASSERT_TRUE(BuildRegionFromAlpha(picture.get(), region));

    CWnd window;
    const POINT origin{300, 200};
    // A topmost 20 by 20 tool window at (300, 200), so that WindowFromPoint at those screen points
    // finds it above other windows.
    ASSERT_TRUE(window.CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, nullptr, L"shaped", WS_POPUP | WS_VISIBLE,
                                RECT{origin.x, origin.y, origin.x + 20, origin.y + 20}, nullptr, 0));
    ASSERT_TRUE(window.SetWindowRgn(region, true));
    struct Probe {
        int x, y;
        bool inside;
    };
    // Offsets are picture coordinates added to the origin. Only pixels inside the region hit the
    // window; the others fall through to whatever lies behind.
    for (const Probe p : {Probe{1, 1, true}, Probe{6, 4, true}, Probe{0, 0, false}, Probe{7, 3, false},
                          Probe{3, 2, false}, Probe{5, 3, false}, Probe{10, 10, false}}) {
        const HWND hit = WindowFromPoint(POINT{origin.x + p.x, origin.y + p.y});
        EXPECT_EQ(hit == window.GetSafeHwnd(), p.inside) << p.x << "," << p.y;
    }
    window.DestroyWindow();
}

} // namespace
