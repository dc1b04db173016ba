// Discovery on the UI thread against broadcasts on the worker: the two never meet on a port.
// Built and run under ThreadSanitizer by the native-tsan preset.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>

#include "device/hid_display.h"
#include "device/serial_port.h"
#include "fake_hid_layer.h"
#include "fake_serial_port_layer.h"

namespace {

TEST(SerialPortConcurrency, DiscoveriesNeverOverlapBroadcasts)
{
    FakeSerialPortLayer fake({{L"USB Serial Device (COM5)"}, {L"Modem (COM6)", true, {0x00}}, {L"USB (COM9)"}});
    {
        CSerialPort serial(std::make_unique<BorrowedSerialPortLayer>(fake));
        std::atomic<bool> done{false};
        std::thread worker([&] {
            while (!done)
                serial.SendFrame(static_cast<std::uint8_t>(FrameType::Reading), 45, 1, 0, 0, 1);
        });
        for (int discovery = 0; discovery < 300; ++discovery)
            EXPECT_EQ(serial.OpenDisplayPorts(), 1);
        done = true;
        worker.join();
    }
    EXPECT_EQ(fake.strayHandleUses, 0) << "a write went to a port that discovery had closed";
    EXPECT_EQ(fake.OpenCount(), 0u);
}

TEST(SerialPortConcurrency, HidReleaseNeverOverlapsAReport)
{
    auto owned = std::make_unique<FakeHidLayer>();
    owned->present = true;
    FakeHidLayer& fake = *owned;
    CHidDisplay display(std::move(owned));
    std::atomic<bool> done{false};
    std::atomic<int> sends{0};
    std::thread worker([&] {
        while (!done) {
            display.SendHidReport(DisplayReadings{});
            ++sends;
        }
    });
    // Releases until both sides have done plenty, however the threads were scheduled (only this
    // thread closes, so a display open just before a release is closed by it; one the worker opens
    // in between is closed too, uncounted).
    int closes = 0;
    for (int removal = 0; removal < 2000 || sends < 2000 || closes < 200; ++removal) {
        closes += display.IsOpen() ? 1 : 0;
        display.ReleaseIfOpen();
    }
    done = true;
    worker.join();

    const auto entries = [&](const std::string& prefix) {
        return std::count_if(fake.log.begin(), fake.log.end(), [&](const std::string& e) { return e.starts_with(prefix); });
    };
    ASSERT_GT(entries("write"), 0) << "no report went out: the release never met a report";
    ASSERT_GE(entries("close"), closes);
    EXPECT_EQ(fake.writesToClosedDevice, 0) << "a report went to a device that a release had closed";
    EXPECT_EQ(fake.reports.size(), static_cast<std::size_t>(entries("write")));
}

} // namespace
