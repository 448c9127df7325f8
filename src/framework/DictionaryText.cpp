#include "framework/DictionaryText.h"

#include "engine/ui/Text.h"
#include "engine/world/Node.h"
#include "framework/GameEntry.h"
#include "framework/events/ScreenEvents.h"

namespace Varnok {

void DictionaryText::SetKey(std::string newKey) {
    key = std::move(newKey);
    Refresh();
}

void DictionaryText::Refresh() {
    auto* label = GetNode().Get<engine::ui::Text>();
    const auto* dictionary = GameEntry::Localization();
    if (!label || !dictionary || key.empty()) return;
    label->SetText(dictionary->Get(key));
    label->key = key;
}

void DictionaryText::OnEnable() {
    subscribedOn_ = GameEntry::Event();
    if (subscribedOn_) subscribedOn_->Subscribe(this, &DictionaryText::OnLanguageChange);
    // Texts may have changed while the label was hidden.
    Refresh();
}

void DictionaryText::OnDisable() {
    // Only the service still registered can be the one subscribed on; a stopped game left none.
    auto* events = GameEntry::Event();
    engine::EventHandler handler(this, &DictionaryText::OnLanguageChange);
    if (events && events == subscribedOn_ && events->Check(LanguageChangeEventArgs::EventId(), handler))
        events->Unsubscribe(LanguageChangeEventArgs::EventId(), handler);
    subscribedOn_ = nullptr;
}

void DictionaryText::OnLanguageChange(engine::EventSender, LanguageChangeEventArgs&) {
    Refresh();
}

}  // namespace Varnok
