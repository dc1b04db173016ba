// LibreHardwareMonitor's web server asked over a real loopback connection: a server of the test's
// own plays it (answering, silent, or not there), and the HTTP answer's body is taken with or
// without chunks.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "hardware/lhm/lhm_source.h"

namespace {

using namespace std::chrono;

// Listens on a free loopback port; each connection gets `answer` after the request, `delay` late.
class TestServer {
public:
    // Binds the listener to the loopback address with port zero in the value-initialized sockaddr,
    // so the kernel picks a free port. getsockname then reads that port back into the same struct.
    // Nothing is checked here: each test finds out through its reads whether the server works.
    TestServer(std::string answer, milliseconds delay = milliseconds(0)) : m_answer(std::move(answer)), m_delay(delay)
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        // sin_port is in network byte order, so it is converted before CLhmSource is given it as a
        // plain number.
        m_port = ntohs(address.sin_port);
        ::listen(m_listener, 4);
        // The thread starts last, so Serve only sees a listener that is already bound and
        // listening.
        m_thread = std::thread([this] { Serve(); });
    }
    // m_stop is set before the listener is shut, so once the blocked accept in Serve fails, the
    // loop ends without another accept. join then waits for any answer still being delayed. With
    // the slow server this means leaving its block takes the full 2 s.
    ~TestServer()
    {
        m_stop = true;
        ::shutdown(m_listener, SHUT_RDWR);
        ::close(m_listener);
        m_thread.join();
    }
    std::uint16_t Port() const { return m_port; }
    int Connections() const { return m_connections; }

private:
    void Serve()
    {
        while (!m_stop) {
            // Connections are handled one at a time. A second client waits in the backlog of 4
            // until the current answer is sent and closed.
            const int client = ::accept(m_listener, nullptr, nullptr);
            if (client < 0)
                return;
            // Counted before anything is read, so a client that connects and sends nothing is
            // still counted.
            ++m_connections;
            char request[1024];
            // A single recv takes whatever part of the request has arrived and never parses it. It
            // only holds the answer until the client has spoken.
            [[maybe_unused]] const ssize_t got = ::recv(client, request, sizeof request, 0);
            std::this_thread::sleep_for(m_delay);
            // MSG_NOSIGNAL keeps a send to a client that has already given up (the source stops
            // waiting after 500 ms) from raising SIGPIPE in the test process. Closing right after
            // the send is what ends a body that has no Content-Length.
            [[maybe_unused]] const ssize_t sent = ::send(client, m_answer.data(), m_answer.size(), MSG_NOSIGNAL);
            ::close(client);
        }
    }

    std::string m_answer;
    milliseconds m_delay;
    int m_listener = -1;
    std::uint16_t m_port = 0;
    // Atomic because the destructor writes it on the test's thread while Serve reads it on its own
    // thread.
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connections{0};
    std::thread m_thread;
};

// The smallest tree the source accepts: root, machine, one CPU hardware node and one temperature
// sensor. Its RawValue uses a decimal comma, which the first test expects to read as 66.5.
const std::string kTree =
    R"({"Text":"Sensor","Children":[{"Text":"PC","Children":[{"Text":"CPU","HardwareId":"/intelcpu/0","Children":[)"
    R"({"Text":"CPU Package","SensorId":"/intelcpu/0/temperature/0","Type":"Temperature","RawValue":"66,5 °C"}]}]}]})";

