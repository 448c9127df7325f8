/*
 * Runs the main screen: it shows the currency counters, hides or reveals buttons by tutorial
 * progress, lights badges and opens the other screens. OnInit looks up nodes and hosted widgets,
 * then OnOpen takes the form argument, subscribes to events and fills the screen. After that,
 * events lead back to RefreshUI or to a narrower refresh that recomputes its part from the player
 * data and the level. Without a form argument OnOpen stops before subscribing, and the per-frame
 * and closing hooks are skipped. The hooks in Timed() are shared by all instances, and each is
 * tested before it is called because it may be empty.
 */
#include "screens/UIMainForm.h"

#include <cmath>
#include <stdexcept>

#include "config/ProductionData.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/services/EntityManager.h"
#include "engine/ui/Canvas.h"
#include "engine/world/Camera.h"
#include "framework/DataComponent.h"
#include "framework/GameEntry.h"
#include "framework/IntStringUtility.h"
#include "framework/RedPointData.h"
#include "framework/TimeUtility.h"
#include "framework/events/CurrencyEvents.h"
#include "framework/events/GuideEvents.h"
#include "framework/events/MissionEvents.h"
#include "framework/events/SceneEvents.h"
#include "framework/events/ScreenEvents.h"
#include "framework/events/VehicleEvents.h"
#include "framework/forms/HostedWidget.h"
#include "framework/forms/UIExtension.h"
#include "framework/forms/UIGuideMainForm.h"
#include "player/DataPlayer.h"
#include "player/PlayerServices.h"
#include "player/missions/DataMission.h"
#include "scene/CameraControl.h"
#include "scene/LevelControl.h"
#include "scene/ScenePointer.h"
#include "scene/vehicles/Entityship.h"
#include "screenkit/FormSamples.h"
#include "screenkit/GuideHost.h"
#include "screenkit/ScreenAnimators.h"
#include "screenkit/ScreenServices.h"
#include "screens/TempGM.h"
#include "screens/UIOrderEntrance.h"
#include "shop/UIAdBoosterChunk.h"
#include "workshop/UIWorkshopEntrance.h"

