/*
 * Builds a running game from a Platform, advances it frame by frame and takes it down again. The
 * constructor checks the folders and opens the save, makes the engine services held in State, then
 * calls StartServices, StartStage and StartProcedures in that order, since the later ones use what
 * the earlier ones made. After that, input comes in through HandleInput, Update moves the
 * services, the procedures and the two node trees on, and Draw or BuildFrame turns those trees
 * into one draw list. A start that fails returns early with quit_ set and much of State still
 * null, so Update, Draw and the destructor test before they use it. Many services hold raw
 * pointers or callbacks into State, or are reached through statics, so the destructor takes them
 * down in an explicit order instead of leaving it to the members.
 */
#include "app/Game.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>

#include "app/AdCardScreen.h"
#include "app/BuiltinData.h"
#include "app/DataModules.h"
#include "app/ProcedureLaunch.h"
#include "app/ProcedureLevel.h"
#include "app/ProcedureLoadingScene.h"
#include "app/ProcedurePreload.h"
#include "app/ProcedureUpdate.h"
#include "app/StageLevel.h"
#include "app/StartupScreens.h"
#include "config/FrameworkData.h"
#include "config/RowClass.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/Task.h"
#include "engine/anim/Tween.h"
#include "engine/core/Clock.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeName.h"
#include "engine/platform/CurlWeb.h"
#include "engine/services/Config.h"
#include "engine/services/DataTable.h"
#include "engine/services/EntityManager.h"
#include "engine/services/Events.h"
#include "engine/services/FormManager.h"
#include "engine/services/Fsm.h"
#include "engine/services/Localization.h"
#include "engine/services/ObjectPool.h"
#include "engine/services/Procedures.h"
#include "engine/services/Resources.h"
#include "engine/services/SaveStore.h"
#include "engine/services/SceneManager.h"
#include "engine/services/Settings.h"
#include "engine/services/Sound.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutFile.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/Camera.h"
#include "engine/world/DrawBatcher.h"
#include "engine/world/DrawList.h"
#include "engine/world/Node.h"
#include "engine/world/SceneRenderer.h"
#include "engine/world/SpriteBank.h"
#include "engine/world/WorldPointer.h"
#include "engine/world/text/GlyphCache.h"
#include "fishfarm/FishFarmLevel.h"
#include "framework/DataComponent.h"
#include "framework/FontLoadManage.h"
#include "framework/GameEntry.h"
#include "framework/RandomUtility.h"
#include "framework/SpriteLoadManage.h"
#include "framework/TimeUtility.h"
#include "framework/forms/GuiForm.h"
#include "framework/items/ItemComponent.h"
#include "guide/UIGuideHosts.h"
#include "player/DataPlayer.h"
#include "player/PlayerSave.h"
#include "scene/EntityDroppedCoins.h"
#include "scene/EntityShowService.h"
#include "scene/ScenePointer.h"
#include "scene/vehicles/VehicleServices.h"
#include "screenkit/ScreenServices.h"
#include "services/AdRevenueAnalytics.h"
#include "services/Analytics.h"
#include "services/Attribution.h"
#include "services/Journal.h"
#include "services/LocalAdProvider.h"
#include "services/RewardedAdService.h"
#include "services/ServiceKeys.h"
#include "services/SoundExtension.h"
#include "services/StoreReview.h"
#include "services/Tracking.h"
#include "shop/OfferLevel.h"
#include "shop/ShopOfferScreens.h"

