#pragma once
// The game's sprite atlases: loaded during start-up, sprites handed out by atlas and name.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/services/Resources.h"
#include "engine/world/Atlas.h"
#include "framework/AssetCache.h"
#include "framework/GameTypes.h"

namespace Varnok {

/// Makes an atlas of a loaded index: the game's reader uploads the pages that lie beside it.
class IAtlasReader {
public:
    virtual ~IAtlasReader() = default;
    /// The atlas `name` of this index, or null with the reason in `error`.
    virtual std::shared_ptr<engine::Atlas> Read(const std::string& name, std::string_view index,
                                                std::string& error) = 0;
    /// Gives the atlas's pages back when it is unloaded.
    virtual void Release(engine::Atlas& atlas) = 0;
};

/// Reads an atlas's pages "<name>_<n>.png" from a folder and hands them to the renderer, which
/// reads a page's pixels when it is first drawn. Without a renderer nothing is drawn, and the atlas
/// holds no sprites.
class PageAtlasReader : public IAtlasReader {
public:
    PageAtlasReader(std::filesystem::path folder, std::shared_ptr<engine::IImageDecoder> decoder,
                    std::shared_ptr<engine::IRenderer> renderer);
    std::shared_ptr<engine::Atlas> Read(const std::string& name, std::string_view index, std::string& error) override;
    void Release(engine::Atlas& atlas) override;

private:
    std::filesystem::path folder_;
    std::shared_ptr<engine::IImageDecoder> decoder_;
    std::shared_ptr<engine::IRenderer> renderer_;
};

/// Loads the game's atlases through the resource service and hands out their sprites, with the
/// shortcuts for currency, goods, order-publisher and workshop-material icons.
class SpriteLoadManage {
public:
    using Callback = std::function<void(const engine::Atlas&)>;
    /// The name of fish kind 1's goods icon at an index (state - 1), or empty; the fish table
    /// module answers it once it has loaded.
    using MaterialIconLookup = std::function<std::string(int index)>;

    /// The atlases of start-up, in the order they are requested.
    static constexpr std::string_view kDefaultAtlases[] = {
        "StarPass", "Shop",     "Icon",      "FishIcon",  "StageIcon",      "community", "Stage",
        "Manager",  "Activity", "SkillIcon", "Workshop",  "MachineCarIcon", "Mission",   "Signage",
        "caipin",   "Season",   "TileMap_1", "TileMap_2", "TileMap_3",      "Guide"};

    SpriteLoadManage(const SpriteLoadManage&) = delete;
    SpriteLoadManage& operator=(const SpriteLoadManage&) = delete;
    SpriteLoadManage(engine::Resources& resources, std::shared_ptr<IAtlasReader> reader);

    void LoadDefaultAtlas();
    /// Asking for one atlas twice, also after unloading it, is a programming error.
    void LoadAtlas(std::string_view atlasName, Callback loadSuccessCallback = {});
    /// True when every requested atlas has loaded; true when none was requested.
    bool IsPreloadReady() const { return cache_.IsReady(); }
    /// Drops a loaded atlas and its pages; it stays counted as loaded.
    void UnLoadAtlas(std::string_view atlasName);

    /// Null when the atlas is not loaded or has no such sprite.
    const engine::Sprite* Sprite(std::string_view atlasName, std::string_view spriteName) const;
    /// A sprite named "atlas/sprite", as layouts name them.
    const engine::Sprite* Find(std::string_view path) const;
    const engine::Sprite* CurrencySprite(EnumCurrencyType currencyType) const;
    const engine::Sprite* MaterialFishSprite(FishCommodityState fishState) const;
    /// The order publisher's portrait, with the id kept within 1..7.
    const engine::Sprite* PublisherSprite(int publishId) const;
    /// 0 the goods icon of Sawmill, 1 the nail icon, 2 the paint icon.
    const engine::Sprite* WorkshopMaterialSprite(int index) const;
    void SetMaterialIconLookup(MaterialIconLookup lookup) { materialIcon_ = std::move(lookup); }

    /// The sprite of a currency in atlas "Icon", or empty for currencies without one.
    static std::string_view CurrencySpriteName(EnumCurrencyType currencyType);

private:
    engine::Resources& resources_;
    std::shared_ptr<IAtlasReader> reader_;
    AssetCache<engine::Atlas> cache_;
    MaterialIconLookup materialIcon_;
};

}  // namespace Varnok
