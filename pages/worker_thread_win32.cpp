/*
 * Wraps one Win32 thread: Start stores the body and creates the thread at most once, and the open
 * handle is counted in the resource tally until the destructor closes it.
 */
#include <windows.h>

#include "device/resource_tally.h"
#include "pages/worker_thread.h"

struct CWorkerThread::Impl {
    HANDLE thread = nullptr;
    std::function<void()> body;

    static DWORD WINAPI Run(void* self)
    {
        static_cast<Impl*>(self)->body();
        return 0;
    }
};

CWorkerThread::CWorkerThread() : m_pImpl(std::make_unique<Impl>()) {}

CWorkerThread::~CWorkerThread()
{
    // The handle stays valid until the owner's wait is over; only then is it closed.
    if (m_pImpl->thread && CloseHandle(m_pImpl->thread))
        TallyResource(TalliedResource::KernelHandle, -1);
}

bool CWorkerThread::Start(std::function<void()> body)
{
    if (m_pImpl->thread)
        return false;
    m_pImpl->body = std::move(body);
    // The body is stored before the thread is created, since the thread may run it at once through
    // the Impl pointer.
    m_pImpl->thread = CreateThread(nullptr, 0, &Impl::Run, m_pImpl.get(), 0, nullptr);
    if (m_pImpl->thread == nullptr)
        return false;
    TallyResource(TalliedResource::KernelHandle, +1);
    return true;
}

bool CWorkerThread::Started() const
{
    return m_pImpl->thread != nullptr;
}

bool CWorkerThread::WaitForEnd(unsigned milliseconds)
{
    // A thread never started counts as ended.
    return !m_pImpl->thread || WaitForSingleObject(m_pImpl->thread, milliseconds) == WAIT_OBJECT_0;
}

void CWorkerThread::Terminate()
{
    if (m_pImpl->thread)
        TerminateThread(m_pImpl->thread, 1);
}