namespace Varnok {
namespace fs = std::filesystem;

/// Everything a running game owns, in the order it is built; members are destroyed in reverse,
/// so the world and the interface go before the services they use.
struct Game::State {
    // Stands first and is therefore destroyed last: the renderer, image reader, audio and clock
    // that it carries are handed to many of the members below.
    engine::Platform platform;
    GameOptions options;
    // The save file; opening it also takes the data folder's lock.
    std::shared_ptr<engine::SaveStore> save;
    engine::Clock clock;
    engine::Random random;
    engine::EventService events;
    engine::TweenManager tweens;
    engine::TaskRunner tasks;
    std::unique_ptr<engine::Settings> settings;
    std::unique_ptr<engine::SoundService> sound;
    engine::TextTable texts;
    std::unique_ptr<engine::Dictionary> dictionary;
    engine::ConfigComponent config;
    engine::RowRegistry rows;
    std::unique_ptr<engine::Resources> resources;
    std::unique_ptr<engine::DataTables> tables;
    engine::FsmManager fsms;
    engine::ObjectPoolManager pools;
    BaseComponent base;
    std::unique_ptr<engine::IWeb> web;
    engine::SpriteBank sprites;  // the atlases that start-up does not load: title, scene, cats, fish, ponds
    std::unique_ptr<SpriteLoadManage> atlases;
    // Must stay above `ui`, whose initialiser reads it: members are initialised in the order of
    // their declaration, so moving it below would hand the interface a theme that is not yet
    // constructed.
    std::shared_ptr<engine::ui::UiTheme> theme = engine::ui::DefaultTheme();
    std::unique_ptr<FontLoadManage> fonts;
    std::unique_ptr<engine::GlyphCache> glyphs;
    std::unique_ptr<engine::ui::LayoutLibrary> layouts;
    engine::ui::UiSystem ui{theme};
    engine::Vec2 lastPointer;  // output pixels, for the widgets that follow the pointer
    engine::Camera camera;
    engine::SceneRenderer sceneRenderer;
    engine::WorldPointer worldPointer;
    engine::DrawList drawList;
    engine::DrawBatcher batcher;
    FrameStats frame;
    // The scene and the interface are separate trees: Update drives this one with scaled time and
    // `uiRoot` with unscaled time, and the frame draws this one first.
    std::unique_ptr<engine::Node> world = std::make_unique<engine::Node>("World");
    std::unique_ptr<engine::Node> uiRoot = std::make_unique<engine::Node>("UI");
    // The transparent comparator lets a string_view be looked up without making a string first. A
    // null value marks a skeleton whose load failed.
    std::map<std::string, std::shared_ptr<const engine::SkeletonData>, std::less<>> skeletons;
    std::unique_ptr<engine::FormManager> forms;
    std::unique_ptr<engine::EntityManager> entities;
    std::unique_ptr<engine::SceneManager> scenes;
    std::unique_ptr<EntityShowService> entityShows;
    ScenePointer scenePointer;
    std::unique_ptr<ResourceItemLoader> itemLoader;
    std::unique_ptr<ItemComponent> items;
    std::unique_ptr<BuiltinDataComponent> builtinData;
    std::unique_ptr<DataComponent> data;
    std::shared_ptr<ServiceJournal> journal;
    std::shared_ptr<LocalAdProvider> ads;
    std::unique_ptr<Tracking> tracking;
    std::unique_ptr<RewardedAdService> rewardedAds;
    std::unique_ptr<AdRevenueAnalytics> adRevenue;
    std::unique_ptr<AttributionService> attribution;
    std::unique_ptr<StoreReviewService> review;
    std::unique_ptr<engine::ProcedureManager> procedures;
    // Empty until the first ad card has been made in ShowAdCard; the card listener tests it so
    // that later cards use the same node.
    engine::Ref<engine::Node> adCard;

    void StartServices();
    void StartStage(const engine::ui::LayoutLookups& lookups);
    void StartProcedures(bool& quit);
    void ShowAdCard();
};

namespace {

// Takes the file name without its folder and extension, and compares it exactly, case included,
// with the names that SpriteLoadManage loads itself.
bool IsStartupAtlas(std::string_view name) {
    for (std::string_view atlas : SpriteLoadManage::kDefaultAtlases)
        if (atlas == name) return true;
    return false;
}

// The atlases that start-up does not wait for are indexed at once, so the start-up screens have
// their sprites from the first frame; each page is read when a frame first draws it.
void LoadOtherAtlases(engine::SpriteBank& bank, const fs::path& artFolder, engine::Platform& platform) {
    // A game without a renderer or an image reader leaves the bank empty, so it can run without a
    // window.
    if (!platform.renderer || !platform.images) return;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(artFolder, error)) {
        // For "art/Foo.atlas" the extension is ".atlas" and the stem "Foo"; the file is skipped if
        // "Foo" is a start-up atlas, because `atlases` serves that one and it would otherwise be
        // loaded twice.
        if (entry.path().extension() != ".atlas" || IsStartupAtlas(entry.path().stem().string())) continue;
        auto atlas = std::make_unique<engine::Atlas>();
        if (!atlas->Load(entry.path(), *platform.images, *platform.renderer))
            engine::Log::Error("Cannot load the atlas {0}", entry.path().string());
        bank.Add(std::move(atlas));
    }
    // A folder that cannot be opened sets the error and gives an iterator already at its end, so
    // the loop above runs zero times and the reason is logged here.
    if (error) engine::Log::Error("Cannot read the art folder {0}: {1}", artFolder.string(), error.message());
}

// A missing file gives an empty string instead of an error, so the caller cannot tell it from an
// empty file.
std::string ReadOptional(const fs::path& path) {
    std::error_code error;
    if (!fs::exists(path, error)) return {};
    return engine::Files::ReadText(path);
}

// The match is exact: "zh-CN" gives simplified Chinese, while "zh", "zh-TW" or an empty culture
// gives English.
engine::Language DeviceLanguage(const std::string& culture) {
    return culture == "zh-CN" ? engine::Language::ChineseSimplified : engine::Language::English;
}

}  // namespace

