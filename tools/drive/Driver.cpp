/*
 * Plays a script of commands against a headless game in simulated time and stops at the first
 * failure. Run starts the game and hands the commands one by one to Execute, which finds widgets
 * or scene objects, sends pointer events, opens forms or reads the player record. Results gather
 * in output_, while a failure travels as an exception that Run turns into failure_ with the script
 * line in front. Frame steps the game by a fixed 1/60 s and keeps the counters, so waits are
 * measured in game time and not by the speed of the machine. The clock and the data folder belong
 * to the Driver, which is how they outlive a Stop and a new Start.
 */
#include "Driver.h"

#include <fmt/format.h>
#include <unistd.h>
#include <csignal>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <stdexcept>

#include "Autoplay.h"
#include "Monkey.h"
#include "Moves.h"
#include "RecordChecks.h"
#include "TutorialFollower.h"
#include "config/ProductionData.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/platform/NullAudioDevice.h"
#include "engine/platform/SdlImageDecoder.h"
#include "engine/platform/SdlRenderer.h"
#include "engine/services/EntityManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/BoxCollider.h"
#include "engine/world/Camera.h"
#include "engine/world/DrawList.h"
#include "engine/world/Node.h"
#include "framework/DataComponent.h"
#include "framework/GameEntry.h"
#include "framework/forms/FormArguments.h"
#include "framework/forms/UIExtension.h"
#include "player/DataPlayer.h"
#include "player/PlayerQuery.h"
#include "scene/CameraControl.h"
#include "scene/LevelControl.h"
#include "screenkit/FormSamples.h"
#include "screens/UIBuildSections.h"
#include "screens/UIMainForm.h"

