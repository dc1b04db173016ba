// logind as far as the daemon asks it, on a private bus of the test's: owns org.freedesktop.login1,
// hands out delay locks (Inhibit: the read end of a pipe, counted as "inhibit" lines) and sends
// PrepareForSleep(true) on SIGUSR1 and PrepareForSleep(false) on SIGUSR2. Prints "ready" once it
// owns the name; ends on SIGTERM. The bus is the one DBUS_SYSTEM_BUS_ADDRESS names.
#include <poll.h>
#include <sys/signalfd.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

namespace {

constexpr const char* kPath = "/org/freedesktop/login1";
constexpr const char* kManager = "org.freedesktop.login1.Manager";

int Inhibit(sd_bus_message* call, void*, sd_bus_error*)
{
    int ends[2];
    if (::pipe(ends) != 0)
        return -1;
    const int result = sd_bus_reply_method_return(call, "h", ends[0]); // the bus sends a copy
    ::close(ends[0]);
    std::puts("inhibit");
    std::fflush(stdout);
    return result; // the write end stays open: the lock is held until the daemon closes its end
}

const sd_bus_vtable kManagerTable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("Inhibit", "ssss", "h", Inhibit, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_SIGNAL("PrepareForSleep", "b", 0),
    SD_BUS_VTABLE_END,
};

} // namespace

int main()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGUSR1);
    sigaddset(&signals, SIGUSR2);
    sigaddset(&signals, SIGTERM);
    sigprocmask(SIG_BLOCK, &signals, nullptr);
    const int signalFd = signalfd(-1, &signals, SFD_CLOEXEC);

    sd_bus* bus = nullptr;
    if (signalFd < 0 || sd_bus_open_system(&bus) < 0 ||
        sd_bus_add_object_vtable(bus, nullptr, kPath, kManager, kManagerTable, nullptr) < 0 ||
        sd_bus_request_name(bus, "org.freedesktop.login1", 0) < 0) {
        std::fputs("fake logind: cannot serve on the bus\n", stderr);
        return 1;
    }
    std::puts("ready");
    std::fflush(stdout);
    // One step of the bus at a time, the signals looked at between steps: a bus that keeps having
    // work (or went away) never keeps SIGTERM from being seen.
    for (;;) {
        const int processed = sd_bus_process(bus, nullptr);
        if (processed < 0)
            break; // the bus went away (the test ends it first): nothing is left to serve
        pollfd watched[] = {{.fd = sd_bus_get_fd(bus), .events = static_cast<short>(sd_bus_get_events(bus)), .revents = 0},
                            {.fd = signalFd, .events = POLLIN, .revents = 0}};
        if (::poll(watched, 2, processed > 0 ? 0 : -1) < 0 || !(watched[1].revents & POLLIN))
            continue;
        signalfd_siginfo info{};
        if (::read(signalFd, &info, sizeof info) != sizeof info)
            continue;
        if (info.ssi_signo == SIGTERM)
            break;
        const int goingToSleep = info.ssi_signo == SIGUSR1;
        sd_bus_emit_signal(bus, kPath, kManager, "PrepareForSleep", "b", goingToSleep);
        sd_bus_flush(bus);
        std::puts(goingToSleep ? "sent sleep" : "sent wake");
        std::fflush(stdout);
    }
    sd_bus_close_unref(bus); // no flush: the bus may be gone or no longer reading
    return 0;
}