Game::Game(engine::Platform platform, GameOptions options) : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.platform = std::move(platform);
    s.options = std::move(options);
    s.random = engine::Random(s.platform.seed);

    // version.txt stands for the whole asset folder. It is looked for before anything is created,
    // so a wrong asset path leaves no data folder behind.
    if (!fs::exists(s.platform.assetFolder / "version.txt")) {
        exitCode_ = 2;
        exitMessage_ =
            "The game's assets are not in " + s.platform.assetFolder.string() + "; build them with ./play or ./test";
        quit_ = true;
        return;
    }
    std::error_code folderError;
    fs::create_directories(s.platform.dataFolder, folderError);
    // A folder that already exists is no error for create_directories, so write access is tested
    // separately. If creating it failed, access is not called, and the message takes its text from
    // folderError; errno is read just for the case where access failed.
    if (folderError || access(s.platform.dataFolder.c_str(), W_OK) != 0) {
        exitCode_ = 2;
        exitMessage_ = "Cannot write to the data folder " + s.platform.dataFolder.string() + ": " +
                       (folderError ? folderError.message() : std::string(std::strerror(errno)));
        quit_ = true;
        return;
    }
    s.save = std::make_shared<engine::SaveStore>(s.platform.dataFolder, PlayerSave::kFormatVersion);
    // Opened before the log file and the settings, so a second game that is refused the folder's
    // lock returns without opening either of them in the other game's folder. The store supplies
    // its own exit code and message.
    if (engine::SaveStore::OpenResult opened = s.save->Open(); opened.exitCode != 0) {
        exitCode_ = opened.exitCode;
        exitMessage_ = opened.message;
        quit_ = true;
        return;
    }
    engine::Log::OpenFile((s.platform.dataFolder / "logs").string());
    TimeUtility::SetClock(s.platform.clock);
    // The shared pointer has a deleter that does nothing, because the generator is a member of
    // State and must not be deleted through it. The static utility would keep this pointer after
    // the game has gone, so the destructor replaces it with null.
    RandomUtility::SetRandom(std::shared_ptr<engine::Random>(&s.random, [](engine::Random*) {}));
    s.settings = std::make_unique<engine::Settings>(s.platform.dataFolder / "settings.json");

    const fs::path& assets = s.platform.assetFolder;
    s.sound = std::make_unique<engine::SoundService>(s.platform.audio, assets / "audio");
    // Scene sounds keep full volume across the view (about 8 units to its corners) and fade out towards
    // their rows' maximum distances; one without a maximum distance is silent 40 units away.
    s.sound->SetAttenuation(10, 40);
    s.texts.ParseFolder(assets / "text");
    // Faults in the text files are logged with file and line, and the start goes on.
    for (const auto& problem : s.texts.Check())
        engine::Log::Error("{0}:{1}: {2}", problem.file, problem.line, problem.message);
    // The dictionary follows the device, whatever language the player picks.
    s.dictionary = std::make_unique<engine::Dictionary>(DeviceLanguage(s.platform.locale));

    s.resources = std::make_unique<engine::Resources>(engine::ResourceMode::Packaged, assets);
    RowClasses::RegisterAll(s.rows);
    s.tables = std::make_unique<engine::DataTables>(s.rows, *s.resources);
    s.web = std::make_unique<engine::CurlWeb>();

    LoadOtherAtlases(s.sprites, assets / "art", s.platform);
    s.atlases = std::make_unique<SpriteLoadManage>(
        *s.resources, std::make_shared<PageAtlasReader>(assets / "art", s.platform.images, s.platform.renderer));
    s.fonts = std::make_unique<FontLoadManage>(*s.resources, s.theme);
    // No renderer means no glyph cache. BuildFrame returns early in the same case, so the null
    // pointer does not reach the drawing code.
    if (s.platform.renderer) s.glyphs = std::make_unique<engine::GlyphCache>(*s.platform.renderer);
    engine::ui::LayoutLookups lookups;
    // Looks in the start-up atlases first and then in the bank, so a path found in both resolves
    // to the start-up one. The lambdas here capture State by reference; that holds because State
    // lives on the heap behind state_ and stays put until the Game is destroyed.
    lookups.sprite = [&s](std::string_view path) -> const engine::Sprite* {
        if (const engine::Sprite* sprite = s.atlases->Find(path)) return sprite;
        return s.sprites.Find(path);
    };
    lookups.text = [&s](std::string_view key) { return s.texts.Text(std::string(key)); };
    s.layouts = std::make_unique<engine::ui::LayoutLibrary>(lookups);
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(assets / "layouts" / "templates", error))
        if (entry.path().extension() == ".xml") s.layouts->LoadTemplates(entry.path());

    engine::SceneLookups sceneLookups;
    sceneLookups.sprite = lookups.sprite;
    // Skeletons by file name, each read once.
    sceneLookups.skeleton = [&s](std::string_view name) -> std::shared_ptr<const engine::SkeletonData> {
        if (auto it = s.skeletons.find(name); it != s.skeletons.end()) return it->second;
        auto load = engine::SkeletonData::Load(s.platform.assetFolder / "skeletons" / (std::string(name) + ".xml"));
        if (!load.data) engine::Log::Error("{0}", load.error);
        // A failed load is stored too, as null. The next request for the same name then ends at
        // the lookup above, so the error is logged once and the file is not read again on each
        // request.
        s.skeletons.emplace(std::string(name), load.data);
        return load.data;
    };
    // Must be set before StartStage, which passes this same function on to the vehicles.
    ScreenServices::Get().skeleton = sceneLookups.skeleton;
    s.forms = std::make_unique<engine::FormManager>(*s.resources, *s.layouts, *s.uiRoot);
    s.entities = std::make_unique<engine::EntityManager>(*s.resources, *s.world,
                                                         engine::EntityManager::PrefabBuilder(sceneLookups));
    s.scenes = std::make_unique<engine::SceneManager>(*s.resources, *s.world, sceneLookups);
    s.itemLoader = std::make_unique<ResourceItemLoader>(*s.resources);
    s.items = std::make_unique<ItemComponent>(
        *s.uiRoot, *s.itemLoader, s.pools, s.events,
        [&s](const std::string& name, std::string_view text) { return s.layouts->Build(text, name); });
    // Gives the interface its size before StartServices and StartStage make things that may lay
    // themselves out; Resize events and BuildFrame keep it current afterwards.
    if (s.platform.renderer) s.ui.SetOutput(s.platform.renderer->OutputSize());

    // StartStage uses the data modules, the rewarded ads and the screen services that
    // StartServices fills in. StartProcedures comes last because the first procedure may reach
    // what both of them set up.
    s.StartServices();
    s.StartStage(lookups);
    s.StartProcedures(quit_);
}

