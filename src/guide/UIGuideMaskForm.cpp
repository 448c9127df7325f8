/*
 * Each update copies the mask request held by GuideScreen onto mask_img, so the cover follows the
 * request and is not switched by the steps directly. A countdown withdraws a request that has
 * stood too long.
 */
#include "guide/UIGuideMaskForm.h"

#include "engine/ui/Image.h"
#include "engine/world/Node.h"
#include "guide/GuideScreen.h"

namespace Varnok {

namespace {

const bool kUIGuideMaskFormRegistered = engine::FormClasses::Register<UIGuideMaskForm>("UIGuideMaskForm");

}  // namespace

bool UIGuideMaskForm::Blocking() const {
    const engine::ui::Image* image = mask_img.Get();
    return image && image->GetNode().ActiveSelf();
}

void UIGuideMaskForm::OnInit(const std::any& userData) {
    ScreenForm::OnInit(userData);
    mask_img = Find<engine::ui::Image>("mask_img");
}

void UIGuideMaskForm::OnOpen(const std::any& userData) {
    ScreenForm::OnOpen(userData);
    downTime = kLongest;
    // Starts uncovered even if a request is already standing; the first update then shows the
    // image.
    if (engine::ui::Image* image = mask_img.Get()) image->GetNode().SetActive(false);
}

void UIGuideMaskForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    ScreenForm::OnUpdate(elapseSeconds, realElapseSeconds);
    engine::ui::Image* image = mask_img.Get();
    if (!image) return;
    const bool wanted = GuideScreen::MaskRequested();
    if (image->GetNode().ActiveSelf() != wanted) {
        image->GetNode().SetActive(wanted);
        if (wanted) downTime = kLongest;
    }
    if (!image->GetNode().ActiveSelf()) return;
    // Each appearance lasts at most five seconds, however often the steps ask again.
    downTime -= elapseSeconds;
    // Drops only the request. The image goes at the next update, and downTime is refilled when it
    // next appears.
    if (downTime < 0) GuideScreen::RequestMask(false);
}

}  // namespace Varnok
