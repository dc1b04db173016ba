/*
 * Tests how CSerialPort finds display ports, writes frames to them and drops them, over a fake
 * port layer. The fake logs each open, write, pause, read and close, and can be told to fail, hang
 * or answer with chosen bytes. Transport builds the fake before CSerialPort and hands it a
 * borrowing layer, so the fake outlives the transport's port object and can still be inspected
 * after the serial port is reset. Broadcasts reach only the ports that discovery kept.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "device/debug_output.h"
#include "device/serial_port.h"
#include "fake_serial_port_layer.h"
#include "hex.h"

namespace {

using Log = std::vector<std::string>;

constexpr std::uint8_t kReading = static_cast<std::uint8_t>(FrameType::Reading);
constexpr std::uint8_t kTempC = static_cast<std::uint8_t>(ValueKind::TempC);
const char* const kProbeHex = "c5 01 00 00 00 00 00 00 00 02 00 00 00 00 00 00 01 c9";
const char* const kCpu45Hex = "c5 02 01 00 00 00 2d 00 00 02 00 00 00 00 00 00 01 f8";

struct Transport {
    explicit Transport(std::vector<FakePortSpec> ports, bool listingSucceeds = true)
        : fake(std::move(ports), listingSucceeds),
          serial(std::make_unique<CSerialPort>(std::make_unique<BorrowedSerialPortLayer>(fake)))
    {
    }
    void BroadcastCpu45() { serial->SendFrame(kReading, 45, kTempC, 0, 0, 1); }

    FakeSerialPortLayer fake;
    FakeSerialPortLayer* layer = &fake;
    std::unique_ptr<CSerialPort> serial;
};

TEST(SerialPort, DiscoveryProbesEveryComPortAndKeepsThoseThatAnswer)
{
    // The second field says whether the port can be opened, the third gives its answer to the
    // probe, and the fourth makes its read call fail.
    Transport t({
        {L"USB Serial Device (COM5)"},
        {L"Printer Port (LPT1)"},
        {L"Modem (COM6)", true, {0x5D}},               // wrong first byte
        {L"Virtual Port (COM3->COM4)", false},         // cannot be opened
        {L"Bluetooth (COM8)", true, {}},               // no answer within the pause
        {L"Flaky (COM10)", true, {0x5C}, true},        // the read call fails
        {L"USB Serial Device (COM9)", true, {0x5C, 0xFF, 0x00, 0x13, 0x11, 0x5C, 0x5C, 0x5C, 0x5C, 0x5C, 0x5C}},
    });
    // Two ports are kept, yet the result is 1; the next test expects 0 when none is kept.
    EXPECT_EQ(t.serial->OpenDisplayPorts(), 1);
    // The printer port is not named at all, and for COM3->COM4 the whole text in parentheses is
    // taken as the name.
    EXPECT_EQ(t.serial->PortNames(),
              (std::vector<std::wstring>{L"COM5", L"COM6", L"COM3->COM4", L"COM8", L"COM10", L"COM9"}));
    EXPECT_EQ(t.serial->OpenPortNames(), (std::vector<std::wstring>{L"COM5", L"COM9"}));
    // Each openable port gets one probe write, a 100 ms pause and one read. Ports that fail are
    // closed at once, and the one that could not be opened needs no close. The two that answered
    // stay open.
    EXPECT_EQ(t.layer->log, (Log{
                                "open COM5", "write COM5", "pause 100", "read COM5",
                                "open COM6", "write COM6", "pause 100", "read COM6", "close COM6",
                                "open COM3->COM4",
                                "open COM8", "write COM8", "pause 100", "read COM8", "close COM8",
                                "open COM10", "write COM10", "pause 100", "read COM10", "close COM10",
                                "open COM9", "write COM9", "pause 100", "read COM9",
                            }));
    EXPECT_EQ(Hex(t.layer->written[L"COM5"].at(0)), kProbeHex);

    // Broadcasts go to the kept ports in slot order, with no read-back.
    t.layer->log.clear();
    t.BroadcastCpu45();
    EXPECT_EQ(t.layer->log, (Log{"write COM5", "write COM9"}));
    EXPECT_EQ(Hex(t.layer->written[L"COM9"].back()), kCpu45Hex);
    EXPECT_EQ(t.layer->strayHandleUses, 0);
}

TEST(SerialPort, NothingAnswersOrNothingListed)
{
    struct Case {
        const char* name;
        std::vector<FakePortSpec> ports;
        bool listingSucceeds;
    };
    const Case cases[] = {
        {"no ports at all", {}, true},
        {"only a printer port", {{L"Printer Port (LPT1)"}}, true},
        {"a silent device", {{L"USB Serial Device (COM5)", true, {}}}, true},
        {"the listing fails after naming an answering port", {{L"USB Serial Device (COM5)"}}, false},
    };
    for (const Case& c : cases) {
        Transport t(c.ports, c.listingSucceeds);
        EXPECT_EQ(t.serial->OpenDisplayPorts(), 0) << c.name;
        EXPECT_EQ(t.layer->OpenCount(), 0u) << c.name;
        t.layer->log.clear();
        t.BroadcastCpu45();
        EXPECT_TRUE(t.layer->log.empty()) << c.name;
    }
}

TEST(SerialPort, ASecondDiscoveryClosesTheOldHandlesFirstAndFindsTheDisplayAgain)
{
    Transport t({{L"USB Serial Device (COM5)"}, {L"USB Serial Device (COM9)"}});
    ASSERT_EQ(t.serial->OpenDisplayPorts(), 1);
    t.layer->log.clear();
    ASSERT_EQ(t.serial->OpenDisplayPorts(), 1);
    // Both old handles are closed before the first new open, so a port is never held twice during
    // rediscovery.
    EXPECT_EQ(Log(t.layer->log.begin(), t.layer->log.begin() + 3), (Log{"close COM5", "close COM9", "open COM5"}));
    EXPECT_EQ(t.serial->OpenPortNames(), (std::vector<std::wstring>{L"COM5", L"COM9"}));

    // Destruction closes every open port.
    t.serial.reset();
    EXPECT_EQ(t.layer->OpenCount(), 0u);
}

TEST(SerialPort, AFailedWriteCostsOnlyThatWriteUntilThreeDeliveriesInARowFail)
{
    Transport t({{L"USB Serial Device (COM5)"}, {L"USB Serial Device (COM9)"}});
    ASSERT_EQ(t.serial->OpenDisplayPorts(), 1);
    // COM5 fails twice, answers once (which starts the count again), then fails for good.
    for (const bool fails : {true, true, false, true, true}) {
        t.layer->Ports()[0].writeFails = fails;
        t.BroadcastCpu45();
    }
    EXPECT_EQ(t.serial->OpenPortNames(), (std::vector<std::wstring>{L"COM5", L"COM9"}));
    t.layer->log.clear();
    t.BroadcastCpu45();
    // The failing port is closed right after its write, before the next port is written.
    EXPECT_EQ(t.layer->log, (Log{"write COM5", "close COM5", "write COM9"})) << "the third failure in a row: gone";
    EXPECT_EQ(t.serial->OpenPortNames(), std::vector<std::wstring>{L"COM9"});
    EXPECT_TRUE(t.serial->AnyPortOpen());

    t.layer->Ports()[1].writeFails = true;
    for (int i = 0; i < 3; ++i)
        t.BroadcastCpu45();
    EXPECT_FALSE(t.serial->AnyPortOpen());
    EXPECT_EQ(t.layer->OpenCount(), 0u);
}

TEST(SerialPort, TheRegularLookOpensOnlyThePortsOfTheDisplaysHardware)
{
    Transport t({{L"Arduino Uno (COM3)", true, {0x5C}, false, false, /*displayHardware=*/false},
                 {L"USB Serial Device (COM5)"}});
    // PortChoice::DisplayHardware probes only ports marked as display hardware, so COM3, which
    // would answer, is never opened.
    EXPECT_EQ(t.serial->OpenDisplayPorts(PortChoice::DisplayHardware), 1);
    EXPECT_EQ(t.layer->log, (Log{"open COM5", "write COM5", "pause 100", "read COM5"})) << "COM3 was opened";
    t.layer->log.clear();
    EXPECT_EQ(t.serial->OpenDisplayPorts(), 1); // every port, as at start or after a plug-in
    EXPECT_EQ(t.serial->OpenPortNames(), (std::vector<std::wstring>{L"COM3", L"COM5"}));
}

