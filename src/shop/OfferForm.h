#pragma once
// The base of the pass, booster, campaign and delivery screens.

#include <string>

#include "screenkit/ScreenForm.h"

namespace Varnok {

class OfferForm : public ScreenForm {
protected:
    /// The three looks of a rewarded-ad button: nothing with the no-ads privilege, else the ticket
    /// icon and count ("ticketBg", "ticketIcon", "ticketInfo") while tickets are held, else "adIcon".
    void ShowAdLook(bool noAds, int adTickets) {
        const bool tickets = !noAds && adTickets > 0;
        SetActive("ticketBg", tickets);
        SetActive("ticketIcon", tickets);
        SetActive("adIcon", !noAds && !tickets);
        if (tickets) SetText("ticketInfo", std::to_string(adTickets));
    }
};

}  // namespace Varnok
