/*
 * Tests two classifiers of device changes. ClassifyDeviceChange reads an event code and a raw
 * broadcast record and picks an action for the daemon. IsSerialDisplayHardware decides from a
 * pipe-joined pair of hardware id and instance id. Record builds the byte records, and its stored
 * size can differ from the buffer's real length, so the cases can check how the classifier stays
 * within the size the record claims.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "device/device_watch.h"

namespace {

// A device-interface broadcast record as the system builds it: size, type, reserved, class GUID,
// then the name and its terminator.
std::vector<std::uint8_t> Record(const std::u16string& name, std::uint32_t deviceType = kDeviceTypeInterface,
                                 std::int64_t sizeAdjust = 0)
{
    // The header is 28 bytes, then the name in UTF-16 plus a two-byte terminator. For a
    // 5-character name that is 28 + 12 = 40 bytes. The zero fill supplies the reserved bytes, the
    // class GUID and the terminator.
    std::vector<std::uint8_t> record(28 + (name.size() + 1) * 2, 0);
    // sizeAdjust changes only the size written into the record, not the buffer's length. So a
    // record can claim fewer bytes than it actually holds.
    const auto size = static_cast<std::uint32_t>(static_cast<std::int64_t>(record.size()) + sizeAdjust);
    std::memcpy(record.data(), &size, 4);
    std::memcpy(record.data() + 4, &deviceType, 4);
    // The characters are copied in host byte order, and the terminator is left as the zero fill.
    std::memcpy(record.data() + 28, name.data(), name.size() * 2);
    return record;
}

TEST(DeviceWatch, OnlyTheDisplaysIdentitiesAfterThePathPrefixCount)
{
    // This name is 69 characters long, so its record is 28 + 70 × 2 = 168 bytes. The display's
    // identity starts at character 8, just after the path prefix.
    const std::u16string serial = u"\\\\?\\USB#VID_2E3C&PID_5740#0001#{a5dcbf10-6530-11d2-901f-00c04fb951ed}";
    const std::u16string hid = u"\\\\?\\USB#VID_5131&PID_2007#0001#{a5dcbf10-6530-11d2-901f-00c04fb951ed}";
    struct Case {
        const char* name;
        std::uint32_t event;
        std::vector<std::uint8_t> record;
        DeviceWatchAction action;
    };
    // The cases cover matching identities on arrival and removal, events and device types that are
    // ignored, a misplaced identity, and records whose stated size is smaller than the buffer.
    const Case cases[] = {
        {"serial display arrives", kDeviceArrival, Record(serial), DeviceWatchAction::RediscoverSerialDisplay},
        {"its COM port arrives", kDeviceArrival,
         Record(u"\\\\?\\USB#VID_2E3C&PID_5740#0001#{86e0d1e0-8089-11d0-9ce4-08003e301f73}"),
         DeviceWatchAction::RediscoverSerialDisplay},
        {"HID display removed", kDeviceRemoveComplete, Record(hid), DeviceWatchAction::ReleaseHidDisplay},
        {"serial display removed", kDeviceRemoveComplete, Record(serial), DeviceWatchAction::None},
        {"HID display arrives", kDeviceArrival, Record(hid), DeviceWatchAction::None},
        {"identity at position 0", kDeviceArrival, Record(u"VID_2E3C&PID_5740#x"), DeviceWatchAction::None},
        {"lower case", kDeviceArrival, Record(u"\\\\?\\USB#vid_2e3c&pid_5740#1"), DeviceWatchAction::None},
        {"unrelated device", kDeviceArrival, Record(u"\\\\?\\USB#VID_046D&PID_C52B#1"), DeviceWatchAction::None},
        {"port-type broadcast", kDeviceArrival, Record(serial, 3), DeviceWatchAction::None},
        {"query removal", 0x8001, Record(hid), DeviceWatchAction::None},
        {"record too short for a header", kDeviceArrival, Record(serial, 5, -static_cast<std::int64_t>(Record(serial).size()) + 8),
         DeviceWatchAction::None},
        // The name runs past the record's own size without a terminator: read no further than the size.
        {"name cut by the record size", kDeviceArrival, Record(serial, 5, -40), DeviceWatchAction::RediscoverSerialDisplay},
        {"identity beyond the record size", kDeviceArrival, Record(serial, 5, -130), DeviceWatchAction::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyDeviceChange(c.event, c.record.data()), c.action) << c.name;
    // A null record is classified as no action, whatever the event is.
    EXPECT_EQ(ClassifyDeviceChange(kDeviceArrival, nullptr), DeviceWatchAction::None);
}

TEST(DeviceWatch, ThePortsOfTheDisplaysHardwareByTheirDeviceIds)
{
    const struct {
        const wchar_t* ids;
        bool display;
    } cases[] = {
        {L"USB\\VID_2E3C&PID_5740&REV_0100|USB\\VID_2E3C&PID_5740\\0001", true},
        {L"|USB\\VID_2E3C&PID_5740\\0001", true},              // no hardware id: the instance id tells
        {L"USB\\VID_2E3C&PID_5740&MI_00|USB\\VID_2E3C&PID_5740&MI_00\\6&1", true}, // a composite device's
        {L"usb\\vid_2e3c&pid_5740", true},                       // letter case is the driver's
        {L"USB\\VID_2341&PID_0043|USB\\VID_2341&PID_0043\\1", false}, // an Arduino
        {L"ACPI\\PNP0501|ACPI\\PNP0501\\1", false},
        {L"USB\\VID_2E3C&PID_5741", false},
        {L"", false},
    };
    // Since the id strings are wide, only the ASCII cases here print cleanly through this
    // narrowing copy.
    for (const auto& c : cases)
        EXPECT_EQ(IsSerialDisplayHardware(c.ids), c.display) << std::string(c.ids, c.ids + std::wcslen(c.ids));
}

} // namespace
