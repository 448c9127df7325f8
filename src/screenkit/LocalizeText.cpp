/*
 * Finds its label once in Awake and refills it on each enable, so a language switched while hidden
 * shows at the next activation.
 */
#include "screenkit/LocalizeText.h"

#include "engine/ui/Text.h"
#include "engine/world/Node.h"
#include "framework/LocalizationText.h"
#include "screenkit/ScreenServices.h"

namespace Varnok {

void LocalizeText::Awake() {
    text_ = GetNode().Get<engine::ui::Text>();
}

void LocalizeText::OnEnable() {
    if (!text_) return;
    text_->SetText(ScreenText::Get(dictionaryKey));
    LocalizationText::UpdateTree(GetNode(), ScreenText::Current());
}

}  // namespace Varnok
