/*
 * Fills one mission row from a mission record and handles its claim button. SetData runs Init on
 * first use, writes the parts that depend on the mission (name, icon, reward) and ends in
 * RefreshUI, which derives the state from the record and sets progress, bar colour and buttons.
 * The static helpers turn record and reward values into texts and sprite names without touching a
 * row. Widgets are found by name through the row's NameIndex, and the record is kept by pointer,
 * so it must outlive its use by the row.
 */
#include "screens/UIMissionItem.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/LogFaults.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/NameIndex.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/world/Node.h"
#include "framework/FindData.h"
#include "framework/IntStringUtility.h"
#include "framework/SpriteLoadManage.h"
#include "player/DataPlayer.h"
#include "player/missions/DataMission.h"
#include "screenkit/ScreenForm.h"
#include "screenkit/ScreenServices.h"
#include "screenkit/WidgetHelpers.h"
#include "services/ItemResourceData.h"

namespace Varnok {

std::string UIMissionItem::MissionIcon(int missionType) {
    switch (MissionType(missionType)) {
        case MissionType::LevelUp:
            return "icon_mission_lvup";
        case MissionType::Unlock:
            return "icon_mission_unlock";
        case MissionType::ForestBuy:
            return "icon_mission_fishpool";
        case MissionType::Produce:
            return "icon_mission_produce";
        case MissionType::TreeHarvest:
            return "icom_mission_catchfish";
        case MissionType::TreePlant:
            return "icon_mission_fishfarming";
        case MissionType::CollectionItem:
            return "icon_mission_collect";
        case MissionType::EarnCash:
            return "icon_mission_earngold";
        case MissionType::ManagerEmployment:
            return "icon_mission_employmanager";
        case MissionType::OpenBox:
            return "icon_mission_openbox";
        case MissionType::Order:
            return "icon_mission_order";
        case MissionType::WorkerEmployment:
            return "icon_mission_employworker";
        case MissionType::Workshop:
            return "icon_mission_buildworkshop";
        case MissionType::WorkshopOrder:
            return "icon_mission_workshopOrder";
        case MissionType::Sawmill:
            return "icon_mission_enterstage";
        case MissionType::Optimize:
            return "icon_mission_machinespeedlvup";
        case MissionType::Promotion: {
            // Promotions have no picture of their own and borrow the level-up one: a note on the
            // content, not a fault of the game.
            engine::Log::NotAFault note;
            engine::Log::Error("没有这个的图，先用别的替代");
            return "icon_mission_lvup";
        }
        case MissionType::CollectCard:
            return "icon_mission_collectcard";
        case MissionType::CollectFish:
            return "icon_mission_collectball";
    }
    // Reached by a number that matches no case. Leaving out a default label lets compilers that
    // check enum switches report a newly added mission type.
    engine::Log::Error("xxx");
    return {};
}

std::string UIMissionItem::RewardCountText(int itemType, int id, int count) {
    // Both the type and the id have to match: another currency, such as FishCoin, takes the plain
    // count path below.
    if (itemType == int(EnumItemType::Currency) && id == int(EnumCurrencyType::Coin))
        return IntStringUtility::BigIntegerToString(engine::BigInt(count));
    return IntStringUtility::IntToString2(count);
}

std::pair<std::string, std::string> UIMissionItem::RewardIcon(int itemType, int id, int count,
                                                              const IRewardCatalog& catalog) {
    if (itemType == int(EnumItemType::Currency)) {
        const std::string icon(SpriteLoadManage::CurrencySpriteName(EnumCurrencyType(id)));
        // The atlas is left empty together with the icon, so a caller needs to test only the icon.
        return {icon.empty() ? std::string() : "Icon", icon};
    }
    // Cards, boxes and timed income show the reward's own picture, as every other reward cell does.
    ItemResourceData reward = ItemResourceData::Create(itemType, id, engine::BigInt(count), 0, 1, catalog);
    return {reward.Atlas, reward.Icon};
}

// Progress is not capped here: 12 of 10 reads "12/10", while ProgressShare keeps the bar at full.
std::string UIMissionItem::ProgressText(const MissionRecordUnit& record) {
    if (MissionType(record.missionType) == MissionType::EarnCash)
        return IntStringUtility::BigIntegerToString(record.progressValue) + "/" +
               IntStringUtility::BigIntegerToString(record.targetValue);
    return fmt::format("{0}/{1}", record.progressValue.ToString(), record.targetValue.ToString());
}

float UIMissionItem::ProgressShare(const MissionRecordUnit& record) {
    const double target = record.targetValue.ToDouble();
    // A target of zero counts as reached and fills the bar, which also avoids a division by zero.
    // The negated form catches NaN too, which a test for target <= 0 would let through.
    if (!(target > 0)) return 1.0f;
    // 3 of 10 gives 0.3; 12 of 10 is cut to 1.
    return float(std::clamp(record.progressValue.ToDouble() / target, 0.0, 1.0));
}

engine::ui::NameIndex* UIMissionItem::Index() const {
    return GetNode().Get<engine::ui::NameIndex>();
}

// A name that the row lacks is skipped silently, so layouts with different parts can share this
// code.
void UIMissionItem::Show(const char* name, bool shown) const {
    if (engine::ui::NameIndex* index = Index())
        if (engine::Node* node = index->Find(name)) node->SetActive(shown);
}

// Runs from the first SetData and not at creation, so an override in a derived row is reached
// through the virtual call. The flag keeps a reused row from adding its click handler twice.
void UIMissionItem::Init() {
    initialised_ = true;
    // Has to precede the button lookup, since Widget returns null without an index.
    if (!Index()) GetNode().Add<engine::ui::NameIndex>().Rebuild();
    // The button belongs to the row, so the handler goes with it.
    if (auto* claim = Widget<engine::ui::Button>("btnClaim")) claim->onClick.Add([this] { OnClaimClick(); });
    dataMission_ = FindData<DataMission>();
    dataPlayer_ = FindData<DataPlayer>();
}

void UIMissionItem::SetData(MissionRecordUnit& record) {
    if (!initialised_) Init();
    // Stored before the early return below, so Record() is current even when the mission module is
    // absent.
    record_ = &record;
    if (!dataMission_) return;
    missionData_ = dataMission_->GetMissionData(record.missionId);
    missionTypeData_ = &dataMission_->GetMissionTypeData(record.missionType);

    WidgetHelpers::SetText(Widget<engine::ui::Text>("missionName"), dataMission_->GetMissionDesc(record.missionId));
    WidgetHelpers::SetSprite(Widget<engine::ui::Image>("missionIcon"), "Mission", MissionIcon(record.missionType));
    WidgetHelpers::SetText(Widget<engine::ui::Text>("claim"), ScreenText::Get("mission_shortcut_btnClaim_Claim"));
    WidgetHelpers::SetText(Widget<engine::ui::Text>("reward"), ScreenText::Get("missionItem_rewardArea_reward"));

    if (missionData_) {
        const auto& [itemType, id, count] = missionData_->RewardIntArray();
        const std::string amount = RewardCountText(itemType, id, count);
        WidgetHelpers::SetText(Widget<engine::ui::Text>("rewardCount"), amount);
        WidgetHelpers::SetText(Widget<engine::ui::Text>("btnCount"), amount);
        const engine::TextTable* texts = ScreenServices::Get().texts;
        // Without a text table no catalog can be built; both names stay empty and the images are
        // hidden below.
        const auto [atlas, icon] =
            texts ? RewardIcon(itemType, id, count, GameRewardCatalog(*texts)) : std::pair<std::string, std::string>{};
        // The same reward is drawn twice, in the reward area and on the claim button; RefreshUI
        // shows at most one of the two.
        for (const char* name : {"rewardIcon", "btnIcon"}) {
            auto* image = Widget<engine::ui::Image>(name);
            if (icon.empty()) {
                // A row can be filled again with another mission, so the previous reward's picture
                // must not remain.
                if (image) image->SetSprite(nullptr);
            } else {
                WidgetHelpers::SetSprite(image, atlas, icon);
            }
            // A picture-less image would draw as a blank tile beside the count.
            if (image) image->GetNode().SetActive(!icon.empty());
        }
    }
    WidgetHelpers::ApplyFonts(GetNode());
    // A virtual call, and the step that sets missionState; a derived SetData can rely on the state
    // once this method returns with a mission module present.
    RefreshUI();
}

void UIMissionItem::RefreshUI() {
    if (!record_) return;
    const MissionRecordUnit& record = *record_;
    // Progress 9 of 10 is Going. At 10 of 10 the state is RequireFinished until the reward is
    // received, then AllCompleted.
    if (record.progressValue < record.targetValue) {
        missionState = MissionState::Going;
    } else {
        missionState = record.isRewardReceived ? MissionState::AllCompleted : MissionState::RequireFinished;
    }
    WidgetHelpers::SetText(Widget<engine::ui::Text>("missionProgress"), ProgressText(record));
    if (auto* slider = Widget<engine::ui::Slider>("Slider")) slider->SetNormalized(ProgressShare(record), false);
    // The same comparison as for the state, so the bar turns green exactly when the mission leaves
    // Going.
    const bool reached = !(record.progressValue < record.targetValue);
    WidgetHelpers::SetSprite(Widget<engine::ui::Image>("Fill"), "community", reached ? kGreenBar : kYellowBar);
    // The reward area and the claim button exclude each other, and a mission whose reward is
    // already received shows neither.
    switch (missionState) {
        case MissionState::Going:
            Show("rewardArea", true);
            Show("btnClaim", false);
            break;
        case MissionState::RequireFinished:
            Show("rewardArea", false);
            Show("btnClaim", true);
            break;
        case MissionState::AllCompleted:
            Show("rewardArea", false);
            Show("btnClaim", false);
            break;
        default:
            engine::Log::Error("wrong");
    }
}

void UIMissionItem::OnClaimClick() {
    ScreenForm::PlayButtonSound();
    // The state is the one from the last RefreshUI, so a click counts only while the row offers a
    // claim.
    if (missionState != MissionState::RequireFinished || !record_ || !dataMission_) return;
    // Keep this as the last statement: UIMissionForm destroys its rows on a mission refresh, and
    // this object would be gone if that event arrived during the call.
    dataMission_->CompleteMission(record_->missionId);
}

}  // namespace Varnok
