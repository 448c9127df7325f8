#include "Moves.h"

#include <algorithm>
#include <cctype>

#include "engine/world/Node.h"

namespace drive {
namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

bool Contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

bool IsButton(const SeenWidget& w) {
    return w.live && (w.kind == "Button" || w.kind == "Toggle");
}

constexpr double kBlockerSeconds = 6;
constexpr double kAdvertSeconds = 6;

bool AdvertShowing(const Screen& screen) {
    for (const SeenWidget& w : screen.widgets)
        if (w.path.starts_with("UI/AdCard/")) return true;
    return false;
}

}  // namespace

bool IsMainLayer(const std::string& form) {
    return form == "UIMainForm" || form == "UIMissionShortcut" || form.empty();
}

bool AtMain(const Screen& screen) {
    if (screen.FindLive("build_btn", "UIMainForm")) return true;
    for (const SeenWidget& w : screen.widgets)
        if (!IsMainLayer(w.form)) return false;
    return screen.Shows("UIMainForm");
}

bool IsAdvert(const Screen& screen, const SeenWidget& widget) {
    const std::string name = Lower(widget.name);
    for (std::string_view mark : {"watchad", "byad", "addouble", "adprofit", "ad_", "dr_ad"})
        if (Contains(name, mark)) return true;
    // Or it shows the advert icon.
    for (const SeenWidget& w : screen.widgets)
        if (w.sprite == "Icon/icon_ad" && w.node != widget.node && w.node->IsDescendantOf(*widget.node)) return true;
    return false;
}

const SeenWidget* WayBack(const Screen& screen) {
    // The topmost screen that is not part of the main one. A tutorial tip lets taps through to the
    // screen under it and goes by itself once its goal is reached, and so do the rewards that fly
    // to the counters: the way back is under them.
    std::string top;
    for (const SeenWidget& w : screen.widgets)
        if (!IsMainLayer(w.form) && w.form != "UIGuideTipsForm" && w.form != "UIItemsFlyForm") top = w.form;
    if (top.empty()) return nullptr;
    const SeenWidget* close = nullptr;
    const SeenWidget* beside = nullptr;
    const SeenWidget* answer = nullptr;
    for (const SeenWidget& w : screen.widgets) {
        if (w.form != top || !IsButton(w)) continue;
        std::string name = Lower(w.name);
        if (w.sprite == "community/btn_close" || Contains(name, "close") || name == "btnno" ||
            Contains(name, "back_btn"))
            close = &w;
        else if (Contains(name, "backdrop") || Contains(name, "close_bg") || name == "background")
            beside = &w;
        else if (!answer && !IsAdvert(screen, w) &&
                 (Contains(name, "confirm") || Contains(name, "claim") || Contains(name, "yes") ||
                  Contains(name, "ok") || Contains(name, "continue") || Contains(name, "collect") ||
                  Contains(name, "receive") || Contains(name, "start") || Contains(name, "skip") ||
                  Contains(name, "jump") || Contains(name, "reject") || Contains(name, "cancel")))
            answer = &w;
    }
    return close ? close : beside ? beside : answer;
}

std::optional<engine::Vec2> QuietSpot(const Screen& screen) {
    // A coarse grid over the canvas, from the top down, away from the edges.
    for (float y = 1500; y > 40; y -= 60)
        for (float x = 45; x < 750; x += 110) {
            engine::Vec2 p{x, y};
            bool quiet = true;
            for (const SeenWidget& w : screen.widgets)
                if (w.live && w.rect.Contains(p)) quiet = false;
            if (quiet) return p;
        }
    return std::nullopt;
}

namespace {

// Waits a second for something that goes by itself, while `showing`, up to `limit` seconds from its
// appearance (`seconds` counts them and starts again once it is gone); false when it is gone or has
// lasted longer than that.
bool WaitOut(Hand& hand, bool showing, double& seconds, double limit) {
    if (!showing) seconds = 0;
    if (!showing || seconds >= limit) return false;
    hand.Wait(1);
    seconds += 1;
    return true;
}

}  // namespace

bool GoHome(Hand& hand, int taps, std::string* stuck, const std::function<bool(const Screen&)>& leave) {
    double waited = 0, watched = 0;
    for (int tries = 0; tries <= taps; ++tries) {
        Screen screen = hand.Look();
        if (AtMain(screen)) return true;
        if (leave && leave(screen)) {
            if (stuck) *stuck = "what it was left at";
            return false;
        }
        // The tutorial's input blocker goes by itself within five seconds of each time it shows; it
        // shows again when a step starts (one that the tap on a close button began, or one that
        // a skip ended), so the wait is counted from each appearance and costs no try. A blocker
        // that never goes still fails once one appearance has lasted longer than that.
        const bool blocked = screen.Find("mask_img", "UIGuideMask") && !WayBack(screen);
        // An advert's card takes every touch until it ends by itself, five seconds after it came up
        // (its close button would end it early, for nothing); it is watched to its end.
        if (WaitOut(hand, blocked, waited, kBlockerSeconds) ||
            WaitOut(hand, AdvertShowing(screen), watched, kAdvertSeconds)) {
            --tries;
            continue;
        }
        if (tries == taps) {
            if (stuck) {
                stuck->clear();
                for (const auto& form : screen.Forms())
                    if (!IsMainLayer(form)) *stuck += (stuck->empty() ? "" : ", ") + form;
            }
            return false;
        }
        if (const SeenWidget* back = WayBack(screen))
            hand.Tap(*back);
        else if (auto spot = QuietSpot(screen))
            hand.TapAt(*spot);  // a bubble that closes at the next press anywhere
        // Screens close with an animation, and some close on their own.
        hand.Wait(1);
    }
    return false;
}

}  // namespace drive
