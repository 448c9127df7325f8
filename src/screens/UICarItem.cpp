/*
 * Draws and drives one row of the build panel: a machine to build, or a vehicle's upgrade, extra
 * copy or manager. OnShow copies the argument and looks up the vehicle tables, RefreshUI redraws
 * the row from the player's current records, and BtnImgUpdate then sets the price button's face
 * from the coins. A tap or a hold on the button goes through OnbuyBtnClick to BuildRules, and a
 * purchase that succeeds redraws the row or, for a machine, closes the panel. Events about coins,
 * managers and row refreshes lead back to the same two redraw methods, so the visible state has a
 * single source.
 */
#include "screens/UICarItem.h"

#include "config/ManagerData.h"
#include "config/ProductionData.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/services/EntityManager.h"
#include "engine/services/FormManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "framework/BIorF.h"
#include "framework/FindData.h"
#include "framework/GameEntry.h"
#include "framework/IntStringUtility.h"
#include "framework/events/CurrencyEvents.h"
#include "framework/events/SceneEvents.h"
#include "framework/events/ScreenEvents.h"
#include "framework/forms/FormArguments.h"
#include "framework/forms/GuiForm.h"
#include "framework/forms/UIExtension.h"
#include "player/CarBaseData.h"
#include "player/DataPlayer.h"
#include "player/PlayerServices.h"
#include "player/StageData.h"
#include "scene/LevelControl.h"
#include "screenkit/ScreenServices.h"
#include "screenkit/ScreenWidgets.h"
#include "screenkit/WidgetHelpers.h"
#include "services/SoundExtension.h"

