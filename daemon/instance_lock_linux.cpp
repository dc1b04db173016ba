#include "daemon/instance_lock_linux.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

CInstanceLock::CInstanceLock(const std::string& settingsFile)
{
    const std::string path = settingsFile + ".lock";
    std::error_code error;
    if (const fs::path folder = fs::path(settingsFile).parent_path(); !folder.empty())
        fs::create_directories(folder, error);
    // Not through a symbolic link: the daemon runs as root, and the folder may be someone else's.
    m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (m_fd < 0) {
        m_whyNot = "cannot open " + path + ": " + std::strerror(errno);
        return;
    }
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        const int lockError = errno;
        char pid[32] = {};
        const ssize_t read = ::pread(m_fd, pid, sizeof pid - 1, 0);
        std::string holder(pid, read > 0 ? static_cast<std::size_t>(read) : 0);
        holder.resize(std::min(holder.size(), holder.find_first_not_of("0123456789"))); // the number only
        m_whyNot = lockError == EWOULDBLOCK
                       ? "another kx-dunvale runs" + (holder.empty() ? std::string() : " (pid " + holder + ")") +
                             " with " + settingsFile
                       : "cannot lock " + path + ": " + std::strerror(lockError);
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    const std::string pid = std::to_string(::getpid());
    if (::ftruncate(m_fd, 0) != 0 || ::pwrite(m_fd, pid.data(), pid.size(), 0) < 0)
        return; // held all the same; only the message of a second one lacks the number
}

CInstanceLock::~CInstanceLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}