// Runs in dependency order: procedures, the built-in components, the screens' host, the custom
// components, the data modules, then the outside services. GameEntry receives raw pointers, so
// State keeps the ownership and the destructor must call GameEntry::Clear.
void Game::State::StartServices() {
    // The procedures are made here, so that the registry holds their machine like every other
    // service; they start last, once everything they reach is in place.
    procedures = std::make_unique<engine::ProcedureManager>([this] {
        // The list is filled by a lambda called on the spot because unique_ptr cannot be copied
        // out of an initialiser list, which rules out a braced vector.
        std::vector<std::unique_ptr<engine::ProcedureBase>> list;
        list.push_back(std::make_unique<ProcedureLaunch>());
        list.push_back(std::make_unique<ProcedureSplash>());
        list.push_back(std::make_unique<ProcedureInitResources>());
        list.push_back(std::make_unique<ProcedureCheckVersion>());
        list.push_back(std::make_unique<ProcedureUpdateVersion>());
        list.push_back(std::make_unique<ProcedureCheckResources>());
        list.push_back(std::make_unique<ProcedureUpdateResources>());
        list.push_back(std::make_unique<ProcedurePreload>(atlases.get(), fonts.get()));
        list.push_back(std::make_unique<ProcedureLoadingScene>());
        list.push_back(std::make_unique<ProcedureMenu>());
        list.push_back(std::make_unique<ProcedureLevel>());
        return list;
    }());
    GameServices services;
    services.base = &base;
    services.config = &config;
    services.dataTable = tables.get();
    // Downloads and web requests share one object; it is handed over a second time below as
    // webRequest.
    services.download = web.get();
    services.entity = entities.get();
    services.event = &events;
    services.fsm = &fsms;
    services.localization = dictionary.get();
    services.objectPool = &pools;
    services.procedure = procedures.get();
    services.resource = resources.get();
    services.scene = scenes.get();
    services.setting = settings.get();
    services.sound = sound.get();
    services.ui = forms.get();
    services.webRequest = web.get();
    GameEntry::InitBuiltinComponents(services);

    StartupScreenHost host;
    host.uiRoot = uiRoot.get();
    host.ui = &ui;
    host.layouts = layouts.get();
    host.layoutFolder = platform.assetFolder / "layouts";
    // Without a platform handler the address is written to the log, so a run with no desktop can
    // still show what would have been opened.
    host.openUrl = [this](const std::string& url) {
        if (platform.openUrl) {
            platform.openUrl(url);
        } else {
            engine::Log::Info("Open '{0}' in the system browser.", url);
        }
    };
    host.text = [this](const std::string& key) { return texts.Text(key); };
    ScreenServices& screens = ScreenServices::Get();
    screens.texts = &texts;
    screens.sprite = [this](std::string_view path) -> const engine::Sprite* {
        if (const engine::Sprite* sprite = atlases->Find(path)) return sprite;
        return sprites.Find(path);
    };
    // Copied while `host` is still whole: further down it is moved into the built-in data
    // component, after which its members must not be read.
    screens.openUrl = host.openUrl;
    screens.pointer = [this] { return lastPointer; };
    screens.layout = [this](std::string_view name) -> std::unique_ptr<engine::Node> {
        // An unknown template name gives null, so the caller has to test the result before using
        // the node.
        if (!layouts || !layouts->HasTemplate(name)) return nullptr;
        return layouts->Instantiate(name);
    };
    // The scene's coin labels write with the interface's main font.
    EntityDroppedCoins::SetFontSource([theme = theme]() -> std::shared_ptr<const engine::Font> {
        auto main = theme->fonts.find("main");
        return main != theme->fonts.end() ? main->second : nullptr;
    });
    screens.developerMode = options.developer;
    host.texts = &texts;
    host.culture = platform.locale;
    host.forcedLanguage = options.language;
    const fs::path configFolder = platform.assetFolder / "config";
    builtinData =
        std::make_unique<BuiltinDataComponent>(ReadOptional(configFolder / "BuildInfo.json"),
                                               ReadOptional(configFolder / "DefaultDictionary.json"), std::move(host));
    data = std::make_unique<DataComponent>();
    GameEntry::InitCustomComponents(builtinData.get(), items.get(), data.get());
    // Screens fade and wait on the frame's tasks and tweens, and show their list cells here.
    if (!GuiForm::Services().owners.items)
        GuiForm::SetServices({&tasks, &tweens, {&events, items.get(), nullptr}, &FormSounds::Instance()});
    FishFarmLevel::Install();
    OfferLevel::Install();
    // Creates the modules in their run order. The player module can be handed its save store and
    // timers just after this, and must have them before the preload procedure loads it.
    data->Start(DataModuleOrder());
    // The player record is read from the save when the preload loads the data modules.
    if (data->Has<DataPlayer>()) {
        DataPlayer& player = data->Get<DataPlayer>();
        // Shares ownership of the store with State, and SaveNow later asks the player for this
        // same store to flush it.
        player.SetSaveStore(save);
        // The order and workshop cool-downs end on the frame's timers while the game runs.
        player.SetOrderTimers(&tweens);
        player.SetWorkshopTimers(&tweens);
        player.openGuide = options.tutorial;
        player.offerScreens = &ShopOfferScreens::Instance();
    }
    // The guide is installed even without a player module and then receives null.
    GuideSystem::Install(data->Has<DataPlayer>() ? &data->Get<DataPlayer>() : nullptr);

    // Outside services: local stand-ins that write what the game asks of them to the journal.
    journal = std::make_shared<ServiceJournal>(platform.dataFolder / ServiceJournal::kFileName, platform.clock);
    ServiceKeys keys = ServiceKeys::Read(*settings);
    ads = std::make_shared<LocalAdProvider>();
    tracking = Tracking::Create(std::make_shared<LocalAnalytics>(journal), *settings);
    RewardedAdService::Runtime runtime;
    runtime.engineVersion = "Varnok";
    // Without a renderer the screen size keeps the defaults of Runtime.
    if (platform.renderer) {
        engine::Vec2 size = platform.renderer->OutputSize();
        runtime.screenWidth = int(size.x);
        runtime.screenHeight = int(size.y);
    }
    rewardedAds = RewardedAdService::Create(ads, tweens, events, keys, runtime);
    // Watches the same provider that the rewarded ads use, so the revenue it reports comes from
    // the ads the game really shows.
    adRevenue = AdRevenueAnalytics::Create(std::make_shared<LocalAdRevenueAnalytics>(journal), ads);
    attribution = AttributionService::Create(std::make_shared<LocalAttribution>(journal), keys.attributionKey);
    review = StoreReviewService::Create(std::make_shared<LocalStoreReview>(journal, tweens));
    // Starting is a second step, after the five services have been made, so none of them starts
    // while another is still missing.
    tracking->Start();
    rewardedAds->Start();
    adRevenue->Start();
    attribution->Start();
    // The card's screen is made when the first card shows, once its atlases have loaded.
    ads->SetCardListener([this](bool showing) {
        // The listener is called for showing and hiding alike. Just the first showing makes the
        // screen; if that failed, adCard is still empty and the next showing tries again.
        if (showing && !adCard) ShowAdCard();
    });
}

