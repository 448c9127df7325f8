/*
 * Exercises EventService, which queues pooled event records in Fire and delivers them to
 * subscribed handlers in Update. A record comes from its class's pool through Create, belongs to
 * the service once fired, and is cleared and handed back after delivery. The tests cover that life
 * cycle, the order of delivery, changes to the subscriptions while it runs, handler identity,
 * failures, threads and shutdown. Most handlers write into one journal shared by the listeners, so
 * a single comparison checks both who was called and in what order.
 */
#include "engine/services/Events.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

using namespace engine;

namespace {

// Create fills the fields in the order they are declared, so moving a field changes the meaning of
// existing Create calls.
struct ScoreChangeEventArgs : Event<ScoreChangeEventArgs> {
    std::int64_t LastScore = 0;
    std::int64_t CurrentScore = 0;
};

struct NoteEventArgs : Event<NoteEventArgs> {
    std::string Text;
};

struct SpeedChangeEventArgs : Event<SpeedChangeEventArgs> {
    // The default is not zero, which lets the pool test tell a restored constructed value from
    // memory that was merely zeroed.
    float Speed = 1.0f;
};

// Carries the firer's list and empties it on release, as a class with its own reset does.
struct GoodsRemovedEventArgs : Event<GoodsRemovedEventArgs> {
    int StorageId = 0;
    std::vector<int>* Goods = nullptr;
    // Empties the list before the fields are reset, since the reset sets Goods to null and the
    // list could no longer be reached. The vector belongs to the firer and must live until the
    // record has been released.
    void Clear() {
        if (Goods) Goods->clear();
        *this = GoodsRemovedEventArgs{};
    }
};

// Records what it receives; its methods are the handlers under test.
struct Listener {
    // A reference, so that the three listeners of the fixture write into one list and their
    // relative order can be compared.
    std::vector<std::string>& journal;
    std::string name;

    void OnScore(EventSender, const ScoreChangeEventArgs& e) {
        journal.push_back(name + ":score " + std::to_string(e.CurrentScore));
    }
    void OnNote(EventSender, const NoteEventArgs& e) { journal.push_back(name + ":note " + e.Text); }
    // Takes the base class and so accepts a record of any event; the argument type names no event,
    // which is why it is subscribed with an explicit id.
    void OnAny(EventSender, EventArgs& e) { journal.push_back(name + ":any " + std::to_string(e.Id())); }
    // Handlers may leave out the sender; the event is still found from the argument type.
    void OnNoteOnly(const NoteEventArgs& e) { journal.push_back(name + ":note only " + e.Text); }
};

// A handler without an object, for the comparison of plain function pointers.
void FreeHandler(EventSender, EventArgs&) {}

class EventsTest : public ::testing::Test {
protected:
    EventService service;
    std::vector<std::string> journal;
    Listener a{journal, "a"}, b{journal, "b"}, c{journal, "c"};
};

}  // namespace

TEST_F(EventsTest, IdsAreDistinctAndCreateFillsThePayloadInOrder) {
    EXPECT_NE(ScoreChangeEventArgs::EventId(), NoteEventArgs::EventId());
    EXPECT_NE(ScoreChangeEventArgs::EventId(), SpeedChangeEventArgs::EventId());
    EXPECT_EQ(ScoreChangeEventArgs::EventId(), ScoreChangeEventArgs::EventId());
    EXPECT_NE(ScoreChangeEventArgs::EventName().find("ScoreChangeEventArgs"), std::string::npos);

    ScoreChangeEventArgs* record = ScoreChangeEventArgs::Create(std::int64_t(3), std::int64_t(8));
    EXPECT_EQ(record->Id(), ScoreChangeEventArgs::EventId());
    EXPECT_EQ(record->LastScore, 3);
    EXPECT_EQ(record->CurrentScore, 8);
    // The record is not fired, so nobody else would hand it back to the pool.
    record->Release();
}

