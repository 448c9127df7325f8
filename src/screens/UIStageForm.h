#pragma once
// The stage list (form 204) with its cells, the new-stage pop-up (form 205) and the
// scene-change curtain (form 108).

#include "engine/core/Ref.h"
#include "framework/items/ItemComponent.h"
#include "screenkit/ScreenForm.h"
#include "services/ItemResourceData.h"

namespace Varnok {

struct CloseDownLoadFormEventArgs;

/// The stage list: the teaser, the next stages and the stages reached.
class UIStageForm : public ScreenForm {
public:
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void RefreshUI();
    void AddStageItem(int stageId);
    /// One frame later, scrolls the cell named `id` to the middle of the view.
    void LocationStage(int id);

    engine::Ref<engine::Node> nextStageItem;
};

/// One stage of the list (list item 1007); its argument is the stage id, 0 for the teaser.
class UIStageItem : public ItemLogicEx {
public:
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;
    void RefreshUI();
    void RefreshText();
    void UpdateUnlock(bool isShow);
    void OnExpandClick();

private:
    int id_ = -1;
    engine::ui::Signal<>::Id expand_ = 0;
};

/// One unlock icon of a stage (list item 1016), lit or a dark silhouette.
struct UIItemStageUnlockParam {
    Varnok::ItemResourceData ItemResourceData;
    bool IsShow = false;
};
class UIItemStageUnlock : public ItemLogicEx {
public:
    void OnShow(const std::any& userData) override;
};

/// The congratulation of a new stage, shown in the new scene.
class UINewStageForm : public ScreenForm {
public:
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

private:
    bool opened_ = false;
};

/// The curtain over a scene switch: it fades in, runs the switch, and fades out once the new
/// level is built (or closes itself after 5 s of level time).
class UIDownloadForm : public ScreenForm {
public:
    static constexpr float kCloseTime = 5;

    void OnOpen(const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnCloseAnim(engine::EventSender sender, CloseDownLoadFormEventArgs& e);
    float closeTime = kCloseTime;

private:
    void SetAlpha(float background, float skeleton);
    bool closing_ = false;
};

/// Shows the unlock icons of a stage row under `parent` through `owner`'s loader.
void ShowStageUnlocks(OwnerRecords& owner, engine::Node& parent, int stageId, bool isShow);

}  // namespace Varnok