namespace Varnok {

namespace {

const bool kUICarItemRegistered = RegisterItemLogic<UICarItem>();

using WidgetHelpers::SetShown;
using WidgetHelpers::SetText;

constexpr int kLevelUpSound = int(EnumSound::effect_levelup);

}  // namespace

void UICarItem::OnInit(const std::any& userData) {
    ItemLogicEx::OnInit(userData);
    const engine::Node& root = GetNode();
    using engine::ui::Image;
    using engine::ui::Text;
    using WidgetHelpers::Find;
    carType_Img = Find<Image>(root, "carType_Img");
    carLevel_Img = Find<Image>(root, "carLevel_Img");
    carLevel_Tex = Find<Text>(root, "carLevel_Tex");
    machineName_Tex = Find<Text>(root, "machineName_Tex");
    machineDesc_Tex = Find<Text>(root, "machineDesc_Tex");
    carSpeed_Tex = Find<Text>(root, "carSpeed_Tex");
    carCapacity_Tex = Find<Text>(root, "carCapacity_Tex");
    carAutomation_Tex = Find<Text>(root, "carAutomation_Tex");
    carAmount_Tex = Find<Text>(root, "carAmount_Tex");
    buy_Btn = Find<engine::ui::Button>(root, "buy_Btn");
    // Same node name as the button above: one lookup takes its Button component, the other its
    // Image.
    buy_Img = Find<Image>(root, "buy_Btn");
    // The button's title and price are the price button's caption and price.
    title_Tex = Find<Text>(root, "buy_Btn_label");
    amount_Tex = Find<Text>(root, "buy_Btn_price");
    max_Tex = Find<Text>(root, "max_Tex");
    max_Img = Find<Image>(root, "max_Img");
    lock = WidgetHelpers::FindNode(root, "lock");
    lock_Tex = Find<Text>(root, "lock_Tex");
    manager_Btn = Find<engine::ui::Button>(root, "manager_Btn");
    manager_BG = Find<Image>(root, "manager_BG");
    manager_Img = Find<Image>(root, "manager_Img");
    manager_Locked = Find<Image>(root, "manager_Locked");
    manager_LockedImg = Find<Image>(root, "manager_LockedImg");
}

void UICarItem::OnShow(const std::any& userData) {
    ItemLogicEx::OnShow(userData);
    const auto* param = std::any_cast<UICarItemParam>(&userData);
    // Everything cached from an earlier showing is dropped before the argument is tested, so a bad
    // argument leaves an empty row instead of the previous one. RefreshUI, BtnImgUpdate and
    // OnbuyBtnClick all test hasParam_ first.
    hasParam_ = param != nullptr;
    machineData_ = nullptr;
    vehicleData_ = nullptr;
    managerCardData_ = nullptr;
    prices_.clear();
    if (!param) {
        engine::Log::Error("UIItemGoodsParam userData is nil");
        return;
    }
    param_ = *param;
    // Only vehicle rows load their tables here; a machine row looks up its data in RefreshMachine
    // on each redraw. The card lookup needs the vehicle row, which holds the manager's id, so it
    // comes second.
    if (param_.groupType == GroupTypeEnum::vehicle) {
        if (const auto* vehicles = PlayerServices::Module<DataVehicle>())
            vehicleData_ = vehicles->GetVehicleData(param_.itemId);
        if (const auto* cards = PlayerServices::Module<DataManagerCard>(); cards && vehicleData_)
            managerCardData_ = cards->GetManagerCardData(vehicleData_->Row().ManagerId);
        // Only the row that sells further copies needs the price list, which is reused by each
        // redraw and purchase until the next OnShow.
        if (vehicleData_ && param_.type == "add") prices_ = BuildRules::PriceList(*vehicleData_);
    }
    RefreshUI();
    if (engine::ui::Button* buy = buy_Btn.Get()) {
        buyClick_ = buy->onClick.Add([this] { OnbuyBtnClick(); });
        // Holding the button repeats the purchase, with an interval of 0.1. Each repeat runs the
        // full handler with its checks, so holding ends in refused purchases once the coins run
        // out or the limit is reached.
        buyHold_ = buy->onHold.Add([this] { OnbuyBtnClick(); });
        buy->holdInterval = 0.1f;
    }
    if (engine::ui::Button* manager = manager_Btn.Get())
        managerClick_ = manager->onClick.Add([this] { ManagerOnClick(); });
    Records().Subscribe(this, &UICarItem::PlayerCoinChange);
    Records().Subscribe(this, &UICarItem::ManagerUpdate);
    Records().Subscribe(this, &UICarItem::ManagerAotuStateChanged);
    Records().Subscribe(this, &UICarItem::UICarItemRefreshUI);
    // 1006 is the last id in kVehicleSections. The id -1 belongs to no tab, so UICarInfoForm does
    // not switch on this event.
    if (param_.itemId == 1006) PlayerServices::Fire(this, GotoCarItemEventArgs::Create(-1));
    RefreshText();
}

void UICarItem::OnHide(bool isShutdown, const std::any& userData) {
    ItemLogicEx::OnHide(isShutdown, userData);
    // The handlers capture this row and OnShow adds new ones each time, so without the removal a
    // row shown twice would buy twice per tap.
    if (engine::ui::Button* buy = buy_Btn.Get()) {
        buy->onClick.Remove(buyClick_);
        buy->onHold.Remove(buyHold_);
    }
    if (engine::ui::Button* manager = manager_Btn.Get()) manager->onClick.Remove(managerClick_);
    buyClick_ = buyHold_ = managerClick_ = 0;
}

void UICarItem::RefreshText() {
    WidgetHelpers::ApplyFonts(GetNode());
}

// The drawing must come before BtnImgUpdate, which relies on the build cost and on the button's
// visibility that the drawing has just set.
void UICarItem::RefreshUI() {
    if (!hasParam_) return;
    if (IsMachineRow()) {
        RefreshMachine();
    } else if (param_.groupType == GroupTypeEnum::vehicle) {
        RefreshVehicle();
    }
    BtnImgUpdate();
}

// Draws a machine row in one of three states: built (the max picture), locked (the lock and its
// reason) or for sale (the price button). Each state shows its own widget and hides the other two,
// since the row may have been in another state before.
void UICarItem::RefreshMachine() {
    const auto* machines = PlayerServices::Module<DataMachine>();
    DataPlayer* player = FindData<DataPlayer>();
    machineData_ = machines ? machines->GetMachineData(param_.itemId) : nullptr;
    if (!machineData_ || !player || !player->StageData()) return;
    // Kept in a member because BtnImgUpdate compares it with the coins when they change, without
    // redrawing the row.
    buildCost_ = BuildRules::BuildCost(*machineData_);
    const StageData& stage = *player->StageData();
    // These widgets belong to vehicle rows, which share this layout.
    for (const engine::Component* hidden : std::initializer_list<const engine::Component*>{
             carLevel_Img.Get(), carSpeed_Tex.Get(), carCapacity_Tex.Get(), carAutomation_Tex.Get(),
             carAmount_Tex.Get(), manager_Btn.Get(), manager_BG.Get()})
        SetShown(hidden, false);
    SetShown(machineDesc_Tex.Get(), true);
    const MachineBaseData* built = stage.dicMachine.Get(param_.itemId);
    const auto& icons = machineData_->MachineIcon();
    // The picture follows the machine's evolution, counted from 1, and stops at the last icon.
    // With two icons, ProgressEvolve 0 or 1 gives index 0, 2 gives index 1, and 3 would give 2 but
    // is held at 1. A machine not yet built shows the first icon.
    std::size_t look = built ? std::size_t(std::max(built->ProgressEvolve - 1, 0)) : 0;
    if (!icons.empty())
        WidgetHelpers::SetSprite(carType_Img.Get(), "MachineCarIcon", icons[std::min(look, icons.size() - 1)]);
    SetText(machineName_Tex.Get(), ScreenText::Get(machineData_->Row().Name));
    SetText(machineDesc_Tex.Get(), ScreenText::Get(machineData_->Row().Desc));
    SetText(max_Tex.Get(), ScreenText::Get(built ? "UICarItem_built_Tex" : "UICarItem_max_Tex"));
    if (built) {
        SetShown(max_Img.Get(), true);
        SetShown(buy_Btn.Get(), false);
        SetShown(lock.Get(), false);
        return;
    }
    SetShown(max_Img.Get(), false);
    // The lock is worked out from the player and the stage on each redraw, so a requirement met in
    // the meantime opens the row at the next refresh.
    MachineLock machineLock = BuildRules::LockOf(*machineData_, player->userData(), stage);
    SetShown(buy_Btn.Get(), !machineLock.locked);
    SetShown(lock.Get(), machineLock.locked);
    if (machineLock.locked) {
        // Two reasons can hold a machine back: a stage not yet reached, named in the text, or
        // another machine below a needed level, named together with that level. The stage reason
        // is tested first and hides the other.
        if (machineLock.stageShort) {
            const auto* stages = PlayerServices::Module<DataStageTable>();
            const auto* need = stages ? stages->GetStageTableData(machineLock.needStage) : nullptr;
            SetText(lock_Tex.Get(),
                    WidgetHelpers::Format("UICarItem2_lock_Tex", need ? ScreenText::Get(need->Row().Name) : ""));
        } else {
            const MachineData* need = machines->GetMachineData(machineLock.needMachine);
            SetText(lock_Tex.Get(),
                    WidgetHelpers::Format("UICarItem1_lock_Tex", need ? ScreenText::Get(need->Row().Name) : "",
                                          machineLock.needLevel));
        }
        return;
    }
    SetText(title_Tex.Get(), ScreenText::Get("UIMachineForm2_revenueUpgrade_Tex"));
    SetText(amount_Tex.Get(), IntStringUtility::BigIntegerToString(buildCost_));
}

// Looked up anew on each call, so the callers work on the current stage's record. Null when there
// is no player, no stage or no record of this vehicle.
CarBaseData* UICarItem::Car() const {
    DataPlayer* player = FindData<DataPlayer>();
    Varnok::StageData* stage = player ? player->StageData() : nullptr;
    return stage ? stage->dicCars.Get(param_.itemId) : nullptr;
}

// The row's type picks which widgets are on. Each branch sets both the shown and the hidden ones,
// so the result does not depend on what the row displayed before.
void UICarItem::RefreshVehicle() {
    SetShown(lock.Get(), false);
    SetShown(machineDesc_Tex.Get(), false);
    CarBaseData* car = Car();
    if (!vehicleData_ || !car) {
        // The stage has no record of this kind yet: nothing can be bought.
        for (auto* w : std::initializer_list<const engine::Component*>{buy_Btn.Get(), max_Img.Get(), manager_Btn.Get(),
                                                                       carLevel_Img.Get()})
            SetShown(w, false);
        return;
    }
    const DRVehicle& row = vehicleData_->Row();
    SetText(max_Tex.Get(), ScreenText::Get("UICarItem_max_Tex"));
    // Captures the car by reference and is called only below the null test above.
    auto speedText = [&] { return ScreenText::Get("carSpeed_Tex") + BIorF::CustomFormatFloat(car->speed); };
    if (param_.type == "upgrade") {
        for (auto* w : std::initializer_list<const engine::Component*>{carLevel_Img.Get(), carSpeed_Tex.Get(),
                                                                       carCapacity_Tex.Get()})
            SetShown(w, true);
        for (auto* w : std::initializer_list<const engine::Component*>{carAutomation_Tex.Get(), carAmount_Tex.Get(),
                                                                       manager_Btn.Get(), manager_BG.Get()})
            SetShown(w, false);
        SetText(carSpeed_Tex.Get(), speedText());
        SetText(carCapacity_Tex.Get(), ScreenText::Get("carCapacity_Tex") + std::to_string(car->capactity) + "/" +
                                           std::to_string(car->maxCapactity));
        SetText(carLevel_Tex.Get(), "Lv." + std::to_string(car->level));
        SetText(machineName_Tex.Get(), ScreenText::Get("UICarItem1_machineName_Tex"));
        WidgetHelpers::SetSprite(carType_Img.Get(), "MachineCarIcon", row.VehicleIcon);
        WidgetHelpers::SetSprite(carLevel_Img.Get(), "MachineCarIcon", row.VehicleCornerMark);
        // The level must pass MaxLevel, not just reach it: with MaxLevel 10, level 10 still offers
        // an upgrade and level 11 shows the max picture. OnbuyBtnClick uses the same comparison,
        // and the two must change together.
        const bool maxed = car->level > row.MaxLevel;
        SetShown(max_Img.Get(), maxed);
        SetShown(buy_Btn.Get(), !maxed);
        if (!maxed) {
            SetText(title_Tex.Get(), ScreenText::Get("UICarItem1_machineName_Tex"));
            SetText(amount_Tex.Get(), IntStringUtility::BigIntegerToString(car->UpgradeCost.bi));
        }
    } else if (param_.type == "add") {
        for (auto* w : std::initializer_list<const engine::Component*>{carLevel_Img.Get(), carSpeed_Tex.Get(),
                                                                       carCapacity_Tex.Get(), carAutomation_Tex.Get(),
                                                                       manager_Btn.Get(), manager_BG.Get()})
            SetShown(w, false);
        SetShown(carAmount_Tex.Get(), true);
        SetText(machineName_Tex.Get(), ScreenText::Get("UICarItem2_machineName_Tex"));
        SetText(carAmount_Tex.Get(),
                ScreenText::Get("carAmount_Tex") + std::to_string(car->Amount) + "/" + std::to_string(row.MaxAmount));
        WidgetHelpers::SetSprite(carType_Img.Get(), "MachineCarIcon", row.VehicleAddIcon);
        // A null price means no further copy can be bought, so this one pointer decides between
        // the max picture and the button.
        const BIorF* price = BuildRules::NextCopyPrice(*vehicleData_, *car, prices_);
        SetShown(max_Img.Get(), !price);
        SetShown(buy_Btn.Get(), price != nullptr);
        if (price) {
            SetText(title_Tex.Get(), ScreenText::Get("UICarItem3_title_Tex"));
            SetText(amount_Tex.Get(), IntStringUtility::BigIntegerToString(price->bi));
        }
    } else if (param_.type == "manager") {
        // With the buy button hidden, BtnImgUpdate leaves this type of row alone.
        for (auto* w : std::initializer_list<const engine::Component*>{carLevel_Img.Get(), carAmount_Tex.Get(),
                                                                       max_Img.Get(), buy_Btn.Get()})
            SetShown(w, false);
        for (auto* w : std::initializer_list<const engine::Component*>{carSpeed_Tex.Get(), carCapacity_Tex.Get(),
                                                                       carAutomation_Tex.Get(), manager_Btn.Get()})
            SetShown(w, true);
        WidgetHelpers::SetSprite(carType_Img.Get(), "MachineCarIcon", row.VehicleIcon);
        SetText(carSpeed_Tex.Get(), speedText());
        SetText(carCapacity_Tex.Get(), ScreenText::Get("carCapacity_Tex") + std::to_string(car->capactity));
        SetText(machineName_Tex.Get(), ScreenText::Get("UICarItem1_machineName_Tex"));
        RefreshVehicleManager(*car);
    }
}

// Draws the manager part in three steps of progress: not obtained (lock picture, button disabled),
// obtained at level 0 (grey portrait, button enabled) and levelled up (full colour). The
// automation text reads as on only in the last of these.
void UICarItem::RefreshVehicleManager(const CarBaseData&) {
    DataPlayer* player = FindData<DataPlayer>();
    const ManagerCardInfo* info =
        player && managerCardData_ ? player->userData().dicManagerCards.Get(managerCardData_->Id()) : nullptr;
    // True only if info was found, which in turn needs managerCardData_; the code after the early
    // return can therefore use both pointers without testing them again.
    const bool obtained = info && info->unlock == ManagerCardUnLock::get;
    SetShown(manager_Locked.Get(), !obtained);
    if (!obtained) {
        SetText(carAutomation_Tex.Get(), ScreenText::Get("UICarItem2_carAutomation_Tex"));
        SetShown(manager_BG.Get(), false);
        WidgetHelpers::SetInteractable(manager_Btn.Get(), false);
        if (managerCardData_)
            WidgetHelpers::SetSprite(manager_LockedImg.Get(), "Manager", managerCardData_->Row().Icon);
        return;
    }
    WidgetHelpers::SetInteractable(manager_Btn.Get(), true);
    SetShown(manager_BG.Get(), true);
    WidgetHelpers::SetSprite(manager_Img.Get(), "Manager", managerCardData_->Row().Icon);
    const bool grey = info->level == 0;
    // Written for both values, so the grey is taken off again once the manager leaves level 0.
    if (engine::ui::Image* bg = manager_BG.Get()) bg->grey = grey;
    if (engine::ui::Image* portrait = manager_Img.Get()) portrait->grey = grey;
    // The switch alone is not enough: a card at level 0 whose autoState is on still gets the off
    // text.
    const bool on = !grey && info->autoState == AutoState::on;
    SetText(carAutomation_Tex.Get(),
            ScreenText::Get(on ? "UICarItem1_carAutomation_Tex" : "UICarItem2_carAutomation_Tex"));
}

void UICarItem::SetFace(bool affordable) {
    if (engine::ui::Button* buy = buy_Btn.Get()) PriceButton::SetAffordable(*buy, affordable);
}

// Compares the coins with the row's price and changes nothing but the button's face, which makes
// it enough for a coin change. An exact match counts as affordable: at a cost of 500, 500 coins
// will do and 499 will not.
void UICarItem::BtnImgUpdate() {
    DataPlayer* player = FindData<DataPlayer>();
    if (!hasParam_ || !player) return;
    const engine::BigInt& coin = player->userData().coin;
    if (IsMachineRow()) {
        // A negative build cost counts as not affordable, however many coins there are.
        SetFace(buildCost_.Sign() >= 0 && coin >= buildCost_);
        return;
    }
    // A hidden button means the row is maxed, has no record or is a manager row, so there is no
    // price to compare.
    if (param_.groupType != GroupTypeEnum::vehicle || !WidgetHelpers::IsShown(buy_Btn.Get())) return;
    CarBaseData* car = Car();
    if (!car || !vehicleData_) return;
    if (param_.type == "add") {
        // Asked for again here because the price depends on the car's record, which a purchase
        // changes.
        const BIorF* price = BuildRules::NextCopyPrice(*vehicleData_, *car, prices_);
        SetFace(price && coin >= price->bi);
    } else if (param_.type == "upgrade") {
        SetFace(coin >= car->UpgradeCost.bi);
    }
}

// Serves both the tap and the hold. It tests the state itself and does not go by the button's
// face, which may be older than the last purchase. A manager row matches neither type and leaves
// done false.
void UICarItem::OnbuyBtnClick() {
    DataPlayer* player = FindData<DataPlayer>();
    if (!hasParam_ || !player) return;
    if (IsMachineRow()) {
        BuildMachine();
        return;
    }
    CarBaseData* car = Car();
    if (param_.groupType != GroupTypeEnum::vehicle || !car || !vehicleData_) return;
    bool done = false;
    if (param_.type == "upgrade") {
        // The cap and the coins are tested before the sound, so a refused upgrade stays silent.
        // The copy purchase below gets the same effect by playing the sound only after BuildRules
        // reports success.
        if (car->level > vehicleData_->Row().MaxLevel || player->userData().coin < car->UpgradeCost.bi) return;
        WidgetHelpers::PlaySound(kLevelUpSound);
        done = BuildRules::UpgradeVehicle(*player, *vehicleData_, *car);
    } else if (param_.type == "add") {
        done = BuildRules::BuyVehicle(*player, *vehicleData_, *car, prices_);
        if (done) WidgetHelpers::PlaySound(kLevelUpSound);
    }
    // A purchase changes the level or the amount and with it the next price, so the whole row is
    // redrawn and not just the button.
    if (done) RefreshUI();
}

// Builds first and does the rest only on success: the sound, the event that makes UICarInfoForm
// close, and the camera move. If the tween manager, camera or site is missing, only the camera
// move is left out; the machine stays built.
void UICarItem::BuildMachine() {
    DataPlayer* player = FindData<DataPlayer>();
    if (!machineData_ || !player) return;
    if (!BuildRules::BuildMachine(*player, *machineData_)) return;
    WidgetHelpers::PlaySound(kLevelUpSound);
    PlayerServices::Fire(this, CarInfoFormCloseEventArgs::Create());
    // The camera glides to the new machine's area.
    LevelControl* level = param_.levelControl;
    engine::TweenManager* tweens = LevelControl::Services().tweens;
    engine::Camera* camera = level ? level->mainCamera : nullptr;
    if (!tweens || !camera) return;
    const auto* site = level->dicMachinePointEntities.Get(param_.itemId);
    if (!site || !site->Get()) return;
    const engine::Vec3 at = site->Get()->GetNode().WorldPosition();
    // The callbacks hold the camera and not this row, so the glide does not need the row while the
    // panel closes. It moves x and y only, over half a second, slowing towards the end.
    tweens
        ->To<engine::Vec2>([camera] { return camera->position; }, [camera](engine::Vec2 p) { camera->position = p; },
                           engine::Vec2{at.x, at.y}, 0.5f)
        .SetEase(engine::Ease::OutQuad);
}

void UICarItem::ManagerOnClick() {
    // A machine row has no vehicle data, so a click there opens nothing.
    if (!vehicleData_) return;
    if (engine::FormManager* ui = GameEntry::UI())
        UIExtension::OpenUIForm(*ui, EnumUIForm::UIManagerInfoForm,
                                std::any(static_cast<UIFormArgument*>(UIManagerInfoFormParm::Create(
                                    vehicleData_->Row().ManagerId, std::string("UICarItem")))));
}

// Coins affect only whether the price can be paid; texts, icons and locks stay as drawn.
void UICarItem::PlayerCoinChange(engine::EventSender, PlayerCoinChangeEventArgs&) {
    BtnImgUpdate();
}

void UICarItem::ManagerUpdate(engine::EventSender, ManagerUpdateEventArgs& e) {
    // The event is compared by target id, so an event for 1003 redraws the rows of that vehicle
    // and leaves the others alone.
    if (e.skillTarget == param_.itemId) RefreshUI();
}

void UICarItem::ManagerAotuStateChanged(engine::EventSender, ManagerAotuStateChangedEventArgs& e) {
    // Matched by manager id, not item id. Machine rows drop out at the first test because their
    // vehicleData_ is null.
    if (vehicleData_ && vehicleData_->Row().ManagerId == e.managerId) RefreshUI();
}

// Carries no filter, so each row that receives it redraws in full.
void UICarItem::UICarItemRefreshUI(engine::EventSender, UICarItemRefreshUIEventArgs&) {
    RefreshUI();
}

}  // namespace Varnok
