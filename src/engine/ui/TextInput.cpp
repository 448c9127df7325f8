/*
 * Edits a UTF-8 string from typed text and keys while focused, and mirrors it into the text,
 * placeholder and caret nodes. Edits pass through SetValue, which applies the length limit,
 * refreshes the display and then notifies. While focused, each update calls Show again to advance
 * the blink and keep the caret after the last glyph.
 */
#include "engine/ui/TextInput.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/text/Font.h"

namespace engine::ui {

void TextInput::SetValue(std::string value, bool notify) {
    if (maxLength > 0) {
        // The limit counts code points, not bytes: with maxLength 3, "añbc" (5 bytes) becomes
        // "añb". Typing at the limit thus yields the old value and no notification.
        std::u32string chars = DecodeUtf8(value);
        if (chars.size() > maxLength) value = EncodeUtf8(std::u32string_view(chars).substr(0, maxLength));
    }
    if (value == value_) return;
    value_ = std::move(value);
    Show();
    if (notify) onValueChanged(value_);
}

void TextInput::OnFocus(bool focused) {
    focused_ = focused;
    // Restarting the blink on focus, typing or a key press shows the caret at once.
    blink_ = 0;
    Show();
}

void TextInput::OnText(const std::string& typed) {
    if (!focused_ || !InteractableInHierarchy()) return;
    SetValue(value_ + typed);
    blink_ = 0;
}

void TextInput::OnKey(const std::string& key, bool pressed) {
    if (!focused_ || !pressed) return;
    if (key == "Backspace" && !value_.empty()) {
        // Decoding first removes a whole code point; popping a byte could leave broken UTF-8.
        std::u32string chars = DecodeUtf8(value_);
        chars.pop_back();
        SetValue(EncodeUtf8(chars));
    } else if (key == "Return" || key == "Enter") {
        onSubmit(value_);
    }
    blink_ = 0;
}

void TextInput::Awake() {
    if (!text)
        if (Node* n = GetNode().FindDeep(textName)) text = n->Get<Text>();
    if (!placeholder) placeholder = GetNode().FindDeep(placeholderName);
    if (!caret) caret = GetNode().FindDeep(caretName);
    if (Node* c = caret.Get()) c->SetActive(false);
}

void TextInput::Update(float dt) {
    if (!focused_) return;
    blink_ += dt;
    Show();
}

void TextInput::Show() {
    if (Text* t = text.Get()) t->SetText(value_);
    if (Node* p = placeholder.Get()) p->SetActive(value_.empty() && !focused_);
    Node* c = caret.Get();
    if (!c) return;
    // At a blinkTime of 0.5, a blink_ of 0.3 gives phase 0 (shown) and 0.7 gives phase 1 (hidden).
    // Zero or less keeps the caret steady and avoids the division.
    bool on = focused_ && (blinkTime <= 0 || int(blink_ / blinkTime) % 2 == 0);
    if (c->ActiveSelf() != on) c->SetActive(on);
    Text* t = text.Get();
    // The x below is measured in the text's rectangle, so it only holds for a caret that is a
    // direct child of the text node.
    if (!on || !t || !c->Parent() || c->Parent() != &t->GetNode()) return;
    // The caret hangs from the text's rectangle, after the last glyph of the last line.
    const TextLayoutResult& layout = t->Layout();
    Rect local = Rt(t->GetNode()).LocalRect();
    float x = layout.glyphs.empty() ? (t->Style().alignH == TextAlignH::Center ? local.w / 2 : 0)
                                    : layout.glyphs.back().pen.x + layout.glyphs.back().advance;
    RectTransform& rt = Rt(*c);
    // Anchored to the left edge at mid-height, so that x counts from the left edge.
    if (rt.AnchorMin() != Vec2{0, 0.5f} || rt.AnchorMax() != Vec2{0, 0.5f}) rt.SetAnchor({0, 0.5f});
    rt.MoveTo({x, 0});
}

// The typed value, focus and listeners are not copied; the part names are, so that Awake finds the
// parts under the copy's own node.
std::unique_ptr<Component> TextInput::Clone() const {
    auto copy = std::make_unique<TextInput>();
    copy->interactable = interactable;
    copy->maxLength = maxLength;
    copy->blinkTime = blinkTime;
    copy->textName = textName;
    copy->placeholderName = placeholderName;
    copy->caretName = caretName;
    return copy;
}

}  // namespace engine::ui
