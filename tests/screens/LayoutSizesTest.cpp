// The layouts at the window sizes the game supports: tall phones, a squarer tablet and a maximised
// landscape window. The canvas is always 1560 high and grows wider with the window, so what can
// break is what stretches across it.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "TestPaths.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutFile.h"
#include "engine/ui/NameIndex.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace {

const engine::Vec2 kOutputs[] = {{540, 960}, {750, 1560}, {600, 800}, {1920, 1080}};

/// One layout file in its own canvas at one output size.
class Laid {
public:
    Laid(const std::string& file, engine::Vec2 output) : root_("UI") {
        const std::filesystem::path assets = varnok::test::SourceDir() / "assets/layouts";
        layouts_.LoadTemplates(assets / "templates");
        form_ = &root_.AddChild(layouts_.Load(assets / file));
        canvas_ = &form_->Add<engine::ui::Canvas>();
        ui_.AddCanvas(*canvas_);
        ui_.SetOutput(output);
        ui_.Refresh();
    }
    engine::Node* Find(std::string_view name) const { return form_->Get<engine::ui::NameIndex>()->Find(name); }
    engine::Rect RectOf(std::string_view name) const {
        engine::Node* node = Find(name);
        EXPECT_NE(node, nullptr) << name;
        return node ? node->Get<engine::ui::RectTransform>()->CanvasRect() : engine::Rect{};
    }
    engine::Rect Screen() const { return canvas_->GetNode().Get<engine::ui::RectTransform>()->CanvasRect(); }
    void Refresh() { ui_.Refresh(); }

private:
    engine::ui::LayoutLibrary layouts_;
    engine::Node root_;
    engine::Node* form_ = nullptr;
    engine::ui::Canvas* canvas_ = nullptr;
    engine::ui::UiSystem ui_;
};

float Middle(const engine::Rect& r) {
    return r.x + r.w / 2;
}

TEST(LayoutSizes, TheDockTilesKeepTheirSizeAndStayOnTheScreen) {
    for (engine::Vec2 output : kOutputs) {
        Laid main("UIMainForm.xml", output);
        const engine::Rect screen = main.Screen();
        for (const char* tile : {"build_btn", "manager_btn", "order_btn", "task_btn", "stage_btn"}) {
            const engine::Rect r = main.RectOf(tile);
            EXPECT_GE(r.x, screen.x) << tile << " at " << output.x << "x" << output.y;
            EXPECT_LE(r.Right(), screen.Right()) << tile << " at " << output.x << "x" << output.y;
            EXPECT_GE(r.w, 120) << tile << " at " << output.x << "x" << output.y;
            EXPECT_LE(r.w, 180) << tile << " is stretched at " << output.x << "x" << output.y;
        }
        EXPECT_NEAR(Middle(main.RectOf("dock_row")), Middle(screen), 1) << output.x;
    }
}

TEST(LayoutSizes, TheBoosterStripStandsAboveTheMissionShortcutWhichStandsOnTheDock) {
    // The shortcut is a form of its own over the main screen: the boosters' titles and bars must
    // not hide under it.
    for (engine::Vec2 output : kOutputs) {
        Laid main("UIMainForm.xml", output);
        Laid shortcut("UIMissionShortcut.xml", output);
        const engine::Rect row = shortcut.RectOf("uiMissionShortItem");
        EXPECT_GE(main.RectOf("UIAdBoosterChunk").y, row.Top()) << output.x << "x" << output.y;
        EXPECT_GE(row.y, main.RectOf("dock_row").Top()) << output.x << "x" << output.y;
    }
}

TEST(LayoutSizes, TheMachinePanelsArrowsKeepClearOfItsRibbonAndCloseButton) {
    Laid panel("UIMachineForm.xml", {750, 1560});
    const engine::Rect ribbon = panel.RectOf("title_banner"), arrow = panel.RectOf("rightMachine_Btn");
    EXPECT_GE(arrow.x, ribbon.Right());
    EXPECT_LE(arrow.Right(), panel.RectOf("close_Btn").x + 8) << "it may touch the close button's rim only";
}

TEST(LayoutSizes, PagesKeepTheirContentToATallWindowsWidth) {
    // A page's content fills a tall window less its margins, and keeps to 1170 in a wider one.
    const std::pair<const char*, const char*> pages[] = {{"UIShopForm.xml", "content"},
                                                         {"UIStarPassForm.xml", "content"},
                                                         {"UIStageForm.xml", "content"},
                                                         {"UIProductOrderForm.xml", "panel"}};
    for (const auto& [file, body] : pages) {
        for (engine::Vec2 output : kOutputs) {
            Laid page(file, output);
            const engine::Rect screen = page.Screen();
            const engine::Rect r = page.RectOf(body);
            const float expected = std::min(screen.w, 1170.0f) - (std::string(body) == "panel" ? 24 : 32);
            EXPECT_NEAR(r.w, expected, 1) << file << " at " << output.x << "x" << output.y;
            EXPECT_NEAR(Middle(r), Middle(screen), 1) << file << " at " << output.x << "x" << output.y;
            EXPECT_GT(r.h, 900) << file << " keeps its height at " << output.x << "x" << output.y;
        }
    }
}

TEST(LayoutSizes, ThePiggyBankMarksAreCentredOnTheirPlaceOnTheBar) {
    // The screen moves each mark's label to its place along the bar; the label's middle is that place.
    Laid piggy("UIPiggyBankForm.xml", {750, 1560});
    const engine::Rect bar = piggy.RectOf("Slider");
    for (auto [label, x] : {std::pair{"diamondCount1", 200.0f}, std::pair{"diamondCount2", bar.w}}) {
        auto* rect = piggy.Find(label)->Get<engine::ui::RectTransform>();
        rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
        piggy.Refresh();
        EXPECT_NEAR(Middle(piggy.RectOf(label)), bar.x + x, 1) << label;
    }
    EXPECT_LE(piggy.RectOf("diamondCount2").Right(), piggy.RectOf("panel").Right())
        << "the last mark stays on the panel";
}

}  // namespace
