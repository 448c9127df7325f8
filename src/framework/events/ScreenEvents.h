#pragma once
// Events between the screens: forms opening and closing, pop-up requests and redraws.

#include <cstdint>
#include <string>

#include "engine/services/Events.h"
#include "framework/GameTypes.h"
#include "framework/forms/FormArguments.h"

namespace Varnok {

/// A form opened: the depth and name of its UI group.
struct MainUIAddUIEventArgs : engine::Event<MainUIAddUIEventArgs> {
    std::int32_t Depth = 0;
    std::string UIFormName;
};

/// A form closed: the depth and name of its UI group.
struct MainUIRemoveUIEventArgs : engine::Event<MainUIRemoveUIEventArgs> {
    std::int32_t Depth = 0;
    std::string UIFormName;
};

/// The main screen is to redraw.
struct FreshMainUIEventArgs : engine::Event<FreshMainUIEventArgs> {};

/// A form to open with its argument, at once or after the pop-ups queued before it.
struct PopUIEventArgs : engine::Event<PopUIEventArgs> {
    EnumUIForm EnumForm{};
    UIFormArgument* FormParam = nullptr;  // the opener's argument, or none
    bool IsQuickPop = false;
};

/// The oldest waiting pop-up may show.
struct ShowPopUIEventArgs : engine::Event<ShowPopUIEventArgs> {};

/// The language changed; texts are to redraw.
struct LanguageChangeEventArgs : engine::Event<LanguageChangeEventArgs> {};

/// The build-panel entry to scroll to.
struct GotoCarItemEventArgs : engine::Event<GotoCarItemEventArgs> {
    std::int32_t itemId = 0;
};

/// The build panel is to close.
struct CarInfoFormCloseEventArgs : engine::Event<CarInfoFormCloseEventArgs> {};

/// The vehicle rows are to redraw.
struct UICarItemRefreshUIEventArgs : engine::Event<UICarItemRefreshUIEventArgs> {};

/// The manager cards are to redraw.
struct OnManagerCardRefreshUIEventArgs : engine::Event<OnManagerCardRefreshUIEventArgs> {};

/// The manager info form is to redraw.
struct OnManagerInfoRefreshUIEventArgs : engine::Event<OnManagerInfoRefreshUIEventArgs> {};

/// Storage tips are to hide.
struct OnStorageTipShowEventArgs : engine::Event<OnStorageTipShowEventArgs> {};

/// The reward pop-up to open with its argument (declared; nothing fires it).
struct ShowRewardPopEventArgs : engine::Event<ShowRewardPopEventArgs> {
    Varnok::UIRewardPopupParam* UIRewardPopupParam = nullptr;
};

}  // namespace Varnok
