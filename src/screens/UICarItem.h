#pragma once
// One row of the build panel: build a machine, upgrade a vehicle kind, buy one more copy of it,
// or see the vehicle's manager.

#include <string>
#include <vector>

#include "engine/core/BigInt.h"
#include "engine/core/Ref.h"
#include "engine/ui/Signal.h"
#include "framework/BIorF.h"
#include "framework/items/ItemComponent.h"
#include "screens/BuildRules.h"

namespace engine::ui {
class Button;
class Image;
class NameIndex;
class Text;
}  // namespace engine::ui

namespace Varnok {

class DataPlayer;
class LevelControl;
class ManagerCardData;
class MachineData;
class VehicleData;
struct ManagerAotuStateChangedEventArgs;
struct ManagerUpdateEventArgs;
struct PlayerCoinChangeEventArgs;
struct UICarItemRefreshUIEventArgs;

/// What a build row shows: a machine (type empty) or a vehicle row of type "add", "upgrade" or
/// "manager".
struct UICarItemParam {
    int itemId = -1;
    GroupTypeEnum groupType = GroupTypeEnum::None;
    std::string type;
    /// The running stage, whose camera glides to a machine just built.
    LevelControl* levelControl = nullptr;
};

/// The build and upgrade row (list item 1013).
class UICarItem : public ItemLogicEx {
public:
    void OnInit(const std::any& userData) override;
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;

    void RefreshUI();
    void RefreshText();
    void BtnImgUpdate();
    void OnbuyBtnClick();
    void ManagerOnClick();

    const UICarItemParam& Param() const { return param_; }
    bool IsMachineRow() const {
        return param_.groupType == GroupTypeEnum::machinery || param_.groupType == GroupTypeEnum::machinery_activity;
    }

private:
    void PlayerCoinChange(engine::EventSender sender, PlayerCoinChangeEventArgs& e);
    void ManagerUpdate(engine::EventSender sender, ManagerUpdateEventArgs& e);
    void ManagerAotuStateChanged(engine::EventSender sender, ManagerAotuStateChangedEventArgs& e);
    void UICarItemRefreshUI(engine::EventSender sender, UICarItemRefreshUIEventArgs& e);
    void RefreshMachine();
    void RefreshVehicle();
    void RefreshVehicleManager(const CarBaseData& car);
    void BuildMachine();
    CarBaseData* Car() const;
    void SetFace(bool affordable);

    bool hasParam_ = false;
    UICarItemParam param_;
    const MachineData* machineData_ = nullptr;
    const VehicleData* vehicleData_ = nullptr;
    const ManagerCardData* managerCardData_ = nullptr;
    engine::BigInt buildCost_;
    std::vector<BIorF> prices_;
    engine::ui::Signal<>::Id buyClick_ = 0, buyHold_ = 0, managerClick_ = 0;

    engine::Ref<engine::ui::Image> carType_Img, carLevel_Img, max_Img, manager_BG, manager_Img, buy_Img;
    // The driver's place shown, greyed under a lock, while the vehicle's manager card is not won.
    engine::Ref<engine::ui::Image> manager_Locked, manager_LockedImg;
    engine::Ref<engine::ui::Text> carLevel_Tex, machineName_Tex, machineDesc_Tex, carSpeed_Tex, carCapacity_Tex,
        carAutomation_Tex, carAmount_Tex, title_Tex, amount_Tex, lock_Tex, max_Tex;
    engine::Ref<engine::ui::Button> buy_Btn, manager_Btn;
    engine::Ref<engine::Node> lock;
};

}  // namespace Varnok
