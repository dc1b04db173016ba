// The monitor page in-process: device notifications reach the display link through the real
// message path, the displays go dark when the page goes or the machine sleeps, and the page stops
// its worker cleanly while a device write is in progress, or by force when the write hangs.
#include <gtest/gtest.h>
#include <windows.h>
#include <dbt.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "fake_hid_layer.h"
#include "fake_serial_port_layer.h"
#include "hardware/sensor_hub.h"
#include "pages/monitor_page.h"
#include "ui/gdiplus_session.h"
#include "ui/window_class.h"

namespace {

using namespace std::chrono;

// Runs the thread's messages for a while, as the main window's loop would.
void PumpMessages(milliseconds duration)
{
    const auto end = steady_clock::now() + duration;
    while (steady_clock::now() < end) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(5);
    }
}

// Pumps messages until the condition holds or the time is up; true when it held.
template <typename Condition>
bool PumpUntil(Condition condition, milliseconds limit)
{
    const auto deadline = steady_clock::now() + limit;
    while (!condition()) {
        if (steady_clock::now() >= deadline)
            return false;
        PumpMessages(milliseconds(20));
    }
    return true;
}

// A device-interface broadcast record with this name.
std::vector<std::uint8_t> InterfaceRecord(const std::wstring& name, DWORD deviceType = DBT_DEVTYP_DEVICEINTERFACE)
{
    std::vector<std::uint8_t> record(offsetof(DEV_BROADCAST_DEVICEINTERFACE_W, dbcc_name) + (name.size() + 1) * 2, 0);
    auto* header = reinterpret_cast<DEV_BROADCAST_DEVICEINTERFACE_W*>(record.data());
    header->dbcc_size = static_cast<DWORD>(record.size());
    header->dbcc_devicetype = deviceType;
    std::memcpy(header->dbcc_name, name.c_str(), name.size() * 2);
    return record;
}

class MonitorPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_bMonitorRun = 1;
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, L"test parent", WS_POPUP, RECT{0, 0, 800, 500}, nullptr, 0));
    }
    void TearDown() override
    {
        m_parent.DestroyWindow();
        g_bMonitorRun = 1;
    }

    std::unique_ptr<CHDMonDlg> MakePage(std::vector<FakePortSpec> ports)
    {
        serial = std::make_unique<FakeSerialPortLayer>(std::move(ports));
        auto hidLayer = std::make_unique<FakeHidLayer>();
        hid = hidLayer.get();
        return std::make_unique<CHDMonDlg>(&m_parent, std::make_unique<BorrowedSerialPortLayer>(*serial), std::move(hidLayer));
    }

    CGdiplusSession m_gdiplus;
    CWnd m_parent;
    std::unique_ptr<FakeSerialPortLayer> serial;
    FakeHidLayer* hid = nullptr;
};

TEST_F(MonitorPage, DeviceNotificationsRediscoverOrReleaseOnlyForTheDisplays)
{
    CSensorHub hub;
    auto page = MakePage({{L"USB Serial Device (COM5)"}});
    page->BindHub(&hub, L"C:\\nowhere\\");
    ASSERT_TRUE(PumpUntil([&] { return page->Link().SerialReady(); }, seconds(5)));

    struct Case {
        const char* name;
        UINT event;
        std::vector<std::uint8_t> record;
        int probes; // discoveries it should start
    };
    const Case cases[] = {
        {"serial display arrives", DBT_DEVICEARRIVAL, InterfaceRecord(L"\\\\?\\USB#VID_2E3C&PID_5740#0001#{a5dcbf10}"), 1},
        {"lower case", DBT_DEVICEARRIVAL, InterfaceRecord(L"\\\\?\\USB#vid_2e3c&pid_5740#0001"), 0},
        {"identity at position 0", DBT_DEVICEARRIVAL, InterfaceRecord(L"VID_2E3C&PID_5740#0001"), 0},
        {"a port broadcast", DBT_DEVICEARRIVAL, InterfaceRecord(L"\\\\?\\USB#VID_2E3C&PID_5740#1", DBT_DEVTYP_PORT), 0},
        {"an unrelated device", DBT_DEVICEARRIVAL, InterfaceRecord(L"\\\\?\\USB#VID_046D&PID_C52B#1"), 0},
    };
    for (const Case& c : cases) {
        const std::size_t before = serial->Written(L"COM5").size();
        EXPECT_EQ(page->SendMessage(WM_DEVICECHANGE, c.event, reinterpret_cast<LPARAM>(c.record.data())), TRUE);
        PumpUntil([&] { return serial->Written(L"COM5").size() > before; }, milliseconds(300));
        EXPECT_EQ(serial->Written(L"COM5").size() - before, static_cast<std::size_t>(c.probes)) << c.name;
    }

    // The HID display: opened by the worker's path, released once on its removal (the page's
    // shutdown, which ends the link's thread, comes before the log is read).
    hid->present = true;
    page->Link().SendHidReport({});
    const auto removal = InterfaceRecord(L"\\\\?\\HID#VID_5131&PID_2007#7&1");
    hid->log.clear();
    page->SendMessage(WM_DEVICECHANGE, DBT_DEVICEREMOVECOMPLETE, reinterpret_cast<LPARAM>(removal.data()));
    PumpMessages(milliseconds(100));
    page->SendMessage(WM_DEVICECHANGE, DBT_DEVICEREMOVECOMPLETE, reinterpret_cast<LPARAM>(removal.data()));
    PumpMessages(milliseconds(100));
    ASSERT_TRUE(page->Shutdown());
    EXPECT_EQ(hid->log, (std::vector<std::string>{"close", "exit", "exit"})) << "released once, then gone dark";
}

