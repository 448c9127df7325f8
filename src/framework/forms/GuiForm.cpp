/*
 * Gives a screen its own sorted canvas, a safe-area fit, fades on open, resume and close, and
 * events announcing that it opened or closed. OnInit has to run first, because it finds or adds
 * the canvas and canvas group that the other steps use. Opening sets alpha to 0 and fades it to 1;
 * closing normally fades to 0 and then calls the base class's Close. Fades are registered under
 * the form, so StopFades can end one before its successor writes the same alpha. GuiFormEx adds
 * owner records, made on first use and released on close.
 */
#include "framework/forms/GuiForm.h"

#include <algorithm>

#include "engine/anim/Task.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/GameEntry.h"
#include "framework/events/ScreenEvents.h"
#include "framework/forms/UIExtension.h"

namespace Varnok {

namespace {

engine::ui::RectTransform& RectOf(engine::Node& node) {
    auto* rect = node.Get<engine::ui::RectTransform>();
    return rect ? *rect : node.Add<engine::ui::RectTransform>();
}

// Anchors on the parent's two opposite corners with a zero size delta make the node fill its
// parent and follow its size.
void Stretch(engine::Node& node) {
    RectOf(node).SetAnchors({0, 0}, {1, 1}).SetAnchoredPosition({0, 0}).SetSizeDelta({0, 0});
}

template <class T>
T& GetOrAdd(engine::Node& node) {
    auto* found = node.Get<T>();
    return found ? *found : node.Add<T>();
}

/// The root canvas above `node` that has been given the output and its safe area, or null.
const engine::ui::Canvas* RootCanvasOf(const engine::Node& node) {
    // The walk starts at the node itself and passes over canvases whose output height is still 0,
    // since the inset is later divided by that height.
    for (const engine::Node* n = &node; n; n = n->Parent())
        if (auto* canvas = n->Get<engine::ui::Canvas>(); canvas && canvas->IsRoot() && canvas->OutputSize().y > 0)
            return canvas;
    return nullptr;
}

/// A fade-out that hands each step to the form, then closes the form.
engine::Task FadeOutThenClose(GuiForm& form, engine::ui::CanvasGroup& group, float duration) {
    // The coroutine holds references, so form and group must outlive it, and the task service must
    // exist; FadeOutAndClose checks the latter before starting it.
    co_await UIExtension::FadeToAlpha(*GuiForm::Services().tasks, group, 0, duration,
                                      [&form](float alpha) { form.ChangeAlpha(alpha); });
    // The qualified call goes straight to the base class; GuiForm's own Close would begin another
    // fade.
    form.engine::FormLogic::Close();
}

}  // namespace

GuiForm::GuiForm() {
    m_CachedCanvasContainer.reserve(8);
}

void GuiForm::PlayUISound(int uiSoundId) {
    if (services_.sounds) services_.sounds->PlayUISound(uiSoundId);
}

void GuiForm::SetMainFont(const std::string& font) {
    // An empty name leaves the font set before in place.
    if (font.empty()) {
        engine::Log::Error("Main font is invalid.");
        return;
    }
    s_MainFont = font;
    // A label set in the font once makes its first real use cheap.
    engine::Node warm("font warm-up");
    warm.Add<engine::ui::Text>().SetFont(font);
}

// Returns the share of the screen height to keep free at the top. The strip below the safe area is
// subtracted too, so it doesn't count: with a 1000x2000 screen and an area at y 40 of height 1860,
// the result is (2000 - 1860 - 40) / 2000 = 0.05. A full-height area on a screen taller than
// TallScreenRatio gets the fixed inset instead.
float GuiForm::SafeAreaTopInset(engine::Vec2 screen, engine::Rect safeArea) {
    if (screen.x <= 0 || screen.y <= 0) return 0;
    if (safeArea.h < screen.y) return (screen.y - safeArea.h - safeArea.y) / screen.y;
    if (screen.y / screen.x > TallScreenRatio) return TallScreenTopInset;
    return 0;
}

void GuiForm::OnInit(const std::any& userData) {
    FormLogic::OnInit(userData);
    engine::Node& node = GetNode();
    m_CachedCanvas = &GetOrAdd<engine::ui::Canvas>(node);
    m_CachedCanvas->overrideSorting = true;
    // The authored order is read before any depth change, as OnDepthChanged adds it to the
    // computed depth.
    originalDepth_ = m_CachedCanvas->sortingOrder;
    m_CanvasGroup = &GetOrAdd<engine::ui::CanvasGroup>(node);
    Stretch(node);
    FitSafeArea();
}

void GuiForm::FitSafeArea() {
    // These defaults hold when no root canvas has its output yet: the reference size, all of it
    // usable.
    engine::Vec2 screen = engine::ui::Canvas::kReference;
    engine::Rect safeArea{0, 0, screen.x, screen.y};
    if (const auto* root = RootCanvasOf(GetNode())) {
        screen = root->OutputSize();
        const engine::Rect area = root->SafeArea();
        const float scale = root->Scale();
        // The area is scaled to match the output size; an empty one counts as the whole output.
        safeArea = area.w > 0 && area.h > 0
                       ? engine::Rect{area.x * scale, area.y * scale, area.w * scale, area.h * scale}
                       : engine::Rect{0, 0, screen.x, screen.y};
    }
    engine::Log::Info("Screen.height = {}", screen.y);
    engine::Log::Info("safeArea = (x:{}, y:{}, width:{}, height:{})", safeArea.x, safeArea.y, safeArea.w, safeArea.h);

    const auto& children = GetNode().Children();
    auto fit = std::find_if(children.begin(), children.end(), [](const auto& c) { return c->Name() == "fit_node"; });
    if (fit == children.end()) return;
    const float t = SafeAreaTopInset(screen, safeArea);
    // An inset of 0.05 puts the top anchor at 0.95, while the bottom edge stays at the parent's.
    RectOf(**fit).SetAnchors({0, 0}, {1, 1 - t});
}

void GuiForm::OnRecycle() {
    FormLogic::OnRecycle();
}

void GuiForm::OnOpen(const std::any& userData) {
    FormLogic::OnOpen(userData);
    isHide = false;
    if (m_CanvasGroup) m_CanvasGroup->alpha = 0;
    StopFades();
    FadeIn(FadeTime, false);
    Announce(true);
}

void GuiForm::OnOpen(const std::any& userData, float duration) {
    FormLogic::OnOpen(userData);
    isHide = false;
    if (m_CanvasGroup) m_CanvasGroup->alpha = 0;
    StopFades();
    // The tweened fade also passes each alpha to ChangeAlpha, which the plain OnOpen's fade does
    // not.
    FadeIn(duration, true);
    Announce(true);
}

void GuiForm::OnClose(bool isShutdown, const std::any& userData) {
    FormLogic::OnClose(isShutdown, userData);
    Announce(false);
}

void GuiForm::OnPause() {
    FormLogic::OnPause();
}

void GuiForm::OnResume() {
    FormLogic::OnResume();
    // Resuming replays the fade from 0 but fires no opened event.
    if (m_CanvasGroup) m_CanvasGroup->alpha = 0;
    StopFades();
    FadeIn(FadeTime, false);
}

void GuiForm::OnCover() {
    FormLogic::OnCover();
}
void GuiForm::OnReveal() {
    FormLogic::OnReveal();
}
void GuiForm::OnRefocus(const std::any& userData) {
    FormLogic::OnRefocus(userData);
}
void GuiForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    FormLogic::OnUpdate(elapseSeconds, realElapseSeconds);
}

