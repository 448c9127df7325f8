#pragma once
// The ad-booster offer pop-up (form 130): what the offer gives, watch an ad to claim it or say no.

#include "engine/core/Ref.h"
#include "engine/world/Component.h"
#include "player/shop/AdBooster.h"
#include "shop/OfferForm.h"

namespace Varnok {

class DataPlayer;

/// Opened with the offer (an AdBooster*) by a booster button or the waiting ad cat.
class UIAdBoosterPopupForm : public OfferForm {
public:
    /// The offer of the open pop-up, or null when none is open.
    static AdBooster* ShownOffer();

    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    AdBooster* Offer() const { return adBooster_.Get(); }

private:
    void Draw();
    void OnClaimClick();
    void OnRejectClick();

    engine::Ref<AdBooster> adBooster_;
    DataPlayer* player_ = nullptr;
    bool opened_ = false;
};

}  // namespace Varnok
