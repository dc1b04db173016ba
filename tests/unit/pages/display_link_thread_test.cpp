// The display link on its own thread: callers never wait on a device, a display that hangs or goes
// is cut short or looked for again, and the regular look opens only the display's own ports.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "fake_hid_layer.h"
#include "fake_serial_port_layer.h"
#include "pages/display_link_thread.h"

namespace {

using namespace std::chrono;
using Log = std::vector<std::string>;

const std::vector<std::uint8_t> kBlankFrame = {0xC5, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0x01, 0xC7};

template <typename Condition>
bool WaitUntil(Condition condition, milliseconds limit = seconds(5))
{
    const auto deadline = steady_clock::now() + limit;
    while (!condition()) {
        if (steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(milliseconds(2));
    }
    return true;
}

template <typename Call>
milliseconds TimeOf(Call call)
{
    const auto start = steady_clock::now();
    call();
    return duration_cast<milliseconds>(steady_clock::now() - start);
}

// Short delays, so that the tests see several looks and retries.
CDisplayLinkThread::Timing QuickTiming()
{
    CDisplayLinkThread::Timing timing;
    timing.retryDelays = {milliseconds(100), milliseconds(200)};
    timing.lookEvery = milliseconds(150);
    return timing;
}

struct Linked {
    explicit Linked(std::vector<FakePortSpec> ports, CDisplayLinkThread::Timing timing = QuickTiming())
        : serial(std::move(ports)),
          link(std::make_unique<BorrowedSerialPortLayer>(serial), std::unique_ptr<IHidLayer>(hid = new FakeHidLayer)),
          thread(link, std::move(timing))
    {
        TftOptions everything; // every item on, at speed 2: a frame each cycle
        everything.bytes = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 0};
        link.SetTftOptions(everything);
    }
    // One worker cycle's hand-over.
    void Cycle()
    {
        if (thread.SerialReady())
            thread.ScheduleDisplayFrame({});
        else
            thread.SendHidReport({});
    }
    std::size_t Frames(const wchar_t* port) const { return serial.Written(port).size(); }
    std::size_t Opens(const std::string& port) const
    {
        const Log log = serial.Log();
        return static_cast<std::size_t>(std::count(log.begin(), log.end(), "open " + port));
    }
    bool Opened(const std::string& port) const { return Opens(port) > 0; }

    FakeSerialPortLayer serial;
    FakeHidLayer* hid = nullptr;
    CDisplayLink link;
    CDisplayLinkThread thread;
};

TEST(DisplayLinkThread, NoCallWaitsOnAHangingWriteAndStoppingCutsItShort)
{
    Linked l({{L"USB Serial Device (COM5)"}});
    ASSERT_TRUE(l.thread.Start());
    ASSERT_TRUE(WaitUntil([&] { return l.thread.SerialReady(); }));
    l.serial.ChangePorts([](auto& ports) { ports[0].writeHangs = true; });
    l.Cycle();
    ASSERT_TRUE(WaitUntil([&] { return l.serial.InHangingWrite(); }));

    EXPECT_LT(TimeOf([&] { l.Cycle(); }), milliseconds(50)) << "the worker's hand-over";
    EXPECT_LT(TimeOf([&] { l.thread.Discover(true); }), milliseconds(50)) << "a plug-in";
    EXPECT_LT(TimeOf([&] { l.thread.ReleaseHid(); }), milliseconds(50)) << "a HID removal";
    // Suspend cuts the write short and sends the Blank frame, which hangs as well: it waits no more
    // than its short wait for it.
    EXPECT_LT(TimeOf([&] { l.thread.Suspend(); }), milliseconds(300)) << "going to sleep";
    EXPECT_LT(TimeOf([&] { l.thread.Resume(); }), milliseconds(50)) << "waking";

    bool ended = false;
    const milliseconds took = TimeOf([&] { ended = l.thread.Stop(milliseconds(700)); });
    EXPECT_TRUE(ended) << "the hanging writes were not cut short";
    EXPECT_LT(took, milliseconds(1000));
    EXPECT_EQ(l.serial.OpenCount(), 0u);
    EXPECT_EQ(l.serial.strayHandleUses, 0);
}

TEST(DisplayLinkThread, GoingDarkSendsTheBlankFrameLastAndNothingGoesOutWhileAsleep)
{
    Linked l({{L"USB Serial Device (COM5)"}});
    ASSERT_TRUE(l.thread.Start());
    ASSERT_TRUE(WaitUntil([&] { return l.thread.SerialReady(); }));
    l.Cycle();
    ASSERT_TRUE(WaitUntil([&] { return l.Frames(L"COM5") == 2; }));

    l.thread.Suspend(); // returns once the Blank frame is out
    EXPECT_EQ(l.serial.Written(L"COM5").back(), kBlankFrame);
    EXPECT_EQ(l.serial.OpenCount(), 0u);
    // Asleep: no hand-over, plug-in or regular look (several would be due) probes or sends anything.
    const std::size_t asleep = l.serial.Log().size();
    l.Cycle();
    l.thread.Discover(true);
    std::this_thread::sleep_for(milliseconds(500));
    EXPECT_EQ(l.serial.Log().size(), asleep);

    l.thread.Resume();
    ASSERT_TRUE(WaitUntil([&] { return l.thread.SerialReady(); }));
    l.Cycle();
    ASSERT_TRUE(WaitUntil([&] { return l.Frames(L"COM5") == 5; })) << "probe, frame, Blank, probe, frame";

    ASSERT_TRUE(l.thread.Stop());
    l.Cycle(); // a hand-over after the end sends nothing
    std::this_thread::sleep_for(milliseconds(50));
    EXPECT_EQ(l.serial.Written(L"COM5").back(), kBlankFrame);
    EXPECT_EQ(l.Frames(L"COM5"), 6u);
}

TEST(DisplayLinkThread, WhileNoDisplayAnswersOnlyTheDisplaysOwnPortsAreLookedAt)
{
    // Another device's port that would answer (an Arduino with a sketch that echoes) and nothing else.
    Linked l({{L"Arduino Uno (COM3)", true, {0x5C}, false, false, /*displayHardware=*/false}});
    l.serial.ChangePorts([](auto& ports) { ports[0].answer = {}; });
    ASSERT_TRUE(l.thread.Start());
    ASSERT_TRUE(WaitUntil([&] { return l.Opened("COM3"); })) << "the start's discovery opens every port";
    std::this_thread::sleep_for(milliseconds(50));
    const std::size_t started = l.serial.Log().size();
    std::this_thread::sleep_for(milliseconds(600)); // four regular looks
    EXPECT_EQ(l.serial.Log().size(), started) << "a regular look opened another device's port";

    // The display's port appears without any notice: the next regular look finds it.
    l.serial.ChangePorts([](auto& ports) { ports.push_back({L"USB Serial Device (COM5)"}); });
    ASSERT_TRUE(WaitUntil([&] { return l.thread.SerialReady(); }, milliseconds(1000)));
    Log log = l.serial.Log();
    log.erase(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(started));
    EXPECT_EQ(log, (Log{"open COM5", "write COM5", "pause 100", "read COM5"}));
}

TEST(DisplayLinkThread, ADisplayWhoseWritesFailThreeCyclesInARowIsGoneAndLookedForAgain)
{
    Linked l({{L"USB Serial Device (COM5)"}});
    l.hid->present = true;
    ASSERT_TRUE(l.thread.Start());
    ASSERT_TRUE(WaitUntil([&] { return l.thread.SerialReady(); }));

    l.serial.ChangePorts([](auto& ports) { ports[0].writeFails = true; ports[0].answer = {}; });
    for (int cycle = 0; cycle < 3; ++cycle) {
        EXPECT_TRUE(l.thread.SerialReady()) << "gone after " << cycle << " failed cycles";
        const std::size_t before = l.serial.Log().size();
        l.Cycle();
        ASSERT_TRUE(WaitUntil([&] { return l.serial.Log().size() > before; }));
        std::this_thread::sleep_for(milliseconds(20));
    }
    ASSERT_TRUE(WaitUntil([&] { return !l.thread.SerialReady(); }));
    // The HID display takes over: opened by this report, written by the next.
    for (int cycle = 0; cycle < 2; ++cycle) {
        l.Cycle();
        std::this_thread::sleep_for(milliseconds(50));
    }

    // It answers again (a firmware that recovered): a regular look finds it.
    l.serial.ChangePorts([](auto& ports) { ports[0].writeFails = false; ports[0].answer = {0x5C}; });
    ASSERT_TRUE(WaitUntil([&] { return l.thread.SerialReady(); }, milliseconds(1000)));
    ASSERT_TRUE(l.thread.Stop());
    EXPECT_EQ(l.hid->reports.size(), 1u);
}

TEST(DisplayLinkThread, APlugInWhosePortComesLateIsTriedAgainAmongEveryPort)
{
    Linked l({});
    ASSERT_TRUE(l.thread.Start());
    ASSERT_TRUE(WaitUntil([&] { return l.serial.Listings() == 1; })) << "the start's discovery";
    // The display's arrival comes first; its port (one whose hardware id the listing does not give,
    // as some drivers list it) appears a moment later. Only the retries look at every port.
    l.thread.Discover(true);
    std::this_thread::sleep_for(milliseconds(30));
    l.serial.ChangePorts([](auto& ports) { ports.push_back({L"Serial (COM5)", true, {0x5C}, false, false, false}); });
    ASSERT_TRUE(WaitUntil([&] { return l.thread.SerialReady(); }, milliseconds(1000)));
    // Without the plug-in, the same port is never opened.
    Linked quiet({});
    ASSERT_TRUE(quiet.thread.Start());
    ASSERT_TRUE(WaitUntil([&] { return quiet.serial.Listings() == 1; })) << "the start's discovery, of every port";
    quiet.serial.ChangePorts([](auto& ports) { ports.push_back({L"Serial (COM5)", true, {0x5C}, false, false, false}); });
    std::this_thread::sleep_for(milliseconds(500));
    EXPECT_FALSE(quiet.Opened("COM5"));
}

TEST(DisplayLinkThread, APendingRetryIsDroppedOnceTheRegularLookFoundTheDisplay)
{
    CDisplayLinkThread::Timing timing;
    timing.retryDelays = {milliseconds(400)};
    timing.lookEvery = milliseconds(100);
    Linked l({{L"Arduino Uno (COM3)", true, {}, false, false, /*displayHardware=*/false}}, timing);
    ASSERT_TRUE(l.thread.Start());
    ASSERT_TRUE(WaitUntil([&] { return l.Opens("COM3") == 1; })) << "the start's discovery";
    l.thread.Discover(true); // a plug-in: a retry of every port in 400 ms
    ASSERT_TRUE(WaitUntil([&] { return l.Opens("COM3") == 2; })) << "the start's and the plug-in's discoveries";
    l.serial.ChangePorts([](auto& ports) { ports.push_back({L"USB Serial Device (COM5)"}); });
    ASSERT_TRUE(WaitUntil([&] { return l.thread.SerialReady(); }, milliseconds(1000))) << "the regular look";
    std::this_thread::sleep_for(milliseconds(600)); // past the retry
    EXPECT_EQ(l.Opens("COM3"), 2u) << "the retry ran after the display was found";
    EXPECT_EQ(l.Opens("COM5"), 1u);
}

} // namespace
