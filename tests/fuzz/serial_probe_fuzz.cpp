// The serial display's discovery over ports of any names and any probe answers: exactly the COM
// ports whose probe is written and answered stay open, a frame reaches each of them, and at the
// end each gets a Blank frame and nothing is left open.
//
// Input: one byte of flags (bit 0: the listing fails after listing its names), the frame to send
// (type, value as 32-bit little-endian, kind, gpu, turn), then one record per port until the end:
// a byte of flags (bit 0 cannot be opened, bit 1 writes fail, bit 2 reads fail), the answer's
// length (at most 15) and bytes, and the friendly name (Latin-1) up to "\n".
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "device/display_frame.h"
#include "device/port_name.h"
#include "device/serial_port.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/unit/fake_serial_port_layer.h"

namespace {

// What the first port of this name does with a probe: the layer answers for a name from the first
// port that has it.
bool Answers(const std::vector<FakePortSpec>& ports, const std::wstring& name)
{
    for (const FakePortSpec& port : ports) {
        if (CutPortName(port.friendlyName) != name)
            continue;
        return port.openable && !port.writeFails && !port.readFails && !port.answer.empty() &&
               port.answer[0] == kProbeAnswer;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CFuzzInput input(data, size);
    const bool listingFails = input.Byte() & 1;
    const std::uint8_t type = input.Byte();
    const std::int32_t value = input.I32();
    const std::uint8_t kind = input.Byte();
    const std::uint8_t gpu = input.Byte();
    const std::uint8_t turn = input.Byte();

    std::vector<FakePortSpec> ports;
    while (!input.AtEnd()) {
        FakePortSpec port;
        const std::uint8_t flags = input.Byte();
        port.openable = !(flags & 1);
        port.writeFails = flags & 2;
        port.readFails = flags & 4;
        const std::string answer = input.Bytes(input.Byte() % 16);
        port.answer.assign(answer.begin(), answer.end());
        port.friendlyName = WideLatin1(input.Until('\n'));

        const std::wstring cut = CutPortName(port.friendlyName);
        if ((!cut.empty() && cut.back() == L')') || port.friendlyName.find(cut) == std::wstring::npos)
            FuzzFailure("a port name that is not the text inside the friendly name's parentheses");
        ports.push_back(std::move(port));
    }

    FakeSerialPortLayer layer(ports, !listingFails);
    {
        CSerialPort serial(std::make_unique<BorrowedSerialPortLayer>(layer));
        const int found = serial.OpenDisplayPorts();

        const std::vector<std::wstring> names = serial.PortNames();
        std::vector<std::wstring> expected;
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (!IsComPortName(names[i]) || (!names[i].empty() && names[i].back() == L')'))
                FuzzFailure("a port that is no COM port is tried");
            if (!listingFails && i < CSerialPort::kMaxPorts && Answers(ports, names[i]))
                expected.push_back(names[i]);
        }
        const std::vector<std::wstring> open = serial.OpenPortNames();
        if (open != expected)
            FuzzFailure("the ports kept open are not those that answered the probe");
        if (found != (open.empty() ? 0 : 1) || layer.OpenCount() != open.size())
            FuzzFailure("a port that did not answer stays open, or the result disagrees");

        const DisplayFrame frame = BuildDisplayFrame(type, value, kind, gpu, turn);
        serial.SendFrame(type, value, kind, gpu, turn, 1);
        const std::vector<std::uint8_t> sent(frame.bytes.begin(), frame.bytes.end());
        for (const std::wstring& name : open)
            if (layer.written[name].back() != sent)
                FuzzFailure("a frame did not reach every display");

        serial.BlankAndCloseAll();
        const DisplayFrame blank = BuildDisplayFrame(static_cast<std::uint8_t>(FrameType::Blank), 0, 0, 0, 0);
        const std::vector<std::uint8_t> blanked(blank.bytes.begin(), blank.bytes.end());
        for (const std::wstring& name : open)
            if (layer.written[name].back() != blanked)
                FuzzFailure("a display was not blanked at the end");
        if (layer.OpenCount() != 0)
            FuzzFailure("a port stays open at the end");
    }
    if (layer.strayHandleUses != 0)
        FuzzFailure("a handle was used that was not open");
    return 0;
}
