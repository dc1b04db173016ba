// Sends the running program's main window (class "KX-DUNVALE") what the system would: the end of
// the session, a power notice, or a USB device arrival. For the end-to-end tests.
//
//   window_message end-session          WM_QUERYENDSESSION (its answer printed), then WM_ENDSESSION (TRUE), posted
//   window_message power EVENT          WM_POWERBROADCAST with EVENT (4 suspend, 18 resume), posted
//   window_message arrival NAME         WM_DEVICECHANGE (DBT_DEVICEARRIVAL) with a device-interface record
//   window_message command ID           WM_COMMAND (BN_CLICKED) from the window's control ID, hidden or not, posted
//   window_message answer               WM_NULL, sent; prints "answered in N ms"
//   window_message sent-power EVENT     WM_POWERBROADCAST with EVENT, sent; prints "answered in N ms"
//
// "arrival" prints "answered in N ms" too: how long the window took to return from each message.
//
// Exit code 0 when delivered, 1 when there is no such window, 2 on bad arguments.
#include <windows.h>
#include <dbt.h>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: window_message end-session | power EVENT | arrival INTERFACE_NAME | command ID | answer |"
                         " sent-power EVENT\n");
    return 2;
}

// A device-interface broadcast record as the system sends it: header, class GUID, the name.
std::vector<std::byte> ArrivalRecord(const std::wstring& name)
{
    std::vector<std::byte> record(offsetof(DEV_BROADCAST_DEVICEINTERFACE_W, dbcc_name) + (name.size() + 1) * sizeof(wchar_t));
    auto* header = reinterpret_cast<DEV_BROADCAST_DEVICEINTERFACE_W*>(record.data());
    header->dbcc_size = static_cast<DWORD>(record.size());
    header->dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    std::memcpy(header->dbcc_name, name.c_str(), name.size() * sizeof(wchar_t));
    return record;
}

// Sends the message (waiting at most 5 s) and prints how long the window took to answer it.
int SendTimed(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto start = std::chrono::steady_clock::now();
    DWORD_PTR answer = 0;
    const bool answered = SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, 5000, &answer) != 0;
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    if (!answered) {
        std::printf("no answer within 5000 ms\n");
        return 1;
    }
    std::printf("answered in %lld ms\n", static_cast<long long>(took.count()));
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2)
        return Usage();
    const std::wstring what = argv[1];
    const HWND window = FindWindowW(L"KX-DUNVALE", nullptr);
    if (!window) {
        std::fprintf(stderr, "no KX-DUNVALE window\n");
        return 1;
    }
    if (what == L"end-session" && argc == 2) {
        DWORD_PTR answer = 0;
        SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000, &answer);
        std::printf("query end session: %s\n", answer ? "TRUE" : "FALSE");
        return PostMessageW(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF) ? 0 : 1;
    }
    if (what == L"power" && argc == 3)
        return PostMessageW(window, WM_POWERBROADCAST, std::wcstoul(argv[2], nullptr, 0), 0) ? 0 : 1;
    if (what == L"arrival" && argc == 3) {
        std::vector<std::byte> record = ArrivalRecord(argv[2]);
        return SendTimed(window, WM_DEVICECHANGE, DBT_DEVICEARRIVAL, reinterpret_cast<LPARAM>(record.data()));
    }
    if (what == L"answer" && argc == 2)
        return SendTimed(window, WM_NULL, 0, 0);
    if (what == L"sent-power" && argc == 3)
        return SendTimed(window, WM_POWERBROADCAST, std::wcstoul(argv[2], nullptr, 0), 0);
    if (what == L"command" && argc == 3) {
        const int id = static_cast<int>(std::wcstol(argv[2], nullptr, 0));
        const HWND control = GetDlgItem(window, id);
        return control && PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(control))
                   ? 0
                   : 1;
    }
    return Usage();
}
