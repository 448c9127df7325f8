// The workshop screen's manager page shows the managers' tab section of the workshop group; the
// section and its argument belong to the managers' screens, so they are handed over from here.

#include "engine/core/TypeName.h"
#include "player/DataPlayer.h"
#include "screens/UIBuildSections.h"
#include "workshop/UIWorkshopForm.h"

namespace Varnok {

namespace {

constexpr int kWorkshopTab = 16;

const bool kInstalled = [] {
    UIWorkshopForm::ManagerSection() = [](UIWorkshopForm&) {
        DataPlayer* player = WorkshopWidget::Player();
        const int mode = player ? player->userData().modeType : 0;
        return UIWorkshopForm::Section{
            engine::TypeName<UIItemToggleControl>(),
            std::any(UIItemToggleControlParam{kWorkshopTab, GroupTypeEnum::workshop, mode, -1, nullptr})};
    };
    return true;
}();

}  // namespace

}  // namespace Varnok
