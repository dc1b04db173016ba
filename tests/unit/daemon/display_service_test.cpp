#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "daemon/display_service.h"
#include "device/display_frame.h"
#include "device/serial_port_layer_posix.h"
#include "fake_hid_layer.h"
#include "fake_serial_port_layer.h"
#include "hex.h"
#include "settings/profile_file.h"
#include "settings/settings.h"
#include "temporary_directory.h"

namespace fs = std::filesystem;

namespace {

// The service over fake ports: `candidates` are the device paths the service sees; the fake layer
// lists the same ports under the names the daemon's layer gives them.
struct Service {
    explicit Service(std::string settingsFile)
        : link(std::make_unique<BorrowedSerialPortLayer>(serial), std::unique_ptr<IHidLayer>(hid = new FakeHidLayer)),
          service(link, settingsFile,
                  {.listCandidates = [this] { return candidates; },
                   .log = [this](const std::string& line) { log.push_back(line); },
                   .settingsReadAgain = [this] { ++settingsReadAgain; }})
    {
        // The rotation's place is the process's, as in the program: each service here starts it afresh.
        g_nTick = 0;
        g_nNextItem = 0;
    }
    // The ports the fake layer lists: the candidates, named as the daemon's layer names them;
    // `answering` of them answer the probe.
    void Attach(std::vector<std::string> paths, bool answering)
    {
        candidates = std::move(paths);
        serial.Ports().clear();
        for (const PosixSerialPort& port : NamePortsInOrder(candidates))
            serial.Ports().push_back({port.friendlyName, true, answering ? std::vector<std::uint8_t>{0x5C}
                                                                         : std::vector<std::uint8_t>{}});
    }
    std::size_t FramesTo(const wchar_t* port) { return serial.written[port].size(); }

