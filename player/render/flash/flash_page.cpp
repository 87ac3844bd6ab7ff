/*
 * Builds the single HTML page the web view loads, and the short script calls that drive it. The
 * page sets the runtime's configuration, defines the tess functions, pulls in the runtime script
 * from the given URL and calls tessStart once the body has loaded. The returned calls then hand
 * over a movie (FlashLoadScript), run a movie loaded ahead to its first frame (FlashPrimeScript),
 * or suspend or run it (FlashHoldScript). The page answers through console messages that start
 * with "tessflash:" and carry JSON.
 */
#include "player/render/flash/flash_page.h"

#include <cstdio>

namespace tess::render {

namespace {

// Everything the runtime would do beyond playing the movie is off: no network, no URLs opened,
// no calls into the page, no menus or overlays, and a script that runs too long is stopped.
constexpr const char* kRuntimeConfig = R"({
    polyfills: false,
    autoplay: "off",
    unmuteOverlay: "hidden",
    splashScreen: false,
    contextMenu: "off",
    menu: false,
    showSwfDownload: false,
    warnOnUnsupportedContent: false,
    letterbox: "on",
    allowFullscreen: false,
    allowScriptAccess: false,
    allowNetworking: "none",
    openUrlMode: "deny",
    upgradeToHttps: true,
    socketProxy: [],
    credentialAllowList: [],
    urlRewriteRules: [],
    maxExecutionDuration: 3,
    logLevel: "error"
})";

// tess.holds is raised by every load, hold and prime. Each deferred callback keeps the value it
// saw and gives up once it changes, so a late animation frame never resumes or reports a movie
// that was replaced or held since. tess.drawn keeps the serial whose first frame is already
// watched or primed, so resuming a primed movie reports no second "drawn". Only the canvas's
// centre pixel is sampled, so a first frame that is transparent there keeps the wait going. With a
// frame rate of 25, frameMs is 40, and the first frame is awaited at least 40 ms after the resume.
constexpr const char* kPageScript = R"(
const tess = { player: null, serial: 0, drawn: -1, frameMs: 0, probe: null, holds: 0,
    running: false };
function tessReport(fields) {
    console.log("tessflash:" + JSON.stringify(fields));
}
window.addEventListener("error", (e) => tessReport({ report: "error", serial: tess.serial,
    message: String(e.message) }));
window.addEventListener("unhandledrejection", (e) => tessReport({ report: "error",
    serial: tess.serial, message: String(e.reason) }));
// True once the runtime's canvas holds a drawn picture: until its first frame the canvas is
// transparent. Read in an animation frame after the runtime's own, before the page is shown.
function tessCanvasDrawn() {
    const canvas = tess.player.shadowRoot.querySelector("canvas");
    if (!canvas || canvas.width === 0 || canvas.height === 0)
        return false;
    if (!tess.probe)
        tess.probe = document.createElement("canvas").getContext("2d", { willReadFrequently: true });
    const probe = tess.probe;
    probe.canvas.width = 1;
    probe.canvas.height = 1;
    probe.clearRect(0, 0, 1, 1);
    try {
        probe.drawImage(canvas, canvas.width / 2, canvas.height / 2, 1, 1, 0, 0, 1, 1);
        return probe.getImageData(0, 0, 1, 1).data[3] > 0;
    } catch (e) {
        return true;  // a canvas that cannot be read: its next frame is taken as drawn
    }
}
// Calls `then` in the animation frame in which the movie resumed at `resumedAt` has drawn its
// first frame, as long as `wanted` says so. The runtime draws the stage at once but runs the
// movie's first frame only once a frame's time has passed since it was resumed.
function tessOnFirstFrame(resumedAt, wanted, then) {
    requestAnimationFrame((now) => {
        if (!wanted())
            return;
        if (now - resumedAt < tess.frameMs || !tessCanvasDrawn())
            return tessOnFirstFrame(resumedAt, wanted, then);
        then();
    });
}
// Reports "drawn" for `serial` one animation frame after the one in which its first frame was
// drawn, when that picture is on its way to the screen.
function tessWatchFirstFrame(serial, resumedAt) {
    const current = () => serial === tess.serial;
    tessOnFirstFrame(resumedAt, current, () => requestAnimationFrame(() => {
        if (current())
            tessReport({ report: "drawn", serial: serial });
    }));
}
function tessStart() {
    tess.player = window.RufflePlayer.newest().createPlayer();
    tess.player.id = "player";
    document.body.appendChild(tess.player);
    // No play button when held, no overlays over the movie.
    const style = document.createElement("style");
    style.textContent = "#play-button, #unmute-overlay, #message-overlay { display: none !important; }";
    tess.player.shadowRoot.appendChild(style);
    document.addEventListener("visibilitychange", tessOnVisibility, { capture: true });
    tess.player.addEventListener("loadedmetadata", () => {
        const m = tess.player.ruffle().metadata;
        tess.frameMs = m.frameRate > 0 ? 1000 / m.frameRate : 0;
        tessReport({ report: "metadata", serial: tess.serial, width: m.width, height: m.height,
            frameRate: m.frameRate, numFrames: m.numFrames });
    });
    tessReport({ report: "ready" });
}
function tessLoad(serial, base64, background, renderer) {
    tess.serial = serial;
    tess.running = false;
    ++tess.holds;
    const text = atob(base64);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i)
        bytes[i] = text.charCodeAt(i);
    const options = { data: bytes.buffer, backgroundColor: background,
        allowScriptAccess: false, allowNetworking: "none" };
    if (renderer)
        options.preferredRenderer = renderer;
    tess.player.ruffle().load(options)
        .catch((e) => tessReport({ report: "error", serial: serial, message: String(e) }));
}
// Runs a movie loaded ahead up to its first frame and holds it there, drawn, reporting
// "primed": shown later, it goes on from there at once. The check runs in the animation frame in
// which the runtime drew that frame, so the runtime has no time to run the next.
function tessPrime(serial) {
    const hold = ++tess.holds;
    tess.running = false;
    tess.drawn = serial;
    const wanted = () => hold === tess.holds && serial === tess.serial;
    requestAnimationFrame((resumedAt) => {
        if (!wanted())
            return;
        tess.player.ruffle().resume();
        tessOnFirstFrame(resumedAt, wanted, () => {
            tess.player.ruffle().suspend();
            tessReport({ report: "primed", serial: serial });
        });
    });
}
// The runtime counts a movie's time from its previous animation frame, and a hidden page has
// none: resumed at once after the page was hidden (a slide change loads the next slide hidden),
// it would make up for the whole gap with a burst of frames. So it is resumed two animation
// frames on, once the runtime's own frame has passed the gap while the movie was suspended.
function tessResume(hold) {
    requestAnimationFrame(() => requestAnimationFrame(() => {
        if (hold !== tess.holds)
            return;
        tess.player.ruffle().resume();
        if (tess.drawn === tess.serial)
            return;
        const serial = tess.serial;
        tess.drawn = serial;
        tessWatchFirstFrame(serial, performance.now());
    }));
}
function tessHold(held) {
    if (!tess.player)
        return;
    const hold = ++tess.holds;
    tess.running = !held;
    if (held)
        tess.player.ruffle().suspend();
    else
        tessResume(hold);
}
// Only the host decides when a movie runs. The runtime itself pauses a playing movie when the
// page hides and plays it when the page shows again, even a movie loaded meanwhile, and with the
// hidden time to make up: its handler is kept out, and a movie the host runs resumes as after a
// hold.
function tessOnVisibility(event) {
    event.stopImmediatePropagation();
    if (!tess.player)
        return;
    if (document.hidden)
        tess.player.ruffle().suspend();
    else if (tess.running)
        tessResume(++tess.holds);
}
)";

