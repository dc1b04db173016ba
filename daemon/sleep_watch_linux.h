// logind's word that the machine is about to sleep or has woken (PrepareForSleep on the system
// bus), with a delay lock that holds the sleep back until the display has been blanked: the lock is
// taken at start and again after each wake, and released once the Blank frame is out.
#pragma once

#include <string>
#include <vector>

struct sd_bus;
struct sd_bus_slot;

class CSleepWatch {
public:
    // Without a system bus or logind (a container, a chroot) Fd() is -1 and `WhyNot` says why.
    CSleepWatch();
    ~CSleepWatch();
    CSleepWatch(const CSleepWatch&) = delete;
    CSleepWatch& operator=(const CSleepWatch&) = delete;

    int Fd() const;
    short PollEvents() const;
    const std::string& WhyNot() const { return m_whyNot; }

    // What came on the bus since the last call, in order: true for "going to sleep", false for "woke".
    // When the bus has gone away the watch ends: Fd() is -1 from then on and WhyNot says so.
    std::vector<bool> TakeChanges();
    // The delay lock; taking it again while held does nothing. False (with WhyNot) when logind refused.
    bool TakeLock();
    void ReleaseLock();

private:
    friend struct PrepareForSleepSignal; // the bus's callback adds to m_changes

    sd_bus* m_bus = nullptr;
    sd_bus_slot* m_slot = nullptr;
    int m_lock = -1;
    std::vector<bool> m_changes;
    std::string m_whyNot;
};
