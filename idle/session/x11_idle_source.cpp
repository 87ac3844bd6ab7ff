/*
 * Answers idle questions from the X server's screen-saver extension. The open function checks that
 * the display opens and has the extension; the source then queries the idle time on each poll and
 * compares it with the timeout that was set.
 */
#include "idle/session/x11_idle_source.h"

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

#include <cstdlib>

namespace tess::idle {

namespace {

class X11IdleSource : public IdleSource {
  public:
    // One info record is allocated for the object's whole life and refilled by each query; the
    // destructor frees it before closing the display.
    explicit X11IdleSource(Display* display) : display_(display), info_(XScreenSaverAllocInfo()) {}
    ~X11IdleSource() override {
        XFree(info_);
        XCloseDisplay(display_);
    }

    std::string_view Name() const override { return "x11"; }
    void SetTimeout(long long milliseconds) override { timeout_ = milliseconds; }

    std::optional<bool> PollIdle() override {
        // A failed allocation or query gives nullopt, which means no answer rather than not idle.
        if (!info_ || !XScreenSaverQueryInfo(display_, DefaultRootWindow(display_), info_))
            return std::nullopt;
        // idle is in milliseconds; with the default 600000 ms timeout, exactly 600000 already
        // counts as idle.
        return static_cast<long long>(info_->idle) >= timeout_;
    }

  private:
    Display* display_;
    XScreenSaverInfo* info_;
    long long timeout_ = 600000;
};

}  // namespace

std::unique_ptr<IdleSource> OpenX11IdleSource(std::string& why) {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) {
        why = "no X display (DISPLAY is not set)";
        return nullptr;
    }
    Display* display = XOpenDisplay(name);
    if (!display) {
        why = std::string("the X display ") + name + " cannot be opened";
        return nullptr;
    }
    int event = 0, error = 0;
    // The event and error bases are filled in only because the call requires them.
    if (!XScreenSaverQueryExtension(display, &event, &error)) {
        XCloseDisplay(display);
        why = std::string("the X display ") + name + " lacks the MIT-SCREEN-SAVER extension";
        return nullptr;
    }
    return std::make_unique<X11IdleSource>(display);
}

}  // namespace tess::idle
