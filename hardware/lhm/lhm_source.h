// LibreHardwareMonitor as a source of readings: its web server on this machine ("Remote Web Server"
// on, port 8085 unless the user chose another), asked for /data.json once a cycle with short
// time-outs, and not again for 30 s after a connection that failed (nothing listens there).
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "hardware/lhm/lhm_choice.h"
#include "hardware/sensor_reading.h"

namespace lhm {
inline constexpr std::uint16_t kDefaultPort = 8085;
inline constexpr std::chrono::milliseconds kConnectTimeout{250};
inline constexpr std::chrono::milliseconds kAnswerTimeout{500}; // the whole exchange
inline constexpr std::chrono::seconds kAfterFailedConnect{30};
} // namespace lhm

// The body of an HTTP answer (status 200, with or without chunked transfer), or why there is none.
std::optional<std::string> HttpAnswerBody(std::string_view answer, std::string* whyNot);

// What GET /data.json on 127.0.0.1:`port` answered (Windows): the whole answer, at most
// lhm::kLargestAnswer bytes past its headers. On failure nothing, the reason, and whether it was the
// connection that failed.
std::optional<std::string> AskLhm(std::uint16_t port, std::string* whyNot, bool* connectFailed);

class CLhmSource final : public IMachineReadingsSource {
public:
    explicit CLhmSource(std::uint16_t port = lhm::kDefaultPort) : m_port(port) {}
    MachineReadings Read() override;

private:
    std::uint16_t m_port;
    std::chrono::steady_clock::time_point m_nextTry{};
};
