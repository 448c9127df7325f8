#pragma once
// Typed fields of the small JSON files that start-up reads: the build info and the version list.

#include <initializer_list>
#include <string>
#include <variant>

namespace Varnok {

/// One field to read: its key and where its value goes.
struct JsonField {
    const char* key;
    std::variant<bool*, std::string*, int*> value;
};

/// Reads a JSON object and copies each listed field that holds a value of its kind (boolean, text
/// or whole number); a missing or mistyped entry leaves its field as it was. Whole numbers are
/// narrowed as their bits: hashes come signed 32-bit on the wire, so one above 2^31 is the same
/// bits unsigned. False, with nothing copied, when the text is not a JSON object.
bool ReadJsonFields(const std::string& json, std::initializer_list<JsonField> fields);

}  // namespace Varnok
