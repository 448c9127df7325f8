#pragma once
// The fish-farm screen (form 201): hire and train the catching and feeding cats, buy ponds and
// choose their fish, and see the fish cards.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/world/Component.h"
#include "framework/forms/FormArguments.h"
#include "screenkit/ScreenForm.h"

namespace engine {
class SkeletonRenderer;
}

namespace Varnok {

class DataFish;
class DataFishcatHire;
class DataFishcatUpgrade;
class DataFishpond;
class DataPlayer;
class DataTabDesc;
class UIFishCardItem;
class UIFishFarmForm;
struct FreshFishFarmUIEventArgs;

/// The management screen of the fish farm, on three tabs: 1 cats, 2 ponds, 3 fish cards.
class UIFishFarmForm : public ScreenForm {
public:
    /// Cats are trained up to this level, whatever the training table holds.
    static constexpr int kMaxCatLevel = 60;

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

    void RefreshText();
    void RefreshUI();
    void RefreshCatUI();
    void RefreshFishpondUI();
    void RefreshFishUI();
    void RefreshTabUI() {}
    void OnTabSelect(int id);

    void OnFishingCatHireBtnClick();
    void OnFishingCatTrainBtnClick();
    void OnFeedCatHireBtnClick();
    void OnFeedCatTrainBtnClick();
    void FishpondBuyBtnClick(int fishpondId);
    void FishpondSelectFishBtnClick(int fishpondId);
    void OnHelpBtnClick();
    void OnCloseBtnClick();

    int ToggleId() const { return toggle_id; }
    const std::vector<engine::Ref<UIFishCardItem>>& FishCards() const { return listFishCards; }

    /// The help popup's arguments: the names of fish 1 to 3, growth and catch seconds, and the
    /// price multiples of fish 4 and 15, each in the default number text.
    static std::vector<std::string> HelpArguments(const DataPlayer& player, const DataFish& fish,
                                                  const DataFishcatUpgrade& upgrade);
    /// Seconds a fish of `growTimeMs` takes to grow under the growth skill's `powerPercent`.
    static float GrowthSeconds(int growTimeMs, float powerPercent);
    /// A number as the default float text: "20", "17.5".
    static std::string FloatText(float value);

private:
    struct CatSide;
    static const CatSide& Side(int index);
    void RefreshCatSide(const CatSide& side);
    void Hire(const CatSide& side);
    void Train(const CatSide& side);
    void PlayEffect(const std::string& effect);
    void OnFreshUI(engine::EventSender sender, FreshFishFarmUIEventArgs& e);
    void ShowFishCard(int fishId, int grade);

    DataPlayer* dataPlayer_ = nullptr;
    const DataFishcatHire* dataFishcatHire_ = nullptr;
    const DataFishcatUpgrade* dataFishcatUpgrade_ = nullptr;
    const DataFishpond* dataFishpond_ = nullptr;
    const DataFish* dataFish_ = nullptr;
    const DataTabDesc* dataTabDesc_ = nullptr;

    int toggle_id = 0;
    std::vector<engine::Ref<UIFishCardItem>> listFishCards;
    bool showingCards_ = false;
    UIFishFarmParam* param_ = nullptr;
};

}  // namespace Varnok
