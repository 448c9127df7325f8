#pragma once
// The game's window on the desktop.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/FramePacer.h"
#include "engine/platform/SdlHandles.h"
#include "engine/platform/SdlRenderer.h"
#include "engine/services/Platform.h"

namespace engine {

class SdlEventTranslator;

/// A resizable portrait window drawn at its real pixel size, with its renderer, its input and
/// the desktop services that go with a window (clipboard, opening links).
class SdlWindow {
public:
    struct Options {
        int width = 0, height = 0;  // window coordinates; 0 picks a portrait size that fits the display
        std::string title = "Varnok";
        bool hidden = false;  // for tests
    };

    /// Opens the window, or returns null with a message that says what is missing (for example
    /// no display); it never aborts the program.
    static std::unique_ptr<SdlWindow> Open(const Options& options, std::string& error);
    ~SdlWindow();

    /// "450x936" into 450 and 936; false for anything else.
    static bool ParseSize(std::string_view text, int& width, int& height);
    /// The default portrait size scaled down to fit the display's usable height.
    static void DefaultSize(int& width, int& height);

    const std::shared_ptr<SdlRenderer>& Renderer() const { return renderer_; }
    /// Output size in pixels (more than the window's size on a dense display).
    Vec2 PixelSize() const;
    bool Minimised() const;

    /// Appends the pending input to `out`.
    void PollEvents(std::vector<InputEvent>& out);
    /// Waits up to `timeoutMs` for input (use while minimised, to draw nothing and sleep).
    void WaitEvents(std::vector<InputEvent>& out, int timeoutMs);

    struct Frame {
        double dt = 0;      // seconds of game time to advance
        bool draw = false;  // false while minimised: update, but draw nothing
    };
    /// One turn of the main loop: gathers the input into `events`, then waits until the next
    /// frame is due. While minimised it sleeps on the event queue instead of spinning.
    Frame NextFrame(FramePacer& pacer, std::vector<InputEvent>& events);

    /// When the connection to the display breaks (its server went away), calls `last` and ends the
    /// program with status 1 at once: nothing can be drawn or read any more, and an orderly
    /// teardown would talk to the display again. False when the window's display cannot report it.
    static bool OnDisplayLost(std::function<void()> last);

    std::string Clipboard() const;
    void SetClipboard(const std::string& text);
    /// Opens a link in the desktop's browser; false when that failed.
    bool OpenUrl(const std::string& url);
    void StartTextInput();
    void StopTextInput();

private:
    SdlWindow();
    void RefreshMetrics();

    SdlWindowHandle window_;
    std::shared_ptr<SdlRenderer> renderer_;
    std::unique_ptr<SdlEventTranslator> events_;
};

}  // namespace engine