namespace Varnok {

namespace {

const bool kUIMainFormRegistered = engine::FormClasses::Register<UIMainForm>("UIMainForm");
// The argument is cast to its base pointer before it goes into std::any, because any_cast matches
// the stored type exactly and does not convert a derived pointer. A null level is accepted and
// gives a null level manager.
const bool kUIMainFormSample = FormSamples::Register(101, [](LevelControl* level) {
    return std::any(static_cast<UIFormArgument*>(UIMainParam::Create(level, level ? level->levelManager : nullptr)));
});

// CountScreen compares against this name to leave the shortcut out of the open-screen count.
constexpr const char* kMissionShortcutName = "UIMissionShortcut";

}  // namespace

// A function-local static is built on the first call, so the hooks can be filled even during
// static initialization of another source file, whatever the order.
UIMainForm::TimedWidgets& UIMainForm::Timed() {
    static TimedWidgets widgets;
    return widgets;
}

// Shortens a count with thresholds tested from the largest down, so each value meets its own unit.
// 999 stays "999", 1,500 is divided to 1.5 and gets "K", and 2,500,000 fails the billion test and
// becomes 2.5 with "M". Negative values fall into the first branch and are written in full.
std::string UIMainForm::CountText(std::int64_t value) {
    if (value < 1000) return std::to_string(value);
    if (value > 999'999'999) return ScreenText::OneDecimal(double(value) / 1e9) + "B";
    if (value > 999'999) return ScreenText::OneDecimal(double(value) / 1e6) + "M";
    return ScreenText::OneDecimal(double(value) / 1e3) + "K";
}

// Returns the first car, in the order of kQuickAwakenCars, that passes both tests, so that order
// is the priority. The hasEntity test matters to the caller: PanCameraTo dereferences the entity
// of the returned car without checking.
std::optional<int> UIMainForm::QuickAwakenTarget(const std::function<bool(int)>& asleep,
                                                 const std::function<bool(int)>& hasEntity) {
    for (int carId : kQuickAwakenCars)
        if (asleep(carId) && hasEntity(carId)) return carId;
    return std::nullopt;
}

// Null until OnOpen has received an argument, and also when that argument carries no level, so
// callers test the result.
LevelControl* UIMainForm::Level() const {
    return uiMainParam ? uiMainParam->LevelControl : nullptr;
}

void UIMainForm::OnInit(const std::any& userData) {
    ScreenForm::OnInit(userData);
    // The hook runs before the lookups below, so a widget it attaches is found by them and not
    // added a second time.
    if (Timed().init) Timed().init(*this);
    auto hosted = [this](const char* name) -> HostedWidget* {
        engine::Node* node = Find(name);
        return node ? node->Get<HostedWidget>() : nullptr;
    };
    // The widget is added only when the node carries none yet. The same rule holds for the booster
    // chunk below.
    if (engine::Node* button = Find("workshop_btn"); button && !button->Get<HostedWidget>())
        button->Add<UIWorkshopEntrance>();
    workshopEntrance_ = hosted("workshop_btn");
    if (engine::Node* chunk = Find("UIAdBoosterChunk"); chunk && !chunk->Get<HostedWidget>())
        chunk->Add<UIAdBoosterChunk>();
    adBoosterChunk_ = hosted("UIAdBoosterChunk");
    // Emptied first so that a repeated OnInit does not list the same icon twice.
    packIcons_.clear();
    for (const char* name : kPackIconNodes)
        if (HostedWidget* icon = hosted(name)) packIcons_.push_back(icon);
    // The hosted widgets are initialized only after all the pointers have been collected.
    if (workshopEntrance_) workshopEntrance_->OnInit();
    if (adBoosterChunk_) adBoosterChunk_->OnInit();
    for (HostedWidget* icon : packIcons_) icon->OnInit();
    // Nodes missing from the layout are left out, so the animator gets no null parts.
    std::vector<engine::Node*> parts;
    for (const char* name : {"left_column", "right_column", "pack_icons", "dock", "UIAdBoosterChunk"})
        if (engine::Node* part = Find(name)) parts.push_back(part);
    uiAnimator = &ScreenAnimators::OpenScreens(GetNode(), parts);
    if (engine::Node* stage = Find("stage_btn")) ScreenAnimators::Tip(*stage);
    // The developer button and the cheat panel belong to development builds only.
    SetGmBtnVisible(ScreenServices::Get().developerMode);
    TempGM::AttachTo(GetNode());
    if (engine::Node* order = Find("order_btn")) UIOrderEntrance::AttachTo(*order);
}

// Keeps the inverse of the flag in gmHidden_ along with the node's state, so both must change
// through here to stay in step.
void UIMainForm::SetGmBtnVisible(bool visible) {
    gmHidden_ = !visible;
    SetActive("GM_btn", visible);
}

void UIMainForm::OnOpen(const std::any& userData) {
    ScreenForm::OnOpen(userData);
    // The counter and the animator's copy of it restart together, before the add and remove events
    // are subscribed; otherwise a count from the previous opening would carry over.
    UICount = 0;
    if (uiAnimator) uiAnimator->SetInteger("UICount", 0);
    uiMainParam = Argument<UIMainParam>(userData);
    // Returning here leaves the form without listeners, wired buttons or badges. OnUpdate and
    // OnClose test uiMainParam for the same reason before calling their hooks.
    if (!uiMainParam) {
        engine::Log::Error("uiMainParam is nil");
        return;
    }
    guide = GetNode().Get<GuideHost>();

    Listen(this, &UIMainForm::OnFreshMainUI);
    Listen(this, &UIMainForm::OnPlayerCoinChange);
    Listen(this, &UIMainForm::ManagerRedPointChangedTips);
    Listen(this, &UIMainForm::BuildRedPointChangedTips);
    Listen(this, &UIMainForm::OnPlayerDiamondChange);
    Listen(this, &UIMainForm::OnPlayerFishCoinChange);
    Listen(this, &UIMainForm::OnPlayerCatCoinChange);
    Listen(this, &UIMainForm::OnAddUI);
    Listen(this, &UIMainForm::OnRemoveUI);
    Listen(this, &UIMainForm::OnMachineBuilding);
    Listen(this, &UIMainForm::OnMissionRefresh);
    Listen(this, &UIMainForm::OnTriggerGuide);
    Listen(this, &UIMainForm::CarStateChanged);
    Listen(this, &UIMainForm::OnLanguageChange);

    TimeUtility::currentLanguage = ScreenText::Current();
    // Stays null when the player module is absent; the refreshes and handlers that need player
    // data test for it.
    dataPlayer_ = PlayerServices::Module<DataPlayer>() ? &GameEntry::Data()->Get<DataPlayer>() : nullptr;
    dataStageTable = PlayerServices::Module<DataStageTable>();
    WireButtons();
    if (adBoosterChunk_) adBoosterChunk_->OnOpen();
    if (workshopEntrance_) workshopEntrance_->OnOpen();

    RefreshUI();
    OpenUIMissionShortcut();
    RefreshWorkshopBtn();
    RefreshTaskBtn();
    if (Timed().open) Timed().open(*this);
    // Binding has to come before RefreshRedPoint, which walks the list that BindBadges fills.
    BindBadges();
    RefreshRedPoint();
    if (guide) {
        guide->InitData();
        guide->CheckGuideGroup();
    }
    for (HostedWidget* icon : packIcons_) icon->OnOpen();
    if (dataPlayer_) dataPlayer_->EndOffline();
    // This also calls the languageChange hook, so the hook sets the first texts as well as later
    // translations.
    RefreshText();
}

// The lambdas capture only this and read the player data and the level at the time of the click,
// so they follow later changes to those members.
void UIMainForm::WireButtons() {
    OnClick("coin_btn", [this] { OnCoinButtonClick(); });
    OnClick("fish_coin_btn", [this] { OnFishCoinButtonClick(); });
    OnClick("cat_coin_btn", [this] { OnCatCoinButtonClick(); });
    OnClick("diamond_btn", [this] { OnDiamondCoinButtonClick(); });
    OnClick("settings_btn", [this] { OnSettingsButtonClick(); });
    OnClick("special_delivery_btn", [this] { OnSpecialDeliveryBtuttonClick(); });
    OnClick("shop_btn", [this] { OnShopButtonClick(); });
    OnClick("GM_btn", [this] { OnGMBtnClick(); });
    OnClick("order_btn", [this] { OnOrderBtnClick(); });
    OnClick("workshop_btn", [this] { OnWorkshopBtnClick(); });
    OnClick("double_return_btn", [this] { OnDoubleReturnBtnClick(); });
    OnClick("village_btn", [this] { OnVillageBtnClick(); });
    OnClick("stage_btn", [this] { OnStageBtnClick(); });
    OnClick("manager_btn", [this] { OnManagerBtnClick(); });
    OnClick("piggy_bank_btn", [this] { OnPiggyBankBtnClick(); });
    OnClick("quick_awaken_btn", [this] { OnQuickAwakenBtnClick(); });
    OnClick("build_btn", [this] { OnBuildBtnClick(); });
    OnClick("task_btn", [this] { OnTaskBtnClick(); });
    OnClick("star_pass_btn", [this] { OnStarPassBtnClick(); });
}

// Connects badge views to the player's red point data and records each pair, so that UnbindBadges
// can later undo exactly the bindings made here. A missing node or null data is skipped and leaves
// no entry.
void UIMainForm::BindBadges() {
    badges_.clear();
    if (!dataPlayer_) return;
    auto bind = [this](const char* name, RedPointData* data) {
        engine::Node* node = Find(name);
        if (!node || !data) return;
        UIRedPoint* view = node->Get<UIRedPoint>();
        if (!view) {
            view = &node->Add<UIRedPoint>();
            // A new view shows the node named after its button, for example "shop_btn_tips_img"
            // for "shop_btn". A view already on the node keeps its own target.
            view->redPointObj = Find(std::string(name) + "_tips_img");
        }
        view->BindRedPointData(*data);
        badges_.push_back({view, data});
    };
    try {
        bind("shop_btn", dataPlayer_->GetShopBtnRedPointData(dataPlayer_->userData().modeType));
    } catch (const std::out_of_range&) {
        // The shop's badge tree is built with the shop's rules; without it the badge stays off.
    }
    bind("special_delivery_btn", dataPlayer_->GetSDMainRedPointData());
    bind("workshop_btn", dataPlayer_->GetWorkshopMainRedPointData());
    // The workshop badge gets its first refresh here because RefreshRedPoint leaves it out.
    for (const Badge& badge : badges_)
        if (badge.view && badge.data == dataPlayer_->GetWorkshopMainRedPointData()) badge.view->RefreshActive();
}

// A view can be gone by now, so the handle is resolved first and a dead one is skipped. Clearing
// the list afterwards keeps a second call from unbinding again.
void UIMainForm::UnbindBadges() {
    for (const Badge& badge : badges_)
        if (UIRedPoint* view = badge.view.Get(); view && badge.data) view->UnBindRedPointData(*badge.data);
    badges_.clear();
}

// Refreshes the bound badges except the workshop's, which BindBadges has already refreshed.
void UIMainForm::RefreshRedPoint() {
    for (const Badge& badge : badges_)
        if (badge.view && badge.data != (dataPlayer_ ? dataPlayer_->GetWorkshopMainRedPointData() : nullptr))
            badge.view->RefreshActive();
}

void UIMainForm::OnClose(bool isShutdown, const std::any& userData) {
    ScreenForm::OnClose(isShutdown, userData);
    if (adBoosterChunk_) adBoosterChunk_->OnClose();
    if (workshopEntrance_) workshopEntrance_->OnClose();
    CloseUIMissionShortcut();
    UnbindBadges();
    // The closing hook runs while dataPlayer_ is still set, so it can read player data; the
    // pointer is dropped only after it.
    if (uiMainParam && Timed().close) Timed().close(*this);
    dataPlayer_ = nullptr;
    for (HostedWidget* icon : packIcons_) icon->OnClose();
}

void UIMainForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    ScreenForm::OnUpdate(elapseSeconds, realElapseSeconds);
    // The hook receives realElapseSeconds and not the first time value.
    if (uiMainParam && Timed().update) Timed().update(*this, realElapseSeconds);
}

void UIMainForm::UpdateHostedSeconds() {
    if (workshopEntrance_) workshopEntrance_->UpdateSeconds();
    if (adBoosterChunk_) adBoosterChunk_->UpdateSeconds();
}

void UIMainForm::UpdatePackIconsSecond() {
    for (HostedWidget* icon : packIcons_) icon->UpdateSeconds();
}

// Rewrites the counters, button visibility and badges from current player data, so it can be
// called after any change and as often as needed. Without a player the screen stays as it was.
void UIMainForm::RefreshUI() {
    if (!dataPlayer_) return;
    const UserData& user = dataPlayer_->userData();
    // Coins are a BigInt and need their own formatter; the other three currencies go through
    // CountText.
    SetText("coin_tmp", IntStringUtility::BigIntegerToString(user.coin));
    SetText("diamond_tmp", CountText(user.diamond));
    SetText("fish_coin_tmp", CountText(user.fishCoin));
    SetText("cat_coin_tmp", CountText(user.catCoin));

    // A button stays hidden until its tutorial group is finished. Several buttons share one group
    // and so appear together.
    auto finished = [this](int group) { return dataPlayer_->GuideGroupIsFinish(group); };
    SetActive("build_btn", finished(kBuildGroup));
    SetActive("order_btn", finished(kOrderGroup));
    for (const char* name : {"task_btn", "stage_btn", "star_pass_btn"}) SetActive(name, finished(kTaskGroup));
    SetActive("manager_btn", finished(kManagerGroup));
    for (const char* name : {"shop_btn", "double_return_btn", "piggy_bank_btn", "UIAdBoosterChunk"})
        SetActive(name, finished(kShopGroup));
    // Shown from the second stage on.
    SetActive("special_delivery_btn", user.stageId > 1);

    QuickBtnShow();
    // Called after the visibility changes above, so what the hook sets on those nodes is not
    // overwritten in this pass.
    if (Timed().refresh) Timed().refresh(*this);
    for (HostedWidget* icon : packIcons_) icon->RefreshActive();
    RefreshManagerRedPoint();
    RefreshBuildRedPoint();
    StageRedPointChanged();
}

void UIMainForm::RefreshText() {
    SetTextKey("star_pass_btn_text", "Star_Pass");
    RefreshKeyedTexts();
    if (Timed().languageChange) Timed().languageChange(*this);
}

void UIMainForm::RefreshWorkshopBtn() {
    // Without player data the button is hidden.
    SetActive("workshop_btn", dataPlayer_ && dataPlayer_->IsWorkshopUnlock());
}

void UIMainForm::RefreshTaskBtn() {
    const DataMission* missions = PlayerServices::Module<DataMission>();
    SetActive("task_tip_img", missions && missions->GetFinishedMissionCount() > 0);
}

// Lights the manager badge if at least one id lies outside 21 to 25. Ids 22 and 24 alone leave it
// dark, while 22 and 30 light it. It is switched off first, so a missing level also leaves it
// dark.
void UIMainForm::RefreshManagerRedPoint() {
    SetActive("manager_btn_tips_img", false);
    LevelControl* level = Level();
    if (!level) return;
    for (int id : level->managerRedPoint)
        if (id < 21 || id > 25) {
            SetActive("manager_btn_tips_img", true);
            return;
        }
}

// Lights the build badge for ids that concern the current mode. Ids 1000 to 9999 count in every
// mode, smaller ones only in mode 0 and those above 10000 only in mode 1. So 205 lights it in mode
// 0 but not in mode 1, and 12001 the other way round.
void UIMainForm::RefreshBuildRedPoint() {
    SetActive("build_tip_img", false);
    LevelControl* level = Level();
    if (!level || !dataPlayer_) return;
    const int mode = dataPlayer_->userData().modeType;
    bool on = false;
    for (int id : level->buildRedPoint)
        if ((id >= 1000 && id <= 9999) || (id < 1000 && mode == 0) || (id > 10000 && mode == 1)) on = true;
    // Manager ids 12 and 13 light the build badge too. They lie outside 21 to 25, so the manager
    // badge is lit by them as well.
    if (!on)
        for (int id : level->managerRedPoint)
            if (id == 12 || id == 13) on = true;
    SetActive("build_tip_img", on);
}

// Signals that the next stage is affordable. Both the coins and the cat coins must cover its cost;
// having enough of one is not enough.
void UIMainForm::StageRedPointChanged() {
    bool on = false;
    if (dataPlayer_ && dataStageTable) {
        const UserData& user = dataPlayer_->userData();
        // No row for the following stage, as after the last one in the table, means no signal.
        if (const StageTableData* next = dataStageTable->GetStageTableData(user.stageId + 1)) {
            // The gold cost is stored as text and may exceed a built-in integer. Text that does
            // not parse gives an empty result, which keeps the badge off.
            auto gold = engine::BigInt::Parse(next->Row().StageGoldCost);
            on = gold && user.coin >= *gold && user.catCoin >= next->Row().StageJellyCost;
        }
    }
    if (engine::Node* stage = Find("stage_btn"))
        if (auto* animator = stage->Get<engine::Animator>()) animator->SetBool("tip", on);
    SetActive("stage_btn_tips_img", on);
}

// A car with no record in the stage data counts as not asleep, so it is never offered for waking.
bool UIMainForm::CarAsleep(int carId) const {
    if (!dataPlayer_) return false;
    const Varnok::StageData* stage = dataPlayer_->StageData();
    const CarBaseData* car = stage ? stage->dicCars.Get(carId) : nullptr;
    return car && !car->wakeUpState;
}

// True only if the car's list exists, is not empty and starts with a live entity, which is what
// PanCameraTo relies on.
bool UIMainForm::CarHasEntity(int carId) const {
    LevelControl* level = Level();
    if (!level) return false;
    const auto* entities = level->dicCarEntities.Get(carId);
    return entities && !entities->empty() && entities->front();
}

void UIMainForm::QuickBtnShow() {
    LevelControl* level = Level();
    bool show = false;
    if (dataPlayer_ && level && dataPlayer_->GuideGroupIsFinish(kShopGroup)) {
        // Car 1001 is looked up through the ship list, the other two through the car entities by
        // id. One sleeping car is enough to show the button.
        show = (!level->entityShips.empty() && CarAsleep(1001)) ||
               (level->dicCarEntities.contains(1006) && CarAsleep(1006)) ||
               (level->dicCarEntities.contains(1007) && CarAsleep(1007));
    }
    SetActive("quick_awaken_btn", show);
}

void UIMainForm::OnQuickAwakenBtnClick() {
    PlayButtonSound();
    ScreenForm::Track([](Tracking& t) { t.MainButtonWakeEvent(); });
    // The target is chosen again at the click, from the state at that moment. With none found the
    // camera stays put.
    auto target =
        QuickAwakenTarget([this](int id) { return CarAsleep(id); }, [this](int id) { return CarHasEntity(id); });
    if (target) PanCameraTo(*target);
}

// The car must have passed CarHasEntity, since its first entity is dereferenced unchecked.
void UIMainForm::PanCameraTo(int carId) {
    LevelControl* level = Level();
    if (!level || !level->mainCamera) return;
    engine::Camera* camera = level->mainCamera;
    engine::Vec3 at = level->dicCarEntities.Get(carId)->front()->GetNode().WorldPosition();
    engine::Vec3 target{at.x, at.y, 0};
    // Clamping keeps the pan within the camera's limits, and stopping its current movement keeps
    // that from pulling against the tween.
    if (level->CameraControl) {
        level->CameraControl->ClampPosition(target);
        level->CameraControl->StopMove();
    }
    engine::TweenManager* tweens = Services().tweens;
    // Without a tween manager the camera jumps straight to the target.
    if (!tweens) {
        camera->position = target.xy();
        return;
    }
    // The tween belongs to the camera control if there is one, otherwise to this form. Killing the
    // owner's tweens first means a second tap replaces the running pan, but it also ends any other
    // tween registered under that owner.
    const engine::Trackable* owner = level->CameraControl ? static_cast<const engine::Trackable*>(level->CameraControl)
                                                          : static_cast<const engine::Trackable*>(this);
    tweens->Kill(*owner);
    tweens
        ->To<engine::Vec2>([camera] { return camera->position; }, [camera](engine::Vec2 p) { camera->position = p; },
                           target.xy(), kQuickAwakenSeconds, owner)
        .SetEase(engine::Ease::Linear);
}

void UIMainForm::OpenUIMissionShortcut() {
    // The cast gives null when the guide is absent or of another type, and that null is passed on
    // in the argument.
    auto argument = UIMissionShortcutParam::Create(dynamic_cast<UIGuideMainForm*>(guide));
    if (!IsBuilt(EnumUIForm::UIMissionShortcut)) return;
    // The argument is held in a shared_ptr because std::any accepts only copyable types.
    if (engine::FormManager* ui = GameEntry::UI())
        UIExtension::OpenUIForm(*ui, EnumUIForm::UIMissionShortcut,
                                std::any(std::shared_ptr<UIMissionShortcutParam>(std::move(argument))));
}

void UIMainForm::CloseUIMissionShortcut() {
    CloseIfOpen(EnumUIForm::UIMissionShortcut);
}

// ---- Buttons ----

void UIMainForm::OnCoinButtonClick() {
    PlayButtonSound();
    CloseIfOpen(EnumUIForm::UIWorkshopForm);
    // The coin, fish coin and diamond buttons open the same shop and differ only in the last
    // argument: 301, 201 and 101. The plain shop button passes -1.
    if (dataPlayer_) Open(EnumUIForm::UIShopForm, UIShopParam::Create(dataPlayer_->userData().modeType, 301));
}

void UIMainForm::OnFishCoinButtonClick() {
    CloseIfOpen(EnumUIForm::UIWorkshopForm);
    PlayButtonSound();
    if (dataPlayer_) Open(EnumUIForm::UIShopForm, UIShopParam::Create(dataPlayer_->userData().modeType, 201));
}

void UIMainForm::OnDiamondCoinButtonClick() {
    PlayButtonSound();
    CloseIfOpen(EnumUIForm::UIWorkshopForm);
    if (dataPlayer_) Open(EnumUIForm::UIShopForm, UIShopParam::Create(dataPlayer_->userData().modeType, 101));
}

void UIMainForm::OnCatCoinButtonClick() {
    PlayButtonSound();
    // Cat coins lead to the workshop instead of the shop, so this handler closes the shop form and
    // does nothing more until the workshop has been opened.
    if (!dataPlayer_ || !dataPlayer_->IsWorkshopOpened()) return;
    CloseIfOpen(EnumUIForm::UIShopForm);
    Open(EnumUIForm::UIWorkshopForm, UIWorkshopParam::Create(0));
}

void UIMainForm::OnShopButtonClick() {
    PlayButtonSound();
    if (dataPlayer_) Open(EnumUIForm::UIShopForm, UIShopParam::Create(dataPlayer_->userData().modeType, -1));
    ScreenForm::Track([](Tracking& t) { t.MainButtonShopEvent(); });
}

void UIMainForm::OnSettingsButtonClick() {
    PlayButtonSound();
    Open(EnumUIForm::UISettingForm);
}

void UIMainForm::OnSpecialDeliveryBtuttonClick() {
    PlayButtonSound();
    ScreenForm::Track([](Tracking& t) { t.ClickMainSpecialDeliveryBtnEvent(); });
    Open(EnumUIForm::UISpecialDeliveryForm);
}

void UIMainForm::OnOrderBtnClick() {
    PlayButtonSound();
    Open(EnumUIForm::UIProductOrderForm);
    ScreenForm::Track([](Tracking& t) { t.MainButtonOrderEvent(); });
}

void UIMainForm::OnWorkshopBtnClick() {
    PlayButtonSound();
    // The player data decides what the click does, so no form is opened from here directly.
    if (dataPlayer_) dataPlayer_->OnWorkshopBtnClick();
    ScreenForm::Track([](Tracking& t) { t.MainButtonWorkshopEvent(); });
}

void UIMainForm::OnDoubleReturnBtnClick() {
    PlayButtonSound();
    Open(EnumUIForm::UIAdCampaignForm);
    ScreenForm::Track([](Tracking& t) { t.MainButtonAdcampEvent(); });
}

void UIMainForm::OnVillageBtnClick() {
    PlayButtonSound();
}

void UIMainForm::OnStageBtnClick() {
    PlayButtonSound();
    Open(EnumUIForm::UIStageForm);
    ScreenForm::Track([](Tracking& t) { t.OnStageBtnClickEvent(); });
}

void UIMainForm::OnManagerBtnClick() {
    PlayButtonSound();
    Open(EnumUIForm::UIManagerForm, UIManagerParam::Create(Level(), false));
    ScreenForm::Track([](Tracking& t) { t.MainButtonManagerEvent(); });
}

void UIMainForm::OnPiggyBankBtnClick() {
    PlayButtonSound();
    if (dataPlayer_) dataPlayer_->OpenPiggyBankForm();
}

void UIMainForm::OnBuildBtnClick() {
    PlayButtonSound();
    Open(EnumUIForm::UICarInfoForm, UIBuildParam::Create(Level(), -1));
    ScreenForm::Track([](Tracking& t) { t.MainButtonMachinryEvent(); });
}

void UIMainForm::OnTaskBtnClick() {
    PlayButtonSound();
    Open(EnumUIForm::UIMissionForm);
    ScreenForm::Track([](Tracking& t) { t.MainButtonMissionEvent(); });
}

void UIMainForm::OnStarPassBtnClick() {
    PlayButtonSound();
    Open(EnumUIForm::UIStarPassForm);
    ScreenForm::Track([](Tracking& t) { t.MainButtonPassEvent(); });
}

void UIMainForm::OnGMBtnClick() {
    // Tested again at the click, because SetGmBtnVisible can show the button whatever the mode.
    if (!ScreenServices::Get().developerMode) return;
    Open(EnumUIForm::UIGMForm);
}

// ---- Events ----

void UIMainForm::OnFreshMainUI(engine::EventSender, FreshMainUIEventArgs&) {
    // Tutorial triggers are checked only on this event; the currency events refresh the display
    // without them.
    RefreshUI();
    CheckGuideTriggers();
}

// Requests at most one tutorial per call. The guide's own check comes first, and if a tutorial is
// running after it, nothing more is requested.
void UIMainForm::CheckGuideTriggers() {
    if (guide) guide->CheckGuideGroup();
    if (SceneGuide::IsGuiding() || !dataPlayer_) return;
    const UserData& user = dataPlayer_->userData();
    engine::EventService* events = GameEntry::Event();
    if (!events) return;
    // At 20 caught fish the lesson is requested, and the return gives it precedence over the
    // sleeping-ship lesson. The event comes back to OnTriggerGuide, which starts the group.
    if (!dataPlayer_->GuideGroupIsFinish(kCatchFishGroup) && user.catchFishNum >= 20) {
        events->Fire(this, TriggerGuideEventArgs::Create(kCatchFishGroup));
        return;
    }
    // The sleeping-ship lesson points at the ship on its spot: one that fell asleep on a trip waits
    // until it has come home.
    LevelControl* level = Level();
    // Only the first ship is looked at. The result is null with no level, no ships or an entity of
    // another type, and the test below covers all three.
    const auto* ship = level && !level->entityShips.empty()
                           ? dynamic_cast<const Entityship*>(level->entityShips.front().Get())
                           : nullptr;
    if (!dataPlayer_->GuideGroupIsFinish(kSleepingShipGroup) && ship && ship->GetIsSleep())
        events->Fire(this, TriggerGuideEventArgs::Create(kSleepingShipGroup));
}

void UIMainForm::OnPlayerCoinChange(engine::EventSender, PlayerCoinChangeEventArgs&) {
    // A full refresh is needed because coins also decide the stage badge, not just the counter.
    RefreshUI();
}

void UIMainForm::ManagerRedPointChangedTips(engine::EventSender, ManagerRedPointChangedTipsEventArgs&) {
    RefreshManagerRedPoint();
}

void UIMainForm::BuildRedPointChangedTips(engine::EventSender, BuildRedPointChangedTipsEventArgs&) {
    RefreshBuildRedPoint();
}

void UIMainForm::OnPlayerDiamondChange(engine::EventSender, PlayerDiamondChangeEventArgs&) {
    RefreshUI();
}

void UIMainForm::OnPlayerFishCoinChange(engine::EventSender, PlayerFishCoinChangeEventArgs&) {
    RefreshUI();
}

void UIMainForm::OnPlayerCatCoinChange(engine::EventSender, PlayerCatCoinChangeEventArgs&) {
    RefreshUI();
}

// Keeps the number of open screens that the animator reacts to. Only screens whose depth is below
// that of this form's group count: with a group depth of 5, a screen at 3 counts and one at 5 does
// not. Opening and closing pass through the same filter, so two openings and one closing leave 1.
void UIMainForm::CountScreen(int depth, const std::string& name, int step) {
    if (name == kMissionShortcutName) return;
    const engine::FormGroup* group = Group();
    if (!group || depth >= group->Depth()) return;
    UICount += step;
    if (uiAnimator) uiAnimator->SetInteger("UICount", UICount);
}

void UIMainForm::OnAddUI(engine::EventSender, MainUIAddUIEventArgs& e) {
    CountScreen(e.Depth, e.UIFormName, 1);
}

void UIMainForm::OnRemoveUI(engine::EventSender, MainUIRemoveUIEventArgs& e) {
    CountScreen(e.Depth, e.UIFormName, -1);
}

void UIMainForm::OnMachineBuilding(engine::EventSender, MissionMachineUnlockEventArgs& e) {
    // Only machine 202 matters here. The button appears once that machine is in the stage's
    // records, and this handler never hides it.
    if (e.MachineId != 202 || !dataPlayer_) return;
    const Varnok::StageData* stage = dataPlayer_->StageData();
    if (stage && stage->dicMachine.contains(202)) SetActive("workshop_btn", true);
}

void UIMainForm::OnMissionRefresh(engine::EventSender, MissionRefreshEventArgs&) {
    RefreshTaskBtn();
}

void UIMainForm::OnTriggerGuide(engine::EventSender, TriggerGuideEventArgs& e) {
    // Without a tutorial on this screen there is nobody to start the group.
    if (!guide || SceneGuide::IsGuiding()) return;
    // A request that arrives during a running tutorial is dropped by the test above, not queued.
    guide->TriggerGuideGroup(e.GuideGroupId);
}

void UIMainForm::CarStateChanged(engine::EventSender, CarStateChangedEventArgs&) {
    // A car falling asleep or waking affects only the quick-awaken button here, so no full refresh
    // is made.
    QuickBtnShow();
}

void UIMainForm::OnLanguageChange(engine::EventSender, LanguageChangeEventArgs&) {
    SetTextKey("star_pass_btn_text", "Star_Pass");
    // The language is switched before the keyed texts and the hook run, so time texts formatted
    // there already use the new one.
    TimeUtility::currentLanguage = ScreenText::Current();
    RefreshKeyedTexts();
    if (Timed().languageChange) Timed().languageChange(*this);
}

}  // namespace Varnok
