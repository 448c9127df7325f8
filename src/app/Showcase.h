#pragma once
// A small coast that shows the engine at work: a scene of tiles, props and an animated cat, and a
// panel of English and Chinese text with a scrolling list. The game opens on it until its stages exist.

#include <filesystem>
#include <memory>
#include <vector>

namespace engine {
class Camera;
class Node;
class SceneManager;
class Settings;
class SoundService;
class SpriteBank;
class TextTable;
class TweenManager;
namespace ui {
class LayoutLibrary;
class UiSystem;
}  // namespace ui
}  // namespace engine

namespace Varnok {

/// What the showcase needs of the running game.
struct ShowcaseContext {
    engine::Node& world;
    engine::Node& uiRoot;
    engine::ui::UiSystem& ui;
    const engine::ui::LayoutLibrary& layouts;
    engine::SpriteBank& sprites;
    engine::TextTable& texts;
    engine::Settings& settings;
    engine::SoundService& sound;
    engine::TweenManager& tweens;
    engine::Camera& camera;
    engine::SceneManager& scenes;
    std::filesystem::path assets;
};

/// Builds the showcase into the world and the interface, and answers its buttons.
class Showcase {
public:
    explicit Showcase(ShowcaseContext context);
    ~Showcase();

private:
    void BuildWorld();
    void BuildPanel();
    void SwitchLanguage();
    void RefreshTexts();

    ShowcaseContext c_;
    engine::Node* panel_ = nullptr;  // owned by the interface root
};

}  // namespace Varnok
