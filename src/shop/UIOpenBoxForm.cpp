/*
 * Plays the opening of drawn boxes as a chain of skeleton animations and timers, then shows the
 * merged winnings. OnInit builds the skeletons and one reusable card; OnOpen resolves the boxes,
 * builds the hidden summary and resets the counters. A tap queues one "card" animation on Mg per
 * entry of drawOrder_, whose start and complete events drive OnCardStart and OnCardComplete. The
 * last completion or the skip button leads to ShowSummary, which runs once per opening. OnClose
 * detaches the listeners and stops the pending fade and timer, so a later open starts from rest.
 */
#include "shop/UIOpenBoxForm.h"

#include <stdexcept>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "framework/GameEntry.h"
#include "framework/events/ScreenEvents.h"
#include "framework/forms/FormArguments.h"
#include "player/DataPlayer.h"
#include "screenkit/FormSamples.h"
#include "screenkit/ScreenServices.h"
#include "services/ItemResourceData.h"
#include "shop/ShopCardKit.h"
#include "shop/ShopScreenRules.h"
#include "shop/UIBurstParticles.h"

namespace Varnok {

namespace {

const bool kUIOpenBoxFormRegistered = engine::FormClasses::Register<UIOpenBoxForm>("UIOpenBoxForm");

// The tour opens a golden crate of five cards, one of them a random manager.
const bool kUIOpenBoxFormSample = FormSamples::Register(
    125,
    [](LevelControl*) {
        auto boxes = std::make_shared<std::vector<BoxReward>>();
        BoxReward box;
        box.boxId = 2;
        box.boxCards = {BoxCard{{1, 3}, 0, 0, engine::BigInt(150)}, BoxCard{{5, 1}, 0, 0, engine::BigInt(45)},
                        BoxCard{{4, 1}, 3, 1, engine::BigInt(2)}, BoxCard{{1, 2}, 0, 0, engine::BigInt(12)},
                        BoxCard{{1, 3}, 0, 0, engine::BigInt(120)}};
        boxes->push_back(box);
        // std::any_cast matches the exact type, so the pointer is converted to one to a const
        // vector here; without that BoxesOf would miss it and fall back to the player's last draw.
        return std::any(std::shared_ptr<const std::vector<BoxReward>>(boxes));
    },
    0.6f);

// Farther left than half the widest canvas, so that a waiting part stays out of sight.
constexpr float kAway = -20000;
// The shared height of the three opening parts; Place changes just their x between kAway and 0.
constexpr float kStageY = -363;
constexpr float kBoxIconScale = 2.3f;
// A dealt card grows from 0.3 to 1.2 of its size within a quarter of a second.
constexpr float kCardPopFrom = 0.3f;
constexpr float kCardPopTo = 1.2f;
constexpr float kCardPopSeconds = 0.25f;

// Tries three sources in turn: a shared list passed directly, the list inside a UIOpenBoxParam,
// then the player's last draw. The result may be null, which OnOpen checks.
std::shared_ptr<const std::vector<BoxReward>> BoxesOf(const std::any& userData) {
    if (const auto* shared = std::any_cast<std::shared_ptr<const std::vector<BoxReward>>>(&userData)) return *shared;
    if (const UIOpenBoxParam* param = ScreenForm::Argument<UIOpenBoxParam>(userData)) return param->BoxRewards;
    const DataPlayer* player = ShopCardKit::Player();
    return player ? player->LastBoxDraw() : nullptr;
}

}  // namespace

void UIOpenBoxForm::OnInit(const std::any& userData) {
    ScreenForm::OnInit(userData);
    const ScreenServices& services = ScreenServices::Get();
    const char* files[] = {"openbox_bg", "openbox_mg", "openbox_fg", "openbox_default"};
    for (int i = 0; i < 4; ++i) {
        engine::Node* node = Find(kSkeletons[i]);
        auto data = services.skeleton ? services.skeleton(files[i]) : nullptr;
        // A missing node or skeleton file leaves the slot in skeletons_ null, which is why later
        // uses test it first.
        if (!node || !data) continue;
        // Copies the sprite function and the atlas name, as the lookup goes to the renderer and
        // must not refer to locals of this loop. With atlas "a" it asks for "a/b" to get "b";
        // without an atlas it asks for "b".
        auto lookup = [sprite = services.sprite, atlas = data->atlas](std::string_view name) -> const engine::Sprite* {
            if (!sprite) return nullptr;
            return atlas.empty() ? sprite(name) : sprite(atlas + "/" + std::string(name));
        };
        skeletons_[i] = &node->Add<engine::SkeletonRenderer>(data, lookup);
        node->Add<engine::ui::SkeletonGraphic>();
    }
    if (engine::Node* sparks = Find("sparks")) {
        auto& burst = sparks->Add<UIBurstParticles>();
        burst.sprite = services.sprite ? services.sprite("Shop/openbox_spark") : nullptr;
    }
    SetActive("DrawCardsPage", false);
    SetActive("ShowCardsPage", false);
    engine::Node* parent = Find("cardparent");
    engine::Node* card = Find("boxCard");
    if (parent && card) {
        // One clone of the boxCard template serves the whole deal; OnCardStart refills it for each
        // card. BuildSummary clones the same template for the summary.
        engine::Node& copy = parent->AddChild(card->Clone());
        copy.SetActive(false);
        if (auto* rect = copy.Get<engine::ui::RectTransform>()) rect->SetAnchoredPosition({0, 112});
        animCard_ = std::make_unique<UIBoxCard>(copy);
        animCard_->Init();
    }
}

void UIOpenBoxForm::Place(Part part, float x, float y) {
    if (engine::Node* node = Find(kSkeletons[part]))
        if (auto* rect = node->Get<engine::ui::RectTransform>()) rect->SetAnchoredPosition({x, y});
}

void UIOpenBoxForm::OnOpen(const std::any& userData) {
    ScreenForm::OnOpen(userData);
    SetTextKey("textJump", "textJump");
    SetTextKey("title", "missionItem_rewardArea_reward");
    SetTextKey("textConfirm", "Confirm");
    OnClick("btnBeginDrawCards", [this] { OnBeginClick(); });
    OnClick("btnJumpDrawCards", [this] { OnSkipClick(); });
    OnClick("btnConfirm", [this] { OnConfirmClick(); });

    boxes_ = BoxesOf(userData);
    // Past this point the list is dereferenced and front() is read, so a null or empty draw cannot
    // go on.
    if (!boxes_ || boxes_->empty()) throw std::runtime_error("xx");

    // The first box alone picks the crate's picture here and its skin below, however many boxes
    // are opened together.
    const ItemResourceData box = ShopCardKit::Reward(int(EnumItemType::Box), boxes_->front().boxId, engine::BigInt(1));
    SetSprite("anim", box.Atlas, box.Icon);
    if (engine::Node* anim = Find("anim")) {
        if (auto* image = anim->Get<engine::ui::Image>()) image->SetNativeSize();
        anim->SetScale(kBoxIconScale);
    }
    BuildSummary();

    // Resets both visibility and alpha, because a finished fade leaves DrawCardsPage inactive at
    // alpha 0 and ShowCardsPage active at alpha 1.
    auto page = [this](const char* name, bool shown, float alpha) {
        engine::Node* node = Find(name);
        if (!node) return;
        node->SetActive(shown);
        if (auto* group = node->Get<engine::ui::CanvasGroup>()) group->alpha = alpha;
    };
    page("DrawCardsPage", true, 1);
    page("ShowCardsPage", false, 0);
    if (engine::Node* root = Find("skeletonRoot"))
        if (auto* rect = root->Get<engine::ui::RectTransform>()) rect->SetAnchoredPosition({0, 0});

    engine::Ref<UIOpenBoxForm> self(this);
    for (int i = 0; i < 4; ++i) {
        if (engine::Node* node = Find(kSkeletons[i])) node->SetActive(true);
        if (!skeletons_[i]) continue;
        // Drops callbacks of an earlier opening before the new ones are set below.
        skeletons_[i]->State().listeners = {};
    }
    if (auto* fallback = Skeleton(Default))
        fallback->State().listeners.complete = [self](engine::TrackEntry& entry) {
            if (self && entry.Name() == "down") PlaySound(EnumSound::effect_getbox);
        };
    if (auto* mg = Skeleton(Mg)) {
        // Mg also has to tell the form when a card begins, so start and complete are both bound;
        // the name test keeps other animations from counting as cards.
        mg->State().listeners.start = [self](engine::TrackEntry& entry) {
            if (self && entry.Name() == "card") self->OnCardStart();
        };
        mg->State().listeners.complete = [self](engine::TrackEntry& entry) {
            if (self && entry.Name() == "card") self->OnCardComplete();
        };
    }
    // The three opening parts are active but parked out of sight until OnBeginClick moves them in;
    // until then the default skeleton plays the drop and the idle loop.
    Place(Mg, kAway, kStageY);
    Place(Fg, kAway, kStageY);
    Place(Bg, kAway, kStageY);

    const auto& entries = ShopCardKit::Shop() ? ShopCardKit::Shop()->GetRandomBoxRatioDatas(boxes_->front().boxId)
                                              : std::vector<const RandomBoxRatioData*>{};
    // The first ratio row of the box names the skin; without a shop or rows it is "default".
    const std::string skin = entries.empty() ? std::string("default") : entries.front()->Skeleton();
    for (engine::SkeletonRenderer* skeleton : skeletons_) {
        if (!skeleton) continue;
        skeleton->State().ClearTracks();
        // A missing skin is logged and the opening goes on. The setup pose follows the skin
        // change, so no pose from an earlier run stays on the skeleton.
        if (!skeleton->GetSkeleton().SetSkin(skin)) engine::Log::Error("box skin {} is missing", skin);
        skeleton->GetSkeleton().SetToSetupPose();
    }
    if (auto* fallback = Skeleton(Default)) {
        fallback->State().SetAnimation(0, "down", false);
        fallback->State().AddAnimation(0, "idle1", true, 0);
    }
    if (auto* fg = Skeleton(Fg)) fg->State().SetAnimation(0, "down", false);

    // The length of drawOrder_ fixes how many "card" animations are queued and how many
    // completions are awaited, so both counters restart together with it.
    drawOrder_ = ShopScreenRules::DrawOrder(*boxes_);
    isStart_ = true;
    summaryShown_ = false;
    revealIndex_ = 0;
    cardsDone_ = 0;
}

// Rebuilds the summary for the current boxes while its page is still hidden, so that ShowSummary
// has nothing left to do but fade it in.
void UIOpenBoxForm::BuildSummary() {
    summary_ = ShopScreenRules::MergeSummary(*boxes_);
    // The card wrappers go before the nodes they were built on are destroyed below.
    summaryCards_.clear();
    engine::Node* root = Find("cardsRoot");
    engine::Node* card = Find("boxCard");
    if (!root || !card) return;
    // From the back: outside an update a destroyed child leaves the list at once.
    for (std::size_t c = root->ChildCount(); c > 0; --c) root->Child(c - 1).Destroy();
    for (const BoxCard& merged : summary_) {
        engine::Node& copy = root->AddChild(card->Clone());
        copy.SetActive(true);
        auto& shown = *summaryCards_.emplace_back(std::make_unique<UIBoxCard>(copy));
        shown.Init();
        shown.SetData(merged);
    }
    engine::ui::RebuildLayout(*root);
}

void UIOpenBoxForm::OnBeginClick() {
    // Accepts one tap per opening; a second would restart the tracks and queue the cards twice.
    if (!isStart_) return;
    isStart_ = false;
    PlaySound(EnumSound::effect_fishing_2);
    SetActive("skeletonDefalut", false);
    SetActive("tapHint", false);
    Place(Fg, 0, kStageY);
    Place(Bg, 0, kStageY);
    const int count = int(drawOrder_.size());
    engine::SkeletonRenderer* fg = Skeleton(Fg);
    engine::SkeletonRenderer* bg = Skeleton(Bg);
    if (fg && bg) {
        fg->State().SetAnimation(1, "open_shang_1", false);
        bg->State().SetAnimation(1, "open_xia_1", false);
        // The first card's animation was set above, so the loop starts at 1. Five cards give one
        // "open_shang_1", four "open_shang_2" and then the idle, with Bg running the matching
        // sequence.
        for (int i = 1; i < count; ++i) {
            fg->State().AddAnimation(1, "open_shang_2", false, 0);
            bg->State().AddAnimation(1, "open_xia_2", false, 0);
        }
        fg->State().AddAnimation(1, "idle1", false, 0);
        bg->State().AddAnimation(1, "idle2", false, 0);
    }
    Place(Mg, 0, kStageY);
    // Starts the first card at once; the remaining ones are queued by cardTimer_ below.
    if (engine::SkeletonRenderer* mg = Skeleton(Mg)) mg->State().SetAnimation(0, "card", false);
    Burst(24);

    engine::TweenManager* tweens = Services().tweens;
    if (!tweens) return;
    engine::Ref<UIOpenBoxForm> self(this);
    // ShowSummary kills this timer, so a skip within the first 1.5 seconds leaves the other cards
    // unqueued. Otherwise five drawn cards add four more "card" entries here, making five
    // completions in total.
    cardTimer_ = &tweens->DelayedCall(
        1.5f,
        [self, count] {
            if (!self) return;
            if (engine::SkeletonRenderer* mg = self->Skeleton(Mg))
                for (int i = 1; i < count; ++i) mg->State().AddAnimation(0, "card", false, 0);
        },
        this);
    tweens->DelayedCall(
        1.0f,
        [self] {
            engine::Node* root = self ? self->Find("skeletonRoot") : nullptr;
            auto* rect = root ? root->Get<engine::ui::RectTransform>() : nullptr;
            if (!rect) return;
            // Moves the stage from the y of 0 set in OnOpen to -100, keeping its x. OutBack
            // overshoots the target slightly before settling.
            Services()
                .tweens
                ->To<float>([rect] { return rect->AnchoredPosition().y; },
                            [rect](float y) {
                                rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
                            },
                            -100, 0.5f, rect)
                .SetEase(engine::Ease::OutBack);
        },
        this);
}

void UIOpenBoxForm::OnCardStart() {
    // Guards the index: a start beyond the last drawn card is ignored.
    if (revealIndex_ >= int(drawOrder_.size())) return;
    const BoxCard card = drawOrder_[std::size_t(revealIndex_)];
    ++revealIndex_;
    if (animCard_) animCard_->SetData(card);
    engine::TweenManager* tweens = Services().tweens;
    engine::Ref<UIOpenBoxForm> self(this);
    // The first number of a reward is its item type; a random manager gets its own sound.
    const EnumSound sound =
        card.reward[0] == int(EnumItemType::RandomManager) ? EnumSound::effect_meow : EnumSound::effect_getitem;
    // Looks the card up again at each call, since the form may be gone by the time a delayed call
    // runs.
    auto show = [self](bool shown) {
        engine::Node* node = self && self->animCard_ ? self->animCard_->Root() : nullptr;
        if (node) node->SetActive(shown);
    };
    if (!tweens) return;
    tweens->DelayedCall(
        0.3f,
        [self, show, sound] {
            if (!self) return;
            show(true);
            self->PopCard();
            PlaySound(sound);
            self->Burst(10);
        },
        this);
    tweens->DelayedCall(
        0.9f, [show] { show(false); }, this);
}

// The drawn card springs out of the card's back, a little larger than in the summary.
void UIOpenBoxForm::PopCard() {
    engine::Node* node = animCard_ ? animCard_->Root() : nullptr;
    engine::TweenManager* tweens = Services().tweens;
    if (!node || !tweens) return;
    // Stops a pop still running on this node, as two tweens would fight over its scale.
    tweens->Kill(*node);
    node->SetScale(kCardPopFrom);
    engine::Ref<engine::Node> card(node);
    // The tween holds a Ref to the node instead of a bare pointer; once the node is gone the
    // getter returns the end value and the setter does nothing.
    tweens
        ->To<float>([card] { return card ? card->Scale().x : kCardPopTo; },
                    [card](float v) {
                        if (card) card->SetScale(v);
                    },
                    kCardPopTo, kCardPopSeconds, node)
        .SetEase(engine::Ease::OutBack);
}

// Counts finished "card" animations and waits for the last. With five cards the first four calls
// return early and the fifth opens the summary, then hides the crate parts. After a skip it may
// still run, and summaryShown_ then keeps the summary from starting again.
void UIOpenBoxForm::OnCardComplete() {
    ++cardsDone_;
    if (cardsDone_ < int(drawOrder_.size())) return;
    ShowSummary();
    for (Part part : {Bg, Fg, Mg}) SetActive(kSkeletons[part], false);
}

void UIOpenBoxForm::OnSkipClick() {
    PlayButtonSound();
    ShowSummary();
}

void UIOpenBoxForm::ShowSummary() {
    // Comes before the shown test, so a timer still waiting is stopped whichever way the summary
    // was reached.
    if (cardTimer_) cardTimer_->Kill();
    if (summaryShown_) return;
    summaryShown_ = true;
    PlaySound(EnumSound::effect_rewardresult);
    engine::Node* draw = Find("DrawCardsPage");
    engine::Node* show = Find("ShowCardsPage");
    if (!draw || !show) return;
    auto* drawGroup = draw->Get<engine::ui::CanvasGroup>();
    auto* showGroup = show->Get<engine::ui::CanvasGroup>();
    show->SetActive(true);
    if (showGroup) showGroup->alpha = 0;
    engine::TweenManager* tweens = Services().tweens;
    if (!tweens || !drawGroup || !showGroup) return;
    // The tween's current value lives on the heap, shared by getter and setter, because both
    // outlast this call. One number drives both pages: at 0.25 the draw page has alpha 0.25 and
    // the summary 0.75.
    auto value = std::make_shared<float>(1.0f);
    engine::Ref<engine::Node> drawRef(draw);
    summaryFade_ = &tweens
                        ->To<float>([value] { return *value; },
                                    [value, drawGroup, showGroup](float v) {
                                        *value = v;
                                        drawGroup->alpha = v;
                                        showGroup->alpha = 1 - v;
                                    },
                                    0.0f, 1.0f, this)
                        .OnComplete([drawRef] {
                            // The draw page stays active until the fade ends; hiding it earlier
                            // would cut the fade short.
                            if (drawRef) drawRef->SetActive(false);
                        });
}

void UIOpenBoxForm::Burst(int count) {
    if (auto* sparks = Find<UIBurstParticles>("sparks")) sparks->Burst(count);
}

void UIOpenBoxForm::OnConfirmClick() {
    PlayButtonSound();
    Close();
}

void UIOpenBoxForm::OnClose(bool isShutdown, const std::any& userData) {
    ScreenForm::OnClose(isShutdown, userData);
    // The fade's setter holds bare pointers to the two canvas groups, so it must not run on after
    // the form has closed.
    if (summaryFade_) summaryFade_->Kill();
    if (cardTimer_) cardTimer_->Kill();
    for (int i = 0; i < 4; ++i) {
        // Without listeners, a track still playing can no longer deal cards or open the summary on
        // a closed form.
        if (skeletons_[i]) skeletons_[i]->State().listeners = {};
        SetActive(kSkeletons[i], false);
    }
    Place(Fg, kAway, kStageY);
    Place(Bg, kAway, kStageY);
    // Sent last, once the crate has been stopped and put away.
    if (engine::EventService* events = GameEntry::Event()) events->Fire(this, ShowPopUIEventArgs::Create());
}

}  // namespace Varnok
