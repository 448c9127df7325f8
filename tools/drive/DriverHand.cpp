// The driver as the hand its autoplay, tutorial follower and monkey act through: what the screen
// shows, and taps, drags, the wheel, keys and time, all in canvas coordinates.

#include "Driver.h"

#include <algorithm>

#include "engine/services/EntityManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/BoxCollider.h"
#include "engine/world/Camera.h"
#include "engine/world/Node.h"
#include "framework/DataComponent.h"
#include "framework/GameEntry.h"
#include "player/DataPlayer.h"

namespace drive {
namespace {

// What a scene object is called: its node's name, or for an entity's node the file it was made
// from ("machine_ditan" for a machine site).
std::string ObjectName(const engine::Node& node) {
    const std::string& name = node.Name();
    // Only a bracketed name goes on to the asset lookup; every other name is returned as it
    // stands. The emptiness test must come first, since front() on an empty string is undefined.
    if (name.empty() || name.front() != '[') return name;
    const auto* entity = node.Get<engine::EntityLogic>();
    if (!entity) return name;
    std::string asset = entity->AssetName();
    // The folder part goes before the extension, so a dot in a folder name cannot cut the result
    // short: "a.b/machine_ditan.x" becomes "machine_ditan.x", then "machine_ditan". If nothing
    // remains, the node's own name is used.
    if (std::size_t slash = asset.rfind('/'); slash != std::string::npos) asset.erase(0, slash + 1);
    if (std::size_t dot = asset.find('.'); dot != std::string::npos) asset.resize(dot);
    return asset.empty() ? name : asset;
}

}  // namespace

// Canvas coordinates: 750 x 1560, y up, whatever the output size.
engine::Vec2 Driver::CanvasToOutput(engine::Vec2 canvas) const {
    // The smaller ratio keeps the whole canvas inside the output. At 1500 x 1560 the ratios are 2
    // and 1, so the scale is 1 and 375 pixels stay free on either side. Spare height is all left
    // at the top, because canvas y 0 maps to the bottom edge.
    float scale = std::min(options_.width / 750.0f, options_.height / 1560.0f);
    return {canvas.x * scale + (options_.width - 750 * scale) / 2, options_.height - canvas.y * scale};
}

// Exact inverse of CanvasToOutput, up to rounding. The two must change together, as Look stores
// object positions through this one and Tap turns them back through the other.
engine::Vec2 Driver::OutputToCanvas(engine::Vec2 output) const {
    float scale = std::min(options_.width / 750.0f, options_.height / 1560.0f);
    return {(output.x - (options_.width - 750 * scale) / 2) / scale, (options_.height - output.y) / scale};
}

void Driver::TapOutput(engine::Vec2 point) {
    Pointer(engine::PointerPhase::Down, point);
    // The frame between press and release lets the game run once with the pointer down.
    Frame();
    Pointer(engine::PointerPhase::Up, point);
    Frame();
}

void Driver::DragOutput(engine::Vec2 from, engine::Vec2 to) {
    Pointer(engine::PointerPhase::Down, from);
    Frame();
    constexpr int kSteps = 12;
    // Counting from 1 to kSteps puts the last move exactly on the end point, so the release
    // happens where the pointer already is.
    for (int i = 1; i <= kSteps; ++i) {
        Pointer(engine::PointerPhase::Move, from + (to - from) * (float(i) / kSteps));
        Frame();
    }
    Pointer(engine::PointerPhase::Up, to);
    Frame();
}

Screen Driver::Look() {
    game_->BuildFrame();
    Screen screen;
    engine::ui::UiSystem& ui = game_->Ui();
    // Nothing runs while the screen is read, so every hit test below asks the same frame.
    struct Hold {
        engine::ui::UiSystem& ui;
        explicit Hold(engine::ui::UiSystem& u) : ui(u) { ui.HoldItems(true); }
        // Releasing in the destructor lifts the hold on every way out of Look, an exception
        // included.
        ~Hold() { ui.HoldItems(false); }
    } hold(ui);
    for (const auto& w : ui.VisibleWidgets()) {
        SeenWidget seen;
        seen.node = w.node;
        seen.path = w.node->Path();
        seen.name = w.node->Name();
        seen.kind = w.kind;
        seen.text = w.text;
        seen.form = Screen::FormOf(seen.path);
        seen.rect = w.rect;
        if (auto* image = w.node->Get<engine::ui::Image>()) seen.sprite = image->spriteName;
        // A button or toggle counts as live only when its handler accepts input and the hit test
        // yields a point to tap. Widgets of other kinds keep the default of SeenWidget.
        if (w.kind == "Button" || w.kind == "Toggle")
            if (auto* handler = w.node->Get<engine::ui::PointerHandler>())
                seen.live = handler->InteractableInHierarchy() && ui.TapPoint(*w.node).has_value();
        screen.widgets.push_back(std::move(seen));
    }
    // The scene objects that take taps, and the ponds, which the stage's own tap opens.
    const engine::Camera& camera = game_->GetCamera();
    // Bounds and the UI raycast are tested in output pixels, while the stored position is in
    // canvas units. An object outside the output or under the UI is still listed, but not as in
    // view.
    auto see = [&](const engine::Node& node, std::string name, engine::Vec2 world) {
        engine::Vec2 at = camera.WorldToScreen(world);
        bool onScreen = at.x >= 0 && at.y >= 0 && at.x < float(options_.width) && at.y < float(options_.height);
        screen.objects.push_back(
            {const_cast<engine::Node*>(&node), std::move(name), OutputToCanvas(at), onScreen && !ui.Raycast(at)});
    };
    std::vector<engine::BoxCollider*> colliders;
    game_->World().GetInChildren(colliders);
    for (engine::BoxCollider* collider : colliders) {
        if (!collider->ActiveAndEnabled()) continue;
        const engine::Node& node = collider->GetNode();
        // The offset is scaled with the node: an offset of 10 on a node at x 100 with scale 2
        // gives x 120.
        see(node, ObjectName(node), node.WorldPosition().xy() + collider->offset * node.WorldScale());
    }
    for (int pond = 1; pond <= 5; ++pond)
        if (const engine::Node* mark = game_->World().FindDeep("fishpond_lock_" + std::to_string(pond)))
            see(*mark, "fishpond_" + std::to_string(pond), mark->WorldPosition().xy());
    return screen;
}

void Driver::Draw() {
    game_->Draw();
}

bool Driver::Tap(const SeenWidget& widget) {
    // The point is worked out afresh, because the UI may have changed since the Look that found
    // the widget. The node must still exist.
    auto point = game_->Ui().TapPoint(*widget.node);
    if (!point) return false;
    TapOutput(*point);
    return true;
}

bool Driver::Tap(const SeenObject& object) {
    engine::Vec2 at = CanvasToOutput(object.canvas);
    // inView dates from the Look, so the raycast is repeated in case a screen has covered the
    // object since.
    if (!object.inView || game_->Ui().Raycast(at)) return false;
    TapOutput(at);
    return true;
}

void Driver::TapAt(engine::Vec2 canvas) {
    TapOutput(CanvasToOutput(canvas));
}

void Driver::Drag(engine::Vec2 from, engine::Vec2 to) {
    DragOutput(CanvasToOutput(from), CanvasToOutput(to));
}

void Driver::Wheel(float notches) {
    // Over the middle of the canvas: the stage's camera zooms.
    engine::InputEvent event;
    event.kind = engine::InputEvent::Kind::Wheel;
    event.wheel = notches;
    event.position = CanvasToOutput({375, 780});
    game_->HandleInput(event);
    Frame();
}

void Driver::Key(const std::string& name) {
    engine::InputEvent event;
    event.kind = engine::InputEvent::Kind::Key;
    event.text = name;
    event.pressed = true;
    game_->HandleInput(event);
    Frame();
    // The same event is sent again with only the pressed flag changed, after a frame with the key
    // down.
    event.pressed = false;
    game_->HandleInput(event);
    Frame();
}

void Driver::Wait(double seconds) {
    Frames(seconds);
}

bool Driver::Quit() const {
    return game_->QuitRequested();
}

const Varnok::UserData* Driver::Record() const {
    auto* data = Varnok::GameEntry::Data();
    // Has is asked before Get, so a caller in early start-up receives null. The record stays owned
    // by the data module, so ask again after a restart instead of keeping the pointer.
    if (!data || !data->Has<Varnok::DataPlayer>()) return nullptr;
    return &data->Get<Varnok::DataPlayer>().userData();
}

}  // namespace drive
