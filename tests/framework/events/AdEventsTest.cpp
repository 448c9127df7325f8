/*
 * Takes the two advert events through creation, Clear and Release, and checks that Clear restores
 * each field's own default, not simply zero.
 */
#include "framework/events/AdEvents.h"

#include <gtest/gtest.h>

using namespace Varnok;

TEST(AdEventsTest, RecordsStartAndAreClearedToTheirOwnDefaults) {
    WatchAdEndEventArgs fresh;
    EXPECT_TRUE(fresh.watchAdSuccessful);
    EXPECT_EQ(fresh.watchAdType, EnumWatchAdType::None);
    EXPECT_EQ(fresh.adId, "");

    WatchAdEndEventArgs* end =
        WatchAdEndEventArgs::Create(EnumWatchAdType::RealAd, std::string("workshop_refresh_order_placement"), false);
    EXPECT_EQ(end->watchAdType, EnumWatchAdType::RealAd);
    EXPECT_EQ(end->adId, "workshop_refresh_order_placement");
    // Created as false on purpose: the default is true, so only a real reset can pass the check
    // after Clear.
    EXPECT_FALSE(end->watchAdSuccessful);
    end->Clear();
    EXPECT_TRUE(end->watchAdSuccessful);
    EXPECT_EQ(end->watchAdType, EnumWatchAdType::None);
    EXPECT_EQ(end->adId, "");
    // Comes last, since the event should not be read once it has been released.
    end->Release();

    RewardVideoLoadEventArgs* load = RewardVideoLoadEventArgs::Create(true);
    EXPECT_TRUE(load->LoadFlag);
    load->Clear();
    EXPECT_FALSE(load->LoadFlag);
    load->Release();
    EXPECT_NE(WatchAdEndEventArgs::EventId(), RewardVideoLoadEventArgs::EventId());
}
