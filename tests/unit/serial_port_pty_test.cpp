// The transport over real ptys, with the display emulator at the far end of each.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <thread>

#include "device/serial_port.h"
#include "device/serial_port_layer_posix.h"
#include "display_emulator_process.h"
#include "temporary_directory.h"
#include "hex.h"

namespace {

constexpr std::uint8_t kReading = static_cast<std::uint8_t>(FrameType::Reading);
constexpr std::uint8_t kAnimation = static_cast<std::uint8_t>(FrameType::Animation);
const std::string kProbeHex = "c5 01 00 00 00 00 00 00 00 02 00 00 00 00 00 00 01 c9";

// A frame with the bytes 0x11 and 0x13 in it: flow control on either side would eat them.
struct SentFrame {
    std::uint8_t type;
    std::int32_t value;
    ValueKind kind;
    std::uint8_t gpu;
    std::uint8_t turn;
};
const SentFrame kBroadcasts[] = {
    {kReading, 61, ValueKind::TempC, 1, 0},
    {kReading, 0x1113, ValueKind::ClockMHz, 0, 2},
    {kAnimation, 0, ValueKind::ClockMHz, 0, 0},
};

void Broadcast(CSerialPort& serial)
{
    for (const SentFrame& f : kBroadcasts)
        serial.SendFrame(f.type, f.value, static_cast<std::uint8_t>(f.kind), f.gpu, f.turn, 1);
}

std::vector<std::string> BroadcastHex()
{
    std::vector<std::string> hex;
    for (const SentFrame& f : kBroadcasts)
        hex.push_back(Hex(BuildDisplayFrame(f.type, f.value, static_cast<std::uint8_t>(f.kind), f.gpu, f.turn).bytes));
    return hex;
}

std::vector<std::string> HexOf(const std::vector<EmulatedFrame>& frames, std::size_t from = 0)
{
    std::vector<std::string> hex;
    for (std::size_t i = from; i < frames.size(); ++i)
        hex.push_back(frames[i].hex);
    return hex;
}

std::size_t OpenDescriptorCount()
{
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                                  std::filesystem::directory_iterator()));
}

TEST(SerialPortOverPty, AnsweringDisplaysAreKeptAndReceiveEveryBroadcastByteForByte)
{
    TemporaryDirectory dir;
    DisplayEmulatorProcess com5(dir.Path("com5"));
    DisplayEmulatorProcess silent(dir.Path("com6"), {"--no-answer"});
    DisplayEmulatorProcess wrongByte(dir.Path("com7"), {"--answer-byte", "0x5D"});
    DisplayEmulatorProcess late(dir.Path("com8"), {"--answer-delay", "250"});
    DisplayEmulatorProcess com9(dir.Path("com9"));
    ASSERT_TRUE(com5.Ready() && silent.Ready() && wrongByte.Ready() && late.Ready() && com9.Ready());

    CSerialPort serial(CreatePosixSerialPortLayer({
        {L"USB Serial Device (COM5)", dir.Path("com5")},
        {L"USB Serial Device (COM6)", dir.Path("com6")},
        {L"USB Serial Device (COM7)", dir.Path("com7")},
        {L"USB Serial Device (COM8)", dir.Path("com8")},
        {L"Missing (COM4)", dir.Path("nothing-here")},
        {L"USB Serial Device (COM9)", dir.Path("com9")},
    }));
    ASSERT_EQ(serial.OpenDisplayPorts(), 1);
    EXPECT_EQ(serial.OpenPortNames(), (std::vector<std::wstring>{L"COM5", L"COM9"}));

    Broadcast(serial);
    std::vector<std::string> expected = {kProbeHex};
    for (const std::string& hex : BroadcastHex())
        expected.push_back(hex);
    for (const DisplayEmulatorProcess* kept : {&com5, &com9}) {
        const std::vector<EmulatedFrame> frames = kept->WaitForFrames(expected.size());
        EXPECT_EQ(HexOf(frames), expected);
        ASSERT_FALSE(frames.empty());
        EXPECT_TRUE(frames[0].answered);
    }
    // The ports that failed the probe were left out: they saw the probe and nothing else.
    for (const DisplayEmulatorProcess* dropped : {&silent, &wrongByte, &late}) {
        EXPECT_EQ(HexOf(dropped->WaitForFrames(1)), std::vector<std::string>{kProbeHex});
    }
}

TEST(SerialPortOverPty, RediscoveryReleasesTheOldPortsAndFindsTheDisplayAgain)
{
    TemporaryDirectory dir;
    DisplayEmulatorProcess display(dir.Path("com5"));
    ASSERT_TRUE(display.Ready());
    CSerialPort serial(CreatePosixSerialPortLayer({{L"USB Serial Device (COM5)", dir.Path("com5")}}));

    ASSERT_EQ(serial.OpenDisplayPorts(), 1);
    const std::size_t descriptors = OpenDescriptorCount();
    for (int again = 0; again < 3; ++again)
        ASSERT_EQ(serial.OpenDisplayPorts(), 1);
    EXPECT_EQ(OpenDescriptorCount(), descriptors) << "a discovery left old port handles open";
    EXPECT_EQ(HexOf(display.WaitForFrames(4)), std::vector<std::string>(4, kProbeHex));
}

