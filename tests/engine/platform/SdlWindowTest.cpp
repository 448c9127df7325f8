/*
 * Checks the SDL layer at two levels. Hand-built SDL events go straight into a translator that
 * appends engine input events to a vector, so slots, scaling and filtering are tested without a
 * window. A real window is then opened on SDL's dummy driver and fed through SDL's own event
 * queue, covering polling, rendering, minimising and the clipboard. The last tests measure the
 * frame pacer and system clock against real time, so their bounds leave some slack.
 */
#include "engine/platform/SdlWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "engine/platform/FramePacer.h"
#include "engine/platform/SdlEvents.h"
#include "engine/platform/SystemClock.h"

using namespace engine;

namespace {

// SDL_Event is a union, so the type has to match the member filled in. The default device id of 0
// stands for a real mouse; passing SDL_TOUCH_MOUSEID marks a click that SDL synthesised from a
// touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Finger coordinates are fractions of the window from 0 to 1, unlike the mouse's window units. The
// touch device is constant, so only the finger id tells contacts apart.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// Runs a block with SDL_VIDEODRIVER set, restoring it afterwards.
struct VideoDriver {
    // The old value is copied into a string because setenv may invalidate the pointer getenv
    // returned.
    explicit VideoDriver(const char* name) {
        if (const char* old = std::getenv("SDL_VIDEODRIVER")) previous = old;
        setenv("SDL_VIDEODRIVER", name, 1);
    }
    ~VideoDriver() {
        // An empty string stands for "was not set", so a variable that was set but empty also ends
        // up unset.
        if (previous.empty())
            unsetenv("SDL_VIDEODRIVER");
        else
            setenv("SDL_VIDEODRIVER", previous.c_str(), 1);
    }
    std::string previous;
};

}  // namespace

TEST(SdlEvents, MouseAndFingersBecomePointersInPixels) {
    SdlEventTranslator t;
    t.SetMetrics({450, 936}, {900, 1872});  // a display of density 2
    std::vector<InputEvent> out;
    // Scaled by 900/450 = 2 across and 1872/936 = 2 down, so (100, 200) comes out as (200, 400).
    t.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200), out);
    t.Translate(MouseButton(SDL_MOUSEBUTTONUP, 110, 210), out);
    t.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID), out);  // made up from a touch
    // Pointer 0 belongs to the mouse, so the first finger gets 1 and the next 2, whatever their
    // SDL ids. The position is 0.5 * 900 = 450 by 0.25 * 1872 = 468.
    t.Translate(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f), out);
    t.Translate(Finger(SDL_FINGERDOWN, 3, 0.1f, 0.1f), out);
    t.Translate(Finger(SDL_FINGERUP, 77, 0.5f, 0.5f), out);
    t.Translate(Finger(SDL_FINGERDOWN, 9, 0.2f, 0.2f), out);        // takes the freed slot
    t.Translate(Finger(SDL_FINGERMOTION, 12345, 0.2f, 0.2f), out);  // never went down
    // Eight events went in; the synthesised click and the motion of an unknown finger yield
    // nothing.
    ASSERT_EQ(out.size(), 6u);
    EXPECT_EQ(out[0].phase, PointerPhase::Down);
    EXPECT_EQ(out[0].pointer, 0);
    EXPECT_EQ(out[0].position, (Vec2{200, 400}));
    EXPECT_EQ(out[1].phase, PointerPhase::Up);
    EXPECT_EQ(out[1].position, (Vec2{220, 420}));
    EXPECT_EQ(out[2].pointer, 1);
    EXPECT_EQ(out[2].position, (Vec2{450, 468}));
    EXPECT_EQ(out[3].pointer, 2);
    EXPECT_EQ(out[4].phase, PointerPhase::Up);
    EXPECT_EQ(out[4].pointer, 1);
    EXPECT_EQ(out[5].pointer, 1);
}

TEST(SdlEvents, WindowStateKeysTextWheelAndQuit) {
    SdlEventTranslator t;
    std::vector<InputEvent> out;
    t.Translate(WindowEvent(SDL_WINDOWEVENT_MINIMIZED), out);
    t.Translate(WindowEvent(SDL_WINDOWEVENT_HIDDEN), out);  // still the same minimise
    EXPECT_TRUE(t.Minimised());
    t.Translate(WindowEvent(SDL_WINDOWEVENT_RESTORED), out);
    // Shown after restored adds no second event, just as hidden after minimised did not.
    t.Translate(WindowEvent(SDL_WINDOWEVENT_SHOWN), out);
    // The resize event reports the pixel size given here, since the SDL event itself carries no
    // dimensions.
    t.SetMetrics({300, 600}, {600, 1200});
    t.Translate(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), out);

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    t.Translate(key, out);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "猫");
    t.Translate(text, out);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1.5f;
    // Flipped means the system reversed the scroll direction, so the translator negates 1.5 to
    // -1.5.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    t.Translate(wheel, out);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    t.Translate(quit, out);

    using K = InputEvent::Kind;
    ASSERT_EQ(out.size(), 7u);
    EXPECT_EQ(out[0].kind, K::Minimised);
    EXPECT_EQ(out[1].kind, K::Restored);
    EXPECT_EQ(out[2].kind, K::Resize);
    EXPECT_EQ(out[2].position, (Vec2{600, 1200}));
    EXPECT_EQ(out[3].kind, K::Key);
    EXPECT_EQ(out[3].text, "Escape");
    EXPECT_TRUE(out[3].pressed);
    EXPECT_EQ(out[4].kind, K::Text);
    EXPECT_EQ(out[4].text, "猫");
    EXPECT_EQ(out[5].kind, K::Wheel);
    EXPECT_EQ(out[5].wheel, -1.5f);
    EXPECT_EQ(out[6].kind, K::Quit);
}

