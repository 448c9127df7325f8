#include "app/Showcase.h"

#include <string>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "engine/services/Settings.h"
#include "engine/services/Sound.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutFile.h"
#include "engine/ui/NameIndex.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/Camera.h"
#include "engine/world/Node.h"
#include "engine/world/SpriteBank.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/TileLayer.h"

namespace Varnok {
namespace {

// The coast, one letter a cell from the back row to the front: sea, shore, sand, grass, road.
constexpr const char* kMap[] = {
    "ssssssssss", "ssssssssss", "eeeeeeeeee", "dddddddddd", "gggggggggg",
    "gggggggggg", "rrrrrrrrrr", "gggggggggg", "gggggggggg", "gggggggggg",
};

const char* TileFor(char cell, int x, int y) {
    switch (cell) {
        case 's':
            return (x + y) % 3 == 0 ? "TileMap_2/sea_2" : "TileMap_2/sea";
        case 'e':
            return "TileMap_2/shore_ne";
        case 'd':
            return "TileMap_1/sand";
        case 'r':
            return "TileMap_1/road_x";
        default:
            return (x * 7 + y * 3) % 5 == 0 ? "TileMap_1/grass_2" : "TileMap_1/grass_1";
    }
}

struct Prop {
    const char* sprite;
    float x, y;
};
constexpr Prop kProps[] = {{"Scene/prop_palm", 6.5f, 3.4f},   {"Scene/prop_parasol", 3.6f, 3.2f},
                           {"Scene/prop_bush", 1.2f, 8.0f},   {"Scene/prop_rock", 8.4f, 8.8f},
                           {"Scene/prop_tree", 8.6f, 5.2f},   {"Scene/prop_crate", 5.2f, 6.6f},
                           {"Scene/prop_barrel", 5.8f, 6.9f}, {"Scene/storage", 2.2f, 5.6f}};

}  // namespace

Showcase::Showcase(ShowcaseContext context) : c_(context) {
    BuildWorld();
    BuildPanel();
}

Showcase::~Showcase() = default;

void Showcase::BuildWorld() {
    engine::Node& ground = c_.world.AddChild("ground");
    auto& tiles = ground.Add<engine::TileLayer>();
    tiles.sortingLayer = -10;
    // Roads draw every kerb before any lane, so that lanes join across cells.
    auto& kerbs = c_.world.AddChild("kerbs").Add<engine::TileLayer>();
    auto& lanes = c_.world.AddChild("lanes").Add<engine::TileLayer>();
    kerbs.sortingLayer = -9;
    lanes.sortingLayer = -8;
    for (int y = 0; y < int(std::size(kMap)); ++y)
        for (int x = 0; kMap[y][x]; ++x) {
            if (kMap[y][x] != 'r') {
                tiles.SetTile({x, y}, c_.sprites.Get(TileFor(kMap[y][x], x, y)));
                continue;
            }
            tiles.SetTile({x, y}, c_.sprites.Get("TileMap_1/grass_1"));
            kerbs.SetTile({x, y}, c_.sprites.Get("TileMap_1/road_x/kerb"));
            lanes.SetTile({x, y}, c_.sprites.Get("TileMap_1/road_x/lane"));
        }

    for (const Prop& prop : kProps) {
        engine::Node& node = c_.world.AddChild(prop.sprite);
        node.SetPosition(tiles.CellToWorld({int(prop.x), int(prop.y)}));
        node.Add<engine::SpriteRenderer>().sprite = c_.sprites.Get(prop.sprite);
    }

    auto load = engine::SkeletonData::Load(c_.assets / "skeletons" / "cat.xml");
    if (!load.data) {
        engine::Log::Error("The showcase cat cannot be shown: {}", load.error);
    } else {
        engine::Node& cat = c_.world.AddChild("cat");
        cat.SetPosition(tiles.CellToWorld({4, 5}));
        std::string atlas = load.data->atlas;
        auto& skeleton = cat.Add<engine::SkeletonRenderer>(load.data, [this, atlas](std::string_view name) {
            return c_.sprites.Find(atlas + "/" + std::string(name));
        });
        skeleton.State().SetAnimation(0, "idle", true);
    }
    c_.camera.position = tiles.CellToWorld({5, 6});
    c_.camera.SetHalfHeight(10);
}

void Showcase::BuildPanel() {
    std::unique_ptr<engine::Node> root;
    try {
        root = c_.layouts.Load(c_.assets / "layouts" / "Showcase.xml");
    } catch (const std::exception& e) {
        engine::Log::Error("{}", e.what());
        return;
    }
    panel_ = &c_.uiRoot.AddChild(std::move(root));
    auto* canvas = panel_->Get<engine::ui::Canvas>();
    c_.ui.AddCanvas(canvas ? *canvas : panel_->Add<engine::ui::Canvas>());
    auto* index = panel_->Get<engine::ui::NameIndex>();
    if (!index) return;
    if (auto* button = index->Find<engine::ui::Button>("lang_btn"))
        button->onClick.Add([this] {
            engine::SoundOptions click;
            click.group = "SFX";
            c_.sound.Play("ui/ui_button", click);
            SwitchLanguage();
        });
}

void Showcase::SwitchLanguage() {
    using engine::Language;
    Language next = c_.texts.CurrentLanguage() == Language::English ? Language::ChineseSimplified : Language::English;
    c_.texts.SetLanguage(next);
    c_.settings.SetInt("Setting.Language", int(next));
    RefreshTexts();
}

void Showcase::RefreshTexts() {
    if (!panel_) return;
    std::vector<engine::ui::Text*> texts;
    panel_->GetInChildren(texts, true);
    for (auto* text : texts)
        if (!text->key.empty()) text->SetText(c_.texts.Text(text->key));
}

}  // namespace Varnok