// A HID device whose writes block until the test lets them go.
class BlockingHidLayer final : public IHidLayer {
public:
    std::mutex lock;
    std::condition_variable changed;
    bool inWrite = false;
    bool release = false;
    std::atomic<int> finishedWrites{0};

    HidHandle Open(std::uint16_t, std::uint16_t) override { return this; }
    int Write(HidHandle, const std::uint8_t*, std::size_t size) override
    {
        std::unique_lock guard(lock);
        inWrite = true;
        changed.notify_all();
        changed.wait(guard, [&] { return release; });
        ++finishedWrites;
        return static_cast<int>(size);
    }
    void Close(HidHandle) override {}
    void Exit() override {}
};

// Lends the test's HID layer to a page, so that it outlives the page (which the test checks after).
class BorrowedHidLayer final : public IHidLayer {
public:
    explicit BorrowedHidLayer(IHidLayer& layer) : m_layer(layer) {}
    HidHandle Open(std::uint16_t vendorId, std::uint16_t productId) override { return m_layer.Open(vendorId, productId); }
    int Write(HidHandle device, const std::uint8_t* data, std::size_t size) override
    {
        return m_layer.Write(device, data, size);
    }
    void Close(HidHandle device) override { m_layer.Close(device); }
    void Exit() override { m_layer.Exit(); }

private:
    IHidLayer& m_layer;
};

TEST_F(MonitorPage, ClosingDuringADeviceWriteWaitsForItAndNeedsNoForce)
{
    CSensorHub hub; // no library: every reading 0
    BlockingHidLayer device;
    auto page = std::make_unique<CHDMonDlg>(&m_parent, std::make_unique<FakeSerialPortLayer>(std::vector<FakePortSpec>{}),
                                            std::make_unique<BorrowedHidLayer>(device));
    page->BindHub(&hub, L"C:\\nowhere\\");

    // The worker starts two seconds after the page; its second cycle writes the first report.
    const auto deadline = steady_clock::now() + seconds(10);
    while (steady_clock::now() < deadline) {
        PumpMessages(milliseconds(50));
        std::lock_guard guard(device.lock);
        if (device.inWrite)
            break;
    }
    ASSERT_TRUE(device.inWrite) << "the worker never reached a device write";

    // The write is let go a moment after the close has begun; the close must end after that, and
    // (the worker's stop wait being far longer) soon after it.
    const auto closeAt = steady_clock::now();
    steady_clock::time_point releasedAt{};
    std::thread letGo([&] {
        std::this_thread::sleep_for(milliseconds(300));
        std::lock_guard guard(device.lock);
        releasedAt = steady_clock::now();
        device.release = true;
        device.changed.notify_all();
    });
    page.reset();
    const auto closedAt = steady_clock::now();
    bool releasedBeforeClose = false;
    {
        std::lock_guard guard(device.lock);
        releasedBeforeClose = device.release;
    }
    letGo.join();
    EXPECT_EQ(device.finishedWrites, 1) << "the write was cut short: the worker was stopped by force";
    ASSERT_TRUE(releasedBeforeClose) << "the page went away while its worker was still writing";
    EXPECT_GE(closedAt, releasedAt);
    EXPECT_LT(closedAt - closeAt, milliseconds(2000));
}

const std::vector<std::uint8_t> kBlankFrame = {0xC5, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0x01, 0xC7};

// Every item on, at speed 2: a reading frame each cycle.
TftOptions EveryItemEachCycle()
{
    TftOptions options;
    options.bytes = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 0};
    return options;
}


