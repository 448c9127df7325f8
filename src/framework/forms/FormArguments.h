#pragma once
// The open arguments of the screens that need to know why or for what they were opened: one
// small record class per screen, pooled and filled by a static Create like the events.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/services/ReferencePool.h"
#include "framework/GameTypes.h"

namespace Varnok {

struct BoxReward;

/// What a screen receives as its open argument; the screen converts it to its own class.
class UIFormArgument : public engine::Reference {
public:
    /// This argument as a `T`, or null when it is of another class.
    template <class T>
    T* As() {
        return tag_ == T::ClassTag() ? static_cast<T*>(this) : nullptr;
    }
    template <class T>
    const T* As() const {
        return tag_ == T::ClassTag() ? static_cast<const T*>(this) : nullptr;
    }

protected:
    explicit UIFormArgument(const void* tag) : tag_(tag) {}
    // A copy keeps the class (only records of one class are ever assigned); the pool state is never copied.
    UIFormArgument(const UIFormArgument&) noexcept = default;
    UIFormArgument& operator=(const UIFormArgument&) noexcept = default;

private:
    const void* tag_;  // the address of the class's tag, distinct per class
};

/// Names the argument class, so that a screen can tell its own class from the others.
template <class T>
class UIFormArgumentOf : public UIFormArgument {
public:
    UIFormArgumentOf() : UIFormArgument(ClassTag()) {}
    static const void* ClassTag() {
        static const char tag = 0;
        return &tag;
    }
};

/// The base of a pooled argument class, naming itself. Create takes a record from the class's
/// pool and sets every field from its arguments in declaration order; Clear restores the values
/// of construction. Nothing hands an argument back: the screen keeps it while it is open.
template <class T>
class PooledFormArgument : public UIFormArgumentOf<T> {
public:
    template <class... Fields>
    static T* Create(Fields&&... fields) {
        T* record = engine::ReferencePool::Acquire<T>();
        if constexpr (sizeof...(Fields) == 0) {
            *record = T{};
        } else {
            *record = T{{}, std::forward<Fields>(fields)...};
        }
        return record;
    }

    void Clear() { static_cast<T&>(*this) = T{}; }
};

/// The main screen's level controller and scene manager.
struct UIMainParam : PooledFormArgument<UIMainParam> {
    Varnok::LevelControl* LevelControl = nullptr;
    Varnok::LevelManager* LevelManager = nullptr;
};

/// The manager detail's card, and the screen it was opened from ("" for the scene).
struct UIManagerInfoFormParm : PooledFormArgument<UIManagerInfoFormParm> {
    std::int32_t id = 0;
    std::string ui;
};

/// The shop mode to open in and the shop item to highlight (-1 for none).
struct UIShopParam : PooledFormArgument<UIShopParam> {
    std::int32_t ShopType = 0;
    std::int32_t MarkShopItemId = 0;
};

/// The boxes a grant just drew, for the box-opening screen queued with them.
struct UIOpenBoxParam : PooledFormArgument<UIOpenBoxParam> {
    std::shared_ptr<const std::vector<Varnok::BoxReward>> BoxRewards;
};

/// The diamond-shortage pop-up's offered shop item and the category that holds it.
struct UIGemTipParam : PooledFormArgument<UIGemTipParam> {
    std::int32_t ShopItemId = -1;
    std::int32_t ShopCategoryId = -1;
};

/// A pack pop-up's shop item and pack, and what to run once the pop-up is done with the pack
/// (closed without a take, or after the take's rewards were shown); may be empty.
struct UIPackageParam : PooledFormArgument<UIPackageParam> {
    const Varnok::ShopItemData* ShopItemData = nullptr;
    const Varnok::PackageData* PackageData = nullptr;
    std::function<void()> CloseCallback;
};

/// Where a help tip points and what it says.
struct UIHelpTipsParam : PooledFormArgument<UIHelpTipsParam> {
    engine::Vec3 Position;
    std::string NameText;
    std::string DesText;
};

/// The story to play and what runs when its screen closes.
struct UIStoryAnimationParam : PooledFormArgument<UIStoryAnimationParam> {
    std::int32_t StoryId = 0;
    std::function<void()> CloseCallBack;
};

/// The dialogue to show, a list cell beside it (0 or less for none) and what runs on close.
struct UIDialogueParam : PooledFormArgument<UIDialogueParam> {
    std::int32_t DialogId = 0;
    std::int32_t Item = 0;
    std::string ItemType;
    std::function<void()> CloseCallBack;
};

/// The machine whose panel opens, and the level controller.
struct UIMachineFormParm : PooledFormArgument<UIMachineFormParm> {
    MachineData* machineData = nullptr;
    LevelControl* levelControl = nullptr;
};

/// The managers screen, on the VIP managers or not.
struct UIManagerParam : PooledFormArgument<UIManagerParam> {
    Varnok::LevelControl* LevelControl = nullptr;
    bool isVIP = false;
};

/// The build panel and the vehicle entry to bring into view (-1 for none).
struct UIBuildParam : PooledFormArgument<UIBuildParam> {
    Varnok::LevelControl* LevelControl = nullptr;
    std::int32_t cardItem = 0;
};

/// The workshop tab to open.
struct UIWorkshopParam : PooledFormArgument<UIWorkshopParam> {
    std::int32_t PageIndex = 0;
};

/// A tip or confirmation: its text, what OK runs, its title and whether No shows. A purchase
/// tip also lists the rewards bought.
struct UITipsParam : PooledFormArgument<UITipsParam> {
    std::string Tips;
    std::function<void()> OKCallBack;
    std::string Title = "Notice";
    bool NoBtnVisible = false;
    std::vector<std::shared_ptr<ItemResourceData>> Rewards;

