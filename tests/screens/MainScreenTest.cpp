// The main screen's rules that stand apart from a running stage: its counter texts, the
// quick-awaken choice and a root that lets taps through to the stage; with the settings'
// language steps and the offline screen's time figures.

#include <gtest/gtest.h>

#include <filesystem>

#include "TestPaths.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutFile.h"
#include "engine/ui/NameIndex.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "screens/UIMainForm.h"
#include "screens/UIOfflineProfitForm.h"
#include "screens/UISettingForm.h"

using namespace Varnok;

namespace {

// The unit is picked from the raw value and the figure is rounded to one decimal only afterwards.
// 999999 is still below a million, so it is divided by 1000, rounds to 1000.0 and reads "1000K"
// rather than "1M". A zero decimal is dropped, as in "2M".
TEST(MainScreen, CountsShowPlainThenThousandsMillionsAndBillions) {
    const std::pair<std::int64_t, const char*> cases[] = {{0, "0"},        {999, "999"},        {1000, "1K"},
                                                          {1500, "1.5K"},  {999999, "1000K"},   {1500000, "1.5M"},
                                                          {2000000, "2M"}, {1234567890, "1.2B"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(UIMainForm::CountText(value), text) << value;
}

TEST(MainScreen, QuickAwakenSkipsASleepingVehicleWithoutAnEntity) {
    std::set<int> asleep, shown;
    // The lambda captures both sets by reference, so each assignment below changes what the next
    // target() call sees.
    auto target = [&] {
        return UIMainForm::QuickAwakenTarget([&](int id) { return asleep.contains(id); },
                                             [&](int id) { return shown.contains(id); });
    };
    EXPECT_EQ(target(), std::nullopt) << "all awake: the camera stays";
    asleep = {1001, 1006, 1007};
    shown = {1007};
    EXPECT_EQ(target(), 1007) << "the ship and the order car have no entity yet";
    shown = {1001, 1006, 1007};
    // All three ids now pass both tests, so the answer depends only on which id is tried first.
    EXPECT_EQ(target(), 1001) << "the order of testing";
    asleep = {1006};
    shown = {1007};
    EXPECT_EQ(target(), std::nullopt) << "the only sleeper has no entity: the camera stays";
}

TEST(MainScreen, TheRootLetsTapsThroughWhereNoButtonIs) {
    engine::ui::LayoutLibrary layouts;
    const std::filesystem::path assets = varnok::test::SourceDir() / "assets/layouts";
    layouts.LoadTemplates(assets / "templates");
    // The first size equals the 750 x 1560 design size and gives a scale of 1; the others are
    // narrower, squarer or wider than tall.
    for (engine::Vec2 output :
         {engine::Vec2{750, 1560}, engine::Vec2{540, 960}, engine::Vec2{600, 800}, engine::Vec2{1280, 720}}) {
        engine::Node root("UI");
        engine::Node& form = root.AddChild(layouts.Load(assets / "UIMainForm.xml"));
        engine::ui::UiSystem ui;
        ui.AddCanvas(form.Add<engine::ui::Canvas>());
        ui.SetOutput(output);
        EXPECT_EQ(ui.Raycast(output * 0.5f), nullptr) << "the middle of the screen is the stage's";
        auto* build = form.Get<engine::ui::NameIndex>()->Find("build_btn");
        ASSERT_NE(build, nullptr);
        engine::Rect rect = build->Get<engine::ui::RectTransform>()->CanvasRect();
        // The smaller ratio keeps the whole design on the output. For 1280 x 720 the ratios are
        // about 1.71 and 0.46, so height decides.
        float scale = std::min(output.x / 750, output.y / 1560);
        // CanvasRect counts y from the top while Raycast counts it from the bottom, so the scaled
        // centre is subtracted from the output height.
        engine::Vec2 centre{(rect.x + rect.w / 2) * scale, output.y - (rect.y + rect.h / 2) * scale};
        ASSERT_NE(ui.Raycast(centre), nullptr) << "the build button takes its tap at " << output.x;
        // The hit may be the button's own node or a graphic below it, so either is accepted.
        EXPECT_TRUE(ui.Raycast(centre)->GetNode().IsDescendantOf(*build) || &ui.Raycast(centre)->GetNode() == build);
    }
}

TEST(Settings, TheLanguageButtonsStepThroughBothLanguagesEitherWay) {
    using engine::Language;
    // With two languages a step forward and a step back land on the same one; the four checks
    // cover both wrap-arounds.
    EXPECT_EQ(UISettingForm::StepLanguage(Language::English, true), Language::ChineseSimplified);
    EXPECT_EQ(UISettingForm::StepLanguage(Language::ChineseSimplified, true), Language::English);
    EXPECT_EQ(UISettingForm::StepLanguage(Language::English, false), Language::ChineseSimplified);
    EXPECT_EQ(UISettingForm::StepLanguage(Language::ChineseSimplified, false), Language::English);
}

TEST(OfflineEarnings, TheBarShowsTheShareOfTheMostTimeAndTheMostInHours) {
    EXPECT_FLOAT_EQ(UIOfflineProfitForm::TimeShare(90, 120), 0.75f);
    // 500 / 120 would be over 4, so the share is capped at a full bar.
    EXPECT_FLOAT_EQ(UIOfflineProfitForm::TimeShare(500, 120), 1.0f);
    EXPECT_FLOAT_EQ(UIOfflineProfitForm::TimeShare(30, 0), 1.0f) << "no limit reads as full";
    EXPECT_EQ(UIOfflineProfitForm::HoursText(2, engine::Language::English), "2h");
    EXPECT_EQ(UIOfflineProfitForm::HoursText(1.5, engine::Language::ChineseSimplified), "1.5小时");
}

}  // namespace
