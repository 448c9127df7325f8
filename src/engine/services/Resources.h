#pragma once
// Assets by name, loaded from a baked folder, the source folder or a folder of downloaded resources.

#include <any>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class IWeb;

enum class ResourceMode {
    Packaged,   // a baked data folder shipped with the game
    Editor,     // the source assets folder, read as it is
    Updatable,  // a read-write folder of downloaded resources, described by a version list
};

/// One resource of a version list: its name inside the folder, its byte length and CRC-32.
struct ResourceEntry {
    std::string name;
    std::int64_t length = 0;
    std::uint32_t crc = 0;
};

/// The resources of one resource version. Text form: a line "version N", then one line per
/// resource of name, length and CRC-32 in hex, separated by tabs.
struct VersionList {
    int version = 0;
    std::vector<ResourceEntry> entries;

    /// Raises on a malformed line or a name that would leave the folder.
    static VersionList Parse(std::string_view text);
    std::string Format() const;
    const ResourceEntry* Find(std::string_view name) const;
};

/// Loads assets asynchronously: results arrive at the next Update(), on the main thread, in
/// priority order (higher first, then request order), never inside the requesting call.
class Resources : public Trackable {
public:
    using Success =
        std::function<void(const std::string& name, std::span<const std::uint8_t> bytes, const std::any& user)>;
    using Failure = std::function<void(const std::string& name, const std::string& error, const std::any& user)>;
    struct LoadCallbacks {
        Success success;
        Failure failure;
    };
    static constexpr const char* kVersionListName = "version.list";

    Resources(ResourceMode mode, std::filesystem::path folder);
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    ResourceMode Mode() const { return mode_; }
    const std::filesystem::path& Folder() const { return folder_; }

    /// The language variant of resources ("en-us", "zh-cn", "zh-tw"), set once at launch.
    void SetCurrentVariant(std::string variant) { variant_ = std::move(variant); }
    const std::string& CurrentVariant() const { return variant_; }
    /// Where updatable resources are downloaded from, as the version check answers.
    void SetUpdatePrefixUri(std::string prefix) { updatePrefixUri_ = std::move(prefix); }
    const std::string& UpdatePrefixUri() const { return updatePrefixUri_; }

    void LoadAsset(std::string name, int priority, LoadCallbacks callbacks, std::any user = {});
    /// Loads a text asset into a reader such as ConfigComponent::Parse; `done` gets the asset name, the error
    /// (empty on success: the asset was found and `parse` accepted it) and the user value.
    using TextParser = std::function<bool(std::string_view text, std::string& error)>;
    using TextDone = std::function<void(const std::string& name, const std::string& error, const std::any& user)>;
    void LoadText(std::string name, int priority, TextParser parse, TextDone done, std::any user = {});
    /// Delivers every request made before this call.
    void Update();
    std::size_t Pending() const { return queue_.size(); }

    /// False for a name that could leave the folder: empty, absolute, with "..", "." or "" parts, or a backslash.
    static bool IsSafeName(std::string_view name);

    // Updatable mode.
    /// The local version list, read at construction and after each list update.
    const std::optional<VersionList>& Versions() const { return versions_; }
    /// True when there is no readable local list or its version differs from `latestVersion`.
    bool NeedsVersionListUpdate(int latestVersion) const;
    /// Downloads the version list, checks its length and CRC-32, and reads it.
    void UpdateVersionList(IWeb& web, const std::string& uri, std::int64_t length, std::uint32_t crc,
                           std::function<void()> success, std::function<void(const std::string& error)> failure);

    struct CheckResult {
        int readyCount = 0;
        std::vector<const ResourceEntry*> toUpdate;  // missing or not matching their entry
        std::int64_t updateLength = 0;
    };
    /// Compares every listed resource on disk with its entry.
    CheckResult CheckResources();

    struct UpdateCallbacks {
        std::function<void(const std::string& name, std::int64_t length)> start;
        std::function<void(const std::string& name, std::int64_t received)> changed;
        std::function<void(const std::string& name, std::int64_t length)> success;
        std::function<void(const std::string& name, const std::string& uri, const std::string& error, int retry,
                           int retryLimit)>
            failure;
        std::function<void(bool allUpdated)> complete;
    };
    /// Downloads every resource that CheckResources finds out of date from `prefixUri` + "/" + name,
    /// one at a time, each tried up to 1 + `retryLimit` times. Every failed try is reported with
    /// its retry count; the count equals the limit only on the final failure.
    void UpdateResources(IWeb& web, std::string prefixUri, UpdateCallbacks callbacks, int retryLimit = 3);

private:
    struct Request {
        std::string name;
        int priority;
        std::uint64_t order;
        LoadCallbacks callbacks;
        std::any user;
    };
    struct UpdateJob;

    /// The file behind a name, or the reason it cannot be used.
    std::filesystem::path Locate(const std::string& name, std::string& error);
    void ReadVersionList();
    void DownloadNext(const std::shared_ptr<UpdateJob>& job);

    ResourceMode mode_;
    std::filesystem::path folder_;
    std::string variant_;
    std::string updatePrefixUri_;
    std::vector<Request> queue_;
    std::uint64_t nextOrder_ = 0;
    std::optional<VersionList> versions_;
    std::vector<std::string> verified_;  // resources whose length and CRC-32 matched since the list was read
};

}  // namespace engine
