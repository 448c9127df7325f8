#pragma once
// The designers' single tuning values: a tab-separated key/value file read once at start.

#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

/// Configuration values by key, each kept as text, int, float and bool from the moment it is read.
class ConfigComponent {
public:
    /// Reads the text form: lines of four tab-separated cells (designer column, key, note, value);
    /// empty lines and lines starting with "#" are skipped. On failure `error` holds the warning that
    /// was logged and false returns; the entries read before the failing line stay.
    bool Parse(std::string_view text, std::string& error);

    /// Adds one entry; false when the key is already present. An empty key raises.
    bool Add(const std::string& key, const std::string& value);
    bool Has(const std::string& key) const;
    std::size_t Count() const { return entries_.size(); }

    /// The stored forms; a missing key raises "Config name '{0}' is not exist.", an empty key
    /// "Config name is invalid.".
    int GetInt(const std::string& key) const;
    int GetInt(const std::string& key, int defaultValue) const;
    float GetFloat(const std::string& key) const;
    float GetFloat(const std::string& key, float defaultValue) const;
    const std::string& GetString(const std::string& key) const;
    std::string GetString(const std::string& key, const std::string& defaultValue) const;
    bool GetBool(const std::string& key) const;
    bool GetBool(const std::string& key, bool defaultValue) const;

private:
    struct Entry {
        std::string text;
        int intValue = 0;
        float floatValue = 0;
        bool boolValue = false;
    };
    const Entry* Find(const std::string& key) const;
    const Entry& Require(const std::string& key) const;

    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace engine
