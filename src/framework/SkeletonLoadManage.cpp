/*
 * Requests skeleton files by path, parses the bytes when they arrive and hands the result to the
 * callbacks queued under that path. A load that parses replaces the held skeleton; a failed one is
 * logged and leaves the held skeleton and the queued callbacks as they were.
 */
#include "framework/SkeletonLoadManage.h"

#include "engine/core/Log.h"
#include "framework/AssetUtility.h"

namespace Varnok {

void SkeletonLoadManage::LoadSKDataAssets(std::string_view assetName, Callback loadSuccessCallback) {
    std::string path = AssetUtility::GetSkeletonDataAsset(assetName);
    if (loadSuccessCallback) callbacks_[path].push_back(std::move(loadSuccessCallback));
    // The answer may come after this object is gone; the reference then tests false and the bytes
    // are ignored.
    engine::Ref<SkeletonLoadManage> self(this);
    resources_.LoadAsset(AssetUtility::ResourceName(path), 0,
                         {[self, path](const std::string&, std::span<const std::uint8_t> bytes, const std::any&) {
                              if (self) self->Arrived(path, bytes);
                          },
                          [path](const std::string& name, const std::string& error, const std::any&) {
                              engine::Log::Error("Cannot load the skeleton {} ({}): {}", path, name, error);
                          }});
}

void SkeletonLoadManage::UnLoadSKDataAssets(std::string_view) {
    held_.reset();
}

void SkeletonLoadManage::Arrived(const std::string& path, std::span<const std::uint8_t> bytes) {
    auto load =
        engine::SkeletonData::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), path);
    if (!load.data) {
        engine::Log::Error("Cannot load the skeleton {}: {}", path, load.error);
        return;
    }
    held_ = load.data;
    auto it = callbacks_.find(path);
    if (it == callbacks_.end()) return;
    // Callbacks added while these run wait for the next load.
    auto waiting = std::move(it->second);
    // When two requests for one path are pending, the first arrival runs both callbacks and the
    // second finds this list empty.
    it->second.clear();
    for (auto& callback : waiting) callback(held_);
}

}  // namespace Varnok
