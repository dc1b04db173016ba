#include <gtest/gtest.h>

#include "fake_hid_layer.h"
#include "fake_serial_port_layer.h"
#include "pages/display_link.h"

namespace {

using Log = std::vector<std::string>;

struct Link {
    Link(std::vector<FakePortSpec> ports)
        : serial(std::move(ports)),
          link(std::make_unique<BorrowedSerialPortLayer>(serial), std::unique_ptr<IHidLayer>(hid = new FakeHidLayer))
    {
    }
    FakeSerialPortLayer serial;
    FakeHidLayer* hid = nullptr;
    CDisplayLink link;
};

// One worker cycle: the serial frame (every item on, at speed 2: a frame each cycle) or the HID report.
void RunCycles(CDisplayLink& link, int cycles)
{
    for (int i = 0; i < cycles; ++i) {
        if (link.SerialReady())
            link.ScheduleDisplayFrame({});
        else
            link.SendHidReport({});
    }
}

TEST(DisplayLink, TheSerialDisplayWhenOneAnswersElseTheHidReport)
{
    Link l({{L"USB Serial Device (COM5)", true, {}}}); // silent at first
    l.hid->present = true;
    TftOptions everything;
    everything.bytes = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 0};
    l.link.SetTftOptions(everything);
    // What two cycles send: {HID reports, frames to COM5}.
    using Sent = std::pair<std::size_t, std::size_t>;
    const auto twoCycles = [&l] {
        const std::size_t reports = l.hid->reports.size();
        const std::size_t frames = l.serial.written[L"COM5"].size();
        RunCycles(l.link, 2);
        return Sent(l.hid->reports.size() - reports, l.serial.written[L"COM5"].size() - frames);
    };
    l.link.OpenDisplayPorts();
    EXPECT_FALSE(l.link.SerialReady());
    EXPECT_EQ(twoCycles(), Sent(1, 0)) << "the HID report (opened by the first)";

    // The display is plugged in (answering now): the watch runs a discovery and the serial path wins.
    l.serial.Ports()[0].answer = {0x5C};
    l.link.OnDeviceWatch(DeviceWatchAction::RediscoverSerialDisplay);
    EXPECT_TRUE(l.link.SerialReady());
    EXPECT_EQ(twoCycles(), Sent(0, 2)) << "frames, and no HID report";

    // It stops answering; the next discovery falls back to HID.
    l.serial.Ports()[0].answer = {};
    l.link.OpenDisplayPorts();
    EXPECT_FALSE(l.link.SerialReady());
    EXPECT_EQ(twoCycles(), Sent(2, 0)) << "the HID report again, and no frame";
}

TEST(DisplayLink, HidRemovalReleasesOnceAndGoingDarkAlways)
{
    Link l({});
    l.hid->present = true;
    l.link.SendHidReport({}); // opens
    l.link.OnDeviceWatch(DeviceWatchAction::ReleaseHidDisplay);
    l.link.OnDeviceWatch(DeviceWatchAction::ReleaseHidDisplay);
    l.link.OnDeviceWatch(DeviceWatchAction::None);
    EXPECT_EQ(l.hid->log, (Log{"open 5131:2007 -> device", "close", "exit"}));
    l.link.BlankAndRelease();
    EXPECT_EQ(l.hid->log, (Log{"open 5131:2007 -> device", "close", "exit", "exit"}));
}

const std::vector<std::uint8_t> kBlankFrame = {0xC5, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0x01, 0xC7};

TEST(DisplayLink, GoingDarkBlanksEachAnsweringDisplayOnceAndThenNothingGoesOutUntilResume)
{
    Link l({{L"USB Serial Device (COM5)", true, {0x5C}}, {L"USB Serial Device (COM7)", true, {}}});
    l.hid->present = true;
    TftOptions everything;
    everything.bytes = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 0};
    l.link.SetTftOptions(everything);
    ASSERT_TRUE(l.link.OpenDisplayPorts());
    RunCycles(l.link, 3);
    ASSERT_GE(l.serial.written[L"COM5"].size(), 2u); // the probe and readings

    l.link.BlankAndRelease();
    EXPECT_EQ(l.serial.written[L"COM5"].back(), kBlankFrame);
    EXPECT_EQ(l.serial.written[L"COM7"].size(), 1u) << "only the probe: a silent port gets no Blank frame";
    EXPECT_EQ(l.serial.OpenCount(), 0u);
    EXPECT_FALSE(l.link.SerialReady());

    // A worker that goes on (the machine is going to sleep) sends nothing, and opens nothing.
    const std::size_t framesBefore = l.serial.written[L"COM5"].size();
    const std::size_t hidCallsBefore = l.hid->log.size();
    RunCycles(l.link, 3);
    EXPECT_EQ(l.serial.written[L"COM5"].size(), framesBefore);
    EXPECT_EQ(l.hid->log.size(), hidCallsBefore);
    EXPECT_EQ(l.serial.strayHandleUses, 0);

    // Awake again: a new discovery, and frames from the next cycle.
    EXPECT_TRUE(l.link.Resume());
    RunCycles(l.link, 1);
    EXPECT_GT(l.serial.written[L"COM5"].size(), framesBefore + 1) << "a probe and a reading frame";

    // Without a serial display the HID display is opened again after a resume.
    l.serial.Ports()[0].answer = {};
    l.link.BlankAndRelease();
    EXPECT_FALSE(l.link.Resume());
    RunCycles(l.link, 2);
    EXPECT_EQ(l.hid->reports.size(), 1u);
}

TEST(DisplayLink, GoingDarkWithoutAnOpenPortWritesNothing)
{
    Link l({{L"USB Serial Device (COM5)", true, {}}});
    l.link.OpenDisplayPorts();
    l.link.BlankAndRelease();
    EXPECT_EQ(l.serial.written[L"COM5"].size(), 1u) << "only the probe";
}

} // namespace
