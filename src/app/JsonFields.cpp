/*
 * Parses the text once, then lets a visitor picked by each target's pointer type copy the entry
 * under its key, so one call can fill flags, strings and integers together.
 */
#include "app/JsonFields.h"

#include <cstdint>

#include <nlohmann/json.hpp>

namespace Varnok {

namespace {

struct Copy {
    const nlohmann::json& entry;
    void operator()(bool* value) const {
        if (entry.is_boolean()) *value = entry.get<bool>();
    }
    void operator()(std::string* value) const {
        if (entry.is_string()) *value = entry.get<std::string>();
    }
    void operator()(int* value) const {
        if (entry.is_number_integer()) *value = int(entry.get<std::int64_t>());
    }
};

}  // namespace

bool ReadJsonFields(const std::string& json, std::initializer_list<JsonField> fields) {
    // With exceptions off, malformed text gives a discarded value, which is no object and fails
    // the next test.
    nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (!j.is_object()) return false;
    for (const JsonField& field : fields)
        if (auto it = j.find(field.key); it != j.end()) std::visit(Copy{*it}, field.value);
    return true;
}

}  // namespace Varnok
