/*
 * Shows a paid amount beside a spinning-track coin that rises one unit and fades out at the end.
 * `OnInit` looks up the parts once and styles the label; each `OnShow` then sets the text,
 * restarts the coin animation and starts a new rise. When the rise completes it only fires a hide
 * event, and `OnHide` does the cleanup. Pause and speed changes act on the coin animation's time
 * scale, while the rise is a separate tween of fixed length. Missing child nodes are tolerated:
 * the steps that need them are skipped.
 */
#include "scene/EntityDroppedCoins.h"

#include <fmt/format.h>

#include "engine/anim/SkeletonRenderer.h"
#include "engine/anim/Tween.h"
#include "engine/world/Node.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldText.h"
#include "framework/GameEntry.h"
#include "framework/IntStringUtility.h"
#include "framework/events/SceneEvents.h"
#include "player/DataPlayer.h"
#include "player/UserData.h"

namespace Varnok {
namespace {

// Initialising this flag is what registers the class; the value itself carries nothing.
bool EntityDroppedCoinsRegistered = RegisterEntityLogic<EntityDroppedCoins>();

// The art guide's floating coins: size 38, white on an ink stroke of 22% repeated 2 px lower.
constexpr float kTextSize = 38;

}  // namespace

void EntityDroppedCoins::OnInit(const std::any& userData) {
    EntityLogicEx::OnInit(userData);
    (void)EntityDroppedCoinsRegistered;
    std::vector<engine::SkeletonRenderer*> skeletons;
    GetNode().GetInChildren(skeletons, true);
    coinAnimation = skeletons.empty() ? nullptr : skeletons.front();
    coin = GetNode().Find("coin");
    engine::Node* text = coin ? coin->Find("nember_text") : nullptr;
    if (text) {
        nember_text = text->Get<engine::WorldText>();
        // Scene files carry no text, so the label makes its own.
        if (!nember_text) nember_text = &text->Add<engine::WorldText>();
        // `style` is a copy, so the changes reach the label only through `SetStyle`.
        engine::TextStyle style = nember_text->Style();
        style.size = kTextSize;
        style.alignH = engine::TextAlignH::Left;
        style.color = engine::Color::Hex(0xFFFFFF);
        nember_text->SetStyle(style);
        nember_text->SetBox({260, 60});
        // 38 * 0.22 gives a stroke of about 8.4.
        nember_text->look.outline = kTextSize * 0.22f;
        nember_text->look.shadowOffset = {0, -2};
        nember_text->order = 20;
    }
    engine::Node* icon = coin ? coin->Find("coin_icon") : nullptr;
    coin_icon = icon ? icon->Get<engine::SpriteRenderer>() : nullptr;
    dataPlayer = Player();
}

// Prefers the player found in `OnInit`, looks again if there was none then, and falls back to
// normal speed, 1, without a player.
float EntityDroppedCoins::SpeedMultiplier() const {
    DataPlayer* player = dataPlayer ? dataPlayer : Player();
    return player ? float(player->userData().speedUpValueByAdBooster) : 1.0f;
}

void EntityDroppedCoins::SetTextAlpha(float alpha) {
    if (nember_text) nember_text->alpha = alpha;
}

void EntityDroppedCoins::OnShow(const std::any& userData) {
    EntityLogicEx::OnShow(userData);
    // A missing record or one of another class both give null here; the showing then stops before
    // the text, the animation and the rise, and no hide event follows.
    EneityDataDroppedCoins = dynamic_cast<Varnok::EneityDataDroppedCoins*>(m_EntityData);
    if (!EneityDataDroppedCoins) {
        engine::Log::Error("EneityDataDroppedCoins is nil");
        return;
    }
    hide = false;
    if (nember_text) {
        // The font is asked for at each showing, so a source set after `OnInit` still takes
        // effect.
        if (fontSource_) nember_text->SetFont(fontSource_());
        nember_text->SetText(fmt::format("+{0}", IntStringUtility::BigIntegerToString(EneityDataDroppedCoins->Number)));
        SetTextAlpha(1);
    }
    if (coinAnimation) {
        coinAnimation->State().SetAnimation(0, "jinbi", false, 0);
        // A label shown while `IsPause` is set starts with its coin frozen until `Resume`.
        coinAnimation->State().SetTimeScale(IsPause ? 0 : SpeedMultiplier());
    }
    if (!coin) return;
    engine::Vec3 start{0, 1, 0};
    coin->SetPosition(start);
    engine::TweenManager* tweens = Tweens();
    if (!tweens) return;
    // Ends a rise still running on this coin, which would otherwise move it against the new one.
    tweens->Kill(*coin);
    engine::Node* rising = coin;
    engine::Tween& rise = tweens->LocalMove(*coin, {start.x, 2, start.z}, kRiseSeconds);
    rise.SetEase(engine::Ease::OutCirc);
    // The amount fades in the last part of the rise, as the coin does.
    rise.OnUpdate(Guard([this, rising] {
        // `y` is the height gained, from 0 to 1. Up to 0.9 the amount is opaque; at 0.95 alpha is
        // 1 - 0.05 / 0.1 = 0.5, and at 1 it is 0. OutCirc climbs fast at first, so 0.9 is reached
        // after roughly 1.1 of the 2 seconds.
        float y = rising->Position().y - 1;
        SetTextAlpha(y < 0.9f ? 1.0f : std::max(0.0f, 1 - (y - 0.9f) / 0.1f));
    }));
    rise.OnComplete(Guard([this] {
        if (engine::EventService* events = Services().events) events->Fire(this, HideEntityEventArgs::Create(Id()));
    }));
}

void EntityDroppedCoins::OnHide(bool isShutdown, const std::any& userData) {
    if (coin)
        if (engine::TweenManager* tweens = Tweens()) tweens->Kill(*coin);
    EntityLogicEx::OnHide(isShutdown, userData);
    // The base call has just returned the record to its pool, where another label may take it, so
    // the pointer must not outlive it.
    EneityDataDroppedCoins = nullptr;
    hide = true;
}

void EntityDroppedCoins::Pause() {
    IsPause = true;
    if (coinAnimation) coinAnimation->State().SetTimeScale(0);
}

// Reads the multiplier afresh instead of restoring a saved one, so a speed change made during the
// pause counts.
void EntityDroppedCoins::Resume() {
    IsPause = false;
    if (coinAnimation) coinAnimation->State().SetTimeScale(SpeedMultiplier());
}

void EntityDroppedCoins::SpeedUp() {
    if (coinAnimation) coinAnimation->State().SetTimeScale(SpeedMultiplier());
}

}  // namespace Varnok
