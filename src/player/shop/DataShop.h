#pragma once
// The shop's data module: shop items, categories, random boxes and packs, how an item can be taken
// now and the taking itself, the box draws, the best offer for a shortage and the pack pop-ups.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/ShopData.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/services/Events.h"
#include "framework/DataBase.h"
#include "framework/GameTypes.h"
#include "player/RewardRecords.h"

namespace Varnok {

class DataPlayer;
class UIFormArgument;

/// What a shortage asks the shop for: a reward of a shop mode and how much of it is missing.
struct ShopItemRequireInfo {
    int shopType = 0;
    int rewardType = 0;
    int rewardId = 0;
    int rewardCount = 0;
};

/// The best offer for a shortage: the shop item and the category that holds it.
struct BestFitShopItem {
    int shopItemId = -1;
    int shopCategoryId = -1;
};

/// The screens the shop opens by id; the game's form service unless a test hands in another.
class IShopScreens {
public:
    virtual ~IShopScreens() = default;
    /// Whether a form of that id is open or on its way.
    virtual bool IsOpenOrLoading(EnumUIForm form) const = 0;
    /// Opens the form with its argument (may be null); a single screen already open stays as it is.
    virtual void Open(EnumUIForm form, UIFormArgument* argument) = 0;
};

/// Loads the four shop tables and answers every question about shop items, boxes and packs.
class DataShop final : public DataBase {
public:
    static constexpr int StarPassId = 702;         // the shop item of the premium pass
    static constexpr int StarPassPackageId = 703;  // the shop item of the star-pass pack

    DataShop();
    ~DataShop() override;

    // ---- Lookups ----

    /// Raises "do not have shopItemId = {0}" for an id without a row.
    const ShopItemData& GetShopItemData(int shopItemId) const;
    /// The first item in table order selling that reward, or null.
    const ShopItemData* GetShopItemData(int rewardType, int rewardId) const;
    const std::map<int, const ShopItemData*>& GetShopItemDic() const { return dicShopItemData_; }
    using CategoryMap = engine::OrderedMap<int, const ShopCategoryData*>;
    bool HasShopCategories(int shopType) const { return shopType2ShopCategoryDatas_.contains(shopType); }
    /// The categories of a shop mode by id, in table order; a mode without categories raises.
    const CategoryMap& GetShopCategoryDatas(int shopType) const;
    /// Raises "do not have box tableId = {0}" for an id without a row.
    const RandomBoxRatioData& GetRandomBoxRatioData(int tableId) const;
    /// The entries of a box by ascending `ChildId`; raises "do not have boxId = {0}" without any.
    const std::vector<const RandomBoxRatioData*>& GetRandomBoxRatioDatas(int boxId) const;
    /// Raises "do not have PackageData = {0}" for an id without a row.
    const PackageData& GetPackageData(int id) const;
    bool IsGiftCategory(const ShopCategoryData& category) const;
    bool IsBoxCategory(const ShopCategoryData& category) const;
    static bool IsBoxItem(const ShopItemData& item);
    static std::string GetItemBgByQuality(int quality);
    static std::string GetItemSubscriptByQuality(int quality);

    // ---- Daily counters (DataShopPayOrUse.cpp) ----

    /// The local date "YYYY-MM-DD" that keys the daily counters.
    static std::string TodayKey();
    int FindDailyFreeShopItem(int id) const;
    int FindDailyAdLimitShopItem(int id) const;
    void AddDailyFreeShopItem(int id, int count);
    void AddDailyAdLimitShopItem(int id, int count);

    // ---- Pay-or-use (DataShopPayOrUse.cpp) ----

    PayOrUseType GetPayOrUseType(const ShopItemData& shopItemData) const;
    /// Takes the item the way it can be taken now; `successCallback` (may be empty) runs right after
    /// the grant, on every way but village coins.
    void PayOrUseShopItem(const ShopItemData& shopItemData, const std::function<void()>& successCallback);
    void SendPayOrUseShopItemEvent(const ShopItemData& shopItemData, PayOrUseType payOrUseType, bool isSuccess);
    /// The ad cool-down deadline of an item in local ticks; 0 when none.
    std::int64_t GetShopItemCoolEndTicks(int shopItemId) const;

    // ---- Best fit for a shortage (DataShopPayOrUse.cpp) ----

