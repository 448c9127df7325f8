/*
 * Looks up texts by key from two sources: JSON dictionary records and tab-separated rows.
 * ParseData keeps only the pairs of the dictionary's own language and stops at the first bad one,
 * while Parse stores both languages of a row, notes what is wrong with it and goes on to the next.
 * ParseFolder feeds files to Parse, so rows and problems pile up over several files. A lookup that
 * finds nothing gives back the key, and formatting gives back the pattern when it fails.
 */
#include "engine/services/Localization.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>

#include "engine/core/Files.h"
#include "engine/services/DataTable.h"

namespace engine {

std::string_view LanguageName(Language language) {
    switch (language) {
        case Language::English:
            return "English";
        case Language::ChineseSimplified:
            return "ChineseSimplified";
    }
    return "Unspecified";
}

bool Dictionary::Add(const std::string& key, std::string text) {
    // An empty key stops before the map is touched, and emplace leaves the text of a present key
    // as it was.
    return !key.empty() && texts_.emplace(key, std::move(text)).second;
}

std::string Dictionary::Get(const std::string& key) const {
    auto it = texts_.find(key);
    return it == texts_.end() ? key : it->second;
}

namespace {

/// One record of dictionary data: the language its pairs are for and the pairs, in written order.
struct LocalizationSerializableObject {
    std::string language;
    nlohmann::ordered_json dic;
};

}  // namespace

// Pairs added before a failure stay in: if the third pair is a duplicate, the first two can be
// read although the result is false. A text that is not a string throws in get and ends in the
// catch below.
bool Dictionary::ParseData(std::string_view json, std::string& error) {
    try {
        // Records keep the order of their pairs as written.
        auto records = nlohmann::ordered_json::parse(json);
        if (!records.is_array()) throw std::runtime_error("dictionary data is not a list of records");
        std::string_view current = LanguageName(language_);
        for (auto& entry : records) {
            LocalizationSerializableObject record{entry.at("language").get<std::string>(), {}};
            // Skipped before "dic" is read, so a record of another language may lack it, while a
            // missing "language" fails the parse.
            if (record.language != current) continue;
            record.dic = std::move(entry.at("dic"));
            for (auto& [key, text] : record.dic.items()) {
                if (!Add(key, text.get<std::string>())) {
                    error =
                        fmt::format("Can not add raw string with key '{0}' which may be invalid or duplicate.", key);
                    Log::Warning("{}", error);
                    return false;
                }
            }
        }
    } catch (const std::exception& e) {
        error = fmt::format("Can not parse dictionary data with exception '{0}'.", e.what());
        Log::Warning("{}", error);
        return false;
    }
    return true;
}

// "{{0}} {1:d}" gives just 1: the doubled brace is stepped over, and the number after the single
// one ends at a colon. "{}" and "{name}" hold no number and add nothing.
std::vector<int> TextTable::Placeholders(std::string_view text) {
    std::vector<int> found;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '{') continue;
        if (i + 1 < text.size() && text[i + 1] == '{') {
            ++i;  // "{{" is a literal brace
            continue;
        }
        int n = 0;
        auto [end, ec] = std::from_chars(text.data() + i + 1, text.data() + text.size(), n);
        // The end is checked before it is read, because a text such as "{1" stops right after the
        // digit.
        if (ec == std::errc() && end < text.data() + text.size() && (*end == '}' || *end == ':')) found.push_back(n);
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

void TextTable::Parse(std::string_view text, const std::string& fileName) {
    int lineNumber = 0;
    std::size_t start = 0;
    // Each pass moves start past the newline, or to size + 1 on the last line, which ends the
    // loop. For "a\nb" start goes 0, 2, 4.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // With CRLF files the carriage return would otherwise stay in the last cell and make blank
        // lines look filled.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        auto problem = [&](std::string message) { problems_.push_back({fileName, lineNumber, std::move(message)}); };

        std::vector<std::string_view> cells;
        // Empty cells are kept, so a row with nothing between two tabs still has its four cells
        // and is reported for the missing text, not for its length. Cells after the fourth are
        // ignored.
        for (std::size_t at = 0;;) {
            std::size_t tab = line.find('\t', at);
            cells.push_back(line.substr(at, tab == std::string_view::npos ? line.npos : tab - at));
            if (tab == std::string_view::npos) break;
            at = tab + 1;
        }
        if (cells.size() < 4) {
            problem(fmt::format("A text row has id, key, English and Chinese; this one has {} cells.", cells.size()));
            continue;
        }
        Entry entry;
        try {
            entry.id = TextColumns::ParseInt(cells[0]);
        } catch (const std::exception& e) {
            problem(fmt::format("The id {}", e.what()));
            continue;
        }
        std::string key(cells[1]);
        entry.english = std::string(cells[2]);
        entry.chinese = std::string(cells[3]);
        if (key.empty()) {
            problem("The key is empty.");
            continue;
        }
        // This and the next two checks only report; the row is still added, and Text then returns
        // the key for the empty language.
        if (entry.english.empty()) problem(fmt::format("Text '{}' has no English.", key));
        if (entry.chinese.empty()) problem(fmt::format("Text '{}' has no Chinese.", key));
        if (!entry.english.empty() && !entry.chinese.empty() &&
            Placeholders(entry.english) != Placeholders(entry.chinese))
            problem(fmt::format("Text '{}' has other placeholders in English than in Chinese.", key));
        // The first row of a key wins, also when the second comes from another file.
        if (!rows_.emplace(key, std::move(entry)).second) problem(fmt::format("Text '{}' is defined twice.", key));
    }
}

void TextTable::ParseFolder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".tsv") files.push_back(entry.path());
    if (ec) problems_.push_back({folder.string(), 0, "The text folder cannot be read: " + ec.message()});
    // Directory order is unspecified; sorting fixes which file's row wins when two define the same
    // key.
    std::sort(files.begin(), files.end());
    for (auto& file : files) {
        try {
            Parse(Files::ReadText(file), file.filename().string());
        } catch (const FileError& e) {
            problems_.push_back({file.filename().string(), 0, e.what()});
        }
    }
}

std::string TextTable::Text(const std::string& key) const {
    auto it = rows_.find(key);
    if (it == rows_.end()) return key;
    // There is no fallback from one language to the other.
    const std::string& text = language_ == Language::ChineseSimplified ? it->second.chinese : it->second.english;
    return text.empty() ? key : text;
}

std::string TextTable::FormatWith(const std::string& pattern,
                                  const fmt::dynamic_format_arg_store<fmt::format_context>& args) {
    // An argument the pattern asks for but was not given, such as "{1}" with one argument, throws
    // here and the raw pattern is returned.
    try {
        return fmt::vformat(pattern, args);
    } catch (const fmt::format_error& e) {
        Log::Error("Cannot format the text '{}': {}", pattern, e.what());
        return pattern;
    }
}

}  // namespace engine
