/*
 * Picks the first candidate, in the list's order, whose value lies within [lowest, highest] with
 * both ends included, and names its source or why none qualified.
 */
#include "hardware/reading_choice.h"

SensorReading FirstPlausible(const std::vector<ReadingCandidate>& candidates, double lowest, double highest,
                             std::string_view program, std::string_view what)
{
    SensorReading reading;
    for (const ReadingCandidate& candidate : candidates) {
        // A NaN value fails both comparisons, so it is skipped.
        if (candidate.value >= lowest && candidate.value <= highest) {
            reading.value = candidate.value;
            reading.source = std::string(program) + ": " + candidate.name;
            return reading;
        }
    }
    reading.missing = candidates.empty() ? std::string(program) + " has no " + std::string(what)
                                         : std::string(program) + "'s " + std::string(what) + " is out of range";
    return reading;
}
