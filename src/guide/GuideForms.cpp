/*
 * Opens and closes screens for tutorial steps through the game's form manager, fetched afresh in
 * each call because it may be absent; then nothing is opened or closed, and Open and ShowsStep
 * answer false. No state is kept here: whether a step is showing is read from the open forms
 * themselves.
 */
#include "guide/GuideForms.h"

#include <algorithm>
#include <any>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/FormManager.h"
#include "framework/GameEntry.h"
#include "framework/forms/UIExtension.h"
#include "guide/UIGuideForm.h"
#include "guide/UIGuideTipsForm.h"

namespace Varnok {

bool GuideForms::Open(EnumUIForm form, UIFormArgument* argument) {
    engine::FormManager* ui = GameEntry::UI();
    const UIFormTable* table = UIExtension::Table();
    auto row = table ? table->FindUIForm(int(form)) : std::nullopt;
    // The screen's class is named by its layout, not by its table row: the five charts share one
    // class, so only the row is asked for here.
    if (!ui || !row) {
        engine::Log::Warning("The tutorial asks for screen {0}, which this game lacks.", int(form));
        return false;
    }
    if (argument) {
        UIExtension::OpenUIForm(*ui, form, std::any(argument));
    } else {
        UIExtension::OpenUIForm(*ui, form);
    }
    return true;
}

void GuideForms::CloseCovering() {
    engine::FormManager* ui = GameEntry::UI();
    if (!ui) return;
    for (engine::FormLogic* form : ui->GetAllLoadedForms()) {
        const std::string& name = form->GetNode().Name();
        // A permanent form is known by its name appearing anywhere in the node's name, a tutorial
        // form by how the name begins, so renaming a node can change what gets closed.
        const bool kept = std::any_of(std::begin(UIExtension::PermanentForms), std::end(UIExtension::PermanentForms),
                                      [&](const char* keep) { return name.find(keep) != std::string::npos; });
        const bool tutorial = name.starts_with("UIGuide") || name.starts_with("UIDialogue");
        if (!kept && !tutorial) ui->CloseForm(*form);
    }
}

bool GuideForms::ShowsStep(const GuideData& step) {
    engine::FormManager* ui = GameEntry::UI();
    if (!ui) return false;
    auto* pointer = dynamic_cast<UIGuideForm*>(UIExtension::GetUIForm(*ui, int(EnumUIForm::UIGuideForm)));
    // Steps are compared by address, so an equal copy of the step does not count as the same one.
    if (pointer && pointer->Step() == &step) return true;
    auto* tip = dynamic_cast<UIGuideTipsForm*>(UIExtension::GetUIForm(*ui, int(EnumUIForm::UIGuideTipsForm)));
    return tip && tip->Step() == &step;
}

void GuideForms::CloseAll() {
    if (engine::FormManager* ui = GameEntry::UI()) UIExtension::CloseAllForm(*ui);
}

}  // namespace Varnok
