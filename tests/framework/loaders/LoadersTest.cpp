/*
 * Drives the item and entity loaders, the event subscriber and the owner that combines them,
 * against fake show services whose outcomes each test decides by hand. A show puts its serial into
 * the fake's loading set; Finish or Fail then queues an event, and a loader acts on it only when
 * events.Update dispatches it. The tests therefore step through the gap between an object being
 * shown and its owner knowing of it. Fakes and loaders share one event service, so its
 * subscription counts reveal what a released owner leaves behind.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/services/Events.h"
#include "framework/events/FishFarmEvents.h"
#include "framework/loaders/EntityLoader.h"
#include "framework/loaders/EventSubscriber.h"
#include "framework/loaders/FakeShowService.h"
#include "framework/loaders/ItemLoader.h"
#include "framework/loaders/OwnerRecords.h"

namespace {

using namespace Varnok;
using test::FakeShowService;

// Stand-ins for shown objects; the loaders only pass their addresses on.
alignas(16) unsigned char objects[8][16];
// Valid for i from 0 to 7. The result is an identity to compare and must not be dereferenced, as
// no Object lives at that address.
template <class Object>
Object* ObjectAt(int i) {
    return reinterpret_cast<Object*>(objects[i]);
}

// Empty on purpose: only the type's name reaches the service, as the logic type of the request.
struct FishCellLogic {};
struct CatLogic {};

// The event service is declared first because both fakes keep a reference to it, so it is also
// destroyed last.
class LoadersTest : public ::testing::Test {
protected:
    engine::EventService events;
    FakeShowService<Item> items{events};
    FakeShowService<engine::Entity> entities{events};
};

// Both loaders hear every success event on the shared service, so each has to ignore serials it
// did not hand out.
TEST_F(LoadersTest, EachLoaderKeepsOnlyItsOwnShowsAndRunsEachCallbackOnceAtDispatch) {
    auto farm = ItemLoader::Create("farm form", items, events);
    auto shop = ItemLoader::Create("shop form", items, events);
    std::vector<std::string> calls;

    std::int32_t first = farm->ShowItem<FishCellLogic>(
        7, [&](Item& item) { calls.push_back(&item == ObjectAt<Item>(0) ? "farm" : "farm: wrong item"); });
    std::int32_t second = shop->ShowItem(
        9, [&](Item& item) { calls.push_back(&item == ObjectAt<Item>(1) ? "shop" : "shop: wrong item"); });
    // Serials come from one counter for all loaders, which is what lets two owners share a service
    // without clashing.
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(ItemExtension::LastSerialId(), second);
    ASSERT_EQ(items.requests.size(), 2u);
    EXPECT_EQ(items.requests[0].typeId, 7);
    // Searched for, not compared, since the full type name may carry a namespace around it.
    EXPECT_NE(items.requests[0].logicType.find("FishCellLogic"), std::string::npos);
    EXPECT_EQ(items.requests[1].logicType, "") << "a bare layout has no logic";

    // Only queues the events; nothing reaches the loaders before the update below.
    items.Finish(first, ObjectAt<Item>(0));
    items.Finish(second, ObjectAt<Item>(1));
    EXPECT_FALSE(farm->HasItem(first)) << "shown only once the success event is delivered";
    EXPECT_TRUE(calls.empty()) << "never inside the show";

    events.Update();
    EXPECT_EQ(calls, (std::vector<std::string>{"farm", "shop"}));
    EXPECT_TRUE(farm->HasItem(first));
    EXPECT_FALSE(farm->HasItem(second));
    EXPECT_EQ(shop->GetItem(second), ObjectAt<Item>(1));
    EXPECT_EQ(shop->GetItem(first), nullptr);

    shop->HideItem(ObjectAt<Item>(1));
    EXPECT_EQ(items.hidden, std::vector<std::int32_t>{second});
    EXPECT_FALSE(shop->HasItem(second));
    ::testing::internal::CaptureStderr();
    shop->HideItem(second);  // no longer recorded: logged and skipped
    farm->HideItem(second);  // another owner's: likewise
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(items.hidden, std::vector<std::int32_t>{second});
    const std::string notShown = "Can find item('serial id:" + std::to_string(second) + "') ";
    // The first and the last match differ only if the text occurs at least twice. With one match
    // both positions are equal, and with none both are npos, so either case fails the check.
    EXPECT_NE(log.find(notShown), log.rfind(notShown)) << "each skipped hide is logged: " << log;
}

// A failure also travels as an event, so the loader logs it and forgets the serial during the
// update, not at the call to Fail.
TEST_F(LoadersTest, AFailedShowRunsNoCallbackAndIsForgotten) {
    auto form = ItemLoader::Create("tips form", items, events);
    bool called = false;
    std::int32_t serial = form->ShowItem(3, [&](Item&) { called = true; });
    items.Fail(serial);
    ::testing::internal::CaptureStderr();
    events.Update();
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("tips form Show item failure with error message 'missing asset'."), std::string::npos) << log;
    EXPECT_FALSE(called);
    EXPECT_FALSE(form->HasItem(serial));
    form->HideAllItem();
    EXPECT_TRUE(items.hidden.empty()) << "a failed show leaves nothing to hide";
}

// Holds four shows in four states at once: delivered, shown with its event still queued, still
// loading, and destroyed without the loader being told.
TEST_F(LoadersTest, HideAllReachesShowsStillInFlightAndDropsTheRest) {
    auto form = ItemLoader::Create("order form", items, events);
    int callbacks = 0;
    auto count = [&](Item&) { ++callbacks; };
    std::int32_t delivered = form->ShowItem(1, count);
    std::int32_t queued = form->ShowItem(1, count);
    std::int32_t loading = form->ShowItem(1, count);
    std::int32_t gone = form->ShowItem(1, count);
    items.Finish(delivered, ObjectAt<Item>(0));
    items.Finish(gone, ObjectAt<Item>(3));
    events.Update();
    // Erased directly, without Hide, so hidden gets no entry. The loader still has a record of it
    // and must skip it when it hides the rest.
    items.shown.erase(gone);                  // destroyed by the service behind the loader's back
    items.Finish(queued, ObjectAt<Item>(1));  // shown, its event not yet delivered

    form->HideAllItem();
    EXPECT_EQ(items.hidden, (std::vector<std::int32_t>{delivered, queued, loading}));
    EXPECT_TRUE(items.loading.empty()) << "the show still loading was cancelled";

    events.Update();  // the late success event finds no owner
    // The two calls belong to delivered and gone, both dispatched before the hide. The queued one
    // was dropped before its event came.
    EXPECT_EQ(callbacks, 2);
    EXPECT_FALSE(form->HasItem(queued));
    EXPECT_FALSE(form->HasItem(delivered));
}

// A caller may choose the serial itself, and the loader must treat such an entity like any other
// when listing, hiding and reporting it.
TEST_F(LoadersTest, EntityLoaderShowsUnderNewOrGivenSerialsAndHidesThemAll) {
    auto level = EntityLoader::Create("level", entities, events);
    std::vector<engine::Entity*> seen;
    auto keep = [&](engine::Entity& e) { seen.push_back(&e); };
    std::int32_t cat = level->ShowEntity<CatLogic>(2001, keep);
    // The serial counter is the whole program's: the given serial is chosen above where it stands,
    // so that the loader, which keeps its entities by serial, lists them in the order shown.
    const std::int32_t chosen = cat + 1000;
    std::int32_t given = level->ShowEntity<CatLogic>(2002, chosen, keep);
    std::int32_t pond = level->ShowEntity(3001, "PondLogic", keep);
    EXPECT_EQ(given, chosen);
    EXPECT_EQ(pond, cat + 1) << "a given serial does not move the counter";
    // The chosen serial is still loading here, and using it twice is refused even for another
    // entity type.
    EXPECT_THROW(level->ShowEntity<CatLogic>(2003, chosen, keep), std::logic_error);

    entities.Finish(cat, ObjectAt<engine::Entity>(4));
    entities.Finish(given, ObjectAt<engine::Entity>(5));
    events.Update();
    EXPECT_EQ(seen, (std::vector<engine::Entity*>{ObjectAt<engine::Entity>(4), ObjectAt<engine::Entity>(5)}));
    // The pond has not been finished, so it is missing from the list although the loader still
    // tracks it.
    EXPECT_EQ(level->GetAllEntities(), seen);
    EXPECT_TRUE(level->HasEntity(given));

    level->HideAllEntity();
    // Hidden by serial and not by order of request: cat, cat + 1, cat + 1000. The pond thus comes
    // before the given one, which was requested earlier.
    EXPECT_EQ(entities.hidden, (std::vector<std::int32_t>{cat, pond, given}));
    EXPECT_TRUE(level->GetAllEntities().empty());

    std::int32_t lost = level->ShowEntity<CatLogic>(2004, keep);
    entities.Fail(lost);
    ::testing::internal::CaptureStderr();
    events.Update();
    // Already hidden by HideAllEntity, so this hide is only logged and skipped.
    level->HideEntity(given);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("level Show entity failure with error message 'missing asset'."), std::string::npos) << log;
    EXPECT_NE(log.find("Can find entity('serial id:" + std::to_string(chosen) + "') "), std::string::npos) << log;
}

// A loader that went back to its pool must not run callbacks of its former owner, whose captured
// data may be gone by then.
TEST_F(LoadersTest, APooledLoaderStopsHearingOutcomes) {
    const std::size_t before = events.Count(ShowItemSuccessEventArgs::EventId());
    std::int32_t serial = 0;
    bool called = false;
    {
        // Leaving this block drops the handle, which returns the loader to its pool and ends its
        // subscriptions.
        auto form = ItemLoader::Create("closed form", items, events);
        EXPECT_EQ(events.Count(ShowItemSuccessEventArgs::EventId()), before + 1);
        serial = form->ShowItem(1, [&](Item&) { called = true; });
    }
    EXPECT_EQ(events.Count(ShowItemSuccessEventArgs::EventId()), before);
    EXPECT_EQ(events.Count(ShowItemFailureEventArgs::EventId()), 0u);
    // The show completes with nobody listening any more.
    items.Finish(serial, ObjectAt<Item>(0));
    events.Update();
    EXPECT_FALSE(called);
}

// Counts deliveries. Its methods are subscribed by object address, so a screen has to be declared
// before the subscriber that refers to it.
struct FarmScreen {
    int adults = 0, refreshes = 0;
    void OnAdult(engine::EventSender, FishAdultEventArgs&) { ++adults; }
    void OnRefresh(engine::EventSender, FreshFishFarmUIEventArgs&) { ++refreshes; }
};

TEST_F(LoadersTest, SubscriberEndsItsOwnersSubscriptionsAllAtOnce) {
    FarmScreen screen;
    auto subscriber = EventSubscriber::Create("fish farm form", events);
    // No event id is passed: it follows from the event type in the handler's signature.
    subscriber->Subscribe(&screen, &FarmScreen::OnAdult);
    subscriber->Subscribe(&screen, &FarmScreen::OnRefresh);
    EXPECT_EQ(subscriber->Count(), 2u);
    EXPECT_EQ(subscriber->Owner(), "fish farm form");
    EXPECT_THROW(subscriber->Subscribe(FishAdultEventArgs::EventId(), engine::EventHandler()), std::invalid_argument);
    try {
        // OnAdult is subscribed, but under the other event's id. Removal must match id and handler
        // together, so this throws and leaves both subscriptions in place.
        subscriber->UnSubscribe(FreshFishFarmUIEventArgs::EventId(),
                                engine::EventHandler(&screen, &FarmScreen::OnAdult));
        ADD_FAILURE() << "a pair subscribed under another id was removed";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Event '" + std::to_string(FreshFishFarmUIEventArgs::EventId()) + "' not exists specified handler.");
    }

    events.Fire(this, FishAdultEventArgs::Create());
    events.Update();
    EXPECT_EQ(screen.adults, 1);

    subscriber->UnSubscribeAll();
    EXPECT_EQ(subscriber->Count(), 0u);
    EXPECT_EQ(events.Count(FishAdultEventArgs::EventId()), 0u);
    // Fired again after the removal: adults must stay at 1 and refreshes at 0.
    events.Fire(this, FishAdultEventArgs::Create());
    events.Fire(this, FreshFishFarmUIEventArgs::Create());
    events.Update();
    EXPECT_EQ(screen.adults, 1);
    EXPECT_EQ(screen.refreshes, 0);

    // Handing a subscriber back to its pool also ends what its owner left subscribed.
    subscriber->Subscribe(&screen, &FarmScreen::OnRefresh);
    subscriber.Reset();
    EXPECT_EQ(events.Count(FreshFishFarmUIEventArgs::EventId()), 0u);
}

// An owner can be asked about, emptied and released at any time, whether or not it ever showed or
// subscribed to something.
TEST_F(LoadersTest, AnOwnerMakesItsRecordsOnFirstUseAndReleasesThemInOrder) {
    std::vector<std::string> journal;
    items.name = "item";
    entities.name = "entity";
    // One journal for both fakes, as two separate lists could not show which service was told to
    // hide first.
    items.journal = entities.journal = &journal;
    FarmScreen screen;
    {
        OwnerRecords owner("fish cell", {&events, &items, &entities});
        EXPECT_FALSE(owner.HasItem(1));
        EXPECT_EQ(owner.GetEntity(1), nullptr);
        owner.HideAllItem();  // nothing made yet: nothing to do
        owner.UnSubscribeAll();

        owner.Subscribe(&screen, &FarmScreen::OnAdult);
        std::int32_t cell = owner.ShowItem<FishCellLogic>(4);
        // Left loading on purpose, so that the release has to cancel one show and hide a finished
        // one.
        std::int32_t cat = owner.ShowEntity<CatLogic>(2001);
        items.Finish(cell, ObjectAt<Item>(0));
        events.Update();
        EXPECT_TRUE(owner.HasItem(cell));
        EXPECT_FALSE(owner.HasEntity(cat));

        // Evaluated inside each Hide, so a journal line records how many subscriptions were alive
        // at that very moment.
        auto subscribed = [&] { return ", subscribed " + std::to_string(events.Count(FishAdultEventArgs::EventId())); };
        items.probe = entities.probe = subscribed;
        EXPECT_EQ(subscribed(), ", subscribed 1");
        owner.Release();
        // Subscriptions end first, then entities are hidden, then items. With another order the
        // first entry would read "subscribed 1" or the two lines would be swapped.
        EXPECT_EQ(journal, (std::vector<std::string>{"entity " + std::to_string(cat) + ", subscribed 0",
                                                     "item " + std::to_string(cell) + ", subscribed 0"}));
        owner.Release();  // a second close finds nothing left
        EXPECT_EQ(journal.size(), 2u);
        EXPECT_FALSE(owner.HasItem(cell));
    }
    // Neither loader made by the owner may still be listening once the owner is gone.
    EXPECT_EQ(events.Count(ShowItemSuccessEventArgs::EventId()), 0u);
    EXPECT_EQ(events.Count(ShowEntitySuccessEventArgs::EventId()), 0u);
}

}  // namespace