// An HTML attribute value in double quotes.
std::string AttributeText(const std::string& text) {
    // Escaping the double quote, & and < keeps the URL inside its attribute: a"b becomes
    // "a&quot;b".
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += "&quot;";
        else if (c == '&')
            quoted += "&amp;";
        else if (c == '<')
            quoted += "&lt;";
        else
            quoted += c;
    }
    return quoted + "\"";
}

}  // namespace

// Returns the whole document as text; the runtime script's URL is its only outside input, and it
// goes in quoted.
std::string FlashPageHtml(const std::string& runtimeScriptUrl) {
    std::string html =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">\n"
        "<style>html, body { margin: 0; padding: 0; width: 100%; height: 100%; overflow: hidden;"
        " background: #000; } #player { display: block; width: 100%; height: 100%; }</style>\n"
        "<script>\nwindow.RufflePlayer = window.RufflePlayer || {};\n"
        "window.RufflePlayer.config = ";
    // The configuration is assigned in the inline script, so it is in place before the runtime
    // script runs.
    html += kRuntimeConfig;
    html += ";\n";
    html += kPageScript;
    html += "</script>\n<script src=" + AttributeText(runtimeScriptUrl) + "></script>\n";
    // onload fires only after the runtime script has loaded, so tessStart can call
    // RufflePlayer.newest().
    html += "</head><body onload=\"tessStart()\"></body></html>\n";
    return html;
}

std::string FlashLoadScript(int serial, const std::string& movieBase64, std::uint32_t background,
                            const std::string& renderer) {
    char colour[16];
    // Only the low 24 bits are used: 0x1A2B3C gives "#1A2B3C", and any higher bits are dropped.
    std::snprintf(colour, sizeof colour, "#%06X", static_cast<unsigned>(background & 0xFFFFFF));
    // The renderer name keeps only lowercase letters and hyphens, so it cannot close its string
    // literal: "WebGL" becomes "eb".
    std::string name;
    for (char c : renderer)
        if ((c >= 'a' && c <= 'z') || c == '-')
            name += c;
    // Base64 text holds no quote or backslash, so it goes into the literal as is. An empty
    // renderer leaves the runtime's own choice, since tessLoad sets preferredRenderer only for a
    // non-empty name.
    return "tessLoad(" + std::to_string(serial) + ", \"" + movieBase64 + "\", \"" + colour +
           "\", \"" + name + "\");";
}

// Takes effect only while `serial` is still the page's current movie and no other load or hold
// comes first.
std::string FlashPrimeScript(int serial) {
    return "tessPrime(" + std::to_string(serial) + ");";
}

// tessHold(false) resumes two animation frames later, not at once. Either call does nothing before
// tessStart has made the player.
std::string FlashHoldScript(bool held) {
    return held ? "tessHold(true);" : "tessHold(false);";
}

}  // namespace tess::render
