#pragma once
// The manager detail screen (form 119): one card in full, its level-up, automation switch,
// skills and the claim panel of its timed skill, and browsing through the owned cards of its group.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "screenkit/ScreenForm.h"

namespace engine {
class SkeletonRenderer;
}
namespace engine::ui {
class Toggle;
}

namespace Varnok {

class ManagerCardData;
class ManagerCardInfo;
struct OnManagerInfoRefreshUIEventArgs;

/// The manager detail; opened with a `UIManagerInfoFormParm` (the card and the opener's name).
class UIManagerInfoForm : public ScreenForm {
public:
    /// The highest level of a card: the level of its last upgrade row (0 without rows).
    static int HighestLevel(int cardId);
    /// Replaces the characters on both sides of the name's last "_" by the digits of `first` and
    /// `second`, dropping whatever follows: ("skill_machine_1_1_1", 2, 3) gives "skill_machine_1_2_3".
    static std::string ModifyString(const std::string& name, int first, int second);
    /// The skill icon of a card: rewritten to its target machine's look and line when it has one.
    static std::string SkillIcon(const ManagerCardData& row, bool capacity);
    /// The timed skill the claim panel shows: the last of 22, 23 and 34 in the card's skill order.
    static std::optional<int> TimedSkill(const ManagerCardInfo& card);
    /// Whether the level-up can be paid: the copies, and the yarn unless the level needs none.
    static bool CanLevelUp(const ManagerCardInfo& card, int fishCoin);
    /// The next card of the same switch group with a level (right: a greater id, left: smaller).
    static int Browse(int fromId, int switchGroup, bool right);

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    void RefreshUI();
    void RefreshText();
    void OnUpgradeBtnClick();
    void OnAutomationToggleClick(bool isOn);
    void OnTipsBtnClick();
    void TurnRight();
    void TurnLeft();
    void OnCloseBtnClick();
    void ClaimBtnOnClick();

    int CardId() const { return Id; }

private:
    ManagerCardInfo* Card() const;
    void ShowCat(const ManagerCardData& row);
    void FillSkills(const ManagerCardInfo& card, const ManagerCardData& row);
    void FillGenericRow(engine::Node& row, int skillId, const ManagerCardInfo& card);
    void FillCapacity(const ManagerCardInfo& card, int skillId, const ManagerCardData& row);
    void FillClaimPanel(ManagerCardInfo& card, int skillId);
    void FillAutomation(const ManagerCardInfo& card, const ManagerCardData& row);
    void FillLevelUp(const ManagerCardInfo& card, const ManagerCardData& row, int highestLevel);
    void WriteCountdown();
    void Browse(bool right);
    void OnManagerInfoRefreshUI(engine::EventSender sender, OnManagerInfoRefreshUIEventArgs& e);

    int Id = 0;
    std::string ui;
    const ManagerCardData* managerCardData = nullptr;
    int skillKey = 0;
    std::int64_t realClaimTimeOnUI = 0;
    bool opened_ = false;
    bool closing_ = false;  // a close tap was taken; the others wait for the next opening
    engine::SkeletonRenderer* cat_ = nullptr;
    engine::Ref<engine::ui::Toggle> automation_Toggle;
};

}  // namespace Varnok
