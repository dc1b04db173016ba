// The information page in-process: the rows are placed and filled once from the hub.
#include <gtest/gtest.h>
#include <windows.h>

#include "hardware/sensor_hub.h"
#include "pages/info_page.h"
#include "ui/gdiplus_session.h"

namespace {

TEST(InfoPage, RowsArePlacedAndFilledOnceFromTheHub)
{
    CGdiplusSession gdiplus;
    CWnd parent;
    // The parent is a hidden 1049 by 600 popup, so the page gets a real window to be created
    // inside.
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"test main window", WS_POPUP, RECT{0, 0, 1049, 600}, nullptr, 0));
    CSensorHub hub;
    hub.m_strCpu = L"Test Processor";
    hub.m_strMainboard = L"Test Board";
    hub.m_strMemory = L"16 GB DDR4";
    hub.m_arrDrives = {L"First Drive", L"Second Drive"};
    hub.m_strGpu = L"Test Graphics";
    hub.m_arrSoundDevices = {L"First Sound", L"Second Sound"};
    hub.m_strNetwork = L"Test Network";
    hub.m_strSystem = L"Windows 10 Pro\t22H2";
    {
        CHDInfoDlg page(&parent);
        page.BindHub(&hub, L"C:\\app\\Resources\\");
        // Row 0 is still expected to read "Test Processor", which shows that the page keeps the
        // texts it copied during BindHub.
        hub.m_strCpu = L"changed later"; // the page never reads the hub again

        // Only the first drive and the first sound device appear, in rows 3 and 5; the second
        // entries of those lists are never shown.
        const wchar_t* values[] = {L"Test Processor", L"Test Board",  L"16 GB DDR4",   L"First Drive",
                                   L"Test Graphics",  L"First Sound", L"Test Network", L"Windows 10 Pro\t22H2"};
        for (std::size_t row = 0; row < 8; ++row) {
            // Rows are 50 pixels apart from a top of 30, so row 0 starts at 30 and row 7 at 380.
            // Captions span 25 to 155 and are 25 high. Values span 170 to 570, leaving a 15-pixel
            // gap, and their height is not checked.
            const int top = 30 + 50 * static_cast<int>(row);
            EXPECT_EQ(page.Value(row).Text(), values[row]) << row;
            const RECT caption = page.Caption(row).GetRectInParent();
            const RECT value = page.Value(row).GetRectInParent();
            EXPECT_EQ(caption.left, 25);
            EXPECT_EQ(caption.top, top);
            EXPECT_EQ(caption.right, 25 + 130);
            EXPECT_EQ(caption.bottom, top + 25);
            EXPECT_EQ(value.left, 170);
            EXPECT_EQ(value.right, 170 + 400);
            EXPECT_EQ(page.Caption(row).m_nAlign, kLabelAlignRightCentre);
            EXPECT_EQ(page.Value(row).m_nAlign, kLabelAlignTopLeft);
        }
        EXPECT_EQ(page.Caption(0).Text(), L"CPU");
        EXPECT_EQ(page.Caption(3).Text(), L"Disk Drive");
        EXPECT_EQ(page.Caption(5).Text(), L"Sound Card");
        EXPECT_EQ(page.Caption(7).Text(), L"System Version");
        const RECT window = page.GetWindowRect();
        EXPECT_EQ(window.right - window.left, CHDInfoDlg::kWidth);
        EXPECT_EQ(window.bottom - window.top, CHDInfoDlg::kHeight);
        // Binding fills the page but leaves it hidden.
        EXPECT_FALSE(page.IsWindowVisible());
    }
    // The page's scope has already closed, so the page is destroyed while its parent still exists.
    parent.DestroyWindow();
}

} // namespace