    /// The first category of the mode selling the reward, and among its takeable items by count the
    /// first giving more than is missing, else the largest; nothing when none is found.
    std::optional<BestFitShopItem> TryGetBestFitShopItem(const ShopItemRequireInfo& shopItemRequireInfo) const;
    /// Opens the diamond-shortage pop-up offering that item.
    void OpenGemTip(const BestFitShopItem& offer) const;

    // ---- Random boxes (DataShopBox.cpp) ----

    /// False when the box has a random-manager entry and no card of its catalogue is obtained.
    bool CanOpenBox(int boxId) const;
    /// Draws each box of the list in order, one result per element.
    std::vector<BoxReward> GetBoxReward(const std::vector<int>& boxIds) const;
    BoxReward GetOneBoxReward(int boxId) const;
    /// One weighted pick among the entries but `excluded` (may be null); raises when all weigh 0.
    const RandomBoxRatioData& GetRandomBoxDataByRatio(const std::vector<const RandomBoxRatioData*>& entries,
                                                      const RandomBoxRatioData* excluded) const;
    /// The draws' source: an integer from `min` up to but excluding `max`. The game's shared
    /// random source unless set.
    void SetRandomInt(std::function<int(int min, int max)> randomInt) { randomInt_ = std::move(randomInt); }

    // ---- Pack time windows and pop-ups (DataShopPopup.cpp) ----

    std::int64_t GetPackageTimeLimitEndTicks(int packageId) const;
    void SavePackageTimeLimitEndTicks(int packageId, std::int64_t ticks);
    void InitPopupDics();
    void SubscribeGiftPopEvent();
    void UnsubscribeGifePopEvent();
    /// Runs the pop-up rule of one trigger number.
    void HandlePop(int condition);
    void OpenPopForm(const ShopItemData& shopItemData, const PackageData& packageData);
    /// Opens the oldest queued normal pack unless a queued pack is open, or the pack form is open
    /// or loading (then the queue runs again when a form closes).
    void OpenQueuePop();
    /// Raises a queued pop-up request for the free ad-gift screen.
    void OpenPopForm();
    /// The shop item selling a pack, or null.
    const ShopItemData* GetPackageShopItem(int packageId) const;
    std::size_t QueuedPopCount() const { return popFormParamQueue_.size(); }
    bool IsPopLocked() const { return popLock_; }
    /// Where the shop opens its screens; null restores the game's form service.
    void SetScreens(std::unique_ptr<IShopScreens> screens);

protected:
    void OnPreload() override;
    void OnLoad() override;
    void OnUnload() override;

private:
    DataPlayer& Player() const;
    int RandomInt(int min, int max) const;
    void TakeByAd(const ShopItemData& item, PayOrUseType way, const std::function<void()>& successCallback);
    void OpenPopForm(const PackageData& packageData);
    void ClosePackPop();
    void OnAnyFormClosed();

    std::vector<std::unique_ptr<ShopItemData>> shopItems_;
    std::vector<std::unique_ptr<ShopCategoryData>> shopCategories_;
    std::vector<std::unique_ptr<RandomBoxRatioData>> boxEntries_;
    std::vector<std::unique_ptr<PackageData>> packages_;
    std::vector<const ShopItemData*> shopItemOrder_;  // table order, for the lookup by reward
    std::map<int, const ShopItemData*> dicShopItemData_;
    std::map<int, const ShopCategoryData*> dicShopCategoryData_;
    std::map<int, CategoryMap> shopType2ShopCategoryDatas_;
    std::map<int, const RandomBoxRatioData*> dicRandomBoxRatioData_;
    std::map<int, std::vector<const RandomBoxRatioData*>> dicBoxId2BoxConfig_;
    std::map<int, const PackageData*> dicPackageData_;

    // (trigger number, occurrence step) to the packs with that pop-up rule, in the pack table's order.
    std::vector<std::pair<std::pair<int, int>, std::vector<int>>> popupCondition2PackageIds_;
    std::map<int, int> packageId2ShopItemId_;
    std::deque<std::pair<const ShopItemData*, const PackageData*>> popFormParamQueue_;
    bool popLock_ = false;
    std::vector<std::pair<std::int32_t, engine::EventHandler>> popSubscriptions_;

    engine::Ref<DataPlayer> dataPlayer_;
    std::unique_ptr<IShopScreens> screens_;
    std::function<int(int, int)> randomInt_;
};

}  // namespace Varnok
