/*
 * Reads LibreHardwareMonitor's sensor tree from its local web server and turns it into readings.
 * Read asks AskLhm for the raw exchange, HttpAnswerBody checks the status and undoes chunked
 * transfer, and the body goes to ReadLhmTree and ChooseLhmReadings. Any failure along the way
 * becomes AllMissing, which gives every reading the same reason. A failed connection alone sets
 * m_nextTry, so the next 30 s of calls answer without touching the network.
 */
#include "hardware/lhm/lhm_source.h"

#include <algorithm>
#include <cctype>

#include "hardware/lhm/lhm_tree.h"
#include "hardware/lhm/loopback_connection.h"

namespace {

// The headers' end, or npos.
std::size_t HeadersEnd(std::string_view answer)
{
    const std::size_t end = answer.find("\r\n\r\n");
    // Points past the blank line, at the body's first byte.
    return end == std::string_view::npos ? end : end + 4;
}

bool HasChunkedTransfer(std::string_view headers)
{
    std::string lower(headers);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // The leading CRLF anchors the name to the start of a header line, and "chunked" must come
    // before that line's end; the headers end in CRLF CRLF, so that end always exists.
    const std::size_t at = lower.find("\r\ntransfer-encoding:");
    return at != std::string::npos && lower.find("chunked", at) < lower.find("\r\n", at + 2);
}

// The chunks put together; nothing when they are malformed or run past the answer.
std::optional<std::string> Dechunked(std::string_view chunks)
{
    std::string body;
    for (;;) {
        const std::size_t lineEnd = chunks.find("\r\n");
        // A size line of more than 16 characters, or an empty one, is refused before any digit is
        // read.
        if (lineEnd == std::string_view::npos || lineEnd == 0 || lineEnd > 16)
            return std::nullopt;
        std::size_t size = 0;
        for (const char c : chunks.substr(0, lineEnd)) {
            if (c == ';')
                break; // a chunk extension
            const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                              : std::isxdigit(static_cast<unsigned char>(c)) ? std::tolower(c) - 'a' + 10
                                                                              : -1;
            // Checking before multiplying keeps size at most kLargestAnswer × 16 + 15, so it
            // cannot wrap; "1a" gives 1 × 16 + 10 = 26.
            if (digit < 0 || size > lhm::kLargestAnswer)
                return std::nullopt;
            size = size * 16 + static_cast<std::size_t>(digit);
        }
        chunks.remove_prefix(lineEnd + 2);
        // The zero-size chunk ends the body; any trailers after it are not read.
        if (size == 0)
            return body;
        if (size > chunks.size() || body.size() + size > lhm::kLargestAnswer)
            return std::nullopt;
        body.append(chunks.substr(0, size));
        chunks.remove_prefix(size);
        // Each chunk's data must be followed by its own CRLF, otherwise the sizes do not match the
        // bytes.
        if (chunks.substr(0, 2) != "\r\n")
            return std::nullopt;
        chunks.remove_prefix(2);
    }
}

MachineReadings AllMissing(const std::string& why)
{
    MachineReadings readings;
    for (SensorReading* reading : {&readings.cpuTemp, &readings.cpuClock, &readings.cpuFan, &readings.cpuPower,
                                   &readings.cpuLoad, &readings.gpu.temp, &readings.gpu.clock, &readings.gpu.fan,
                                   &readings.gpu.power, &readings.gpu.load})
        reading->missing = why;
    return readings;
}

} // namespace

