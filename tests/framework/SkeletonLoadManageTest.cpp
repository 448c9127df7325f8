/*
 * Checks that skeleton data is requested by name, handed to the waiting callbacks when the
 * resources update, and that the latest result is held. Failed loads are logged and call nobody.
 */
#include "framework/SkeletonLoadManage.h"

#include <gtest/gtest.h>

#include "TestPaths.h"
#include "framework/AssetTestSupport.h"

using namespace Varnok;

TEST(SkeletonLoadManage, PassesTheAssetToEveryoneWaitingAtTheNextUpdate) {
    engine::Resources resources(engine::ResourceMode::Editor, varnok::test::SourceDir() / "assets");
    SkeletonLoadManage skeletons(resources);
    std::vector<std::string> calls;
    // Makes a callback that records who was called and with which skeleton; the name is copied,
    // since the callback runs after the argument is gone.
    auto note = [&](const std::string& who) {
        return [&calls, who](const std::shared_ptr<const engine::SkeletonData>& data) {
            calls.push_back(who + ":" + (data ? data->name : "none"));
        };
    };
    skeletons.LoadSKDataAssets("coin", note("a"));
    skeletons.LoadSKDataAssets("coin", note("b"));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(skeletons.Held(), nullptr);
    // Two calls for one name make two requests; they are not merged.
    EXPECT_EQ(resources.Pending(), 2u);  // asked for on every call
    resources.Update();
    // The first result runs both waiting callbacks; the second finds none.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:coin", "b:coin"}));
    ASSERT_NE(skeletons.Held(), nullptr);

    skeletons.LoadSKDataAssets("car", note("c"));
    skeletons.LoadSKDataAssets("coin", note("d"));
    resources.Update();
    // Each result runs just the callbacks waiting for its own name, in the order of the requests.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:coin", "b:coin", "c:car", "d:coin"}));
    EXPECT_EQ(skeletons.Held()->name, "coin");  // the latest replaces the one before
    skeletons.UnLoadSKDataAssets("coin");
    EXPECT_EQ(skeletons.Held(), nullptr);
}

TEST(SkeletonLoadManage, AFailedLoadIsLoggedAndKeepsItsCallbacksWaiting) {
    Varnok::testing::ScratchFolder scratch("skeletons");
    // One file exists but breaks off inside a tag and the other is missing, which covers both a
    // parse failure and a read failure.
    Varnok::testing::WriteFile(scratch.path / "skeletons/broken.xml", "<skeleton name=");
    engine::Resources resources(engine::ResourceMode::Packaged, scratch.path);
    SkeletonLoadManage skeletons(resources);
    int calls = 0;
    Varnok::testing::LogCapture log;
    skeletons.LoadSKDataAssets("broken", [&](const auto&) { ++calls; });
    skeletons.LoadSKDataAssets("gone", [&](const auto&) { ++calls; });
    resources.Update();
    const std::string& text = log.Stop();
    // A failure does not call back with null, so callers cannot take the callback as a sign that
    // the request has ended.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(skeletons.Held(), nullptr);
    EXPECT_NE(text.find("Assets/GameMain/Res/Skeletons/broken.asset"), std::string::npos) << text;
    EXPECT_NE(text.find("Assets/GameMain/Res/Skeletons/gone.asset (skeletons/gone.xml)"), std::string::npos) << text;
}
