// The packs that the game's own rows let pop up when a sleeping vehicle is woken: how often each
// comes, for how long, and never again once taken.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "framework/events/VehicleEvents.h"
#include "framework/forms/EnumUIForm.h"
#include "framework/forms/FormArguments.h"
#include "player/PlayerTime.h"
#include "player/shop/DataShop.h"
#include "screens/ScreenFixture.h"

namespace Varnok::test {
namespace {

constexpr int kCaptainPack = 11;  // the ship woken
constexpr int kRoadPack = 14;     // the order car woken
constexpr int kBusyDayPack = 16;  // any of the three order vehicles woken

/// The pack form as the player meets it: it shows its pack and is closed at once.
class ClosingScreens final : public IShopScreens {
public:
    bool IsOpenOrLoading(EnumUIForm) const override { return false; }
    void Open(EnumUIForm form, UIFormArgument* argument) override {
        auto* param = argument ? argument->As<UIPackageParam>() : nullptr;
        if (form != EnumUIForm::UIPackagePopupForm || !param) return;
        shown.push_back(param->PackageData->Id());
        if (auto done = std::exchange(param->CloseCallback, {})) done();
    }
    std::vector<int> shown;
};

class PackPopupRowsTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        auto closing = std::make_unique<ClosingScreens>();
        screens = closing.get();
        const_cast<DataShop&>(Module<DataShop>()).SetScreens(std::move(closing));
        player->AddGuideGroupFinish(106);  // the order packs wait for the orders' tutorial
    }
    /// Wakes the vehicle `times` times; answers at which wakes (from 1) the pack popped up.
    std::vector<int> Wakes(int carId, int times, int pack) {
        std::vector<int> at;
        for (int wake = 1; wake <= times; ++wake) {
            const std::size_t before = screens->shown.size();
            services->events.Fire(this, GiftPop_WakeUpCarEventArgs::Create(carId));
            Deliver();
            for (std::size_t i = before; i < screens->shown.size(); ++i)
                if (screens->shown[i] == pack) at.push_back(wake);
        }
        return at;
    }
    void Hours(double hours) { clock->ms += std::int64_t(hours * 3600 * 1000); }
    ClosingScreens* screens = nullptr;
};

TEST_F(PackPopupRowsTest, TheRoadPackComesEveryOtherWakeOfTheOrderCarForItsTwelveHours) {
    EXPECT_EQ(Wakes(1006, 6, kRoadPack), (std::vector<int>{1, 3, 5}));
    Hours(11.9);
    EXPECT_EQ(Wakes(1006, 2, kRoadPack), (std::vector<int>{1}));
    Hours(0.2);
    EXPECT_TRUE(Wakes(1006, 4, kRoadPack).empty()) << "its window has closed for good";
}

TEST_F(PackPopupRowsTest, TheBusyDayPackComesEveryThirdWakeOfAnyOrderVehicleForSixHours) {
    // The ship, the order car and the supply car all count towards it; other cars do not.
    std::vector<int> busy;
    int wake = 0;
    for (int carId : {1001, 1006, 1002, 1007, 1001, 1006, 1006}) {
        if (carId != 1002) ++wake;
        if (!Wakes(carId, 1, kBusyDayPack).empty()) busy.push_back(wake);
    }
    EXPECT_EQ(busy, (std::vector<int>{3, 6}));
    Hours(6.1);
    EXPECT_TRUE(Wakes(1006, 6, kBusyDayPack).empty()) << "its window has closed for good";
}

TEST_F(PackPopupRowsTest, ATakenPackNeverPopsAgainAndWithoutTheTutorialNoneDoes) {
    User().userPackagePurchased = {kRoadPack};
    EXPECT_TRUE(Wakes(1006, 6, kRoadPack).empty());
    EXPECT_EQ(Wakes(1001, 3, kCaptainPack), (std::vector<int>{1, 3}));

    User().GuideFinishGroup.clear();
    screens->shown.clear();
    Wakes(1001, 6, kCaptainPack);
    EXPECT_TRUE(screens->shown.empty());
}

}  // namespace
}  // namespace Varnok::test
