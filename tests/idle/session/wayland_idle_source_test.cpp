// The Wayland idle source against compositors: ext-idle-notify-v1 against a minimal server of
// the test's own (no Debian 12 compositor speaks it), org_kde_kwin_idle against a headless Sway.
#include "idle/session/wayland_idle_source.h"

#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <wayland-server.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "ext-idle-notify-v1-server-protocol.h"
#include "tests/support/program_run.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/sway_session.h"
#include "tests/support/x_session.h"

namespace tess::idle {
namespace {

using namespace tess::testing;

// A compositor that offers a seat and ext_idle_notifier_v1 and nothing else: each notification
// says "idled" after its timeout without activity and "resumed" on activity.
class IdleNotifyServer {
  public:
    // XDG_RUNTIME_DIR is set before the socket is added because libwayland creates the socket in
    // that folder; the loop thread starts last, once both globals exist.
    explicit IdleNotifyServer(const std::string& runtime) {
        display_ = wl_display_create();
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        socket_ = wl_display_add_socket_auto(display_);
        wl_global_create(display_, &wl_seat_interface, 1, this, BindSeat);
        wl_global_create(display_, &ext_idle_notifier_v1_interface, 1, this, BindNotifier);
        thread_ = std::thread([this] { Run(); });
    }
    // The loop is stopped and joined first, so clients and the display are destroyed on this
    // thread only once no dispatch is running.
    ~IdleNotifyServer() {
        running_ = false;
        thread_.join();
        wl_display_destroy_clients(display_);
        wl_display_destroy(display_);
    }

    // Empty when no socket could be added.
    std::string Socket() const { return socket_ ? socket_ : ""; }
    // Only sets a flag; the loop thread acts on it, so the test thread makes no Wayland call.
    void Activity() { activity_ = true; }
    // Copied under the lock because GetNotification appends from the loop thread.
    std::vector<unsigned> Timeouts() {
        std::lock_guard guard(lock_);
        return timeouts_;
    }

  private:
    // One per client notification object: the timeout in ms from its request, its one-shot timer,
    // and whether idled was sent and not yet followed by resumed.
    struct Notification {
        IdleNotifyServer* server;
        wl_resource* resource;
        wl_event_source* timer;
        unsigned timeout;
        bool idle = false;
    };

    void Run() {
        wl_event_loop* loop = wl_display_get_event_loop(display_);
        while (running_) {
            // Waits at most 10 ms for events, so a cleared running_ or a new activity flag is seen
            // within about that time.
            wl_event_loop_dispatch(loop, 10);
            // Activity sends resumed only to notifications that had idled, and re-arms every timer
            // for a full timeout from now.
            if (activity_.exchange(false)) {
                for (Notification* n : notifications_) {
                    if (n->idle)
                        ext_idle_notification_v1_send_resumed(n->resource);
                    n->idle = false;
                    wl_event_source_timer_update(n->timer, static_cast<int>(n->timeout));
                }
            }
            // Sends the events that timers and resumes queued, which dispatch alone does not
            // flush.
            wl_display_flush_clients(display_);
        }
    }

    // A seat resource with no implementation: it only has to exist so the client can pass it to
    // get_idle_notification, whose seat argument is ignored.
    static void BindSeat(wl_client* client, void*, uint32_t version, uint32_t id) {
        wl_resource_create(client, &wl_seat_interface, static_cast<int>(version), id);
    }

    static void BindNotifier(wl_client* client, void* data, uint32_t version, uint32_t id) {
        wl_resource* resource = wl_resource_create(client, &ext_idle_notifier_v1_interface,
                                                   static_cast<int>(version), id);
        // The server pointer given to wl_global_create travels on as the notifier's user data,
        // which GetNotification reads back.
        wl_resource_set_implementation(resource, &kNotifier, data, nullptr);
    }

    static void Destroy(wl_client*, wl_resource* resource) { wl_resource_destroy(resource); }

    // Marks the notification idle and sends idled; the timer is not re-armed here, so it stays
    // quiet until activity re-arms it.
    static int TimerFired(void* data) {
        auto* n = static_cast<Notification*>(data);
        n->idle = true;
        ext_idle_notification_v1_send_idled(n->resource);
        return 0;
    }

    // Resource destructor, run on the loop thread when the client destroys the object or
    // disconnects: it unlinks the notification from the list, removes its timer and frees it.
    static void NotificationGone(wl_resource* resource) {
        auto* n = static_cast<Notification*>(wl_resource_get_user_data(resource));
        auto& list = n->server->notifications_;
        list.erase(std::remove(list.begin(), list.end(), n), list.end());
        wl_event_source_remove(n->timer);
        delete n;
    }

    // Creates the notification at version 1 and arms its timer at once with the client's timeout.
    // notifications_ is touched only on the loop thread, while timeouts_ is also read by the test
    // thread and so is locked.
    static void GetNotification(wl_client* client, wl_resource* notifier, uint32_t id,
                                uint32_t timeout, wl_resource*) {
        auto* server = static_cast<IdleNotifyServer*>(wl_resource_get_user_data(notifier));
        wl_resource* resource =
            wl_resource_create(client, &ext_idle_notification_v1_interface, 1, id);
        auto* n = new Notification{server, resource, nullptr, timeout};
        n->timer =
            wl_event_loop_add_timer(wl_display_get_event_loop(server->display_), TimerFired, n);
        wl_event_source_timer_update(n->timer, static_cast<int>(timeout));
        wl_resource_set_implementation(resource, &kNotification, n, NotificationGone);
        server->notifications_.push_back(n);
        std::lock_guard guard(server->lock_);
        server->timeouts_.push_back(timeout);
    }