TEST(SerialPort, AnAbortedWriteFailsAtOnceAndSoDoLaterOnesUntilAllowed)
{
    Transport t({{L"USB Serial Device (COM5)"}});
    ASSERT_EQ(t.serial->OpenDisplayPorts(), 1);
    // Two failed deliveries: one more in a row would close the port.
    t.layer->Ports()[0].writeFails = true;
    t.BroadcastCpu45();
    t.BroadcastCpu45();
    t.layer->Ports()[0].writeFails = false;
    t.layer->Ports()[0].writeHangs = true;
    std::thread writer([&] { t.BroadcastCpu45(); });
    // Waits until the writer is really blocked inside the layer, so the abort meets a write in
    // progress.
    while (!t.fake.InHangingWrite())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto abortAt = std::chrono::steady_clock::now();
    t.serial->AbortWrites(); // from another thread, while the writer holds the transport
    writer.join();
    EXPECT_LT(std::chrono::steady_clock::now() - abortAt, std::chrono::seconds(5));
    t.layer->Ports()[0].writeHangs = false;
    // Before AllowWrites this write fails at once without reaching the port, and neither it nor
    // the aborted one counts as a third failure.
    t.BroadcastCpu45();
    EXPECT_EQ(t.fake.Written(L"COM5").size(), 3u) << "aborted writes deliver nothing: the probe and two failures only";
    EXPECT_TRUE(t.serial->AnyPortOpen()) << "writes cut short by us counted against the display";
    t.serial->AllowWrites();
    t.BroadcastCpu45();
    EXPECT_EQ(t.fake.Written(L"COM5").size(), 4u);
}

