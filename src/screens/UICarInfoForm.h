#pragma once
// The build panel (form 118): a machinery tab and a vehicle tab, each a page of sections.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Signal.h"
#include "screenkit/ScreenForm.h"

namespace engine::ui {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace engine::ui

namespace Varnok {

class LevelControl;
struct BuildRedPointChangedTipsEventArgs;
struct CarInfoFormCloseEventArgs;
struct GotoCarItemEventArgs;

/// The build panel; opened with a `UIBuildParam` from the build button, a vehicle tap or a mission.
class UICarInfoForm : public ScreenForm {
public:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

    void RefreshText();
    void RefreshBuildRedPoint();
    void RefreshUI() { RefreshBuildRedPoint(); }
    void OnCloseBtnClick();
    /// Which tab an item id belongs to: 2 vehicles (1001 up), 1 machines (101 to 999), 0 none.
    static int TabOf(int itemId);
    /// The tab tips that the badge ids light: (machinery, vehicle).
    static std::pair<bool, bool> TabTips(const std::vector<int>& buildRedPoint, const std::vector<int>& managerRedPoint,
                                         int modeType);

private:
    void GotoCarItem(engine::EventSender sender, GotoCarItemEventArgs& e);
    void CarInfoFormClose(engine::EventSender sender, CarInfoFormCloseEventArgs& e);
    void BuildRedPointChangedTips(engine::EventSender sender, BuildRedPointChangedTipsEventArgs& e);
    void ControlArrived(engine::Node& control);
    void SwitchTab(int tab);

    LevelControl* level_ = nullptr;
    bool opened_ = false;
    engine::Ref<engine::ui::Button> close_Btn;
    engine::Ref<engine::Node> managerToggleGroup, toggleCtronl;
    engine::Ref<engine::ui::Toggle> manager_Toggle1, manager_Toggle2;
    engine::Ref<engine::ui::Text> manager_Toggle1_Tex, manager_Toggle1_Tex2, manager_Toggle2_Tex, manager_Toggle2_Tex2;
    engine::Ref<engine::Node> manager_Tip1_Img, manager_Tip2_Img;
    engine::ui::Signal<>::Id closeClick_ = 0;
    std::vector<std::pair<engine::Ref<engine::ui::Toggle>, engine::ui::Signal<bool>::Id>> toggleListeners_;
};

}  // namespace Varnok