TEST_F(EventsTest, RecordsReturnToTheirPoolClearedAfterDelivery) {
    SpeedChangeEventArgs* seen = nullptr;
    float speedSeen = 0;
    service.Subscribe(SpeedChangeEventArgs::EventId(), EventHandler::From([&](EventSender, EventArgs& e) {
                          seen = &static_cast<SpeedChangeEventArgs&>(e);
                          speedSeen = seen->Speed;
                      }));
    // The pool belongs to the class and outlasts a single test, so its counts depend on what ran
    // before. The checks below therefore compare against this snapshot, not against fixed numbers.
    ReferencePoolInfo before = ReferencePool::Info<SpeedChangeEventArgs>();
    SpeedChangeEventArgs* record = SpeedChangeEventArgs::Create(4.0f);
    service.Fire(this, record);
    // Fire only queues; the record stays out of the pool until Update has delivered it.
    EXPECT_FALSE(record->InPool());
    service.Update();
    EXPECT_EQ(seen, record);
    EXPECT_EQ(speedSeen, 4.0f);
    // The pointer may still be read after the release because the pool keeps the object instead of
    // deleting it.
    EXPECT_TRUE(record->InPool());
    EXPECT_EQ(record->Speed, 1.0f) << "Clear restores the constructed value";
    EXPECT_EQ(record->Id(), SpeedChangeEventArgs::EventId()) << "Clear keeps the class";

    SpeedChangeEventArgs* again = SpeedChangeEventArgs::Create(2.0f);
    EXPECT_EQ(again, record) << "the released record is reused";
    ReferencePoolInfo after = ReferencePool::Info<SpeedChangeEventArgs>();
    // The first Create makes a new record only if the pool had none to spare, and the second
    // reuses the one just released. With unused at 0 the count rises by one in total, otherwise by
    // none.
    EXPECT_EQ(after.created, before.created + (before.unused == 0 ? 1 : 0));
    EXPECT_EQ(after.inUse, before.inUse + 1);
    again->Release();
    EXPECT_THROW(ReferencePool::Release(again), std::logic_error) << "double release";
}

TEST_F(EventsTest, AClassWithItsOwnClearIsResetByIt) {
    std::vector<int> removed{4, 5};
    std::size_t seenCount = 0;
    service.Subscribe(GoodsRemovedEventArgs::EventId(), EventHandler::From([&](EventSender, EventArgs& e) {
                          seenCount = static_cast<GoodsRemovedEventArgs&>(e).Goods->size();
                      }));
    GoodsRemovedEventArgs* record = GoodsRemovedEventArgs::Create(30, &removed);
    service.Fire(this, record);
    // Clear runs at release and not at Fire, so the firer has its list intact until the next
    // Update.
    EXPECT_EQ(removed.size(), 2u) << "the firer still reads the list in the same frame";
    service.Update();
    EXPECT_EQ(seenCount, 2u);
    EXPECT_TRUE(removed.empty()) << "emptied in place when the record went back to its pool";
    EXPECT_EQ(record->Goods, nullptr);
    EXPECT_EQ(record->StorageId, 0);
}

