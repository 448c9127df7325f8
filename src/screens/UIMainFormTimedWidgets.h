#pragma once
// The parts of the main screen that change with time or with offers: the one-second tick, the
// ad-campaign button, the no-ads offer, the piggy bank, the star-pass gift, the pack icons and
// the temporary counters that stand in for the real ones while a reward flies in.

#include <cstdint>
#include <string>

#include "engine/core/BigInt.h"
#include "engine/services/Events.h"
#include "engine/world/Component.h"
#include "shop/OfferRules.h"

namespace engine {
class SkeletonRenderer;
}

namespace Varnok {

class DataPlayer;
class UIMainForm;
struct ActivityAdCampRefreshEventArgs;
struct ActivityPiggyBankAnimEventArgs;
struct ActivityPiggyBankRefreshEventArgs;
struct ShopEndPayOrUseItemEventArgs;
struct UITempCurrencyRefreshEventArgs;

/// A component on the main screen's node, made when the screen is first built and driven by the
/// screen's open, refresh, update, language change and close.
class UIMainFormTimedWidgets : public engine::Component {
public:
    static constexpr const char* kSkeleton = "double_return";
    static constexpr int kFreeAdGroup = 113;
    /// The shop items of the six pack icons, in the order of `UIMainForm::kPackIconNodes`.
    static constexpr int kPackIconShopItems[] = {714, 707, 715, 716, 717, 718};

    /// How many watched-ad indicators show for a count of campaign ads today.
    static int WatchedIndicators(int watchAdCount);
    /// The temporary counter's text of currency `id` (1 coins, 2 diamonds, 3 fish coins, 6 cat
    /// coins): the balance before a reward of `amount` lands.
    static std::string TempCounterText(int id, const engine::BigInt& balance, const engine::BigInt& amount);

    /// The real counter, the temporary object and its text of a currency id; null for another id.
    struct Counter {
        const char* real;
        const char* temp;
        const char* text;
    };
    static const Counter* CounterOf(int currencyId);

    void OnInit(UIMainForm& form);
    void OnOpen(UIMainForm& form);
    void OnRefresh();
    void OnUpdate(float realElapsed);
    void OnLanguageChange();

    void InitTimer();
    void UpdateSecond();
    void UpdateSecond_DoubleReturn();
    void UpdateSecond_Noad();
    void RefreshDoubleReturnBtn();
    void RefreshNoadBtn();
    void RefreshNoadLanguage();
    void RefreshPiggyBankIcon();
    void RefreshPiggyBankBtn();
    void RefreshStarPassGiftBtn();
    /// Shows the four real counters and hides the four temporary ones.
    void ResetTempCounters();

private:
    void SetText(const char* name, const std::string& text);
    void SetActive(const char* name, bool active);
    bool IsActive(const char* name) const;
    void PlayCampaignAnimation(bool buff);
    void OnNoadButtonClick();
    void OnStarPassGiftBtnClick();
    void OnActivityPiggyBankRefresh(engine::EventSender, ActivityPiggyBankRefreshEventArgs& e);
    void OnActivityPiggyBankAnim(engine::EventSender, ActivityPiggyBankAnimEventArgs& e);
    void OnActivityAdCampRefresh(engine::EventSender, ActivityAdCampRefreshEventArgs& e);
    void OnShopEndPayOrUseItem(engine::EventSender, ShopEndPayOrUseItemEventArgs& e);
    void OnTempCurrencyRefresh(engine::EventSender, UITempCurrencyRefreshEventArgs& e);

    UIMainForm* form_ = nullptr;
    DataPlayer* player_ = nullptr;
    engine::SkeletonRenderer* campaign_ = nullptr;
    SecondTicker oneSecond;
};

}  // namespace Varnok
