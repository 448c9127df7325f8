/*
 * Turns four config tables into shop rows and answers lookups on them by id, by shop mode, by box
 * and by reward. OnPreload requests the tables; OnLoad wraps each row in an object owned by a
 * vector, indexes those objects with raw pointers, then binds the player and starts the pop-ups.
 * OnUnload ends the subscription and empties the queue but leaves the indexes standing. A lookup
 * by key throws when it finds nothing, while the one by reward returns null.
 */
#include "player/shop/DataShop.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "config/TableData.h"
#include "framework/FindData.h"
#include "framework/GameEntry.h"
#include "framework/RandomUtility.h"
#include "framework/forms/UIExtension.h"
#include "player/DataPlayer.h"

namespace Varnok {

VARNOK_DATA_MODULE(DataShop);

namespace {

/// The game's form service, opening screens by id through the screen table.
class FormServiceScreens final : public IShopScreens {
public:
    bool IsOpenOrLoading(EnumUIForm form) const override {
        engine::FormManager* ui = GameEntry::UI();
        const UIFormTable* table = UIExtension::Table();
        const auto row = table ? table->FindUIForm(int(form)) : std::nullopt;
        return ui && row && (ui->IsLoadingForm(row->assetName) || ui->HasForm(row->assetName));
    }
    void Open(EnumUIForm form, UIFormArgument* argument) override {
        // The any holds a UIFormArgument*, even a null one, so the receiver has to cast to exactly
        // that pointer type.
        if (engine::FormManager* ui = GameEntry::UI()) UIExtension::OpenUIForm(*ui, form, std::any(argument));
    }
};

template <class R>
const engine::DataTable<R>& ShopTable(const char* tableName, const char* missing) {
    const auto* table = DataBase::Table<R>(tableName);
    if (!table) throw std::runtime_error(missing);
    return *table;
}

}  // namespace

DataShop::DataShop() : screens_(std::make_unique<FormServiceScreens>()) {}
DataShop::~DataShop() = default;

void DataShop::SetScreens(std::unique_ptr<IShopScreens> screens) {
    screens_ = screens ? std::move(screens) : std::make_unique<FormServiceScreens>();
}

void DataShop::OnPreload() {
    for (const char* name : {"ShopItem", "ShopCategory", "RandomBoxRatio", "Package"}) LoadDataTable(name);
}

void DataShop::OnLoad() {
    // All four tables are fetched before anything is cleared, so a missing one throws while the
    // old indexes are still whole.
    const auto& items = ShopTable<DRShopItem>("ShopItem", "Can not get data table Shop Item");
    const auto& categories = ShopTable<DRShopCategory>("ShopCategory", "Can not get data table Shop Categories");
    const auto& boxes = ShopTable<DRRandomBoxRatio>("RandomBoxRatio", "Can not get data table RandomBoxRatios");
    const auto& packages = ShopTable<DRPackage>("Package", "Can not get data table Packages");

    shopItems_.clear();
    shopItemOrder_.clear();
    dicShopItemData_.clear();
    for (const auto& row : items.Rows()) {
        // Each row object lives on the heap, so the pointers in the indexes stay valid while the
        // vector grows.
        auto& item = *shopItems_.emplace_back(std::make_unique<ShopItemData>(*row));
        // A repeated id keeps the first row; the later one is owned but never enters the lookups.
        if (dicShopItemData_.emplace(item.Id(), &item).second) shopItemOrder_.push_back(&item);
    }
    shopCategories_.clear();
    dicShopCategoryData_.clear();
    shopType2ShopCategoryDatas_.clear();
    for (const auto& row : categories.Rows()) {
        auto& category = *shopCategories_.emplace_back(std::make_unique<ShopCategoryData>(*row));
        // Unlike items, categories may not repeat an id, so the per-mode map filled next cannot
        // meet a collision.
        if (!dicShopCategoryData_.emplace(category.Id(), &category).second)
            throw std::runtime_error(fmt::format("ShopCategory id {0} is repeated.", category.Id()));
        shopType2ShopCategoryDatas_[category.ShopType()].emplace(category.Id(), &category);
    }
    boxEntries_.clear();
    dicRandomBoxRatioData_.clear();
    dicBoxId2BoxConfig_.clear();
    for (const auto& row : boxes.Rows()) {
        auto& entry = *boxEntries_.emplace_back(std::make_unique<RandomBoxRatioData>(*row));
        dicRandomBoxRatioData_.emplace(entry.Id(), &entry);
        dicBoxId2BoxConfig_[entry.BoxId()].push_back(&entry);
    }
    // The order matters to the draws: the entry with the lowest ChildId comes first and sets how
    // many cards the box gives. A stable sort leaves equal ChildIds in table order.
    for (auto& [boxId, entries] : dicBoxId2BoxConfig_)
        std::stable_sort(entries.begin(), entries.end(), [](const RandomBoxRatioData* a, const RandomBoxRatioData* b) {
            return a->ChildId() < b->ChildId();
        });
    packages_.clear();
    dicPackageData_.clear();
    for (const auto& row : packages.Rows()) {
        auto& package = *packages_.emplace_back(std::make_unique<PackageData>(*row));
        dicPackageData_.emplace(package.Id(), &package);
    }
    dataPlayer_ = FindData<DataPlayer>();
    InitPopupDics();
    SubscribeGiftPopEvent();
}

void DataShop::OnUnload() {
    UnsubscribeGifePopEvent();
    // The queue holds raw pointers to shop items and packs, which the next OnLoad destroys and
    // rebuilds.
    popFormParamQueue_.clear();
    popLock_ = false;
}

// Uses the reference bound in OnLoad and falls back to the module registry when that is null, so a
// caller gets a player or a logic_error.
DataPlayer& DataShop::Player() const {
    if (dataPlayer_) return *dataPlayer_;
    auto* data = GameEntry::Data();
    if (!data || !data->Has<DataPlayer>()) throw std::logic_error("The player module is not loaded.");
    return data->Get<DataPlayer>();
}

int DataShop::RandomInt(int min, int max) const {
    return randomInt_ ? randomInt_(min, max) : RandomUtility::RandomInt(min, max);
}

const ShopItemData& DataShop::GetShopItemData(int shopItemId) const {
    auto it = dicShopItemData_.find(shopItemId);
    if (it == dicShopItemData_.end()) throw std::out_of_range(fmt::format("do not have shopItemId = {0}", shopItemId));
    return *it->second;
}

const ShopItemData* DataShop::GetShopItemData(int rewardType, int rewardId) const {
    // The scan follows table order, not id order: if the rows come as ids 20 and 10 and both sell
    // the reward, 20 wins.
    for (const ShopItemData* item : shopItemOrder_)
        if (item->itemInfo[0] == rewardType && item->itemInfo[1] == rewardId) return item;
    return nullptr;
}

const DataShop::CategoryMap& DataShop::GetShopCategoryDatas(int shopType) const {
    auto it = shopType2ShopCategoryDatas_.find(shopType);
    if (it == shopType2ShopCategoryDatas_.end()) throw std::out_of_range("xx");
    return it->second;
}

const RandomBoxRatioData& DataShop::GetRandomBoxRatioData(int tableId) const {
    auto it = dicRandomBoxRatioData_.find(tableId);
    if (it == dicRandomBoxRatioData_.end())
        throw std::out_of_range(fmt::format("do not have box tableId = {0}", tableId));
    return *it->second;
}

const std::vector<const RandomBoxRatioData*>& DataShop::GetRandomBoxRatioDatas(int boxId) const {
    // A list exists once an entry has been pushed into it, so what is returned is never empty and
    // callers may take front().
    auto it = dicBoxId2BoxConfig_.find(boxId);
    if (it == dicBoxId2BoxConfig_.end()) throw std::out_of_range(fmt::format("do not have boxId = {0}", boxId));
    return it->second;
}

const PackageData& DataShop::GetPackageData(int id) const {
    auto it = dicPackageData_.find(id);
    if (it == dicPackageData_.end()) throw std::out_of_range(fmt::format("do not have PackageData = {0}", id));
    return *it->second;
}

// The first item alone decides for the whole category; an empty category is no gift, and an item
// id without a row throws.
bool DataShop::IsGiftCategory(const ShopCategoryData& category) const {
    return !category.ItemId().empty() &&
           GetShopItemData(category.ItemId().front()).itemInfo[0] == int(EnumItemType::Package);
}

bool DataShop::IsBoxCategory(const ShopCategoryData& category) const {
    return !category.ItemId().empty() && IsBoxItem(GetShopItemData(category.ItemId().front()));
}

bool DataShop::IsBoxItem(const ShopItemData& item) {
    return item.itemInfo[0] == int(EnumItemType::Box);
}

std::string DataShop::GetItemBgByQuality(int quality) {
    // Qualities 3 and 2 have their own image; every other value, such as 0 or 4, gets
    // ui_dikuang_lan.
    return quality == 3 ? "ui_dikuang_huang" : quality == 2 ? "ui_dikuang_zi" : "ui_dikuang_lan";
}

std::string DataShop::GetItemSubscriptByQuality(int quality) {
    return quality == 3 ? "ui_dikuang_huangqian" : quality == 2 ? "ui_dikuang_ziqian" : "ui_dikuang_lanqian";
}

}  // namespace Varnok
