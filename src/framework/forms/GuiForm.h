#pragma once
// The base of every screen: its canvas and drawing order, the safe-area fit, the fades and the
// open and close announcements; and the group helper that orders the groups.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/services/FormManager.h"
#include "engine/ui/Canvas.h"
#include "framework/loaders/OwnerRecords.h"

namespace engine {
class TaskRunner;
class TweenManager;
}  // namespace engine

namespace Varnok {

/// What the forms run on: the frame's tasks for the fades, the tweens for a timed fade-in, and
/// the services of the forms' records (its events also carry the announcements).
/// Plays a sound of the sound table by its id; the sound utilities above this folder provide it.
class IUISounds {
public:
    virtual ~IUISounds() = default;
    virtual void PlayUISound(int uiSoundId) = 0;
};

struct FormServices {
    engine::TaskRunner* tasks = nullptr;
    engine::TweenManager* tweens = nullptr;
    OwnerServices owners;
    IUISounds* sounds = nullptr;  // none: forms play no sound
};

/// The base of a screen's logic; a screen overrides the hooks and calls the base hook first.
class GuiForm : public engine::FormLogic {
public:
    /// Weight of the depth inside the group in the drawing order.
    static constexpr int DepthFactor = 1;
    /// The fade of the plain open, the resume and the close that does not skip its fade.
    static constexpr float FadeTime = 0.0f;
    /// The group depth step of the drawing order, the same as the group helper's.
    static constexpr int GroupDepthFactor = 100;
    /// The top margin of tall screens that report no cut-out.
    static constexpr float TallScreenTopInset = 0.04197901f;
    static constexpr float TallScreenRatio = 1.78f;

    GuiForm();

    static void SetServices(const FormServices& services) { services_ = services; }
    static const FormServices& Services() { return services_; }
    /// Stores the main font and warms it with a throw-away label; an empty key changes nothing.
    static void SetMainFont(const std::string& font);
    static const std::string& MainFont() { return s_MainFont; }

    /// The top inset fraction for a screen of `screen` pixels whose safe area (pixels, y up from the
    /// bottom) is `safeArea`: the part above a reported safe area, else a fixed margin on tall screens.
    static float SafeAreaTopInset(engine::Vec2 screen, engine::Rect safeArea);

    int Depth() const { return m_CachedCanvas ? m_CachedCanvas->sortingOrder : 0; }
    int OriginalDepth() const { return originalDepth_; }
    void SetOriginalDepth(int depth) { originalDepth_ = depth; }
    bool IsHide() const { return isHide; }
    engine::ui::Canvas* CachedCanvas() const { return m_CachedCanvas; }
    engine::ui::CanvasGroup* CanvasGroup() const { return m_CanvasGroup; }

    void Close() { Close(false); }
    /// Marks the form hidden and stops its fades; then closes at once, or after a fade of FadeTime.
    void Close(bool ignoreFade);
    /// Stops the form's fades and closes after fading out over `duration` seconds.
    void Close(float duration);
    /// The open step of a screen that fades in over `duration` seconds in place of the plain open.
    void OnOpen(const std::any& userData, float duration);

    void OnInit(const std::any& userData) override;
    void OnRecycle() override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnPause() override;
    void OnResume() override;
    void OnCover() override;
    void OnReveal() override;
    void OnRefocus(const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override;
    /// Plays a sound by its sound-table id; nothing when the game gave the forms no sounds.
    static void PlayUISound(int uiSoundId);
    /// Called with the alpha at every step of a tweened fade-in and of a fade-out.
    virtual void ChangeAlpha(float alpha) { (void)alpha; }

protected:
    engine::ui::Canvas* m_CachedCanvas = nullptr;              // on the form's node, which owns it
    engine::ui::CanvasGroup* m_CanvasGroup = nullptr;          // on the form's node, which owns it
    std::vector<engine::ui::Canvas*> m_CachedCanvasContainer;  // scratch of every depth change
    bool isHide = false;

private:
    void StopFades();
    void FadeIn(float duration, bool tweened);
    void FadeOutAndClose(float duration);
    void Announce(bool opened);
    void FitSafeArea();

    int originalDepth_ = 0;
    static inline std::string s_MainFont;
    static inline FormServices services_;
};

/// A screen with its own subscriptions, list items and scene entities, released when it closes.
class GuiFormEx : public GuiForm {
public:
    /// The form's records, each made on first use with the form as its owner.
    OwnerRecords& Owner();
    /// True when the form has made its records since it last closed.
    bool HasOwnerRecords() const { return records_ != nullptr; }

    void OnClose(bool isShutdown, const std::any& userData) override;

private:
    std::unique_ptr<OwnerRecords> records_;
};

/// The helper of a form group: a canvas of its own over the whole screen, sorted at depth x 100.
class GuiGroupHelper : public engine::FormGroupHelper {
public:
    static constexpr int DepthFactor = 100;

    void SetDepth(engine::FormGroup& group, int depth) override;
    int Depth() const { return m_Depth; }
    engine::ui::Canvas* CachedCanvas() const { return m_CachedCanvas; }

private:
    int m_Depth = 0;
    engine::ui::Canvas* m_CachedCanvas = nullptr;  // on the group's node, which owns it
};

}  // namespace Varnok
