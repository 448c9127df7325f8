#pragma once
// The machine panel (form 116): build a machine, raise its revenue and speed, promote it, see its
// manager, and browse the machines of its line and step.

#include "engine/core/BigInt.h"
#include "framework/forms/FormArguments.h"
#include "screenkit/ScreenForm.h"
#include "screens/MachinePanelRules.h"

namespace Varnok {

class LevelControl;
class ManagerCardData;
struct ManagerUpdateEventArgs;
struct PlayerCoinChangeEventArgs;
struct UIMachineRefreshSelfUIEventArgs;

/// The panel over one machine of the running stage; while open it takes every further machine tap.
class UIMachineForm : public ScreenForm {
public:
    static constexpr float kZoomHalfHeight = 7.8f;
    static constexpr float kCameraTime = 0.3f;

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

    void RefreshUI();
    /// Shows another machine in the open panel.
    void RefreshUI(MachineData* machine);
    void RefreshText();
    void BtnColorUpdate();
    void UpdateSubUpgradeBtn();
    void OnRevenueUpgradeBtnClick();
    void OnSubUpgradeBtnClick();
    void OnJinJiBtnClick();
    void OnManagaerBtnClick();
    void OnLeftMachineBtnClick() { Step(-1); }
    void OnRighttMachineBtnClick() { Step(+1); }
    /// Cosmetic skins are not sold yet; the button answers nothing.
    void OnSkinBtnClick() {}
    /// Each step toggle, switched on, shows that step's machine of the same line.
    void OnSawmillToggleClick(bool on) { OnStepToggle(2, on); }
    void OnCuttingToggleClick(bool on) { OnStepToggle(3, on); }
    void OnSandingToggleClick(bool on) { OnStepToggle(4, on); }
    void OnCloseBtnClick();

    const MachineData* Machine() const { return machineData_; }
    const SpeedState& Speed() const { return speed_; }

private:
    void ManagerUpdate(engine::EventSender sender, ManagerUpdateEventArgs& e);
    void PlayerCoinChange(engine::EventSender sender, PlayerCoinChangeEventArgs& e);
    void UIMachineRefreshSelfUI(engine::EventSender sender, UIMachineRefreshSelfUIEventArgs& e);
    void Select(int machineId);
    void Step(int by);
    void OnStepToggle(int step, bool on);
    void RefreshToggles();
    void RefreshLineButtons();
    void RefreshManager();
    void RefreshBuilt(MachineBaseData& record);
    void ShowUpgradeEffect();
    /// The manager detail of the shown machine's manager.
    void OpenManagerInfo();
    void MoveCameraToTarget(const engine::Node* target);
    engine::Node* Site(int machineId) const;
    /// Whether a point on the backdrop (0..1 across it, y up) lies over a machine site that takes taps.
    bool OverMachineSite(const engine::Node& backdrop, engine::Vec2 across) const;
    MachineBaseData* Record() const;

    const MachineData* machineData_ = nullptr;
    const ManagerCardData* managerCardData_ = nullptr;
    LevelControl* level_ = nullptr;
    engine::BigInt buildCost_;
    SpeedState speed_;
    bool canUpSubUpgrade = false;
    bool isUp = false;
    float cameraSize = kZoomHalfHeight;
    bool opened_ = false;
};

}  // namespace Varnok
