#pragma once
// Texts in the player's language: the key dictionary and the per-feature text tables.

#include <fmt/args.h>
#include <fmt/format.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

/// Language ids of the game.
enum class Language { English = 10, ChineseSimplified = 40 };

/// The name a language goes by in dictionary data ("English", "ChineseSimplified").
std::string_view LanguageName(Language language);

/// Texts by key for the current language, filled from JSON dictionary data. A missing key reads
/// as the key itself, so a missing text shows up on screen instead of an empty label.
class Dictionary {
public:
    explicit Dictionary(Language language = Language::English) : language_(language) {}

    Language CurrentLanguage() const { return language_; }
    /// Parses a JSON array of {"language": name, "dic": {key: text}} records and adds the pairs of
    /// the current language's records. On failure `error` holds the logged warning.
    bool ParseData(std::string_view json, std::string& error);
    /// False for an empty key or one already present.
    bool Add(const std::string& key, std::string text);
    bool Has(const std::string& key) const { return texts_.count(key) != 0; }
    std::string Get(const std::string& key) const;
    std::size_t Count() const { return texts_.size(); }

private:
    Language language_;
    std::unordered_map<std::string, std::string> texts_;
};

/// The localised texts: rows of id, key, English and Chinese, one tab-separated file per feature.
/// Placeholders are `{0}`, `{1}` ... in either language.
class TextTable {
public:
    /// One problem found by Check(): the file and line of the row, and what is wrong.
    struct Problem {
        std::string file;
        int line = 0;
        std::string message;
    };

    explicit TextTable(Language language = Language::English) : language_(language) {}

    void SetLanguage(Language language) { language_ = language; }
    Language CurrentLanguage() const { return language_; }

    /// Adds the rows of one file; lines starting with "#" and empty lines are skipped. Rows with too
    /// few cells, a bad id or a key already present are reported by Check(), not added.
    void Parse(std::string_view text, const std::string& fileName);
    /// Parse() on every ".tsv" file of a folder, in name order; an unreadable file is a problem too.
    void ParseFolder(const std::filesystem::path& folder);
    /// Every problem of the files parsed so far: bad rows, duplicate keys, a text missing in either
    /// language, placeholders that differ between the languages.
    const std::vector<Problem>& Check() const { return problems_; }

    bool Has(std::string_view key) const { return rows_.count(std::string(key)) != 0; }
    std::size_t Count() const { return rows_.size(); }
    /// The text in the current language; the key itself when there is no such row or text.
    std::string Text(const std::string& key) const;
    /// The text with `{0}`... replaced by the arguments; a text that does not format is logged and
    /// returned as it stands.
    template <class... A>
    std::string Format(const std::string& key, const A&... args) const {
        fmt::dynamic_format_arg_store<fmt::format_context> store;
        (store.push_back(args), ...);
        return FormatWith(Text(key), store);
    }
    static std::string FormatWith(const std::string& pattern,
                                  const fmt::dynamic_format_arg_store<fmt::format_context>& args);

    /// The placeholder numbers a text uses, in increasing order without repeats.
    static std::vector<int> Placeholders(std::string_view text);

private:
    struct Entry {
        int id = 0;
        std::string english, chinese;
    };

    Language language_;
    std::map<std::string, Entry, std::less<>> rows_;
    std::vector<Problem> problems_;
};

}  // namespace engine