void Game::State::StartStage(const engine::ui::LayoutLookups& lookups) {
    // The entity table arrives with the data modules, after this: rows are looked up at each show.
    DataComponent* modules = data.get();
    entityShows = std::make_unique<EntityShowService>(
        *entities, events, [modules](std::int32_t entityId) -> std::optional<EntityRow> {
            // Gives no row while the module is absent. The lookup keeps a raw pointer to the data
            // component, so the destructor drops entityShows before it resets `data`.
            if (!modules || !modules->Has<DataEntity>()) return std::nullopt;
            return EntityShowService::RowsOf(modules->Get<DataEntity>())(entityId);
        });
    LevelServices services;
    services.events = &events;
    services.entities = entityShows.get();
    services.ui = forms.get();
    services.camera = &camera;
    services.tweens = &tweens;
    services.pointer = &scenePointer;
    // Null when there is no player module, as for the guide, so the stage's code has to allow for
    // that.
    services.player = data->Has<DataPlayer>() ? &data->Get<DataPlayer>() : nullptr;
    services.sprite = lookups.sprite;
    Vehicles::SetSkeletons(ScreenServices::Get().skeleton);
    services.keepTimersOf = rewardedAds.get();
    services.text = [this](const std::string& key) { return texts.Text(key); };
    services.font = [this](std::string_view key) -> std::shared_ptr<const engine::Font> {
        // An unknown key falls back to the first font of the theme, and a theme without fonts
        // gives null. With "main" as the only font, asking for "title" therefore returns "main".
        if (auto it = theme->fonts.find(key); it != theme->fonts.end()) return it->second;
        return theme->fonts.empty() ? nullptr : theme->fonts.begin()->second;
    };
    // The services are set before the stage level is registered, so the level finds them in place.
    // They hold raw pointers into State until the destructor sets an empty set.
    SetStageServices(services);
    RegisterStageLevel();
}

