#pragma once
// The mission list: one row per running mission, rebuilt whenever a mission changes.

#include <any>
#include <vector>

#include "engine/services/Events.h"
#include "screenkit/ScreenForm.h"

namespace engine {
class SkeletonRenderer;
}

namespace Varnok {

class UIMissionItem;
struct MissionRefreshEventArgs;

/// The mission screen (form 127), opened by the main screen's task button. Piggy-bank deposits
/// wait while it is open.
class UIMissionForm : public ScreenForm {
public:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void ChangeAlpha(float alpha) override;

    /// The row of a running mission, or null when that mission is not running.
    UIMissionItem* GetMissionItem(int missionId) const;
    const std::vector<UIMissionItem*>& Items() const { return items_; }

private:
    void OnCloseClick();
    void OnMissionRefresh(engine::EventSender sender, MissionRefreshEventArgs& e);
    void BuildRows();
    void DestroyRows();

    std::vector<UIMissionItem*> items_;
    engine::SkeletonRenderer* background_ = nullptr;
};

}  // namespace Varnok
