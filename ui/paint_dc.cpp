/*
 * Wraps one BeginPaint/EndPaint pass; a null DC from BeginPaint is neither counted nor ended.
 */
#include "ui/paint_dc.h"

#include "device/resource_tally.h"

CPaintDC::CPaintDC(HWND hWnd) : m_hWnd(hWnd), m_hDC(BeginPaint(hWnd, &m_paint))
{
    if (m_hDC != nullptr)
        TallyResource(TalliedResource::DeviceContext, +1);
}

CPaintDC::~CPaintDC()
{
    if (m_hDC == nullptr)
        return;
    EndPaint(m_hWnd, &m_paint);
    TallyResource(TalliedResource::DeviceContext, -1);
}