TEST_F(MonitorPage, TheDisplaysGoDarkWhenThePageGoesAndWhileTheMachineSleeps)
{
    CSensorHub hub;
    auto page = MakePage({{L"USB Serial Device (COM5)"}, {L"USB Serial Device (COM7)", true, {}}});
    page->SetTftOptions(EveryItemEachCycle());
    page->BindHub(&hub, L"C:\\nowhere\\");
    ASSERT_TRUE(PumpUntil([&] { return serial->Written(L"COM5").size() >= 2; }, seconds(10)));

    // Asleep: a Blank frame, the ports closed, and nothing more however long the worker goes on.
    page->Suspend();
    EXPECT_EQ(serial->Written(L"COM5").back(), kBlankFrame);
    EXPECT_EQ(serial->OpenCount(), 0u);
    const std::size_t asleep = serial->Written(L"COM5").size();
    page->Suspend(); // a second notice changes nothing
    PumpMessages(milliseconds(2500));
    EXPECT_EQ(serial->Written(L"COM5").size(), asleep);
    EXPECT_EQ(serial->Written(L"COM7").size(), 1u) << "the silent port only ever had the probe";

    // Awake: one discovery, however many resume notices come, and frames again.
    EXPECT_TRUE(page->Resume());
    EXPECT_FALSE(page->Resume());
    EXPECT_TRUE(PumpUntil([&] { return serial->Written(L"COM5").size() > asleep + 1; }, seconds(5)));
    EXPECT_EQ(serial->Written(L"COM7").size(), 2u) << "one more probe";

    // The page goes: one Blank frame is the last, and the ports are closed.
    page.reset();
    EXPECT_EQ(serial->Written(L"COM5").back(), kBlankFrame);
    EXPECT_EQ(serial->OpenCount(), 0u);
    EXPECT_EQ(serial->strayHandleUses, 0);
}

TEST_F(MonitorPage, ADiscoveryAfterAPlugInThatFindsNothingIsTriedAgainAFewSecondsLater)
{
    CSensorHub hub;
    auto page = MakePage({});
    page->BindHub(&hub, L"C:\\nowhere\\");
    ASSERT_TRUE(PumpUntil([&] { return serial->Listings() == 1; }, seconds(5))) << "the start's discovery";
    const auto arrival = InterfaceRecord(L"\\\\?\\USB#VID_2E3C&PID_5740#0001#{a5dcbf10}");
    const auto unrelated = InterfaceRecord(L"\\\\?\\USB#VID_046D&PID_C52B#1");
    // A port the listing does not give as the display's: only a discovery of every port opens it.
    const FakePortSpec port = {L"USB Serial Device (COM5)", true, {0x5C}, false, false, /*displayHardware=*/false};

    // An unrelated arrival starts no retries: a port that appears later stays unprobed.
    page->SendMessage(WM_DEVICECHANGE, DBT_DEVICEARRIVAL, reinterpret_cast<LPARAM>(unrelated.data()));
    serial->ChangePorts([&](auto& ports) { ports.push_back(port); });
    PumpMessages(milliseconds(3500));
    EXPECT_TRUE(serial->Written(L"COM5").empty());
    serial->ChangePorts([](auto& ports) { ports.clear(); });

    // The display's arrival comes before its port exists; the port appears 2 s later and the retry
    // at 3 s finds it.
    const auto arrived = steady_clock::now();
    page->SendMessage(WM_DEVICECHANGE, DBT_DEVICEARRIVAL, reinterpret_cast<LPARAM>(arrival.data()));
    PumpMessages(milliseconds(2000));
    EXPECT_FALSE(page->Link().SerialReady());
    serial->ChangePorts([&](auto& ports) { ports.push_back(port); });
    ASSERT_TRUE(PumpUntil([&] { return page->Link().SerialReady(); }, seconds(5)));
    EXPECT_GE(steady_clock::now() - arrived, milliseconds(2900));
    EXPECT_EQ(serial->Written(L"COM5").size(), 1u) << "one probe";
}

// The window's answer to a message sent from another thread, as the shell or another program sends.
milliseconds AnswerTime(HWND window)
{
    milliseconds took{};
    std::thread sender([&] {
        const auto start = steady_clock::now();
        DWORD_PTR result = 0;
        SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result);
        took = duration_cast<milliseconds>(steady_clock::now() - start);
    });
    PumpUntil([&] { return took.count() > 0; }, seconds(6));
    sender.join();
    return took;
}

