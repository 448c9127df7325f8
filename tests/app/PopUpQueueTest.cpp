// The level's pop-up queue: requests wait for a release, each screen shows one at a time in arrival
// order, and a stage change keeps what still waits.

#include <gtest/gtest.h>

#include "LevelGameTest.h"
#include "app/ProcedureLevel.h"
#include "config/ProductionData.h"
#include "engine/services/FormManager.h"
#include "framework/DataComponent.h"
#include "framework/GameEntry.h"
#include "framework/events/SceneEvents.h"
#include "framework/events/ScreenEvents.h"
#include "framework/forms/GuiForm.h"
#include "framework/forms/UIExtension.h"
#include "framework/forms/UIFormTable.h"
#include "player/DataPlayer.h"

namespace {

using Varnok::EnumUIForm;
using Varnok::GameEntry;
using Varnok::UIExtension;

// A screen that opens without an argument.
constexpr EnumUIForm kScreen = EnumUIForm::UISettingForm;

// The tests steer the level only through fired events and look at the result in the form manager
// and in the level's two counts, pending and waiting. All requests name the same screen, so two of
// them compete for it, and a plain request moves from pending, through a release, to waiting or
// straight to open.
class PopUpQueue : public gametest::LevelGameTest {
protected:
    Varnok::ProcedureLevel& Level() { return *GameEntry::Procedure()->GetProcedure<Varnok::ProcedureLevel>(); }

    void Pop(bool quick = false) {
        GameEntry::Event()->Fire(nullptr, Varnok::PopUIEventArgs::Create(kScreen, nullptr, quick));
    }
    void Release() { GameEntry::Event()->Fire(nullptr, Varnok::ShowPopUIEventArgs::Create()); }

    /// Open, or asked for and still loading.
    static bool Shown() {
        // A loading form counts as shown, so a negative result also rules out a screen that has
        // been asked for but is not up yet.
        const engine::FormManager& ui = *GameEntry::UI();
        if (UIExtension::HasUIForm(ui, kScreen)) return true;
        auto row = UIExtension::Table()->FindUIForm(int(kScreen));
        return row && ui.IsLoadingForm(row->assetName);
    }
    static int OpenCount() {
        auto row = UIExtension::Table()->FindUIForm(int(kScreen));
        int count = 0;
        // Forms are matched by asset name, so a second copy of the same screen would raise the
        // count to 2.
        for (engine::FormLogic* form : GameEntry::UI()->GetAllLoadedForms())
            if (row && form->AssetName() == row->assetName) ++count;
        return count;
    }
    /// The serial id of the open screen, or 0.
    static int OpenSerial() {
        // Comparing serial ids tells a newly opened screen from the one that was there before,
        // which a plain check for an open screen cannot do.
        Varnok::GuiForm* form = UIExtension::GetUIForm(*GameEntry::UI(), kScreen);
        return form ? form->SerialId() : 0;
    }
    static void Close() {
        // Does nothing when the screen is not open.
        if (Varnok::GuiForm* form = UIExtension::GetUIForm(*GameEntry::UI(), kScreen))
            UIExtension::CloseUIForm(*GameEntry::UI(), *form);
    }
};

TEST_F(PopUpQueue, EachReleaseShowsTheOldestRequestOnceItsScreenIsFree) {
    Pop();
    Pop();
    RunFor(0.2);
    EXPECT_FALSE(Shown()) << "a request waits for a release";
    EXPECT_EQ(Level().PendingPopUIs().size(), 2u);

    Release();
    RunFor(0.5);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Level().PendingPopUIs().size(), 1u) << "one release frees one request";

    // The second request, released while its screen is open, waits in the screen's queue.
    Release();
    RunFor(0.5);
    EXPECT_EQ(OpenCount(), 1);
    EXPECT_EQ(Level().WaitingPopUIs(kScreen), 1u);
    const int first = OpenSerial();
    // Makes sure a screen was really open, so that the later comparison is between two real serial
    // ids.
    ASSERT_NE(first, 0);
    Close();
    RunFor(0.5);
    EXPECT_NE(OpenSerial(), 0) << "the queued request opens once the screen has closed";
    EXPECT_NE(OpenSerial(), first);
    EXPECT_EQ(Level().WaitingPopUIs(kScreen), 0u);
    EXPECT_TRUE(Level().PendingPopUIs().empty());
}

TEST_F(PopUpQueue, AReleaseWithNothingPendingIsLostAndAQuickRequestSkipsTheQueue) {
    Release();
    RunFor(0.2);
    // This request comes after the release; if releases were saved up, it would open within the
    // next half second.
    Pop();
    RunFor(0.5);
    EXPECT_FALSE(Shown()) << "the earlier release is not remembered";

    Pop(true);
    RunFor(0.5);
    EXPECT_TRUE(Shown()) << "a quick request opens at once";
    EXPECT_EQ(Level().PendingPopUIs().size(), 1u) << "the waiting request stays where it was";
}

TEST_F(PopUpQueue, TheUpdateThatLeavesTheStageStillOpensWhatWasReleased) {
    const auto& player = GameEntry::Data()->Get<Varnok::DataPlayer>();
    const auto* stage =
        GameEntry::Data()->Get<Varnok::DataStageTable>().GetStageTableData(player.userData().currentStage);
    ASSERT_NE(stage, nullptr);
    Pop();
    Pop();
    Release();
    // The target is the current stage's own scene, so the game leaves the level and then loads the
    // same stage again.
    GameEntry::Event()->Fire(nullptr, Varnok::ChangeSceneEventArgs::Create(stage->Row().SceneId));
    // A single update has to handle both requests, the release and the scene change, because all
    // four events were fired before it.
    game->Update(1.0 / 60);
    ASSERT_NE(game->CurrentProcedure(), "ProcedureLevel") << "the change is taken in the update after its event";
    EXPECT_TRUE(Shown()) << "the pass of that update opens the released request";

    for (int i = 0; i < 60 * 20 && !game->InLevel(); ++i) game->Update(1.0 / 60);
    ASSERT_TRUE(game->InLevel());
    // Two requests less one release leaves one.
    EXPECT_EQ(Level().PendingPopUIs().size(), 1u) << "the request still pending is kept for the next stage";
}

}  // namespace
