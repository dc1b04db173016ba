/*
 * Connects to the system bus, subscribes to the login manager's PrepareForSleep signal and holds a
 * delay inhibitor lock. The caller polls Fd with PollEvents and then calls TakeChanges, which lets
 * the bus dispatch pending messages. The handler queues each boolean in m_changes, and TakeChanges
 * returns them in order and empties the queue. Any failure leaves its reason in m_whyNot; a broken
 * bus drops the lock, slot and connection, so Fd is -1 afterwards.
 */
#include "daemon/sleep_watch_linux.h"

#include <fcntl.h>
#include <poll.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace {

constexpr const char* kLogin = "org.freedesktop.login1";
constexpr const char* kLoginPath = "/org/freedesktop/login1";
constexpr const char* kLoginManager = "org.freedesktop.login1.Manager";

} // namespace

struct PrepareForSleepSignal {
    static int Handle(sd_bus_message* message, void* self, sd_bus_error*)
    {
        int goingToSleep = 0;
        // The signal carries one boolean; a message whose boolean cannot be read is dropped.
        if (sd_bus_message_read(message, "b", &goingToSleep) >= 0)
            static_cast<CSleepWatch*>(self)->m_changes.push_back(goingToSleep != 0);
        return 0;
    }
};

CSleepWatch::CSleepWatch()
{
    if (const int result = sd_bus_open_system(&m_bus); result < 0) {
        m_bus = nullptr;
        m_whyNot = std::string("no system bus (") + std::strerror(-result) + ")";
        return;
    }
    if (const int result = sd_bus_match_signal(m_bus, &m_slot, kLogin, kLoginPath, kLoginManager, "PrepareForSleep",
                                               &PrepareForSleepSignal::Handle, this);
        result < 0) {
        m_whyNot = std::string("logind's sleep signal cannot be watched (") + std::strerror(-result) + ")";
        // The connection is closed and m_bus becomes null, so Fd and PollEvents report no watch.
        m_bus = sd_bus_flush_close_unref(m_bus);
        return;
    }
    TakeLock();
}

CSleepWatch::~CSleepWatch()
{
    ReleaseLock();
    sd_bus_slot_unref(m_slot);
    sd_bus_flush_close_unref(m_bus);
}

int CSleepWatch::Fd() const
{
    return m_bus ? sd_bus_get_fd(m_bus) : -1;
}

short CSleepWatch::PollEvents() const
{
    const int events = m_bus ? sd_bus_get_events(m_bus) : 0;
    // With no bus or no requested events, POLLIN is used so the poll mask is never empty.
    return static_cast<short>(events > 0 ? events : POLLIN);
}

std::vector<bool> CSleepWatch::TakeChanges()
{
    int result = 0;
    // sd_bus_process does one step per call and returns a positive value while it made progress,
    // so it is repeated until it returns 0 or an error.
    if (m_bus)
        while ((result = sd_bus_process(m_bus, nullptr)) > 0) {
        }
    if (result < 0) {
        // The bus went away (its daemon restarted, say): no more watching, and no descriptor left
        // that would wake the loop for nothing.
        m_whyNot = std::string("the system bus went away (") + std::strerror(-result) + ")";
        ReleaseLock();
        m_slot = sd_bus_slot_unref(m_slot);
        m_bus = sd_bus_flush_close_unref(m_bus);
    }
    return std::exchange(m_changes, {});
}

bool CSleepWatch::TakeLock()
{
    // Without a bus this returns false; with a lock already held it returns true without a new
    // call.
    if (!m_bus || m_lock >= 0)
        return m_lock >= 0;
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    int fd = -1;
    // A delay lock lets sleep wait until the descriptor is closed; the four strings are what, who,
    // why and mode.
    int result = sd_bus_call_method(m_bus, kLogin, kLoginPath, kLoginManager, "Inhibit", &error, &reply, "ssss",
                                    "sleep", "kx-dunvale", "Blanks the cooler's display before the machine sleeps",
                                    "delay");
    if (result >= 0)
        result = sd_bus_message_read(reply, "h", &fd);
    if (result >= 0)
        m_lock = fcntl(fd, F_DUPFD_CLOEXEC, 3); // the reply owns its descriptor
    if (result < 0 || m_lock < 0)
        m_whyNot = std::string("no delay lock from logind (") +
                   (error.message ? error.message : std::strerror(result < 0 ? -result : errno)) + ")";
    sd_bus_error_free(&error);
    sd_bus_message_unref(reply);
    return m_lock >= 0;
}

void CSleepWatch::ReleaseLock()
{
    if (m_lock >= 0)
        ::close(m_lock);
    m_lock = -1;
}
