#pragma once
// The player's settings (language, volumes, consent): a small key/value store saved after every write.

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

/// Typed values by key in one JSON file. Every write is saved at once, atomically; a failed save is
/// logged and the value stays set in memory.
class Settings {
public:
    /// Reads `path` when it exists; an unreadable file is moved aside and the settings start empty.
    explicit Settings(std::filesystem::path path);
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    bool Has(const std::string& key) const;
    void Remove(const std::string& key);
    void RemoveAll();

    /// A value of another type (or none) gives the default; ints and floats convert to each other.
    bool GetBool(const std::string& key, bool defaultValue = false) const;
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;

    void SetBool(const std::string& key, bool value);
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);

    const std::filesystem::path& Path() const { return path_; }

private:
    struct Store;
    void Save();

    std::filesystem::path path_;
    std::unique_ptr<Store> store_;
};

}  // namespace engine
