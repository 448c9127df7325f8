/*
 * Finds the font and material that give a text the same look in another language. LocalFontList
 * numbers the looks of both families alike, BuildMap turns that list into a map from each
 * "font-material" key to its group's pairs, and the update methods look up a text's current key
 * there and apply the pair found. Because both keys of a group are in the map, a text can be
 * switched back and forth any number of times.
 */
#include "framework/LocalizationText.h"

#include "engine/core/Log.h"

namespace Varnok {
namespace {

// The outline colours of groups 2 to 27, as the material names give them.
constexpr std::string_view kOutlines[] = {"3C4AA5", "008f17", "0057A1", "0058a3", "145F42", "653c20", "722E3D",
                                          "923a35", "6371f3", "72302E", "287900", "367900", "614113", "935829",
                                          "B74534", "Black",  "C93900", "c94112", "CF49D7", "D19043", "D23100",
                                          "D55500", "F0693B", "FF7200", "noad",   "White"};

void AddFamily(std::vector<LocalFont>& list, std::string_view font, std::string_view prefix,
               engine::Language language) {
    // The plain material is group 1 and the outlines follow from 2 in array order. Both families
    // walk the same array, so "Heavy-EN_Outline_3C4AA5" and "Heavy-CN-Min_Outline_3C4AA5" both get
    // group 2.
    list.push_back({std::string(font), std::string(prefix) + " Atlas Material", 1, {int(language)}});
    int group = 2;
    for (auto outline : kOutlines)
        list.push_back(
            {std::string(font), std::string(prefix) + "_Outline_" + std::string(outline), group++, {int(language)}});
}

std::map<std::string, LocalizationText::LanguageMap, std::less<>> BuildMap() {
    // The groups must be complete before the second loop, because each key receives a copy of its
    // group's map. In a single pass the English keys would miss the Chinese pairs, which come
    // later in the list.
    std::map<int, LocalizationText::LanguageMap> groups;
    for (const auto& record : LocalizationText::LocalFontList())
        for (int language : record.language) groups[record.Group][language] = {record.fontName, record.MaterialName};
    std::map<std::string, LocalizationText::LanguageMap, std::less<>> map;
    for (const auto& record : LocalizationText::LocalFontList())
        map.emplace(record.fontName + "-" + record.MaterialName, groups[record.Group]);
    return map;
}

// The returned pointer leads into the shared map, so it must not be kept across a call of
// SetLocalFontMap, which replaces the contents.
const LocalizationText::FontPair* PairFor(const engine::ui::Text& label, engine::Language language,
                                          std::string* keyOut) {
    std::string key = LocalizationText::FontKey(label);
    const auto& map = LocalizationText::LocalFontMap();
    auto it = map.find(key);
    if (keyOut) *keyOut = std::move(key);
    if (it == map.end()) return nullptr;
    auto pair = it->second.find(int(language));
    return pair == it->second.end() ? nullptr : &pair->second;
}

void Apply(engine::ui::Text& label, const LocalizationText::FontPair& pair) {
    if (label.FontKey() != pair.first) label.SetFont(pair.first);
    // A key that still carries " (Instance)" differs from the pair's name, so such a text is given
    // the named material again.
    if (label.MaterialKey() != pair.second) label.SetMaterial(pair.second);
}

std::map<std::string, LocalizationText::LanguageMap, std::less<>>& LocalFontMapStorage() {
    // A static inside the function is built at first use, so the map also works for callers that
    // run during static initialisation.
    static std::map<std::string, LocalizationText::LanguageMap, std::less<>> localFontMap;
    return localFontMap;
}

}  // namespace

const std::vector<LocalFont>& LocalizationText::LocalFontList() {
    static const std::vector<LocalFont> list = [] {
        std::vector<LocalFont> l;
        AddFamily(l, kEnglishFont, "Heavy-EN", engine::Language::English);
        AddFamily(l, kChineseFont, "Heavy-CN-Min", engine::Language::ChineseSimplified);
        return l;
    }();
    return list;
}

void LocalizationText::SetLocalFontMap() {
    LocalFontMapStorage() = BuildMap();
}

const std::map<std::string, LocalizationText::LanguageMap, std::less<>>& LocalizationText::LocalFontMap() {
    if (LocalFontMapStorage().empty()) SetLocalFontMap();
    return LocalFontMapStorage();
}

std::string LocalizationText::FontKey(const engine::ui::Text& label) {
    std::string material = label.MaterialKey();
    constexpr std::string_view kInstance = " (Instance)";
    // The search repeats because a copy of a copy can carry the suffix more than once.
    for (auto at = material.find(kInstance); at != std::string::npos; at = material.find(kInstance))
        material.erase(at, kInstance.size());
    return label.FontKey() + "-" + material;
}

bool LocalizationText::UpdateLocalTextUI(engine::ui::Text* label, engine::Language language) {
    if (!label) {
        engine::Log::Error("The text to set the font of is missing.");
        return false;
    }
    std::string key;
    const FontPair* pair = PairFor(*label, language, &key);
    // A null pair has two causes, and this second lookup tells them apart: an unknown key is
    // logged, while a known group without this language only returns false.
    if (!LocalFontMap().count(key)) {
        engine::Log::Error("font key invalid. font_key:{0}", key);
        return false;
    }
    if (!pair) return false;
    Apply(*label, *pair);
    return true;
}

bool LocalizationText::UpdateLocalText(engine::ui::Text* label, engine::Language language) {
    return UpdateLocalTextUI(label, language);
}

void LocalizationText::UpdateTree(engine::Node& root, engine::Language language) {
    std::vector<engine::ui::Text*> texts;
    root.GetInChildren(texts, true);
    // Passing no key string skips the report of the key, and a text without a pair is simply
    // passed over.
    for (auto* text : texts)
        if (const FontPair* pair = PairFor(*text, language, nullptr)) Apply(*text, *pair);
}

}  // namespace Varnok
