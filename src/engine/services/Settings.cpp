/*
 * Keeps settings in a JSON object in memory and mirrors it to one file. The constructor fills the
 * object from the file, the getters read only memory, and each change goes through Save, which
 * rewrites the whole file. Read and write failures are caught and logged, so the game goes on with
 * what is in memory.
 */
#include "engine/services/Settings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace engine {

// Defined here so that the header does not need the JSON library. The ordered object keeps keys in
// the order they were first set, and so does the file.
struct Settings::Store {
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    const nlohmann::ordered_json* Find(const std::string& key) const {
        auto it = values.find(key);
        return it == values.end() ? nullptr : &*it;
    }
};

Settings::Settings(std::filesystem::path path) : path_(std::move(path)), store_(std::make_unique<Store>()) {
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) return;
    try {
        auto values = nlohmann::ordered_json::parse(Files::ReadText(path_));
        // Valid JSON such as `[1]` is refused too, since lookups by key need an object; the throw
        // leads to the same handling as a parse error.
        if (!values.is_object()) throw std::runtime_error("the settings are not a JSON object");
        store_->values = std::move(values);
    } catch (const std::exception& e) {
        Log::Error("Cannot read the settings '{}': {}", path_.string(), e.what());
        try {
            // Moved away before any setter can run, because the next Save would overwrite the old
            // content.
            Log::Warning("The unreadable settings were kept as '{}'.", Files::MoveAside(path_, "unreadable").string());
        } catch (const FileError& moved) {
            Log::Error("{}", moved.what());
        }
    }
}

// Must stay in this file: destroying the unique_ptr needs the complete Store.
Settings::~Settings() = default;

bool Settings::Has(const std::string& key) const {
    return store_->Find(key) != nullptr;
}

void Settings::Remove(const std::string& key) {
    // Removing an unknown key erases nothing and leaves the file untouched.
    if (store_->values.erase(key)) Save();
}

void Settings::RemoveAll() {
    store_->values = nlohmann::ordered_json::object();
    Save();
}

bool Settings::GetBool(const std::string& key, bool defaultValue) const {
    auto* v = store_->Find(key);
    return v && v->is_boolean() ? v->get<bool>() : defaultValue;
}

int Settings::GetInt(const std::string& key, int defaultValue) const {
    auto* v = store_->Find(key);
    if (v && v->is_number_integer()) return v->get<int>();
    // The cast drops the fraction: 2.9 gives 2 and -2.9 gives -2.
    if (v && v->is_number_float()) return static_cast<int>(v->get<double>());
    return defaultValue;
}

float Settings::GetFloat(const std::string& key, float defaultValue) const {
    auto* v = store_->Find(key);
    return v && v->is_number() ? v->get<float>() : defaultValue;
}

std::string Settings::GetString(const std::string& key, const std::string& defaultValue) const {
    auto* v = store_->Find(key);
    return v && v->is_string() ? v->get<std::string>() : defaultValue;
}

void Settings::SetBool(const std::string& key, bool value) {
    store_->values[key] = value;
    Save();
}
void Settings::SetInt(const std::string& key, int value) {
    store_->values[key] = value;
    Save();
}
void Settings::SetFloat(const std::string& key, float value) {
    store_->values[key] = value;
    Save();
}
void Settings::SetString(const std::string& key, const std::string& value) {
    store_->values[key] = value;
    Save();
}

void Settings::Save() {
    try {
        std::error_code ec;
        if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
        // Dumping is inside the try as well, since the library throws on strings that are not
        // valid UTF-8.
        Files::WriteAtomic(path_, store_->values.dump(2) + "\n");
    } catch (const std::exception& e) {
        Log::Error("Cannot save the settings: {}", e.what());
    }
}

}  // namespace engine
