// The display emulator's view of the serial link with any bytes on it: the splitter cuts the
// stream into records that put it back together exactly, the same records however the bytes
// arrive; a record decoded as well formed is a real frame; the report lines stay single lines.
// And what the program builds, the emulator decodes back.
//
// Input: a byte choosing the chunk sizes the stream arrives in, a frame for the program to build
// (type, value as 32-bit little-endian, kind, gpu, turn), then the stream.
#include <algorithm>
#include <cstdint>
#include <numeric>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "device/display_frame.h"
#include "frame_decoder.h"
#include "frame_report.h"
#include "frame_splitter.h"
#include "tests/fuzz/fuzz_support.h"

namespace emu = display_emulator;

namespace {

bool SameRecord(const emu::DecodedFrame& a, const emu::DecodedFrame& b)
{
    return a.bytes == b.bytes && a.type == b.type && a.error == b.error && a.turn == b.turn && a.reading == b.reading;
}

void CheckRecord(const emu::DecodedFrame& record, bool last)
{
    const auto& b = record.bytes;
    if (b.empty())
        FuzzFailure("an empty record");
    if (b[0] == emu::kFrameStart) {
        if (b.size() > emu::kFrameSize || (b.size() < emu::kFrameSize && !last))
            FuzzFailure("a frame cut to the wrong length");
    } else if (record.type != emu::FrameType::Garbage ||
               std::find(b.begin(), b.end(), emu::kFrameStart) != b.end()) {
        FuzzFailure("garbage that swallowed a start byte");
    }

    if (record.WellFormed()) {
        if (b.size() != emu::kFrameSize || b[16] != 0x01 ||
            static_cast<std::uint8_t>(std::accumulate(b.begin(), b.begin() + 17, 0u)) != b[17])
            FuzzFailure("a frame taken as well formed whose length, trailer or checksum is wrong");
        if (record.type == emu::FrameType::Unknown || record.type == emu::FrameType::Garbage ||
            record.reading.has_value() != (record.type == emu::FrameType::Reading))
            FuzzFailure("a well formed frame without its type or reading");
    }

    for (bool answered : {false, true}) {
        const std::string json = emu::FrameJson(record, "2024-05-01T12:34:56.789Z", answered);
        const std::string summary = emu::FrameSummary(record, answered);
        if (json.front() != '{' || json.back() != '}' || summary.empty())
            FuzzFailure("a report line that is not one");
        for (const std::string* line : {&json, &summary})
            for (char c : *line)
                if (static_cast<unsigned char>(c) < 0x20)
                    FuzzFailure("a control character in a report line");
    }
}

// The frame the program builds decodes to what it was built from.
void CheckRoundTrip(std::uint8_t type, std::int32_t value, std::uint8_t kind, std::uint8_t gpu, std::uint8_t turn)
{
    if (type > 3)
        return; // a type the display does not know
    const DisplayFrame built = BuildDisplayFrame(type, value, kind, gpu, turn);
    const emu::DecodedFrame frame = emu::DecodeFrame(built.bytes);
    const emu::FrameType types[] = {emu::FrameType::Blank, emu::FrameType::Probe, emu::FrameType::Reading,
                                    emu::FrameType::Animation};
    if (!frame.WellFormed() || frame.type != types[type])
        FuzzFailure("a frame the program builds is not understood");
    if (type != 2 || kind == 3 || kind > 6)
        return;
    const emu::Reading reading{gpu != 0 ? emu::Device::Gpu : emu::Device::Cpu, static_cast<emu::ValueKind>(kind),
                               static_cast<std::int16_t>(static_cast<std::uint16_t>(value))};
    if (frame.reading != reading || frame.turn != (turn <= 3 ? std::optional<int>(turn) : std::nullopt))
        FuzzFailure("a reading decodes to another one than the program sent");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CFuzzInput input(data, size);
    const std::uint8_t chunking = input.Byte();
    const std::uint8_t type = input.Byte();
    const std::int32_t value = input.I32();
    const std::uint8_t kind = input.Byte();
    const std::uint8_t gpu = input.Byte();
    const std::uint8_t turn = input.Byte();
    const std::string text = input.Rest();
    const std::vector<std::uint8_t> stream(text.begin(), text.end());

    CheckRoundTrip(type, value, kind, gpu, turn);

    // All at once, then in chunks of 1 to 8 bytes as `chunking`'s bits say.
    emu::FrameSplitter whole;
    std::vector<emu::DecodedFrame> records = whole.Feed(stream);
    const std::optional<emu::DecodedFrame> rest = whole.Flush();

    emu::FrameSplitter pieces;
    std::vector<emu::DecodedFrame> pieceRecords;
    for (std::size_t at = 0, k = 0; at < stream.size(); ++k) {
        const std::size_t length = std::min<std::size_t>(1 + ((chunking >> (k % 6)) & 7), stream.size() - at);
        for (emu::DecodedFrame& record : pieces.Feed(std::span(stream).subspan(at, length)))
            pieceRecords.push_back(std::move(record));
        at += length;
    }
    const std::optional<emu::DecodedFrame> pieceRest = pieces.Flush();
    if (records.size() != pieceRecords.size() || rest.has_value() != pieceRest.has_value() ||
        (rest && !SameRecord(*rest, *pieceRest)))
        FuzzFailure("the records depend on how the bytes arrive");
    for (std::size_t i = 0; i < records.size(); ++i)
        if (!SameRecord(records[i], pieceRecords[i]))
            FuzzFailure("the records depend on how the bytes arrive");

    if (rest)
        records.push_back(*rest);
    std::vector<std::uint8_t> joined;
    for (std::size_t i = 0; i < records.size(); ++i) {
        CheckRecord(records[i], rest && i + 1 == records.size());
        joined.insert(joined.end(), records[i].bytes.begin(), records[i].bytes.end());
    }
    if (joined != stream || whole.HasPending())
        FuzzFailure("the records do not put the stream back together");
    return 0;
}
