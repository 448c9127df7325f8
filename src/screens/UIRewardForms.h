#pragma once
// The reward reveal, where a crate bursts and shows one reward, and the reward pop-up.

#include <any>
#include <memory>

#include "screenkit/ScreenForm.h"

namespace engine {
class SkeletonRenderer;
class Sequence;
}  // namespace engine

namespace Varnok {

/// The reward reveal (form 215): opened with an ItemResourceData (a pointer or a shared one), it
/// closes itself 2.8 s later.
class UIStarPassGetRewardForm : public ScreenForm {
public:
    static constexpr const char* kBagSkeleton = "box";
    /// The landing sound of a reward: a meow for cards, the coin sound for coins, diamonds, cat
    /// coins and mini-game tickets, the item sound for the rest.
    static EnumSound RevealSound(const ItemResourceData& reward);

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

private:
    void Play(const ItemResourceData& reward);
    engine::SkeletonRenderer* bag_ = nullptr;
};

/// The reward pop-up (form 107): a close button, and the caller's callback when it closes.
class UIRewardPopupForm : public ScreenForm {
public:
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnCloseBtnClick();

private:
    std::function<void()> closeCallback_;
};

}  // namespace Varnok
