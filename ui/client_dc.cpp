/*
 * Holds GetDC's DC until destruction; only a DC actually obtained is counted, released and
 * uncounted.
 */
#include "ui/client_dc.h"

#include "device/resource_tally.h"

CClientDC::CClientDC(HWND hWnd) : m_hWnd(hWnd), m_hDC(GetDC(hWnd))
{
    if (m_hDC != nullptr)
        TallyResource(TalliedResource::DeviceContext, +1);
}

CClientDC::~CClientDC()
{
    if (m_hDC == nullptr)
        return;
    ReleaseDC(m_hWnd, m_hDC);
    TallyResource(TalliedResource::DeviceContext, -1);
}
