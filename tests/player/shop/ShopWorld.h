#pragma once
// A small shop for the shop's rules: hand-made shop items, categories, boxes and packs, the game's
// manager cards, a clock set by hand, a scripted draw source, screens that write down what opens,
// and the game's own rewarded videos on demand.

#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "framework/DataServices.h"
#include "framework/RandomUtility.h"
#include "framework/TimeUtility.h"
#include "framework/events/ScreenEvents.h"
#include "framework/events/ShopEvents.h"
#include "framework/forms/EnumUIForm.h"
#include "framework/forms/FormArguments.h"
#include "player/DataPlayer.h"
#include "player/HandWorld.h"
#include "player/PlayerTime.h"
#include "player/shop/DataShop.h"

namespace Varnok::test {

/// The screens the shop opens, written down; a form can be held open by hand.
class RecordingScreens final : public IShopScreens {
public:
    bool IsOpenOrLoading(EnumUIForm form) const override { return open.contains(form); }
    void Open(EnumUIForm form, UIFormArgument* argument) override {
        if (open.contains(form)) return;  // a single screen is not opened twice
        open.insert(form);
        opened.push_back({form, argument ? argument->As<UIPackageParam>() : nullptr,
                          argument ? argument->As<UIGemTipParam>() : nullptr});
    }
    /// The form closes; a pack pop-up runs its callback as it does when done with the pack.
    void Close(EnumUIForm form) {
        open.erase(form);
        std::vector<std::function<void()>> callbacks;
        for (auto& [f, param, gemTip] : opened)
            if (f == form && param && param->CloseCallback)
                callbacks.push_back(std::exchange(param->CloseCallback, {}));
        for (auto& callback : callbacks) callback();
    }
    struct Opening {
        EnumUIForm form;
        UIPackageParam* param;
        UIGemTipParam* gemTip;
    };
    std::set<EnumUIForm> open;
    std::vector<Opening> opened;
};

/// Asks the manager-card table, which the box draws read.
class CardTables final : public DataBase {
protected:
    void OnPreload() override { LoadDataTable("ManagerCard"); }
};

// Items 11-15 show each price kind; 21-23 sell 60, 300 and 980 diamonds; 31 onwards sell the packs
// of the same last digits (31 pack 1 ... 43 pack 13, 39 the starter pack 9).
inline const char* kShopItems =
    "a\t11\t1_3_100\ta\ticon\t1\t30\t\t1\tshop_ad\t2\n"
    "b\t12\t1_2_10\tb\ticon\t-1\t0\t\t0\tshop_ad\t3\n"
    "c\t13\t1_2_10\tc\ticon\t-1\t0\t\t0\t\t0\n"
    "d\t14\t1_3_50\td\ticon\t3\t50\t\t0\t\t0\n"
    "e\t15\t1_6_25\te\ticon\t2\t0\t\t0\t\t0\n"
    "f\t21\t1_2_60\tf\ticon\t-1\t0\t\t0\tgem_ad\t1\n"
    "g\t22\t1_2_300\tg\ticon\t2\t0\t\t0\t\t0\n"
    "h\t23\t1_2_980\th\ticon\t2\t0\t\t0\t\t0\n"
    "p1\t31\t7_1_1\tp\ticon\t1\t10\t\t0\t\t0\n"
    "p2\t32\t7_2_1\tp\ticon\t1\t10\t\t0\t\t0\n"
    "p3\t33\t7_3_1\tp\ticon\t1\t10\t\t0\t\t0\n"
    "p4\t34\t7_4_1\tp\ticon\t1\t10\t\t0\t\t0\n"
    "p5\t35\t7_5_1\tp\ticon\t1\t10\t\t0\t\t0\n"
    "p6\t36\t7_6_1\tp\ticon\t1\t10\t\t0\t\t0\n"
    "p7\t37\t7_7_1\tp\ticon\t1\t10\t\t0\t\t0\n"
    "p9\t39\t7_9_1\tp\ticon\t2\t0\t\t0\t\t0\n"
    "p10\t40\t7_10_1\tp\ticon\t1\t10\t\t0\t\t0\n"
    "p11\t41\t7_11_1\tp\ticon\t1\t10\t\t0\t\t0\n"
    "p12\t42\t7_12_1\tp\ticon\t1\t10\t\t0\t\t0\n"
    "p13\t43\t7_13_1\tp\ticon\t1\t10\t\t0\t\t0\n";
inline const char* kShopCategories =
    "packs\t1001\t0\tpacks\t0\t31,32\t0\t0\t0\t0\n"
    "gems\t1002\t0\tgems\t1\t23,21,22\t0\t0\t0\t0\n"
    "misc\t1003\t0\tmisc\t0\t11,12,13,14,15\t0\t0\t0\t0\n"
    "event\t1004\t1\tevent\t0\t11\t0\t0\t0\t0\n";
// Boxes 1 and 2: A fish coins (weight 50), M a random catalogue-1 manager (weight 10, 1-4, limit 5),
// B revenue minutes (weight 40); box 1 gives 3 cards, box 2 four. Box 3 gives none; box 4 weighs
// 0, 0, 5; box 5 has no manager entry; box 6 weighs nothing at all.
inline const char* kBoxes =
    "a\t1\t1\t1\tbox_1\ticon_1\tskin\t0\t3\t1,3\t10\t10\t0\t50\n"
    "m\t2\t1\t2\tbox_1\ticon_1\tskin\t0\t3\t4,1\t1\t4\t5\t10\n"
    "b\t3\t1\t3\tbox_1\ticon_1\tskin\t0\t3\t5,1\t2\t2\t0\t40\n"
    "b\t13\t2\t3\tbox_2\ticon_2\tskin\t0\t4\t5,1\t2\t2\t0\t40\n"
    "m\t12\t2\t2\tbox_2\ticon_2\tskin\t0\t4\t4,1\t1\t4\t5\t10\n"
    "a\t11\t2\t1\tbox_2\ticon_2\tskin\t0\t4\t1,3\t10\t10\t0\t50\n"
    "z\t21\t3\t1\tbox_3\ticon_3\tskin\t0\t0\t1,3\t1\t1\t0\t1\n"
    "x\t31\t4\t1\tbox_4\ticon_4\tskin\t0\t2\t1,3\t1\t1\t0\t0\n"
    "y\t32\t4\t2\tbox_4\ticon_4\tskin\t0\t2\t1,2\t1\t1\t0\t0\n"
    "w\t33\t4\t3\tbox_4\ticon_4\tskin\t0\t2\t5,1\t3\t3\t0\t5\n"
    "v\t41\t5\t1\tbox_5\ticon_5\tskin\t0\t1\t1,3\t7\t7\t0\t1\n"
    "u\t51\t6\t1\tbox_6\ticon_6\tskin\t0\t1\t1,3\t7\t7\t0\t0\n";
// Note, Id, Note, six texts, type, MainShow, ShopShow, IsRewardShow, ActiveCondition,
// PopupCondition, PopupCD, Discount, Timelimit, ShowReward, Reward.
inline std::string PackRow(int id, int type, const std::string& active, const std::string& popup, const std::string& cd,
                           int minutes, const std::string& reward) {
    return "p\t" + std::to_string(id) + "\tp\tt\tu\tm\td\tb\ts\t" + std::to_string(type) + "\t1\t1\t1\t" + active +
           "\t" + popup + "\t" + cd + "\t\t" + std::to_string(minutes) + "\t" + reward + "\t" + reward + "\n";
}
inline std::string Packs() {
    return PackRow(1, 1, "5_1", "4_3", "-1", 0, "1_2_5") + PackRow(2, 1, "5_1", "1_0", "3", 0, "1_2_5") +
           PackRow(3, 1, "5_3", "-1", "-1", 60, "1_2_5") + PackRow(4, 1, "-1", "-1", "-1", 60, "1_2_5") +
           PackRow(5, 3, "-1", "2_0", "-1", 0, "8_1_1") + PackRow(6, 3, "5_2", "-1", "-1", 120, "8_1_1") +
           PackRow(7, 3, "5_6", "-1", "-1", 240, "8_1_1") + PackRow(9, 2, "-1", "5_0", "-1", 0, "1_2_50") +
           PackRow(10, 1, "5_1", "6_0", "-1", 0, "1_2_5") + PackRow(11, 1, "5_1", "6_0", "-1", 0, "1_2_5") +
           PackRow(12, 1, "5_1", "7_0", "-1", 0, "1_2_5") + PackRow(13, 1, "5_1", "7_0", "-1", 0, "1_2_5");
}

/// The shop world, its game started on demand.
class ShopWorld : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder / "tables");
        Table("ShopItem", kShopItems);
        Table("ShopCategory", kShopCategories);
        Table("RandomBoxRatio", kBoxes);
        Table("Package", Packs());
        std::filesystem::copy_file(BakedData() / "tables" / "ManagerCard.bytes",
                                   folder / "tables" / "ManagerCard.bytes",
                                   std::filesystem::copy_options::overwrite_existing);
        TimeUtility::SetClock(clock);
        RandomUtility::SetRandom(std::make_shared<engine::Random>(7));
        Start();
    }
    void TearDown() override {
        if (services) services->events.Update();
        game.reset();
        services.reset();
        TimeUtility::SetClock(nullptr);
        std::filesystem::remove_all(folder);
    }

    void Table(const std::string& name, const std::string& text) { WriteHandTable(folder, name, text); }

    void Start() {
        services = std::make_unique<test::DataServices>(folder);
        services->data->Manager().AddData(std::make_unique<CardTables>());
        services->data->Manager().AddData<DataShop>();
        services->data->Manager().AddData<DataPlayer>();
        for (const auto& [key, value] : config) services->config.Add(key, value);
        services->data->Manager().InitAllData();
        ASSERT_TRUE(services->PreloadAndLoad());
        auto recording = std::make_unique<RecordingScreens>();
        screens = recording.get();
        Shop().SetScreens(std::move(recording));
        Shop().SetRandomInt([this](int min, int max) {
            ranges.push_back({min, max});
            if (rolls.empty()) return min;
            int roll = rolls.front();
            rolls.pop_front();
            return roll;
        });
        game = std::make_unique<Game>();
        Player().SetBoosterTimers(&game->timers);
        Count<ShopEndPayOrUseItemEventArgs>();
        Count<PopUIEventArgs>();
    }

    DataPlayer& Player() { return services->data->Get<DataPlayer>(); }
    DataShop& Shop() { return services->data->Get<DataShop>(); }
    UserData& User() { return Player().userData(); }
    const ShopItemData& Item(int id) { return Shop().GetShopItemData(id); }

    void Advance(double seconds) { clock->ms += std::int64_t(seconds * 1000); }
    /// Gives the player catalogue-1 manager card `id` as obtained.
    void OwnCard(int id) {
        auto& card = User().dicManagerCards[id];
        card.id = id;
        card.unlock = ManagerCardUnLock::get;
    }

    /// Records every delivered event of a class, in order.
    template <class E>
    std::vector<E>& Count() {
        auto seen = std::make_shared<std::vector<E>>();
        services->events.Subscribe(E::EventId(),
                                   engine::EventHandler::From([seen](engine::EventSender, engine::EventArgs& args) {
                                       seen->push_back(static_cast<E&>(args));
                                   }));
        kept.push_back(seen);
        return *seen;
    }
    /// Delivers the queued events and returns the shop's end events seen since the last call.
    std::vector<ShopEndPayOrUseItemEventArgs> Ends() {
        services->events.Update();
        auto& ends = *std::static_pointer_cast<std::vector<ShopEndPayOrUseItemEventArgs>>(kept[0]);
        return std::exchange(ends, {});
    }
    std::vector<PopUIEventArgs> Pops() {
        services->events.Update();
        auto& pops = *std::static_pointer_cast<std::vector<PopUIEventArgs>>(kept[1]);
        return std::exchange(pops, {});
    }

    void StartAds() { game->StartAds(services->events); }
    void RunFrames(float seconds) { game->RunFrames(services->events, seconds); }

    using Game = AdRig;

    static constexpr std::int64_t kSecond = PlayerTime::kTicksPerSecond;

    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("varnok-shop-" + std::to_string(getpid()));
    // 2027-01-15 09:00 local, one hour east of Greenwich.
    std::shared_ptr<HandClock> clock = [] {
        auto c = std::make_shared<HandClock>();
        c->offset = 3600;
        return c;
    }();
    std::map<std::string, std::string> config = {
        {"shop_freecrate_ad_cd", "300"}, {"piggiy_bank_deposit_usegem", "0"}, {"lumberpass_schedule", "30"}};
    std::unique_ptr<test::DataServices> services;
    std::unique_ptr<Game> game;
    RecordingScreens* screens = nullptr;
    std::deque<int> rolls;                    // the draws' next results; the lowest value once used up
    std::vector<std::pair<int, int>> ranges;  // every range drawn from
    std::vector<std::shared_ptr<void>> kept;
};

}  // namespace Varnok::test
