#pragma once
// The missing-card purchase (form 120): what a manager's level-up lacks in copies and yarn, priced
// in diamonds, bought in one tap.

#include <string>

#include "screenkit/ScreenForm.h"

namespace Varnok {

class ManagerCardData;
class ManagerCardInfo;

/// The purchase pop-up; opened by the manager detail with the card's saved record.
class UIManagerUpgradeNeedForm : public ScreenForm {
public:
    /// The shortfall of a level-up and its price.
    struct Need {
        int cards = 0;     // missing copies (0 when the copies suffice)
        int fishCoin = 0;  // missing yarn (0 when it suffices or the level needs none)
        int diamonds = 0;
    };
    /// The copies and yarn missing now, each priced: copies at the card's gem price, yarn at
    /// `diamondsPerYarn`.
    static Need NeedOf(const ManagerCardInfo& card, int purchaseGem, int fishCoin, int diamondsPerYarn);

    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

    void RefreshUI();
    void OnBuyBtnClick();
    void OnCloseBtnClick();

private:
    void Bought();

    ManagerCardInfo* card_ = nullptr;
    int id = 0;
    const ManagerCardData* managerCardData = nullptr;
    int needManagerCard = 0, needFishCoin = 0, needDiamond = 0;
};

}  // namespace Varnok
