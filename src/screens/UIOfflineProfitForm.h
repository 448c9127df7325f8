#pragma once
// The offline earnings screen: how long the stage worked without the player and the coins it
// earned, collected once as they are, twice after an ad or three times for diamonds.

#include <any>
#include <string>

#include "engine/services/Localization.h"
#include "screenkit/ScreenForm.h"

namespace Varnok {

class DataPlayer;

/// Offline earnings (form 132). The player module computes and pays every amount; the screen
/// shows them and routes its four buttons.
class UIOfflineProfitForm : public ScreenForm {
public:
    static constexpr const char* kBackgroundMain = "offline_bg";
    static constexpr const char* kBackgroundEvent = "offline_bg_dusk";

    /// The hours as "0.#" with the hour unit of the language ("h", or "小时" in Chinese).
    static std::string HoursText(double hours, engine::Language language);
    /// The share of the most offline time that has passed, 0 to 1.
    static float TimeShare(double offlineMinutes, int maxMinutes);

    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    void Refresh();
    void OnReceiveClick();
    void OnAdProfitClick();
    void OnDiamondProfitClick();
    void OnJumpClick();

private:
    std::string StageName() const;
    int StageId() const;

    UIOfflineProfitParam* param_ = nullptr;
    DataPlayer* player_ = nullptr;
};

}  // namespace Varnok
