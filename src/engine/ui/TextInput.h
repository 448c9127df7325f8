#pragma once
// A field the player types into.

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/world/Node.h"

namespace engine::ui {

class Text;

/// Takes focus when tapped and then typed text (InputEvent Text) and keys (Backspace, Return,
/// Escape) until another widget is tapped. The text shows in `text`; `placeholder` shows while
/// the field is empty; the caret node sits after the last character and blinks.
class TextInput : public PointerHandler {
public:
    Ref<Text> text;
    Ref<Node> placeholder, caret;
    /// Names of those parts among the descendants, found on waking when not set.
    std::string textName = "text", placeholderName = "placeholder", caretName = "caret";
    std::size_t maxLength = 0;  // characters; 0 for no limit
    float blinkTime = 0.5f;
    Signal<const std::string&> onValueChanged, onSubmit;

    const std::string& Value() const { return value_; }
    void SetValue(std::string value, bool notify = true);
    bool Focused() const { return focused_; }

    bool TakesFocus() const override { return true; }
    void OnFocus(bool focused) override;
    void OnText(const std::string& typed) override;
    void OnKey(const std::string& key, bool pressed) override;
    std::unique_ptr<Component> Clone() const override;

protected:
    void Awake() override;
    void Update(float dt) override;

private:
    void Show();
    std::string value_;
    bool focused_ = false;
    float blink_ = 0;
};

}  // namespace engine::ui
