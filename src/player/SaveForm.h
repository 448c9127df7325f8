#pragma once
// The save form of the player record: one JSON object per record, its fields under their own names.

#include <string>
#include <string_view>
#include <vector>

#include "player/SavedRecord.h"

namespace Varnok {

/// What a load could not use. It is logged once per load, one line for each list.
struct SaveFormReport {
    /// The text was a JSON object; when false nothing was read and the record is unchanged.
    bool parsed = false;
    /// Stored fields that the record does not declare, as paths; they are ignored.
    std::vector<std::string> unknownFields;
    /// Stored values of the wrong kind or out of range, as paths; the field keeps its value.
    std::vector<std::string> unreadableValues;
};

/// The record as JSON text. Big integers are decimal strings, 64-bit integers exact JSON integers,
/// floats the shortest number that reads back to the same float ("inf", "-inf" and "nan" as
/// strings), maps objects in their own order, pairs and tuples arrays, and a null entry null.
template <Saved T>
std::string ToSaveJson(const T& record);

/// Reads the stored fields into `record`; a field the text lacks keeps the value it has, so a
/// freshly built record keeps its initial values. Maps and lists found replace the record's own.
template <Saved T>
SaveFormReport FromSaveJson(std::string_view json, T& record);

}  // namespace Varnok
