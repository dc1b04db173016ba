// Device-change broadcasts with any record: the classifier reads no further than the record's own
// size (within the 64 KiB the system guarantees), and the interface name no further than the bytes
// it is given.
//
// Input: the event (32-bit little-endian), then the record; no record at all when it is empty.
#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "device/device_watch.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr std::size_t kRecordBound = 64 * 1024;

alignas(8) std::uint8_t g_record[kRecordBound];

std::uint32_t ClaimedSize(const std::uint8_t* record)
{
    std::uint32_t size;
    std::memcpy(&size, record, sizeof size);
    return size;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CFuzzInput input(data, size);
    const std::uint32_t event = input.U32();
    const std::string bytes = input.Rest();

    if (bytes.empty()) {
        if (ClassifyDeviceChange(event, nullptr) != DeviceWatchAction::None)
            FuzzFailure("an event without a record concerns a display");
        return 0;
    }

    // The record zero-padded to the bound, and everything beyond its own size made unreadable.
    std::memset(g_record, 0, sizeof g_record);
    std::memcpy(g_record, bytes.data(), std::min(bytes.size(), kRecordBound));
    const std::size_t readable = std::clamp<std::size_t>(ClaimedSize(g_record), 4, kRecordBound);
    ASAN_POISON_MEMORY_REGION(g_record + readable, kRecordBound - readable);
    const DeviceWatchAction action = ClassifyDeviceChange(event, g_record);
    ASAN_UNPOISON_MEMORY_REGION(g_record, kRecordBound);

    if ((action == DeviceWatchAction::RediscoverSerialDisplay && event != kDeviceArrival) ||
        (action == DeviceWatchAction::ReleaseHidDisplay && event != kDeviceRemoveComplete))
        FuzzFailure("an action for the wrong event");

    // The name over exactly the bytes there are.
    const std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[bytes.size()]);
    std::memcpy(exact.get(), bytes.data(), bytes.size());
    const std::u16string name = DeviceInterfaceName(exact.get(), bytes.size());
    if (name.find(u'\0') != std::u16string::npos || (!name.empty() && 28 + name.size() * 2 > bytes.size()))
        FuzzFailure("the name runs past the record or past its terminator");
    return 0;
}
