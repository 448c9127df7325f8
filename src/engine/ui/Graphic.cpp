/*
 * Looks up text styles and gives drawn widgets their hit testing and quad output. A touch is
 * checked first against an enlarged rectangle in canvas space and then, if a filter is set, as a
 * share of the node's own rectangle. Drawing goes from local space through the world transform to
 * output pixels.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Node.h"

namespace engine::ui {

const Font* UiTheme::FindFont(std::string_view key) const {
    if (auto it = fonts.find(key); it != fonts.end()) return it->second.get();
    if (auto it = fonts.find("main"); it != fonts.end()) return it->second.get();
    return fonts.empty() ? nullptr : fonts.begin()->second.get();
}

// An unknown key gives null, with no fallback as for fonts. The pointer leads into the map and
// lasts as long as that entry.
const TextMaterial* UiTheme::FindMaterial(std::string_view key) const {
    auto it = materials.find(key);
    return it == materials.end() ? nullptr : &it->second;
}

std::shared_ptr<UiTheme> DefaultTheme() {
    auto theme = std::make_shared<UiTheme>();
    theme->fonts["main"] = std::make_shared<Font>(GameFontFaces());
    theme->materials["white"] = {0.22f, Color::Hex(0x4A2A1F), 2, Color::Hex(0xFFFFFF)};
    theme->materials["brown"] = {0, Color::Hex(0x4A2A1F), 0, Color::Hex(0x653C20)};
    theme->materials["brown_light"] = {0, Color::Hex(0x4A2A1F), 0, Color::Hex(0x935829)};
    return theme;
}

Rect Graphic::HitRect() const {
    auto* rt = GetNode().Get<RectTransform>();
    if (!rt) return {};
    Rect r = rt->CanvasRect();
    Vec2 scale = GetNode().WorldScale();
    // The insets are in the node's own units while the rectangle is in canvas space, hence the
    // scale.
    r = {r.x - hitInsets.left * scale.x, r.y - hitInsets.bottom * scale.y,
         r.w + (hitInsets.left + hitInsets.right) * scale.x, r.h + (hitInsets.top + hitInsets.bottom) * scale.y};
    if (GetNode().Get<PointerHandler>()) {
        Vec2 c = r.Center();
        // The area grows about its centre: 40 x 100 becomes 88 x 100. A handler on a parent node
        // does not count here.
        float w = std::max(r.w, kMinTap), h = std::max(r.h, kMinTap);
        r = {c.x - w / 2, c.y - h / 2, w, h};
    }
    return r;
}

bool Graphic::HitTest(Vec2 point) const {
    if (!HitRect().Contains(point)) return false;
    if (!hitFilter) return true;
    auto* rt = GetNode().Get<RectTransform>();
    Rect local = rt->LocalRect();
    Vec2 p = GetNode().WorldTransform().Inverse().Apply(point);
    if (local.w <= 0 || local.h <= 0) return false;
    // The shares can fall outside 0..1 where insets or the minimum tap size enlarged the area;
    // AlphaHitFilter refuses such points.
    return hitFilter({(p.x - local.x) / local.w, (p.y - local.y) / local.h});
}

Affine Graphic::LocalToOutput(const UiDrawContext& context) const {
    return context.toOutput * GetNode().WorldTransform();
}

void Graphic::AddQuad(const UiDrawContext& context, Rect local, Vec2 uv0, Vec2 uv1, TextureId texture,
                      Color tint) const {
    if (local.w <= 0 || local.h <= 0) return;
    Affine m = LocalToOutput(context);
    // Corners run clockwise from the top left, and the texture corners below must keep the same
    // order.
    const Vec2 corners[4] = {m.Apply({local.x, local.Top()}), m.Apply({local.Right(), local.Top()}),
                             m.Apply({local.Right(), local.y}), m.Apply({local.x, local.y})};
    const Vec2 uvs[4] = {uv0, {uv1.x, uv0.y}, uv1, {uv0.x, uv1.y}};
    context.list.AddQuad(texture, corners, uvs, tint.WithAlpha(context.alpha));
}

std::function<bool(Vec2)> AlphaHitFilter(std::shared_ptr<const std::vector<std::uint8_t>> alpha, int width, int height,
                                         std::uint8_t threshold) {
    return [alpha = std::move(alpha), width, height, threshold](Vec2 p) {
        if (p.x < 0 || p.x >= 1 || p.y < 0 || p.y >= 1 || width <= 0 || height <= 0) return false;
        int x = std::min(width - 1, int(p.x * float(width)));
        // Rows run top down while p.y runs up: with a height of 4, 0.75 gives row 1, and 0 gives
        // 4, which the limit brings back to row 3.
        int y = std::min(height - 1, int((1 - p.y) * float(height)));
        return (*alpha)[std::size_t(y) * std::size_t(width) + std::size_t(x)] >= threshold;
    };
}

}  // namespace engine::ui
