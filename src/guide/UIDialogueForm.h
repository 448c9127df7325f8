#pragma once
// A tutorial dialogue: the guide cat says the dialogue's lines one tap at a time; after the last
// line the form closes, which completes the step.

#include <any>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "screenkit/ScreenForm.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace Varnok {

class UIDialogueForm : public ScreenForm {
public:
    /// Seconds after opening before a tap is taken, and after each line.
    static constexpr float kOpenLock = 1;
    static constexpr float kLineLock = 0.5f;

    /// The finger's place under the text for the dialogues that show it; none for the others.
    static bool FingerPosition(int dialogId, engine::Vec2& position);

    int ShownLines() const { return index; }
    bool AcceptsTaps() const;

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    void SetButtonsInteractable(bool interactable);
    void OnNextClick();
    void NextDialog();

    engine::Ref<engine::ui::Text> dialog_tmp;
    engine::Ref<engine::ui::Button> nextBtn, full_btn;
    engine::Ref<engine::Node> finger, item_node;

    std::function<void()> closeCallBack_;
    std::vector<int> lines_;
    int index = 0;
    float btnNextinteractableTime = 0;
    bool closeNow_ = false;
};

}  // namespace Varnok
