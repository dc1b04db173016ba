// Owner of a kernel handle (thread, event, file, mutex): CloseHandle when it goes. Both null and
// INVALID_HANDLE_VALUE mean "no handle".
#pragma once

#include <windows.h>

#include <utility>

#include "device/resource_tally.h"

class CHandle {
public:
    CHandle() = default;
    // Only a valid handle is counted, so null or INVALID_HANDLE_VALUE adds nothing and a later
    // Reset or Release subtracts nothing.
    explicit CHandle(HANDLE handle) : m_handle(handle) { Tally(+1); }
    ~CHandle() { Reset(); }

    // Moving changes the owner but not the number of live handles, so the tally is untouched.
    CHandle(CHandle&& other) noexcept : m_handle(std::exchange(other.m_handle, nullptr)) {}
    CHandle& operator=(CHandle&& other) noexcept
    {
        if (this != &other)
            Reset(other.Release());
        return *this;
    }
    CHandle(const CHandle&) = delete;
    CHandle& operator=(const CHandle&) = delete;

    HANDLE Get() const { return m_handle; }
    bool IsValid() const { return m_handle != nullptr && m_handle != INVALID_HANDLE_VALUE; }
    explicit operator bool() const { return IsValid(); }

    void Reset(HANDLE handle = nullptr)
    {
        if (IsValid())
            CloseHandle(m_handle);
        // Uncounts the old handle before the swap; an invalid old handle was never counted and is
        // skipped.
        Tally(-1);
        m_handle = handle;
        Tally(+1);
    }

    HANDLE Release()
    {
        // The handle leaves the tally here; closing it is now up to the caller.
        Tally(-1);
        return std::exchange(m_handle, nullptr);
    }

private:
    void Tally(int change) const
    {
        if (IsValid())
            TallyResource(TalliedResource::KernelHandle, change);
    }

    HANDLE m_handle = nullptr;
};
