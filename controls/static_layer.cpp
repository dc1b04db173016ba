/*
 * Caches a control's unchanging look in a bitmap of the control's size and copies it into each
 * paint's buffer.
 */
#include "controls/static_layer.h"

void CStaticLayer::CopyInto(HDC target, const CMemDCEx& buffer, int width, int height,
                            const std::function<void(HDC)>& draw)
{
    if (!m_layer || m_layer->Width() != width || m_layer->Height() != height) {
        m_layer.reset();
        auto layer = std::make_unique<CMemoryDC>(target, width, height);
        if (!layer->IsValid()) {
            // With no layer bitmap, draw goes into the buffer on every paint, after the target's
            // pixels when the buffer is a memory DC.
            if (buffer.IsMemDC())
                BitBlt(buffer.Get(), 0, 0, width, height, target, 0, 0, SRCCOPY);
            draw(buffer.Get());
            return;
        }
        BitBlt(layer->Get(), 0, 0, width, height, target, 0, 0, SRCCOPY);
        draw(layer->Get());
        m_layer = std::move(layer);
    }
    BitBlt(buffer.Get(), 0, 0, width, height, m_layer->Get(), 0, 0, SRCCOPY);
}