// Loading the layout can throw. The exception is caught here because this runs inside the ad
// provider's callback, and an ad without its card screen should not end the game.
void Game::State::ShowAdCard() {
    std::unique_ptr<engine::Node> root;
    try {
        root = layouts->Load(platform.assetFolder / "layouts" / "AdCard.xml");
    } catch (const std::exception& e) {
        engine::Log::Error("The ad card cannot be made: {0}", e.what());
        return;
    }
    // The tree takes ownership, so `root` is empty from here on and the code goes on with the
    // reference.
    engine::Node& node = uiRoot->AddChild(std::move(root));
    auto* canvas = node.Get<engine::ui::Canvas>();
    // Uses the canvas that the layout brings, or adds one if it has none. The interface has to
    // know the canvas for the card to be drawn and receive input.
    ui.AddCanvas(canvas ? *canvas : node.Add<engine::ui::Canvas>());
    node.Add<AdCardScreen>(ads);
    // Set last, once the card is complete, since a non-empty reference tells the listener that
    // nothing more has to be made.
    adCard = &node;
}

void Game::State::StartProcedures(bool& quit) {
    // The callback keeps a reference to the Game's own quit_. This holds because a Game can be
    // neither copied nor moved, so the address stays the same for its whole life.
    builtinData->SetQuit([&quit] { quit = true; });
    procedures->Start<ProcedureLaunch>();
}

