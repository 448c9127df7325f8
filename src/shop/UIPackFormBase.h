#pragma once
// What the two pack screens share: the pack argument, the close button and the second ticker of
// the pack's countdown.

#include <any>

#include "screenkit/ScreenForm.h"
#include "shop/OfferRules.h"

namespace Varnok {

/// The base of forms 124 and 138, both opened with a `UIPackageParam`.
class UIPackFormBase : public ScreenForm {
protected:
    /// Binds the close button and reads the argument; another argument logs "打开礼包界面数据错误",
    /// closes the screen and gives false. On success the ticker starts on the clock's second.
    bool OpenWith(const std::any& userData);
    /// The pop-in and its sound, once the screen is drawn.
    void ShowOpened();

    UIPackageParam* param_ = nullptr;
    SecondTicker ticker_;
};

}  // namespace Varnok
