// What every fuzz target shares: reading its input and reporting a broken rule.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// A rule of the code under test does not hold: abort, so the fuzzer keeps the input as a crash.
[[noreturn]] inline void FuzzFailure(const char* rule)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", rule);
    std::abort();
}

// Reads a fuzz input front to back. Past its end every read gives zeros or nothing, so any input
// is a complete one.
class CFuzzInput {
public:
    CFuzzInput(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    bool AtEnd() const { return m_at >= m_size; }

    std::uint8_t Byte() { return AtEnd() ? 0 : m_data[m_at++]; }

    // Little-endian.
    std::uint32_t U32()
    {
        std::uint32_t value = 0;
        for (int shift = 0; shift < 32; shift += 8)
            value |= static_cast<std::uint32_t>(Byte()) << shift;
        return value;
    }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    float Float()
    {
        const std::uint32_t bits = U32();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    // Up to `count` bytes.
    std::string Bytes(std::size_t count)
    {
        const std::size_t taken = count < m_size - Taken() ? count : m_size - Taken();
        std::string bytes(reinterpret_cast<const char*>(m_data) + Taken(), taken);
        m_at += taken;
        return bytes;
    }
    // The bytes up to `end` (consumed, not returned) or to the end of the input.
    std::string Until(char end)
    {
        std::string bytes;
        while (!AtEnd()) {
            const char c = static_cast<char>(m_data[m_at++]);
            if (c == end)
                break;
            bytes += c;
        }
        return bytes;
    }
    std::string Rest() { return Bytes(m_size); }

private:
    std::size_t Taken() const { return m_at < m_size ? m_at : m_size; }

    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

// One wide character per byte, as Latin-1 text.
inline std::wstring WideLatin1(const std::string& bytes)
{
    std::wstring wide;
    for (char c : bytes)
        wide += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return wide;
}