Game::~Game() {
    if (!state_) return;
    State& s = *state_;
    // The procedures end first: leaving the level saves, which needs the data modules, the
    // entities and the event service still there.
    if (s.procedures) s.procedures->Shutdown();
    // The screens close while the data modules they read (badges, the record) are still there.
    if (s.forms) s.forms->Shutdown();
    // The stage services point at the forms, the entity shows and the rewarded ads, so they are
    // cleared before those objects go.
    SetStageServices({});
    if (s.data) s.data->Shutdown();
    // Released in the reverse of the order in which StartServices made them.
    s.review.reset();
    s.attribution.reset();
    s.adRevenue.reset();
    s.rewardedAds.reset();
    s.tracking.reset();
    // Open forms hide their list cells as they close, so the forms go before the cells' service.
    s.forms.reset();
    GuiForm::SetServices({});
    ScreenServices::Get() = {};
    s.items.reset();
    // The entities hide while the show service that their own loaders use still stands.
    if (s.entities) s.entities->Shutdown();
    s.entityShows.reset();
    s.entities.reset();
    // The lookups that the stage's entities were handed reach into this game, so none outlives it.
    Vehicles::SetSkeletons({});
    EntityDroppedCoins::SetFontSource({});
    s.scenes.reset();
    // Tasks and tweens are stopped before the trees go, so that no callback of theirs is left to
    // act on a node that has been destroyed.
    s.tasks.StopAll();
    s.tweens.KillAll();
    s.world.reset();
    s.uiRoot.reset();
    // Shut down after the trees, so a component that unsubscribes in its destructor still finds
    // the service working.
    s.events.Shutdown();
    s.procedures.reset();
    // The modules were shut down above, but their objects are kept until here because the entity
    // lookup, the stage and the guide were given pointers to them.
    s.data.reset();
    GameEntry::Clear();
    RandomUtility::SetRandom(nullptr);
    if (s.glyphs) s.glyphs.reset();
    // The textures belong to the renderer, so the sprites are unloaded while the platform still
    // holds it.
    if (s.platform.renderer) s.sprites.Unload(*s.platform.renderer);
}

void Game::HandleInput(const engine::InputEvent& event) {
    State& s = *state_;
    using Kind = engine::InputEvent::Kind;
    // Recorded for pointer events that the interface takes as well, because widgets that follow
    // the pointer read it through ScreenServices.
    if (event.kind == Kind::Pointer) s.lastPointer = event.position;
    switch (event.kind) {
        case Kind::Quit:
            quit_ = true;
            return;
        case Kind::Resize:
            if (s.platform.renderer) s.ui.SetOutput(s.platform.renderer->OutputSize());
            return;
        case Kind::Minimised:
            // Losing the window silences the game and tells the attribution service of the pause;
            // Restored undoes both. Update itself goes on running if it is called.
            s.sound->SetSuspended(true);
            if (s.attribution) s.attribution->OnApplicationPause(true);
            return;
        case Kind::Restored:
            s.sound->SetSuspended(false);
            if (s.attribution) s.attribution->OnApplicationPause(false);
            return;
        default:
            break;
    }
    // The interface sees the event first, even while an ad card is up, because the card is itself
    // a canvas of the interface.
    bool overUi = s.ui.HandleInput(event);
    // The scene polls the pointer once a frame and ignores presses that began over the interface.
    if (!(s.ads && s.ads->BlocksInput())) s.scenePointer.Feed(event, overUi);
    if (overUi) {
        // Drops a press that began in the world and has moved onto the interface. If pointer 0
        // goes down on a scene node and comes up over a button, the press is cancelled here and
        // the node gets no release, so it is not clicked.
        s.worldPointer.Cancel(event.pointer);
        return;
    }
    // While the ad card shows, it takes every touch.
    if (s.ads && s.ads->BlocksInput()) return;
    if (event.kind != Kind::Pointer) return;
    // Scene nodes are hit in world units, so the position goes through the camera as it stands
    // now. Down looks for the node under the pointer, Up ends that press, and other phases such as
    // a move are left to scenePointer.
    engine::Vec2 world = s.camera.ScreenToWorld(event.position);
    if (event.phase == engine::PointerPhase::Down) s.worldPointer.Press(*s.world, world, event.pointer);
    if (event.phase == engine::PointerPhase::Up) s.worldPointer.Release(world, event.pointer);
    if (event.phase == engine::PointerPhase::Cancel) s.worldPointer.Cancel(event.pointer);
}