TEST_F(MonitorPage, AHangingDisplayWriteNeverHoldsTheWindowUpAndIsCutShortAtClose)
{
    CSensorHub hub;
    auto page = MakePage({{L"USB Serial Device (COM5)"}});
    page->SetTftOptions(EveryItemEachCycle());
    page->BindHub(&hub, L"C:\\nowhere\\");
    ASSERT_TRUE(PumpUntil([&] { return page->Link().SerialReady(); }, seconds(5)));
    serial->ChangePorts([](auto& ports) { ports[0].writeHangs = true; });
    ASSERT_TRUE(PumpUntil([&] { return serial->InHangingWrite(); }, seconds(10))) << "no write reached the display";

    EXPECT_LT(AnswerTime(page->GetSafeHwnd()), milliseconds(100));
    const auto arrival = InterfaceRecord(L"\\\\?\\USB#VID_2E3C&PID_5740#0001#{a5dcbf10}");
    const auto timed = [](auto call) {
        const auto start = steady_clock::now();
        call();
        return duration_cast<milliseconds>(steady_clock::now() - start);
    };
    EXPECT_LT(timed([&] { page->SendMessage(WM_DEVICECHANGE, DBT_DEVICEARRIVAL, reinterpret_cast<LPARAM>(arrival.data())); }),
              milliseconds(50))
        << "an arrival";
    EXPECT_LT(timed([&] { page->Suspend(); }), milliseconds(150)) << "going to sleep";
    EXPECT_LT(timed([&] { page->Resume(); }), milliseconds(50)) << "waking";
    EXPECT_LT(AnswerTime(page->GetSafeHwnd()), milliseconds(100));

    // Closing cuts the write short: no forced stop, well within a second.
    bool ended = false;
    EXPECT_LT(timed([&] { ended = page->Shutdown(); }), milliseconds(1000));
    EXPECT_TRUE(ended);
    page.reset();
    EXPECT_EQ(serial->OpenCount(), 0u);
}

// Writes that hang for seconds once `hang` is set and ignore every cancellation, as a driver that
// never completes a request would.
class HangingSerialLayer final : public ISerialPortLayer {
public:
    explicit HangingSerialLayer(FakeSerialPortLayer& ports) : m_ports(ports) {}
    std::atomic<bool> hang{false};
    std::atomic<bool> inHangingWrite{false};

    bool ListPorts(std::vector<PortListing>& ports) override { return m_ports.ListPorts(ports); }
    PortHandle OpenPort(const std::wstring& name) override { return m_ports.OpenPort(name); }
    bool WritePort(PortHandle port, const std::uint8_t* data, std::size_t size) override
    {
        if (hang) {
            inHangingWrite = true;
            Sleep(8000);
        }
        return m_ports.WritePort(port, data, size);
    }
    bool ReadPort(PortHandle port, std::uint8_t* data, std::size_t size) override
    {
        return m_ports.ReadPort(port, data, size);
    }
    void AbortWrites() override {}
    void AllowWrites() override {}
    void ClosePort(PortHandle port) override { m_ports.ClosePort(port); }
    void Pause(unsigned) override {}

private:
    FakeSerialPortLayer& m_ports;
};

TEST_F(MonitorPage, ALinkStuckInAWriteThatIgnoresCancellationIsLeftAloneNotWaitedOn)
{
    CSensorHub hub;
    serial = std::make_unique<FakeSerialPortLayer>(std::vector<FakePortSpec>{{L"USB Serial Device (COM5)"}});
    auto layer = std::make_unique<HangingSerialLayer>(*serial);
    HangingSerialLayer& hanging = *layer;
    auto page = std::make_unique<CHDMonDlg>(&m_parent, std::move(layer), std::make_unique<FakeHidLayer>());
    page->SetTftOptions(EveryItemEachCycle());
    page->BindHub(&hub, L"C:\\nowhere\\");
    ASSERT_TRUE(PumpUntil([&] { return page->Link().SerialReady(); }, seconds(5)));
    hanging.hang = true;
    ASSERT_TRUE(PumpUntil([&] { return hanging.inHangingWrite.load(); }, seconds(10)))
        << "the link never reached a write";

    // The worker, which no longer touches a device, ends by itself; the link's thread gets its stop
    // time and is then left inside its write.
    const auto closeAt = steady_clock::now();
    EXPECT_TRUE(page->Shutdown()) << "the worker was stopped by force";
    page.reset();
    const auto took = steady_clock::now() - closeAt;
    EXPECT_LT(took, milliseconds(1500));
    EXPECT_GE(took, CDisplayLinkThread::kStopTime - milliseconds(50)) << "the link's thread was not given its time";
    EXPECT_EQ(serial->OpenCount(), 1u) << "the abandoned transport must not be touched: not even closed";
}
} // namespace
