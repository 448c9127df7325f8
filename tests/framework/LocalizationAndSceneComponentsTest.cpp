// Dictionary data of the current language, and the interval effect player and the per-frame spinner.
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/Text.h"
#include "engine/world/Node.h"
#include "framework/DictionaryText.h"
#include "framework/GameEntry.h"
#include "framework/JsonLocallizationHelper.h"
#include "framework/SceneComponents.h"
#include "framework/TimeUtility.h"
#include "framework/events/ScreenEvents.h"

using namespace Varnok;

namespace {

// Both records share one key and hold one key of their own, so a count of 2 after parsing shows
// that the other language's record was skipped.
constexpr const char* kTwoLanguages = R"([
    {"language": "ChineseSimplified", "dic": {"UpdateResource.Tips": "正在更新", "only.chinese": "中"}},
    {"language": "English", "dic": {"UpdateResource.Tips": "Updating", "attr.speed": "Speed"}}
])";

}  // namespace

TEST(JsonLocallizationHelperTest, AddsOnlyTheCurrentLanguagesPairs) {
    struct Case {
        engine::Language language;
        const char* tips;
        std::size_t count;
    };
    for (auto [language, tips, count] :
         {Case{engine::Language::English, "Updating", 2}, Case{engine::Language::ChineseSimplified, "正在更新", 2}}) {
        SCOPED_TRACE(tips);
        engine::Dictionary dictionary(language);
        EXPECT_TRUE(JsonLocallizationHelper::ParseData(dictionary, kTwoLanguages));
        EXPECT_EQ(dictionary.Count(), count);
        EXPECT_EQ(dictionary.Get("UpdateResource.Tips"), tips);
    }
    engine::Dictionary english(engine::Language::English);
    // Parsing first with success makes the next check meaningful: the key is absent because it
    // belongs to the other language, not because nothing was read.
    ASSERT_TRUE(JsonLocallizationHelper::ParseData(english, kTwoLanguages));
    EXPECT_FALSE(english.Has("only.chinese"));
    // A missing key answers the key, so a dialogue key can go on to the localised texts.
    EXPECT_EQ(english.Get("dialogue_1_3"), "dialogue_1_3");
    // No record of the language adds nothing and still succeeds.
    EXPECT_TRUE(JsonLocallizationHelper::ParseData(english, R"([{"language": "German", "dic": {"x": "y"}}])"));
    // Still the two pairs from before, so the German record left no trace.
    EXPECT_EQ(english.Count(), 2u);
}

TEST(JsonLocallizationHelperTest, RefusedPairsAndBadDataStopTheParse) {
    engine::Dictionary dictionary(engine::Language::English);
    ASSERT_TRUE(JsonLocallizationHelper::ParseData(dictionary, R"([{"language": "English", "dic": {"a": "1"}}])"));
    // "a" is already present: the pair before it stays, the pairs and records after it are not added.
    EXPECT_FALSE(JsonLocallizationHelper::ParseData(dictionary, R"([
        {"language": "English", "dic": {"b": "2", "a": "again", "c": "3"}},
        {"language": "English", "dic": {"d": "4"}}])"));
    // A duplicate key is refused rather than overwritten, so the first value survives.
    EXPECT_EQ(dictionary.Get("a"), "1");
    EXPECT_TRUE(dictionary.Has("b"));
    EXPECT_FALSE(dictionary.Has("c"));
    EXPECT_FALSE(dictionary.Has("d"));

    // In turn: a truncated array, an object where an array is expected, a record without its
    // pairs, and empty text. Each has to fail without throwing out of the parser.
    for (const char* broken : {"[{", "{\"language\": \"English\"}", "[{\"language\": \"English\"}]", ""}) {
        SCOPED_TRACE(broken);
        std::string error;
        engine::Dictionary fresh(engine::Language::English);
        EXPECT_FALSE(fresh.ParseData(broken, error));
        // Searching backwards from position 0 can match just at the start, so this tests for a
        // prefix and leaves the parser's own wording after it open.
        EXPECT_EQ(error.rfind("Can not parse dictionary data with exception '", 0), 0u) << error;
        EXPECT_FALSE(JsonLocallizationHelper::ParseData(fresh, broken));
    }
}

namespace {

// A hand-moved clock one hour ahead of UTC. The offset is not zero so that a mix-up of local and
// UTC time shows as a difference of 3,600,000 ms.
class ClockAt : public engine::IClock {
public:
    std::int64_t nowMs = 1'700'000'000'000;
    std::int64_t NowUnixMs() const override { return nowMs; }
    std::int32_t UtcOffsetSeconds() const override { return 3600; }
};

class IntervalPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        TimeUtility::SetClock(clock);
        // Particles live a moment, so only a play in this very frame leaves any alive.
        emitter = &root.Add<engine::ParticleEmitter>([] { return 0.5f; });
        // One frame lasts 1/60 s, about 0.017 s, far longer than this lifetime of 0.001 s, so an
        // earlier burst cannot be mistaken for a new one.
        emitter->lifetime = {0.001f, 0.001f};
        player = &root.Add<IntervalParticleSystemPlayer>();
        player->particleSystemToPlay = emitter;
        player->burstCount = 3;
    }
    // The clock is set for the whole process, so it is taken out again before the next test runs.
    void TearDown() override { TimeUtility::SetClock(nullptr); }
    // Advances the clock, runs one frame and says whether the effect played in it.
    bool Frame(std::int64_t ms) {
        // The clock moves before the tree updates, so the player sees the new time in this frame.
        // Exactly 3 living particles means one burst; leftovers from an earlier burst would raise
        // the number.
        clock->nowMs += ms;
        root.UpdateTree(1.0f / 60);
        return emitter->Alive() == 3u;
    }

    std::shared_ptr<ClockAt> clock = std::make_shared<ClockAt>();
    engine::Node root;
    engine::ParticleEmitter* emitter = nullptr;
    IntervalParticleSystemPlayer* player = nullptr;
};

}  // namespace