void Game::Update(double dt) {
    if (!state_ || quit_) return;
    State& s = *state_;
    // The clock turns the real time into a scaled and an unscaled step and says how many fixed
    // steps are due. That number may be zero, so code run by the fixed update cannot count on one
    // call per frame.
    int fixedSteps = s.clock.Advance(float(dt));
    float scaled = s.clock.DeltaTime();
    float unscaled = s.clock.UnscaledDeltaTime();
    // Web answers, events and finished resources are handled before the forms, entities and
    // procedures, which can then react to them in the same frame.
    s.web->Update();
    s.events.Update();
    s.resources->Update();
    s.scenes->Update();
    s.forms->Update(scaled, unscaled);
    s.entities->Update(scaled, unscaled);
    s.items->Update(scaled, unscaled);
    s.procedures->Update(scaled, unscaled);
    s.fsms.Update(scaled, unscaled);
    s.ads->Update(unscaled);
    s.tweens.Update(scaled, unscaled);
    s.tasks.Update(scaled);
    // Fixed steps catch up before the normal update: with two due, both trees get two fixed
    // updates of kFixedStep and then one normal update with the whole frame's time.
    for (int i = 0; i < fixedSteps; ++i) {
        s.world->FixedUpdateTree(engine::Clock::kFixedStep);
        s.uiRoot->FixedUpdateTree(engine::Clock::kFixedStep);
    }
    s.world->UpdateTree(scaled);
    // The interface runs on real time. With the game's time scaled to zero the world gets a step
    // of 0 while menus go on moving.
    s.uiRoot->UpdateTree(unscaled);
    // Nodes marked for destruction are freed here, after both trees have been walked, so that none
    // disappears in the middle of a walk.
    engine::Node::FlushDestroyed();
    // Closes the pointer's frame after the world has polled it; earlier, the updates above would
    // miss what HandleInput fed in since the last frame.
    s.scenePointer.EndFrame(unscaled);
    s.sound->SetListener(s.camera.position);  // the view hears
    s.sound->Update(unscaled);
}

void Game::Draw() {
    State& s = *state_;
    if (!s.platform.renderer || quit_) return;
    BuildFrame();
    s.platform.renderer->Render(s.drawList, engine::Color::Hex(0x4FCDE0));
    // Read after Render because an atlas page is loaded when it is first drawn, so this frame's
    // new pages are counted.
    s.frame.textureBytes = s.platform.renderer->TextureBytes();
}

// Can be called without Draw, so it repeats the test for a renderer and for quitting. The list is
// cleared and refilled on each call, which means that what LastDrawList returned changes with the
// next frame.
void Game::BuildFrame() {
    State& s = *state_;
    if (!s.platform.renderer || quit_) return;
    auto started = std::chrono::steady_clock::now();
    engine::Vec2 output = s.platform.renderer->OutputSize();
    s.camera.SetOutputSize(output);
    s.ui.SetOutput(output);
    s.drawList.Clear();
    s.sceneRenderer.Draw(*s.world, s.camera, s.drawList, s.glyphs.get());
    s.ui.Refresh();
    // Drawn after the scene into the same list, which puts the interface on top.
    s.ui.Draw(s.drawList, s.glyphs.get());
    s.batcher.Merge(s.drawList);
    s.frame.drawListMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    // Counted after the merge: if 300 commands are merged into 40, this says 40. The time above
    // includes the merge but not the rendering.
    s.frame.drawCalls = s.drawList.commands.size();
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

void Game::SaveNow() {
    // state_ is tested first because InLevel dereferences it.
    if (!state_ || !InLevel()) return;
    DataComponent* data = state_->data.get();
    if (!data || !data->Has<DataPlayer>()) return;
    // As leaving the stage saves: the moment the stage stopped is stamped first, for the time away.
    DataPlayer& player = data->Get<DataPlayer>();
    player.OnlineUpdate();
    player.SaveData();
    // SaveData alone does not promise that the record has reached the disk; the flush waits for
    // it. A player without a store skips this step.
    if (engine::SaveStore* store = player.GetSaveStore()) store->Flush();
}

bool Game::InLevel() const {
    const auto& procedures = state_->procedures;
    // The cast gives null both for a different procedure and for no current procedure, so either
    // case answers false, as does a start that failed before the procedures were made.
    return procedures && dynamic_cast<ProcedureLevel*>(procedures->CurrentProcedure()) != nullptr;
}

bool Game::StartupScreenShown() const {
    if (!state_->uiRoot) return false;
    for (const auto& child : state_->uiRoot->Children()) {
        // Looks at the direct children of the interface root. A screen that is being destroyed can
        // still be in the tree until the next flush, and one that is hidden covers nothing, so
        // both are passed over.
        if (child->Destroying() || !child->ActiveInHierarchy()) continue;
        if (child->Get<UIUpdateResourceForm>() || child->Get<UIAgreementForm>()) return true;
    }
    return false;
}

std::string Game::CurrentProcedure() const {
    const auto& procedures = state_->procedures;
    engine::ProcedureBase* current = procedures ? procedures->CurrentProcedure() : nullptr;
    // Typeid on the dereferenced pointer gives the procedure's actual class, not ProcedureBase.
    // With no procedure running the answer is "none".
    return current ? engine::TypeName(typeid(*current)) : std::string("none");
}

}  // namespace Varnok
