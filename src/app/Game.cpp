#include "app/Game.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>

#include "app/Showcase.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/Task.h"
#include "engine/anim/Tween.h"
#include "engine/core/Clock.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/services/EntityManager.h"
#include "engine/services/Events.h"
#include "engine/services/FormManager.h"
#include "engine/services/Localization.h"
#include "engine/services/Resources.h"
#include "engine/services/SceneManager.h"
#include "engine/services/Settings.h"
#include "engine/services/Sound.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutFile.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/Camera.h"
#include "engine/world/DrawList.h"
#include "engine/world/Node.h"
#include "engine/world/SceneRenderer.h"
#include "engine/world/SpriteBank.h"
#include "engine/world/WorldPointer.h"
#include "engine/world/text/GlyphCache.h"

namespace Varnok {
namespace fs = std::filesystem;

/// Everything a running game owns, in the order it is built; members are destroyed in reverse,
/// so the world and the interface go before the services they use.
struct Game::State {
    engine::Platform platform;
    GameOptions options;
    std::unique_ptr<engine::FolderLock> lock;
    engine::Clock clock;
    engine::Random random;
    engine::EventService events;
    engine::TweenManager tweens;
    engine::TaskRunner tasks;
    std::unique_ptr<engine::Settings> settings;
    std::unique_ptr<engine::SoundService> sound;
    engine::TextTable texts;
    engine::SpriteBank sprites;
    std::unique_ptr<engine::GlyphCache> glyphs;
    std::unique_ptr<engine::ui::LayoutLibrary> layouts;
    engine::ui::UiSystem ui{engine::ui::DefaultTheme()};
    engine::Camera camera;
    engine::SceneRenderer sceneRenderer;
    engine::WorldPointer worldPointer;
    engine::DrawList drawList;
    FrameStats frame;
    std::unique_ptr<engine::Node> world = std::make_unique<engine::Node>("World");
    std::unique_ptr<engine::Node> uiRoot = std::make_unique<engine::Node>("UI");
    std::unique_ptr<engine::Resources> resources;
    std::map<std::string, std::shared_ptr<const engine::SkeletonData>, std::less<>> skeletons;
    std::unique_ptr<engine::FormManager> forms;
    std::unique_ptr<engine::EntityManager> entities;
    std::unique_ptr<engine::SceneManager> scenes;
    std::unique_ptr<Showcase> showcase;
};

namespace {

engine::Language LanguageFor(const GameOptions& options, const engine::Settings& settings, const std::string& locale) {
    if (options.language == "zh") return engine::Language::ChineseSimplified;
    if (options.language == "en") return engine::Language::English;
    int stored = settings.GetInt("Setting.Language", 0);
    if (stored != 0) return engine::Language(stored);
    return locale == "zh-CN" ? engine::Language::ChineseSimplified : engine::Language::English;
}

void LoadAtlases(engine::SpriteBank& bank, const fs::path& artFolder, engine::Platform& platform) {
    if (!platform.renderer || !platform.images) return;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(artFolder, error)) {
        if (entry.path().extension() != ".atlas") continue;
        auto atlas = std::make_unique<engine::Atlas>();
        if (!atlas->Load(entry.path(), *platform.images, *platform.renderer))
            engine::Log::Error("Cannot load the atlas {}", entry.path().string());
        bank.Add(std::move(atlas));
    }
    if (error) engine::Log::Error("Cannot read the art folder {}: {}", artFolder.string(), error.message());
}

}  // namespace

Game::Game(engine::Platform platform, GameOptions options) : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.platform = std::move(platform);
    s.options = std::move(options);
    s.random = engine::Random(s.platform.seed);

    if (!fs::exists(s.platform.assetFolder / "version.txt")) {
        exitCode_ = 2;
        exitMessage_ =
            "The game's assets are not in " + s.platform.assetFolder.string() + "; build them with ./play or ./test";
        quit_ = true;
        return;
    }
    std::error_code folderError;
    fs::create_directories(s.platform.dataFolder, folderError);
    if (folderError || access(s.platform.dataFolder.c_str(), W_OK) != 0) {
        exitCode_ = 2;
        exitMessage_ = "Cannot write to the data folder " + s.platform.dataFolder.string() + ": " +
                       (folderError ? folderError.message() : std::string(std::strerror(errno)));
        quit_ = true;
        return;
    }
    s.lock = engine::FolderLock::TryAcquire(s.platform.dataFolder);
    if (!s.lock) {
        exitCode_ = 3;
        exitMessage_ = "Another game is already running on " + s.platform.dataFolder.string();
        quit_ = true;
        return;
    }
    engine::Log::OpenFile((s.platform.dataFolder / "logs").string());
    s.settings = std::make_unique<engine::Settings>(s.platform.dataFolder / "settings.json");

    const fs::path& assets = s.platform.assetFolder;
    s.sound = std::make_unique<engine::SoundService>(s.platform.audio, assets / "audio");
    s.sound->AddGroup("Music", 1);
    s.sound->AddGroup("SFX", 8);

    s.texts.ParseFolder(assets / "text");
    for (const auto& problem : s.texts.Check())
        engine::Log::Error("{}:{}: {}", problem.file, problem.line, problem.message);
    s.texts.SetLanguage(LanguageFor(s.options, *s.settings, s.platform.locale));

    LoadAtlases(s.sprites, assets / "art", s.platform);
    if (s.platform.renderer) s.glyphs = std::make_unique<engine::GlyphCache>(*s.platform.renderer);
    engine::ui::LayoutLookups lookups;
    lookups.sprite = [&s](std::string_view path) { return s.sprites.Find(path); };
    lookups.text = [&s](std::string_view key) { return s.texts.Text(std::string(key)); };
    s.layouts = std::make_unique<engine::ui::LayoutLibrary>(lookups);
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(assets / "layouts" / "templates", error))
        if (entry.path().extension() == ".xml") s.layouts->LoadTemplates(entry.path());

    s.resources = std::make_unique<engine::Resources>(engine::ResourceMode::Packaged, assets);
    engine::SceneLookups sceneLookups;
    sceneLookups.sprite = lookups.sprite;
    // Skeletons by file name, each read once.
    sceneLookups.skeleton = [&s](std::string_view name) -> std::shared_ptr<const engine::SkeletonData> {
        if (auto it = s.skeletons.find(name); it != s.skeletons.end()) return it->second;
        auto load = engine::SkeletonData::Load(s.platform.assetFolder / "skeletons" / (std::string(name) + ".xml"));
        if (!load.data) engine::Log::Error("{}", load.error);
        s.skeletons.emplace(std::string(name), load.data);
        return load.data;
    };
    s.forms = std::make_unique<engine::FormManager>(*s.resources, *s.layouts, *s.uiRoot);
    s.entities = std::make_unique<engine::EntityManager>(*s.resources, *s.world,
                                                         engine::EntityManager::PrefabBuilder(sceneLookups));
    s.scenes = std::make_unique<engine::SceneManager>(*s.resources, *s.world, sceneLookups);

    if (s.platform.renderer) s.ui.SetOutput(s.platform.renderer->OutputSize());
    s.showcase =
        std::make_unique<Showcase>(ShowcaseContext{*s.world, *s.uiRoot, s.ui, *s.layouts, s.sprites, s.texts,
                                                   *s.settings, *s.sound, s.tweens, s.camera, *s.scenes, assets});
}

