#include "hardware/wmi_connection_win32.h"

#include <objbase.h>

std::atomic<std::size_t> CWmiConnection::s_connects{0};

namespace {

// Releases a BSTR on scope exit.
class BstrText {
public:
    explicit BstrText(const wchar_t* text) : m_text(SysAllocString(text)) {}
    ~BstrText() { SysFreeString(m_text); }
    BstrText(const BstrText&) = delete;
    BstrText& operator=(const BstrText&) = delete;
    operator BSTR() const { return m_text; }

private:
    BSTR m_text;
};

// Whether a failed call says the connection itself is gone (the service stopped or restarted), as
// opposed to a query that WMI refused: every failure but WMI's own, and WMI's own transport and
// shutdown failures.
bool ConnectionLost(HRESULT failure)
{
    constexpr HRESULT kWmiFacility = static_cast<HRESULT>(0x80040000);
    const bool wmiOwn = (failure & static_cast<HRESULT>(0xFFFF0000)) == kWmiFacility;
    return !wmiOwn || failure == static_cast<HRESULT>(WBEM_E_TRANSPORT_FAILURE) ||
           failure == static_cast<HRESULT>(WBEM_E_SHUTTING_DOWN);
}

template <typename Interface>
void ReleaseInterface(Interface*& p)
{
    if (p)
        p->Release();
    p = nullptr;
}

} // namespace

CWmiConnection::~CWmiConnection()
{
    if (GetCurrentThreadId() != m_thread)
        return;
    Release();
    if (m_joinedCom)
        CoUninitialize();
}

void CWmiConnection::Release()
{
    ReleaseInterface(m_services);
    ReleaseInterface(m_locator);
}

bool CWmiConnection::Connect()
{
    const auto now = std::chrono::steady_clock::now();
    if (now < m_nextTry)
        return false;
    m_nextTry = now + kLookAgainEvery; // unless it works
    // The thread joins the multithreaded apartment (unless it has one of its own) for as long as the
    // connection lives: the connection's proxies live in it.
    if (!m_thread) {
        const HRESULT com = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        if (FAILED(com) && com != RPC_E_CHANGED_MODE)
            return false;
        m_joinedCom = SUCCEEDED(com);
        m_thread = GetCurrentThreadId();
    }
    // The process may have set its security already; that is not a failure of the connection.
    const HRESULT security = CoInitializeSecurity(nullptr, -1, nullptr, nullptr, RPC_C_AUTHN_LEVEL_DEFAULT,
                                                  RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE, nullptr);
    if (FAILED(security) && security != RPC_E_TOO_LATE)
        return false;
    ++s_connects;
    if (FAILED(CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER, IID_IWbemLocator,
                                reinterpret_cast<void**>(&m_locator))))
        return false;
    const BstrText space(m_namespace.c_str());
    // The longest WMI lets a connection take is its own; the flag at least bounds it.
    if (FAILED(m_locator->ConnectServer(space, nullptr, nullptr, nullptr, WBEM_FLAG_CONNECT_USE_MAX_WAIT, nullptr,
                                        nullptr, &m_services)) ||
        FAILED(CoSetProxyBlanket(m_services, RPC_C_AUTHN_WINNT, RPC_C_AUTHZ_NONE, nullptr, RPC_C_AUTHN_LEVEL_CALL,
                                 RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE))) {
        Release();
        return false;
    }
    m_nextTry = {};
    return true;
}

bool CWmiConnection::Query(const std::wstring& query, const std::function<void(IWbemClassObject*)>& visit)
{
    if (!m_services && !Connect())
        return false;
    IEnumWbemClassObject* results = nullptr;
    const BstrText language(L"WQL");
    const BstrText text(query.c_str());
    const HRESULT asked = m_services->ExecQuery(language, text, WBEM_FLAG_FORWARD_ONLY | WBEM_FLAG_RETURN_IMMEDIATELY,
                                                nullptr, &results);
    if (FAILED(asked)) {
        if (ConnectionLost(asked))
            Release(); // made again at the next try
        return false;
    }
    bool complete = false;
    for (;;) {
        IWbemClassObject* object = nullptr;
        ULONG returned = 0;
        const HRESULT next = results->Next(kCallTimeoutMs, 1, &object, &returned);
        if (returned == 0) {
            complete = next == WBEM_S_FALSE; // the end, not a time-out or a failure
            if (FAILED(next) && ConnectionLost(next))
                Release();
            break;
        }
        visit(object);
        object->Release();
    }
    results->Release();
    return complete;
}