void GuiForm::OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
    const int old = Depth();
    FormLogic::OnDepthChanged(uiGroupDepth, depthInUIGroup);
    // One delta is applied to all canvases found, so nested ones keep their distance from the
    // form's: orders 10, 11 and 13 moved by 100 become 110, 111 and 113.
    const int delta = uiGroupDepth * GroupDepthFactor + depthInUIGroup * DepthFactor - old + originalDepth_;
    GetNode().GetInChildren(m_CachedCanvasContainer, true);
    for (auto* canvas : m_CachedCanvasContainer) canvas->sortingOrder += delta;
    m_CachedCanvasContainer.clear();
}

void GuiForm::Close(bool ignoreFade) {
    isHide = true;
    StopFades();
    if (ignoreFade) {
        // Without a UI manager the form closes itself through the base class.
        if (auto* ui = GameEntry::UI()) {
            UIExtension::CloseUIForm(*ui, *this);
        } else {
            FormLogic::Close();
        }
        return;
    }
    FadeOutAndClose(FadeTime);
}

void GuiForm::Close(float duration) {
    StopFades();
    FadeOutAndClose(duration);
}

void GuiForm::StopFades() {
    // The form is the key under which both kinds of fade were started.
    if (services_.tasks) services_.tasks->Stop(*this);
    if (services_.tweens) services_.tweens->Kill(*this);
}

