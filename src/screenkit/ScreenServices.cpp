/*
 * Serves texts from the game's table, falling back to the bare key and TimeUtility's language when
 * none is set.
 */
#include "screenkit/ScreenServices.h"

#include <cmath>

#include "framework/TimeUtility.h"

namespace Varnok {

std::string ScreenText::Get(const std::string& key) {
    const engine::TextTable* texts = ScreenServices::Get().texts;
    return texts ? texts->Text(key) : key;
}

std::string ScreenText::Format(const std::string& key, const std::vector<std::string>& args) {
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    // Arguments go in as strings, so callers turn numbers into text first.
    for (const std::string& arg : args) store.push_back(arg);
    return engine::TextTable::FormatWith(Get(key), store);
}

engine::Language ScreenText::Current() {
    const engine::TextTable* texts = ScreenServices::Get().texts;
    return texts ? texts->CurrentLanguage() : TimeUtility::currentLanguage;
}

std::string ScreenText::OneDecimal(double value) {
    // Rounds the magnitude in whole tenths: -2.25 gives 23 and reads -2.3, 3.04 gives 30 and reads
    // 3. A value that rounds to zero, such as -0.04, loses its sign.
    auto tenths = static_cast<std::int64_t>(std::floor(std::abs(value) * 10 + 0.5));
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0) text += "." + std::to_string(tenths % 10);
    return value < 0 && tenths != 0 ? "-" + text : text;
}

void ScreenText::SetLanguage(engine::Language language) {
    if (engine::TextTable* texts = ScreenServices::Get().texts) texts->SetLanguage(language);
    // Set even without a table, since Current falls back to it.
    TimeUtility::currentLanguage = language;
}

}  // namespace Varnok
