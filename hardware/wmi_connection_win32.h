// One connection to a WMI namespace, made on the thread that first uses it and kept there: the
// built-in source asks the ACPI zone once a second, which a new locator and connection each time
// (COM set up and torn down around it) would make costly. Every call that can wait is bounded:
// results come within kCallTimeoutMs or not at all. A connection that cannot be made is tried
// again after kLookAgainEvery (WMI's service may still be starting).
#pragma once

#include <windows.h>
#include <wbemidl.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

class CWmiConnection {
public:
    static constexpr long kCallTimeoutMs = 500;
    static constexpr std::chrono::seconds kLookAgainEvery{30};

    explicit CWmiConnection(std::wstring wmiNamespace) : m_namespace(std::move(wmiNamespace)) {}
    // Released on the thread that made it; from another thread, left to the process's end (its
    // proxies belong to that thread's apartment, which may be gone).
    ~CWmiConnection();
    CWmiConnection(const CWmiConnection&) = delete;
    CWmiConnection& operator=(const CWmiConnection&) = delete;

    // Runs a WQL query and hands each object to `visit`. True when it ran to its end within the
    // time-outs. Connects first when there is no connection and a try is due.
    bool Query(const std::wstring& query, const std::function<void(IWbemClassObject*)>& visit);

    // How many connections the process has made (for tests and the diagnostic build).
    static std::size_t ConnectsMade() { return s_connects.load(); }

private:
    bool Connect();
    void Release();

    std::wstring m_namespace;
    IWbemLocator* m_locator = nullptr;
    IWbemServices* m_services = nullptr;
    DWORD m_thread = 0; // where it was made
    bool m_joinedCom = false;
    std::chrono::steady_clock::time_point m_nextTry{};
    static std::atomic<std::size_t> s_connects;
};
