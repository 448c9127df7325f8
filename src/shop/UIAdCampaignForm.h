#pragma once
// The watch-ads campaign (form 131): each ad extends double revenue, and enough ads in a day
// open a daily crate.

#include "shop/OfferForm.h"

namespace Varnok {

class DataPlayer;
struct ActivityAdCampRefreshEventArgs;

class UIAdCampaignForm : public OfferForm {
public:
    static constexpr float kFadeInSeconds = 1.0f, kFadeOutSeconds = 0.5f;

    /// "{0}h {1}m" above an hour, "{0}m {1}s" below, nothing at 0.
    static std::string BuffText(std::int64_t seconds);
    /// "{0}h {1}m {2}s" of whole hours, minutes and seconds.
    static std::string ResetText(std::int64_t seconds);

    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void ChangeAlpha(float alpha) override;

private:
    void Redraw();
    void RefreshBuff();
    void RefreshResetTime();
    void OnRefresh(engine::EventSender, ActivityAdCampRefreshEventArgs& e);

    DataPlayer* player_ = nullptr;
    int pattern_ = 0;
    float timer_ = 0;
};

}  // namespace Varnok
