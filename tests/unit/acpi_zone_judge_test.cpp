// The ACPI zone's verdicts over recorded series: one sample a second, the zone's °C and the CPU load.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "hardware/acpi_zone_judge.h"

namespace {

using namespace std::chrono;

struct Sample {
    double celsius;
    double load;
};

// `count` samples of a zone that answers `celsius` while the load swings between `low` and `high`.
std::vector<Sample> Constant(double celsius, int count, double low, double high)
{
    std::vector<Sample> samples;
    for (int i = 0; i < count; ++i)
        samples.push_back({celsius, i % 20 < 10 ? low : high});
    return samples;
}

struct Series {
    const char* name;
    std::vector<Sample> samples;
    std::vector<int> shownAt; // the samples whose value is shown (as it is)
    CAcpiZoneJudge::Verdict verdict;
};

std::vector<int> FromOn(int first, int count)
{
    std::vector<int> indices;
    for (int i = first; i < count; ++i)
        indices.push_back(i);
    return indices;
}

TEST(AcpiZoneJudge, RecordedSeries)
{
    using V = CAcpiZoneJudge::Verdict;
    // A laptop's zone in whole degrees, following a compile that starts at the 4th second; it stays
    // put at 71 °C later, which no longer hides it.
    std::vector<Sample> laptop = {{45.05, 3}, {45.05, 4}, {45.05, 3}, {46.05, 90}, {52.05, 100}, {61.05, 100}, {68.05, 100}};
    for (int i = 0; i < 200; ++i)
        laptop.push_back({71.05, 100});
    // A desktop whose zone answers 27.8 °C whatever happens, from an idle start through a game.
    const std::vector<Sample> fixedDesktop = Constant(27.85, 200, 2, 95);
    // The same zone on a machine left idle: no verdict, and still nothing shown.
    const std::vector<Sample> fixedIdle = Constant(16.85, 200, 1, 6);
    // Firmware that reports 0 K, and one that reports 3000 K, both constant.
    const std::vector<Sample> zeroKelvin = Constant(-273.15, 200, 2, 95);
    const std::vector<Sample> tooHot = Constant(2726.85, 200, 2, 95);
    // A live zone with glitches: 0 K and 130 °C now and then, which are never shown.
    const std::vector<Sample> glitches = {{40.05, 10}, {41.05, 60}, {-273.15, 60}, {42.05, 60}, {130.05, 90}, {43.05, 90}, {4.85, 90}};
    // A zone in tenths that moves by one tenth only.
    const std::vector<Sample> tenth = {{38.45, 10}, {38.45, 50}, {38.55, 50}, {38.55, 50}};

    const Series series[] = {
        {"laptop", laptop, FromOn(3, static_cast<int>(laptop.size())), V::Follows},
        {"fixed desktop", fixedDesktop, {}, V::Fixed},
        {"fixed, idle machine", fixedIdle, {}, V::Watching},
        {"0 K", zeroKelvin, {}, V::Watching},
        {"3000 K", tooHot, {}, V::Watching},
        {"glitches", glitches, {1, 3, 5}, V::Follows},
        {"a tenth", tenth, {2, 3}, V::Follows},
    };
    for (const Series& s : series) {
        CAcpiZoneJudge judge;
        const auto start = steady_clock::time_point{} + hours(1);
        std::vector<int> shown;
        for (std::size_t i = 0; i < s.samples.size(); ++i) {
            const std::optional<double> value = judge.Judge(s.samples[i].celsius, s.samples[i].load, start + seconds(i));
            if (value) {
                EXPECT_DOUBLE_EQ(*value, s.samples[i].celsius) << s.name << " at " << i;
                shown.push_back(static_cast<int>(i));
            }
        }
        EXPECT_EQ(shown, s.shownAt) << s.name;
        EXPECT_EQ(judge.Current(), s.verdict) << s.name;
    }
}

TEST(AcpiZoneJudge, AFixedZoneIsJudgedOnlyAfterTheWatchTimeWithTheLoadChanged)
{
    CAcpiZoneJudge judge;
    const auto start = steady_clock::time_point{} + hours(1);
    judge.Judge(27.85, 90, start); // the load spans 88 points from the first seconds
    judge.Judge(27.85, 2, start + seconds(1));
    judge.Judge(27.85, 2, start + CAcpiZoneJudge::kWatchTime - seconds(1));
    EXPECT_EQ(judge.Current(), CAcpiZoneJudge::Verdict::Watching);
    judge.Judge(27.85, 2, start + CAcpiZoneJudge::kWatchTime);
    EXPECT_EQ(judge.Current(), CAcpiZoneJudge::Verdict::Fixed);
    EXPECT_FALSE(judge.Judge(35.05, 2, start + CAcpiZoneJudge::kWatchTime + seconds(1))) << "fixed for good";
}

} // namespace