    /// A plain tip; its reward list stays empty.
    static UITipsParam* Create(std::string tips, std::function<void()> okCall, std::string title, bool noBtnVisible) {
        UITipsParam* record = PooledFormArgument::Create();
        record->Tips = std::move(tips);
        record->OKCallBack = std::move(okCall);
        record->Title = std::move(title);
        record->NoBtnVisible = noBtnVisible;
        return record;
    }
    /// A tip that shows what was bought, without a No button.
    static UITipsParam* CreatePurchaseTip(std::string title, std::string text,
                                          std::vector<std::shared_ptr<ItemResourceData>> rewards,
                                          std::function<void()> okAction) {
        UITipsParam* record = Create(std::move(text), std::move(okAction), std::move(title), false);
        record->Rewards = std::move(rewards);
        return record;
    }
};

/// The main screen's tutorial host, which the mission shortcut hands its widgets to. Not pooled:
/// every Create makes a new record.
struct UIMissionShortcutParam : UIFormArgumentOf<UIMissionShortcutParam> {
    UIGuideMainForm* guide = nullptr;

    static std::unique_ptr<UIMissionShortcutParam> Create(UIGuideMainForm* guide) {
        auto record = std::make_unique<UIMissionShortcutParam>();
        record->guide = guide;
        return record;
    }
};

/// The fish-farm tab to open: 1 cats, 2 ponds, 3 fish.
struct UIFishFarmParam : PooledFormArgument<UIFishFarmParam> {
    std::int32_t OpenToggleIndex = 0;
};

/// The pond whose fish are chosen.
struct UIFishSelectParam : PooledFormArgument<UIFishSelectParam> {
    std::int32_t FishpondId = 0;
};

/// The fish kind to detail.
struct UIFishDetailParam : PooledFormArgument<UIFishDetailParam> {
    std::int32_t FishId = 0;
};

/// The stage just reached.
struct UINewStageParam : PooledFormArgument<UINewStageParam> {
    std::int32_t StageId = 0;
};

/// What runs as soon as the scene-change curtain has opened.
struct UIDownloadParam : PooledFormArgument<UIDownloadParam> {
    std::function<void()> OpenCallback;
};

/// What runs when the reward pop-up closes. It has no Create: only its event carries one.
struct UIRewardPopupParam : UIFormArgumentOf<UIRewardPopupParam> {
    std::function<void()> CloseCallback;
};

/// The offline earnings screen: the mode (0 main stage, 1 event, 2 village) and the minutes
/// away, already limited to the most that pays.
struct UIOfflineProfitParam : PooledFormArgument<UIOfflineProfitParam> {
    std::int32_t ModeType = 0;
    double OfflineMinutes = 0;
};

/// A toast's one line.
struct UICommonTipParam : PooledFormArgument<UICommonTipParam> {
    std::string Tip;
};

/// A reward fly-in: one reward (mode 1), a list (mode 2) or diamonds dropping into the piggy
/// bank (mode 3). Positions are world positions on the overlay canvas.
struct UIItemsFlyParam : UIFormArgumentOf<UIItemsFlyParam> {
    std::shared_ptr<ItemResourceData> itemResourceData;
    engine::Vec3 startPosition;
    engine::Vec3 endPosition;
    bool IsStartCenter = false;
    std::int32_t FlyType = 0;
    std::vector<std::shared_ptr<ItemResourceData>> itemResourceDataList;
    std::int32_t PiggyBankDiamond = 0;

    static std::shared_ptr<UIItemsFlyParam> Create(std::shared_ptr<ItemResourceData> item, engine::Vec3 start,
                                                   engine::Vec3 end, bool isStartCenter) {
        auto record = std::make_shared<UIItemsFlyParam>();
        record->itemResourceData = std::move(item);
        record->startPosition = start;
        record->endPosition = end;
        record->IsStartCenter = isStartCenter;
        record->FlyType = 1;
        return record;
    }
    static std::shared_ptr<UIItemsFlyParam> Create(std::vector<std::shared_ptr<ItemResourceData>> list,
                                                   engine::Vec3 start) {
        auto record = std::make_shared<UIItemsFlyParam>();
        record->itemResourceDataList = std::move(list);
        record->startPosition = start;
        record->FlyType = 2;
        return record;
    }
    static std::shared_ptr<UIItemsFlyParam> CreateType3(std::int32_t count) {
        auto record = std::make_shared<UIItemsFlyParam>();
        record->PiggyBankDiamond = count;
        record->FlyType = 3;
        return record;
    }
};

}  // namespace Varnok
