#pragma once
// The piggy bank's two screens: the bank filling up (form 133) and the full bank with its
// level-up offer (form 134).

#include <any>

#include "engine/world/Component.h"
#include "screenkit/ScreenForm.h"

namespace engine {
class SkeletonRenderer;
}

namespace Varnok {

struct ActivityPiggyBankRefreshEventArgs;

/// What both piggy-bank screens share: the redraw on every change of the bank, the pig in the
/// skin of the player's privilege, the tip bubble and breaking the bank open.
class UIPiggyBankFormBase : public ScreenForm {
public:
    static constexpr const char* kSkeleton = "piggy";

    void OnInit(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

protected:
    /// Binds the buttons and the event and redraws; `tipCloseSound` is the sound of the tip's
    /// close button.
    void Wire(EnumSound tipCloseSound);
    virtual void Redraw() = 0;
    /// The title and the pig's skin, from the no-ads privilege.
    void RedrawTitle();
    /// Breaks the bank open; on success this screen closes and the diamonds fly in.
    void BreakOpen();

private:
    void OnPiggyBankRefresh(engine::EventSender, ActivityPiggyBankRefreshEventArgs&) { Redraw(); }

    engine::SkeletonRenderer* pig_ = nullptr;
};

/// Form 133: the bank not yet full, with its bar from the opening minimum to the capacity.
class UIPiggyBankForm : public UIPiggyBankFormBase {
public:
    static constexpr float kFadeIn = 1.0f, kFadeOut = 0.5f;
    void OnOpen(const std::any& userData) override;

protected:
    void Redraw() override;
};

/// Form 134: the full bank, with the offer of the next level.
class UIPiggyBankPopupForm : public UIPiggyBankFormBase {
public:
    void OnOpen(const std::any& userData) override;

protected:
    void Redraw() override;
};

}  // namespace Varnok
