/*
 * Connects to the Wayland compositor, binds a seat and one idle-notification global, and turns the
 * compositor's idle and resumed events into a flag that PollIdle reports. OpenWaylandIdleSource
 * does the binding in one roundtrip and hands the display, registry and bound globals to
 * WaylandIdleSource, which destroys them. SetTimeout has to run before polling means anything,
 * because it creates the notification object whose listener sets idle_. PollIdle only drains
 * events that have already arrived, without waiting, and then returns the flag.
 */
#include "idle/session/wayland_idle_source.h"

#include <poll.h>
#include <wayland-client.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "ext-idle-notify-v1-client-protocol.h"
#include "idle-client-protocol.h"

namespace tess::idle {

namespace {

struct Globals {
    wl_seat* seat = nullptr;
    ext_idle_notifier_v1* notifier = nullptr;
    org_kde_kwin_idle* kdeIdle = nullptr;
};

// Called for each global the compositor announces. Only the first seat is kept, and every global
// is bound at version 1.
void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !globals->seat) {
        globals->seat =
            static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    } else if (std::strcmp(interface, ext_idle_notifier_v1_interface.name) == 0) {
        globals->notifier = static_cast<ext_idle_notifier_v1*>(
            wl_registry_bind(registry, name, &ext_idle_notifier_v1_interface, 1));
    } else if (std::strcmp(interface, org_kde_kwin_idle_interface.name) == 0) {
        globals->kdeIdle = static_cast<org_kde_kwin_idle*>(
            wl_registry_bind(registry, name, &org_kde_kwin_idle_interface, 1));
    }
}

void OnGlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

class WaylandIdleSource : public IdleSource {
  public:
    WaylandIdleSource(wl_display* display, wl_registry* registry, Globals globals)
        : display_(display), registry_(registry), globals_(globals) {}

    // Destroys the notification objects before the globals that made them, and disconnects the
    // display last because every proxy belongs to its connection.
    ~WaylandIdleSource() override {
        ReleaseNotification();
        if (globals_.notifier)
            ext_idle_notifier_v1_destroy(globals_.notifier);
        if (globals_.kdeIdle)
            org_kde_kwin_idle_destroy(globals_.kdeIdle);
        if (globals_.seat)
            wl_seat_destroy(globals_.seat);
        wl_registry_destroy(registry_);
        wl_display_disconnect(display_);
    }

    std::string_view Name() const override {
        // After opening, at most one of the two idle globals remains, so whether the notifier is
        // present tells which protocol is in use.
        return globals_.notifier ? "ext-idle-notify-v1" : "org_kde_kwin_idle";
    }

    void SetTimeout(long long milliseconds) override {
        // Repeating the same timeout keeps the current object and its idle_ state. A different
        // timeout replaces the object and starts out not idle: going from 600000 to 300000 ms
        // drops the old notification and waits for a fresh idled event.
        if (milliseconds == timeout_ && (notification_ || kdeTimeout_))
            return;
        timeout_ = milliseconds;
        ReleaseNotification();
        idle_ = false;
        // Both protocols take the timeout as a 32-bit count of milliseconds.
        const auto ms = static_cast<uint32_t>(milliseconds);
        if (globals_.notifier) {
            notification_ =
                ext_idle_notifier_v1_get_idle_notification(globals_.notifier, ms, globals_.seat);
            ext_idle_notification_v1_add_listener(notification_, &kNotificationListener, this);
        } else {
            kdeTimeout_ = org_kde_kwin_idle_get_idle_timeout(globals_.kdeIdle, globals_.seat, ms);
            org_kde_kwin_idle_timeout_add_listener(kdeTimeout_, &kKdeListener, this);
        }
        // Flushes so that the new request reaches the compositor now rather than at the next poll.
        wl_display_flush(display_);
    }

    std::optional<bool> PollIdle() override {
        if (!ReadEvents())
            return std::nullopt;
        return idle_;
    }

