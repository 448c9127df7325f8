#pragma once
// Skeleton data loaded on request, one asset at a time.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Ref.h"
#include "engine/services/Resources.h"

namespace Varnok {

/// Loads a skeleton's data through the resource service and passes it to everyone waiting for
/// it. Only the most recently loaded asset is held.
class SkeletonLoadManage : public engine::Trackable {
public:
    using Callback = std::function<void(const std::shared_ptr<const engine::SkeletonData>&)>;

    explicit SkeletonLoadManage(engine::Resources& resources) : resources_(resources) {}

    /// Adds the callback to those waiting for the asset and asks for it, on every call.
    void LoadSKDataAssets(std::string_view assetName, Callback loadSuccessCallback);
    /// Drops the held asset, when there is one.
    void UnLoadSKDataAssets(std::string_view assetName);
    const std::shared_ptr<const engine::SkeletonData>& Held() const { return held_; }

private:
    void Arrived(const std::string& path, std::span<const std::uint8_t> bytes);

    engine::Resources& resources_;
    std::shared_ptr<const engine::SkeletonData> held_;
    // A path whose callbacks have run keeps an empty entry.
    std::map<std::string, std::vector<Callback>, std::less<>> callbacks_;
};

}  // namespace Varnok
