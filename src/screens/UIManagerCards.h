#pragma once
// The manager cards of the managers screen: a row of up to three cards (list item 1005) and the
// card itself (list item 1003) in its hired, ready-to-hire or locked look.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Signal.h"
#include "framework/items/ItemComponent.h"

namespace engine::ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine::ui

namespace Varnok {

class ManagerCardData;
class ManagerCardInfo;
class UserData;
struct ManagerAotuStateChangedEventArgs;
struct ManagerConutUpdateEventArgs;
struct OnManagerCardRefreshUIEventArgs;
struct OnManagerCardTipsEventArgs;

/// The looks that follow a card's grade.
namespace ManagerCardLooks {
/// The outer and inner card frames (atlas "community"); empty names for another grade.
std::pair<std::string, std::string> CardFrames(int grade);
/// The frames of a card that is not hired yet.
std::pair<std::string, std::string> GreyFrames();
/// The card pack of the grade (atlas "Shop"), which stands for the copies a level-up needs.
std::string CardPack(int grade);
}  // namespace ManagerCardLooks

/// A row's argument: the cards in order and whether cards not yet hired are drawn grey.
struct UIItemXXXManagerCardsParam {
    std::vector<int> Ids;
    bool UIGray = true;
    int Id = 0;  // not read by the row

    static UIItemXXXManagerCardsParam Create(std::vector<int> ids, bool grey) { return {std::move(ids), grey, 0}; }
};

/// A card's argument.
struct UIManagerCardItemParam {
    int Id = 0;
    bool UIGray = true;

    static UIManagerCardItemParam Create(int id, bool grey) { return {id, grey}; }
};

/// A row of up to three manager cards.
class UIItemXXXManagerCards : public ItemLogicEx {
public:
    void OnInit(const std::any& userData) override;
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;

private:
    bool hasParam_ = false;
    UIItemXXXManagerCardsParam param_;
    float rowHeight_ = 0;
};

/// One manager card; a tap opens its detail screen.
class UIManagerCardItem : public ItemLogicEx {
public:
    /// The card's three looks.
    enum class Look { Hired, ReadyToHire, Locked };
    /// How a card shows: available cards are hired (level above 0) or ready to hire; a grade 3
    /// card is available once a copy is owned, any other once it is obtained.
    static Look LookOf(const ManagerCardInfo& card, int grade);
    /// The red dot: the copies and the yarn of the next level are there.
    static bool HasRedDot(const ManagerCardInfo& card, int fishCoin);
    /// The skill line of a hired card: "{1}" its first skill's power, "{state}" its automation,
    /// "{0}" the first skill's period, "{coin}" removed.
    static std::string SkillText(const std::string& format, const ManagerCardInfo& card);
    /// The line of a locked card: how far the player is from its unlock, "???" while it is hidden.
    static std::string LockedText(const ManagerCardInfo& card, const ManagerCardData& row, const UserData& user);
    /// "have/need", the have in red while it falls short, or the full-level text at the top.
    static std::string CardBarText(const ManagerCardInfo& card);

    void OnInit(const std::any& userData) override;
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;

    void RefreshUI();
    void RefreshText();
    void OnBtnClick();
    int CardId() const { return id; }

private:
    void RefreshRedDot();
    float LineWidth() const;
    void ShowHired(const ManagerCardInfo& card, const ManagerCardData& row);
    void SetGrey(bool grey);
    void OnManagerCardTips(engine::EventSender sender, OnManagerCardTipsEventArgs& e);
    void OnManagerCardRefreshUI(engine::EventSender sender, OnManagerCardRefreshUIEventArgs& e);
    void ManagerAotuStateChanged(engine::EventSender sender, ManagerAotuStateChangedEventArgs& e);
    void ManagerConutUpdate(engine::EventSender sender, ManagerConutUpdateEventArgs& e);

    int id = 0;
    const ManagerCardData* managerCardData = nullptr;
    bool hasParam_ = false;
    UIManagerCardItemParam param_;
    engine::Ref<engine::ui::Image> managerCardBg_Img, managerBg_Img, manager_Img, levelOrUp_Img;
    engine::Ref<engine::ui::Button> manager_Btn, unlock_Btn;
    engine::Ref<engine::ui::Text> managerName_Tex, level_Tex, needCard_Tex, unlock_Btn_text, UIItemManagerCard_Tex;
    engine::Ref<engine::ui::Slider> needCard_Slider;
    engine::Ref<engine::Node> managerCardDown, managerSkill_Down, coin_Img, tip_Img, unlock_Img;
    engine::ui::Signal<>::Id cardClick_ = 0, unlockClick_ = 0;
};

}  // namespace Varnok
