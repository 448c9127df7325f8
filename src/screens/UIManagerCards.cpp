/*
 * Draws manager cards as two nested list items: a row turns a list of card ids into one card item
 * each, and a card looks up its saved state and its table row by id and paints itself from the
 * two. The look is worked out afresh on each refresh, so most event handlers only ask for a
 * redraw. Showing a card must come before refreshing it, because showing sets the id and the table
 * row that the drawing reads. Items are reused, so hiding takes the button listeners off, and each
 * look shows or hides the parts that the other looks use.
 */
#include "screens/UIManagerCards.h"

#include <algorithm>

#include "config/ManagerData.h"
#include "config/ProductionData.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/FindData.h"
#include "framework/GameEntry.h"
#include "framework/events/CurrencyEvents.h"
#include "framework/events/SceneEvents.h"
#include "framework/events/ScreenEvents.h"
#include "framework/forms/FormArguments.h"
#include "framework/forms/GuiForm.h"
#include "framework/forms/UIExtension.h"
#include "player/DataPlayer.h"
#include "player/ManagerCardTool.h"
#include "player/PlayerServices.h"
#include "player/UserData.h"
#include "screenkit/ScreenServices.h"
#include "screenkit/WidgetHelpers.h"
#include "services/SoundExtension.h"

namespace Varnok {

namespace {

// Both constants exist only for the registration that runs while the program's static objects are
// built.
const bool kRow = RegisterItemLogic<UIItemXXXManagerCards>();
const bool kCard = RegisterItemLogic<UIManagerCardItem>();

using WidgetHelpers::SetShown;
using WidgetHelpers::SetText;

constexpr int kTopLevelNeed = 9999;          // the needCard of a card at its highest level
constexpr float kCoinLineWidth = 172.1088f;  // the skill line beside the coin icon

// The card is looked up again at each use instead of being kept in the item. Callers must test for
// null, which is the result while there is no player data.
ManagerCardInfo* Card(int id) {
    DataPlayer* player = FindData<DataPlayer>();
    return player ? player->userData().dicManagerCards.Get(id) : nullptr;
}

// The search goes on behind the inserted text, so a replacement that contains the pattern is not
// replaced again. The pattern must not be empty: it would match at every position and the loop
// would not end.
std::string Replace(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// A missing node or rectangle gives 0, the same value as a row that has no size yet, and LineWidth
// falls back on the card's own width for both.
float Width(const engine::Node* node) {
    const auto* rect = node ? node->Get<engine::ui::RectTransform>() : nullptr;
    return rect ? rect->Size().x : 0;
}

// The width goes to the rectangle and, where there is one, to the layout element as well, so that
// the two agree when the row's layout is rebuilt. The height is kept.
void SetWidth(engine::ui::Text* text, float width) {
    if (!text) return;
    if (auto* rect = text->GetNode().Get<engine::ui::RectTransform>()) rect->SetSizeDelta({width, rect->SizeDelta().y});
    if (auto* element = text->GetNode().Get<engine::ui::LayoutElement>()) element->preferredSize.x = width;
}

}  // namespace

std::pair<std::string, std::string> ManagerCardLooks::CardFrames(int grade) {
    switch (grade) {
        case 3:
            return {"icon_gongpai_cheng", "icon_gongpai_qiancheng"};
        case 2:
            return {"icon_gongpai_zi", "icon_gongpai_qianzi"};
        case 1:
            return {"icon_gongpai_lan", "icon_gongpai_qianlan"};
        default:
            return {};
    }
}

std::pair<std::string, std::string> ManagerCardLooks::GreyFrames() {
    return {"icon_gongpai_hui", "icon_gongpai_qianhui"};
}

std::string ManagerCardLooks::CardPack(int grade) {
    switch (grade) {
        case 3:
            return "icon_kaixiang_chengka";
        case 2:
            return "icon_kaixiang_zika";
        // Grade 1 and unknown grades share this pack, so the name is never empty, unlike the names
        // from CardFrames.
        default:
            return "icon_kaixiang_lanka";
    }
}

// ---- The row ----

void UIItemXXXManagerCards::OnInit(const std::any& userData) {
    ItemLogicEx::OnInit(userData);
    // The designed height has to be read here, before the first show: OnShow writes 0 into the
    // same field for a row without cards, and a reused row that read it later would stay flat.
    if (const auto* element = GetNode().Get<engine::ui::LayoutElement>()) rowHeight_ = element->preferredSize.y;
}

void UIItemXXXManagerCards::OnShow(const std::any& userData) {
    ItemLogicEx::OnShow(userData);
    // The pointer form of any_cast gives null for another type instead of throwing, so both
    // accepted arguments can be tried in turn. A bare id list is later wrapped with grey drawing
    // switched on.
    const auto* param = std::any_cast<UIItemXXXManagerCardsParam>(&userData);
    const auto* ids = std::any_cast<std::vector<int>>(&userData);  // the sections hand their id lists
    hasParam_ = param || ids;
    // A row without cards (the section's storage tip) takes no room of its own.
    if (auto* element = GetNode().Get<engine::ui::LayoutElement>())
        element->preferredSize.y = hasParam_ ? rowHeight_ : 0;
    if (!hasParam_) {
        // The storage-tip row of a section is shown without cards, and with nothing at all.
        if (userData.has_value()) engine::Log::Error("UIItemXXXManagerCardsParam userData is nil");
        return;
    }
    param_ = param ? *param : UIItemXXXManagerCardsParam::Create(*ids, true);
    // One item is asked for per id, in list order. Each is put in place by its own callback, which
    // is why the layout is rebuilt per card and not once after the loop.
    for (int cardId : param_.Ids) {
        ShowItem<UIManagerCardItem>(
            EnumItem::UIManagerCardItem,
            [this](Item& item) {
                // A row without a "cards" child holds the cards directly under its own node.
                engine::Node* cards = WidgetHelpers::FindNode(GetNode(), "cards");
                engine::Node& holder = cards ? *cards : GetNode();
                item.GetNode().SetParent(holder, false);
                item.GetNode().SetScale(1.0f);
                engine::ui::RebuildLayout(holder);
            },
            UIManagerCardItemParam::Create(cardId, param_.UIGray));
    }
}

void UIItemXXXManagerCards::OnHide(bool isShutdown, const std::any& userData) {
    ItemLogicEx::OnHide(isShutdown, userData);
    hasParam_ = false;
    param_ = {};
}

// ---- The card ----

UIManagerCardItem::Look UIManagerCardItem::LookOf(const ManagerCardInfo& card, int grade) {
    // For grade 3 the unlock state is not looked at. A grade 3 card at level 0 with one copy is
    // available and so ready to hire, while a grade 2 card with copies stays locked until its
    // state is `get`.
    const bool available =
        (card.unlock == ManagerCardUnLock::get && grade != 3) || (grade == 3 && (card.level > 0 || card.haveCard > 0));
    if (!available) return Look::Locked;
    return card.level != 0 ? Look::Hired : Look::ReadyToHire;
}

// Equality is enough: 10 of 10 copies with 500 of 500 fishCoin lights the dot. At the highest
// level the need is 9999, so a player with 20 copies gets no dot without a separate test.
bool UIManagerCardItem::HasRedDot(const ManagerCardInfo& card, int fishCoin) {
    return card.haveCard >= card.needCard && fishCoin >= card.needBiz;
}

std::string UIManagerCardItem::SkillText(const std::string& format, const ManagerCardInfo& card) {
    std::string text = format;
    // Only the first entry of the skill map feeds the text. For a card without skills "{1}" and
    // "{0}" stay in the line as they are. With power 5 and time 30, "+{1} / {0}{coin}" becomes "+5
    // / 30".
    const SkillInfo* first = card.skill.empty() ? nullptr : &card.skill.begin()->second;
    if (first) text = Replace(text, "{1}", first->skillPower.ToString());
    text = Replace(text, "{state}",
                   ScreenText::Get(card.autoState == AutoState::on ? "autoStateString_2" : "autoStateString_1"));
    if (first) text = Replace(text, "{0}", std::to_string(first->skillTime));
    return Replace(text, "{coin}", "");
}

std::string UIManagerCardItem::LockedText(const ManagerCardInfo& card, const ManagerCardData& row,
                                          const UserData& user) {
    const DRManagerCard& r = row.Row();
    if (card.unlock == ManagerCardUnLock::haveTarget) {
        switch (r.UnlockType) {
            case 1: {
                std::string place;
                // With UnlockValue 5 and stageId 3 the line names stage 5; from stageId 5 on it
                // uses the row's own description instead. A TargetId of -1 names the stage in
                // either case. A stage missing from the table leaves the place empty.
                if (r.TargetId == -1 || user.stageId < r.UnlockValue) {
                    const auto* stages = PlayerServices::Module<DataStageTable>();
                    const StageTableData* stage = stages ? stages->GetStageTableData(r.UnlockValue) : nullptr;
                    place = stage ? ScreenText::Get(stage->Row().Name) : std::string();
                } else {
                    place = Replace(ScreenText::Get(r.Desc), "_", " ");
                }
                return ScreenText::Format("managerCard_UnlockType_1", {place});
            }
            // Types 2 to 4 show a running count beside its target. They read the same three
            // counters that ManagerConutUpdate compares, so the line and the unlock check agree.
            case 2:
                return WidgetHelpers::Format("managerCard_UnlockType_2", user.allGetFish, r.UnlockValue);
            case 3:
                return WidgetHelpers::Format("managerCard_UnlockType_3", user.allProductOrderGoodsSubmittedNum,
                                             r.UnlockValue);
            case 4:
                return WidgetHelpers::Format("managerCard_UnlockType_4", user.totalProductNormalOrderCount,
                                             r.UnlockValue);
            default:
                return {};
        }
    }
    if (r.Grade == 3 || card.unlock == ManagerCardUnLock::unlock) return "???";
    return {};
}

std::string UIManagerCardItem::CardBarText(const ManagerCardInfo& card) {
    // This test must come first, or a card at its highest level would show something like a red 20
    // out of 9999.
    if (card.needCard == kTopLevelNeed) return ScreenText::Get("needCard_Tex");
    const std::string have = std::to_string(card.haveCard), need = std::to_string(card.needCard);
    // With 3 of 10 copies only the 3 is red; with 10 of 10 the plain "10/10" is returned.
    if (card.haveCard < card.needCard) return "<color=#E96045>" + have + "</color>/" + need;
    return have + "/" + need;
}

void UIManagerCardItem::OnInit(const std::any& userData) {
    ItemLogicEx::OnInit(userData);
    const engine::Node& root = GetNode();
    using WidgetHelpers::Find;
    using WidgetHelpers::FindNode;
    // The widgets are looked up once and kept for all later shows. Code that uses them tests for
    // null, so a layout that lacks one of them loses only that part of the card.
    managerCardBg_Img = Find<engine::ui::Image>(root, "managerCardBg_Img");
    managerBg_Img = Find<engine::ui::Image>(root, "managerBg_Img");
    manager_Img = Find<engine::ui::Image>(root, "manager_Img");
    levelOrUp_Img = Find<engine::ui::Image>(root, "levelOrUp_Img");
    manager_Btn = Find<engine::ui::Button>(root, "manager_Btn");
    unlock_Btn = Find<engine::ui::Button>(root, "unlock_Btn");
    managerName_Tex = Find<engine::ui::Text>(root, "managerName_Tex");
    level_Tex = Find<engine::ui::Text>(root, "level_Tex");
    needCard_Tex = Find<engine::ui::Text>(root, "needCard_Tex");
    unlock_Btn_text = Find<engine::ui::Text>(root, "unlock_Btn_text");
    UIItemManagerCard_Tex = Find<engine::ui::Text>(root, "UIItemManagerCard_Tex");
    needCard_Slider = Find<engine::ui::Slider>(root, "needCard_Slider");
    managerCardDown = FindNode(root, "managerCardDown");
    managerSkill_Down = FindNode(root, "managerSkill_Down");
    coin_Img = FindNode(root, "coin_Img");
    tip_Img = FindNode(root, "tip_Img");
    unlock_Img = FindNode(root, "unlock_Img");
}

void UIManagerCardItem::OnShow(const std::any& userData) {
    ItemLogicEx::OnShow(userData);
    const auto* param = std::any_cast<UIManagerCardItemParam>(&userData);
    hasParam_ = param != nullptr;
    if (!param) {
        engine::Log::Error("UIManagerCardItemParam userData is nil");
        return;
    }
    param_ = *param;
    id = param_.Id;
    SetName("managerCard_" + std::to_string(id));  // so that the card can be told from its neighbours
    const auto* cards = PlayerServices::Module<DataManagerCard>();
    // Without a table row the pointer stays null and RefreshUI returns before it draws anything.
    managerCardData = cards ? cards->GetManagerCardData(id) : nullptr;
    if (engine::ui::Button* button = manager_Btn.Get()) cardClick_ = button->onClick.Add([this] { OnBtnClick(); });
    ManagerCardInfo* card = Card(id);
    // The unlock check runs ahead of RefreshUI, so that a change it makes to the card's state is
    // already in the first drawing.
    if (card && managerCardData && card->unlock != ManagerCardUnLock::get)
        ManagerCardTool::ManagerUnlock(*card, *managerCardData);
    RefreshUI();
    Records().Subscribe(this, &UIManagerCardItem::OnManagerCardTips);
    Records().Subscribe(this, &UIManagerCardItem::OnManagerCardRefreshUI);
    Records().Subscribe(this, &UIManagerCardItem::ManagerAotuStateChanged);
    // Only these three cards follow the player's counters. ManagerConutUpdate picks the counter by
    // id and treats any id other than 12 and 13 as the third case, so a further id here needs its
    // own branch there.
    if (id == 12 || id == 13 || id == 14) Records().Subscribe(this, &UIManagerCardItem::ManagerConutUpdate);
    RefreshText();
}

void UIManagerCardItem::OnHide(bool isShutdown, const std::any& userData) {
    if (engine::ui::Button* button = manager_Btn.Get()) button->onClick.Remove(cardClick_);
    if (engine::ui::Button* button = unlock_Btn.Get()) button->onClick.Remove(unlockClick_);
    // Zero means that no listener is attached. RefreshUI adds the unlock button's listener only
    // while its id is 0, so without this reset the button would do nothing after the item's next
    // show.
    cardClick_ = unlockClick_ = 0;
    hasParam_ = false;
    ItemLogicEx::OnHide(isShutdown, userData);
}

void UIManagerCardItem::RefreshText() {
    SetText(unlock_Btn_text.Get(), ScreenText::Get("upgrade_Tex"));
    WidgetHelpers::ApplyFonts(GetNode());
}

void UIManagerCardItem::RefreshRedDot() {
    const ManagerCardInfo* card = Card(id);
    DataPlayer* player = FindData<DataPlayer>();
    // A missing card or player hides the dot.
    SetShown(tip_Img.Get(), card && player && HasRedDot(*card, player->userData().fishCoin));
}

void UIManagerCardItem::SetGrey(bool grey) {
    // All three images take the grey flag, but only the two frames also change their sprite below;
    // manager_Img keeps the one set by RefreshUI.
    for (engine::ui::Image* image : {managerCardBg_Img.Get(), managerBg_Img.Get(), manager_Img.Get()})
        if (image) image->grey = grey;
    // The frames have grey prints of their own.
    const int grade = managerCardData ? managerCardData->Row().Grade : 0;
    auto [outer, inner] = grey ? ManagerCardLooks::GreyFrames() : ManagerCardLooks::CardFrames(grade);
    WidgetHelpers::SetSprite(managerCardBg_Img.Get(), "community", outer);
    WidgetHelpers::SetSprite(managerBg_Img.Get(), "community", inner);
}

float UIManagerCardItem::LineWidth() const {
    // Before the first layout pass the row has no size yet; the card's own width stands in.
    if (float width = Width(managerSkill_Down.Get()); width > 0) return width;
    const auto* element = GetNode().Get<engine::ui::LayoutElement>();
    return element ? element->preferredSize.x : 0;
}

void UIManagerCardItem::RefreshUI() {
    ManagerCardInfo* card = Card(id);
    DataPlayer* player = FindData<DataPlayer>();
    // When any of the three is missing the widgets are left exactly as they were.
    if (!card || !managerCardData || !player) return;
    const DRManagerCard& row = managerCardData->Row();
    // The lock is hidden first and only the locked branch shows it again, so the other two looks
    // need not deal with it.
    SetShown(unlock_Img.Get(), false);
    RefreshRedDot();
    SetText(managerName_Tex.Get(), ScreenText::Get(row.Name));
    WidgetHelpers::SetSprite(manager_Img.Get(), "Manager", row.Icon);
    const Look look = LookOf(*card, row.Grade);
    // A locked card ignores taps, so its detail screen cannot be opened from here.
    WidgetHelpers::SetInteractable(manager_Btn.Get(), look != Look::Locked);
    if (look == Look::Hired) {
        ShowHired(*card, *managerCardData);
    } else if (look == Look::ReadyToHire) {
        SetShown(managerCardDown.Get(), false);
        SetShown(coin_Img.Get(), false);
        SetShown(UIItemManagerCard_Tex.Get(), false);
        SetShown(unlock_Btn.Get(), true);
        // RefreshUI runs many times during one show. The id test keeps a second listener off the
        // button, which would open the detail screen twice for one tap.
        if (engine::ui::Button* button = unlock_Btn.Get(); button && !unlockClick_)
            unlockClick_ = button->onClick.Add([this] { OnBtnClick(); });
        SetGrey(param_.UIGray);
    } else {
        SetShown(unlock_Img.Get(), true);
        SetShown(UIItemManagerCard_Tex.Get(), true);
        SetShown(unlock_Btn.Get(), false);
        SetShown(coin_Img.Get(), false);
        // A reused cell must not keep another card's level and card bar.
        SetShown(managerCardDown.Get(), false);
        SetGrey(param_.UIGray);
        const std::string text = LockedText(*card, *managerCardData, player->userData());
        if (!text.empty()) SetText(UIItemManagerCard_Tex.Get(), text);
        SetWidth(UIItemManagerCard_Tex.Get(), LineWidth());
    }
    // The branches above change texts and hide or show parts of this row, so it is laid out again
    // at the end for all of them.
    if (engine::Node* skills = managerSkill_Down.Get()) engine::ui::RebuildLayout(*skills);
}

void UIManagerCardItem::ShowHired(const ManagerCardInfo& card, const ManagerCardData& row) {
    SetGrey(false);
    SetShown(unlock_Btn.Get(), false);
    SetShown(managerCardDown.Get(), true);
    SetShown(UIItemManagerCard_Tex.Get(), true);
    const std::string format = ScreenText::Get(row.Row().SkillUIShow);
    // The marker has to be looked for in the raw format, because SkillText removes it. It decides
    // both the icon and the width of the line.
    const bool coin = format.find("{coin}") != std::string::npos;
    SetShown(coin_Img.Get(), coin);
    // A highest-level card shows a full bar, and so does a need of 0 or less, which also avoids
    // dividing by zero. Otherwise 3 of 10 gives 0.3, and 12 of 10 is held at 1.
    if (engine::ui::Slider* bar = needCard_Slider.Get())
        bar->SetValue(card.needCard == kTopLevelNeed || card.needCard <= 0
                          ? 1.0f
                          : std::clamp(float(card.haveCard) / float(card.needCard), 0.0f, 1.0f),
                      false);
    // Only copies count here, while the red dot also asks for enough fishCoin, so the green arrow
    // can show without the dot.
    const bool enough = card.needCard != kTopLevelNeed && card.haveCard >= card.needCard;
    WidgetHelpers::SetSprite(levelOrUp_Img.Get(), "Icon", enough ? "icon_shengji_lv" : "icon_mao");
    SetText(needCard_Tex.Get(), CardBarText(card));
    SetText(level_Tex.Get(), std::to_string(card.level));
    SetText(UIItemManagerCard_Tex.Get(), SkillText(format, card));
    SetWidth(UIItemManagerCard_Tex.Get(), coin ? kCoinLineWidth : LineWidth());
    // Once the line is drawn, the coin and the line are centred together in the row.
    engine::TweenManager* tweens = GuiForm::Services().tweens;
    if (!tweens) return;
    tweens->DelayedCall(
        0.1f,
        [this] {
            // The widgets are fetched again when the delayed call runs, since they may be gone by
            // then.
            engine::Node* skills = managerSkill_Down.Get();
            engine::ui::Text* text = UIItemManagerCard_Tex.Get();
            auto* layout = skills ? skills->Get<engine::ui::HorizontalLayout>() : nullptr;
            if (!layout || !text) return;
            layout->spacing = {(kCoinLineWidth - text->Layout().extent.x) * -0.5f, layout->spacing.y};
            engine::ui::RebuildLayout(*skills);
        },
        this);
}

// Both the card and its unlock button lead here. Nothing is hired or levelled up at this point;
// the tap only opens the detail screen for this card's id.
void UIManagerCardItem::OnBtnClick() {
    WidgetHelpers::PlaySound(int(EnumSound::ui_button));
    if (engine::FormManager* ui = GameEntry::UI())
        UIExtension::OpenUIForm(*ui, EnumUIForm::UIManagerInfoForm,
                                std::any(static_cast<UIFormArgument*>(
                                    UIManagerInfoFormParm::Create(id, std::string("UIManagerCardItem")))));
}

void UIManagerCardItem::OnManagerCardTips(engine::EventSender, OnManagerCardTipsEventArgs&) {
    RefreshRedDot();
}

// The event is not matched against this card's id, so each listening card redraws itself.
void UIManagerCardItem::OnManagerCardRefreshUI(engine::EventSender, OnManagerCardRefreshUIEventArgs&) {
    RefreshUI();
}

void UIManagerCardItem::ManagerAotuStateChanged(engine::EventSender, ManagerAotuStateChangedEventArgs& e) {
    if (e.managerId == id) RefreshUI();
}

void UIManagerCardItem::ManagerConutUpdate(engine::EventSender, ManagerConutUpdateEventArgs&) {
    ManagerCardInfo* card = Card(id);
    DataPlayer* player = FindData<DataPlayer>();
    if (card && player && managerCardData && card->unlock != ManagerCardUnLock::get) {
        const UserData& user = player->userData();
        // The last case stands for id 14, since no card other than 12, 13 and 14 subscribes to
        // this event.
        const int counter = id == 12   ? user.allGetFish
                            : id == 13 ? user.allProductOrderGoodsSubmittedNum
                                       : user.totalProductNormalOrderCount;
        // Reaching the target exactly is enough.
        if (counter >= managerCardData->Row().UnlockValue) ManagerCardTool::ManagerUnlock(*card, *managerCardData);
    }
    // The redraw happens even when nothing was unlocked, because a locked card's line may show the
    // count that has just changed.
    RefreshUI();
}

}  // namespace Varnok