    FakeSerialPortLayer serial{{}};
    FakeHidLayer* hid = nullptr;
    CDisplayLink link;
    std::vector<std::string> candidates;
    std::vector<std::string> log;
    int settingsReadAgain = 0;
    CDisplayService service;
};

DisplayReadings SomeReadings()
{
    return {.cpuClock = 4650, .cpuTemp = 47, .mainboardFan = 1200, .cpuPower = 65, .cpuLoad = 12};
}

// Rewrites one key and moves the file's time on, as an editor's save a moment later would.
void ChangeSetting(const std::string& file, const wchar_t* key, std::uint8_t value)
{
    const fs::file_time_type before = fs::last_write_time(file);
    WriteSetting(*OpenProfileFile(fs::path(file).wstring()), key, value);
    fs::last_write_time(file, before + std::chrono::seconds(2));
}

TEST(DisplayService, FirstRunWritesTheSettingsThenTheSerialDisplayGetsTheRotation)
{
    TemporaryDirectory dir;
    const std::string settings = dir.Path("etc/kx-dunvale/Setting.ini"); // its folder is missing too
    Service s(settings);
    s.Attach({"/dev/ttyACM0"}, true);
    s.service.Start();

    bool firstRun = false;
    EXPECT_TRUE(fs::exists(settings));
    LoadSettings(*OpenProfileFile(fs::path(settings).wstring()), firstRun);
    EXPECT_FALSE(firstRun);
    ASSERT_TRUE(s.link.SerialReady());
    EXPECT_EQ(s.log.back(), "display: serial display on /dev/ttyACM0");

    const std::size_t probes = s.FramesTo(L"COM1");
    for (int second = 0; second < 5; ++second) // the first-run speed sends one frame in five seconds
        s.service.Cycle(SomeReadings());
    ASSERT_EQ(s.FramesTo(L"COM1"), probes + 1);
    EXPECT_EQ(Hex(s.serial.written[L"COM1"].back()), "c5 02 01 00 00 00 2f 00 00 02 00 00 00 00 00 00 01 fa")
        << "the rotation's first item: the CPU temperature, 47 in the Celsius slot, turn 0";
    EXPECT_TRUE(s.hid->reports.empty());
}

TEST(DisplayService, AChangedSettingsFileIsReadAgainByTheNextCycle)
{
    TemporaryDirectory dir;
    const std::string settings = dir.Path("Setting.ini");
    Service s(settings);
    s.service.Start();
    EXPECT_EQ(s.link.Scheduler().Speed(), 0);

    s.service.Cycle(SomeReadings());
    ChangeSetting(settings, L"TFT_SPEED", 2);
    ChangeSetting(settings, L"TFT_TURN", 1);
    s.service.Cycle(SomeReadings());
    EXPECT_EQ(s.link.Scheduler().Speed(), 2);
    EXPECT_EQ(s.link.Scheduler().Turn(), 1);
    EXPECT_EQ(s.log.back(), "settings: read again from " + settings);
    EXPECT_EQ(s.settingsReadAgain, 1) << "the daemon takes its sensor choices again too";

    // Unchanged: not read again. Removed: the first-run values are written once more.
    const std::size_t lines = s.log.size();
    s.service.Cycle(SomeReadings());
    EXPECT_EQ(s.log.size(), lines);
    EXPECT_EQ(s.settingsReadAgain, 1);
    fs::remove(settings);
    s.service.Cycle(SomeReadings());
    EXPECT_TRUE(fs::exists(settings));
    EXPECT_EQ(s.link.Scheduler().Speed(), 0);
}

TEST(DisplayService, SighupReadsTheSettingsAgainUnchangedOrNot)
{
    TemporaryDirectory dir;
    const std::string settings = dir.Path("Setting.ini");
    Service s(settings);
    s.service.Start();
    s.service.Cycle(SomeReadings());
    // An edit that kept the file's time and size (a tool that restores them), then SIGHUP.
    const fs::file_time_type written = fs::last_write_time(settings);
    WriteSetting(*OpenProfileFile(fs::path(settings).wstring()), L"TFT_SPEED", 3);
    fs::last_write_time(settings, written);
    s.service.Cycle(SomeReadings());
    EXPECT_EQ(s.link.Scheduler().Speed(), 0) << "unseen without SIGHUP";
    s.service.ReadSettingsAgain("on SIGHUP");
    EXPECT_EQ(s.link.Scheduler().Speed(), 3);
    EXPECT_EQ(s.log.back(), "settings: read again from " + settings + " on SIGHUP");
    EXPECT_EQ(s.settingsReadAgain, 1);
}

TEST(DisplayService, WithoutASerialDisplayTheHidReportUntilOneArrives)
{
    TemporaryDirectory dir;
    Service s(dir.Path("Setting.ini"));
    s.hid->present = true;
    s.service.Start();
    EXPECT_FALSE(s.link.SerialReady());
    EXPECT_EQ(s.log.back(), "display: no serial display attached; the HID display gets the readings when present");

    s.service.Cycle(SomeReadings()); // opens the HID display
    s.service.Cycle(SomeReadings());
    EXPECT_EQ(s.hid->reports.size(), 1u);

    // The display arrives (a new port, answering): found within the next look at the candidates.
    s.Attach({"/dev/ttyACM0"}, true);
    for (int i = 0; i < CDisplayService::kCandidateCheckCycles; ++i)
        s.service.Cycle(SomeReadings());
    EXPECT_TRUE(s.link.SerialReady());
    EXPECT_EQ(s.log.back(), "display: serial display on /dev/ttyACM0");

    // It comes back under another number after a USB reset: found there, never the old path.
    s.Attach({"/dev/ttyACM1"}, true);
    for (int i = 0; i < CDisplayService::kCandidateCheckCycles; ++i)
        s.service.Cycle(SomeReadings());
    EXPECT_EQ(s.log.back(), "display: serial display on /dev/ttyACM1");
}

TEST(DisplayService, AnArrivalIsProbedAtOnceThenOneAndTwoSecondsLater)
{
    TemporaryDirectory dir;
    Service s(dir.Path("Setting.ini"));
    s.service.Start();

    // The new port does not take the probe at once, nor a second later; two seconds after that it does.
    // Every probe is a frame to the port, answered or not; there was no port before the arrival.
    s.Attach({"/dev/ttyACM0"}, false);
    s.service.OnPortArrived();
    EXPECT_FALSE(s.link.SerialReady());
    EXPECT_EQ(s.FramesTo(L"COM1"), 1u) << "probed at once";
    s.service.Cycle(SomeReadings()); // the first try again
    EXPECT_EQ(s.FramesTo(L"COM1"), 2u) << "probed again a second later";
    s.Attach({"/dev/ttyACM0"}, true);
    s.service.Cycle(SomeReadings());
    EXPECT_FALSE(s.link.SerialReady());
    EXPECT_EQ(s.FramesTo(L"COM1"), 2u) << "not probed two seconds after the arrival";
    s.service.Cycle(SomeReadings()); // the second, before any periodic look at the ports
    ASSERT_LT(3, CDisplayService::kCandidateCheckCycles);
    EXPECT_TRUE(s.link.SerialReady());
    EXPECT_EQ(s.FramesTo(L"COM1"), 3u) << "probed again three seconds after the arrival";
    EXPECT_EQ(s.log.back(), "display: serial display on /dev/ttyACM0");

    // Another device's tty: the display is not probed again.
    const std::size_t frames = s.FramesTo(L"COM1");
    s.service.OnPortArrived();
    EXPECT_EQ(s.FramesTo(L"COM1"), frames);
}

TEST(DisplayService, CandidatesThatStaySilentAreProbedLessOftenUntilADeviceArrives)
{
    TemporaryDirectory dir;
    Service s(dir.Path("Setting.ini"));
    s.Attach({"/dev/ttyACM0"}, false); // the display's identity, but no answer
    s.service.Start();
    auto probeCycles = [&s](int cycles) {
        std::vector<int> probed;
        for (int cycle = 1; cycle <= cycles; ++cycle) {
            const std::size_t before = s.FramesTo(L"COM1");
            s.service.Cycle(SomeReadings());
            if (s.FramesTo(L"COM1") > before)
                probed.push_back(cycle);
        }
        return probed;
    };
    // Every 5 s three times, then after 10 s, 20 s, 40 s, ... up to 5 minutes between probes.
    EXPECT_EQ(probeCycles(1300), (std::vector<int>{5, 10, 15, 25, 45, 85, 165, 325, 625, 925, 1225}));
    EXPECT_NE(std::find(s.log.begin(), s.log.end(),
                        "display: still no answer after 3 probes; probing less often (at most every 5 minutes) "
                        "until a device arrives"),
              s.log.end());

    // A device arrives (udev's event): probed at once, 1 s and 3 s later, then every 5 s three times
    // again before backing off once more.
    const std::size_t beforeArrival = s.FramesTo(L"COM1");
    s.service.OnPortArrived();
    EXPECT_EQ(s.FramesTo(L"COM1"), beforeArrival + 1);
    EXPECT_EQ(probeCycles(30), (std::vector<int>{1, 3, 5, 10, 15, 25}));
}

TEST(DisplayService, NothingIsProbedOrSentWhileTheMachineSleeps)
{
    TemporaryDirectory dir;
    const std::string settings = dir.Path("Setting.ini");
    Service s(settings);
    s.hid->present = true;
    s.Attach({"/dev/ttyACM0"}, true);
    s.service.Start();
    s.service.Cycle(SomeReadings());
    s.service.Suspend();
    const DisplayFrame blank = BuildDisplayFrame(static_cast<std::uint8_t>(FrameType::Blank), 0, 0, 0, 0);
    ASSERT_FALSE(s.serial.written[L"COM1"].empty());
    EXPECT_EQ(s.serial.written[L"COM1"].back(), std::vector<std::uint8_t>(blank.bytes.begin(), blank.bytes.end()));

    // Longer than a look at the ports, with an arrival and a changed settings file meanwhile.
    const std::size_t frames = s.FramesTo(L"COM1");
    const std::size_t reports = s.hid->reports.size();
    s.service.OnPortArrived();
    ChangeSetting(settings, L"TFT_SPEED", 2);
    for (int i = 0; i < 3 * CDisplayService::kCandidateCheckCycles; ++i)
        s.service.Cycle(SomeReadings());
    EXPECT_EQ(s.FramesTo(L"COM1"), frames);
    EXPECT_EQ(s.hid->reports.size(), reports);
    EXPECT_EQ(s.serial.OpenCount(), 0u);
    EXPECT_FALSE(s.link.SerialReady());

    s.service.Resume();
    EXPECT_TRUE(s.link.SerialReady());
    s.service.Cycle(SomeReadings());
    EXPECT_GT(s.FramesTo(L"COM1"), frames + 1) << "probed and fed again after waking";
}

TEST(DisplayService, StopBlanksTheDisplayAndReleasesEverything)
{
    TemporaryDirectory dir;
    Service s(dir.Path("Setting.ini"));
    s.Attach({"/dev/ttyACM0"}, true);
    s.service.Start();
    s.service.Cycle(SomeReadings());
    s.service.Stop();
    ASSERT_FALSE(s.serial.written[L"COM1"].empty());
    const DisplayFrame blank = BuildDisplayFrame(static_cast<std::uint8_t>(FrameType::Blank), 0, 0, 0, 0);
    EXPECT_EQ(s.serial.written[L"COM1"].back(), std::vector<std::uint8_t>(blank.bytes.begin(), blank.bytes.end()));
    EXPECT_EQ(s.serial.OpenCount(), 0u);
    EXPECT_FALSE(s.link.SerialReady());
}

} // namespace
