#pragma once
// The small pop-ups that show one thing and go away: the tip dialog, the toast and the two help
// bubbles.

#include <any>
#include <memory>
#include <vector>

#include "screenkit/ScreenForm.h"

namespace Varnok {

/// A titled message with Confirm, optionally No; a purchase tip also lists its rewards (form 137).
class UITipsForm : public ScreenForm {
public:
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnConfirmButtonClick();
    void RefreshText();

private:
    void ShowRewards(const std::vector<std::shared_ptr<ItemResourceData>>& rewards);

    UITipsParam* param_ = nullptr;
};

/// A one-line toast that rises, waits and fades, then closes itself after 1.8 s (form 140).
class UICommonTipForm : public ScreenForm {
public:
    static constexpr float kSeconds = 1.8f;
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
};

/// A help bubble with a name and a description, closed by the next press anywhere. Its position
/// is a point of the overlay canvas (pixels from the lower left), never of the stage.
class UIHelpBubbleForm : public ScreenForm {
public:
    void OnOpen(const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void RefreshText();

protected:
    /// Where the bubble's centre goes for the argument's position.
    virtual engine::Vec2 BubbleAt(engine::Vec3 position) const = 0;

private:
    UIHelpTipsParam* param_ = nullptr;
    bool armed_ = false;
};

/// Centred across the screen at the given height (form 214).
class UIHelpForm : public UIHelpBubbleForm {
protected:
    engine::Vec2 BubbleAt(engine::Vec3 position) const override;
};

/// At the given point (form 106).
class UIHelpTipsForm : public UIHelpBubbleForm {
protected:
    engine::Vec2 BubbleAt(engine::Vec3 position) const override;
};

}  // namespace Varnok
