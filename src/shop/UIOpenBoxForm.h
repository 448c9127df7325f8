/*
 * Holds the state of one opening between a tap, the skeleton events and the timers. The counters
 * move forward only within an opening and are reset by OnOpen, while the skeletons and the dealt
 * card are made in OnInit and reused.
 */
#pragma once
// The box opening (form 125): the crate drops in, shakes and bursts when tapped, deals the drawn
// cards one by one, then fades to a summary of everything won.

#include <any>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "player/RewardRecords.h"
#include "screenkit/ScreenForm.h"
#include "shop/UIBoxCard.h"

namespace engine {
class SkeletonRenderer;
class Tween;
class TrackEntry;
}  // namespace engine

namespace Varnok {

class UIOpenBoxForm : public ScreenForm {
public:
    // Indexed by Part, so the order here and in that enum must stay the same.
    static constexpr const char* kSkeletons[] = {"skeletonBg", "skeletonMg", "skeletonFg", "skeletonDefalut"};

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

    void OnBeginClick();
    void OnSkipClick();
    void OnConfirmClick();

    const std::vector<BoxCard>& Summary() const { return summary_; }
    int RevealIndex() const { return revealIndex_; }
    bool SummaryShown() const { return summaryShown_; }

private:
    enum Part { Bg, Mg, Fg, Default };
    engine::SkeletonRenderer* Skeleton(Part part) const { return skeletons_[part]; }
    void Place(Part part, float x, float y);
    void BuildSummary();
    void ShowSummary();
    void OnCardStart();
    void PopCard();
    void OnCardComplete();
    void Burst(int count);

    // Shared with whoever passed the draw, and read-only here.
    std::shared_ptr<const std::vector<BoxReward>> boxes_;
    std::vector<BoxCard> drawOrder_, summary_;
    std::unique_ptr<UIBoxCard> animCard_;
    std::vector<std::unique_ptr<UIBoxCard>> summaryCards_;
    // Not owned; the entry is null where the node or its data was missing.
    engine::SkeletonRenderer* skeletons_[4] = {};
    engine::Ref<engine::Tween> cardTimer_, summaryFade_;
    // Counts cards begun, while cardsDone_ counts cards finished; the two differ while a card is
    // playing.
    int revealIndex_ = 0;
    int cardsDone_ = 0;
    bool isStart_ = false;
    bool summaryShown_ = false;
};

}  // namespace Varnok
