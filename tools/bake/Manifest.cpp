// Reading and writing the bake manifest as JSON.

#include "Manifest.h"

#include <nlohmann/json.hpp>

namespace bake {

using nlohmann::json;

// Turns the manifest into JSON and back, with units and inputs keyed by name and outputs as a
// list. Load gives an empty manifest for a missing file, broken JSON or another format number, so
// every unit then counts as new. Save must write the same field names that Load asks for.
Manifest Manifest::Load(const fs::path& file) {
    Manifest manifest;
    std::error_code ec;
    if (!fs::exists(file, ec)) return manifest;
    // The last argument turns parse exceptions off; broken text yields a discarded value instead.
    json doc = json::parse(ReadFile(file), nullptr, false);
    // An unreadable or older manifest only costs a full bake.
    if (doc.is_discarded() || doc.value("format", 0) != kFormat) return manifest;
    try {
        for (auto& [key, unit] : doc.at("units").items()) {
            UnitRecord record;
            for (auto& [path, s] : unit.at("inputs").items())
                record.inputs[path] = Stamp{s.at("size"), s.at("mtime"), s.at("hash")};
            for (auto& o : unit.at("outputs"))
                record.outputs.push_back(OutputRecord{o.at("path"), o.at("size"), o.at("crc")});
            manifest.units[key] = std::move(record);
        }
    } catch (const json::exception&) {
        // A fresh manifest, so units read before the faulty entry are not kept either.
        return Manifest{};
    }
    return manifest;
}

void Manifest::Save(const fs::path& file) const {
    json units = json::object();
    for (const auto& [key, record] : this->units) {
        json inputs = json::object(), outputs = json::array();
        for (const auto& [path, s] : record.inputs)
            inputs[path] = {{"size", s.size}, {"mtime", s.mtime}, {"hash", s.hash}};
        for (const auto& o : record.outputs) outputs.push_back({{"path", o.path}, {"size", o.size}, {"crc", o.crc}});
        units[key] = {{"inputs", inputs}, {"outputs", outputs}};
    }
    json doc = {{"format", kFormat}, {"units", units}};
    WriteFile(file, doc.dump(1));
}

Stamp StampOf(const fs::path& file) {
    Stamp stamp;
    stamp.size = fs::file_size(file);
    // The raw tick count is only ever compared for equality.
    stamp.mtime = fs::last_write_time(file).time_since_epoch().count();
    return stamp;
}

}  // namespace bake
