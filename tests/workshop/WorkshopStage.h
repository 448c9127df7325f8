#pragma once
// The real baked stage 3 with the workshop building and its bubble shown by the level start, a clock
// the tests move, and the screens the scene's taps ask for written down.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/world/Node.h"
#include "framework/forms/EnumUIForm.h"
#include "framework/forms/FormArguments.h"
#include "player/Goods.h"
#include "player/PlayerTime.h"
#include "player/StageData.h"
#include "player/UserData.h"
#include "player/WorkshopOrder.h"
#include "scene/StageWorld.h"
#include "workshop/EntityBubbleTip.h"
#include "workshop/EntityWorkshop.h"
#include "workshop/WorkshopProps.h"

namespace workshop_stage {

using namespace Varnok;

/// A wall clock the test sets.
struct MovingClock final : engine::IClock {
    std::int64_t ms = 1'800'000'000'000;
    std::int64_t NowUnixMs() const override { return ms; }
    std::int32_t UtcOffsetSeconds() const override { return 0; }
};

struct WorkshopStage : stage_world::StageWorld {
    std::shared_ptr<MovingClock> moving = std::make_shared<MovingClock>();
    /// The screens opened through the scene: form id and, for the common tip, its text.
    std::vector<std::pair<int, std::string>> opened;
    std::map<std::string, engine::Sprite> sprites;

    void SetUp() override {
        StageWorld::SetUp();
        TimeUtility::SetClock(moving);
        LevelServices s = LevelControl::Services();
        s.openForm = [this](int formId, std::any argument) {
            std::string tip;
            if (auto* any = std::any_cast<UIFormArgument*>(&argument);
                any && formId == int(EnumUIForm::UICommonTipForm))
                tip = static_cast<UICommonTipParam*>(*any)->Tip;
            opened.emplace_back(formId, tip);
        };
        s.text = [](const std::string& key) { return "<" + key + ">"; };
        // Every sprite asked for by name answers with that name, so a test can read what was put on.
        s.sprite = [this](std::string_view name) -> const engine::Sprite* {
            auto& sprite = sprites[std::string(name)];
            sprite.name = std::string(name);
            return &sprite;
        };
        LevelControl::SetServices(s);
    }

    /// The level entry; the screens the level itself opens are not the taps' and are forgotten.
    void Enter() {
        StageWorld::Enter();
        opened.clear();
    }
    /// Goods waiting in a storage.
    int Waiting(int storageId) { return player->GetCommdityFishNum(storageId, FishCommodityState::None); }
    /// Stage 3, all machines built (so the site is unlocked), with the construction list given.
    void EnterWith(std::vector<std::pair<int, int>> build) {
        BuildStageThree();
        player->userData().workshopBuildInfo = std::move(build);
        Enter();
    }
    void EnterOpen() {
        EnterWith({{1, 20}, {2, 50}, {3, 0}});
        UserData& user = player->userData();
        user.workshopSandingFish = user.nail = user.paint = 500;
    }
    void Advance(double seconds) { moving->ms += std::int64_t(seconds * 1000); }
    void SetBuildEnd(int step, double secondsFromNow) {
        player->SaveUserDataEventTicks(
            player->GetBuildEndEventKey(step),
            PlayerTime::NowTicks() + std::int64_t(secondsFromNow * PlayerTime::kTicksPerSecond));
    }

    template <class T>
    T* Find() {
        std::vector<T*> found;
        world.GetInChildren(found, true);
        for (T* logic : found)
            if (logic->IsShown()) return logic;
        return nullptr;
    }
    EntityWorkshop* Building() { return Find<EntityWorkshop>(); }
    EntityBubbleTip* Bubble() { return Find<EntityBubbleTip>(); }
    static bool Shown(const engine::Node* node) { return node && node->ActiveInHierarchy(); }

    /// Puts `count` goods of `state` into a storage, as the supply car does.
    std::vector<int> Put(int storageId, FishCommodityState state, int count) {
        std::vector<int> ids;
        for (int i = 0; i < count; ++i) {
            auto good = std::make_unique<FishCommodityData>();
            good->id = UniqueIDManager::GetNextID(player->StageData()->usedIDs);
            good->fishId = 4;
            good->state = state;
            ids.push_back(good->id);
            player->AddCommodity(1, storageId, std::move(good));
        }
        return ids;
    }
    /// A product order of `type` running now.
    ProductOrder& Running(ProductOrderType type, int count, FishCommodityState state) {
        StageData& stage = *player->StageData();
        auto order = std::make_unique<ProductOrder>();
        order->productOrderType = type;
        order->needProductCount = count;
        order->needFishCommodityState = state;
        ProductOrder& kept = *order;
        auto& board =
            type == ProductOrderType::Workshop ? stage.noticeBoardWorkshopOrders : stage.noticeBoardNormalOrders;
        board.clear();
        board.push_back(std::move(order));
        player->OpenProductOrder(kept, false);
        return kept;
    }
    /// Accepts the first workshop order of the board and starts its first cooking step.
    WorkshopOrder& Cooking() {
        auto& board = player->GetNoticeBoardWorkshopOrders();
        EXPECT_FALSE(board.empty());
        player->AcceptWorkshopOrder(*board.front());
        WorkshopOrder* order = player->GetGoingWorkshopOrder();
        player->BuildWorkshopOrder(*order);
        return *order;
    }
};

}  // namespace workshop_stage
