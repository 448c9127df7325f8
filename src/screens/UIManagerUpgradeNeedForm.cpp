/*
 * Shows what a manager card lacks for its level-up, prices the gap in diamonds and sells it in one
 * purchase. OnOpen takes the card record from its argument and finds the matching config row;
 * RefreshUI then computes the gap through NeedOf, shows it and stores it in the need fields. The
 * buy button charges the stored price, and Bought, passed along as a callback, grants the stored
 * amounts, fires the manager refresh event and closes the form. The level-up itself is not
 * performed here.
 */
#include "screens/UIManagerUpgradeNeedForm.h"

#include <memory>

#include "config/ManagerData.h"
#include "engine/core/Log.h"
#include "engine/ui/Layout.h"
#include "framework/FindData.h"
#include "framework/GameEntry.h"
#include "framework/events/ScreenEvents.h"
#include "framework/forms/UIExtension.h"
#include "player/DataPlayer.h"
#include "player/ManagerCardInfo.h"
#include "player/PlayerServices.h"
#include "player/UserData.h"
#include "screenkit/FormSamples.h"
#include "screenkit/ScreenServices.h"
#include "screens/UIManagerCards.h"
#include "services/ItemResourceData.h"

namespace Varnok {

namespace {

const bool kUIManagerUpgradeNeedFormRegistered =
    engine::FormClasses::Register<UIManagerUpgradeNeedForm>("UIManagerUpgradeNeedForm");

// The tour's sample: card 2 short of copies and yarn, as a fresh record of the running game.
const bool kUIManagerUpgradeNeedFormSample =
    FormSamples::Register(int(EnumUIForm::UIManagerUpgradeNeedForm), [](LevelControl*) {
        // Static because the std::any carries only a pointer, so the record has to outlive this
        // lambda. With 3 of 10 copies the form shows a gap of 7.
        static ManagerCardInfo sample(2);
        sample.haveCard = 3;
        sample.needCard = 10;
        sample.needBiz = 5000;
        return std::any(&sample);
    });

constexpr const char* kPosition = "ManagerUpgradeNeed";

void Fly(int itemType, int id, int count) {
    engine::FormManager* ui = GameEntry::UI();
    engine::TextTable* texts = ScreenServices::Get().texts;
    if (!ui || !texts) return;
    GameRewardCatalog catalog(*texts);
    auto reward = std::make_shared<ItemResourceData>(
        ItemResourceData::Create(itemType, id, engine::BigInt(count), 0, 1, catalog));
    UIExtension::OpenUIForm(*ui, EnumUIForm::UIItemsFlyForm, std::any(UIItemsFlyParam::Create(reward, {}, {}, true)));
}

}  // namespace

// Works on its arguments alone, so it can be called without an open form. Example: 3 of 10 copies
// at 20 gems and 4000 of 5000 yarn at 2 diamonds give cards 7, fishCoin 1000 and diamonds 7 * 20 +
// 1000 * 2 = 2140.
UIManagerUpgradeNeedForm::Need UIManagerUpgradeNeedForm::NeedOf(const ManagerCardInfo& card, int purchaseGem,
                                                                int fishCoin, int diamondsPerYarn) {
    Need need;
    if (card.haveCard < card.needCard) {
        need.cards = card.needCard - card.haveCard;
        need.diamonds += need.cards * purchaseGem;
    }
    // A needBiz of -1 marks a level without a yarn cost and is not an amount. A balance equal to
    // the need counts as enough.
    if (card.needBiz != -1 && fishCoin < card.needBiz) {
        need.fishCoin = card.needBiz - fishCoin;
        need.diamonds += need.fishCoin * diamondsPerYarn;
    }
    return need;
}

void UIManagerUpgradeNeedForm::OnOpen(const std::any& userData) {
    ScreenForm::OnOpen(userData);
    // The pointer form of any_cast yields null instead of throwing when the argument holds another
    // type. The match is exact: callers must pass a non-const ManagerCardInfo*.
    auto* const* record = std::any_cast<ManagerCardInfo*>(&userData);
    card_ = record ? *record : nullptr;
    const auto* cards = PlayerServices::Module<DataManagerCard>();
    managerCardData = card_ && cards ? cards->GetManagerCardData(card_->id) : nullptr;
    if (!card_ || !managerCardData) {
        // Cleared even when only the config row is missing, because RefreshUI and OnBuyBtnClick
        // test card_ to decide whether there is anything to work on.
        card_ = nullptr;
        engine::Log::Error("ManagerCardInfo userData is nil");
        return;
    }
    // Copied out of the record because OnClose clears card_, while Bought still needs the id if it
    // runs later.
    id = card_->id;
    OnClick("close_Btn", [this] { OnCloseBtnClick(); });
    OnClick("otherClose_Btn", [this] { OnCloseBtnClick(); });
    OnClick("buy_Btn", [this] { OnBuyBtnClick(); });
    RefreshUI();
    SetTextKey("title_Tex", "lnsufficient_Currency");
    SetTextKey("tips_text", "ManagerUpgradeNeed_tips");
    PopIn("panel");
}

void UIManagerUpgradeNeedForm::OnClose(bool isShutdown, const std::any& userData) {
    card_ = nullptr;
    ScreenForm::OnClose(isShutdown, userData);
}

void UIManagerUpgradeNeedForm::RefreshUI() {
    DataPlayer* player = FindData<DataPlayer>();
    if (!card_ || !managerCardData || !player) return;
    const UserData& user = player->userData();
    const int grade = managerCardData->Row().Grade;
    const Need need = NeedOf(*card_, managerCardData->Row().PurchaseGem, user.fishCoin,
                             PlayerServices::Config().GetInt("manager_purchase_biz_dia", 0));
    // The purchase uses these stored values and does not recompute them, so the player pays the
    // price on display and receives the amounts shown beside it.
    needManagerCard = need.cards;
    needFishCoin = need.fishCoin;
    needDiamond = need.diamonds;
    SetActive("card", need.cards > 0);
    if (need.cards > 0) {
        SetSprite("card_Img", "Shop", ManagerCardLooks::CardPack(grade));
        SetText("card_Tex", "x" + std::to_string(need.cards));
        // Sent from the refresh itself, so each further RefreshUI call with copies still missing
        // reports the lack again.
        Track([&](Tracking& t) { t.ManagerLackCardEvent(id, card_->level, user.stageId); });
    }
    SetActive("fish", need.fishCoin > 0);
    if (need.fishCoin > 0) {
        SetText("fish_Tex", "x" + std::to_string(need.fishCoin));
        Track([&](Tracking& t) { t.ManagerLackYarnEvent(id, card_->level, user.stageId); });
    }
    SetText("diamond_Tex", std::to_string(needDiamond));
    // Done last, since the rows switched on or off and the new texts above change the sizes that
    // the layout works from.
    for (const char* name : {"upgradeNeed", "buy_Btn"})
        if (engine::Node* node = Find(name)) engine::ui::RebuildLayout(*node);
}

void UIManagerUpgradeNeedForm::OnBuyBtnClick() {
    PlayButtonSound();
    DataPlayer* player = FindData<DataPlayer>();
    if (!player || !card_) return;
    // The goods are granted in the callback and not after this call, which keeps the grant tied to
    // the payment's outcome.
    player->TryCostDiamond(needDiamond, kPosition, [this] { Bought(); }, {});
}

void UIManagerUpgradeNeedForm::Bought() {
    DataPlayer* player = FindData<DataPlayer>();
    if (!player || !managerCardData) return;
    // The record may already be cleared by OnClose; the tracking event then carries level 0.
    const int level = card_ ? card_->level : 0;
    Track([&](Tracking& t) { t.ManagerDiamondUpgradeEvent(id, level, player->userData().stageId); });
    player->AddManagerCard(needManagerCard, id);
    player->AddFishCoin(needFishCoin);
    // The id passed here is the card's grade, not the manager's id, matching the card pack picture
    // that RefreshUI chooses by grade.
    if (needManagerCard > 0) Fly(int(EnumItemType::RandomManager), managerCardData->Row().Grade, needManagerCard);
    if (needFishCoin > 0) Fly(int(EnumItemType::Currency), int(EnumCurrencyType::FishCoin), needFishCoin);
    // Fired after both grants so that listeners read the new copies and yarn.
    PlayerServices::Fire(this, OnManagerInfoRefreshUIEventArgs::Create());
    Close();
}

void UIManagerUpgradeNeedForm::OnCloseBtnClick() {
    PlayButtonSound();
    Close();
}

}  // namespace Varnok
