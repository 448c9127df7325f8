/*
 * Gathers input events into a state that scene code can poll during a frame. Feed adds to the
 * state as events arrive, and EndFrame must follow the update, because it wipes the one-frame
 * flags that the update reads.
 */
#include "scene/ScenePointer.h"

#include <algorithm>

namespace Varnok {

ScenePointer::Touch* ScenePointer::FindTouch(int pointer) {
    for (Touch& touch : touches_)
        if (touch.pointer == pointer) return &touch;
    return nullptr;
}

void ScenePointer::Feed(const engine::InputEvent& event, bool overUi) {
    using Kind = engine::InputEvent::Kind;
    using engine::PointerPhase;
    if (event.kind == Kind::Wheel) {
        wheel_ += event.wheel * kAxisPerNotch;
        return;
    }
    if (event.kind != Kind::Pointer) return;
    if (event.pointer == 0) {
        mouse_.position = event.position;
        if (event.phase == PointerPhase::Down) {
            mouse_.down = mouse_.held = true;
            mouse_.downOverUi = overUi;
        } else if (event.phase == PointerPhase::Up || event.phase == PointerPhase::Cancel) {
            // A release without a press before it raises no up flag. A press and release fed in
            // one frame leave both down and up set, with held false.
            if (mouse_.held) mouse_.up = true;
            mouse_.held = false;
        }
        return;
    }
    Touch* touch = FindTouch(event.pointer);
    if (event.phase == PointerPhase::Down) {
        // A second Down for a known pointer restarts its entry instead of adding another.
        if (!touch) touch = &touches_.emplace_back();
        *touch = Touch{event.pointer, event.position, TouchPhase::Began, overUi};
    } else if (touch) {
        touch->position = event.position;
        // A move in the frame of the press leaves the phase at Began, so pollers do not miss the
        // start. An end does replace Began.
        if (event.phase == PointerPhase::Move && touch->phase != TouchPhase::Began)
            touch->phase = TouchPhase::Moved;
        else if (event.phase == PointerPhase::Up || event.phase == PointerPhase::Cancel)
            touch->phase = TouchPhase::Ended;
    }
}

void ScenePointer::EndFrame(float unscaledDelta) {
    time_ += double(unscaledDelta);
    mouse_.down = mouse_.up = false;
    wheel_ = 0;
    // Ended touches have been visible for their frame and must go before the rest are marked
    // Stationary, or they would live on.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& touch : touches_) touch.phase = TouchPhase::Stationary;
}

bool ScenePointer::PressBeganOverUi() const {
    if (!touches_.empty()) return touches_.front().phase == TouchPhase::Began && touches_.front().beganOverUi;
    return mouse_.down && mouse_.downOverUi;
}

}  // namespace Varnok
