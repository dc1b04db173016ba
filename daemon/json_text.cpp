/*
 * Builds indented JSON by appending to one string, tracking the nesting depth and whether the
 * current level has had a member yet. Each value writer first calls Key, which adds the separator,
 * newline and indent the previous member needs, plus the quoted key when one is given. Open and
 * Close bracket a level. Begin and End calls must pair up, because depth is only counted.
 */
#include "daemon/json_text.h"

#include <cmath>
#include <cstdio>

void CJsonText::Key(std::string_view key)
{
    if (m_nDepth > 0) {
        // The comma is written before a member rather than after, so a closing bracket never
        // follows a trailing comma.
        m_Text += m_bFirst ? "\n" : ",\n";
        m_Text.append(static_cast<std::size_t>(m_nDepth) * 2, ' ');
    }
    m_bFirst = false;
    // An empty key writes no name, as array elements and the top-level object need.
    if (!key.empty()) {
        Quoted(key);
        m_Text += ": ";
    }
}

void CJsonText::Quoted(std::string_view text)
{
    m_Text += '"';
    for (const char c : text) {
        switch (c) {
        case '"': m_Text += "\\\""; break;
        case '\\': m_Text += "\\\\"; break;
        case '\n': m_Text += "\\n"; break;
        case '\r': m_Text += "\\r"; break;
        case '\t': m_Text += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                m_Text += escaped;
            } else {
                m_Text += c; // UTF-8 passes through as it is
            }
        }
    }
    m_Text += '"';
}

void CJsonText::BeginObject(std::string_view key)
{
    Open(key, '{');
}

void CJsonText::EndObject()
{
    Close('}');
    // Closing the outermost object ends the text with a newline.
    if (m_nDepth == 0)
        m_Text += '\n';
}

void CJsonText::BeginArray(std::string_view key)
{
    Open(key, '[');
}

void CJsonText::EndArray()
{
    Close(']');
}

void CJsonText::Open(std::string_view key, char bracket)
{
    Key(key);
    m_Text += bracket;
    ++m_nDepth;
    m_bFirst = true;
}

void CJsonText::Close(char bracket)
{
    --m_nDepth;
    // An empty level closes on the same line, as {} or []; otherwise the bracket goes on its own
    // line at the outer indent.
    if (!m_bFirst) {
        m_Text += '\n';
        m_Text.append(static_cast<std::size_t>(m_nDepth) * 2, ' ');
    }
    m_Text += bracket;
    m_bFirst = false;
}

void CJsonText::String(std::string_view key, std::string_view value)
{
    Key(key);
    Quoted(value);
}

void CJsonText::Number(std::string_view key, std::optional<double> value)
{
    Key(key);
    // JSON has no NaN or infinity, so those are written as null like a missing value.
    if (!value || !std::isfinite(*value)) {
        m_Text += "null";
        return;
    }
    char number[32];
    // Ten significant digits are used: 47.5 prints as 47.5 and 1e15 as 1e+15.
    std::snprintf(number, sizeof number, "%.10g", *value);
    m_Text += number;
}

void CJsonText::Bool(std::string_view key, bool value)
{
    Key(key);
    m_Text += value ? "true" : "false";
}
