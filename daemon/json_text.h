// A JSON text written as it goes: objects, strings, numbers and null, indented two spaces.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class CJsonText {
public:
    void BeginObject(std::string_view key = {});
    void EndObject();
    void BeginArray(std::string_view key = {});
    void EndArray();
    void String(std::string_view key, std::string_view value);
    void Number(std::string_view key, std::optional<double> value); // null when empty or not finite
    void Bool(std::string_view key, bool value);
    const std::string& Text() const { return m_Text; }

private:
    void Open(std::string_view key, char bracket);
    void Close(char bracket);
    void Key(std::string_view key);
    void Quoted(std::string_view text);

    std::string m_Text;
    int m_nDepth = 0;
    bool m_bFirst = true;
};
