#pragma once
// The tutorial's task rows: a description, a count of current over target and a bar, shown under
// a tutorial form's bubble. Three of them announce when their task is done, which ends the step.

#include <any>
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "framework/items/ItemComponent.h"

namespace engine {
class Node;
}
namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui

namespace Varnok {

class GuiFormEx;

/// Shows the task row `item` of class `itemType` under `parent` for a tutorial form, at the
/// parent's origin and at scale 1; released with the form's own list items.
void ShowGuideTaskCell(GuiFormEx& form, engine::Node& parent, int item, const std::string& itemType, int value,
                       const std::string& des);

/// What every task row shares: its three widgets, the target it was shown with and the last
/// count it showed.
class UIItemGuideCell : public ItemLogicEx {
public:
    int ShownCount() const { return lastCount_; }
    int Target() const { return value_; }

protected:
    void OnInit(const std::any& userData) override;
    /// False, after logging, when the argument is not a task row's.
    bool TakeArgument(const std::any& userData);
    void ShowCount(int count, int target);
    void SetDescription(const std::string& key);
    void SetMaximum(float maximum);
    static void Announce();

    int value_ = 0;
    std::string des_;
    bool hasParam_ = false;
    int lastCount_ = 0;

private:
    engine::Ref<engine::ui::Text> desText_, countText_;
    engine::Ref<engine::ui::Slider> slider_;
};

/// The stage's catching cats toward the target; announces when the count becomes the target.
class UIItemGuideCatCatch : public UIItemGuideCell {
public:
    static int Count();
    void OnShow(const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
};

/// The level of the stage's first machine toward the target; announces when it is shown at or
/// above the target and when it changes to a level at or above it.
class UIItemGuideMachine : public UIItemGuideCell {
public:
    static constexpr int kMachineId = 101;
    static int Count();
    void OnShow(const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
};

/// Full once a product order waits for its claim; announces nothing.
class UIItemGuideTransportPlane : public UIItemGuideCell {
public:
    void OnShow(const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
};

/// Full once the first mission's reward was taken; announces that once.
class UIItemGuideMission : public UIItemGuideCell {
public:
    static constexpr int kMissionId = 1;
    static bool Received();
    void OnShow(const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
};

}  // namespace Varnok
