/*
 * Shows one machine of the running stage and turns taps into builds and upgrades through
 * BuildRules and MachinePanelRules. machineData_ is the machine on show; Record() looks up its
 * saved state at each use, and a null record is drawn as a machine not built yet. A new selection
 * or a successful purchase ends in RefreshUI, which redraws the panel and glides the camera to the
 * site, while a coin change runs only BtnColorUpdate. OnOpen saves the camera's zoom and holds
 * back the piggy bank animation, and OnClose undoes both, with opened_ keeping the two paired.
 */
#include "screens/UIMachineForm.h"

#include "config/ManagerData.h"
#include "config/ProductionData.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/services/EntityManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/world/BoxCollider.h"
#include "engine/world/Camera.h"
#include "engine/world/WorldPointer.h"
#include "framework/BIorF.h"
#include "framework/FindData.h"
#include "framework/GameEntry.h"
#include "framework/IntStringUtility.h"
#include "framework/events/CurrencyEvents.h"
#include "framework/events/SceneEvents.h"
#include "framework/events/ScreenEvents.h"
#include "framework/forms/UIExtension.h"
#include "player/DataPlayer.h"
#include "player/MachineTool.h"
#include "player/ManagerCardTool.h"
#include "player/PlayerServices.h"
#include "player/StageData.h"
#include "scene/CameraControl.h"
#include "scene/EntityData.h"
#include "scene/LevelControl.h"
#include "scene/ScenePointer.h"
#include "scene/SceneTapTargets.h"
#include "screenkit/FormSamples.h"
#include "screenkit/GuideHost.h"
#include "screenkit/ScreenServices.h"
#include "screenkit/WidgetHelpers.h"
#include "screens/BuildRules.h"

