/*
 * Connects the order and mission rules to the level that is running, and carries out what they ask
 * of the screen: forms, camera moves and the reward fly-in. A static initialiser puts hooks into
 * LevelControl::Parts; on level entry they bind the shared scene object to the level and hand it
 * to the player and mission data, and on release they unsubscribe and unbind. Between those points
 * the methods read the bound level, and those that depend on it cope with there being none.
 */
#include "screens/LevelPlayerScene.h"

#include <memory>

#include "config/ProductionData.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/services/EntityManager.h"
#include "engine/services/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "framework/FindData.h"
#include "framework/GameEntry.h"
#include "framework/events/ShopEvents.h"
#include "framework/forms/FormArguments.h"
#include "framework/forms/GuiForm.h"
#include "framework/forms/UIExtension.h"
#include "player/DataPlayer.h"
#include "player/missions/DataMission.h"
#include "scene/CameraControl.h"
#include "scene/LevelControl.h"
#include "screenkit/ScreenServices.h"
#include "screens/UIMachineForm.h"
#include "services/ItemResourceData.h"

namespace Varnok {

namespace {

// The order and mission rules follow the level: they start with each level entry, with this
// scene, and stop when the level goes. A part that brings its own order start keeps it.
const bool kLevelPlayerSceneRegistered = [] {
    // This runs during static initialisation, before main. It only stores callbacks; the game
    // services are looked up later, when a callback is called.
    LevelParts& parts = LevelControl::Parts();
    if (!parts.initOrder) {
        parts.initOrder = [](LevelControl& level) {
            // Bound before InitOrder, so the rules that receive the scene can already ask it about
            // this level.
            LevelPlayerScene::Current().Bind(&level);
            if (auto* data = GameEntry::Data(); data && data->Has<DataPlayer>())
                data->Get<DataPlayer>().InitOrder(&LevelPlayerScene::Current());
        };
        // Set in the same branch as the start, so a part that supplied its own order start does
        // not get this stop paired with it.
        parts.unSubscribeOrderEvent = [](LevelControl&) {
            if (auto* data = GameEntry::Data(); data && data->Has<DataPlayer>())
                data->Get<DataPlayer>().UnSubscribeOrderEvent();
        };
    }
    // The player's language first; keys that the game's texts lack come from the dictionary.
    DataMission::TextSource() = [](const std::string& key) {
        // A result equal to the key is taken to mean that the text is missing, and the dictionary
        // is asked next. Without a dictionary the key itself is shown.
        std::string text = ScreenText::Get(key);
        if (text != key) return text;
        const engine::Dictionary* dictionary = GameEntry::Localization();
        return dictionary ? dictionary->Get(key) : key;
    };
    parts.initMission = [](LevelControl& level) {
        // Bound here as well, because the order hook above may belong to another part and then
        // never binds this scene.
        LevelPlayerScene::Current().Bind(&level);
        if (auto* data = GameEntry::Data(); data && data->Has<DataMission>())
            data->Get<DataMission>().InitAfterLoadDataPlayer(&LevelPlayerScene::Current());
    };
    parts.unSubscribeMission = [](LevelControl& level) {
        if (auto* data = GameEntry::Data(); data && data->Has<DataMission>())
            data->Get<DataMission>().UnSubscribeAllMissionEvent();
        // Unbinds only if this level is still the bound one. If another level has been bound in
        // the meantime, releasing the old one must not clear it.
        if (LevelPlayerScene::Current().Level() == &level) LevelPlayerScene::Current().Bind(nullptr);
    };
    return true;
}();

engine::FormManager* Ui() {
    return GameEntry::UI();
}

}  // namespace

LevelPlayerScene& LevelPlayerScene::Current() {
    static LevelPlayerScene scene;
    return scene;
}

bool LevelPlayerScene::HasMachineSite(int machineId) const {
    // With no level bound the answer is false rather than an error.
    return level_ && level_->dicMachinePointEntities.contains(machineId);
}

bool LevelPlayerScene::HasVehicleEntity(int vehicleId) const {
    if (!level_) return false;
    const auto* entities = level_->dicCarEntities.Get(vehicleId);
    if (!entities) return false;
    // A list for the vehicle kind is not enough, since its references can be empty. One that still
    // resolves to an entity makes the answer true.
    for (const auto& entity : *entities)
        if (entity.Get()) return true;
    return false;
}

bool LevelPlayerScene::IsFormOpen(EnumUIForm form) const {
    engine::FormManager* ui = Ui();
    return ui && UIExtension::HasUIForm(*ui, form);
}

void LevelPlayerScene::OpenForm(EnumUIForm form, int page) {
    engine::FormManager* ui = Ui();
    if (!ui) return;
    // Stays null for forms that take no argument. `page` is used by the fish farm and workshop
    // forms only; for the others it is ignored.
    UIFormArgument* argument = nullptr;
    switch (form) {
        case EnumUIForm::UICarInfoForm: {
            UIBuildParam* build = UIBuildParam::Create();
            build->LevelControl = level_;
            build->cardItem = -1;
            argument = build;
            break;
        }
        case EnumUIForm::UIManagerForm: {
            UIManagerParam* managers = UIManagerParam::Create();
            managers->LevelControl = level_;
            argument = managers;
            break;
        }
        case EnumUIForm::UIFishFarmForm: {
            UIFishFarmParam* farm = UIFishFarmParam::Create();
            farm->OpenToggleIndex = page;
            argument = farm;
            break;
        }
        case EnumUIForm::UIWorkshopForm: {
            UIWorkshopParam* workshop = UIWorkshopParam::Create();
            workshop->PageIndex = page;
            argument = workshop;
            break;
        }
        default:
            break;
    }
    if (argument) {
        // The any holds a UIFormArgument pointer whichever form was chosen, because the
        // assignments above converted to the base. A std::any is read back by its exact type, so
        // the receiver must ask for the base pointer and then cast down.
        UIExtension::OpenUIForm(*ui, form, std::any(argument));
    } else {
        UIExtension::OpenUIForm(*ui, form);
    }
}

void LevelPlayerScene::OpenMachinePanel(int machineId) {
    engine::FormManager* ui = Ui();
    const auto* machines = FindData<DataMachine>();
    const MachineData* machine = machines ? machines->GetMachineData(machineId) : nullptr;
    // An id that is not in the machine table opens nothing.
    if (!ui || !machine) return;
    UIMachineFormParm* argument = UIMachineFormParm::Create();
    argument->machineData = const_cast<MachineData*>(machine);
    argument->levelControl = level_;
    // The cast to the base is needed: without it the any would hold a UIMachineFormParm pointer,
    // and reading it as UIFormArgument* would fail.
    UIExtension::OpenUIForm(*ui, EnumUIForm::UIMachineForm, std::any(static_cast<UIFormArgument*>(argument)));
}

void LevelPlayerScene::RetargetMachinePanel(int machineId) {
    engine::FormManager* ui = Ui();
    const auto* machines = FindData<DataMachine>();
    const MachineData* machine = machines ? machines->GetMachineData(machineId) : nullptr;
    // Works on a machine panel that is already there and does not open one. A missing form, or one
    // of another class, gives null and the call does nothing.
    auto* panel = ui ? dynamic_cast<UIMachineForm*>(UIExtension::GetUIForm(*ui, EnumUIForm::UIMachineForm)) : nullptr;
    if (panel && machine) panel->RefreshUI(const_cast<MachineData*>(machine));
}

void LevelPlayerScene::MoveCamera(float x, float y) {
    if (!level_ || !level_->mainCamera) return;
    engine::Camera* camera = level_->mainCamera;
    // The control's own movement is stopped first, so it does not keep moving the camera against
    // the new target.
    if (level_->CameraControl) level_->CameraControl->StopMove();
    engine::TweenManager* tweens = GuiForm::Services().tweens;
    const engine::Vec2 target{x, y};
    // Without a tween manager or a camera control the camera jumps to the target at once.
    if (!tweens || !level_->CameraControl) {
        camera->position = target;
        return;
    }
    // The tween below is registered with the camera control as its owner, so this ends the one
    // from an earlier call. Otherwise two tweens would write the position at the same time.
    tweens->Kill(*level_->CameraControl);
    tweens->To<engine::Vec2>([camera] { return camera->position; }, [camera](engine::Vec2 p) { camera->position = p; },
                             target, kCameraSeconds, level_->CameraControl);
}

engine::Vec3 LevelPlayerScene::RewardStart(const void* from) {
    // Screens sit on the overlay canvas: its middle is where rewards start from a screen.
    const engine::Vec3 centre{375, 780, 0};
    // The void pointer must really point to an engine::Node: the cast checks nothing, and a
    // pointer to a component would be misread. Null is allowed and gives the centre.
    const auto* node = static_cast<const engine::Node*>(from);
    const auto* rect = node ? node->Get<engine::ui::RectTransform>() : nullptr;
    if (!rect) return centre;
    const engine::Rect r = rect->CanvasRect();
    // A rect at (100, 200) that is 50 wide and 80 high gives (125, 240).
    return {r.x + r.w / 2, r.y + r.h / 2, 0};
}

void LevelPlayerScene::ShowRewards(const std::vector<ShownReward>& rewards, bool fromCentre, const void* from) {
    engine::FormManager* ui = Ui();
    const engine::TextTable* texts = ScreenServices::Get().texts;
    // The catalog needs the text table, so without it no rewards are shown. Nothing in this method
    // calls DataPlayer; it only displays.
    if (!ui || !texts || rewards.empty()) return;
    GameRewardCatalog catalog(*texts);
    std::vector<std::shared_ptr<ItemResourceData>> items;
    items.reserve(rewards.size());
    for (const ShownReward& reward : rewards)
        items.push_back(std::make_shared<ItemResourceData>(
            ItemResourceData::Create(int(reward.type), reward.id, reward.amount, 1, 0, catalog)));
    // The counters hold each currency back until its icons land.
    if (engine::EventService* events = GameEntry::Event())
        for (const auto& item : items)
            if (item->ItemType == int(EnumItemType::Currency))
                events->Fire(this, UITempCurrencyRefreshEventArgs::Create(item.get(), true));
    const engine::Vec3 start = RewardStart(from);
    // A single reward uses the overload that takes `fromCentre`; with several the flag has no
    // effect and they leave from `start`.
    std::shared_ptr<UIItemsFlyParam> param = items.size() == 1
                                                 ? UIItemsFlyParam::Create(items.front(), start, {}, fromCentre)
                                                 : UIItemsFlyParam::Create(items, start);
    // Here the any holds a shared_ptr and not a raw base pointer as in OpenForm, so the argument
    // stays alive after this method returns.
    UIExtension::OpenUIForm(*ui, EnumUIForm::UIItemsFlyForm, std::any(param));
}

}  // namespace Varnok