namespace drive {
namespace fs = std::filesystem;

namespace {

constexpr double kFrame = 1.0 / 60.0;
// 2026-06-01 09:00 UTC: a fixed start, so that the same script gives the same game.
constexpr std::int64_t kStartUnixMs = 1780304400000;

// The running game's player module; a game that has none cannot answer record commands.
Varnok::DataPlayer& PlayerModule() {
    // Throws instead of returning null, so callers can use the reference at once; Run reports the
    // message as the failure of the command.
    auto* data = Varnok::GameEntry::Data();
    if (!data || !data->Has<Varnok::DataPlayer>())
        throw std::runtime_error("the running game has no player record (its data modules are not loaded)");
    return data->Get<Varnok::DataPlayer>();
}

// A path with a leading "/" names a record value; so does a bare name that the record has.
bool NamesRecordValue(const std::string& path) {
    // The slash decides before the data modules are looked at, so "/x" counts as a record path
    // even when no record is loaded, and the command then fails in PlayerModule with a clear
    // reason. A bare name without a loaded record yields false and is taken for a widget.
    if (!path.empty() && path.front() == '/') return true;
    auto* data = Varnok::GameEntry::Data();
    return data && data->Has<Varnok::DataPlayer>() &&
           Varnok::PlayerQuery::Get(data->Get<Varnok::DataPlayer>().userData(), path).has_value();
}

// A steady clock has no fixed starting point, so one value means nothing alone; callers use the
// difference of two.
double WallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Compares as numbers when both texts are numbers from start to end, otherwise as plain text. "10"
// == "10.0" holds, since both parse whole. "5m" == "5" fails, since strtod stops at the "m" and
// the texts differ. An ordering such as "5m" < "6" throws, so that text is not ordered by its
// letters.
bool Compare(const std::string& actual, const std::string& op, const std::string& expected) {
    char* endA = nullptr;
    char* endE = nullptr;
    double a = std::strtod(actual.c_str(), &endA), e = std::strtod(expected.c_str(), &endE);
    // strtod leaves the end pointer at the terminator for an empty text too, so without the empty
    // checks an empty text would count as the number 0.
    bool numbers = !actual.empty() && !expected.empty() && *endA == '\0' && *endE == '\0';
    if (op == "==") return numbers ? a == e : actual == expected;
    if (op == "!=") return numbers ? a != e : actual != expected;
    if (!numbers)
        throw std::runtime_error("'" + op + "' compares numbers, not '" + actual + "' and '" + expected + "'");
    if (op == "<") return a < e;
    if (op == "<=") return a <= e;
    if (op == ">") return a > e;
    if (op == ">=") return a >= e;
    throw std::runtime_error("unknown comparison '" + op + "'");
}

}  // namespace

// Time moves here when the Driver writes nowMs, not by itself. The Driver and the game share one
// object through platform.clock, so a change is seen by the running game and carries over to the
// next one that Start builds.
class SimulatedClock : public engine::IClock {
public:
    std::int64_t NowUnixMs() const override { return nowMs; }
    std::int32_t UtcOffsetSeconds() const override { return offsetSeconds; }
    std::int64_t nowMs = kStartUnixMs;
    std::int32_t offsetSeconds = 0;
};

// Prepares the folder but does not start the game; Run or Start does that. Without a given folder
// it makes one with a random name under the temp directory and notes that it owns it, which lets
// the destructor delete it.
Driver::Driver(DriverOptions options) : options_(std::move(options)), clock_(std::make_shared<SimulatedClock>()) {
    if (options_.dataDir.empty()) {
        std::random_device random;
        options_.dataDir = fs::temp_directory_path() / ("varnok-drive-" + std::to_string(random()));
        ownsDataDir_ = true;
    }
    // A folder that cannot be made or written is the game's to report, with the others.
    std::error_code ignored;
    fs::create_directories(options_.dataDir, ignored);
    // The save is copied once, here and not in Start, so a restart by Away goes on from what lies
    // in the data folder rather than from the given save. A save.json already in that folder is
    // overwritten.
    if (!options_.save.empty())
        fs::copy_file(options_.save, options_.dataDir / "save.json", fs::copy_options::overwrite_existing, ignored);
}

// The game goes first, so that it is no longer alive when its folder is deleted. A folder given by
// the caller stays; the error code keeps a failed deletion from throwing out of the destructor.
Driver::~Driver() {
    Stop();
    if (ownsDataDir_) {
        std::error_code ignored;
        fs::remove_all(options_.dataDir, ignored);
    }
}

// Builds a whole new platform and game around the kept clock and data folder, so it serves both
// the first start and the return from Away. A failure throws, with the reason from the renderer or
// from the game's own exit message.
void Driver::Start() {
    std::string error;
    engine::Platform platform;
    platform.clock = clock_;
    platform.renderer = engine::SdlRenderer::Headless(options_.width, options_.height, error);
    if (!platform.renderer) throw std::runtime_error("cannot draw: " + error);
    platform.audio = std::make_shared<engine::NullAudioDevice>();
    platform.images = std::make_shared<engine::SdlImageDecoder>();
    // Every language but "zh" gets the en-US locale, while the game options below receive the
    // language just as it was given.
    platform.locale = options_.language == "zh" ? "zh-CN" : "en-US";
    platform.seed = options_.seed;
    platform.dataFolder = options_.dataDir;
    platform.assetFolder = options_.assetFolder;
    Varnok::GameOptions gameOptions;
    gameOptions.language = options_.language;
    gameOptions.tutorial = options_.tutorial;
    gameOptions.developer = options_.developer;
    game_ = std::make_unique<Varnok::Game>(platform, gameOptions);
    if (game_->ExitCode() != 0) throw std::runtime_error(game_->ExitMessage());
    // With fromLaunch the script begins at the game's launch and has to handle the start-up
    // screens itself.
    if (!options_.fromLaunch) ReachStage();
}

void Driver::ReachStage() {
    // As a player would: agree when the consent screen asks, then wait for the stage scene.
    constexpr double kLimitSeconds = 60;
    // The wait counts game time in frames, so a slow machine does not run into the limit sooner.
    for (double waited = 0; !game_->InLevel(); waited += kFrame) {
        if (game_->QuitRequested()) throw std::runtime_error("the game quit before its stage was up");
        if (waited >= kLimitSeconds)
            throw std::runtime_error("the stage was not up within 60 s; start-up stays in " +
                                     game_->CurrentProcedure());
        game_->BuildFrame();
        if (engine::Node* yes = FindNode("btnYes"); yes && yes->ActiveInHierarchy()) {
            // A button without a tap point is left alone, and the next pass tries again. The press
            // spans one frame, so that the game updates between Down and Up.
            if (auto point = game_->Ui().TapPoint(*yes)) {
                Pointer(engine::PointerPhase::Down, *point);
                Frame();
                Pointer(engine::PointerPhase::Up, *point);
            }
        }
        Frame();
    }
    // The loading screen closes 1.5 s after start-up hands over to the stage, and takes the taps
    // until it goes. A fixed wait, so that every script begins at the same moment of the stage.
    Frames(1.6);
    if (game_->StartupScreenShown()) throw std::runtime_error("the loading screen stays over the stage");
}

void Driver::Stop() {
    game_.reset();
}

// The game is gone while the clock jumps, so it meets the lost time at its next start and not as a
// leap in the middle of play. An hour, 3600, adds 3,600,000 ms. Nodes and record pointers taken
// before the call belong to the old game and must not be used after it.
void Driver::Away(double seconds) {
    Stop();
    clock_->nowMs += std::llround(seconds * 1000);
    Start();
}

// The timing covers Update alone, so drawing does not count in the update figures. Two counters of
// game time run side by side because they restart at different moments: gameSeconds_ with each
// stats command, handSeconds_ with each autoplay, tutorial or monkey run.
void Driver::Frame() {
    auto started = std::chrono::steady_clock::now();
    game_->Update(kFrame);
    updateMs_.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
    clock_->nowMs += 1000 / 60;
    gameSeconds_ += kFrame;
    handSeconds_ += kFrame;
    ++statsFrames_;
}

// Rounds to the nearest whole frame: 1.6 s is 96 frames, 0.1 s is 6, and 0.005 s, a third of a
// frame, plays none. Zero or a negative time plays none either.
void Driver::Frames(double seconds) {
    for (long n = std::lround(seconds / kFrame); n > 0; --n) Frame();
}

// Returns false at the first exception, with the reason in failure_. keepGoing tolerates errors
// that the game logs, not a command that throws: that one ends the script either way.
bool Driver::Run(const std::vector<Command>& script) {
    // A minute of frame times up front, so that the driver's own bookkeeping does not show
    // in the game's allocations.
    updateMs_.reserve(60 * 60);
    // The baselines are taken before Start, so the first stats command includes what start-up
    // cost.
    statsWallStart_ = WallSeconds();
    statsErrors_ = engine::Log::ErrorCount();
    statsAllocations_ = AllocationCount();
    // Stays null until the first command, which is how the catch below tells a failed start from a
    // failed line.
    const Command* current = nullptr;
    try {
        Start();
        std::uint64_t startErrors = engine::Log::ErrorCount() - statsErrors_;
        if (startErrors && !options_.keepGoing)
            throw std::runtime_error("the game logged " + std::to_string(startErrors) + " error(s) while starting");
        for (const Command& command : script) {
            current = &command;
            // Counting around each command ties a logged error to the line that caused it.
            std::uint64_t errorsBefore = engine::Log::ErrorCount();
            Execute(command);
            std::uint64_t logged = engine::Log::ErrorCount() - errorsBefore;
            if (logged > 0 && !options_.keepGoing)
                Fail(command, "the game logged " + std::to_string(logged) + " error(s)");
        }
        std::uint64_t logged = engine::Log::ErrorCount() - statsErrors_;
        if (logged > 0 && options_.keepGoing)
            throw std::runtime_error("the game logged " + std::to_string(logged) + " error(s) in the run");
    } catch (const std::exception& e) {
        failure_ = current ? "line " + std::to_string(current->line) + ": " + current->text + ": " + e.what()
                           : std::string("start: ") + e.what();
        return false;
    }
    return true;
}

// The command is not needed here, because the exception lands in the catch of Run, which puts the
// line number and text in front of the reason.
void Driver::Fail(const Command&, const std::string& reason) {
    throw std::runtime_error(reason);
}

// Returns null when nothing matches. The first match in the order of VisibleWidgets wins, and a
// widget hides a scene object of the same name.
engine::Node* Driver::FindNode(const std::string& name) {
    // A widget first, then a scene object; a name with '/' is a path from a screen's root.
    for (const auto& widget : game_->Ui().VisibleWidgets()) {
        if (widget.node->Name() == name) return widget.node;
        std::string path = widget.node->Path();
        // Matches the end of a path, and only at a slash: "Panel/btnOk" finds "Form/Panel/btnOk"
        // but not "Form/MyPanel/btnOk". The size check comes first, since the subtraction would
        // wrap around for a name longer than the path.
        if (path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0 &&
            (path.size() == name.size() || path[path.size() - name.size() - 1] == '/'))
            return widget.node;
    }
    if (name.find('/') != std::string::npos) return game_->World().Find(name);
    if (game_->World().Name() == name) return &game_->World();
    return game_->World().FindDeep(name);
}

// Turns the arguments from index `first` on into a point in output pixels. A name is tried as a
// widget, then as a scene object with a collider, then as a stage object as Look names it. The
// messages at the end tell a name that does not exist from one that cannot be reached.
engine::Vec2 Driver::TapPointOf(const Command& command, std::size_t first) {
    // Drawn first so that the positions asked for below belong to the present frame.
    game_->Draw();
    if (command.args.size() >= first + 2) {
        return CanvasToOutput({float(NumberArg(command, first)), float(NumberArg(command, first + 1))});
    }
    const std::string& name = command.args.at(first);
    engine::Node* node = FindNode(name);
    if (node) {
        if (auto point = game_->Ui().TapPoint(*node)) return *point;
        if (auto* collider = node->Get<engine::BoxCollider>(); collider && node->IsDescendantOf(game_->World())) {
            engine::Vec3 world = node->WorldPosition();
            engine::Vec2 screen = game_->GetCamera().WorldToScreen(world.xy());
            // A press here would land on the widget in front and not on the object, so the command
            // fails instead of tapping something else.
            if (game_->Ui().Raycast(screen)) throw std::runtime_error("'" + name + "' is covered by the interface");
            return screen;
        }
    }
    // A pond, or a stage object named after its asset, as a look at the screen names them.
    if (auto point = ObjectPoint(name)) return *point;
    if (!node) throw std::runtime_error("no visible widget or scene object named '" + name + "'");
    throw std::runtime_error("'" + name + "' is hidden or covered");
}

// There are two ways to fail. A name that no object bears gives nullopt, so the caller can give
// its own reason; a name whose objects are all out of view throws, since that is already the full
// answer.
std::optional<engine::Vec2> Driver::ObjectPoint(const std::string& name) {
    // The stage's objects by the names a look at the screen gives them, the ponds among them
    // (which take the stage's own tap and have no collider): the first of that name in view.
    const Screen screen = Look();
    bool named = false;
    for (const SeenObject& object : screen.objects) {
        if (object.name != name) continue;
        if (object.inView) return CanvasToOutput(object.canvas);
        named = true;
    }
    if (named) throw std::runtime_error("no '" + name + "' is in view clear of the interface");
    return std::nullopt;
}

// Only delivers the event and lets no time pass. A caller that wants the game to see a press
// before its release plays a frame in between.
void Driver::Pointer(engine::PointerPhase phase, engine::Vec2 point) {
    engine::InputEvent event;
    event.kind = engine::InputEvent::Kind::Pointer;
    event.phase = phase;
    event.position = point;
    game_->HandleInput(event);
}

// Takes the first text that GetInChildren finds, so a widget holding several texts should be named
// down to the one meant.
std::string Driver::TextOf(const std::string& name) {
    game_->Draw();
    engine::Node* node = FindNode(name);
    if (!node) throw std::runtime_error("no visible widget named '" + name + "'");
    std::vector<engine::ui::Text*> texts;
    node->GetInChildren(texts);
    if (texts.empty()) throw std::runtime_error("'" + name + "' shows no text");
    return texts.front()->GetText();
}

// Each branch builds the argument its form expects, with a default when the script gives no second
// value. For the other forms `argument` stays null and the form opens without one.
void Driver::OpenForm(const Command& c) {
    engine::FormManager* ui = Varnok::GameEntry::UI();
    if (!ui) throw std::runtime_error("the game has no screens yet");
    const int form = int(NumberArg(c, 0));
    Varnok::UIFormArgument* argument = nullptr;
    if (form == int(Varnok::EnumUIForm::UICarInfoForm)) {
        // The panel scrolls only to a vehicle its tab lists; another would be a fault of the script
        // that the game logs as its own.
        const int vehicle = c.args.size() > 1 ? int(NumberArg(c, 1)) : -1;
        // A vehicle of -1 stands for none given and skips the check against the list.
        const auto& listed = Varnok::UIItemToggleControl::kVehicleSections;
        if (vehicle != -1 && std::find(listed.begin(), listed.end(), vehicle) == listed.end())
            throw std::runtime_error("the build panel lists vehicles " + std::to_string(listed.front()) + " to " +
                                     std::to_string(listed.back()) + ", not " + std::to_string(vehicle));
        argument = Varnok::UIBuildParam::Create(nullptr, vehicle);
    } else if (form == int(Varnok::EnumUIForm::UIMachineForm)) {
        auto* data = Varnok::GameEntry::Data();
        const auto* machines = data && data->Has<Varnok::DataMachine>() ? &data->Get<Varnok::DataMachine>() : nullptr;
        const int machineId = c.args.size() > 1 ? int(NumberArg(c, 1)) : 101;
        const auto* machine = machines ? machines->GetMachineData(machineId) : nullptr;
        if (!machine) throw std::runtime_error("no machine " + std::to_string(machineId));
        // The game opens the panel only from a machine's site, and the stage shows a site only once
        // the machine's stage and prerequisite are reached; the panel itself builds what it shows.
        // A machine without a site would be built past its prerequisite.
        auto* main = dynamic_cast<Varnok::UIMainForm*>(Varnok::UIExtension::GetUIForm(*ui, 101));
        // Null when the main form is not up or has no stage; the check below then reports it.
        Varnok::LevelControl* level = main ? main->Level() : nullptr;
        if (!level) throw std::runtime_error("no stage is up for the machine panel");
        if (!level->dicMachinePointEntities.contains(machineId)) {
            // Names what is missing. A list of {102, 5} gives "machine 102 at Lv.5"; a list
            // shorter than two, or one starting with -2, leaves the stage as the reason.
            const std::vector<int>& need = machine->Row().NeedMachine;
            std::string why = "stage " + std::to_string(machine->Row().NeedStage);
            if (need.size() > 1 && need[0] != -2)
                why = "machine " + std::to_string(need[0]) + " at Lv." + std::to_string(need[1]);
            throw std::runtime_error("machine " + std::to_string(machineId) +
                                     " has no site on the stage yet (it needs " + why + ")");
        }
        // The panel receives the data module's own machine entry and not a copy; the cast removes
        // the const that comes from the read-only access above.
        argument = Varnok::UIMachineFormParm::Create(const_cast<Varnok::MachineData*>(machine), nullptr);
    } else if (form == int(Varnok::EnumUIForm::UIFishFarmForm)) {
        argument = Varnok::UIFishFarmParam::Create(c.args.size() > 1 ? int(NumberArg(c, 1)) : 1);
    } else if (form == int(Varnok::EnumUIForm::UIFishSelectForm)) {
        argument = Varnok::UIFishSelectParam::Create(c.args.size() > 1 ? int(NumberArg(c, 1)) : 1);
    } else if (form == int(Varnok::EnumUIForm::UIFishDetailForm)) {
        argument = Varnok::UIFishDetailParam::Create(c.args.size() > 1 ? int(NumberArg(c, 1)) : 1);
    } else if (form == int(Varnok::EnumUIForm::UIManagerInfoForm)) {
        // As its card in the managers' list opens it.
        argument = Varnok::UIManagerInfoFormParm::Create(c.args.size() > 1 ? int(NumberArg(c, 1)) : 1,
                                                         std::string("UIManagerCardItem"));
    }
    // The any holds a UIFormArgument pointer whatever the branch created, so a reader must ask for
    // that base pointer type and cast down from there.
    auto opened = argument ? Varnok::UIExtension::OpenUIForm(*ui, form, std::any(argument))
                           : Varnok::UIExtension::OpenUIForm(*ui, form);
    if (!opened) throw std::runtime_error("form " + std::to_string(form) + " did not open");
}

// Runs one command by name. Answers are appended to output_; a failed check or an unknown name
// throws, which ends the script in Run.
void Driver::Execute(const Command& c) {
    const std::string& name = c.name;
    if (name == "wait") {
        Frames(NumberArg(c, 0));
    } else if (name == "until") {
        double limit = c.args.size() > 1 ? NumberArg(c, 1) : 30;
        // Looks before it plays a frame, so a widget already showing costs no game time, and a
        // limit of 0 still gives one drawn look. If the drawn look does not confirm the sighting,
        // the wait goes on.
        for (double waited = 0;; waited += kFrame) {
            // Drawing a frame costs many times the game's update, and the look at the widgets
            // brings their layout up to date by itself; so the frame is drawn only to confirm a
            // sighting, and once more when the wait runs out.
            const bool last = waited >= limit;
            engine::Node* node = FindNode(c.args[0]);
            if ((node && node->ActiveInHierarchy()) || last) {
                game_->Draw();
                node = FindNode(c.args[0]);
                if (node && node->ActiveInHierarchy()) break;
            }
            if (last)
                throw std::runtime_error("'" + c.args[0] + "' did not show within " + std::to_string(limit) + " s");
            Frame();
        }
    } else if (name == "absent") {
        game_->Draw();
        engine::Node* node = FindNode(c.args.at(0));
        // Passes both when nothing bears the name and when the node found is inactive.
        if (node && node->ActiveInHierarchy()) throw std::runtime_error("'" + c.args[0] + "' is visible");
    } else if (name == "tap") {
        TapOutput(TapPointOf(c, 0));
    } else if (name == "where") {
        // Where `tap` would press, in output pixels with y down: a window of the same size takes a
        // mouse click there.
        const std::optional<engine::Vec2> object = ObjectPoint(c.args[0]);
        const engine::Vec2 point = object ? *object : TapPointOf(c, 0);
        output_.push_back(nlohmann::json{{"x", std::lround(point.x)}, {"y", std::lround(point.y)}}.dump());
    } else if (name == "hold") {
        engine::Vec2 point = TapPointOf(c, 0);
        Pointer(engine::PointerPhase::Down, point);
        Frames(NumberArg(c, 1));
        Pointer(engine::PointerPhase::Up, point);
        Frame();
    } else if (name == "drag") {
        // TapPointOf reads one point, so the four coordinates are split into two commands. Both
        // ends are worked out before the drag begins.
        Command from{c.line, c.name, {c.args[0], c.args[1]}, c.text},
            to{c.line, c.name, {c.args[2], c.args[3]}, c.text};
        DragOutput(TapPointOf(from, 0), TapPointOf(to, 0));
    } else if (name == "wheel") {
        Wheel(float(NumberArg(c, 0)));
    } else if (name == "camera") {
        MoveCamera(c);
    } else if (name == "away") {
        Away(NumberArg(c, 0));
    } else if (name == "clock") {
        // Unlike away, this moves the clock under the running game. The first value is added to
        // the present time, while the second replaces the offset from UTC: 5.5 hours sets 19800 s.
        clock_->nowMs += std::llround(NumberArg(c, 0) * 1000);
        if (c.args.size() > 1) clock_->offsetSeconds = std::int32_t(std::lround(NumberArg(c, 1) * 3600));
    } else if (name == "text") {
        output_.push_back(TextJson(TextOf(c.args[0])));
    } else if (name == "tree") {
        game_->Draw();
        std::vector<SeenWidget> widgets;
        for (const auto& w : game_->Ui().VisibleWidgets()) {
            SeenWidget seen;
            seen.path = w.node->Path();
            seen.kind = w.kind;
            seen.rect = w.rect;
            seen.text = w.text;
            widgets.push_back(std::move(seen));
        }
        output_.push_back(WidgetsJson(widgets));
    } else if (name == "grant") {
        PlayerModule().AddReward(c.args[0]);
    } else if (name == "open") {
        OpenForm(c);
    } else if (name == "get") {
        auto value = Varnok::PlayerQuery::Get(PlayerModule().userData(), c.args[0]);
        if (!value)
            throw std::runtime_error("the player record has no value at " + Varnok::PlayerQuery::Pointer(c.args[0]));
        output_.push_back(*value);
    } else if (name == "expect" && NamesRecordValue(c.args[0])) {
        // This branch must stand before the widget one: a name that the record knows is checked
        // there even if a widget is called the same.
        if (auto reason = Varnok::PlayerQuery::Expect(PlayerModule().userData(), c.args[0], c.args[1], c.args[2]))
            throw std::runtime_error(*reason);
    } else if (name == "expect") {
        std::string actual = TextOf(c.args[0]);
        if (!Compare(actual, c.args[1], c.args[2]))
            throw std::runtime_error("expected " + c.args[0] + " " + c.args[1] + " " + c.args[2] + ", but it is '" +
                                     actual + "'");
    } else if (name == "shot") {
        game_->Draw();
        std::string error;
        if (!engine::WriteShot(const_cast<engine::IRenderer&>(*game_->GetPlatform().renderer), c.args[0], error))
            throw std::runtime_error(error);
    } else if (name == "audit") {
        game_->Draw();
        // All problems are gathered before the throw, so one run lists them together. The count of
        // missing sprites comes from the last draw list, hence the Draw above.
        std::vector<std::string> problems = game_->Ui().Audit();
        if (auto missing = game_->LastDrawList().missingSpriteDraws)
            problems.push_back(std::to_string(missing) + " drawing(s) of missing sprites");
        if (!problems.empty()) {
            std::string all;
            for (const auto& p : problems) all += "\n  " + p;
            throw std::runtime_error("the audit found:" + all);
        }
    } else if (name == "home") {
        // Back to the main screen by the close buttons of what covers it, as a player would.
        std::string stuck;
        if (!GoHome(*this, 10, &stuck)) throw std::runtime_error("no way back to the main screen from " + stuck);
    } else if (name == "goods") {
        const Varnok::UserData* record = Record();
        if (!record) throw std::runtime_error("the game has not loaded its data modules");
        std::vector<std::string> breaches = RecordBreaches(*record);
        if (!breaches.empty()) {
            std::string all;
            for (const auto& b : breaches) all += "\n  " + b;
            throw std::runtime_error("the record is broken:" + all);
        }
    } else if (name == "tour") {
        Tour(c.args.empty() ? std::string() : c.args[0]);
    } else if (name == "autoplay") {
        RunAutoplay(c);
    } else if (name == "monkey") {
        RunMonkey(c);
    } else if (name == "tutorial") {
        RunTutorial(c);
    } else if (name == "follow") {
        TutorialRun run(*this, TutorialRun::Mischief::None);
        std::string failure =
            run.Follow(c.args.empty() ? 1 : int(NumberArg(c, 0)), c.args.size() > 1 ? NumberArg(c, 1) : 30);
        if (!failure.empty()) throw std::runtime_error(failure);
    } else if (name == "stats") {
        game_->Draw();
        // Taken before the figures below, which allocate on their own.
        std::uint64_t allocationsNow = AllocationCount();
        // Sorts a copy. The index is 99% of the count, rounded down: 250 frames give 247, which
        // leaves two slower frames above it. The cap keeps the index inside the list.
        std::vector<double> sorted = updateMs_;
        std::sort(sorted.begin(), sorted.end());
        double p99 = sorted.empty() ? 0 : sorted[std::min(sorted.size() - 1, std::size_t(sorted.size() * 0.99))];
        const auto& frame = game_->LastFrame();
        // At least 1, so that two stats commands in a row do not divide by zero.
        double frames = double(std::max<std::uint64_t>(statsFrames_, 1));
        {
            // Scoped, so that the figures are freed (which allocates too) before the count restarts.
            nlohmann::json stats = {{"game_seconds", gameSeconds_},
                                    {"wall_seconds", WallSeconds() - statsWallStart_},
                                    {"update_p99_ms", p99},
                                    {"allocations_per_frame", double(allocationsNow - statsAllocations_) / frames},
                                    {"errors", engine::Log::ErrorCount() - statsErrors_},
                                    {"draw_calls", frame.drawCalls},
                                    {"draw_list_ms", frame.drawListMs},
                                    {"texture_mb", double(frame.textureBytes) / (1024.0 * 1024.0)}};
            output_.push_back(stats.dump());
        }
        // Everything restarts, so the next stats covers only the stretch after this one. clear
        // keeps the reserved memory, and the allocation count is read last so that the lines
        // before it do not enter the new stretch.
        updateMs_.clear();
        gameSeconds_ = 0;
        statsFrames_ = 0;
        statsWallStart_ = WallSeconds();
        statsErrors_ = engine::Log::ErrorCount();
        statsAllocations_ = AllocationCount();
    } else {
        throw std::runtime_error("unknown command '" + name + "'");
    }
}

void Driver::MoveCamera(const Command& c) {
    auto* main = dynamic_cast<Varnok::UIMainForm*>(Varnok::UIExtension::GetUIForm(*Varnok::GameEntry::UI(), 101));
    Varnok::LevelControl* level = main ? main->Level() : nullptr;
    Varnok::CameraControl* control = level ? level->CameraControl : nullptr;
    if (!control || !control->camera) throw std::runtime_error("no stage camera is up");
    // The point is in world units. The clamp below may change it, so the answer gives the position
    // the camera really has after one frame, which can differ from the one asked for.
    engine::Vec2 target{float(NumberArg(c, 0)), float(NumberArg(c, 1))};
    // A glide or a coast under way would carry the camera off the point again.
    if (control->tweens) control->tweens->Kill(*control);
    control->StopMove();
    // AddHalfSize takes a change and not a size: from a half height of 5 to a wanted 8 it is given
    // 3. This comes before the clamp, so that the clamp runs with the new size in place.
    if (c.args.size() > 2) control->AddHalfSize(float(NumberArg(c, 2)) - control->camera->HalfHeight());
    control->ClampPosition(target);
    control->camera->position = target;
    Frame();
    const engine::Camera& camera = *control->camera;
    output_.push_back(
        nlohmann::json{{"x", camera.position.x}, {"y", camera.position.y}, {"half", camera.HalfHeight()}}.dump());
}

// Opens each sample form by itself, lets it settle, audits it and, given a folder, saves a picture
// named after its id. Problems are collected and thrown at the end, so one bad form does not hide
// the rest; a picture that cannot be written stops the tour at once.
void Driver::Tour(const std::string& folder) {
    if (!folder.empty()) std::filesystem::create_directories(folder);
    engine::FormManager& ui = *Varnok::GameEntry::UI();
    auto* main = dynamic_cast<Varnok::UIMainForm*>(Varnok::UIExtension::GetUIForm(ui, 101));
    Varnok::LevelControl* level = main ? main->Level() : nullptr;
    std::vector<std::string> problems;
    for (const auto& [id, sample] : Varnok::FormSamples::All()) {
        Varnok::UIExtension::CloseAllForm(ui);
        Frames(0.1);
        // A form that is still up after CloseAllForm is looked at as it stands and not opened a
        // second time.
        if (!Varnok::UIExtension::HasUIForm(ui, id)) Varnok::UIExtension::OpenUIForm(ui, id, sample.argument(level));
        Frames(sample.settleSeconds);
        const std::string name = std::to_string(id);
        if (!Varnok::UIExtension::HasUIForm(ui, id)) {
            problems.push_back(name + ": did not open");
            continue;
        }
        game_->Draw();
        for (const auto& problem : game_->Ui().Audit()) problems.push_back(fmt::format("{}: {}", name, problem));
        if (auto missing = game_->LastDrawList().missingSpriteDraws)
            problems.push_back(fmt::format("{}: {} drawing(s) of missing sprites", name, missing));
        if (folder.empty()) continue;
        std::string error;
        if (!engine::WriteShot(const_cast<engine::IRenderer&>(*game_->GetPlatform().renderer),
                               fmt::format("{}/{}.png", folder, name), error))
            throw std::runtime_error(error);
    }
    Varnok::UIExtension::CloseAllForm(ui);
    Frames(0.2);
    if (!problems.empty()) {
        std::string all;
        for (const auto& p : problems) all += "\n  " + p;
        throw std::runtime_error("the tour found:" + all);
    }
}

namespace {

// Where a crash during a monkey run reports its seed and step.
void ReportMonkeyCrash(int signal) {
    // Runs inside a signal handler, possibly with the heap broken, so it writes with bare system
    // calls and counts the length by hand instead of formatting or allocating. An empty note
    // prints nothing.
    const char* note = Monkey::CrashNote();
    if (note[0]) {
        constexpr char kPrefix[] = "varnok-drive: crashed during ";
        [[maybe_unused]] ssize_t a = write(STDERR_FILENO, kPrefix, sizeof kPrefix - 1);
        std::size_t length = 0;
        while (note[length]) ++length;
        [[maybe_unused]] ssize_t b = write(STDERR_FILENO, note, length);
        [[maybe_unused]] ssize_t c = write(STDERR_FILENO, "\n", 1);
    }
    // With the default action back in place, raising the signal again ends the process by that
    // same signal, so whoever started it still sees a crash. Without the reset the handler would
    // be entered again.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

// Takes two forms: "autoplay 600" sets only the seconds, "autoplay stage 5 600" sets the stage
// and, if given, the seconds. What the script leaves out keeps the default of AutoplayGoal.
void Driver::RunAutoplay(const Command& c) {
    AutoplayGoal goal;
    if (c.args[0] == "stage") {
        if (c.args.size() < 2) throw std::runtime_error("'autoplay stage' takes the stage to reach");
        goal.stage = int(NumberArg(c, 1));
        if (c.args.size() > 2) goal.seconds = NumberArg(c, 2);
    } else {
        if (c.args.size() > 1) throw std::runtime_error("'autoplay SECONDS' takes nothing more");
        goal.seconds = NumberArg(c, 0);
    }
    handSeconds_ = 0;
    double wallStart = WallSeconds();
    Autoplay autoplay(*this, options_.dataDir / "autoplay.txt");
    std::string failure = autoplay.Play(goal);
    // The summary goes out before the failure is thrown, so a failed run leaves its figures too.
    output_.push_back(autoplay.Summary(WallSeconds() - wallStart));
    if (!failure.empty()) throw std::runtime_error(failure);
}

void Driver::RunTutorial(const Command& c) {
    const int group = int(NumberArg(c, 0));
    TutorialRun::Mischief mischief = TutorialRun::Mischief::None;
    double seconds = 1800;
    // The words after the group may come in any order, and a later one replaces an earlier one of
    // its kind: "3 stray 600" plays group 3 with Stray for 600 seconds. Anything that is neither
    // word is read as the time.
    for (std::size_t i = 1; i < c.args.size(); ++i) {
        if (c.args[i] == "restart")
            mischief = TutorialRun::Mischief::Restart;
        else if (c.args[i] == "stray")
            mischief = TutorialRun::Mischief::Stray;
        else
            seconds = NumberArg(c, i);
    }
    handSeconds_ = 0;
    TutorialRun run(*this, mischief);
    std::string failure = run.Play(group, seconds);
    output_.push_back(run.Summary());
    if (failure.empty()) return;
    // What the screen showed when the tutorial stalled, beside the save.
    game_->Draw();
    std::string error;
    // The result is not checked, so that a picture that fails does not take the place of the
    // tutorial's own failure. In a temporary data folder the picture goes when the Driver is
    // destroyed.
    engine::WriteShot(const_cast<engine::IRenderer&>(*game_->GetPlatform().renderer),
                      (options_.dataDir / "tutorial-stall.png").string(), error);
    throw std::runtime_error(failure);
}

void Driver::RunMonkey(const Command& c) {
    const int count = int(NumberArg(c, 0));
    // Without a seed of its own the monkey takes the one the game was started with, so the same
    // options repeat the same run.
    const std::uint64_t seed = c.args.size() > 1 ? std::uint64_t(NumberArg(c, 1)) : options_.seed;
    handSeconds_ = 0;
    Monkey monkey(*this, seed);
    // The handlers are in place for the run alone, and the former ones come back before its result
    // is looked at.
    auto previousSegv = std::signal(SIGSEGV, ReportMonkeyCrash);
    auto previousAbort = std::signal(SIGABRT, ReportMonkeyCrash);
    std::string failure = monkey.Run(count);
    std::signal(SIGSEGV, previousSegv);
    std::signal(SIGABRT, previousAbort);
    if (!failure.empty()) {
        // What the screen showed at the breach, beside the save: its picture and its widgets.
        if (!game_->QuitRequested()) {
            // The stream is a temporary, so the file is written out and closed at the end of this
            // statement, before the drawing begins.
            std::ofstream(options_.dataDir / "monkey-breach.json") << WidgetsJson(Look().widgets) << '\n';
            game_->Draw();
            std::string error;
            engine::WriteShot(const_cast<engine::IRenderer&>(*game_->GetPlatform().renderer),
                              (options_.dataDir / "monkey-breach.png").string(), error);
        }
        throw std::runtime_error(failure);
    }
    // The seed is printed even when it was not given, so that the run can be repeated from its
    // output. The seconds are the game time since handSeconds_ was reset above.
    output_.push_back(nlohmann::json{{"monkey_steps", count}, {"seed", seed}, {"game_seconds", handSeconds_}}.dump());
}

}  // namespace drive
