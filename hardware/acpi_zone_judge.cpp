/*
 * Settles, sample by sample, whether the zone is shown. A Fixed verdict ends every question.
 * Follows passes plausible values on. While Watching, the load range and the range of plausible
 * temperatures widen until one of them settles the verdict.
 */
#include "hardware/acpi_zone_judge.h"

#include <algorithm>

std::optional<double> CAcpiZoneJudge::Judge(double celsius, std::optional<double> loadPercent, Clock::time_point now)
{
    if (m_verdict == Verdict::Fixed)
        return std::nullopt;
    const bool plausible = celsius >= kLowestCelsius && celsius <= kHighestCelsius;
    if (m_verdict == Verdict::Follows)
        return plausible ? std::optional<double>(celsius) : std::nullopt;

    if (loadPercent) {
        m_lowLoad = std::min(m_lowLoad.value_or(*loadPercent), *loadPercent);
        m_highLoad = std::max(m_highLoad.value_or(*loadPercent), *loadPercent);
    }
    if (!plausible)
        return std::nullopt;
    if (!m_firstSample) {
        m_firstSample = now;
        m_lowest = m_highest = celsius;
    }
    m_lowest = std::min(m_lowest, celsius);
    m_highest = std::max(m_highest, celsius);
    if (m_highest - m_lowest >= kMoveCelsius) {
        m_verdict = Verdict::Follows;
        return celsius;
    }
    // Example: loads seen from 10 to 40 % span 30, at least 25, so after 120 s without a 0.099 °C
    // move the zone turns Fixed.
    const bool loadChanged = m_lowLoad && *m_highLoad - *m_lowLoad >= kLoadSpanPercent;
    if (loadChanged && now - *m_firstSample >= kWatchTime)
        m_verdict = Verdict::Fixed;
    return std::nullopt;
}