TEST_F(EventsTest, DeliveryIsQueuedOldestFirstAndNestedFiresJoinThePass) {
    service.Subscribe(&a, &Listener::OnScore);
    service.Subscribe(&b, &Listener::OnScore);
    service.Subscribe(&a, &Listener::OnNote);
    service.Subscribe(&c, &Listener::OnNoteOnly);
    service.Subscribe(ScoreChangeEventArgs::EventId(), EventHandler::From([&](EventSender, EventArgs& e) {
                          auto& score = static_cast<ScoreChangeEventArgs&>(e);
                          // Fires from inside a delivery. The guard on the value 1 keeps it to one
                          // nested event, since the handler also runs for the second score.
                          if (score.CurrentScore == 1) service.Fire(this, NoteEventArgs::Create(std::string("nested")));
                      }));

    service.Fire(this, ScoreChangeEventArgs::Create(std::int64_t(0), std::int64_t(1)));
    service.Fire(this, ScoreChangeEventArgs::Create(std::int64_t(1), std::int64_t(2)));
    service.Fire(this, NoteEventArgs::Create(std::string("queued")));
    EXPECT_TRUE(journal.empty()) << "nothing is delivered inside Fire";
    EXPECT_EQ(service.QueuedCount(), 3u);

    service.Update();
    // The nested note joins the end of the queue, behind the second score and the queued note, but
    // is still delivered by the same Update. For each record the handlers run in the order of
    // their subscription.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:score 1", "b:score 1", "a:score 2", "b:score 2", "a:note queued",
                                                 "c:note only queued", "a:note nested", "c:note only nested"}));
    EXPECT_EQ(service.QueuedCount(), 0u);

    // An event nobody handles is released quietly.
    std::uint64_t errors = Log::ErrorCount();
    SpeedChangeEventArgs* unheard = SpeedChangeEventArgs::Create(3.0f);
    // With no handler for its class the record still goes through the queue and back to its pool,
    // and the error count does not move.
    service.Fire(this, unheard);
    service.Update();
    EXPECT_TRUE(unheard->InPool());
    EXPECT_EQ(Log::ErrorCount(), errors);
}

TEST_F(EventsTest, UnsubscribingDuringDeliveryIsSafe) {
    const std::int32_t id = ScoreChangeEventArgs::EventId();
    bool once = true;
    EventHandler first = EventHandler::From([&](EventSender, EventArgs&) {
        journal.push_back("first");
        // The exchange yields true only on the first call. Without it the second record would
        // unsubscribe b again, and removing an absent handler throws.
        if (std::exchange(once, false)) service.Unsubscribe(id, EventHandler(&b, &Listener::OnScore));  // not run yet
    });
    service.Subscribe(id, first);
    service.Subscribe(&a, &Listener::OnScore);
    service.Subscribe(&b, &Listener::OnScore);
    // Declared before it is assigned because the lambda captures the variable by reference and
    // needs the finished handler to remove itself; a second From would have another identity.
    EventHandler self;
    self = EventHandler::From([&](EventSender, EventArgs&) {
        journal.push_back("self");
        service.Unsubscribe(id, self);
        service.Subscribe(&c, &Listener::OnScore);  // joins from the next record on
    });
    service.Subscribe(id, self);
    service.Subscribe(id, EventHandler::From([&](EventSender, EventArgs&) { journal.push_back("last"); }));

    service.Fire(nullptr, ScoreChangeEventArgs::Create(std::int64_t(0), std::int64_t(1)));
    service.Fire(nullptr, ScoreChangeEventArgs::Create(std::int64_t(1), std::int64_t(2)));
    service.Update();
    // For the first record b is already removed and c not yet included, so neither is called. For
    // the second, self is gone and c runs last because it was subscribed last.
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "a:score 1", "self", "last", "first", "a:score 2", "last",
                                                 "c:score 2"}));
    // What remains is first, a, last and c.
    EXPECT_EQ(service.Count(id), 4u);
}

