#include <windows.h>

#include "settings/profile_file.h"

namespace {

// The program runs elevated, and from a folder others can change its settings file could be made a
// link to some other file, which a write would then change with administrator rights. So a file that
// is a reparse point (a symbolic link, a junction) or has more than one name (a hard link) is not
// written; a missing one is created as usual.
bool IsPlainFileOrMissing(const std::wstring& path)
{
    const HANDLE file = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS,
                                    nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_NOT_FOUND;
    BY_HANDLE_FILE_INFORMATION information{};
    const bool plain = GetFileInformationByHandle(file, &information) &&
                       !(information.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) &&
                       information.nNumberOfLinks == 1;
    CloseHandle(file);
    return plain;
}

class Win32ProfileFile final : public IProfileFile {
public:
    explicit Win32ProfileFile(std::wstring path) : m_path(std::move(path)) {}

    bool Exists() const override
    {
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileW(m_path.c_str(), &found);
        if (search == INVALID_HANDLE_VALUE)
            return false;
        FindClose(search);
        return true;
    }

    std::wstring ReadString(const std::wstring& section, const std::wstring& key) const override
    {
        wchar_t value[kProfileValueChars] = {};
        GetPrivateProfileStringW(section.c_str(), key.c_str(), L"", value, kProfileValueChars, m_path.c_str());
        return value;
    }

    bool WriteString(const std::wstring& section, const std::wstring& key, const std::wstring& value) override
    {
        if (!IsPlainFileOrMissing(m_path))
            return false;
        return WritePrivateProfileStringW(section.c_str(), key.c_str(), value.c_str(), m_path.c_str()) != FALSE;
    }

private:
    std::wstring m_path;
};

} // namespace

std::unique_ptr<IProfileFile> OpenProfileFile(const std::wstring& path)
{
    return std::make_unique<Win32ProfileFile>(path);
}
