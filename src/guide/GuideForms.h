#pragma once
// Opening and closing screens from tutorial steps, by screen id.

#include "framework/forms/EnumUIForm.h"
#include "framework/forms/FormArguments.h"

namespace Varnok {

class GuideData;

/// The tutorial's way to the screens: a step opens its form by id with its argument.
struct GuideForms {
    /// Opens the screen with the argument (may be null); false when the game lacks that screen,
    /// which is logged.
    static bool Open(EnumUIForm form, UIFormArgument* argument = nullptr);
    /// Closes every screen but the main screen, the mission shortcut and the input blocker.
    static void CloseAll();
    /// Closes what covers the main screen: every screen but the main screen, the mission
    /// shortcut, the input blocker and the tutorial's own forms.
    static void CloseCovering();
    /// Whether the pointer or the tip shows this step now.
    static bool ShowsStep(const GuideData& step);
};

}  // namespace Varnok
