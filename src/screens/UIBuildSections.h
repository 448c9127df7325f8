#pragma once
// The tab page of a panel (a titled scroll list of sections chosen by group) and its sections:
// rows of manager cards, the machines of a line, or the rows of one vehicle kind.

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Signal.h"
#include "framework/items/ItemComponent.h"
#include "screens/BuildRules.h"

namespace engine::ui {
class Button;
class ScrollView;
class Text;
class VerticalLayout;
}  // namespace engine::ui

namespace Varnok {

class LevelControl;
struct GotoCarItemEventArgs;
struct OnStorageTipShowEventArgs;

/// The argument of a tab page: its tab text row, the group of its sections, the player's mode
/// (0 the main stage) and the id to scroll to (-1 none).
struct UIItemToggleControlParam {
    int TabDescId = 0;
    GroupTypeEnum groupType = GroupTypeEnum::None;
    int eventId = -1;
    int carItemId = -1;
    LevelControl* levelControl = nullptr;
};

/// The argument of a section: its id, its kind ("manager", "machine" or "vehicle") and, for a
/// machine section, where it hands its rows by machine id.
struct UIXXXManagerCardItemsParam {
    int contentId = 0;
    std::string content;
    std::function<void(std::map<int, engine::Node*>*)> action;
    LevelControl* levelControl = nullptr;
};

/// One tab page (list item 1004).
class UIItemToggleControl : public ItemLogicEx {
public:
    static constexpr const char* kMissingTarget = "车辆详情不存在跳转目标";
    /// The vehicles whose sections the vehicle tab lists, in order, and so the ones the build panel
    /// may be opened to scroll to: the kitchen van (1007) has none, a tap on it opens the workshop.
    static constexpr std::array<int, 6> kVehicleSections{1001, 1002, 1003, 1004, 1005, 1006};

    void OnInit(const std::any& userData) override;
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;
    void RefreshText();
    void MarkShopItem(int id);
    /// The scrollbar value (1 top, 0 bottom) that centres `target` in the view, clamped at the ends.
    float MarkScrollbarValue(const engine::Node& target) const;
    static float ScrollbarValue(float contentHeight, float viewportHeight, float depth);
    void SendItemDic(std::map<int, engine::Node*>* items);
    /// Every word with a capital first letter, the rest in lower case.
    static std::string CapitalizeFirstLetter(const std::string& text);
    /// Whether an item id scrolls a page of `group`: 10001 up for the special machines, 1001 to
    /// 9999 for vehicles, 101 to 999 for machines.
    static bool ScrollsTo(int itemId, GroupTypeEnum group);

    const UIItemToggleControlParam& Param() const { return param_; }
    const std::map<int, engine::Node*>& Packages() const { return packages_; }
    engine::Node* Content() const { return content_.Get(); }

private:
    void GotoCarItem(engine::EventSender sender, GotoCarItemEventArgs& e);
    void ShowSection(int contentId, const std::string& kind);

    bool hasParam_ = false;
    UIItemToggleControlParam param_;
    std::map<int, engine::Node*> packages_;
    std::map<int, engine::Node*>* machineRows_ = nullptr;  // the machine section's map, when it handed one
    engine::Ref<engine::Node> cuttingManagerCardItems, sandingManagerCardItems;
    engine::Ref<engine::Node> content_;
    engine::Ref<engine::ui::Text> Title_Tex, Description_Tex;
    engine::Ref<engine::ui::ScrollView> ScrollView;
};

/// One titled section of a tab page (list item 1006).
class UIXXXManagerCardItems : public ItemLogicEx {
public:
    void OnInit(const std::any& userData) override;
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;
    void RefreshText();
    void Manager();
    void Machine();
    void Vehicle();
    void OnStorageBtnClick();

    int id = 0;
    std::string content;

private:
    void OnStorageTipShow(engine::EventSender sender, OnStorageTipShowEventArgs& e);
    void SetSpacing(float top, float bottom, float spacing, bool setTop);

    bool hasParam_ = false;
    UIXXXManagerCardItemsParam param_;
    std::vector<int> managerCardIds;
    std::map<int, engine::Node*> rows_;
    engine::Ref<engine::Node> storageTips;
    engine::Ref<engine::Node> storageTipHome_;  // where the storage tip lives while it is not shown
    engine::Ref<engine::ui::Button> tip_Btn;
    engine::Ref<engine::Node> storageTip_Img, bg_Img, title_Img;
    engine::Ref<engine::ui::Text> storageTip_Img_text, title_Tex;
    engine::ui::Signal<>::Id tipClick_ = 0;
};

}  // namespace Varnok
