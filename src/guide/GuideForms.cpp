#include "guide/GuideForms.h"

#include <any>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/services/FormManager.h"
#include "framework/GameEntry.h"
#include "framework/forms/UIExtension.h"

namespace Varnok {

bool GuideForms::Open(EnumUIForm form, UIFormArgument* argument) {
    engine::FormManager* ui = GameEntry::UI();
    const UIFormTable* table = UIExtension::Table();
    auto row = table ? table->FindUIForm(int(form)) : std::nullopt;
    if (!ui || !row || !engine::FormClasses::Has(std::filesystem::path(row->assetName).stem().string())) {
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

void GuideForms::CloseAll() {
    if (engine::FormManager* ui = GameEntry::UI()) UIExtension::CloseAllForm(*ui);
}

}  // namespace Varnok