Game::~Game() {
    if (!state_) return;
    State& s = *state_;
    // The game's own objects go first, while the services they may call are still there.
    s.showcase.reset();
    s.forms.reset();
    s.entities.reset();
    s.scenes.reset();
    s.tasks.StopAll();
    s.tweens.KillAll();
    s.world.reset();
    s.uiRoot.reset();
    s.events.Shutdown();
    if (s.glyphs) s.glyphs.reset();
    if (s.platform.renderer) s.sprites.Unload(*s.platform.renderer);
}

void Game::HandleInput(const engine::InputEvent& event) {
    State& s = *state_;
    using Kind = engine::InputEvent::Kind;
    switch (event.kind) {
        case Kind::Quit:
            quit_ = true;
            return;
        case Kind::Resize:
            if (s.platform.renderer) s.ui.SetOutput(s.platform.renderer->OutputSize());
            return;
        case Kind::Minimised:
            s.sound->SetSuspended(true);
            return;
        case Kind::Restored:
            s.sound->SetSuspended(false);
            return;
        default:
            break;
    }
    if (s.ui.HandleInput(event)) {
        s.worldPointer.Cancel(event.pointer);
        return;
    }
    if (event.kind != Kind::Pointer) return;
    engine::Vec2 world = s.camera.ScreenToWorld(event.position);
    if (event.phase == engine::PointerPhase::Down) s.worldPointer.Press(*s.world, world, event.pointer);
    if (event.phase == engine::PointerPhase::Up) s.worldPointer.Release(world, event.pointer);
    if (event.phase == engine::PointerPhase::Cancel) s.worldPointer.Cancel(event.pointer);
}

void Game::Update(double dt) {
    if (!state_ || quit_) return;
    State& s = *state_;
    int fixedSteps = s.clock.Advance(float(dt));
    float scaled = s.clock.DeltaTime();
    float unscaled = s.clock.UnscaledDeltaTime();
    s.events.Update();
    s.resources->Update();
    s.scenes->Update();
    s.forms->Update(scaled, unscaled);
    s.entities->Update(scaled, unscaled);
    s.tweens.Update(scaled, unscaled);
    s.tasks.Update(scaled);
    for (int i = 0; i < fixedSteps; ++i) {
        s.world->FixedUpdateTree(engine::Clock::kFixedStep);
        s.uiRoot->FixedUpdateTree(engine::Clock::kFixedStep);
    }
    s.world->UpdateTree(scaled);
    s.uiRoot->UpdateTree(unscaled);
    engine::Node::FlushDestroyed();
    s.sound->Update(unscaled);
}

void Game::Draw() {
    State& s = *state_;
    if (!s.platform.renderer || quit_) return;
    auto started = std::chrono::steady_clock::now();
    engine::Vec2 output = s.platform.renderer->OutputSize();
    s.camera.SetOutputSize(output);
    s.ui.SetOutput(output);
    s.drawList.Clear();
    s.sceneRenderer.Draw(*s.world, s.camera, s.drawList, s.glyphs.get());
    s.ui.Refresh();
    s.ui.Draw(s.drawList, s.glyphs.get());
    s.frame.drawListMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    s.frame.drawCalls = s.drawList.commands.size();
    s.platform.renderer->Render(s.drawList, engine::Color::Hex(0x4FCDE0));
    s.frame.textureBytes = s.platform.renderer->TextureBytes();
}

const engine::Platform& Game::GetPlatform() const {
    return state_->platform;
}
engine::ui::UiSystem& Game::Ui() {
    return state_->ui;
}
engine::Node& Game::World() {
    return *state_->world;
}
engine::Camera& Game::GetCamera() {
    return state_->camera;
}
const FrameStats& Game::LastFrame() const {
    return state_->frame;
}
const engine::DrawList& Game::LastDrawList() const {
    return state_->drawList;
}
double Game::GameSeconds() const {
    return state_->clock.Time();
}

}  // namespace Varnok
