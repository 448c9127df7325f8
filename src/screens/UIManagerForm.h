#pragma once
// The managers screen (form 117): the player's manager cards in tabs by group, with badges on
// the tabs that hold a card ready to level up.

#include <array>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Signal.h"
#include "engine/world/Component.h"
#include "screenkit/ScreenForm.h"

namespace engine::ui {
class Toggle;
}

namespace Varnok {

class LevelControl;
struct ManagerRedPointChangedTipsEventArgs;

/// The managers screen; opened with a `UIManagerParam` from the main screen's manager button,
/// the hire-a-manager mission and the VIP house (which opens on the second tab).
class UIManagerForm : public ScreenForm {
public:
    /// The tab section of one tab: its tab text row and its group.
    struct Tab {
        int tabDescId = 0;
        int groupType = 0;
    };
    /// The tabs of a mode: 0 the main stages (three), 1 events and 2 the village (two each).
    static std::vector<Tab> TabsOf(int modeType);
    /// Which of the three tabs a list of levelable cards lights, by card id alone.
    static std::array<bool, 3> TabRedPoints(const std::vector<int>& cardIds);

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

    void RefreshManagerRedPoint(const std::vector<int>& cardIds);
    void OnCloseBtnClick();
    void OnShopBtnClick();

private:
    void SetTabTexts();
    void SectionArrived(engine::Node& section, bool openOnVip);
    void OnManagerRedPointChanged(engine::EventSender sender, ManagerRedPointChangedTipsEventArgs& e);

    LevelControl* level_ = nullptr;
    bool opened_ = false;
    std::array<engine::Ref<engine::ui::Toggle>, 3> toggles_;
    std::vector<std::pair<engine::Ref<engine::ui::Toggle>, engine::ui::Signal<bool>::Id>> toggleListeners_;
};

}  // namespace Varnok
