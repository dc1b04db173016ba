#include <windows.h>
// windows.h first: the COM and Task Scheduler headers need its types.
#include <objbase.h>
#include <oleauto.h>
#include <taskschd.h>

#include "app/logon_task.h"
#include "ui/com_ptr.h"

namespace {

// This thread's membership of COM for as long as the scheduler lives. A thread already in COM
// (S_FALSE) is counted once more and so left once more; a thread in the other kind of apartment
// (RPC_E_CHANGED_MODE) uses COM as it stands and is not left, since it was never joined.
class CComMembership {
public:
    CComMembership() : m_hr(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {}
    ~CComMembership()
    {
        if (SUCCEEDED(m_hr))
            CoUninitialize();
    }
    CComMembership(const CComMembership&) = delete;
    CComMembership& operator=(const CComMembership&) = delete;

    bool CanUseCom() const { return SUCCEEDED(m_hr) || m_hr == RPC_E_CHANGED_MODE; }

private:
    HRESULT m_hr;
};

// One BSTR copy of a string, freed at the end of its scope.
class CBstr {
public:
    explicit CBstr(const std::wstring& text) : m_bstr(SysAllocStringLen(text.data(), static_cast<UINT>(text.size())))
    {
    }
    ~CBstr() { SysFreeString(m_bstr); }
    CBstr(const CBstr&) = delete;
    CBstr& operator=(const CBstr&) = delete;

    BSTR Get() const { return m_bstr; }
    explicit operator bool() const { return m_bstr != nullptr; }

private:
    BSTR m_bstr;
};

// The "not given" argument of the scheduler's optional VARIANT parameters; it owns nothing.
VARIANT NoArgument()
{
    VARIANT none;
    VariantInit(&none);
    return none;
}

class CWin32LogonTaskScheduler final : public ILogonTaskScheduler {
public:
    // Joins COM, connects to the local Task Scheduler and opens its root folder; false when any
    // step fails.
    bool Connect()
    {
        if (!m_com.CanUseCom())
            return false;
        if (FAILED(CoCreateInstance(CLSID_TaskScheduler, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskService,
                                    reinterpret_cast<void**>(m_pService.Receive()))))
            return false;
        if (FAILED(m_pService->Connect(NoArgument(), NoArgument(), NoArgument(), NoArgument())))
            return false;
        const CBstr root(L"\\");
        return root && SUCCEEDED(m_pService->GetFolder(root.Get(), m_pRootFolder.Receive()));
    }

    bool Register(const std::wstring& name, const std::wstring& xml) override
    {
        const CBstr path(name);
        const CBstr definition(xml);
        if (!path || !definition)
            return false;
        // The principal (the Administrators group) comes from the definition, so no user is given.
        CComPtr<IRegisteredTask> task;
        return SUCCEEDED(m_pRootFolder->RegisterTask(path.Get(), definition.Get(), TASK_CREATE_OR_UPDATE, NoArgument(),
                                                     NoArgument(), TASK_LOGON_GROUP, NoArgument(), task.Receive()));
    }

    bool Remove(const std::wstring& name) override
    {
        const CBstr path(name);
        return path && SUCCEEDED(m_pRootFolder->DeleteTask(path.Get(), 0));
    }

    bool Exists(const std::wstring& name) override
    {
        const CBstr path(name);
        CComPtr<IRegisteredTask> task;
        return path && SUCCEEDED(m_pRootFolder->GetTask(path.Get(), task.Receive())) && task;
    }

    std::optional<std::wstring> Command(const std::wstring& name) override
    {
        const CBstr path(name);
        CComPtr<IRegisteredTask> task;
        if (!path || FAILED(m_pRootFolder->GetTask(path.Get(), task.Receive())) || !task)
            return std::nullopt;
        BSTR xml = nullptr;
        if (FAILED(task->get_Xml(&xml)) || !xml)
            return std::nullopt;
        const std::wstring text(xml, SysStringLen(xml));
        SysFreeString(xml);
        return LogonTaskCommand(text);
    }

private:
    // Declared first, so it is left only after the interfaces below are released.
    CComMembership m_com;
    CComPtr<ITaskService> m_pService;
    CComPtr<ITaskFolder> m_pRootFolder;
};

} // namespace

std::unique_ptr<ILogonTaskScheduler> OpenLogonTaskScheduler()
{
    auto scheduler = std::make_unique<CWin32LogonTaskScheduler>();
    if (!scheduler->Connect())
        return nullptr;
    return scheduler;
}
