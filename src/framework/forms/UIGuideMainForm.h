#pragma once
// The main screen's tutorial host as the screens beside the main screen see it.

namespace engine::ui {
class NameIndex;
}

namespace Varnok {

/// The tutorial host of the main screen. The mission shortcut leaves its widget index here, so
/// the main screen's tutorial steps can point at the shortcut's widgets.
class UIGuideMainForm {
public:
    virtual ~UIGuideMainForm() = default;
    engine::ui::NameIndex* uiMissionShortItem_uIbehavior = nullptr;
};

}  // namespace Varnok
