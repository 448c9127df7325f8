/*
 * Turns screen ids into calls on the form manager and builds the frame-by-frame fades of screens.
 * An id is resolved through the screen table, which Table() looks up among the data modules on
 * each call, and the row's asset name is what the manager is then asked for. The curtain calls
 * share one remembered serial id, checked against the curtain's asset before it is believed. The
 * bulk closing calls work on loaded forms and pass over the permanent screens, told by node name.
 * Both fades only wrap Interpolate in a task, which the caller has to run.
 */
#include "framework/forms/UIExtension.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/DataComponent.h"
#include "framework/GameEntry.h"
#include "framework/forms/GuiForm.h"

namespace Varnok {

namespace {

/// Steps `set` from `start()` at the first step to `target` over `duration` of the runner's frames.
engine::Task Interpolate(const engine::TaskRunner& runner, std::function<float()> start, std::function<void(float)> set,
                         float target, float duration, std::function<void(float)> action) {
    // Read once, so a change made from outside during the run is overwritten at the next step.
    const float from = start();
    float elapsed = 0;
    while (true) {
        // The negated test also ends the task for a NaN duration. Zero or less sets the target at
        // the first step, without a call of `action`.
        if (!(elapsed < duration)) {
            set(target);
            co_return;
        }
        // From 1 to 0 over 0.5 s with frames of 0.2 s, the values are about 0.6, 0.2 and 0, the
        // last held by the clamp; the frame after that sets the exact target and ends.
        elapsed += runner.DeltaTime();
        const float value = from + std::clamp(elapsed / duration, 0.0f, 1.0f) * (target - from);
        set(value);
        if (action) action(value);
        co_await engine::NextFrame();
    }
}

// An empty group name searches all groups; a name without a group finds nothing and does not fall
// back to that search.
engine::FormLogic* FindLoaded(const engine::FormManager& ui, const UIFormRow& row, const std::string& groupName) {
    if (groupName.empty()) return ui.GetForm(row.assetName);
    const engine::FormGroup* group = ui.GetGroup(groupName);
    return group ? group->FindForm(row.assetName) : nullptr;
}

/// Whether `serialId` is a curtain that is open on `ui` (or, with `orLoading`, on its way).
bool CurtainStands(const engine::FormManager& ui, const UIFormTable* table, std::optional<int> serialId,
                   bool orLoading) {
    if (!serialId) return false;
    const auto row = table ? table->FindUIForm(int(EnumUIForm::UIDownloadForm)) : std::nullopt;
    if (!row) return false;
    // A loaded form is judged by its asset, since the number alone could belong to another screen.
    if (const engine::FormLogic* form = ui.GetForm(*serialId)) return form->AssetName() == row->assetName;
    // A form still loading has no object to read the asset from, so the manager is asked about the
    // number and the asset in turn.
    return orLoading && ui.IsLoadingForm(*serialId) && ui.IsLoadingForm(row->assetName);
}

}  // namespace

const UIFormTable* UIExtension::Table() {
    const DataComponent* data = GameEntry::Data();
    if (!data) return nullptr;
    for (const DataBase* module : data->Manager().GetAllData())
        if (const auto* table = dynamic_cast<const UIFormTable*>(module)) return table;
    return nullptr;
}

// Only a missing row logs a warning; a dropped second request also returns none, but silently.
std::optional<int> UIExtension::OpenUIForm(engine::FormManager& ui, int uiFormId, std::any userData) {
    const UIFormTable* table = Table();
    const auto row = table ? table->FindUIForm(uiFormId) : std::nullopt;
    if (!row) {
        engine::Log::Warning("Can not load UI form '{0}' from data table.", uiFormId);
        return std::nullopt;
    }
    // A second request for a single screen that is open or on its way is dropped.
    if (!row->allowMultiInstance && (ui.IsLoadingForm(row->assetName) || ui.HasForm(row->assetName)))
        return std::nullopt;
    return ui.OpenForm(row->assetName, row->groupName, OpenPriority, row->pauseCoveredUIForm, std::move(userData));
}

bool UIExtension::HasUIForm(const engine::FormManager& ui, int uiFormId, const std::string& uiGroupName) {
    const UIFormTable* table = Table();
    const auto row = table ? table->FindUIForm(uiFormId) : std::nullopt;
    return row && FindLoaded(ui, *row, uiGroupName) != nullptr;
}

// Null also when the form is open but its logic is not a GuiForm, a case in which HasUIForm still
// answers true.
GuiForm* UIExtension::GetUIForm(const engine::FormManager& ui, int uiFormId, const std::string& uiGroupName) {
    const UIFormTable* table = Table();
    const auto row = table ? table->FindUIForm(uiFormId) : std::nullopt;
    return row ? dynamic_cast<GuiForm*>(FindLoaded(ui, *row, uiGroupName)) : nullptr;
}

void UIExtension::CloseUIForm(engine::FormManager& ui, GuiForm& form) {
    ui.CloseForm(form);
}

void UIExtension::OpenDownloadForm(engine::FormManager& ui, std::any userData) {
    // The remembered curtain can be gone without its own close (a close-all took it, or the game
    // restarted while it showed); a stage change then still needs one, or its scene never switches.
    if (CurtainStands(ui, Table(), downloadFormId, true)) return;
    downloadFormId = OpenUIForm(ui, EnumUIForm::UIDownloadForm, std::move(userData));
}

void UIExtension::CloseDownloadForm(engine::FormManager& ui) {
    if (!downloadFormId) return;
    // A number from before a restart may belong to another screen now.
    if (CurtainStands(ui, Table(), downloadFormId, false)) ui.CloseForm(*downloadFormId);
    downloadFormId.reset();
}

namespace {

bool IsPermanent(const engine::FormLogic& form) {
    const std::string& name = form.GetNode().Name();
    return std::any_of(std::begin(UIExtension::PermanentForms), std::end(UIExtension::PermanentForms),
                       [&](const char* kept) { return name.find(kept) != std::string::npos; });
}

}  // namespace

void UIExtension::CloseAllForm(engine::FormManager& ui) {
    for (engine::FormLogic* form : ui.GetAllLoadedForms())
        if (!IsPermanent(*form)) ui.CloseForm(*form);
}

void UIExtension::CloseFormsCovering(engine::FormManager& ui, EnumUIForm target, const engine::FormLogic& opener) {
    const UIFormTable* table = Table();
    const std::optional<UIFormRow> row = table ? table->FindUIForm(int(target)) : std::nullopt;
    const engine::FormGroup* below = row ? ui.GetGroup(row->groupName) : nullptr;
    // Without a row, a group for it or a group of the opener there is no range of depths, and
    // nothing closes.
    if (!below || !opener.Group()) return;
    const int from = below->Depth();
    const int to = opener.Group()->Depth();
    for (engine::FormLogic* form : ui.GetAllLoadedForms()) {
        if (form == &opener || !form->Group() || IsPermanent(*form)) continue;
        const int depth = form->Group()->Depth();
        // Both ends are excluded: with the target's group at depth 1 and the opener's at 4, forms
        // at 2 and 3 close, while those at 1 and 4 stay. An opener at or below the target's depth
        // closes nothing.
        if (depth > from && depth < to) ui.CloseForm(*form);
    }
}

// An empty list answers false, and an id without a row counts as not open.
bool UIExtension::HasUIFormsActive(const engine::FormManager& ui, const std::vector<int>& uiFormIds) {
    return std::any_of(uiFormIds.begin(), uiFormIds.end(), [&](int id) { return HasUIForm(ui, id); });
}

bool UIExtension::HasUIFormsActive(const engine::FormManager& ui, const std::vector<EnumUIForm>& uiFormIds) {
    return std::any_of(uiFormIds.begin(), uiFormIds.end(), [&](EnumUIForm id) { return HasUIForm(ui, id); });
}

int UIExtension::UIFormsCount(const engine::FormManager& ui) {
    return int(ui.GetAllLoadedForms().size());
}

engine::Task UIExtension::FadeToAlpha(const engine::TaskRunner& runner, engine::ui::CanvasGroup& canvasGroup,
                                      float alpha, float duration, std::function<void(float)> action) {
    // The steps keep this pointer, so the group and the runner must live until the task ends or is
    // stopped.
    auto* group = &canvasGroup;
    return Interpolate(
        runner, [group] { return group->alpha; }, [group](float value) { group->alpha = value; }, alpha, duration,
        std::move(action));
}

engine::Task UIExtension::SmoothValue(const engine::TaskRunner& runner, engine::ui::Slider& slider, float value,
                                      float duration) {
    auto* target = &slider;
    return Interpolate(
        runner, [target] { return target->Value(); }, [target](float v) { target->SetValue(v); }, value, duration, {});
}

}  // namespace Varnok
