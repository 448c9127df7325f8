/*
 * Plain value types for 2D and 3D geometry and 8-bit colour, whose operators return new values and
 * compare exactly, without a tolerance. Affine ties the geometry together: Make builds a transform
 * from position, angle and scale, the product chains transforms, Apply maps points and Inverse
 * maps them back.
 */
#pragma once
// Small value types for positions, sizes, rectangles and colours.

#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

/// An axis-aligned rectangle; y grows upwards like the canvas and the world.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;

    constexpr float Right() const { return x + w; }
    constexpr float Top() const { return y + h; }
    constexpr Vec2 Center() const { return {x + w / 2, y + h / 2}; }
    // The left and bottom edges are inside, the right and top are not, so a point on the border of
    // two adjoining rectangles belongs to one of them.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    // The strict comparisons mean that rectangles that only touch do not overlap.
    constexpr bool Overlaps(const Rect& o) const {
        return x < o.Right() && o.x < Right() && y < o.Top() && o.y < Top();
    }
    constexpr bool operator==(const Rect&) const = default;
};

/// Nine-slice or padding insets in the order the art uses: top, right, bottom, left.
struct Insets {
    float top = 0, right = 0, bottom = 0, left = 0;
    constexpr bool operator==(const Insets&) const = default;
    constexpr bool Empty() const { return top == 0 && right == 0 && bottom == 0 && left == 0; }
};

/// A straight (not premultiplied) RGBA colour.
struct Color {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    // Each cast keeps the low eight bits: 0xFF8040 gives 255, 128, 64. Bits above the lowest 24
    // are ignored.
    static constexpr Color Hex(std::uint32_t rgb, std::uint8_t alpha = 255) {
        return {std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb), alpha};
    }
    // Scales the present alpha rather than replacing it: alpha 200 with factor 0.5 gives 100. The
    // factor is clamped to 0 to 1.
    constexpr Color WithAlpha(float factor) const {
        return {r, g, b, std::uint8_t(std::lround(a * (factor < 0 ? 0 : factor > 1 ? 1 : factor)))};
    }
    // A tint in which 255 leaves a channel unchanged. The products are computed as int and the
    // division rounds down: 128 by 128 gives 64.
    constexpr Color operator*(Color o) const {
        return {std::uint8_t(r * o.r / 255), std::uint8_t(g * o.g / 255), std::uint8_t(b * o.b / 255),
                std::uint8_t(a * o.a / 255)};
    }
    constexpr bool operator==(const Color&) const = default;
};

/// A 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Scales first, then rotates, then moves. With position (5, 0), 90 degrees and scale (2, 1),
    // the point (1, 0) is stretched to (2, 0), turned to about (0, 2) and ends near (5, 2).
    static Affine Make(Vec2 position, float degrees, Vec2 scale) {
        float radians = degrees * 3.14159265358979f / 180.0f;
        float cs = std::cos(radians), sn = std::sin(radians);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
    }
    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out the translation, as suits directions and sizes.
    constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    constexpr Affine operator*(const Affine& o) const {  // this after o
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine Inverse() const {
        float det = a * d - b * c;
        // A zero determinant, as from a zero scale on one axis, has no inverse; the result is then
        // the identity.
        if (det == 0) return {};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The translation is undone through the inverted matrix. For scale 2 and a move of 10 in
        // x, the inverse has scale 0.5 and move -5, so 14 goes back to 2.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};

}  // namespace engine
