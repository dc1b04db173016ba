#include <windows.h>
// windows.h first: SetupAPI's headers need its types.
#include <devguid.h>
#include <setupapi.h>

#include <vector>

#include "device/resource_tally.h"
#include "device/serial_port_layer.h"
#include "device/setupapi_text_win32.h"

namespace {

constexpr DWORD kQueueSize = 100;
constexpr DWORD kWriteMsPerByte = 100;
constexpr DWORD kWriteMsConstant = 500;

HANDLE ToWin32(PortHandle port) { return reinterpret_cast<HANDLE>(port); }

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
    bool ListPortFriendlyNames(std::vector<std::wstring>& names) override
    {
        HDEVINFO devices = SetupDiGetClassDevsW(&GUID_DEVCLASS_PORTS, nullptr, nullptr, DIGCF_PRESENT);
        if (devices == INVALID_HANDLE_VALUE)
            return false;
        SP_DEVINFO_DATA device{};
        device.cbSize = sizeof device;
        for (DWORD index = 0; SetupDiEnumDeviceInfo(devices, index, &device); ++index)
            names.push_back(ReadDeviceText(devices, device, SPDRP_FRIENDLYNAME));
        const DWORD lastError = GetLastError();
        SetupDiDestroyDeviceInfoList(devices);
        return lastError == 0 || lastError == ERROR_NO_MORE_ITEMS;
    }

    PortHandle OpenPort(const std::wstring& name) override
    {
        // The device namespace prefix lets ports from COM10 on open too.
        const std::wstring path = L"\\\\.\\" + name;
        HANDLE port = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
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
        DWORD written = 0;
        return WriteFile(ToWin32(port), data, static_cast<DWORD>(size), &written, nullptr) != FALSE;
    }

    bool ReadPort(PortHandle port, std::uint8_t* data, std::size_t size) override
    {
        DWORD read = 0;
        return ReadFile(ToWin32(port), data, static_cast<DWORD>(size), &read, nullptr) != FALSE;
    }

    void ClosePort(PortHandle port) override
    {
        if (CloseHandle(ToWin32(port)))
            TallyResource(TalliedResource::KernelHandle, -1);
    }

    void Pause(unsigned milliseconds) override { Sleep(milliseconds); }
};

} // namespace

std::unique_ptr<ISerialPortLayer> CreateSystemSerialPortLayer()
{
    return std::make_unique<Win32SerialPortLayer>();
}