  private:
    // Reads and dispatches what the compositor sent, without waiting; false when the
    // connection is gone.
    bool ReadEvents() {
        // prepare_read refuses while events are already queued, so those are dispatched first
        // until the queue is empty.
        while (wl_display_prepare_read(display_) != 0) {
            if (wl_display_dispatch_pending(display_) < 0)
                return false;
        }
        // EAGAIN means the socket buffer is full and the rest goes out on a later flush, so only
        // other errors end the source. The read prepared above must be cancelled before returning.
        if (wl_display_flush(display_) < 0 && errno != EAGAIN) {
            wl_display_cancel_read(display_);
            return false;
        }
        pollfd ready{wl_display_get_fd(display_), POLLIN, 0};
        // A zero timeout reads only what has already arrived. When nothing is there, the prepared
        // read is cancelled, because libwayland needs exactly one of read or cancel after a
        // prepare.
        if (::poll(&ready, 1, 0) > 0) {
            if (wl_display_read_events(display_) < 0)
                return false;
        } else {
            wl_display_cancel_read(display_);
        }
        // Dispatching runs the listener handlers below, which set idle_. A protocol error recorded
        // on the display also counts as the connection being gone.
        return wl_display_dispatch_pending(display_) >= 0 && wl_display_get_error(display_) == 0;
    }

    void ReleaseNotification() {
        if (notification_)
            ext_idle_notification_v1_destroy(notification_);
        // The kwin timeout object ends with its release request, while the notification ends with
        // destroy; both pointers are cleared so that the destructor and SetTimeout never free one
        // twice.
        if (kdeTimeout_)
            org_kde_kwin_idle_timeout_release(kdeTimeout_);
        notification_ = nullptr;
        kdeTimeout_ = nullptr;
    }

    static void Idled(void* data, ext_idle_notification_v1*) {
        static_cast<WaylandIdleSource*>(data)->idle_ = true;
    }
    static void Resumed(void* data, ext_idle_notification_v1*) {
        static_cast<WaylandIdleSource*>(data)->idle_ = false;
    }
    static void KdeIdle(void* data, org_kde_kwin_idle_timeout*) {
        static_cast<WaylandIdleSource*>(data)->idle_ = true;
    }
    static void KdeResumed(void* data, org_kde_kwin_idle_timeout*) {
        static_cast<WaylandIdleSource*>(data)->idle_ = false;
    }
    // The object itself is registered as listener data, and that is how the static handlers reach
    // idle_.
    static constexpr ext_idle_notification_v1_listener kNotificationListener = {Idled, Resumed};
    static constexpr org_kde_kwin_idle_timeout_listener kKdeListener = {KdeIdle, KdeResumed};

    wl_display* display_;
    wl_registry* registry_;
    Globals globals_;
    ext_idle_notification_v1* notification_ = nullptr;
    org_kde_kwin_idle_timeout* kdeTimeout_ = nullptr;
    long long timeout_ = -1;
    bool idle_ = false;
};

}  // namespace

std::unique_ptr<IdleSource> OpenWaylandIdleSource(std::string& why) {
    const char* name = std::getenv("WAYLAND_DISPLAY");
    if (!name || !*name) {
        why = "no Wayland socket (WAYLAND_DISPLAY is not set)";
        return nullptr;
    }
    // Passing nullptr makes libwayland read WAYLAND_DISPLAY itself; the name above is only used in
    // the messages.
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        why = std::string("the Wayland compositor at ") + name + " cannot be reached";
        return nullptr;
    }
    Globals globals;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, &globals);
    // One roundtrip waits until the compositor has sent its list of globals, so OnGlobal has run
    // for each of them before the check below.
    wl_display_roundtrip(display);
    if (!globals.seat || (!globals.notifier && !globals.kdeIdle)) {
        why = globals.seat ? "the Wayland compositor offers neither ext-idle-notify-v1 nor "
                             "org_kde_kwin_idle"
                           : "the Wayland compositor offers no seat";
        // Frees whatever was bound before giving up, in the same order as the destructor.
        if (globals.notifier)
            ext_idle_notifier_v1_destroy(globals.notifier);
        if (globals.kdeIdle)
            org_kde_kwin_idle_destroy(globals.kdeIdle);
        if (globals.seat)
            wl_seat_destroy(globals.seat);
        wl_registry_destroy(registry);
        wl_display_disconnect(display);
        return nullptr;
    }
    // The kwin form is only used where the newer protocol is missing.
    if (globals.notifier && globals.kdeIdle) {
        org_kde_kwin_idle_destroy(globals.kdeIdle);
        globals.kdeIdle = nullptr;
    }
    return std::make_unique<WaylandIdleSource>(display, registry, globals);
}

}  // namespace tess::idle
