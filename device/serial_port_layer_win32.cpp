#include <windows.h>
// windows.h first: SetupAPI's headers need its types.
#include <devguid.h>
#include <setupapi.h>

#include <vector>

#include "device/device_watch.h"
#include "device/resource_tally.h"
#include "device/serial_port_layer.h"
#include "device/setupapi_text_win32.h"

namespace {

constexpr DWORD kQueueSize = 100;
constexpr DWORD kWriteMsPerByte = 100;
constexpr DWORD kWriteMsConstant = 500;

// A driver that ignores its own write time-out is cancelled this long after it.
constexpr DWORD kWriteGraceMs = 1000;
// How long a read that should return at once may take.
constexpr DWORD kReadWaitMs = 50;

HANDLE ToWin32(PortHandle port) { return reinterpret_cast<HANDLE>(port); }

// An event for one overlapped call, closed with it.
class CallEvent {
public:
    CallEvent() : m_event(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~CallEvent()
    {
        if (m_event)
            CloseHandle(m_event);
    }
    CallEvent(const CallEvent&) = delete;
    CallEvent& operator=(const CallEvent&) = delete;
    HANDLE Get() const { return m_event; }

private:
    HANDLE m_event;
};

// The port's hardware ids and its instance id, one after the other.
std::wstring DeviceIds(HDEVINFO devices, SP_DEVINFO_DATA& device)
{
    std::wstring ids = ReadDeviceText(devices, device, SPDRP_HARDWAREID);
    wchar_t instance[512] = {};
    if (SetupDiGetDeviceInstanceIdW(devices, &device, instance, static_cast<DWORD>(std::size(instance)) - 1, nullptr))
        ids += L"|" + std::wstring(instance);
    return ids;
}

void SetUpDisplayLine(HANDLE port)
{
    SetupComm(port, kQueueSize, kQueueSize);

    COMMTIMEOUTS timeouts{};
    timeouts.ReadIntervalTimeout = MAXDWORD; // reads return at once with what has arrived
    timeouts.ReadTotalTimeoutMultiplier = 0;
    timeouts.ReadTotalTimeoutConstant = 0;
    timeouts.WriteTotalTimeoutMultiplier = kWriteMsPerByte;
    timeouts.WriteTotalTimeoutConstant = kWriteMsConstant;
    SetCommTimeouts(port, &timeouts);

    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (GetCommState(port, &dcb)) {
        dcb.BaudRate = CBR_115200;
        dcb.ByteSize = 8;
        dcb.Parity = NOPARITY;
        dcb.StopBits = ONESTOPBIT;
        SetCommState(port, &dcb);
    }
    PurgeComm(port, PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR);
}

class Win32SerialPortLayer final : public ISerialPortLayer {
public:
    Win32SerialPortLayer() : m_abort(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~Win32SerialPortLayer() override
    {
        if (m_abort)
            CloseHandle(m_abort);
    }
    Win32SerialPortLayer(const Win32SerialPortLayer&) = delete;
    Win32SerialPortLayer& operator=(const Win32SerialPortLayer&) = delete;

    bool ListPorts(std::vector<PortListing>& ports) override
    {
        HDEVINFO devices = SetupDiGetClassDevsW(&GUID_DEVCLASS_PORTS, nullptr, nullptr, DIGCF_PRESENT);
        if (devices == INVALID_HANDLE_VALUE)
            return false;
        SP_DEVINFO_DATA device{};
        device.cbSize = sizeof device;
        for (DWORD index = 0; SetupDiEnumDeviceInfo(devices, index, &device); ++index)
            ports.push_back({ReadDeviceText(devices, device, SPDRP_FRIENDLYNAME),
                             IsSerialDisplayHardware(DeviceIds(devices, device))});
        const DWORD lastError = GetLastError();
        SetupDiDestroyDeviceInfoList(devices);
        return lastError == 0 || lastError == ERROR_NO_MORE_ITEMS;
    }

    PortHandle OpenPort(const std::wstring& name) override
    {
        // The device namespace prefix lets ports from COM10 on open too.
        const std::wstring path = L"\\\\.\\" + name;
        // Overlapped, so that a write can be abandoned while the driver still holds it.
        HANDLE port = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_OVERLAPPED, nullptr);
        if (port == INVALID_HANDLE_VALUE)
            return kNoPort;
        TallyResource(TalliedResource::KernelHandle, +1);
        SetUpDisplayLine(port);
        return reinterpret_cast<PortHandle>(port);
    }

    bool WritePort(PortHandle port, const std::uint8_t* data, std::size_t size) override
    {
        DWORD errors = 0;
        COMSTAT status{};
        ClearCommError(ToWin32(port), &errors, &status);
        if (!m_abort || WaitForSingleObject(m_abort, 0) == WAIT_OBJECT_0)
            return false;
        CallEvent done;
        OVERLAPPED call{};
        call.hEvent = done.Get();
        if (!call.hEvent)
            return false;
        DWORD written = 0;
        if (!WriteFile(ToWin32(port), data, static_cast<DWORD>(size), &written, &call)) {
            if (GetLastError() != ERROR_IO_PENDING)
                return false;
            const HANDLE wakers[] = {call.hEvent, m_abort};
            const DWORD limit = kWriteMsConstant + kWriteMsPerByte * static_cast<DWORD>(size) + kWriteGraceMs;
            if (WaitForMultipleObjects(2, wakers, FALSE, limit) != WAIT_OBJECT_0)
                CancelIoEx(ToWin32(port), &call);
            // The call's record must outlive the driver's use of it: wait for the end, cancelled or not.
            if (!GetOverlappedResult(ToWin32(port), &call, &written, TRUE))
                written = 0;
        }
        if (written == size)
            return true;
        // What is left of a frame cut short is dropped, so the next one starts clean.
        PurgeComm(ToWin32(port), PURGE_TXABORT | PURGE_TXCLEAR);
        return false;
    }

    void AbortWrites() override
    {
        if (m_abort)
            SetEvent(m_abort);
    }

    void AllowWrites() override
    {
        if (m_abort)
            ResetEvent(m_abort);
    }

    bool ReadPort(PortHandle port, std::uint8_t* data, std::size_t size) override
    {
        CallEvent done;
        OVERLAPPED call{};
        call.hEvent = done.Get();
        if (!call.hEvent)
            return false;
        DWORD read = 0;
        if (ReadFile(ToWin32(port), data, static_cast<DWORD>(size), &read, &call))
            return true;
        if (GetLastError() != ERROR_IO_PENDING)
            return false;
        // The time-outs ask for a read that returns at once with what has arrived; a driver that
        // waits for bytes all the same (Wine's, with nothing arrived) is cancelled.
        if (WaitForSingleObject(call.hEvent, kReadWaitMs) != WAIT_OBJECT_0)
            CancelIoEx(ToWin32(port), &call);
        const BOOL finished = GetOverlappedResult(ToWin32(port), &call, &read, TRUE);
        return finished || GetLastError() == ERROR_OPERATION_ABORTED; // cancelled: nothing had arrived
    }

    void ClosePort(PortHandle port) override
    {
        if (CloseHandle(ToWin32(port)))
            TallyResource(TalliedResource::KernelHandle, -1);
    }

    void Pause(unsigned milliseconds) override { Sleep(milliseconds); }

private:
    HANDLE m_abort; // set: writes fail at once
};

} // namespace

std::unique_ptr<ISerialPortLayer> CreateSystemSerialPortLayer()
{
    return std::make_unique<Win32SerialPortLayer>();
}
