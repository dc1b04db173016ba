#include "device/serial_port_layer_posix.h"

#include <fcntl.h>
#include <glob.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

#include "device/port_name.h"

namespace {

// As on Windows: a write may take 100 ms a byte plus 500 ms, and no more.
constexpr int kWriteMsPerByte = 100;
constexpr int kWriteMsConstant = 500;

// A raw line: every byte as it is, no flow control (an XOFF byte from the display, or a display
// that stops reading, must never stop the writer), 115200 baud 8N1. Reads return at once with
// whatever has arrived (VMIN 0, VTIME 0).
void SetUpDisplayLine(int fd)
{
    termios tio{};
    if (tcgetattr(fd, &tio) != 0)
        return;
    cfmakeraw(&tio);
    cfsetispeed(&tio, B115200);
    cfsetospeed(&tio, B115200);
    tio.c_cflag = (tio.c_cflag & ~(CSTOPB | CRTSCTS)) | CLOCAL | CREAD;
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    tcsetattr(fd, TCSANOW, &tio);
    tcflush(fd, TCIOFLUSH);
}

int ToFd(PortHandle port) { return static_cast<int>(port) - 1; }
PortHandle ToHandle(int fd) { return static_cast<PortHandle>(fd) + 1; }

class PosixSerialPortLayer final : public ISerialPortLayer {
public:
    explicit PosixSerialPortLayer(PortLister list) : m_list(std::move(list))
    {
        if (::pipe2(m_abortPipe, O_NONBLOCK | O_CLOEXEC) != 0)
            m_abortPipe[0] = m_abortPipe[1] = -1;
    }
    ~PosixSerialPortLayer() override
    {
        for (const int fd : m_abortPipe)
            if (fd >= 0)
                ::close(fd);
    }
    PosixSerialPortLayer(const PosixSerialPortLayer&) = delete;
    PosixSerialPortLayer& operator=(const PosixSerialPortLayer&) = delete;

    bool ListPorts(std::vector<PortListing>& ports) override
    {
        m_ports = m_list();
        for (const PosixSerialPort& port : m_ports)
            ports.push_back({port.friendlyName, port.displayHardware});
        return true;
    }

    PortHandle OpenPort(const std::wstring& name) override
    {
        for (const PosixSerialPort& port : m_ports) {
            if (CutPortName(port.friendlyName) != name)
                continue;
            // Non-blocking: neither the open (a modem line without carrier) nor a write may hang.
            const int fd = ::open(port.devicePath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
            if (fd < 0)
                return kNoPort;
            // No sharing, as on Windows: a second open of the same port fails (TIOCEXCL), and the
            // lock tells even root, whom TIOCEXCL lets through, that the port is taken.
            if ((isatty(fd) && ioctl(fd, TIOCEXCL) != 0) || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
                ::close(fd);
                return kNoPort;
            }
            SetUpDisplayLine(fd);
            return ToHandle(fd);
        }
        return kNoPort;
    }

    // False when the bytes could not all be written within the time-out; what is left of them is
    // dropped, so the next frame starts clean.
    bool WritePort(PortHandle port, const std::uint8_t* data, std::size_t size) override
    {
        const int fd = ToFd(port);
        const auto deadline = std::chrono::steady_clock::now() +
                              std::chrono::milliseconds(kWriteMsConstant + kWriteMsPerByte * static_cast<int>(size));
        std::size_t done = 0;
        while (done < size && !m_bAborted) {
            const ssize_t n = ::write(fd, data + done, size - done);
            if (n > 0) {
                done += static_cast<std::size_t>(n);
                continue;
            }
            if (n < 0 && errno != EINTR && errno != EAGAIN)
                return false;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                tcflush(fd, TCOFLUSH);
                return false;
            }
            pollfd wakers[] = {{.fd = fd, .events = POLLOUT, .revents = 0},
                               {.fd = m_abortPipe[0], .events = POLLIN, .revents = 0}};
            ::poll(wakers, 2, static_cast<int>(left.count()));
        }
        if (done < size)
            tcflush(fd, TCOFLUSH);
        return done == size;
    }

    void AbortWrites() override
    {
        const std::lock_guard lock(m_abortLock); // the flag and the pipe change together
        m_bAborted = true;
        if (m_abortPipe[1] >= 0) {
            const char wake = 1;
            [[maybe_unused]] const ssize_t n = ::write(m_abortPipe[1], &wake, 1); // a full pipe wakes as well
        }
    }

    void AllowWrites() override
    {
        const std::lock_guard lock(m_abortLock);
        m_bAborted = false;
        char drained[64];
        while (m_abortPipe[0] >= 0 && ::read(m_abortPipe[0], drained, sizeof drained) > 0) {
        }
    }

    bool ReadPort(PortHandle port, std::uint8_t* data, std::size_t size) override
    {
        ssize_t n;
        do {
            n = ::read(ToFd(port), data, size);
        } while (n < 0 && errno == EINTR);
        return n >= 0 || errno == EAGAIN;
    }

    void ClosePort(PortHandle port) override { ::close(ToFd(port)); }

    void Pause(unsigned milliseconds) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }

private:
    PortLister m_list;
    std::vector<PosixSerialPort> m_ports; // as of the last listing
    std::mutex m_abortLock;
    std::atomic<bool> m_bAborted{false};
    int m_abortPipe[2] = {-1, -1}; // readable while aborted: wakes a write's wait
};

} // namespace

std::unique_ptr<ISerialPortLayer> CreatePosixSerialPortLayer(std::vector<PosixSerialPort> ports)
{
    return std::make_unique<PosixSerialPortLayer>([ports] { return ports; });
}

std::unique_ptr<ISerialPortLayer> CreatePosixSerialPortLayer(PortLister list)
{
    return std::make_unique<PosixSerialPortLayer>(std::move(list));
}

std::vector<PosixSerialPort> NamePortsInOrder(const std::vector<std::string>& devicePaths)
{
    std::vector<PosixSerialPort> ports;
    for (const std::string& path : devicePaths) {
        const std::wstring comName = L"COM" + std::to_wstring(ports.size() + 1);
        ports.push_back({std::wstring(path.begin(), path.end()) + L" (" + comName + L")", path, true});
    }
    return ports;
}

std::vector<PosixSerialPort> ListSystemSerialPorts()
{
    std::vector<std::string> paths;
    for (const char* pattern : {"/dev/ttyACM*", "/dev/ttyUSB*"}) {
        glob_t found{};
        if (glob(pattern, 0, nullptr, &found) == 0) {
            for (std::size_t i = 0; i < found.gl_pathc; ++i)
                paths.emplace_back(found.gl_pathv[i]);
        }
        globfree(&found);
    }
    return NamePortsInOrder(paths);
}

std::unique_ptr<ISerialPortLayer> CreateSystemSerialPortLayer()
{
    return CreatePosixSerialPortLayer(ListSystemSerialPorts);
}