TEST(SerialPortOverPty, ADisplayThatGoesAwayCostsOnlyFailedWritesAndIsFoundAgain)
{
    TemporaryDirectory dir;
    CSerialPort serial(CreatePosixSerialPortLayer({{L"USB Serial Device (COM5)", dir.Path("com5")}}));
    {
        // Gone after the probe and two frames, in the middle of a broadcast run.
        DisplayEmulatorProcess leaving(dir.Path("com5"), {"--exit-after", "3"});
        ASSERT_TRUE(leaving.Ready());
        ASSERT_EQ(serial.OpenDisplayPorts(), 1);
        for (int round = 0; round < 3; ++round)
            Broadcast(serial);
        EXPECT_TRUE(leaving.WaitForExit());
        Broadcast(serial); // three writes into a port with nobody at the far end
        EXPECT_TRUE(serial.OpenPortNames().empty()) << "three failed deliveries in a row: the display is gone";
        EXPECT_FALSE(serial.AnyPortOpen());
    }
    DisplayEmulatorProcess back(dir.Path("com5"));
    ASSERT_TRUE(back.Ready());
    ASSERT_EQ(serial.OpenDisplayPorts(), 1);
    Broadcast(serial);
    std::vector<std::string> expected = {kProbeHex};
    for (const std::string& hex : BroadcastHex())
        expected.push_back(hex);
    EXPECT_EQ(HexOf(back.WaitForFrames(expected.size())), expected);
}

// A pty of the test's own, whose master side plays the display: one that sends XOFF, or that stops
// reading. The port is opened through the layer, as the daemon opens it.
class HandMadePty {
public:
    HandMadePty() : m_master(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC))
    {
        if (m_master >= 0 && ::grantpt(m_master) == 0 && ::unlockpt(m_master) == 0)
            m_layer = CreatePosixSerialPortLayer({{L"USB Serial Device (COM1)", ::ptsname(m_master)}});
        std::vector<PortListing> names;
        if (m_layer && m_layer->ListPorts(names))
            m_port = m_layer->OpenPort(L"COM1");
    }
    ~HandMadePty()
    {
        if (m_port != kNoPort)
            m_layer->ClosePort(m_port);
        if (m_master >= 0)
            ::close(m_master);
    }
    bool Ready() const { return m_port != kNoPort; }
    ISerialPortLayer& Layer() { return *m_layer; }
    PortHandle Port() const { return m_port; }
    int Master() const { return m_master; }

    // What arrives at the display within `ms`.
    std::size_t ReadAtMaster(int ms)
    {
        std::size_t total = 0;
        std::uint8_t buffer[4096];
        pollfd readable{.fd = m_master, .events = POLLIN, .revents = 0};
        while (::poll(&readable, 1, ms) > 0) {
            const ssize_t n = ::read(m_master, buffer, sizeof buffer);
            if (n <= 0)
                break;
            total += static_cast<std::size_t>(n);
            ms = 50;
        }
        return total;
    }

private:
    int m_master;
    std::unique_ptr<ISerialPortLayer> m_layer;
    PortHandle m_port = kNoPort;
};

// Runs `write` (true: written) on a thread of its own. A write that has not ended within 30 s has
// hung: the display is then made to take everything (XON, and its side read empty) so that the
// test ends either way, and the answer is nothing.
std::optional<int> WithoutHanging(HandMadePty& pty, std::function<int()> write)
{
    auto result = std::make_shared<std::promise<int>>();
    std::future<int> done = result->get_future();
    std::thread([result, write = std::move(write)] { result->set_value(write()); }).detach();
    if (done.wait_for(std::chrono::seconds(30)) == std::future_status::ready)
        return done.get();
    const std::uint8_t xon = 0x11;
    while (done.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
        (void)!::write(pty.Master(), &xon, 1);
        pty.ReadAtMaster(100);
    }
    return std::nullopt;
}

TEST(SerialPortOverPty, AnXoffByteFromTheDisplayDoesNotStopTheLine)
{
    HandMadePty pty;
    ASSERT_TRUE(pty.Ready());
    const std::uint8_t xoff = 0x13;
    ASSERT_EQ(::write(pty.Master(), &xoff, 1), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(100)); // the line takes its input in a moment
    const DisplayFrame frame = BuildDisplayFrame(kReading, 61, static_cast<std::uint8_t>(ValueKind::TempC), 0, 0);
    const std::optional<int> written =
        WithoutHanging(pty, [&] { return pty.Layer().WritePort(pty.Port(), frame.bytes.data(), frame.bytes.size()); });
    EXPECT_EQ(written, 1) << "the write hung";
    EXPECT_EQ(pty.ReadAtMaster(1000), frame.bytes.size());
}

TEST(SerialPortOverPty, AWriteToADisplayThatStopsReadingFailsWithinItsTimeOutInsteadOfHanging)
{
    HandMadePty pty;
    ASSERT_TRUE(pty.Ready());
    const DisplayFrame frame = BuildDisplayFrame(kReading, 61, static_cast<std::uint8_t>(ValueKind::TempC), 0, 0);
    // Frames until one cannot be written: the line's buffers fill up, since nobody reads.
    const std::optional<int> failedAt = WithoutHanging(pty, [&] {
        for (int i = 0; i < 100000; ++i)
            if (!pty.Layer().WritePort(pty.Port(), frame.bytes.data(), frame.bytes.size()))
                return i;
        return -1;
    });
    ASSERT_TRUE(failedAt) << "the write hung";
    EXPECT_GT(*failedAt, 0) << "the first frames fit in the line's buffers; one later failed";
}

} // namespace