void GuiForm::FadeIn(float duration, bool tweened) {
    if (!m_CanvasGroup) return;
    if (tweened && services_.tweens) {
        // The tween reads its starting alpha through the getter, so the caller must have set it to
        // 0 beforehand.
        services_.tweens
            ->To<float>([this] { return m_CanvasGroup->alpha; },
                        [this](float alpha) {
                            m_CanvasGroup->alpha = alpha;
                            ChangeAlpha(alpha);
                        },
                        1.0f, duration)
            .SetLink(*this);
    } else if (services_.tasks) {
        services_.tasks->Start(UIExtension::FadeToAlpha(*services_.tasks, *m_CanvasGroup, 1, duration), this);
    } else {
        // Without a clock the fade has no frames to spread over.
        m_CanvasGroup->alpha = 1;
        if (tweened) ChangeAlpha(1);
    }
}

void GuiForm::FadeOutAndClose(float duration) {
    if (m_CanvasGroup && services_.tasks) {
        services_.tasks->Start(FadeOutThenClose(*this, *m_CanvasGroup, duration), this);
        return;
    }
    // With no group or task service the end state is applied at once, and ChangeAlpha still hears
    // of the final 0.
    if (m_CanvasGroup) m_CanvasGroup->alpha = 0;
    ChangeAlpha(0);
    FormLogic::Close();
}

void GuiForm::Announce(bool opened) {
    auto* events = services_.owners.events ? services_.owners.events : GameEntry::Event();
    if (!events) return;
    const engine::FormGroup* group = Group();
    // A form without a group is announced with depth 0 and an empty name.
    const int depth = group ? group->Depth() : 0;
    const std::string name = group ? group->Name() : std::string();
    if (opened) {
        events->Fire(this, MainUIAddUIEventArgs::Create(depth, name));
    } else {
        events->Fire(this, MainUIRemoveUIEventArgs::Create(depth, name));
    }
}

OwnerRecords& GuiFormEx::Owner() {
    if (!records_) {
        // This is a copy, so filling in the event service leaves the shared services unchanged.
        OwnerServices services = Services().owners;
        if (!services.events) services.events = GameEntry::Event();
        records_ = std::make_unique<OwnerRecords>(GetNode().Name(), services);
    }
    return *records_;
}

void GuiFormEx::OnClose(bool isShutdown, const std::any& userData) {
    GuiForm::OnClose(isShutdown, userData);
    // Subscriptions end first, then the entities, then the list items; each record goes back to its pool.
    if (records_) {
        records_->Release();
        // Dropping the records lets the next Owner call after a reopening build a new set.
        records_.reset();
    }
}

void GuiGroupHelper::SetDepth(engine::FormGroup& group, int depth) {
    // The canvas is set up on the first call; later calls just change its order.
    if (!m_CachedCanvas) {
        m_CachedCanvas = &GetOrAdd<engine::ui::Canvas>(group.GetNode());
        Stretch(group.GetNode());
    }
    m_Depth = depth;
    m_CachedCanvas->overrideSorting = true;
    m_CachedCanvas->sortingOrder = m_Depth * DepthFactor;
}

}  // namespace Varnok
