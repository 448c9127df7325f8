#pragma once
// The ad-booster offers on the main screen: one button per booster kind that pops up when an
// offer is made, runs the answer window or the buff countdown, and leaves when the offer ends.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/services/Events.h"
#include "engine/services/ReferencePool.h"
#include "framework/forms/HostedWidget.h"
#include "player/shop/AdBooster.h"

namespace engine {
class Animator;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace Varnok {

class DataPlayer;
class UIAdBoosterChunk;
struct ActivityAdBoosterCreateEventArgs;
struct ActivityAdBoosterHandleEventArgs;
struct LanguageChangeEventArgs;

/// One kind's button: its offer, its look, the answer-window slider and the buff countdown.
class UIAdBoosterBtn : public engine::Component {
public:
    /// The open and close clips of every booster button, 0.3 and 0.25 s.
    static constexpr float kOpenSeconds = 0.3f, kCloseSeconds = 0.25f;

    void OnInit(UIAdBoosterChunk& chunk);
    void SetData(AdBooster* adBooster);
    void SetTitle();
    void UpdateSlider();
    void RefreshCountTime();
    void Refresh();
    void CloseAdBooster();
    void CloseEnd();
    void OnClick();

    AdBooster* Offer() const { return adBooster_.Get(); }
    bool Interactable() const { return interactable_; }

private:
    void SetInteractable(bool interactable);

    UIAdBoosterChunk* chunk_ = nullptr;
    engine::Ref<AdBooster> adBooster_;
    std::string titleText_;  // the reward count of a gold offer
    std::string titleKey_;   // the other kinds' title
    engine::ui::Button* button_ = nullptr;
    engine::ui::Image* background_ = nullptr;
    engine::ui::Image* icon_ = nullptr;
    // The answer window as a bar whose fill shrinks; a fill amount redraws without a new layout.
    engine::Node* slider_ = nullptr;
    engine::ui::Image* sliderFill_ = nullptr;
    engine::ui::Text* title_ = nullptr;
    engine::ui::Text* time_ = nullptr;
    engine::Animator* animator_ = nullptr;
    bool interactable_ = true;
};

/// The strip of booster buttons. The main screen calls its hooks and its per-second update; each
/// second it also runs the booster rules' scan, so offers arrive only while the stage is shown.
class UIAdBoosterChunk : public HostedWidget {
public:
    static constexpr const char* kTemplateName = "UIAdBoosterBtn";
    static constexpr EnumAdBooster kKinds[] = {EnumAdBooster::VIP_Gold, EnumAdBooster::Wood, EnumAdBooster::Material,
                                               EnumAdBooster::SpeedUp, EnumAdBooster::FlashOrder};

    void OnInit() override;
    void OnOpen() override;
    void UpdateSeconds() override;
    void OnClose() override;
    void TryRemoveAdBooster(UIAdBoosterBtn& button);

    UIAdBoosterBtn* Button(EnumAdBooster kind) const;
    const std::vector<UIAdBoosterBtn*>& Shown() const { return activeAdBoosterBtns_; }
    DataPlayer* Player() const { return player_; }

    void OnAdBoosterCreate(engine::EventSender, ActivityAdBoosterCreateEventArgs& e);
    void OnAdBoosterHandle(engine::EventSender, ActivityAdBoosterHandleEventArgs& e);
    void OnLanguageChange(engine::EventSender, LanguageChangeEventArgs& e);

private:
    DataPlayer* player_ = nullptr;
    std::map<EnumAdBooster, UIAdBoosterBtn*> dicAdBoosterBtn_;
    std::vector<UIAdBoosterBtn*> activeAdBoosterBtns_;
    engine::Pooled<engine::EventSubscriptions> subscriptions_;
};

}  // namespace Varnok
