/*
 * Reads localised texts and the current language through the shared screen services. Without a
 * text table a key stands for its own text, and the language comes from TimeUtility.
 */
#include "screens/ScreenServices.h"

#include "framework/TimeUtility.h"

namespace Varnok {

std::string ScreenText::Get(const std::string& key) {
    const engine::TextTable* texts = ScreenServices::Get().texts;
    return texts ? texts->Text(key) : key;
}

std::string ScreenText::Format(const std::string& key, const std::vector<std::string>& args) {
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    for (const std::string& arg : args) store.push_back(arg);
    return engine::TextTable::FormatWith(Get(key), store);
}

engine::Language ScreenText::Current() {
    const engine::TextTable* texts = ScreenServices::Get().texts;
    return texts ? texts->CurrentLanguage() : TimeUtility::currentLanguage;
}

// Both places are written, so Current gives the same language whether or not a text table is set.
void ScreenText::SetLanguage(engine::Language language) {
    if (engine::TextTable* texts = ScreenServices::Get().texts) texts->SetLanguage(language);
    TimeUtility::currentLanguage = language;
}

}  // namespace Varnok
