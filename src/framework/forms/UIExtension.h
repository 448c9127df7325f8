#pragma once
// Opening, finding and closing screens by id, and the per-frame fades of the screens.

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Task.h"
#include "engine/services/FormManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "framework/forms/EnumUIForm.h"
#include "framework/forms/UIFormTable.h"

namespace Varnok {

class GuiForm;

/// Screens by their id: the screen table gives each id its layout, group and opening flags.
class UIExtension {
public:
    /// Priority of every open by id.
    static constexpr int OpenPriority = 50;
    /// Name parts of the permanent screens' nodes, which closing everything spares.
    static constexpr const char* PermanentForms[] = {"UIMainForm(Clone)", "UIMissionShortcut(Clone)",
                                                     "UIGuideMask(Clone)"};

    /// The screen table: the first data module of the game that offers one, or null.
    static const UIFormTable* Table();

    /// The new form's serial id; none without a row, or when a single-instance screen is open or loading.
    static std::optional<int> OpenUIForm(engine::FormManager& ui, int uiFormId, std::any userData = {});
    static std::optional<int> OpenUIForm(engine::FormManager& ui, EnumUIForm uiFormId, std::any userData = {}) {
        return OpenUIForm(ui, static_cast<int>(uiFormId), std::move(userData));
    }
    /// Whether a form of the row's asset is open, anywhere or only in the named group.
    static bool HasUIForm(const engine::FormManager& ui, int uiFormId, const std::string& uiGroupName = {});
    static bool HasUIForm(const engine::FormManager& ui, EnumUIForm uiFormId, const std::string& uiGroupName = {}) {
        return HasUIForm(ui, static_cast<int>(uiFormId), uiGroupName);
    }
    /// The open form of the row's asset, or null.
    static GuiForm* GetUIForm(const engine::FormManager& ui, int uiFormId, const std::string& uiGroupName = {});
    static GuiForm* GetUIForm(const engine::FormManager& ui, EnumUIForm uiFormId, const std::string& uiGroupName = {}) {
        return GetUIForm(ui, static_cast<int>(uiFormId), uiGroupName);
    }
    static void CloseUIForm(engine::FormManager& ui, GuiForm& form);

    /// Opens the scene-change curtain unless the remembered one is still open or on its way.
    static void OpenDownloadForm(engine::FormManager& ui, std::any userData = {});
    /// Closes the remembered curtain when it is still open, and forgets it in every case.
    static void CloseDownloadForm(engine::FormManager& ui);
    static std::optional<int> DownloadFormId() { return downloadFormId; }

    /// Closes every open form but the permanent screens; forms still loading stay.
    static void CloseAllForm(engine::FormManager& ui);
    /// Closes what would lie over `target` once `opener` opens it: the open forms of the groups above
    /// the target's and below the opener's, but the permanent screens. A page reached from a pop-up's
    /// button so comes to the front instead of opening under the pop-ups.
    static void CloseFormsCovering(engine::FormManager& ui, EnumUIForm target, const engine::FormLogic& opener);
    static bool HasUIFormsActive(const engine::FormManager& ui, const std::vector<int>& uiFormIds);
    static bool HasUIFormsActive(const engine::FormManager& ui, const std::vector<EnumUIForm>& uiFormIds);
    /// The open forms of every group together.
    static int UIFormsCount(const engine::FormManager& ui);

    /// Moves the group's alpha from its value at the first step to `alpha` over `duration` seconds
    /// of `runner`'s frames, handing every new alpha to `action`; started on a runner by the caller.
    static engine::Task FadeToAlpha(const engine::TaskRunner& runner, engine::ui::CanvasGroup& canvasGroup, float alpha,
                                    float duration, std::function<void(float)> action = {});
    /// The same on a slider's value, without a step callback.
    static engine::Task SmoothValue(const engine::TaskRunner& runner, engine::ui::Slider& slider, float value,
                                    float duration);

private:
    static inline std::optional<int> downloadFormId;
};

}  // namespace Varnok
