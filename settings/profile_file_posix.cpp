/*
 * Keeps an INI-style settings file where Windows' profile functions are not available.
 * PosixProfileFile reads the whole file as lines on every call, matches section and key names
 * ignoring case, and writes changes back through a temporary file renamed over the original. Text
 * is wide inside and UTF-8 on disk, converted by ToUtf8 and FromUtf8. ReadString looks through
 * every section of the given name, while WriteString changes only the first such section.
 */
#include <cstdio>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "settings/profile_file.h"

namespace {

std::string ToUtf8(const std::wstring& text)
{
    std::string out;
    for (wchar_t wc : text) {
        // Each wchar_t is taken as a whole code point; for example U+00E9 becomes 0xC3 0xA9.
        const auto c = static_cast<char32_t>(wc);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Invalid sequences come through as one character per byte rather than being dropped.
std::wstring FromUtf8(const std::string& text)
{
    std::wstring out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the number of continuation bytes: 0xC3 gives extra = 1
        // and keeps its low five bits (0x3F >> 1 = 0x1F), so 0xC3 0xA9 decodes back to 3 << 6 |
        // 0x29 = U+00E9.
        const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        // A sequence cut off by the end of the text is invalid before any continuation byte is
        // looked at.
        bool valid = i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; valid && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        // A stray continuation byte (0x80 to 0xBF) has extra 0 but is not ASCII, so it too is kept
        // as one character of the byte's value.
        if (!valid || (extra == 0 && lead >= 0x80)) {
            out += static_cast<wchar_t>(lead);
            ++i;
            continue;
        }
        out += static_cast<wchar_t>(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::wstring Trim(const std::wstring& text)
{
    std::size_t first = 0, last = text.size();
    while (first < last && std::iswspace(text[first]))
        ++first;
    while (last > first && std::iswspace(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

// Names are compared ignoring case, one character at a time through towlower.
bool SameName(const std::wstring& a, const std::wstring& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::towlower(a[i]) != std::towlower(b[i]))
            return false;
    return true;
}

// "[name]" gives name; anything else gives nothing.
bool SectionName(const std::wstring& line, std::wstring& name)
{
    const std::wstring trimmed = Trim(line);
    if (trimmed.size() < 2 || trimmed.front() != L'[')
        return false;
    // Without a closing bracket the rest of the line is the name, so "[Main" gives "Main";
    // anything after the bracket is ignored, so "[a]x" gives "a".
    const std::size_t close = trimmed.find(L']');
    name = Trim(trimmed.substr(1, close == std::wstring::npos ? std::wstring::npos : close - 1));
    return true;
}

// "key = value" gives key and value; a line without "=" gives nothing.
bool KeyAndValue(const std::wstring& line, std::wstring& key, std::wstring& value)
{
    // Only the first '=' splits, so "a=b=c" gives key "a" and value "b=c".
    const std::size_t equals = line.find(L'=');
    if (equals == std::wstring::npos)
        return false;
    key = Trim(line.substr(0, equals));
    value = Trim(line.substr(equals + 1));
    return true;
}

class PosixProfileFile final : public IProfileFile {
public:
    // The path is kept as UTF-8, the form that the byte-string file calls below take.
    explicit PosixProfileFile(const std::wstring& path) : m_path(ToUtf8(path)) {}

    bool Exists() const override { return std::filesystem::is_regular_file(m_path); }

    std::wstring ReadString(const std::wstring& section, const std::wstring& key) const override
    {
        // A found value is cut to kProfileValueChars - 1 characters, what a buffer of
        // kProfileValueChars holds with its terminating null; a missing file, section or key gives
        // an empty string.
        std::wstring current, name, value;
        bool inSection = false;
        for (const std::string& raw : ReadLines()) {
            const std::wstring line = FromUtf8(raw);
            // Each header sets inSection anew, so a key is found in any section of that name, not
            // only the first.
            if (SectionName(line, current))
                inSection = SameName(current, section);
            else if (inSection && KeyAndValue(line, name, value) && SameName(name, key))
                return Unquoted(value).substr(0, kProfileValueChars - 1);
        }
        return {};
    }

    bool WriteString(const std::wstring& section, const std::wstring& key, const std::wstring& value) override
    {
        // Every other line is written back byte for byte, whatever its encoding.
        std::vector<std::string> lines = ReadLines();
        // The new line has no spaces around '=', whatever the replaced line looked like.
        const std::string entry = ToUtf8(key + L"=" + value);
        std::wstring current, name, ignored;
        bool inSection = false;
        // insertAt moves to just after the header and then after each key line of the section, so
        // a new key lands after the section's last key, ahead of any blank or comment lines that
        // follow it.
        std::size_t insertAt = lines.size();
        bool sectionFound = false;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::wstring line = FromUtf8(lines[i]);
            if (SectionName(line, current)) {
                // The first header after the wanted section ends the search, so only the first
                // section of that name is written to.
                if (inSection)
                    break;
                inSection = SameName(current, section);
                if (inSection) {
                    sectionFound = true;
                    insertAt = i + 1;
                }
            } else if (inSection && KeyAndValue(line, name, ignored)) {
                if (SameName(name, key)) {
                    lines[i] = entry;
                    return WriteLines(lines);
                }
                insertAt = i + 1;
            }
        }
        // A missing section gets its header appended at the end of the file, with the key right
        // after it.
        if (!sectionFound) {
            lines.push_back(ToUtf8(L"[" + section + L"]"));
            insertAt = lines.size();
        }
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), entry);
        return WriteLines(lines);
    }

private:
    // Matching quotes at both ends are removed once: a value of 'x' gives x, while a value opening
    // with ' and closing with " is kept whole.
    static std::wstring Unquoted(const std::wstring& value)
    {
        if (value.size() >= 2 && value.front() == value.back() && (value.front() == L'"' || value.front() == L'\''))
            return value.substr(1, value.size() - 2);
        return value;
    }

    // The file's lines as they are, without their line ends.
    std::vector<std::string> ReadLines() const
    {
        std::vector<std::string> lines;
        std::ifstream file(m_path, std::ios::binary);
        // getline splits on '\n' only; dropping a trailing '\r' lets CRLF and LF files read alike.
        for (std::string line; std::getline(file, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(std::move(line));
        }
        return lines;
    }

    // Written beside the file and renamed over it, so a failed write leaves the old file whole.
    bool WriteLines(const std::vector<std::string>& lines) const
    {
        // The temporary file sits beside the target, so the rename stays within one folder.
        const std::string temporary = m_path + ".new";
        {
            std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
            // Every line is written with a CRLF end, whatever ends the file had before.
            for (const std::string& line : lines)
                file << line << "\r\n";
            if (!file.flush())
                return std::remove(temporary.c_str()), false;
        }
        if (std::rename(temporary.c_str(), m_path.c_str()) == 0)
            return true;
        std::remove(temporary.c_str()); // the old file stays as it was, and nothing beside it
        return false;
    }

    std::string m_path;
};

} // namespace

std::unique_ptr<IProfileFile> OpenProfileFile(const std::wstring& path)
{
    return std::make_unique<PosixProfileFile>(path);
}