namespace Varnok {

namespace {

const bool kUIMachineFormRegistered = engine::FormClasses::Register<UIMachineForm>("UIMachineForm");
// The tour shows the panel of the first machine of the line, as a tap on its site opens it.
const bool kUIMachineFormSample = FormSamples::Register(116, [](LevelControl* level) {
    auto* data = GameEntry::Data();
    const MachineData* machine =
        data && data->Has<DataMachine>() ? data->Get<DataMachine>().GetMachineData(101) : nullptr;
    return std::any(static_cast<UIFormArgument*>(UIMachineFormParm::Create(const_cast<MachineData*>(machine), level)));
});

/// The goods a step takes in and gives out (atlas "FishIcon").
std::pair<const char*, const char*> GoodsIcons(int machineId) {
    switch (machineId / 100) {
        case 1:
            return {"icon_icefish_01", "icon_stunfish_01"};
        case 2:
            return {"icon_stunfish_01", "icon_headlessfish_01"};
        case 3:
            return {"icon_headlessfish_01", "icon_halffish_01"};
        case 4:
            return {"icon_halffish_01", "icon_slicefish_01"};
        default:
            return {nullptr, nullptr};
    }
}

// Index i belongs to step i + 2, that is to ids in the 200s, 300s and 400s. Widget names are
// formed by adding "_Tex" or "_Toggle".
constexpr const char* kSteps[] = {"sawmillName", "cuttingName", "sandingName"};

}  // namespace

void UIMachineForm::OnInit(const std::any& userData) {
    ScreenForm::OnInit(userData);
}

// Null when the stage holds no record for the machine, and also when the player, the stage or the
// selection is missing. Callers therefore test it before each use.
MachineBaseData* UIMachineForm::Record() const {
    DataPlayer* player = FindData<DataPlayer>();
    Varnok::StageData* stage = player ? player->StageData() : nullptr;
    return stage && machineData_ ? stage->dicMachine.Get(machineData_->Id()) : nullptr;
}

// Null when the stage has no site for the id or the site's entity is gone. RefreshLineButtons
// relies on this to tell which neighbours exist.
engine::Node* UIMachineForm::Site(int machineId) const {
    if (!level_) return nullptr;
    const auto* site = level_->dicMachinePointEntities.Get(machineId);
    return site && site->Get() ? &site->Get()->GetNode() : nullptr;
}

void UIMachineForm::OnOpen(const std::any& userData) {
    ScreenForm::OnOpen(userData);
    UIMachineFormParm* param = Argument<UIMachineFormParm>(userData);
    if (!param || !param->machineData) {
        engine::Log::Error("uiMachineFormParm is null");
        return;
    }
    // Set only once the argument has proved usable, so that OnClose after a failed opening does
    // not release a hold or restore a zoom that was never taken.
    opened_ = true;
    SetTextKey("subUpgrade_Tex", "UICarItem1_machineName_Tex");
    machineData_ = param->machineData;
    level_ = param->levelControl;
    OnClick("close_Btn", [this] { OnCloseBtnClick(); });
    OnClick("close_bg_btn", [this] { OnCloseBtnClick(); });
    // The backdrop above the sheet lets a tap on another machine through to it, which re-targets the
    // panel; a tap anywhere else on it closes the panel.
    if (engine::Node* backdrop = Find("close_bg_btn"))
        if (auto* graphic = backdrop->Get<engine::ui::Graphic>())
            graphic->hitFilter = [this, backdrop](engine::Vec2 across) { return !OverMachineSite(*backdrop, across); };
    OnToggle("sawmillName_Toggle", [this](bool on) { OnSawmillToggleClick(on); });
    OnToggle("cuttingName_Toggle", [this](bool on) { OnCuttingToggleClick(on); });
    OnToggle("sandingName_Toggle", [this](bool on) { OnSandingToggleClick(on); });
    OnClick("manager_Btn", [this] { OnManagaerBtnClick(); });
    OnClick("skin_Btn", [this] { OnSkinBtnClick(); });
    OnClick("revenueUpgrade_Btn", [this] { OnRevenueUpgradeBtnClick(); });
    OnClick("subUpgrade_Btn", [this] { OnSubUpgradeBtnClick(); });
    OnClick("jinjie_Btn", [this] { OnJinJiBtnClick(); });
    OnClick("leftMachine_Btn", [this] { OnLeftMachineBtnClick(); });
    OnClick("rightMachine_Btn", [this] { OnRighttMachineBtnClick(); });
    // Holding the revenue or speed button buys again every 0.1 s.
    for (auto [name, action] : {std::pair<const char*, void (UIMachineForm::*)()>{
                                    "revenueUpgrade_Btn", &UIMachineForm::OnRevenueUpgradeBtnClick},
                                {"subUpgrade_Btn", &UIMachineForm::OnSubUpgradeBtnClick}}) {
        if (auto* button = Find<engine::ui::Button>(name)) {
            button->holdInterval = 0.1f;
            OpenConnections().Listen(button->onHold, [this, action = action] { (this->*action)(); });
        }
    }
    engine::Camera* camera = level_ ? level_->mainCamera : nullptr;
    engine::TweenManager* tweens = Services().tweens;
    // The zoom to return to on close. It has to be read before the tween below starts changing it
    // and before RefreshUI, whose camera glide uses it for its offset.
    cameraSize = camera ? camera->HalfHeight() : kZoomHalfHeight;
    // This tween is not given the form as its target, unlike the camera glide, so the Kill(*this)
    // in MoveCameraToTarget does not stop the zoom.
    if (camera && tweens)
        tweens
            ->To<float>([camera] { return camera->HalfHeight(); }, [camera](float h) { camera->SetHalfHeight(h); },
                        kZoomHalfHeight, kCameraTime)
            .SetEase(engine::Ease::Linear);
    // Deposits made while the panel is open fly in once it closes.
    if (DataPlayer* player = FindData<DataPlayer>()) player->HoldPlayPiggyBankDiamondAnim(true);
    // RefreshUI sets this again only for a built machine below its top speed level, so the reset
    // keeps the value of an earlier showing from carrying over.
    canUpSubUpgrade = false;
    RefreshUI();
    Listen(this, &UIMachineForm::ManagerUpdate);
    Listen(this, &UIMachineForm::PlayerCoinChange);
    Listen(this, &UIMachineForm::UIMachineRefreshSelfUI);
    // Gives listeners a callback that points the open panel at another machine. OnClose sends an
    // empty function in its place.
    PlayerServices::Fire(this,
                         UIMachineRefreshUIEventArgs::Create([this](MachineData* machine) { RefreshUI(machine); }));
    // The body slides up from the bottom of the screen.
    if (engine::Node* body = Find("allControl"); body && tweens) {
        // The slide starts one body height below its resting place, so a body 900 high goes from y
        // = -900 to 0. It is created after RefreshUI because the camera glide begins with
        // Kill(*this), which would stop a tween that has this form as its target.
        if (auto* rect = body->Get<engine::ui::RectTransform>()) {
            rect->SetAnchoredPosition({0, -rect->Size().y});
            engine::Ref<engine::ui::RectTransform> moved = rect;
            tweens
                ->To<float>([moved] { return moved ? moved->AnchoredPosition().y : 0.0f; },
                            [moved](float y) {
                                if (moved) moved->SetAnchoredPosition({0, y});
                            },
                            0.0f, kCameraTime, this)
                .SetEase(engine::Ease::Linear);
        }
    }
    RefreshText();
    GuideHost::Check(GetNode());
}

// Switches the panel without a click sound, for the callback handed out in OnOpen. Null is ignored
// and the current machine stays.
void UIMachineForm::RefreshUI(MachineData* machine) {
    if (!machine) return;
    machineData_ = machine;
    RefreshUI();
}

// An id without machine data changes nothing and makes no sound, so Step and OnStepToggle may pass
// an id they merely computed.
void UIMachineForm::Select(int machineId) {
    const auto* machines = PlayerServices::Module<DataMachine>();
    const MachineData* machine = machines ? machines->GetMachineData(machineId) : nullptr;
    if (!machine) return;
    ScreenForm::PlayButtonSound();
    machineData_ = machine;
    RefreshUI();
}

// A step of 1 takes 203 to 204, the same production step on the next line.
void UIMachineForm::Step(int by) {
    if (machineData_) Select(machineData_->Id() + by);
}

void UIMachineForm::OnStepToggle(int step, bool on) {
    // Only a toggle being switched on selects a machine; one being switched off is ignored.
    if (!on || !machineData_) return;
    // Keeps the line and swaps the step: on machine 203, step 4 gives 3 + 400 = 403.
    const int target = machineData_->Id() % 10 + step * 100;
    // Selecting the machine already on show would only replay the sound and restart the camera
    // glide.
    if (target == machineData_->Id()) return;
    Select(target);
}

// Needs a selected machine, because machineData_ is dereferenced unchecked; RefreshUI makes sure
// of that before calling.
void UIMachineForm::RefreshToggles() {
    const MachineData& m = *machineData_;
    const bool shown = MachinePanelRules::HasStepToggles(m.Id());
    SetActive("machineToggleGroup", shown);
    if (!shown) return;
    MachineBaseData* any = Record();
    (void)any;
    DataPlayer* player = FindData<DataPlayer>();
    const Varnok::StageData* stage = player ? player->StageData() : nullptr;
    const int line = m.Id() % 10;
    for (int i = 0; i < 3; ++i) {
        const std::string step = kSteps[i];
        SetText(step + "_Tex", ScreenText::Get(step + "_Tex") + std::to_string(line));
        auto* toggle = Find<engine::ui::Toggle>(step + "_Toggle");
        const bool open = stage && stage->dicMachine.contains(line + (i + 2) * 100);
        if (toggle) toggle->interactable = open;
        // The first toggle keeps its look and changes only whether it can be pressed; the other
        // two also swap background and label colour.
        if (i > 0) {
            if (auto* background = toggle ? toggle->GetNode().Find("background") : nullptr)
                WidgetHelpers::SetSprite(background->Get<engine::ui::Image>(), "community",
                                         open ? "ui_yeqian_zong" : "jzjm_weijiesuo");
            if (auto* label = Find<engine::ui::Text>(step + "_Tex"))
                label->color = engine::Color::Hex(open ? 0xA76C5A : 0x434343);
        }
        // For machine 303, 303 / 100 = 3 matches i + 2 at i = 1, so the cutting toggle is marked.
        if (toggle && m.Id() / 100 == i + 2) toggle->SetIsOn(true, false);
    }
}

void UIMachineForm::RefreshLineButtons() {
    // The rule gets a probe instead of a list: a neighbour counts as present when it has a site,
    // whatever its record says.
    const LineButtons b =
        MachinePanelRules::LineButtonsOf(machineData_->Id(), [this](int id) { return Site(id) != nullptr; });
    // When nothing changed, both buttons keep the state of the last refresh.
    if (!b.changed) return;
    SetActive("leftMachine_Btn", b.leftShown);
    SetActive("rightMachine_Btn", b.rightShown);
    WidgetHelpers::SetInteractable(Find<engine::ui::Button>("leftMachine_Btn"), b.leftOn);
    WidgetHelpers::SetInteractable(Find<engine::ui::Button>("rightMachine_Btn"), b.rightOn);
}

void UIMachineForm::RefreshManager() {
    DataPlayer* player = FindData<DataPlayer>();
    const auto* cards = PlayerServices::Module<DataManagerCard>();
    // Assigned even when the lookup fails, so the card of the machine shown before cannot linger.
    // Later steps test it for null.
    managerCardData_ = cards ? cards->GetManagerCardData(machineData_->Row().ManagerId) : nullptr;
    if (!managerCardData_ || !player) return;
    SetSprite("manager_head_Img", "Manager", managerCardData_->Row().Icon);
    const ManagerCardInfo* info = player->userData().dicManagerCards.Get(managerCardData_->Id());
    const UserData& user = player->userData();
    // The tip appears when both the fish coins and the cards for the next level are there. With
    // needBiz 50 and needCard 4, a player with 50 coins and 4 cards sees it, and one with 3 cards
    // does not.
    SetActive("managertips_Img", info && user.fishCoin >= info->needBiz && info->haveCard >= info->needCard);
    // A missing card and a card at level 0 look the same: no level badge, and both images grey.
    const bool levelled = info && info->level != 0;
    SetActive("managerLevel_Img", levelled);
    if (levelled) SetText("managerLevel_Tex", "Lv." + std::to_string(info->level));
    for (const char* name : {"manager_Btn", "manager_head_Img"})
        if (auto* image = Find<engine::ui::Image>(name)) image->grey = !levelled;
    // Whether the button can be pressed depends on the unlock state and not on the level, so it is
    // decided apart from the grey look above.
    WidgetHelpers::SetInteractable(Find<engine::ui::Button>("manager_Btn"),
                                   info && info->unlock == ManagerCardUnLock::get);
    SetText("managerName_Tex", ScreenText::Get(managerCardData_->Row().Name));
}

// Redraws everything for machineData_, and the order matters. buildCost_ and RefreshManager come
// before BtnColorUpdate, which reads the cost and the manager card, and BtnColorUpdate comes
// before RefreshBuilt, which overrides the speed section at top level.
void UIMachineForm::RefreshUI() {
    if (!machineData_) return;
    const MachineData& m = *machineData_;
    DataPlayer* player = FindData<DataPlayer>();
    MoveCameraToTarget(Site(m.Id()));
    buildCost_ = BuildRules::BuildCost(m);
    // Hidden by default; UpdateSubUpgradeBtn shows it again when the next speed level is a
    // promotion.
    SetActive("jinjie_Btn", false);
    SetText("machineName_Tex", ScreenText::Get(m.Row().Name));
    RefreshToggles();
    RefreshLineButtons();
    RefreshManager();
    SetActive("skin_Btn", player && !player->userData().listSkins.empty());
    if (auto [in, out] = GoodsIcons(m.Id()); in) {
        SetSprite("firstCommunity_Img", "FishIcon", in);
        SetSprite("nextCommunity_Img", "FishIcon", out);
    }
    MachineBaseData* record = Record();
    // progress is the divisor below, so a record that holds 0 or less gets it worked out first.
    if (record && record->progress <= 0) MachineTool::UpdateMachineProgress(m, *record);
    if (record) {
        // Revenue per cycle divided by seconds per cycle, times 60: a revenue of 300 every 4 s
        // shows as 4500/m.
        const BIorF perMinute = record->revenue / BIorF(record->progress) * BIorF(60);
        SetText("revenue_Tex", IntStringUtility::BigIntegerToString(perMinute.bi) + "/m");
        SetText("progress_Tex", BIorF::FormatFloat(record->progress) + "s");
    } else {
        SetText("revenue_Tex", "==");
        SetText("progress_Tex", "==");
    }
    if (managerCardData_)
        SetSprite("machineUpgrade_Img", "SkillIcon",
                  MachinePanelRules::ModifyString(managerCardData_->Row().SkillIcon,
                                                  record ? record->ProgressEvolve : 1, m.Id() % 10));
    SetText("revenueTitle_Tex", ScreenText::Get(m.Row().RevenueTitle));
    SetText("revenueDesc_Tex", ScreenText::Get(m.Row().RevenueDesc));
    BtnColorUpdate();
    // Before the machine exists the revenue button serves as the build button. It stays pressable
    // whatever the balance, and only its face, set by BtnColorUpdate, shows whether the coins
    // suffice.
    if (record) {
        RefreshBuilt(*record);
    } else {
        for (const char* hidden : {"revenueUpgrade_Tex_bg", "subUpgrade", "revenueTitle_Tex", "revenue_Slider"})
            SetActive(hidden, false);
        SetActive("sliderMiddle", false);  // no milestone before the machine exists
        WidgetHelpers::SetInteractable(Find<engine::ui::Button>("revenueUpgrade_Btn"), true);
        SetTextKey("revenueUpgrade_Tex", "UIMachineForm2_revenueUpgrade_Tex");
        SetText("revenueUpgradePrice_Tex", IntStringUtility::BigIntegerToString(buildCost_));
    }
    // Comes last because the groups can only be laid out once their texts and visible children are
    // final.
    for (const char* group : {"subUpgrade", "sliderMiddle", "RevenueUpgrade", "machineInfo_Right"})
        if (engine::Node* node = Find(group)) engine::ui::RebuildLayout(*node);
}

void UIMachineForm::RefreshBuilt(MachineBaseData& record) {
    const MachineData& m = *machineData_;
    const auto* multiples = PlayerServices::Module<DataMachineMultiple>();
    const RevenueMilestone milestone = multiples ? MachinePanelRules::MilestoneOf(*multiples, m.Id(), record.level)
                                                 : RevenueMilestone{record.level, 0, 0};
    // Shows again what RefreshUI hides for an unbuilt machine, since the same panel moves between
    // built and unbuilt ones.
    for (const char* shown : {"subUpgrade", "revenueTitle_Tex", "revenue_Slider", "sliderMiddle"})
        SetActive(shown, true);
    if (auto* slider = Find<engine::ui::Slider>("revenue_Slider"))
        slider->SetValue(milestone.Progress(record.level), false);
    SetText("progressNowLevel_Tex", "Lv." + std::to_string(record.level));
    SetText("progressTargetLevel_Tex", "Lv." + std::to_string(milestone.target));
    SetText("multiplier_Tex", "x" + BIorF::FormatFloat(milestone.multiple));
    // At the maximum level the button is disabled and its overlay is shown, and the price text is
    // no longer updated.
    const bool moreRevenue = record.level < m.Row().RevenueMaxLevel;
    WidgetHelpers::SetInteractable(Find<engine::ui::Button>("revenueUpgrade_Btn"), moreRevenue);
    SetActive("revenueUpgrade_Tex_bg", !moreRevenue);
    if (moreRevenue) {
        SetTextKey("revenueUpgrade_Tex", "UICarItem1_machineName_Tex");
        SetText("revenueUpgradePrice_Tex", IntStringUtility::BigIntegerToString(record.revenueCost.bi));
    }
    SetText("subTitle_Tex", ScreenText::Get(m.Row().SubTitle));
    SetText("subDesc_Tex", ScreenText::Get(m.Row().SubDesc));
    SetText("subNowLevel_Tex", "Lv." + std::to_string(record.subNowLevel));
    const bool maxSpeed = record.subNowLevel == m.Row().ProgressMaxLevel;
    // Only the top level is handled here. Below it, UpdateSubUpgradeBtn has already set these two
    // widgets during BtnColorUpdate.
    if (maxSpeed) {
        SetActive("subTargetLevel_bg_Img", false);
        SetActive("subUpgrade_Tex_bg", true);
    }
    WidgetHelpers::SetInteractable(Find<engine::ui::Button>("subUpgrade_Btn"), !maxSpeed);
}

// Runs on every coin change, so it touches only what depends on the balance: the face of the
// revenue button and, through UpdateSubUpgradeBtn, the speed section.
void UIMachineForm::BtnColorUpdate() {
    DataPlayer* player = FindData<DataPlayer>();
    if (!machineData_ || !player) return;
    const engine::BigInt& coin = player->userData().coin;
    MachineBaseData* record = Record();
    if (!record) {
        // A negative build cost shows as unaffordable whatever the balance, while a cost of 0
        // shows as affordable.
        WidgetHelpers::SetPriceFace(Find<engine::ui::Image>("revenueUpgrade_Btn"),
                                    buildCost_.Sign() >= 0 && coin >= buildCost_);
        return;
    }
    WidgetHelpers::SetPriceFace(Find<engine::ui::Image>("revenueUpgrade_Btn"), coin >= record->revenueCost.bi);
    // At top speed there is no further price to compare, and updating the section would switch its
    // texts back on.
    if (record->subNowLevel != machineData_->Row().ProgressMaxLevel) UpdateSubUpgradeBtn();
}

// Works out whether the next speed level can be bought and keeps the answer in speed_, isUp and
// canUpSubUpgrade. The click handlers pass these flags on as they stand, so they have to be
// brought up to date after every change of coins, record or manager.
void UIMachineForm::UpdateSubUpgradeBtn() {
    DataPlayer* player = FindData<DataPlayer>();
    MachineBaseData* record = Record();
    const auto* stages = PlayerServices::Module<DataMachineManagerStage>();
    if (!player || !record || !stages || !machineData_) return;
    const ManagerCardInfo* info =
        managerCardData_ ? player->userData().dicManagerCards.Get(managerCardData_->Id()) : nullptr;
    // A missing manager card counts as level 0.
    speed_ = MachinePanelRules::SpeedStateOf(*machineData_, *record, player->userData().coin, info ? info->level : 0,
                                             *stages, player->userData().stageId);
    isUp = speed_.isUp;
    canUpSubUpgrade = speed_.canUpSubUpgrade;
    // Hidden first and shown again below if needed, so that the tip of another machine does not
    // stay on screen.
    SetActive("subTargetTip_Tex", false);
    // The two buttons exclude each other: a promotion shows jinjie_Btn, an ordinary level shows
    // subUpgrade_Btn.
    SetActive("subUpgrade_Btn", !speed_.promotion);
    SetActive("jinjie_Btn", speed_.promotion);
    SetActive("subTargetLevel_bg_Img", speed_.targetLevel.has_value());
    if (speed_.targetLevel) SetText("subTargetLevel_Tex", "Lv." + std::to_string(*speed_.targetLevel));
    if (!speed_.promotion || !speed_.affordable) SetTextKey("subUpgrade_Tex", "UICarItem1_machineName_Tex");
    // An affordable promotion gets ui_anniu_huang, an affordable ordinary level ui_anniu_lv, and
    // anything unaffordable ui_anniu_hui, promotions included. Both buttons receive the same face
    // because only one of them is visible.
    const char* face = speed_.promotion && speed_.affordable ? "ui_anniu_huang"
                       : speed_.affordable                   ? "ui_anniu_lv"
                                                             : "ui_anniu_hui";
    SetSprite("subUpgrade_Btn", "community", face);
    SetSprite("jinjie_Btn", "community", face);
    if (speed_.neededManagerLevel && managerCardData_) {
        SetActive("subTargetTip_Tex", true);
        SetText("subTargetTip_Tex",
                WidgetHelpers::Format("subTargetTip_Tex", ScreenText::Get(managerCardData_->Row().Name),
                                      *speed_.neededManagerLevel));
    }
    SetActive("subUpgrade_Tex_bg", false);
    const std::string price = IntStringUtility::BigIntegerToString(record->progressCost.bi);
    SetText("subUpgradePrice_Tex", price);
    SetText("jinjiePrice_Tex", price);
}

// The effect is optional: when its entity class is not registered the upgrade goes through without
// it, and the level is not asked to show an unknown class.
void UIMachineForm::ShowUpgradeEffect() {
    if (!level_ || !machineData_ || !engine::EntityClasses::Has("Varnok::EntityMachineUp")) return;
    level_->ShowEntity(EnumEntity::EntityMachineUp, "Varnok::EntityMachineUp", {},
                       EntityDataMachineUp::Create(level_, machineData_->Id(), false));
}

// One button with two jobs, chosen by the record: upgrade the revenue of a built machine, or build
// a missing one. A refused purchase returns before any sound, effect or redraw, which also keeps
// the repeated calls of a held button quiet. The level-up sound and effect belong to the upgrade
// alone.
void UIMachineForm::OnRevenueUpgradeBtnClick() {
    DataPlayer* player = FindData<DataPlayer>();
    if (!player || !machineData_) return;
    if (MachineBaseData* record = Record()) {
        if (!MachinePanelRules::UpgradeRevenue(*player, *machineData_, *record)) return;
        PlaySound(EnumSound::effect_levelup);
        ShowUpgradeEffect();
    } else if (!BuildRules::BuildMachine(*player, *machineData_)) {
        return;
    }
    RefreshUI();
}

void UIMachineForm::OnSubUpgradeBtnClick() {
    DataPlayer* player = FindData<DataPlayer>();
    MachineBaseData* record = Record();
    if (!player || !record) return;
    // Uses the flags from the last UpdateSubUpgradeBtn. The RefreshUI after a success works them
    // out again while the machine is below top speed, so a held button is judged by the new
    // balance on its next repeat.
    if (!MachinePanelRules::UpgradeSpeed(*player, *machineData_, *record, canUpSubUpgrade, isUp)) return;
    ShowUpgradeEffect();
    PlaySound(EnumSound::effect_levelup);
    RefreshUI();
}

void UIMachineForm::OnJinJiBtnClick() {
    DataPlayer* player = FindData<DataPlayer>();
    MachineBaseData* record = Record();
    if (!player || !record) return;
    if (canUpSubUpgrade) {
        if (MachinePanelRules::UpgradeSpeed(*player, *machineData_, *record, canUpSubUpgrade, isUp)) {
            ShowUpgradeEffect();
            RefreshUI();
        }
        // RefreshUI may have changed both flags by now. If a further level can be bought, or the
        // upgrade was refused and the flag still stands, the click ends here. Otherwise the check
        // below runs, so a promotion after which the next level waits on the manager opens the
        // manager detail at once.
        if (canUpSubUpgrade) return;
    }
    // The coins suffice but the manager's level does not: the manager detail shows what is missing.
    if (isUp) OpenManagerInfo();
}

void UIMachineForm::OnManagaerBtnClick() {
    PlayButtonSound();
    OpenManagerInfo();
}

void UIMachineForm::OpenManagerInfo() {
    if (!machineData_) return;
    if (engine::FormManager* ui = GameEntry::UI())
        UIExtension::OpenUIForm(*ui, EnumUIForm::UIManagerInfoForm,
                                std::any(static_cast<UIFormArgument*>(UIManagerInfoFormParm::Create(
                                    machineData_->Row().ManagerId, std::string("UIMachineForm")))));
}

void UIMachineForm::ManagerUpdate(engine::EventSender, ManagerUpdateEventArgs& e) {
    if ((e.skillId != 1 && e.skillId != 16) || !machineData_) return;
    // The update concerns this panel when it names the machine on show, or when its target is -1,
    // which matches whichever machine is shown.
    if (e.skillTarget != machineData_->Id() && e.skillTarget != -1) return;
    MachineBaseData* record = Record();
    if (!record) return;
    // The stored revenue is recomputed before the redraw because RefreshUI takes the per-minute
    // figure from the record.
    record->revenue = MachineTool::MachineRevenue(*machineData_);
    RefreshUI();
}

// A full RefreshUI here would restart the camera glide each time the balance changes.
void UIMachineForm::PlayerCoinChange(engine::EventSender, PlayerCoinChangeEventArgs&) {
    BtnColorUpdate();
}

void UIMachineForm::UIMachineRefreshSelfUI(engine::EventSender, UIMachineRefreshSelfUIEventArgs&) {
    RefreshUI();
}

void UIMachineForm::RefreshText() {
    SetTextKey("leftVertical_text_1", "UIStageCell_revenue_bg_revenue_text");
    SetTextKey("leftVertical_text_2", "Progress");
    SetTextKey("jinjie_Tex", "machinePanel_promote");
    WidgetHelpers::ApplyFonts(GetNode());
}

void UIMachineForm::MoveCameraToTarget(const engine::Node* target) {
    engine::Camera* camera = level_ ? level_->mainCamera : nullptr;
    engine::TweenManager* tweens = Services().tweens;
    if (!target || !camera || !tweens) return;
    // The machine sits a tenth of the view above the centre at the panel's zoom, above the panel.
    const engine::Vec3 at = target->WorldPosition();
    // cameraSize is the half height saved in OnOpen. With a value of 10 the camera stops 2 units
    // below the machine.
    const engine::Vec2 to{at.x, at.y - 0.2f * cameraSize};
    // Stops a glide still running towards the previous machine, so that two tweens do not both
    // write the camera position.
    tweens->Kill(*this);
    CameraControl* control = level_->CameraControl;
    if (control) control->StopMove();
    // The release of the tap that opened the panel may still set the camera coasting while it
    // glides; the glide's end stops that too, so the machine stays where it was framed.
    tweens
        ->To<engine::Vec2>([camera] { return camera->position; }, [camera](engine::Vec2 p) { camera->position = p; },
                           to, kCameraTime, this)
        .SetEase(engine::Ease::Linear)
        .OnComplete([control = engine::Ref<CameraControl>(control)] {
            // The control is held as a Ref and tested, since it may be gone by the time the glide
            // ends.
            if (control) control->StopMove();
        });
}

// Tells whether a tap on the backdrop falls on a machine site in the world behind it. The point
// goes from a fraction of the backdrop to canvas coordinates, then to output coordinates and then
// to the world, where the colliders are probed. A false result leaves the tap with the backdrop,
// which closes the panel.
bool UIMachineForm::OverMachineSite(const engine::Node& backdrop, engine::Vec2 across) const {
    engine::Camera* camera = level_ ? level_->mainCamera : nullptr;
    engine::Node* site = machineData_ ? Site(machineData_->Id()) : nullptr;
    const auto* rect = backdrop.Get<engine::ui::RectTransform>();
    const engine::ui::Canvas* canvas = nullptr;
    // The climb does not stop at the first match, so the root canvas highest in the tree is the
    // one used.
    for (const engine::Node* node = &backdrop; node; node = node->Parent())
        if (const auto* found = node->Get<engine::ui::Canvas>(); found && found->IsRoot()) canvas = found;
    if (!camera || !site || !rect || !canvas) return false;
    const engine::Rect local = rect->LocalRect();
    // `across` is a fraction of the backdrop's size: with a local rect from x = -375 and 750 wide,
    // 0.5 gives x = 0.
    const engine::Vec2 point =
        backdrop.WorldTransform().Apply({local.x + across.x * local.w, local.y + across.y * local.h});
    // The site of the current machine serves only as a way to the root of the scene. Picking from
    // there lets the tap hit any machine, not just the one on show.
    engine::Node* world = site;
    while (world->Parent()) world = world->Parent();
    engine::BoxCollider* hit = engine::WorldPointer::Pick(*world, camera->ScreenToWorld(canvas->CanvasToOutput(point)));
    const auto* install = hit ? hit->GetNode().Get<MachineInstall>() : nullptr;
    // While a tutorial step holds the sites' taps back, the backdrop keeps them.
    const bool guided = SceneGuide::IsGuiding() && SceneGuide::FuncId() != SceneGuide::kTapFunction;
    // The object hit must carry a MachineInstall with isGet set; other colliders leave the tap
    // with the backdrop.
    return install && install->isGet && !guided;
}

void UIMachineForm::OnCloseBtnClick() {
    PlayButtonSound();
    PlayerServices::Fire(this, FreshMainUIEventArgs::Create());
    Close();
}

void UIMachineForm::OnClose(bool isShutdown, const std::any& userData) {
    ScreenForm::OnClose(isShutdown, userData);
    if (!opened_) return;
    opened_ = false;
    // Ends the hold taken in OnOpen. It comes before the camera work, so it also happens at
    // shutdown or without a camera.
    if (DataPlayer* player = FindData<DataPlayer>()) player->HoldPlayPiggyBankDiamondAnim(false);
    engine::Camera* camera = level_ ? level_->mainCamera : nullptr;
    engine::TweenManager* tweens = Services().tweens;
    // A non-null camera also proves that level_ is set, which the next line relies on. At shutdown
    // the camera is left as it is.
    if (camera && tweens && !isShutdown) {
        if (level_->CameraControl) level_->CameraControl->StopMove();
        const float size = cameraSize;
        tweens
            ->To<float>([camera] { return camera->HalfHeight(); }, [camera](float h) { camera->SetHalfHeight(h); },
                        size, kCameraTime)
            .SetEase(engine::Ease::Linear);
        // The way back centres the site itself, without the offset that kept the machine clear of
        // the panel.
        if (engine::Node* site = machineData_ ? Site(machineData_->Id()) : nullptr) {
            const engine::Vec3 at = site->WorldPosition();
            tweens
                ->To<engine::Vec2>([camera] { return camera->position; },
                                   [camera](engine::Vec2 p) { camera->position = p; }, engine::Vec2{at.x, at.y},
                                   kCameraTime)
                .SetEase(engine::Ease::Linear);
        }
    }
    PlayerServices::Fire(this, FreshMainUIEventArgs::Create());
    // Replaces the callback handed out in OnOpen, which captured this form, with an empty one.
    PlayerServices::Fire(this, UIMachineRefreshUIEventArgs::Create(std::function<void(MachineData*)>{}));
    // Cleared last, because the camera and Site above are both reached through it.
    level_ = nullptr;
}

}  // namespace Varnok