    // Request handlers in the protocol's order: destroy, then get_idle_notification.
    static constexpr struct ext_idle_notifier_v1_interface kNotifier = {Destroy, GetNotification};
    static constexpr struct ext_idle_notification_v1_interface kNotification = {Destroy};

    wl_display* display_ = nullptr;
    const char* socket_ = nullptr;
    std::thread thread_;
    std::atomic<bool> running_{true};
    // Set by the test thread and taken with exchange by the loop, so Activity calls made between
    // two loop rounds are handled once.
    std::atomic<bool> activity_{false};
    std::vector<Notification*> notifications_;
    std::mutex lock_;
    std::vector<unsigned> timeouts_;
};

// Polls every 20 ms; this source needs no Qt event processing.
bool WaitForIdle(IdleSource& source, bool idle, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    do {
        if (source.PollIdle() == idle)
            return true;
        std::this_thread::sleep_for(20ms);
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

TEST(WaylandIdleSourceTest, ExtIdleNotifySaysIdledAndResumed) {
    ScratchFolder runtime;
    ::chmod(runtime.Path().c_str(), 0700);
    std::string why;
    ::unsetenv("WAYLAND_DISPLAY");
    // Without WAYLAND_DISPLAY the opener fails and says so.
    EXPECT_FALSE(OpenWaylandIdleSource(why));
    EXPECT_NE(why.find("WAYLAND_DISPLAY is not set"), std::string::npos) << why;

    auto server = std::make_unique<IdleNotifyServer>(runtime.Path());
    ASSERT_FALSE(server->Socket().empty());
    ::setenv("WAYLAND_DISPLAY", server->Socket().c_str(), 1);
    std::unique_ptr<IdleSource> source = OpenWaylandIdleSource(why);
    ASSERT_TRUE(source) << why;
    EXPECT_EQ(source->Name(), "ext-idle-notify-v1");
    // 300 ms idle time; the first poll comes sooner and is not idle.
    source->SetTimeout(300);
    EXPECT_EQ(source->PollIdle(), false);
    EXPECT_TRUE(WaitForIdle(*source, true, 3000ms));
    // Activity makes the server send resumed, then idled again 300 ms later.
    server->Activity();
    EXPECT_TRUE(WaitForIdle(*source, false, 3000ms));
    EXPECT_TRUE(WaitForIdle(*source, true, 3000ms));
    // A new idle time is a new notification.
    source->SetTimeout(700);
    const auto end = std::chrono::steady_clock::now() + 3s;
    while (server->Timeouts().size() < 2 && std::chrono::steady_clock::now() < end) {
        source->PollIdle();
        std::this_thread::sleep_for(20ms);
    }
    // Exactly two requests: going idle again after activity reused the first notification.
    EXPECT_EQ(server->Timeouts(), (std::vector<unsigned>{300, 700}));

    // The compositor goes away: the source says the session is gone.
    server.reset();
    EXPECT_EQ(source->PollIdle(), std::nullopt);
    ::unsetenv("WAYLAND_DISPLAY");
}

TEST(WaylandIdleSourceTest, SwaySpeaksOrgKdeKwinIdle) {
    SwaySession sway;
    // Without Sway the test is skipped, not failed.
    if (!sway.Problem().empty())
        GTEST_SKIP() << sway.Problem();
    const std::string runtime = sway.Runtime();
    const std::string socket = sway.Socket();
    const std::string ipc = sway.Ipc();
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    ::setenv("WAYLAND_DISPLAY", socket.c_str(), 1);
    std::string why;
    std::unique_ptr<IdleSource> source;
    // Up to 50 tries 100 ms apart, about five seconds, for Sway to start accepting clients.
    for (int attempt = 0; attempt < 50 && !source; ++attempt) {
        source = OpenWaylandIdleSource(why);
        if (!source)
            std::this_thread::sleep_for(100ms);
    }
    ASSERT_TRUE(source) << why;
    EXPECT_EQ(source->Name(), "org_kde_kwin_idle");
    // With Sway the source uses org_kde_kwin_idle, as its name shows; 500 ms idle time.
    source->SetTimeout(500);
    EXPECT_TRUE(WaitForIdle(*source, true, 5000ms));
    // Input as Sway's seat command makes it: the cursor moves.
    ProgramRun moved = RunProgram({"swaymsg", "-s", ipc, "seat", "-", "cursor", "move", "5", "5"});
    // A failed swaymsg ends the test and shows its output.
    ASSERT_EQ(moved.exitCode, 0) << moved.output;
    EXPECT_TRUE(WaitForIdle(*source, false, 3000ms));
    EXPECT_TRUE(WaitForIdle(*source, true, 5000ms));
    // The source is closed before WAYLAND_DISPLAY is removed and before the Sway session ends with
    // the test.
    source.reset();
    ::unsetenv("WAYLAND_DISPLAY");
}

}  // namespace
}  // namespace tess::idle