TEST_F(IntervalPlayerTest, ReplaysOnTheWallClockInterval) {
    // The interval is in seconds and the stored time in local milliseconds. Reaching that time
    // exactly is enough: 1999 ms is too early and 1 ms more plays. The next interval then counts
    // from that play.
    player->interval = 2;
    EXPECT_FALSE(Frame(0));  // started: the first play is one interval away, in local time
    EXPECT_EQ(player->NextPlayTimeMs(), clock->nowMs + 3'600'000 + 2000);
    EXPECT_FALSE(Frame(1999));
    EXPECT_TRUE(Frame(1));
    EXPECT_FALSE(Frame(1000));
    EXPECT_TRUE(Frame(1000));

    // A clock set back an hour waits until it passes the stored time again.
    EXPECT_FALSE(Frame(-3'600'000));
    // After going back an hour, this returns to 1999 ms past the last play, one millisecond short
    // of the stored time, which the clock change did not move.
    EXPECT_FALSE(Frame(3'600'000 + 1999));
    EXPECT_TRUE(Frame(1));

    // Without an emitter the frame must pass quietly even though the interval has long run out.
    player->particleSystemToPlay = nullptr;
    EXPECT_FALSE(Frame(10'000));
}

// The clock stands still in all four frames, yet each one plays, the first included, since with no
// interval the next play is due at once.
TEST_F(IntervalPlayerTest, ZeroIntervalPlaysEveryFrame) {
    player->interval = 0;
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Frame(0)) << i;
}

// The speed is in degrees per update and ignores the frame time: 60 updates of 2 degrees give 120,
// while 30 updates over the same second give 60.
TEST(RotatorTest, TurnsByFramesNotBySeconds) {
    struct Case {
        int framesPerSecond;
        float degreesAfterOneSecond;
    };
    for (auto [fps, degrees] : {Case{60, 120}, Case{30, 60}}) {
        SCOPED_TRACE(fps);
        engine::Node root;
        auto& rotator = root.Add<Rotator>();
        rotator.rotationSpeed = {0, 0, 2};
        for (int i = 0; i < fps; ++i) root.UpdateTree(1.0f / float(fps));
        EXPECT_FLOAT_EQ(root.Rotation(), degrees);
    }
}

namespace {

// Registers a dictionary and one event service as the global services that labels look up. Both
// registrations in a test share the same event service, so a label's subscription stays valid when
// the dictionary is swapped. The services are cleared in TearDown, while the dictionaries they
// point to still exist.
class DictionaryTextTest : public ::testing::Test {
protected:
    void SetUp() override { Register(english); }
    void TearDown() override { GameEntry::Clear(); }
    void Register(engine::Dictionary& dictionary) {
        GameServices services;
        services.localization = &dictionary;
        services.event = &events;
        GameEntry::InitBuiltinComponents(services);
    }

    engine::Dictionary english{engine::Language::English};
    engine::Dictionary chinese{engine::Language::ChineseSimplified};
    engine::EventService events;
};

}  // namespace

TEST_F(DictionaryTextTest, ShowsTheKeysTextAndFollowsTheLanguage) {
    ASSERT_TRUE(JsonLocallizationHelper::ParseData(english, kTwoLanguages));
    ASSERT_TRUE(JsonLocallizationHelper::ParseData(chinese, kTwoLanguages));
    engine::Node root;
    auto& label = root.Add<engine::ui::Text>();
    auto& text = root.Add<DictionaryText>();
    text.SetKey("UpdateResource.Tips");
    root.UpdateTree(0.016f);
    EXPECT_EQ(label.GetText(), "Updating");

    // The new dictionary has to be registered before the event is delivered, because the label
    // looks its key up again at delivery. Fire just queues the event, and Update delivers it.
    Register(chinese);
    events.Fire(nullptr, LanguageChangeEventArgs::Create());
    events.Update();
    EXPECT_EQ(label.GetText(), "正在更新");

    // Setting a key refreshes the label at once, without a frame or an event. An unknown key shows
    // as itself.
    text.SetKey("no.such.key");
    EXPECT_EQ(label.GetText(), "no.such.key");

    // A disabled label stops listening and catches up when enabled again.
    text.SetKey("UpdateResource.Tips");
    text.SetEnabled(false);
    EXPECT_EQ(events.Count(LanguageChangeEventArgs::EventId()), 0u);
    Register(english);
    events.Fire(nullptr, LanguageChangeEventArgs::Create());
    events.Update();
    // The language event was delivered while the label was disabled, so it keeps the old text
    // until it is enabled.
    EXPECT_EQ(label.GetText(), "正在更新");
    text.SetEnabled(true);
    EXPECT_EQ(label.GetText(), "Updating");
    // Enabling subscribes once again; a second subscription would show here as 2.
    EXPECT_EQ(events.Count(LanguageChangeEventArgs::EventId()), 1u);
}