TEST_F(EventsTest, HandlersHaveIdentityAndDuplicatesAreRejected) {
    const std::int32_t id = NoteEventArgs::EventId();
    // A bound handler is identified by its object together with its method, so one built anew can
    // be used to check or remove an earlier subscription.
    EXPECT_TRUE(EventHandler(&a, &Listener::OnNote) == EventHandler(&a, &Listener::OnNote));
    EXPECT_FALSE(EventHandler(&a, &Listener::OnNote) == EventHandler(&b, &Listener::OnNote));
    EXPECT_FALSE(EventHandler(&a, &Listener::OnNote) == EventHandler(&a, &Listener::OnScore));
    EXPECT_TRUE(EventHandler(&FreeHandler) == EventHandler(&FreeHandler));
    auto lambda = [](EventSender, EventArgs&) {};
    EventHandler made = EventHandler::From(lambda);
    EXPECT_TRUE(made == EventHandler(made));
    // Each From makes a new identity, even from the same lambda, and only copies of the result are
    // equal. A lambda that is to be unsubscribed must therefore be kept as an EventHandler.
    EXPECT_FALSE(made == EventHandler::From(lambda));

    service.Subscribe(&a, &Listener::OnNote);
    EXPECT_THROW(service.Subscribe(id, EventHandler(&a, &Listener::OnNote)), std::invalid_argument);
    service.Subscribe(&b, &Listener::OnNote);
    service.Subscribe(id, &FreeHandler);
    EXPECT_THROW(service.Subscribe(id, &FreeHandler), std::invalid_argument);
    EXPECT_THROW(service.Subscribe(id, EventHandler()), std::invalid_argument);
    // The refused calls have added nothing: a, b and the free function are left.
    EXPECT_EQ(service.Count(id), 3u);

    service.Unsubscribe(id, EventHandler(&a, &Listener::OnNote));
    EXPECT_FALSE(service.Check(id, EventHandler(&a, &Listener::OnNote)));
    // Removing what is not subscribed is an error and not a silent no-op, so callers need Check or
    // their own bookkeeping.
    EXPECT_THROW(service.Unsubscribe(id, EventHandler(&a, &Listener::OnNote)), std::invalid_argument);
    EXPECT_THROW(service.Fire(this, nullptr), std::invalid_argument);
}

TEST_F(EventsTest, AFailingHandlerIsLoggedAndTheOthersStillRun) {
    const std::int32_t id = NoteEventArgs::EventId();
    service.Subscribe(id, EventHandler::From([](EventSender, EventArgs&) { throw std::runtime_error("boom"); }));
    service.Subscribe(&a, &Listener::OnNote);
    std::uint64_t errors = Log::ErrorCount();
    NoteEventArgs* record = NoteEventArgs::Create(std::string("after"));
    service.Fire(this, record);
    service.Update();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:note after"}));
    // One throw makes one logged error. It neither leaves Update nor stops the handlers that
    // follow, and the record still returns to its pool cleared.
    EXPECT_EQ(Log::ErrorCount(), errors + 1);
    EXPECT_TRUE(record->InPool());
    EXPECT_TRUE(record->Text.empty());
}

TEST_F(EventsTest, TypedHandlersIgnoreRecordsOfAnotherClass) {
    // Subscribed by mistake under the note id: the score handler must not misread the record.
    service.Subscribe(NoteEventArgs::EventId(), EventHandler(&a, &Listener::OnScore));
    service.Subscribe(NoteEventArgs::EventId(), EventHandler(&b, &Listener::OnAny));
    // The score handler is subscribed first, and skipping it must not end the delivery: b still
    // gets the record through the base type.
    service.Fire(this, NoteEventArgs::Create(std::string("x")));
    service.Update();
    EXPECT_EQ(journal, (std::vector<std::string>{"b:any " + std::to_string(NoteEventArgs::EventId())}));
}

TEST_F(EventsTest, HandlersOfADestroyedTrackableAreSkipped) {
    static int calls = 0;  // static, so that a call on the dead object would show without touching it
    struct Base {
        void OnNote(EventSender, const NoteEventArgs&) { ++calls; }
    };
    // &Owner::OnNote has the type of a Base method, so the object pointer has to be converted from
    // Owner to Base. The check below confirms that both spellings give the same handler.
    struct Owner : Trackable, Base {};  // binds a method of its base class
    // A static keeps its value when the test is repeated within one process.
    calls = 0;
    auto owner = std::make_unique<Owner>();
    service.Subscribe(owner.get(), &Owner::OnNote);
    EXPECT_TRUE(service.Check(NoteEventArgs::EventId(), EventHandler(owner.get(), &Base::OnNote)));
    service.Fire(this, NoteEventArgs::Create(std::string("1")));
    service.Update();
    EXPECT_EQ(calls, 1);
    // The handler is not unsubscribed first; being Trackable is what lets the service notice that
    // the owner is gone.
    owner.reset();
    service.Fire(this, NoteEventArgs::Create(std::string("2")));
    service.Update();
    EXPECT_EQ(calls, 1);
}

