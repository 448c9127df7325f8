/*
 * Turns loaded atlas indexes into atlases with textures and answers sprite lookups from them.
 * LoadAtlas sends a request through the cache, whose reader function passes the index bytes to the
 * IAtlasReader, which builds the atlas and its pages. The icon shortcuts choose an atlas and a
 * sprite name and end in Sprite, so they give null until that atlas has arrived. UnLoadAtlas takes
 * the atlas out of the cache and lets the reader give its pages back.
 */
#include "framework/SpriteLoadManage.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace Varnok {
namespace {

// Sprites are looked up by atlas name many times a frame; the atlas's asset path is made once for
// each name and kept, instead of being put together for every lookup.
const std::string& AtlasAssetPath(std::string_view atlasName) {
    // One list per thread, so lookups need no lock. A returned reference holds only until the next
    // new name is added, when the list may grow and move its strings, so it must be used at once.
    thread_local std::vector<std::pair<std::string, std::string>> paths;
    for (const auto& [name, path] : paths)
        if (name == atlasName) return path;
    return paths.emplace_back(std::string(atlasName), AssetUtility::GetUIAtlasAsset(atlasName)).second;
}

}  // namespace

PageAtlasReader::PageAtlasReader(std::filesystem::path folder, std::shared_ptr<engine::IImageDecoder> decoder,
                                 std::shared_ptr<engine::IRenderer> renderer)
    : folder_(std::move(folder)), decoder_(std::move(decoder)), renderer_(std::move(renderer)) {}

std::shared_ptr<engine::Atlas> PageAtlasReader::Read(const std::string& name, std::string_view index,
                                                     std::string& error) {
    std::vector<engine::AtlasEntry> entries;
    std::vector<std::string> errors;
    if (!engine::Atlas::ParseIndex(index, entries, errors)) {
        error = fmt::format("bad index, {}", fmt::join(errors, "; "));
        return nullptr;
    }
    int pageCount = 0;
    // Pages count from 0, so the highest page in use plus one is the count: entries on pages 0 and
    // 2 give 3, and the file of page 1 must then be readable too.
    for (const auto& e : entries) pageCount = std::max(pageCount, e.page + 1);
    std::vector<engine::TextureId> pages;
    std::vector<engine::Vec2> sizes;
    if (decoder_ && renderer_) {
        for (int p = 0; p < pageCount; ++p) {
            auto file = folder_ / fmt::format("{}_{}.png", name, p);
            int width = 0, height = 0;
            std::string reason;
            engine::TextureId page = 0;
            // Only the size is read now. The pixels come later through the lambda, which therefore
            // holds its own share of the decoder and a copy of the file path.
            if (decoder_->ReadSize(file, width, height, reason))
                page = renderer_->CreateTextureOnDemand(
                    width, height, [decoder = decoder_, file](const engine::ImageRows& rows, std::string& why) {
                        return decoder->DecodeRows(file, rows, why);
                    });
            if (page == 0) {
                // An atlas is made whole or not at all: the pages created so far are destroyed
                // here, since no atlas will own them.
                for (auto made : pages) renderer_->DestroyTexture(made);
                error = fmt::format("page {} cannot be read: {}", file.filename().string(), reason);
                return nullptr;
            }
            pages.push_back(page);
            sizes.push_back({float(width), float(height)});
        }
    }
    auto atlas = std::make_shared<engine::Atlas>();
    atlas->Assign(name, entries, pages, sizes);
    return atlas;
}

void PageAtlasReader::Release(engine::Atlas& atlas) {
    if (renderer_) atlas.Unload(*renderer_);
}

// The cache's reader function keeps this object's address, so the object must not be copied or
// moved; the deleted copy operations ensure that.
SpriteLoadManage::SpriteLoadManage(engine::Resources& resources, std::shared_ptr<IAtlasReader> reader)
    : resources_(resources),
      reader_(std::move(reader)),
      cache_("atlas", [this](const std::string& path, std::span<const std::uint8_t> bytes, std::string& error) {
          std::string_view index(reinterpret_cast<const char*>(bytes.data()), bytes.size());
          // The atlas is named after its index file without folder and extension, so an index file
          // "Shop.txt" would look for pages "Shop_0.png", "Shop_1.png" and so on.
          return reader_->Read(std::filesystem::path(path).stem().string(), index, error);
      }) {}

