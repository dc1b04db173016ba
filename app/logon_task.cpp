/*
 * Builds the Task Scheduler XML for the logon task and reads the command back out of such XML.
 * LogonTaskXml puts the quoted executable path, XML-escaped, into the Command element of the only
 * Exec action. LogonTaskCommand finds that element by plain text search and undoes the escapes, so
 * that its result can be compared with AutoStartCommand. Reading gives nothing on any reference it
 * does not know, rather than passing it through.
 */
#include "app/logon_task.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

#include "app/autostart.h"

namespace {

// A character and the entity reference written for it, used by both the escaping table and the
// unescaping table.
struct Entity {
    wchar_t character;
    const wchar_t* reference;
};

std::wstring XmlEscaped(const std::wstring& text)
{
    // The apostrophe is left as it is on the way out, while XmlUnescaped still accepts its named
    // form.
    static constexpr Entity kEntities[] = {{L'&', L"&amp;"}, {L'<', L"&lt;"}, {L'>', L"&gt;"}, {L'"', L"&quot;"}};
    std::wstring escaped;
    escaped.reserve(text.size());
    for (const wchar_t c : text) {
        const auto entity = std::find_if(std::begin(kEntities), std::end(kEntities),
                                         [c](const Entity& e) { return e.character == c; });
        if (entity != std::end(kEntities))
            escaped += entity->reference;
        else
            escaped += c;
    }
    return escaped;
}

// Undoes the escapes of XML text: the five named ones and numeric character references; nothing for
// text with another kind.
std::optional<std::wstring> XmlUnescaped(const std::wstring& text)
{
    static constexpr Entity kNamed[] = {{L'&', L"&amp;"}, {L'<', L"&lt;"}, {L'>', L"&gt;"}, {L'"', L"&quot;"}, {L'\'', L"&apos;"}};
    std::wstring plain;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] != L'&') {
            plain += text[i++];
            continue;
        }
        // An ampersand with no later semicolon makes the whole text unreadable.
        const std::size_t end = text.find(L';', i);
        if (end == std::wstring::npos)
            return std::nullopt;
        const std::wstring reference = text.substr(i, end + 1 - i);
        const auto named = std::find_if(std::begin(kNamed), std::end(kNamed),
                                        [&reference](const Entity& e) { return reference == e.reference; });
        if (named != std::end(kNamed)) {
            plain += named->character;
        } else if (reference.size() > 3 && reference[1] == L'#') {
            const bool hex = reference[2] == L'x' || reference[2] == L'X';
            // For the reference &#x41; the digits are 41, read as hexadecimal, and for &#65; they
            // are 65, read as decimal; both give the character A.
            const std::wstring digits = reference.substr(hex ? 3 : 2, reference.size() - (hex ? 4 : 3));
            // At most six digits keep the value within what stoul can return without overflow.
            if (digits.empty() || digits.size() > 6 ||
                digits.find_first_not_of(hex ? L"0123456789abcdefABCDEF" : L"0123456789") != std::wstring::npos)
                return std::nullopt;
            const unsigned long code = std::stoul(digits, nullptr, hex ? 16 : 10);
            if (code == 0 || code > 0xFFFF)
                return std::nullopt; // no need for characters beyond the first plane in a path
            plain += static_cast<wchar_t>(code);
        } else {
            return std::nullopt;
        }
        i = end + 1;
    }
    return plain;
}

// The text of the first element of that name after `from`; nothing when there is none.
std::optional<std::wstring> ElementText(const std::wstring& xml, const std::wstring& name, std::size_t from = 0)
{
    const std::wstring open = L"<" + name + L">";
    const std::size_t start = xml.find(open, from);
    if (start == std::wstring::npos)
        return std::nullopt;
    // The closing tag is searched for only after the opening one, and opening tags with attributes
    // or blanks inside are not matched.
    const std::size_t end = xml.find(L"</" + name + L">", start + open.size());
    if (end == std::wstring::npos)
        return std::nullopt;
    return xml.substr(start + open.size(), end - start - open.size());
}

} // namespace

std::optional<std::wstring> LogonTaskCommand(const std::wstring& xml)
{
    // The Command is looked for only after the first Exec tag, so a Command element earlier in the
    // definition is ignored.
    const std::size_t exec = xml.find(L"<Exec>");
    if (exec == std::wstring::npos)
        return std::nullopt;
    const std::optional<std::wstring> command = ElementText(xml, L"Command", exec);
    return command ? XmlUnescaped(*command) : std::nullopt;
}

// An ampersand in the path is written as &amp; and read back by LogonTaskCommand as the plain
// character, so the round trip gives AutoStartCommand exactly.
std::wstring LogonTaskXml(const std::wstring& executablePath)
{
    // S-1-5-32-544 is the built-in Administrators group: its members get the program elevated
    // without a prompt. ExecutionTimeLimit PT0S: the program runs as long as the session does.
    return L"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n"
           L"<Task version=\"1.2\" xmlns=\"http://schemas.microsoft.com/windows/2004/02/mit/task\">\r\n"
           L"  <RegistrationInfo>\r\n"
           L"    <Description>Starts KX-DUNVALE at logon.</Description>\r\n"
           L"  </RegistrationInfo>\r\n"
           L"  <Triggers>\r\n"
           L"    <LogonTrigger>\r\n"
           L"      <Enabled>true</Enabled>\r\n"
           L"    </LogonTrigger>\r\n"
           L"  </Triggers>\r\n"
           L"  <Principals>\r\n"
           L"    <Principal id=\"Author\">\r\n"
           L"      <GroupId>S-1-5-32-544</GroupId>\r\n"
           L"      <RunLevel>HighestAvailable</RunLevel>\r\n"
           L"    </Principal>\r\n"
           L"  </Principals>\r\n"
           L"  <Settings>\r\n"
           L"    <MultipleInstancesPolicy>IgnoreNew</MultipleInstancesPolicy>\r\n"
           L"    <DisallowStartIfOnBatteries>false</DisallowStartIfOnBatteries>\r\n"
           L"    <StopIfGoingOnBatteries>false</StopIfGoingOnBatteries>\r\n"
           L"    <StartWhenAvailable>true</StartWhenAvailable>\r\n"
           L"    <Enabled>true</Enabled>\r\n"
           L"    <ExecutionTimeLimit>PT0S</ExecutionTimeLimit>\r\n"
           L"    <Priority>4</Priority>\r\n"
           L"  </Settings>\r\n"
           L"  <Actions Context=\"Author\">\r\n"
           L"    <Exec>\r\n"
           L"      <Command>" +
           XmlEscaped(AutoStartCommand(executablePath)) +
           L"</Command>\r\n"
           L"    </Exec>\r\n"
           L"  </Actions>\r\n"
           L"</Task>\r\n";
}
