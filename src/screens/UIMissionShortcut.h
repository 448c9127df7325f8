#pragma once
// The mission shortcut beside the main screen: the first running mission as a compact row with
// its progress, its claim button and a jump to where the mission's target is.

#include <any>

#include "engine/services/Events.h"
#include "screenkit/ScreenForm.h"
#include "screens/UIMissionItem.h"

namespace Varnok {

struct FreshMainUIEventArgs;
struct LanguageChangeEventArgs;
struct MainUIAddUIEventArgs;
struct MainUIRemoveUIEventArgs;
struct MissionRefreshEventArgs;

/// The shortcut's row: a mission row with a jump button and a progress area that shows only while
/// the mission runs. "ClaimGuideMask" over the claim button shows exactly when the button does.
class UIMissionShortcutItem : public UIMissionItem {
public:
    void Init() override;
    void SetData(MissionRecordUnit& record) override;
    void RefreshUI() override;

    /// Fills the row with the first running mission; hides it when none runs.
    void OnOpen();
    void OnMissionRefresh();
    void OnJumpToMissionTarget();
    void OnClose() {}
};

/// The shortcut (form 139) that the main screen keeps open beside itself. The row shows while a
/// mission runs and the tutorial has finished group 106.
class UIMissionShortcut : public ScreenForm {
public:
    static constexpr int kShowGroup = 106;

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

    void RefreshUI();
    UIMissionShortcutItem* Item() const { return item_; }

private:
    void OnFreshMainUI(engine::EventSender sender, FreshMainUIEventArgs& e);
    void OnMissionRefresh(engine::EventSender sender, MissionRefreshEventArgs& e);
    void OnLanguageChange(engine::EventSender sender, LanguageChangeEventArgs& e);
    void OnAddUI(engine::EventSender sender, MainUIAddUIEventArgs& e);
    void OnRemoveUI(engine::EventSender sender, MainUIRemoveUIEventArgs& e);
    /// The screens that the main screen steps back for hide the shortcut with it.
    void CountScreen(int depth, const std::string& name, int step);

    UIMissionShortcutItem* item_ = nullptr;
    int coveringScreens_ = 0;
};

}  // namespace Varnok
