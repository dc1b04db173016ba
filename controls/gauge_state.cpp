/*
 * Holds one gauge's face under a mutex: the worker's setters rebuild it with the gauge_text
 * helpers and return whether it changed, and painting takes a whole copy through Face().
 */
#include "controls/gauge_state.h"

#include <utility>

bool CGaugeState::SetValue(std::int32_t selector, std::int32_t celsius, std::int32_t unitFlag)
{
    const std::lock_guard lock(m_Lock);
    // Skipped while m_bHasValue is false, so the first value, and the first value after "--",
    // always rebuild the face.
    if (m_bHasValue && celsius == m_nLastValue && unitFlag == m_nLastUnit)
        return false;

    GaugeValueText text = FormatGaugeValue(celsius, unitFlag);
    m_Face.caption = GaugeCaption(selector, m_Face.caption);
    m_Face.positions = PlaceGaugeTexts(text.value.size(), m_Face.positions);
    m_Face.valueText = std::move(text.value);
    m_Face.unitText = std::move(text.unit);
    m_Face.sweep = GaugeSweep(celsius);
    m_bHasValue = true;
    m_nLastValue = celsius;
    m_nLastUnit = unitFlag;
    return true;
}

bool CGaugeState::SetNotMeasured(std::int32_t selector)
{
    const std::lock_guard lock(m_Lock);
    // Built on a copy so that a repeated "--" compares equal to the current face and invalidates
    // nothing.
    GaugeFace face = m_Face;
    face.caption = GaugeCaption(selector, m_Face.caption);
    face.valueText = std::wstring(kGaugeNotMeasuredText);
    face.unitText.clear();
    face.positions = PlaceGaugeTexts(face.valueText.size(), m_Face.positions);
    face.sweep = 0;
    m_bHasValue = false;
    if (face == m_Face)
        return false;
    m_Face = std::move(face);
    return true;
}

GaugeFace CGaugeState::Face() const
{
    const std::lock_guard lock(m_Lock);
    return m_Face;
}
