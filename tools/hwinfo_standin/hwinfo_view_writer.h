// Writes a view as HWiNFO lays out its shared memory: the header, the sensors, then the readings,
// with the element sizes of version 1 or 2 (version 2's larger elements carry fields the reader
// skips). For HWiNFO's stand-in and the reader's tests; never part of the program.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace hwinfo_standin {

struct Reading {
    std::uint32_t kind; // 1 temperature, 2 voltage, 3 fan, 4 current, 5 power, 6 clock, 7 usage, 8 other
    std::uint32_t sensor;
    std::string label;
    std::string unit; // ANSI: "\xB0" "C" for °C
    double value;
};

class ViewWriter {
public:
    explicit ViewWriter(int version = 2) : m_version(version) {}
    std::vector<std::string> sensors;
    std::vector<Reading> readings;
    std::string signature = "HWiS";
    std::int64_t pollTime = 0;

    std::uint32_t SensorSize() const { return m_version == 1 ? 264 : 392; }
    std::uint32_t ReadingSize() const { return m_version == 1 ? 316 : 460; }

    std::vector<std::uint8_t> Build() const
    {
        const std::uint32_t sensorOffset = 48;
        const auto readingOffset = static_cast<std::uint32_t>(sensorOffset + SensorSize() * sensors.size());
        std::vector<std::uint8_t> view(readingOffset + ReadingSize() * readings.size(), 0);
        std::memcpy(view.data(), signature.data(), std::min<std::size_t>(signature.size(), 4));
        Put(view, 4, static_cast<std::uint32_t>(m_version));
        Put(view, 12, pollTime);
        Put(view, 20, sensorOffset);
        Put(view, 24, SensorSize());
        Put(view, 28, static_cast<std::uint32_t>(sensors.size()));
        Put(view, 32, readingOffset);
        Put(view, 36, ReadingSize());
        Put(view, 40, static_cast<std::uint32_t>(readings.size()));
        Put(view, 44, std::uint32_t{2000}); // the polling period, ms
        for (std::size_t i = 0; i < sensors.size(); ++i)
            Text(view, sensorOffset + i * SensorSize() + 8, sensors[i], 128);
        for (std::size_t i = 0; i < readings.size(); ++i) {
            const std::size_t at = readingOffset + i * ReadingSize();
            Put(view, at, readings[i].kind);
            Put(view, at + 4, readings[i].sensor);
            Put(view, at + 8, static_cast<std::uint32_t>(i));
            Text(view, at + 12, readings[i].label, 128);
            Text(view, at + 140, "renamed by the user", 128);
            Text(view, at + 268, readings[i].unit, 16);
            Put(view, at + 284, readings[i].value);
        }
        return view;
    }

    template <typename T>
    static void Put(std::vector<std::uint8_t>& view, std::size_t at, T value)
    {
        std::memcpy(view.data() + at, &value, sizeof value);
    }

private:
    static void Text(std::vector<std::uint8_t>& view, std::size_t at, const std::string& text, std::size_t field)
    {
        std::memcpy(view.data() + at, text.data(), std::min(text.size(), field));
    }
    int m_version;
};

} // namespace hwinfo_standin
