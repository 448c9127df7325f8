/*
 * Draws a sprite or a flat colour as one quad, nine quads or a triangle fan. Draw settles the
 * sprite, tint and rectangle first, with grey and aspect applied, and then hands them to the path
 * for the image's type. The partial fills crop the texture along with the shape, so the visible
 * part stays where it would be in the full picture. The sprite's size also feeds the layout, which
 * is why changing it marks the layout dirty.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/world/Node.h"

namespace engine::ui {
namespace {

struct UvBox {
    Vec2 uv0{0, 0}, uv1{1, 1};  // top left, bottom right
};

UvBox SpriteUv(const Sprite* s) {
    if (!s || s->textureSize.x <= 0 || s->textureSize.y <= 0) return {};
    // Texture rows run down, so the region's Top(), its larger y, is the lower edge of the art. A
    // region 64 wide at x 64 in a texture 256 wide gives 0.25 to 0.5.
    return {{s->region.x / s->textureSize.x, s->region.y / s->textureSize.y},
            {s->region.Right() / s->textureSize.x, s->region.Top() / s->textureSize.y}};
}

// Texture coordinates of a point inside `r` (y up) for a sprite spread over `r`.
Vec2 UvAt(const UvBox& uv, Rect r, Vec2 p) {
    // A rectangle without width or height would divide by zero; its points take the left or bottom
    // edge of the art.
    float tx = r.w > 0 ? (p.x - r.x) / r.w : 0, ty = r.h > 0 ? (p.y - r.y) / r.h : 0;
    return {uv.uv0.x + (uv.uv1.x - uv.uv0.x) * tx, uv.uv1.y + (uv.uv0.y - uv.uv1.y) * ty};
}

Color Dimmed(Color c) {
    // Weighted brightness at 70%, in whole numbers: white gives 255 * 7 / 10 = 178.
    int lum = (c.r * 30 + c.g * 59 + c.b * 11) / 100 * 7 / 10;
    return {std::uint8_t(lum), std::uint8_t(lum), std::uint8_t(lum), c.a};
}

}  // namespace

Image& Image::SetSprite(const Sprite* s) {
    sprite = s;
    // LayoutSize depends on the sprite; assigning the field directly skips this mark.
    MarkLayoutDirty(GetNode());
    return *this;
}

void Image::SetNativeSize() {
    if (sprite) Rt(GetNode()).SetSize(sprite->size);
}

LayoutSizes Image::LayoutSize(int axis) const {
    // The -1 means no opinion on flexible size, and GetLayoutSizes passes over it. The preferred 0
    // without a sprite does count as an answer.
    return {0, sprite ? Axis(sprite->size, axis) : 0, -1};
}

void Image::Draw(const UiDrawContext& context) const {
    auto* rt = GetNode().Get<RectTransform>();
    if (!rt) return;
    Rect r = rt->LocalRect();
    const Sprite* s = sprite;
    Color tint = color;
    if (grey || context.grey) {
        const Sprite* greyed =
            s && context.theme && context.theme->greySprite ? context.theme->greySprite(*s) : nullptr;
        // The tint is dimmed only when there is no grey sprite, so the art is not darkened twice.
        if (greyed)
            s = greyed;
        else
            tint = Dimmed(tint);
    }
    if (preserveAspect && s && s->size.x > 0 && s->size.y > 0 && type != Type::Sliced) {
        // The smaller ratio fits the whole sprite: 50 x 50 in 200 x 100 gives k = 2, so 100 x 100
        // with 50 free on either side.
        float k = std::min(r.w / s->size.x, r.h / s->size.y);
        Vec2 size = s->size * k;
        r = {r.x + (r.w - size.x) / 2, r.y + (r.h - size.y) / 2, size.x, size.y};
    }
    if (type == Type::Sliced && s && !s->slice.Empty()) return DrawSliced(context, *s, r, tint);
    if (type == Type::Filled) return DrawFilled(context, s, r, tint);
    UvBox uv = SpriteUv(s);
    AddQuad(context, r, uv.uv0, uv.uv1, s ? s->texture : 0, tint);
}

void Image::DrawSliced(const UiDrawContext& c, const Sprite& s, Rect r, Color tint) const {
    UvBox uv = SpriteUv(&s);
    Insets in = s.slice;
    // Corners shrink together when the rectangle is smaller than they are.
    float kx = in.left + in.right > r.w ? r.w / (in.left + in.right) : 1;
    float ky = in.top + in.bottom > r.h ? r.h / (in.top + in.bottom) : 1;
    // Insets of 30 and 30 in a width of 40 shrink to 20 each; the middle column is left without
    // width and AddQuad drops it.
    float xs[4] = {r.x, r.x + in.left * kx, r.Right() - in.right * kx, r.Right()};
    float ys[4] = {r.Top(), r.Top() - in.top * ky, r.y + in.bottom * ky, r.y};  // top down
    float du = uv.uv1.x - uv.uv0.x, dv = uv.uv1.y - uv.uv0.y;
    // The texture is cut at the unshrunk insets, so a squeezed corner still shows all of its art.
    float us[4] = {uv.uv0.x, uv.uv0.x + du * in.left / s.size.x, uv.uv1.x - du * in.right / s.size.x, uv.uv1.x};
    float vs[4] = {uv.uv0.y, uv.uv0.y + dv * in.top / s.size.y, uv.uv1.y - dv * in.bottom / s.size.y, uv.uv1.y};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            Rect cell{xs[col], ys[row + 1], xs[col + 1] - xs[col], ys[row] - ys[row + 1]};
            AddQuad(c, cell, {us[col], vs[row]}, {us[col + 1], vs[row + 1]}, s.texture, tint);
        }
}

void Image::DrawFilled(const UiDrawContext& c, const Sprite* s, Rect r, Color tint) const {
    float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0) return;
    if (fill == Fill::Radial360) return DrawRadial(c, s, r, tint);
    UvBox uv = SpriteUv(s);
    Rect part = r;
    if (fill == Fill::Horizontal) {
        part.w = r.w * amount;
        if (fillReverse) part.x = r.Right() - part.w;
    } else {
        // The bottom edge stays put, so the part grows upwards unless reversed.
        part.h = r.h * amount;
        if (fillReverse) part.y = r.Top() - part.h;
    }
    // At an amount of 0.25 a horizontal fill 200 wide draws 50 pixels with the first quarter of
    // the art.
    AddQuad(c, part, UvAt(uv, r, {part.x, part.Top()}), UvAt(uv, r, {part.Right(), part.y}), s ? s->texture : 0, tint);
}

void Image::DrawRadial(const UiDrawContext& c, const Sprite* s, Rect r, Color tint) const {
    UvBox uv = SpriteUv(s);
    Vec2 centre = r.Center();
    float sweep = std::clamp(fillAmount, 0.0f, 1.0f) * 360.0f;
    // Walk the rectangle's edge from twelve o'clock; corners are where the edge turns.
    auto edgePoint = [&](float degrees) {
        // Turns clock degrees into the usual angle from the x axis: clockwise 0 points up and 90
        // points right.
        float rad = (90.0f - (fillClockwise ? degrees : -degrees)) * 3.14159265f / 180.0f;
        Vec2 d{std::cos(rad), std::sin(rad)};
        float tx = std::fabs(d.x) > 1e-6f ? (r.w / 2) / std::fabs(d.x) : 1e9f;
        float ty = std::fabs(d.y) > 1e-6f ? (r.h / 2) / std::fabs(d.y) : 1e9f;
        // The ray ends at whichever side it meets first; the huge value stands in for a side it
        // runs parallel to.
        return centre + d * std::min(tx, ty);
    };
    // 45 degrees for a square, about 63 for 200 x 100.
    float corner = std::atan2(r.w / 2, r.h / 2) * 180.0f / 3.14159265f;  // from twelve to the top right
    std::vector<float> angles{0};
    // The corners passed by the sweep become points of their own, or the fan would cut straight
    // across them. The list is in rising order and mirrors about twelve o'clock, so it serves both
    // directions.
    for (float a : {corner, 180 - corner, 180 + corner, 360 - corner})
        if (a < sweep) angles.push_back(a);
    angles.push_back(sweep);
    Affine m = LocalToOutput(c);
    // These vertices bypass AddQuad, so the branch's alpha has to be applied here.
    Color col = tint.WithAlpha(c.alpha);
    std::vector<Vertex> points{{m.Apply(centre), col, UvAt(uv, r, centre)}};
    for (float a : angles) {
        Vec2 p = edgePoint(a);
        points.push_back({m.Apply(p), col, UvAt(uv, r, p)});
    }
    std::vector<std::uint32_t> tris;
    // Each triangle joins the centre to two neighbouring edge points. A quarter of a square has
    // edge points at 0, 45 and 90 degrees, which makes two triangles.
    for (std::uint32_t i = 1; i + 1 < points.size(); ++i) tris.insert(tris.end(), {0u, i, i + 1});
    c.list.AddTriangles(s ? s->texture : 0, points, tris);
}

}  // namespace engine::ui
