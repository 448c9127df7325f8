/*
 * Turns each SDL event into at most one InputEvent, appended to the caller's list. Mouse, touch
 * and wheel positions all pass through Pointer, which scales them by the sizes last given to
 * SetMetrics, so those must be up to date before Translate runs. The translator also keeps state
 * between events: which finger holds which pointer number, whether the left button is down, and
 * whether the game is minimised. That state lets it number touches steadily, cancel a press on
 * lost focus and drop repeated minimise or restore events.
 */
#include "engine/platform/SdlEvents.h"

namespace engine {

// Sizes that are not positive are ignored and the last good ones stay, so Pointer never divides by
// zero.
void SdlEventTranslator::SetMetrics(Vec2 windowSize, Vec2 pixelSize) {
    if (windowSize.x > 0 && windowSize.y > 0) window_ = windowSize;
    if (pixelSize.x > 0 && pixelSize.y > 0) pixels_ = pixelSize;
}

InputEvent SdlEventTranslator::Pointer(PointerPhase phase, int pointer, Vec2 windowPoint) const {
    InputEvent e;
    e.kind = InputEvent::Kind::Pointer;
    e.phase = phase;
    e.pointer = pointer;
    // With a 400 x 300 window drawn at 800 x 600 pixels, the point (100, 50) becomes (200, 100).
    e.position = {windowPoint.x * pixels_.x / window_.x, windowPoint.y * pixels_.y / window_.y};
    return e;
}

// Returns the finger's pointer number, its index in fingers_ plus one because 0 is the mouse. With
// `claim`, an unknown finger takes the lowest free slot: if A and B hold 1 and 2 and A lifts, the
// next finger gets 1 while B keeps 2. Without it, an unknown finger gives -1.
int SdlEventTranslator::FingerSlot(SDL_FingerID finger, bool claim) {
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i].used && fingers_[i].finger == finger) return int(i) + 1;
    if (!claim) return -1;
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (!fingers_[i].used) {
            fingers_[i] = {finger, true};
            return int(i) + 1;
        }
    // Slots are not removed, since that would renumber the fingers behind them; the list grows
    // only when every slot is in use.
    fingers_.push_back({finger, true});
    return int(fingers_.size());
}

void SdlEventTranslator::Translate(const SDL_Event& event, std::vector<InputEvent>& out) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const auto& b = event.button;
            if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return;
            // Remembered for the loss of focus below, which cancels a press only while the button
            // is held.
            mouseDown_ = event.type == SDL_MOUSEBUTTONDOWN;
            out.push_back(Pointer(mouseDown_ ? PointerPhase::Down : PointerPhase::Up, 0, {float(b.x), float(b.y)}));
            return;
        }
        case SDL_MOUSEMOTION: {
            const auto& m = event.motion;
            if (m.which == SDL_TOUCH_MOUSEID) return;
            out.push_back(Pointer(PointerPhase::Move, 0, {float(m.x), float(m.y)}));
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const auto& f = event.tfinger;
            if (f.touchId == SDL_MOUSE_TOUCHID) return;
            // Only a touch going down may claim a slot; a move or lift of a finger that holds none
            // is dropped.
            int slot = FingerSlot(f.fingerId, event.type == SDL_FINGERDOWN);
            if (slot < 0) return;
            PointerPhase phase = event.type == SDL_FINGERDOWN ? PointerPhase::Down
                                 : event.type == SDL_FINGERUP ? PointerPhase::Up
                                                              : PointerPhase::Move;
            // SDL gives touches as fractions of the window, while Pointer expects window
            // coordinates: x = 0.5 in a window 400 wide is 200.
            out.push_back(Pointer(phase, slot, {f.x * window_.x, f.y * window_.y}));
            // Freed only once the Up event carries the number, so the next touch can take it.
            if (phase == PointerPhase::Up) fingers_[std::size_t(slot - 1)].used = false;
            return;
        }
        case SDL_MOUSEWHEEL: {
            InputEvent e;
            e.kind = InputEvent::Kind::Wheel;
            e.wheel = event.wheel.preciseY;
            // SDL marks a reversed wheel instead of correcting it; the sign is turned so that both
            // kinds scroll alike.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) e.wheel = -e.wheel;
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            // The position comes from the mouse's current place, and Pointer is used only to scale
            // it to pixels.
            e.position = Pointer(PointerPhase::Move, 0, {float(x), float(y)}).position;
            out.push_back(e);
            return;
        }
        case SDL_TEXTINPUT: {
            InputEvent e;
            e.kind = InputEvent::Kind::Text;
            e.text = event.text.text;
            out.push_back(e);
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            InputEvent e;
            e.kind = InputEvent::Kind::Key;
            e.text = SDL_GetKeyName(event.key.keysym.sym);
            e.pressed = event.type == SDL_KEYDOWN;
            out.push_back(e);
            return;
        }
        case SDL_QUIT: {
            InputEvent e;
            e.kind = InputEvent::Kind::Quit;
            out.push_back(e);
            return;
        }
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERFOREGROUND: {
            bool away = event.type == SDL_APP_WILLENTERBACKGROUND;
            // Shares minimised_ with the window events below, so when both report the same change
            // only the first sends an event.
            if (away == minimised_) return;
            minimised_ = away;
            InputEvent e;
            e.kind = away ? InputEvent::Kind::Minimised : InputEvent::Kind::Restored;
            out.push_back(e);
            return;
        }
        case SDL_WINDOWEVENT: {
            InputEvent e;
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    e.kind = InputEvent::Kind::Resize;
                    // The new size is the one SetMetrics stored, not the one in the event, so
                    // SetMetrics has to be called before this event is translated.
                    e.position = pixels_;
                    out.push_back(e);
                    return;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    // Minimising can bring both events; the second is dropped.
                    if (minimised_) return;
                    minimised_ = true;
                    e.kind = InputEvent::Kind::Minimised;
                    out.push_back(e);
                    return;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    // A window shown for the first time sends nothing, because minimised_ starts
                    // false.
                    if (!minimised_) return;
                    minimised_ = false;
                    e.kind = InputEvent::Kind::Restored;
                    out.push_back(e);
                    return;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // A press that the window will never see released is cancelled.
                    if (!mouseDown_) return;
                    // Cleared so that losing focus again does not cancel twice.
                    mouseDown_ = false;
                    e.kind = InputEvent::Kind::Pointer;
                    e.phase = PointerPhase::Cancel;
                    out.push_back(e);
                    return;
                default:
                    return;
            }
        }
        default:
            return;
    }
}

}  // namespace engine