void SpriteLoadManage::LoadDefaultAtlas() {
    for (auto name : kDefaultAtlases) LoadAtlas(name);
}

void SpriteLoadManage::LoadAtlas(std::string_view atlasName, Callback loadSuccessCallback) {
    AssetCache<engine::Atlas>::Callback callback;
    // An empty callback is passed on as empty. Wrapped, it would look callable to the cache, and
    // calling it would throw.
    if (loadSuccessCallback)
        callback = [done = std::move(loadSuccessCallback)](const std::string&, engine::Atlas& atlas) { done(atlas); };
    cache_.Request(resources_, AssetUtility::GetUIAtlasAsset(atlasName), std::move(callback));
}

void SpriteLoadManage::UnLoadAtlas(std::string_view atlasName) {
    if (auto atlas = cache_.Release(AssetUtility::GetUIAtlasAsset(atlasName))) reader_->Release(*atlas);
}

const engine::Sprite* SpriteLoadManage::Sprite(std::string_view atlasName, std::string_view spriteName) const {
    const engine::Atlas* atlas = cache_.Find(AtlasAssetPath(atlasName));
    return atlas ? atlas->Find(spriteName) : nullptr;
}

const engine::Sprite* SpriteLoadManage::Find(std::string_view path) const {
    auto slash = path.find('/');
    // The first slash divides the path, so "Icon/a/b" asks atlas "Icon" for "a/b". Without a slash
    // no atlas is named.
    if (slash == std::string_view::npos) return nullptr;
    return Sprite(path.substr(0, slash), path.substr(slash + 1));
}

std::string_view SpriteLoadManage::CurrencySpriteName(EnumCurrencyType currencyType) {
    switch (currencyType) {
        case EnumCurrencyType::Coin:
            return "icon_jinbi";
        case EnumCurrencyType::Diamond:
            return "icon_zuanshi";
        case EnumCurrencyType::FishCoin:
            return "icon_maoxian";
        case EnumCurrencyType::Nail:
            return "icon_yan";
        case EnumCurrencyType::Paint:
            return "icon_you";
        // These three currencies share one icon.
        case EnumCurrencyType::CatCoin:
        case EnumCurrencyType::PassExp:
        case EnumCurrencyType::VillageCoin:
            return "icon_maobi";
        case EnumCurrencyType::AdTicket:
            return "ui_guanggaoquan";
        default:
            return {};
    }
}

const engine::Sprite* SpriteLoadManage::CurrencySprite(EnumCurrencyType currencyType) const {
    auto name = CurrencySpriteName(currencyType);
    return name.empty() ? nullptr : Sprite("Icon", name);
}

const engine::Sprite* SpriteLoadManage::MaterialFishSprite(FishCommodityState fishState) const {
    int state = int(fishState);
    // States count from 1 and the lookup from 0, so state 1 asks for index 0. A state below 1 has
    // no icon, nor has any state before the lookup is set.
    if (!materialIcon_ || state < 1) return nullptr;
    std::string name = materialIcon_(state - 1);
    return name.empty() ? nullptr : Sprite("FishIcon", name);
}

const engine::Sprite* SpriteLoadManage::PublisherSprite(int publishId) const {
    // An id of 0 asks for "ui_dingdan_zhugu_1" and one of 12 for "ui_dingdan_zhugu_7".
    return Sprite("Manager", fmt::format("ui_dingdan_zhugu_{0}", std::clamp(publishId, 1, 7)));
}

const engine::Sprite* SpriteLoadManage::WorkshopMaterialSprite(int index) const {
    switch (index) {
        case 0:
            // This icon needs the material lookup as well as its atlas; the other two need only
            // atlas "Icon".
            return MaterialFishSprite(FishCommodityState::Sawmill);
        case 1:
            return CurrencySprite(EnumCurrencyType::Nail);
        case 2:
            return CurrencySprite(EnumCurrencyType::Paint);
        default:
            return nullptr;
    }
}

}  // namespace Varnok