// HttpAnswerBody returns the body on success. Otherwise the result tests false and the reason is
// written through the second argument.
TEST(LhmSource, TheAnswersBodyWithOrWithoutChunks)
{
    std::string why;
    EXPECT_EQ(HttpAnswerBody("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n{}", &why), "{}");
    // The chunk sizes are hex 3 and 4, and the second carries an extension ";x=1" that is skipped.
    // "{\"a" plus "\":1}" joins to the 7 bytes {"a":1}, and the 0 chunk ends the body.
    EXPECT_EQ(HttpAnswerBody("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\n{\"a\r\n4;x=1\r\n\":1}\r\n0\r\n\r\n", &why),
              "{\"a\":1}");
    // Each row gives an answer and its expected reason. A non-HTTP banner, and headers with no
    // blank line after them, count as not HTTP. A 401 has its status named. A chunk claiming fffff
    // bytes with only 2 present, a size that is not hex, and a chunk with no closing CRLF or final
    // 0 chunk all count as cut short or malformed.
    const struct {
        const char* answer;
        const char* why;
    } refused[] = {
        {"SSH-2.0-OpenSSH_9.2\r\n", "the answer on LibreHardwareMonitor's port is not HTTP"},
        {"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n", "the answer on LibreHardwareMonitor's port is not HTTP"},
        {"HTTP/1.1 401 Unauthorized\r\n\r\n", "LibreHardwareMonitor's web server answered 401"},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nfffff\r\n{}", "the answer on LibreHardwareMonitor's port is cut short or malformed"},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n{}\r\n0\r\n\r\n", "the answer on LibreHardwareMonitor's port is cut short or malformed"},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n{}", "the answer on LibreHardwareMonitor's port is cut short or malformed"},
    };
    for (const auto& r : refused) {
        // Cleared each time, so a reason left from the previous row cannot pass the check.
        why.clear();
        EXPECT_FALSE(HttpAnswerBody(r.answer, &why)) << r.answer;
        EXPECT_EQ(why, r.why) << r.answer;
    }
}

TEST(LhmSource, AnsweringSilentOrAbsentWithinItsTimeOuts)
{
    {
        // No Content-Length is sent, so the body is read until the server closes.
        TestServer server("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n\r\n" + kTree);
        CLhmSource source(server.Port());
        const MachineReadings readings = source.Read();
        // When no value came, the missing reason is streamed so the failure shows why.
        ASSERT_TRUE(readings.cpuTemp.value) << readings.cpuTemp.missing;
        EXPECT_DOUBLE_EQ(*readings.cpuTemp.value, 66.5);
        // The source label joins a prefix with the sensor's Text, not its SensorId.
        EXPECT_EQ(readings.cpuTemp.source, "LibreHardwareMonitor: CPU Package");
    }
    {
        // A server that takes 2 s to answer is given up on after 500 ms, and asked again next cycle.
        TestServer slow("HTTP/1.1 200 OK\r\n\r\n" + kTree, seconds(2));
        CLhmSource source(slow.Port());
        const auto start = steady_clock::now();
        const MachineReadings readings = source.Read();
        // 900 ms leaves room above the 500 ms limit while staying far below the server's 2 s
        // delay.
        EXPECT_LT(steady_clock::now() - start, milliseconds(900));
        EXPECT_EQ(readings.cpuTemp.missing,
                  "LibreHardwareMonitor's web server on port " + std::to_string(slow.Port()) + " took longer than 500 ms");
    }
    // Nothing listens: a failed connection, then no new try for 30 s.
    std::uint16_t freePort;
    {
        // The port is taken from a server that is destroyed at once, so nothing is listening on it
        // when the source connects.
        TestServer gone("");
        freePort = gone.Port();
    }
    CLhmSource absent(freePort);
    // The connection failure is reported on the GPU reading as well, not only on the CPU ones.
    EXPECT_EQ(absent.Read().gpu.temp.missing, "LibreHardwareMonitor's web server on port " + std::to_string(freePort) +
                                                  " does not answer (is LibreHardwareMonitor running with it on?)");
    // This server listens on a different port than the one the source was given, so the next Read
    // still targets the dead port.
    TestServer late("HTTP/1.1 200 OK\r\n\r\n" + kTree); // another port: the source keeps its own
    // The second Read comes well within 30 s, so instead of connecting again it reports the wait.
    EXPECT_NE(absent.Read().cpuTemp.missing.find("asked again every 30 s"), std::string::npos);
}

} // namespace
