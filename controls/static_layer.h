// The part of a control's look that no new value changes: what lies under the control and its fixed
// pictures (a gauge's dial and ring, a bar's track). It is drawn once into a bitmap of the control's
// size and copied under every later paint, so a paint for a new value draws only what the value
// changes. Drawn again when the control's size changes or Forget() is called (a new picture).
#pragma once

#include <windows.h>

#include <functional>
#include <memory>

#include "controls/mem_dc_ex.h"
#include "ui/memory_dc.h"

class CStaticLayer {
public:
    // Puts the layer into `buffer`, whose client area is `width` x `height`. The first time (and
    // after a change of size or a Forget) the layer starts as the target's pixels and `draw` draws
    // on it; without a bitmap for it, both go straight into the buffer as before.
    void CopyInto(HDC target, const CMemDCEx& buffer, int width, int height, const std::function<void(HDC)>& draw);
    void Forget() { m_layer.reset(); }

private:
    std::unique_ptr<CMemoryDC> m_layer;
};
