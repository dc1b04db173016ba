/*
 * Checks how CGaugeState turns a selector, a Celsius reading and a unit flag into a face: caption,
 * value text, unit sign, text positions and arc sweep. SetValue reports whether that face changed
 * and needs drawing. The arc always follows the Celsius value, 3.6 degrees per degree, truncated
 * toward zero and held within ±360, while the text may be converted to Fahrenheit and rounded. The
 * text positions depend only on the length of the value text. SetNotMeasured shows dashes without
 * an arc and forgets the last value, so the next SetValue always redraws. GaugeSweep and
 * FormatGaugeValue are also tested directly.
 */
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/gauge_state.h"
#include "controls/gauge_text.h"

// Readable failure messages for whole faces.
static void PrintTo(const GaugeFace& face, std::ostream* os)
{
    *os << testing::PrintToString(face.caption) << ' ' << testing::PrintToString(face.valueText) << ' '
        << testing::PrintToString(face.unitText) << ", value at (" << face.positions.value.x << ", "
        << face.positions.value.y << "), unit at (" << face.positions.unit.x << ", " << face.positions.unit.y
        << "), sweep " << face.sweep;
}

namespace {

// The unit flag: only 0 shows Fahrenheit; the cases show any nonzero value, even -1 or 200, acting
// as Celsius.
constexpr std::int32_t kCelsius = 1;
constexpr std::int32_t kFahrenheit = 0;
// The extremes show the sweep stays clamped while the text still carries every digit.
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
// The unit signs the face carries, one character each.
const std::wstring kC = L"\u2103";
const std::wstring kF = L"\u2109";

// Builds an expected face in GaugeFace's field order, with both positions grouped as the struct
// holds them.
GaugeFace Face(std::wstring caption, std::wstring value, std::wstring unit, FloatPoint valueAt, FloatPoint unitAt,
               std::int32_t sweep)
{
    return {std::move(caption), std::move(value), std::move(unit), {valueAt, unitAt}, sweep};
}

TEST(Gauge, ShowsTheTemperatureAsNumberUnitAndArc)
{
    struct Step {
        std::int32_t selector, celsius, unit;
        bool redraw;
        GaugeFace face;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // The positions follow the length of the value text. One character puts the value at (70, 55)
    // and the unit at (102, 65). Two characters give (55, 55) and (112, 65); three give (40, 55)
    // and (122, 65). Four and five move only the value, to 25 and then 22. Ten or eleven
    // characters fall back to the one-character places. A step whose selector and reading match
    // the shown face returns false and keeps the old caption, and selector 9 keeps "GPU".
    const Case cases[] = {
        {"45 in Celsius", {{0, 45, kCelsius, true, Face(L"CPU", L"45", kC, {55, 55}, {112, 65}, 162)}}},
        {"45 shown as Fahrenheit, arc still by Celsius",
         {{1, 45, kFahrenheit, true, Face(L"GPU", L"113", kF, {40, 55}, {122, 65}, 162)}}},
        {"100 fills the ring", {{0, 100, kCelsius, true, Face(L"CPU", L"100", kC, {40, 55}, {122, 65}, 360)}}},
        {"above 100 the ring stays full",
         {{0, 101, kCelsius, true, Face(L"CPU", L"101", kC, {40, 55}, {122, 65}, 360)},
          {0, 250, kCelsius, true, Face(L"CPU", L"250", kC, {40, 55}, {122, 65}, 360)}}},
        {"-1 runs 3 degrees counter-clockwise",
         {{0, -1, kCelsius, true, Face(L"CPU", L"-1", kC, {55, 55}, {112, 65}, -3)}}},
        {"-1 in Fahrenheit is 30.2, shown 30",
         {{0, -1, kFahrenheit, true, Face(L"CPU", L"30", kF, {55, 55}, {112, 65}, -3)}}},
        {"the same value twice draws once",
         {{0, 45, kCelsius, true, Face(L"CPU", L"45", kC, {55, 55}, {112, 65}, 162)},
          {0, 45, kCelsius, false, Face(L"CPU", L"45", kC, {55, 55}, {112, 65}, 162)}}},
        {"the same value in the other unit draws again",
         {{0, 45, kCelsius, true, Face(L"CPU", L"45", kC, {55, 55}, {112, 65}, 162)},
          {0, 45, kFahrenheit, true, Face(L"CPU", L"113", kF, {40, 55}, {122, 65}, 162)}}},
        {"a new caption alone is no change",
         {{0, 45, kCelsius, true, Face(L"CPU", L"45", kC, {55, 55}, {112, 65}, 162)},
          {1, 45, kCelsius, false, Face(L"CPU", L"45", kC, {55, 55}, {112, 65}, 162)}}},
        {"-1 with unit -1 is still a first value",
         {{0, -1, -1, true, Face(L"CPU", L"-1", kC, {55, 55}, {112, 65}, -3)}}},
        {"any nonzero unit flag is Celsius, and an unknown selector keeps the caption",
         {{1, 7, 1, true, Face(L"GPU", L"7", kC, {70, 55}, {102, 65}, 25)},
          {9, 8, 200, true, Face(L"GPU", L"8", kC, {70, 55}, {102, 65}, 28)}}},
        {"four and five characters move only the number",
         {{0, 45, kCelsius, true, Face(L"CPU", L"45", kC, {55, 55}, {112, 65}, 162)},
          {0, 1000, kFahrenheit, true, Face(L"CPU", L"1832", kF, {25, 55}, {112, 65}, 360)},
          {0, -1000, kCelsius, true, Face(L"CPU", L"-1000", kC, {22, 55}, {112, 65}, -360)}}},
        {"longer numbers keep both places",
         {{0, 5, kCelsius, true, Face(L"CPU", L"5", kC, {70, 55}, {102, 65}, 18)},
          {0, kIntMax, kCelsius, true, Face(L"CPU", L"2147483647", kC, {70, 55}, {102, 65}, 360)},
          {0, kIntMin, kFahrenheit, true, Face(L"CPU", L"-3865470464", kF, {70, 55}, {102, 65}, -360)}}},
    };
    for (const Case& c : cases) {
        CGaugeState gauge;
        // Each step runs on the same gauge, so every redraw flag is judged against the face the
        // earlier steps left.
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            EXPECT_EQ(gauge.SetValue(step.selector, step.celsius, step.unit), step.redraw) << c.name << ", step " << i;
            EXPECT_EQ(gauge.Face(), step.face) << c.name << ", step " << i;
        }
    }
    // A gauge that never got a value gives the default face: empty texts, zero positions and zero
    // sweep.
    EXPECT_EQ(CGaugeState{}.Face(), GaugeFace{}) << "before the first value: empty texts, no arc";
}

TEST(Gauge, NotMeasuredShowsDashesWithoutAnArcUntilAValueComes)
{
    CGaugeState gauge;
    EXPECT_TRUE(gauge.SetValue(0, 45, kCelsius));
    // The dashes keep the caption and the positions of the last value, with no unit and sweep 0.
    EXPECT_TRUE(gauge.SetNotMeasured(0));
    EXPECT_EQ(gauge.Face(), Face(L"CPU", L"--", L"", {55, 55}, {112, 65}, 0));
    EXPECT_FALSE(gauge.SetNotMeasured(0)) << "already shown";
    // The first SetValue after the dashes must redraw even with the earlier reading, because the
    // dashes cleared it.
    EXPECT_TRUE(gauge.SetValue(0, 45, kCelsius)) << "the value it showed before is new again";
    EXPECT_EQ(gauge.Face(), Face(L"CPU", L"45", kC, {55, 55}, {112, 65}, 162));
}

TEST(Gauge, SweepIsThreePointSixDegreesPerDegreeTruncated)
{
    struct Case {
        std::int32_t celsius, sweep;
    };
    const Case cases[] = {{0, 0},       {1, 3},         {37, 133},      {45, 162},      {99, 356},
                          {100, 360},   {101, 360},     {kIntMax, 360}, {-1, -3},       {-99, -356},
                          {-100, -360}, {-5000, -360},  {kIntMin, -360}};
    for (const Case& c : cases)
        EXPECT_EQ(GaugeSweep(c.celsius), c.sweep) << c.celsius << " degrees";
    // C++ integer division truncates toward zero, so -1 gives -3, not -4. The loop covers every
    // value the clamp does not touch.
    for (std::int32_t celsius = -100; celsius <= 100; ++celsius)
        EXPECT_EQ(GaugeSweep(celsius), celsius * 36 / 10) << celsius << " degrees";
}

TEST(Gauge, FahrenheitIsRoundedNotTruncated)
{
    struct Case {
        std::int32_t celsius;
        const wchar_t* text;
    };
    // Rounding is to the nearest degree: 37 gives 98.6, shown 99, and 1 gives 33.8, shown 34.
    const Case cases[] = {
        {0, L"32"}, {1, L"34"},    {37, L"99"}, {99, L"210"},
        {-18, L"0"}, // -0.4 °F: no "-0"
        {-40, L"-40"},
    };
    // FormatGaugeValue returns the number and the unit sign together, compared as one
    // GaugeValueText.
    for (const Case& c : cases)
        EXPECT_EQ(FormatGaugeValue(c.celsius, kFahrenheit), (GaugeValueText{c.text, kF})) << c.celsius << " degrees";
}

} // namespace