std::optional<std::string> HttpAnswerBody(std::string_view answer, std::string* whyNot)
{
    const std::size_t headersEnd = HeadersEnd(answer);
    // Status line "HTTP/1.x " puts the three-digit code at offsets 9 to 11, read only once both
    // checks passed.
    const bool ok = answer.substr(0, 9) == "HTTP/1.1 " || answer.substr(0, 9) == "HTTP/1.0 ";
    if (!ok || headersEnd == std::string_view::npos) {
        *whyNot = "the answer on LibreHardwareMonitor's port is not HTTP";
        return std::nullopt;
    }
    if (answer.substr(9, 3) != "200") {
        *whyNot = "LibreHardwareMonitor's web server answered " + std::string(answer.substr(9, 3));
        return std::nullopt;
    }
    const std::string_view content = answer.substr(headersEnd);
    // Without chunked transfer the body is everything after the headers, with no length header
    // consulted.
    if (!HasChunkedTransfer(answer.substr(0, headersEnd)))
        return std::string(content);
    std::optional<std::string> body = Dechunked(content);
    if (!body)
        *whyNot = "the answer on LibreHardwareMonitor's port is cut short or malformed";
    return body;
}

std::optional<std::string> AskLhm(std::uint16_t port, std::string* whyNot, bool* connectFailed)
{
    using Clock = std::chrono::steady_clock;
    const std::string where = "LibreHardwareMonitor's web server on port " + std::to_string(port);
    const auto deadline = Clock::now() + lhm::kAnswerTimeout;
    // Milliseconds left until the shared deadline, never below 0, so every wait draws from one 500
    // ms budget.
    const auto msLeft = [&deadline] {
        return static_cast<int>(std::max<long long>(
            0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count()));
    };
    CLoopbackConnection connection;
    // Only a failed connect sets connectFailed, which is what makes Read hold off for 30 s.
    if (!connection.Connect(port, static_cast<int>(lhm::kConnectTimeout.count()))) {
        *connectFailed = true;
        *whyNot = where + " does not answer (is LibreHardwareMonitor running with it on?)";
        return std::nullopt;
    }
    // HTTP/1.0 asks the server to close the connection after answering, which is how the loop
    // knows the answer is complete.
    const std::string_view request = "GET /data.json HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n";
    std::size_t sent = 0;
    std::string answer;
    char buffer[16384];
    for (;;) {
        // The request is sent in full before any receive, and WaitReady waits for writability or
        // readability to match.
        const bool sending = sent < request.size();
        if (!connection.WaitReady(sending, msLeft())) {
            *whyNot = where + " took longer than 500 ms";
            return std::nullopt;
        }
        const long n = sending ? connection.Send(request.data() + sent, request.size() - sent)
                               : connection.Receive(buffer, sizeof buffer);
        if (n == CLoopbackConnection::kWouldWait)
            continue;
        if (n < 0 || (n == 0 && sending)) {
            *whyNot = where + " broke the connection";
            return std::nullopt;
        }
        if (n == 0)
            return answer; // the server ends its answer by closing (HTTP/1.0)
        if (sending)
            sent += static_cast<std::size_t>(n);
        else
            answer.append(buffer, static_cast<std::size_t>(n));
        // The limit allows 64 KiB of headers on top of the body's limit, so an endless answer
        // stops here rather than in memory.
        if (answer.size() > lhm::kLargestAnswer + 64 * 1024) { // the body's limit and room for headers
            *whyNot = "the answer on LibreHardwareMonitor's port is larger than 1 MiB";
            return std::nullopt;
        }
    }
}

MachineReadings CLhmSource::Read()
{
    const auto now = std::chrono::steady_clock::now();
    // m_nextTry starts at the clock's epoch, so the first call always asks.
    if (now < m_nextTry)
        return AllMissing("LibreHardwareMonitor's web server did not answer on port " + std::to_string(m_port) +
                          " (asked again every 30 s)");
    std::string why;
    bool connectFailed = false;
    const std::optional<std::string> answer = AskLhm(m_port, &why, &connectFailed);
    if (!answer) {
        // Time-outs, broken connections and bad answers are retried on the next call; only a
        // refused connect backs off.
        if (connectFailed)
            m_nextTry = now + lhm::kAfterFailedConnect;
        return AllMissing(why);
    }
    const std::optional<std::string> body = HttpAnswerBody(*answer, &why);
    return body ? ChooseLhmReadings(ReadLhmTree(*body)) : AllMissing(why);
}
