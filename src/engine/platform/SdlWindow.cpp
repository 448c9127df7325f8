/*
 * Opens a window on SDL's video subsystem, draws to it through an SdlRenderer and turns SDL's
 * event queue into InputEvents. Open sets things up in a fixed order: subsystem, window, renderer,
 * then RefreshMetrics, which needs both window and renderer to tell the translator their sizes.
 * Each NextFrame takes in events before it asks the pacer for the time step. The minimised state
 * lives in the translator, so it changes only as events are translated. OnDisplayLost works apart
 * from any window, through one callback kept for the whole process.
 */
#include "engine/platform/SdlWindow.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "engine/core/Log.h"
#include "engine/platform/SdlEvents.h"

namespace engine {
namespace {

constexpr int kDefaultWidth = 450, kDefaultHeight = 936;

// What to do once the display has gone; set by OnDisplayLost.
std::function<void()> displayLost;

// The display library's handler for a broken connection. It must not return (the library ends the
// program when it does, running every static destructor in the middle of a frame), so it does the
// last work and ends the program itself.
int DisplayLostHandler(void* /*display*/) {
    // If the last work touches the broken display, this handler can be entered again; the flag
    // makes that second call skip to the exit instead of recursing.
    static bool ending = false;
    if (!ending) {
        ending = true;
        std::fputs("varnok: the connection to the display broke; saving and ending\n", stderr);
        // An exception must not unwind into the C library that called this handler.
        try {
            if (displayLost) displayLost();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "varnok: the last save failed: %s\n", e.what());
        } catch (...) {
            std::fputs("varnok: the last save failed\n", stderr);
        }
    }
    // _Exit need not flush stdio buffers, so the messages are pushed out first.
    std::fflush(stderr);
    std::_Exit(1);
}

}  // namespace

SdlWindow::SdlWindow() : events_(std::make_unique<SdlEventTranslator>()) {}

// The handles would otherwise be freed after this body, once video had already shut down. The
// renderer draws on the window, so it goes first.
SdlWindow::~SdlWindow() {
    renderer_.reset();
    window_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Call it after Open: with no video driver running, or one other than X11, it returns false and
// `last` is dropped. A later successful call replaces the earlier callback.
bool SdlWindow::OnDisplayLost(std::function<void()> last) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return false;
    // The display library is already loaded for the window; this only finds it.
    void* library = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!library) return false;
    using Handler = int (*)(void*);
    using SetHandler = Handler (*)(Handler);
    auto set = reinterpret_cast<SetHandler>(dlsym(library, "XSetIOErrorHandler"));
    if (!set) return false;
    // Stored before the handler is installed, so the handler cannot run without it.
    displayLost = std::move(last);
    set(&DisplayLostHandler);
    return true;
}

// Both parts must be whole positive numbers: "450x936" gives 450 and 936, while "450x", "0x936"
// and "1x2x3" fail, as does a number too large for int. On failure width and height keep their old
// values.
bool SdlWindow::ParseSize(std::string_view text, int& width, int& height) {
    std::size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    int w = 0, h = 0;
    auto parse = [](std::string_view part, int& out) {
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
        return ec == std::errc{} && end == part.data() + part.size() && out > 0;
    };
    if (!parse(text.substr(0, x), w) || !parse(text.substr(x + 1), h)) return false;
    width = w;
    height = h;
    return true;
}

void SdlWindow::DefaultSize(int& width, int& height) {
    width = kDefaultWidth;
    height = kDefaultHeight;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) return;
    // Leave room for the window's frame.
    int fit = int(std::lround(usable.h * 0.9));
    // With 800 usable rows, fit is 720 and the width becomes 720 * 450 / 936, rounded to 346. From
    // 1040 rows up the full default size stays.
    if (fit < height) {
        height = std::max(fit, 200);
        width = int(std::lround(double(height) * kDefaultWidth / kDefaultHeight));
    }
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const Options& options, std::string& error) {
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    // Keeps SDL from reporting mouse clicks as touches too.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("No display is available (") + SDL_GetError() +
                "). Run it on a desktop session, or use the driver to play without a window.";
        return nullptr;
    }
    // Without a display SDL falls back to drivers that draw nowhere; a player would see nothing,
    // so those count as no display unless asked for by name (as tests do).
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !(requested && driver == requested)) {
        // No SdlWindow exists yet whose destructor would do this.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error =
            "No display is available (no X11 or Wayland session was found). Run it on a desktop session, "
            "or use the driver to play without a window.";
        return nullptr;
    }
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    int width = options.width, height = options.height;
    // One missing dimension replaces both, so the default proportions hold.
    if (width <= 0 || height <= 0) DefaultSize(width, height);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (options.hidden ? SDL_WINDOW_HIDDEN : 0);
    w->window_.reset(
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags));
    if (!w->window_) {
        error = std::string("Cannot open a window: ") + SDL_GetError();
        return nullptr;  // the destructor gives the video subsystem back
    }
    SDL_SetWindowMinimumSize(w->window_.get(), 150, 200);
    auto renderer = SdlRenderer::ForWindow(w->window_.get(), error);
    if (!renderer) return nullptr;
    w->renderer_ = std::move(renderer);
    Log::Info("Window {}x{} on {} ({})", width, height, SDL_GetCurrentVideoDriver(), w->renderer_->DriverName());
    w->RefreshMetrics();
    return w;
}

// The two sizes differ on a scaled display: a 450x936 window at scale 2 has 900x1872 pixels.
void SdlWindow::RefreshMetrics() {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_.get(), &ww, &wh);
    Vec2 pixels = renderer_ ? renderer_->OutputSize() : Vec2{float(ww), float(wh)};
    events_->SetMetrics({float(ww), float(wh)}, pixels);
}

Vec2 SdlWindow::PixelSize() const {
    return renderer_ ? renderer_->OutputSize() : Vec2{};
}

bool SdlWindow::Minimised() const {
    return events_->Minimised();
}

void SdlWindow::PollEvents(std::vector<InputEvent>& out) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Refreshed before translating, so this event and those after it are read with the new
        // sizes.
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) RefreshMetrics();
        events_->Translate(event, out);
    }
}

void SdlWindow::WaitEvents(std::vector<InputEvent>& out, int timeoutMs) {
    SDL_Event event;
    if (!SDL_WaitEventTimeout(&event, timeoutMs)) return;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) RefreshMetrics();
    // The wait took this event off the queue, so PollEvents, which drains the rest, would not see
    // it.
    events_->Translate(event, out);
    PollEvents(out);
}

SdlWindow::Frame SdlWindow::NextFrame(FramePacer& pacer, std::vector<InputEvent>& events) {
    // Checked again after the events: a window restored during this wait is drawn in the same
    // frame. While minimised, the loop sleeps up to 100 ms unless an event wakes it.
    if (Minimised())
        WaitEvents(events, 100);
    else
        PollEvents(events);
    Frame frame;
    frame.dt = pacer.Wait();
    frame.draw = !Minimised();
    return frame;
}

std::string SdlWindow::Clipboard() const {
    char* text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    // SDL hands over the text's memory, so it is copied and then freed with SDL's own function.
    SDL_free(text);
    return result;
}

void SdlWindow::SetClipboard(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) Log::Warning("Cannot set the clipboard: {}", SDL_GetError());
}

bool SdlWindow::OpenUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Warning("Cannot open {}: {}", url, SDL_GetError());
    return false;
}

void SdlWindow::StartTextInput() {
    SDL_StartTextInput();
}

void SdlWindow::StopTextInput() {
    SDL_StopTextInput();
}

}  // namespace engine
