// The last step of choosing a reading from another program's list: the first candidate, in order of
// preference, whose value lies within what any machine gives.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "hardware/sensor_reading.h"

struct ReadingCandidate {
    std::string name; // as the program names it, e.g. "CPU (Tctl/Tdie)"
    double value = 0;
};

// The reading, its source "<program>: <name>", or why it is missing ("<program> has no <what>", or
// "<program>'s <what> is out of range" when every candidate was).
SensorReading FirstPlausible(const std::vector<ReadingCandidate>& candidates, double lowest, double highest,
                             std::string_view program, std::string_view what);
