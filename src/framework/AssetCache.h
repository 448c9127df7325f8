#pragma once
// Assets loaded once each through the resource service, kept by their asset path.

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/services/Resources.h"
#include "framework/AssetUtility.h"

namespace Varnok {

/// The books of assets requested once each by asset path: which were asked for, which have
/// arrived, and the callback waiting for each. Results come at the resource service's next
/// update. A load that fails is logged with the path and the reason and leaves its flag unset,
/// so a wait on IsReady() goes on, as for a table that fails.
template <class T>
class AssetCache : public engine::Trackable {
public:
    /// Turns the loaded bytes into the asset, or gives null with the reason in `error`.
    using Reader = std::function<std::shared_ptr<T>(const std::string& path, std::span<const std::uint8_t> bytes,
                                                    std::string& error)>;
    using Callback = std::function<void(const std::string& path, T& asset)>;

    /// `kind` names the assets in the log ("atlas", "font").
    AssetCache(std::string kind, Reader reader) : kind_(std::move(kind)), reader_(std::move(reader)) {}

    /// Asks for the asset at `path`; asking twice for one path is a programming error.
    void Request(engine::Resources& resources, const std::string& path, Callback callback = {}) {
        if (loaded_.count(path)) throw std::logic_error(fmt::format("The {} {} is requested twice.", kind_, path));
        if (callback) callbacks_[path] = std::move(callback);
        loaded_[path] = false;
        std::string name = AssetUtility::ResourceName(path);
        if (name.empty()) name = path;  // the resource service refuses it and the failure names it
        engine::Ref<AssetCache> self(this);
        resources.LoadAsset(name, 0,
                            {[self, path](const std::string&, std::span<const std::uint8_t> bytes, const std::any&) {
                                 if (self) self->Arrived(path, bytes);
                             },
                             [self, path](const std::string& name, const std::string& error, const std::any&) {
                                 if (self) self->Failed(path, name, error);
                             }});
    }

    /// True when every requested asset has arrived; true when none was requested.
    bool IsReady() const {
        for (const auto& [path, loaded] : loaded_)
            if (!loaded) return false;
        return true;
    }
    bool IsRequested(const std::string& path) const { return loaded_.count(path) != 0; }
    /// The loaded asset, or null when it is not (yet, or no longer) loaded.
    T* Find(const std::string& path) const {
        auto it = assets_.find(path);
        return it == assets_.end() ? nullptr : it->second.get();
    }
    std::shared_ptr<T> Shared(const std::string& path) const {
        auto it = assets_.find(path);
        return it == assets_.end() ? nullptr : it->second;
    }
    /// Drops a loaded asset and hands it back; its flag stays set, so it is not asked for again.
    std::shared_ptr<T> Release(const std::string& path) {
        auto it = assets_.find(path);
        if (it == assets_.end()) return nullptr;
        auto asset = std::move(it->second);
        assets_.erase(it);
        return asset;
    }
    const std::map<std::string, std::shared_ptr<T>, std::less<>>& Assets() const { return assets_; }

private:
    void Arrived(const std::string& path, std::span<const std::uint8_t> bytes) {
        if (loaded_[path]) throw std::logic_error(fmt::format("The {} {} arrived twice.", kind_, path));
        std::string error;
        std::shared_ptr<T> asset = reader_(path, bytes, error);
        if (!asset) {
            engine::Log::Error("Cannot load the {} {}: {}", kind_, path, error.empty() ? "unreadable" : error);
            return;
        }
        assets_[path] = asset;
        loaded_[path] = true;
        engine::Log::Info("load {} {} success", kind_, path);
        if (auto it = callbacks_.find(path); it != callbacks_.end()) {
            Callback callback = std::move(it->second);
            callbacks_.erase(it);
            callback(path, *asset);
        }
    }

    void Failed(const std::string& path, const std::string& name, const std::string& error) {
        engine::Log::Error("Cannot load the {} {} ({}): {}", kind_, path, name, error);
    }

    std::string kind_;
    Reader reader_;
    std::map<std::string, std::shared_ptr<T>, std::less<>> assets_;
    std::map<std::string, bool, std::less<>> loaded_;
    std::map<std::string, Callback, std::less<>> callbacks_;
};

}  // namespace Varnok