TEST(SerialPort, OnlyTheFirst255PortsAreOpened)
{
    std::vector<FakePortSpec> ports;
    for (int i = 1; i <= 300; ++i)
        ports.push_back({L"USB Serial Device (COM" + std::to_wstring(i) + L")", i == 255 || i == 256});
    Transport t(ports);
    EXPECT_EQ(t.serial->OpenDisplayPorts(), 1);
    EXPECT_EQ(t.serial->PortNames().size(), 300u);
    EXPECT_EQ(t.serial->OpenPortNames(), std::vector<std::wstring>{L"COM255"});
    // Opening stops after the 255th listed port, while the listing keeps all 300 names.
    EXPECT_EQ(t.layer->log.back(), "read COM255"); // COM256 and later are listed but never opened
}

TEST(SerialPort, EveryFrameIsTracedBeforeItIsDelivered)
{
    std::vector<std::string> events;
    Transport t({{L"USB Serial Device (COM5)"}});
    // The sink records each trace line with how many frames COM5 had received at that moment, so
    // the order of trace and write is visible: the probe is traced with 0 written.
    const DebugOutputSink previous = SetDebugOutputSink([&](const std::wstring& line) {
        events.push_back("trace " + std::string(line.begin(), line.end()) + "/written " +
                         std::to_string(t.layer->written[L"COM5"].size()));
    });
    t.serial->OpenDisplayPorts();
    t.BroadcastCpu45();
    t.serial->SendFrame(kReading, 45, kTempC, 0, 0, 0); // single-port mode with no active port: traced, not written
    // The old sink is put back before events and t, which the lambda captures by reference, go out
    // of scope.
    SetDebugOutputSink(previous);
    EXPECT_EQ(events, (std::vector<std::string>{
                          std::string("trace ") + kProbeHex + " \r\n/written 0",
                          std::string("trace ") + kCpu45Hex + " \r\n/written 1",
                          std::string("trace ") + kCpu45Hex + " \r\n/written 2",
                      }));
    EXPECT_EQ(t.layer->strayHandleUses, 0);
}

} // namespace
