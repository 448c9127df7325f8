/*
 * Reads the key/value text into a map and answers lookups from it. Add converts each value to all
 * its forms at once, so a getter only picks a field and reports no conversion error. Parse fills
 * the map line by line and turns an exception from Add into a logged warning. The getters go
 * through Require when a missing key must raise and through Find when a default stands in.
 */
#include "engine/services/Config.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/TextLines.h"
#include "engine/services/DataTable.h"

namespace engine {
namespace {

// A value that does not convert keeps the form's zero.
template <class T, class F>
T Convert(F parse, std::string_view text) {
    // The parsers raise on text of another form, which is normal here: abc is a good string entry
    // whose int is 0.
    try {
        return parse(text);
    } catch (const std::exception&) {
        return T{};
    }
}

}  // namespace

bool ConfigComponent::Add(const std::string& key, const std::string& value) {
    if (key.empty()) throw std::invalid_argument("Config name is invalid.");
    Entry entry;
    entry.text = value;
    entry.intValue = Convert<int>(TextColumns::ParseInt, value);
    entry.floatValue = Convert<float>(TextColumns::ParseFloat, value);
    entry.boolValue = Convert<bool>(TextColumns::ParseBool, value);
    // emplace leaves an existing entry alone, so the first value for a key stays.
    return entries_.emplace(key, std::move(entry)).second;
}

bool ConfigComponent::Parse(std::string_view text, std::string& error) {
    auto fail = [&](std::string warning) {
        error = std::move(warning);
        Log::Warning("{}", error);
        return false;
    };
    try {
        return ForEachLine(text, [&](std::string_view line, int) {
            if (line.front() == '#') return true;
            if (std::count(line.begin(), line.end(), '\t') != 3)
                return fail(fmt::format("Can not parse config line string '{0}' which column count is invalid.", line));
            // For an empty designer cell, then Speed, note and 5, the tabs are at 0, 6 and 11, so
            // the key is characters 1 to 5 and the value starts at 12.
            std::size_t a = line.find('\t'), b = line.find('\t', a + 1), c = line.find('\t', b + 1);
            std::string key(line.substr(a + 1, b - a - 1));
            // An empty key raises in Add and so ends in the handler below, not in this message.
            if (!Add(key, std::string(line.substr(c + 1))))
                return fail(
                    fmt::format("Can not add config with config name '{0}' which may be invalid or duplicate.", key));
            return true;
        });
    } catch (const std::exception& e) {
        return fail(fmt::format("Can not parse config string with exception '{0}'.", e.what()));
    }
}

const ConfigComponent::Entry* ConfigComponent::Find(const std::string& key) const {
    if (key.empty()) throw std::invalid_argument("Config name is invalid.");
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

const ConfigComponent::Entry& ConfigComponent::Require(const std::string& key) const {
    const Entry* entry = Find(key);
    if (!entry) throw std::out_of_range(fmt::format("Config name '{}' is not exist.", key));
    return *entry;
}

bool ConfigComponent::Has(const std::string& key) const {
    return !key.empty() && entries_.count(key) != 0;
}

int ConfigComponent::GetInt(const std::string& key) const {
    return Require(key).intValue;
}
int ConfigComponent::GetInt(const std::string& key, int defaultValue) const {
    // The default replaces a missing key only: an entry that did not convert gives 0, and an empty
    // key still raises.
    const Entry* e = Find(key);
    return e ? e->intValue : defaultValue;
}
float ConfigComponent::GetFloat(const std::string& key) const {
    return Require(key).floatValue;
}
float ConfigComponent::GetFloat(const std::string& key, float defaultValue) const {
    const Entry* e = Find(key);
    return e ? e->floatValue : defaultValue;
}
const std::string& ConfigComponent::GetString(const std::string& key) const {
    return Require(key).text;
}
// Returns a copy, since the default may be a temporary.
std::string ConfigComponent::GetString(const std::string& key, const std::string& defaultValue) const {
    const Entry* e = Find(key);
    return e ? e->text : defaultValue;
}
bool ConfigComponent::GetBool(const std::string& key) const {
    return Require(key).boolValue;
}
bool ConfigComponent::GetBool(const std::string& key, bool defaultValue) const {
    const Entry* e = Find(key);
    return e ? e->boolValue : defaultValue;
}

}  // namespace engine