TEST(SdlWindow, OpensWithoutADisplayOnTheDummyDriverAndSaysWhenItCannot) {
    {
        // The inner scope ends this override before the next one starts, so the second saves the
        // real environment value rather than this made-up name.
        VideoDriver driver("no-such-driver");
        std::string error;
        EXPECT_EQ(SdlWindow::Open({}, error), nullptr);
        EXPECT_NE(error.find("No display"), std::string::npos) << error;
    }
    VideoDriver driver("dummy");
    std::string error;
    auto window = SdlWindow::Open({450, 936, "test", true}, error);
    ASSERT_TRUE(window) << error;
    EXPECT_EQ(window->PixelSize(), (Vec2{450, 936}));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    std::vector<InputEvent> out;
    window->PollEvents(out);
    // Opening the window may queue events of its own, so only the last one is checked; back()
    // needs a non-empty vector.
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.back().kind, InputEvent::Kind::Quit);

    // A frame through the window's own renderer reads back.
    DrawList list;
    // The draw list is empty, so each pixel is the clear colour: byte 0 is red (10) and byte 2 is
    // blue (30).
    window->Renderer()->Render(list, Color{10, 20, 30, 255});
    int w = 0, h = 0;
    auto pixels = window->Renderer()->ReadPixels(w, h);
    ASSERT_EQ(w, 450);
    ASSERT_FALSE(pixels.empty());
    EXPECT_EQ(pixels[0], 10);
    EXPECT_EQ(pixels[2], 30);
    window->Renderer()->Present();

    // Minimised, the loop still advances time but draws nothing.
    FramePacer pacer(1000);
    SDL_Event minimise = WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    SDL_PushEvent(&minimise);
    // Cleared so that the count of one below covers just the minimise event.
    out.clear();
    EXPECT_FALSE(window->NextFrame(pacer, out).draw);
    EXPECT_TRUE(window->Minimised());
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].kind, InputEvent::Kind::Minimised);
    SdlWindow::Frame frame = window->NextFrame(pacer, out);  // nothing happens: sleeps on the queue
    EXPECT_FALSE(frame.draw);
    EXPECT_GT(frame.dt, 0.05) << "it waited for input rather than spinning";
    SDL_Event restore = WindowEvent(SDL_WINDOWEVENT_RESTORED);
    SDL_PushEvent(&restore);
    // The restore is handled within the same call, so drawing resumes on that very frame.
    EXPECT_TRUE(window->NextFrame(pacer, out).draw);

    window->SetClipboard("fish 42");
    EXPECT_EQ(window->Clipboard(), "fish 42");
}

TEST(SdlWindow, ParsesSizes) {
    int w = 0, h = 0;
    EXPECT_TRUE(SdlWindow::ParseSize("450x936", w, h));
    EXPECT_EQ(w, 450);
    EXPECT_EQ(h, 936);
    // In order: no separator, no width, no height, zero width, negative height, a stray letter,
    // trailing text.
    for (const char* bad : {"450", "x936", "450x", "0x10", "12x-3", "4a0x9", "450x936x2"})
        EXPECT_FALSE(SdlWindow::ParseSize(bad, w, h)) << bad;
}

TEST(FramePacer, NeverRunsFasterThanItsCap) {
    FramePacer pacer(100);
    auto start = std::chrono::steady_clock::now();
    // The first wait has no earlier frame to measure from, so its step is exactly 0.
    EXPECT_EQ(pacer.Wait(), 0);
    double total = 0;
    for (int i = 0; i < 5; ++i) total += pacer.Wait();
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Five waits at 100 a second take 5 * 10 ms = 50 ms; 1 ms is allowed for rounding.
    EXPECT_GE(elapsed, 0.049);
    EXPECT_LE(total, elapsed + 0.001) << "the steps never add up to more time than passed";
}

TEST(SystemClock, ReadsTheWallClock) {
    SystemClock clock;
    std::int64_t now = clock.NowUnixMs();
    EXPECT_GT(now, 1'700'000'000'000);  // after November 2023
    // Real offsets run from UTC-12 to UTC+14, so 14 hours bounds both signs.
    EXPECT_LE(std::abs(clock.UtcOffsetSeconds()), 14 * 3600);
}
