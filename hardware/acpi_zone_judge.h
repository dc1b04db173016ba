// Whether the ACPI thermal zone's temperature may stand for the processor's. Many desktops' firmware
// answers a fixed value (27.8 °C, 16 °C) whatever the processor does; a zone that a laptop or a board
// wires to the processor follows its load. So a zone's value is shown only once the zone has been
// seen to move, by a tenth of a degree or more, and only while it is plausible: within 5 °C and
// 125 °C (never 0 K, which some firmware reports for "no reading"). A zone that held still for the
// watch time while the processor's load changed widely is fixed for good and no longer asked.
#pragma once

#include <chrono>
#include <optional>

class CAcpiZoneJudge {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr double kLowestCelsius = 5.0;
    static constexpr double kHighestCelsius = 125.0;
    // A tenth of a kelvin, the zone's own step (a hair less, against rounding).
    static constexpr double kMoveCelsius = 0.099;
    static constexpr std::chrono::seconds kWatchTime{120};
    static constexpr double kLoadSpanPercent = 25.0;

    enum class Verdict {
        Watching, // not seen to move yet: not shown
        Follows,  // it moved: shown whenever plausible
        Fixed,    // it held still while the load changed: never shown, no longer asked
    };

    // One sample of the zone (°C) with the processor's load of the same cycle, when known. Returns
    // the temperature to show, or nothing.
    std::optional<double> Judge(double celsius, std::optional<double> loadPercent, Clock::time_point now);
    Verdict Current() const { return m_verdict; }

private:
    Verdict m_verdict = Verdict::Watching;
    std::optional<Clock::time_point> m_firstSample;
    double m_lowest = 0, m_highest = 0;         // of the plausible samples
    std::optional<double> m_lowLoad, m_highLoad; // while watching
};
