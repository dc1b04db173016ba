/*
 * Makes an off-screen DC with its own selected bitmap, counting the DC from creation to
 * destruction.
 */
#include "ui/memory_dc.h"

#include "ui/client_dc.h"
#include "device/resource_tally.h"

CMemoryDC::CMemoryDC(HDC compatibleWith, int width, int height) : m_nWidth(width), m_nHeight(height)
{
    m_hDC = CreateCompatibleDC(compatibleWith);
    // The bitmap is made against the given or screen DC, not the new memory DC, whose default
    // bitmap would make it monochrome.
    if (compatibleWith != nullptr) {
        m_bitmap.Reset(CreateCompatibleBitmap(compatibleWith, width, height));
    } else {
        // GetDC(nullptr) is the screen's DC, released when this block ends.
        CClientDC screen(nullptr);
        m_bitmap.Reset(CreateCompatibleBitmap(screen.Get(), width, height));
    }
    TakeDcAndSelectBitmap();
}

CMemoryDC::CMemoryDC(int width, int height) : m_nWidth(width), m_nHeight(height)
{
    m_hDC = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down: row 0 first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    m_bitmap.Reset(CreateDIBSection(m_hDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    // Pixels stay null unless the DIB section was made.
    if (m_bitmap)
        m_pPixels = static_cast<std::uint32_t*>(bits);
    TakeDcAndSelectBitmap();
}

void CMemoryDC::TakeDcAndSelectBitmap()
{
    // A failed CreateCompatibleDC leaves nothing counted, and the destructor then returns early
    // too.
    if (m_hDC == nullptr)
        return;
    TallyResource(TalliedResource::DeviceContext, +1); // ours from here to the destructor
    if (m_bitmap)
        m_hPreviousBitmap = SelectObject(m_hDC, m_bitmap.Get());
}

CMemoryDC::~CMemoryDC()
{
    if (m_hDC == nullptr)
        return;
    // A selected bitmap cannot be deleted, so the original goes back first.
    if (m_hPreviousBitmap != nullptr)
        SelectObject(m_hDC, m_hPreviousBitmap);
    DeleteDC(m_hDC);
    TallyResource(TalliedResource::DeviceContext, -1);
    // m_bitmap is deleted after this, no longer selected anywhere.
}