TEST_F(EventsTest, FiringFromOtherThreadsLosesNothing) {
    // Plain variables are enough because the handlers run only in Update, on this thread, after
    // the firing threads have been joined.
    int delivered = 0;
    std::int64_t sum = 0;
    service.Subscribe(ScoreChangeEventArgs::EventId(), EventHandler::From([&](EventSender, EventArgs& e) {
                          ++delivered;
                          sum += static_cast<ScoreChangeEventArgs&>(e).CurrentScore;
                      }));
    std::vector<std::thread> firers;
    firers.reserve(4);
    for (int t = 0; t < 4; ++t)
        firers.emplace_back([this] {
            // Create runs on the worker threads too, so the pool is used from four threads at once
            // along with the queue.
            for (std::int64_t i = 1; i <= 500; ++i) service.Fire(nullptr, ScoreChangeEventArgs::Create(i - 1, i));
        });
    for (auto& f : firers) f.join();
    service.Update();
    EXPECT_EQ(delivered, 2000);
    // Each thread sends 1 to 500, which adds up to 125250, and four of them to 501000. The sum
    // would reveal a value lost and another delivered twice, which the count alone would miss.
    EXPECT_EQ(sum, 4 * 500 * 501 / 2);
}

TEST_F(EventsTest, ShutdownReleasesUndeliveredRecords) {
    service.Subscribe(&a, &Listener::OnNote);
    NoteEventArgs* record = NoteEventArgs::Create(std::string("never"));
    service.Fire(this, record);
    service.Shutdown();
    // Shutdown hands back what is still queued without calling the handlers, and it drops the
    // subscriptions too.
    EXPECT_TRUE(record->InPool());
    EXPECT_EQ(service.Count(NoteEventArgs::EventId()), 0u);
    service.Update();
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventsTest, SubscriptionsEndTogetherForTheirOwner) {
    // Records the subscriptions made through it, so that one owner can end all of its own without
    // touching those made directly on the service.
    Pooled<EventSubscriptions> subscriptions = EventSubscriptions::Create(service, "owner a");
    subscriptions->Subscribe(&a, &Listener::OnScore);
    subscriptions->Subscribe(&a, &Listener::OnNote);
    service.Subscribe(&b, &Listener::OnNote);
    EXPECT_EQ(subscriptions->Count(), 2u);
    // The id and the handler must match a recorded pair: OnNote is recorded, but under the note
    // id. The refusal leaves the count of two as it was.
    EXPECT_THROW(subscriptions->Unsubscribe(ScoreChangeEventArgs::EventId(), EventHandler(&a, &Listener::OnNote)),
                 std::invalid_argument)
        << "recorded under another id";
    EXPECT_THROW(subscriptions->Subscribe(NoteEventArgs::EventId(), EventHandler()), std::invalid_argument);

    subscriptions->UnsubscribeAll();
    EXPECT_EQ(subscriptions->Count(), 0u);
    EXPECT_EQ(service.Count(ScoreChangeEventArgs::EventId()), 0u);
    EXPECT_EQ(service.Count(NoteEventArgs::EventId()), 1u) << "another owner's handler stays";

    // Handing the record back also ends what is left, so nothing outlives its owner.
    subscriptions->Subscribe(&a, &Listener::OnScore);
    // Taken before the Reset, which gives the record up. It can be read afterwards because the
    // pool keeps the object, now cleared of its owner's name.
    EventSubscriptions* raw = subscriptions.Get();
    subscriptions.Reset();
    EXPECT_TRUE(raw->InPool());
    EXPECT_EQ(service.Count(ScoreChangeEventArgs::EventId()), 0u);
    EXPECT_TRUE(raw->Owner().empty());
}
