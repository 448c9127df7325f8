/*
 * Polls the ad provider and mirrors its card onto nodes found by name in the layout. Start looks
 * the nodes up once, then Refresh runs there and on every Update, so showing, animating and hiding
 * all follow the provider's state, with no notification from it. Each node is checked before use,
 * so a layout lacking one loses just that effect.
 */
#include "app/AdCardScreen.h"

#include <cmath>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/NameIndex.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Node.h"
#include "services/LocalAdProvider.h"

namespace Varnok {

void AdCardScreen::Start() {
    auto* index = GetNode().Get<engine::ui::NameIndex>();
    if (!index) return;
    card_ = index->Find("card");
    picture_ = index->Find("picture");
    countdown_ = index->Find<engine::ui::Text>("countdown_tmp");
    fill_ = index->Find("time_fill");
    // The handler holds its own share of the provider, so a click does not depend on this
    // component still existing.
    if (auto* close = index->Find<engine::ui::Button>("close_btn"))
        close->onClick.Add([ads = ads_] { ads->CloseEarly(); });
    Refresh();
}

void AdCardScreen::Update(float) {
    Refresh();
}

void AdCardScreen::Refresh() {
    AdCard card = ads_->Card();
    if (engine::Node* root = card_.Get()) root->SetActive(card.showing);
    if (!card.showing) return;
    // The cat bobs on a slow beat and the bar runs down with the seconds left.
    if (engine::Node* picture = picture_.Get()) {
        // At 4 radians a second one bob takes about 1.6 seconds; width and height move oppositely,
        // 1.03 against 0.97 at the peak.
        float beat = std::sin(card.elapsed * 4.0f);
        picture->SetScale(engine::Vec2{1.0f + 0.03f * beat, 1.0f - 0.03f * beat});
    }
    if (engine::ui::Text* countdown = countdown_.Get()) {
        // Rounded up, so 4.2 seconds left reads 5 and 0 appears only once the time is used up.
        int seconds = int(std::ceil(card.secondsLeft));
        std::string text = std::to_string(seconds);
        if (countdown->GetText() != text) countdown->SetText(text);
    }
    if (engine::Node* fill = fill_.Get())
        if (auto* rect = fill->Get<engine::ui::RectTransform>()) {
            // The right anchor is the share left: 3 of 15 seconds gives 0.2. A zero duration gives
            // an empty bar instead of a division by zero.
            float share = card.duration > 0 ? card.secondsLeft / card.duration : 0;
            rect->SetAnchors(rect->AnchorMin(), engine::Vec2{share, rect->AnchorMax().y});
        }
}

}  // namespace Varnok
