/*
 * Decides from the player's exemptions and the ad service's state whether a tap can be answered,
 * and raises the tip only when it cannot.
 */
#include "screenkit/AdVideo.h"

#include <any>

#include "framework/GameEntry.h"
#include "framework/forms/EnumUIForm.h"
#include "framework/forms/FormArguments.h"
#include "framework/forms/UIExtension.h"
#include "player/DataPlayer.h"
#include "player/UserData.h"
#include "screenkit/ScreenServices.h"
#include "services/RewardedAdService.h"

namespace Varnok::AdVideo {

bool WouldGoUnanswered(const DataPlayer& player) {
    if (player.NoAds() || player.userData().adTicket > 0) return false;
    const RewardedAdService* ads = RewardedAdService::instance.Get();
    // A pending delivery blocks the request even if a video is ready, and a missing service counts
    // as no video.
    return !ads || ads->PendingDeliveries() > 0 || !ads->RewardVideoIsReady();
}

bool TellWhenNoVideo(const DataPlayer& player) {
    if (!WouldGoUnanswered(player)) return false;
    // Without a form manager no tip appears, yet the result stays true, so the button still asks
    // for nothing.
    if (engine::FormManager* ui = GameEntry::UI())
        UIExtension::OpenUIForm(
            *ui, EnumUIForm::UICommonTipForm,
            std::any(static_cast<UIFormArgument*>(UICommonTipParam::Create(ScreenText::Get("ad_video_not_ready")))));
    return true;
}

}  // namespace Varnok::AdVideo
