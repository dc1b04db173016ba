// One daemon per settings file: a second `kx-dunvale run` would compete with the first for the
// display. The first holds an exclusive lock on "<settings file>.lock" (with its process id in it)
// for as long as it runs; the lock goes with the process, however it ends.
#pragma once

#include <string>

class CInstanceLock {
public:
    // Takes the lock, making the settings file's folder when it is missing.
    explicit CInstanceLock(const std::string& settingsFile);
    ~CInstanceLock();
    CInstanceLock(const CInstanceLock&) = delete;
    CInstanceLock& operator=(const CInstanceLock&) = delete;

    bool Held() const { return m_fd >= 0; }
    // Why it is not held: "another kx-dunvale runs (pid 1234) with /etc/kx-dunvale/Setting.ini",
    // or what kept the lock file from being opened.
    const std::string& WhyNot() const { return m_whyNot; }

private:
    int m_fd = -1;
    std::string m_whyNot;
};
