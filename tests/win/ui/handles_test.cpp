// The owners of handles: each object deleted with its owner and not before, selections undone,
// a region handed to a window no longer ours.
#include <gtest/gtest.h>

#include <thread>

#include "recording_window.h"
#include "ui/client_dc.h"
#include "ui/event.h"
#include "ui/gdi_object.h"
#include "ui/gdiplus_session.h"
#include "ui/kernel_handle.h"
#include "ui/memory_dc.h"
#include "device/resource_tally.h"
#include "ui/selected_object.h"

namespace {

bool IsGdiObject(HGDIOBJ object)
{
    // GetObjectType returns 0 for a handle that no longer names a GDI object. That lets the tests
    // see whether an owner deleted what it held.
    return GetObjectType(object) != 0;
}

TEST(GdiObject, DeletedWithItsOwnerUnlessReleased)
{
    HBRUSH first = CreateSolidBrush(RGB(1, 2, 3));
    HBRUSH second = CreateSolidBrush(RGB(4, 5, 6));
    HBRUSH kept = CreateSolidBrush(RGB(7, 8, 9));
    {
        CBrush owner(first);
        CBrush other(second);
        owner = std::move(other); // deletes `first`, takes `second`
        EXPECT_FALSE(IsGdiObject(first));
        EXPECT_EQ(owner.Get(), second);
        // Release hands the brush back without deleting it, so the test deletes `kept` by hand at
        // the end.
        CBrush releasing(kept);
        EXPECT_EQ(releasing.Release(), kept);
    }
    // Leaving the block deleted `second` through `owner`. The released `kept` is still alive.
    EXPECT_FALSE(IsGdiObject(second));
    EXPECT_TRUE(IsGdiObject(kept));
    DeleteObject(kept);
}

TEST(MemoryDC, SelectsItsBitmapAndDeletesDcAndBitmapAfterSelectingBack)
{
    struct Case {
        const char* name;
        bool dibSection;
    };
    // The two constructors are put through the same checks. The case names say which kind of
    // bitmap each makes.
    for (const Case c : {Case{"compatible bitmap", false}, Case{"DIB section", true}}) {
        SCOPED_TRACE(c.name);
        HDC hDC;
        HBITMAP hBitmap;
        {
            CMemoryDC dc = c.dibSection ? CMemoryDC(16, 8) : CMemoryDC(nullptr, 16, 8);
            ASSERT_TRUE(dc.IsValid());
            hDC = dc.Get();
            hBitmap = dc.Bitmap();
            // While its owner lives, the bitmap is the one selected into the DC, at the requested
            // 16 x 8.
            EXPECT_EQ(GetCurrentObject(hDC, OBJ_BITMAP), hBitmap);
            BITMAP info{};
            GetObjectW(hBitmap, sizeof(info), &info);
            EXPECT_EQ(info.bmWidth, 16);
            EXPECT_EQ(info.bmHeight, 8);
        }
        EXPECT_FALSE(IsGdiObject(hDC));
        // A bitmap still selected into a DC is not deleted. So this check also shows the bitmap
        // was selected back out before the DC went.
        EXPECT_FALSE(IsGdiObject(hBitmap)) << "a bitmap still selected would not have been deleted";
    }
}

TEST(MemoryDC, DibSectionPixelsAreTheDrawnPixels)
{
    CMemoryDC dc(4, 3);
    ASSERT_NE(dc.Pixels(), nullptr);
    CBrush brush(CreateSolidBrush(RGB(0x12, 0x34, 0x56)));
    // RECT right and bottom are exclusive, so {2, 1, 4, 3} fills x 2..3 and y 1..2. That leaves
    // (0, 0) unpainted.
    RECT lowerRight{2, 1, 4, 3};
    FillRect(dc.Get(), &lowerRight, brush.Get());
    // GDI may batch drawing calls. The flush makes the fill land in the DIB section's memory
    // before Pixel reads it directly.
    GdiFlush();
    EXPECT_EQ(dc.Pixel(0, 0) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(dc.Pixel(2, 1) & 0xFFFFFF, 0x123456u) << "0xRRGGBB, row 0 at the top";
    EXPECT_EQ(dc.Pixel(3, 2) & 0xFFFFFF, 0x123456u);
}

TEST(SelectedObject, SelectsThePreviousObjectBack)
{
    CMemoryDC dc(2, 2);
    // The brush a fresh DC starts with is recorded, so the test can check it is selected again
    // once `selected` ends.
    const HGDIOBJ original = GetCurrentObject(dc.Get(), OBJ_BRUSH);
    CBrush brush(CreateSolidBrush(RGB(9, 9, 9)));
    {
        CSelectedObject selected(dc.Get(), brush.Get());
        EXPECT_EQ(GetCurrentObject(dc.Get(), OBJ_BRUSH), brush.Get());
    }
    EXPECT_EQ(GetCurrentObject(dc.Get(), OBJ_BRUSH), original);
}

TEST(WindowRegion, BelongsToTheWindowOnceGiven)
{
    CallLog log;
    CRecording<> wnd(log);
    ASSERT_TRUE(wnd.CreateTopLevel());
    CRgn region(CreateRectRgn(0, 0, 10, 10));
    // On success the window takes over the region, so the owner must drop its handle rather than
    // delete it. GetWindowRgn then reads back a copy to show the region took effect.
    ASSERT_TRUE(wnd.SetWindowRgn(region, true));
    EXPECT_FALSE(region) << "the system owns it now";
    CRgn copy(CreateRectRgn(0, 0, 0, 0));
    EXPECT_EQ(GetWindowRgn(wnd.GetSafeHwnd(), copy.Get()), SIMPLEREGION);
    RECT box{};
    GetRgnBox(copy.Get(), &box);
    EXPECT_EQ(box.right, 10);
    wnd.DestroyWindow();
}

TEST(KernelHandles, EventWakesAWaiterAndHandlesAreClosedWithTheirOwner)
{
    HANDLE raw;
    {
        CEvent wake(false, false);
        ASSERT_TRUE(wake.IsValid());
        raw = wake.Get();
        bool woken = false;
        // Set may come before or after the waiter starts waiting. Either way, an auto-reset event
        // stays signalled until one waiter takes it, so the 5 s wait returns true.
        std::thread waiter([&] { woken = wake.Wait(5000); });
        wake.Set();
        waiter.join();
        EXPECT_TRUE(woken);
        EXPECT_FALSE(wake.Wait(0)) << "an auto-reset event resets when it wakes a waiter";
    }
    DWORD flags = 0;
    // GetHandleInformation fails on a closed handle, which shows the owner closed it.
    EXPECT_FALSE(GetHandleInformation(raw, &flags));

    CHandle none(INVALID_HANDLE_VALUE);
    EXPECT_FALSE(none.IsValid()); // and its destructor must not close it
}

// A snapshot of the four tallied counts. The defaulted == lets EXPECT_EQ compare whole snapshots.
struct Tallies {
    long gdi, gdiplus, dc, handles;
    static Tallies Now()
    {
        return {TalliedCount(TalliedResource::GdiObject), TalliedCount(TalliedResource::GdiplusObject),
                TalliedCount(TalliedResource::DeviceContext), TalliedCount(TalliedResource::KernelHandle)};
    }
    bool operator==(const Tallies&) const = default;
};

// gtest finds this PrintTo by argument-dependent lookup and uses it to show the snapshots when a
// comparison fails.
void PrintTo(const Tallies& t, std::ostream* out)
{
    *out << "gdi " << t.gdi << ", gdi+ " << t.gdiplus << ", dc " << t.dc << ", handles " << t.handles;
}

// What the owners hold is counted once however often it moves, and no longer once it is deleted or
// handed over; a failed creation (a null handle) is not counted.
TEST(ResourceTally, CountsWhatTheOwnersHoldAndNothingElse)
{
    // The GDI+ session must be running for the GDI+ objects below to be made. It is started before
    // `before` is taken, so anything it holds is already in the baseline.
    const CGdiplusSession gdiplus;
    const Tallies before = Tallies::Now();
    {
        CBrush brush(CreateSolidBrush(RGB(1, 2, 3)));
        CBrush moved(std::move(brush));
        CBrush none(nullptr);
        CRgn handedOver(CreateRectRgn(0, 0, 1, 1));
        DeleteObject(handedOver.Release());
        CMemoryDC memory(4, 4); // a DC and its bitmap
        const CClientDC screen(nullptr);
        CEvent event(true, false);
        CHandle invalid(INVALID_HANDLE_VALUE);
        GdiplusPtr<Gdiplus::Brush> solid = MakeGdiplus<Gdiplus::SolidBrush>(Gdiplus::Color(0xFF000000));
        GdiplusPtr<Gdiplus::Brush> movedSolid;
        movedSolid = std::move(solid);
        GdiplusPtr<Gdiplus::Bitmap> released = MakeGdiplus<Gdiplus::Bitmap>(2, 2, PixelFormat32bppARGB);
        delete released.release();

        const Tallies held = Tallies::Now();
        // The expected counts are: gdi +2 for the moved brush and the memory DC's bitmap, and gdi+
        // +1 for movedSolid only. dc +2 counts the memory DC and the screen DC, and handles +1
        // counts the event alone. The null brush, the region handed over, the released bitmap and
        // the invalid handle add nothing.
        EXPECT_EQ(held, (Tallies{before.gdi + 2, before.gdiplus + 1, before.dc + 2, before.handles + 1}));
    }
    // Every owner is destroyed at the end of the block, so each count returns exactly to its
    // baseline.
    EXPECT_EQ(Tallies::Now(), before);
}

} // namespace
