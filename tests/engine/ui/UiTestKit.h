/*
 * Lets interface tests run without a graphics device. Texture calls end up in memory where a test
 * can inspect them, the theme is shared between tests, and a ready-made screen places nodes and
 * feeds pointer events to the UI system. Tests give positions in canvas units with y up; the
 * screen converts them to output pixels just before input is handled.
 */
#pragma once
// Shared pieces of the interface tests: a renderer that records, the game's fonts, a screen.

#include <map>
#include <memory>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/Node.h"
#include "engine/world/Renderer.h"

namespace engine::ui::test {

/// Records textures instead of drawing.
class FakeRenderer : public IRenderer {
public:
    struct Texture {
        int width, height;
        std::vector<std::uint8_t> rgba;
    };
    TextureId CreateTexture(int width, int height, const std::uint8_t* rgba) override {
        // The identifier is raised before use, so the first texture gets 101. The source must hold
        // four bytes per pixel for the whole image, which is copied here, so the caller may
        // release it afterwards.
        textures[++last] = {width, height, std::vector<std::uint8_t>(rgba, rgba + std::size_t(width * height * 4))};
        return last;
    }
    void UpdateTexture(TextureId id, int x, int y, int width, int height, const std::uint8_t* rgba) override {
        // An unknown id throws std::out_of_range, so an update to a destroyed texture shows up in
        // the test.
        Texture& t = textures.at(id);
        // Source rows are tightly packed, while target rows are as wide as the whole texture, so
        // each row is copied separately. In a texture 8 wide, a patch at x = 2, y = 1 starts at
        // byte (1 * 8 + 2) * 4 = 40. The patch must lie within the texture, as nothing is clipped.
        for (int row = 0; row < height; ++row)
            std::copy(rgba + std::ptrdiff_t(row) * width * 4, rgba + std::ptrdiff_t(row + 1) * width * 4,
                      t.rgba.begin() + (std::ptrdiff_t(y + row) * t.width + x) * 4);
        ++updates;
    }
    void DestroyTexture(TextureId id) override { textures.erase(id); }
    Vec2 OutputSize() const override { return {750, 1560}; }
    void Render(const DrawList&, Color) override {}
    std::vector<std::uint8_t> ReadPixels(int& w, int& h) override {
        w = h = 0;
        return {};
    }
    std::size_t TextureBytes() const override {
        std::size_t n = 0;
        for (auto& [id, t] : textures) n += t.rgba.size();
        return n;
    }
    std::map<TextureId, Texture> textures;
    TextureId last = 100;
    int updates = 0;
};

inline std::shared_ptr<const UiTheme> GameTheme() {
    static std::shared_ptr<const UiTheme> theme = DefaultTheme();  // the fonts load once
    return theme;
}

/// A root canvas in a UiSystem at the reference size.
struct UiScreen {
    Node root{"root"};
    Canvas& canvas = root.Add<Canvas>();
    // Declared after root, so it is destroyed first, while the canvas registered in the
    // constructor still exists.
    UiSystem ui{GameTheme()};
    UiScreen() { ui.AddCanvas(canvas); }

    /// A child placed by its centre on the canvas, with a size.
    Node& Box(Node& parent, const char* name, Vec2 centre, Vec2 size) {
        Node& n = parent.AddChild(name);
        // Anchored to the parent's lower left corner, so the canvas position has to be made
        // relative to it: for a parent at (65, 500), a centre of (375, 780) becomes (310, 280).
        Rt(n).SetAnchor({0, 0}).SetAnchoredPosition(centre - ParentOrigin(parent)).SetSizeDelta(size);
        return n;
    }
    Node& Box(const char* name, Vec2 centre, Vec2 size) { return Box(root, name, centre, size); }
    static Vec2 ParentOrigin(Node& parent) {
        // The parent may have changed since its last layout, so it is rebuilt before its rectangle
        // is read.
        RebuildLayout(parent);
        Rect r = Rt(parent).CanvasRect();
        return {r.x, r.y};
    }

    InputEvent Pointer(PointerPhase phase, Vec2 canvasPoint, int pointer = 0) {
        InputEvent e;
        e.kind = InputEvent::Kind::Pointer;
        e.phase = phase;
        e.pointer = pointer;
        e.position = canvas.CanvasToOutput(canvasPoint);
        return e;
    }
    void Tap(Vec2 p) {
        ui.HandleInput(Pointer(PointerPhase::Down, p));
        ui.HandleInput(Pointer(PointerPhase::Up, p));
    }
    void Drag(Vec2 from, Vec2 to, int steps = 5) {
        ui.HandleInput(Pointer(PointerPhase::Down, from));
        // The last move lands exactly on the target before the release: from x = 100 to 200 in
        // five steps it visits 120, 140, 160, 180 and 200. With zero steps the loop, and so the
        // division, is skipped.
        for (int i = 1; i <= steps; ++i)
            ui.HandleInput(Pointer(PointerPhase::Move, from + (to - from) * (float(i) / float(steps))));
        ui.HandleInput(Pointer(PointerPhase::Up, to));
    }
};

}  // namespace engine::ui::test
