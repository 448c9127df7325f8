#include "Autoplay.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "Moves.h"
#include "engine/world/Node.h"
#include "player/UserData.h"

namespace drive {
namespace {

constexpr const char* kGreenButton = "community/ui_anniu_lv";
// The machine panel's promotion button is yellow while it can be paid.
constexpr const char* kPromotion = "jinjie_Btn";
constexpr const char* kYellowButton = "community/ui_anniu_huang";
constexpr const char* kCoinIcon = "Icon/icon_jinbi";
// How often each errand is run at most, in game seconds.
constexpr double kMissionsEvery = 20, kStageEvery = 300, kBuildEvery = 25, kMachinesEvery = 25, kFarmEvery = 40,
                 kOrdersEvery = 90, kPiggyBankEvery = 120, kNextMachineEvery = 120;
// An errand at the end of the round this long past its time goes first.
constexpr double kOverdue = 90;
// Saving for the next stage starts when the earning rate pays for it within this many seconds.
constexpr double kSaveWithin = 10 * 60;
// While saving, only what costs at most this share of the goal is still bought.
constexpr double kSmallShare = 0.03;

bool Under(const SeenWidget& w, const SeenWidget& parent) {
    return w.node != parent.node && w.node->IsDescendantOf(*parent.node);
}

std::string Clock(double seconds) {
    int total = int(seconds);
    return fmt::format("{:d}:{:02d}:{:02d}", total / 3600, total / 60 % 60, total % 60);
}

}  // namespace

Autoplay::Autoplay(Hand& hand, const std::filesystem::path& diary) : hand_(hand), diary_(diary) {}

int Autoplay::Stage() const {
    const Varnok::UserData* record = hand_.Record();
    return record ? record->stageId : 0;
}

void Autoplay::Note(const std::string& deed) {
    std::string line = Clock(hand_.Seconds()) + " " + deed;
    if (diary_) diary_ << line << std::endl;
    notes_.push_back(std::move(line));
}

std::string Autoplay::Play(const AutoplayGoal& goal) {
    lastStage_ = Stage();
    stageReachedAt_[lastStage_] = hand_.Seconds();
    const double limit = goal.stage == 0    ? goal.seconds
                         : goal.seconds > 0 ? goal.seconds
                                            : kSecondsPerStage * std::max(1, goal.stage - lastStage_);
    Note(fmt::format("starts on stage {}", lastStage_));
    lastProgress_ = hand_.Seconds();
    while (true) {
        if (int stage = Stage(); stage != lastStage_) {
            lastStage_ = stage;
            stageReachedAt_[stage] = hand_.Seconds();
            nextStageCost_ = -1;
            nextStageCatCoins_ = -1;
            nextPondCost_ = -1;
            earned_.clear();
            due_.clear();
            lastProgress_ = hand_.Seconds();
            Note(fmt::format("reached stage {}", stage));
        }
        for (const std::string& change : tutorial_.Look(hand_)) Note(change);
        if (goal.stage > 0 && lastStage_ >= goal.stage) return {};
        if (goal.stage == 0 && hand_.Seconds() >= limit) return {};
        if (hand_.Seconds() >= limit)
            return fmt::format("autoplay: stage {} not reached within {:.0f} game minutes; on stage {} with {} coins",
                               goal.stage, limit / 60, lastStage_,
                               hand_.Record() ? hand_.Record()->coin.ToString() : "?");
        if (hand_.Seconds() - lastProgress_ > kStallSeconds)
            return fmt::format("autoplay: nothing bought, claimed or opened for {:.0f} game minutes on stage {}",
                               kStallSeconds / 60, lastStage_);
        Round();
    }
}

void Autoplay::Round() {
    if (hand_.Quit()) {
        Note("starts the game again after it quit");
        hand_.Away(1);
        return;
    }
    Screen screen = hand_.Look();
    Sample(screen);
    if (FollowTutorial(screen)) return;
    if (!AtMain(screen)) {
        if (!AnswerFront(screen)) Home();
        return;
    }
    // Orders come early: finished goods leave the line only by them, and a full order storage stops
    // every machine. The build panel comes before the rest: it tells the price of the next machine,
    // which the rest saves for. Cats come before upgrades: without them nothing is caught.
    // What the open mission asks comes after the build panel (which tells the next machine's price)
    // and the cats, and before the machines' round, which buys cheapest first. The restaurant, the
    // managers and the crates come last, but that round is nearly always due: one of them that has
    // waited a while past its time goes first.
    // An errand's interval counts from when it ends: a long one (panning to a pond) would otherwise be
    // due again at once and starve the errands after it.
    const double start = hand_.Seconds();
    const std::map<std::string, double> before = due_;
    auto overdue = [this](const char* errand) { return hand_.Seconds() > due_[errand] + kOverdue; };
    if ((overdue("restaurant") && ServeRestaurant(screen)) || (overdue("managers") && RaiseManagers(screen)) ||
        (overdue("crates") && OpenCrates(screen, crateMission_)) || WakeVehicles(screen) || ClaimMissions(screen) ||
        OpenNextStage(screen) || BreakPiggyBank(screen) || RunOrders(screen) || Build(screen) || TendFishFarm(screen) ||
        FollowMission(screen) || ReadMissions(screen) || UpgradeMachines(screen) || ServeRestaurant(screen) ||
        RaiseManagers(screen) || OpenCrates(screen, crateMission_)) {
        for (auto& [errand, due] : due_)
            if (auto was = before.find(errand); was == before.end() || was->second != due)
                due += hand_.Seconds() - start;
        return;
    }
    hand_.Wait(2);
}

bool Autoplay::FollowTutorial(const Screen& screen) {
    // The pointer's hole, or the talk's next and confirm buttons; nothing else while it shows.
    if (!drive::FollowTutorial(hand_, screen)) {
        // While a tip follows something or a step waits for its delay, the player waits too.
        if (!TutorialBusy(screen)) return false;
        hand_.Wait(0.5);
        return true;
    }
    ++counts_["tutorial taps"];
    lastProgress_ = hand_.Seconds();
    hand_.Wait(0.5);
    return true;
}

bool Autoplay::AnswerFront(const Screen& screen) {
    // Offline earnings: take them as they are, without the advert or diamonds.
    if (const SeenWidget* receive = screen.FindLive("btnReceive", "UIOfflineProfitForm")) {
        std::string amount;
        if (const SeenWidget* count = screen.Find("rewardCount", "UIOfflineProfitForm")) amount = count->text;
        hand_.Tap(*receive);
        Note("collected the offline earnings " + amount);
        ++counts_["claims"];
        lastProgress_ = hand_.Seconds();
        hand_.Wait(1);
        return true;
    }
    // The new stage's curtain.
    if (const SeenWidget* start = screen.FindLive("start_btn", "UINewStageForm")) {
        hand_.Tap(*start);
        hand_.Wait(2);
        return true;
    }
    return false;
}

void Autoplay::Home() {
    // A tutorial step may begin on the way back (the helper cat arrives while the build panel is
    // open, and the step that points at it closes the panel). Its pointer covers every close
    // button, and the way back in front of it would be its skip, which ends the whole group: it is
    // left for the next round, which taps where it points.
    bool pointed = false;
    auto points = [&pointed](const Screen& screen) { return pointed = WhereTutorialPoints(screen).has_value(); };
    std::string stuck;
    if (!GoHome(hand_, 6, &stuck, points) && !pointed) {
        Note("cannot get back to the main screen from " + stuck);
        hand_.Wait(2);
    }
}

bool Autoplay::WaitFor(const char* form, double seconds) {
    for (double waited = 0; waited < seconds; waited += 0.25) {
        hand_.Wait(0.25);
        if (hand_.Look().Shows(form)) {
            // Let its opening animation and lists settle.
            hand_.Wait(0.5);
            return true;
        }
    }
    return false;
}

bool Autoplay::Open(const Screen& screen, const char* button, const char* form) {
    const SeenWidget* w = screen.FindLive(button, "UIMainForm");
    if (!w || !hand_.Tap(*w)) return false;
    return WaitFor(form);
}

bool Autoplay::ClaimMissions(const Screen& screen) {
    if (const SeenWidget* claim = screen.FindLive("btnClaim", "UIMissionShortcut")) {
        const SeenWidget* name = screen.Find("missionName", "UIMissionShortcut");
        hand_.Tap(*claim);
        Note(name ? fmt::format("claimed the mission \"{}\" from the shortcut", name->text)
                  : std::string("claimed a mission from the shortcut"));
        ++counts_["claims"];
        lastProgress_ = hand_.Seconds();
        hand_.Wait(1);
        return true;
    }
    const SeenWidget* tip = screen.Find("task_tip_img", "UIMainForm");
    if (!tip || hand_.Seconds() < due_["missions"]) return false;
    due_["missions"] = hand_.Seconds() + kMissionsEvery;
    if (!Open(screen, "task_btn", "UIMissionForm")) return false;
    if (int claimed = ClaimAll("UIMissionForm", {"btnClaim", "claim"})) NoteMissionClaims(claimed);
    Home();
    return true;
}

bool Autoplay::OpenNextStage(const Screen& screen) {
    const bool affordable = screen.Find("stage_btn_tips_img", "UIMainForm") != nullptr;
    if (!affordable && hand_.Seconds() < due_["stage"]) return false;
    due_["stage"] = hand_.Seconds() + kStageEvery;
    if (!Open(screen, "stage_btn", "UIStageForm")) return false;
    Screen list = hand_.Look();
    // The first stage still to open shows its price on its open button.
    for (const SeenWidget* open : list.FindAll("expand_btn", "UIStageForm")) {
        for (const SeenWidget& w : list.widgets) {
            if (!Under(w, *open)) continue;
            if (w.name == "cost_coin_text") nextStageCost_ = ShownAmount(w.text);
            if (w.name == "cost_cat_coin_text") nextStageCatCoins_ = ShownAmount(w.text);
        }
        if (open->live) {
            hand_.Tap(*open);
            Note(fmt::format("opens the next stage for {:.0f} coins", nextStageCost_));
            ++counts_["stages"];
            lastProgress_ = hand_.Seconds();
            hand_.Wait(3);
            return true;
        }
        break;
    }
    Home();
    return true;
}

bool Autoplay::WakeVehicles(const Screen& screen) {
    // The wake button shows while a vehicle sleeps; it brings the camera to one, which a tap wakes.
    const SeenWidget* wake = screen.FindLive("quick_awaken_btn", "UIMainForm");
    if (!wake || hand_.Seconds() < due_["wake"]) return false;
    due_["wake"] = hand_.Seconds() + 5;
    hand_.Tap(*wake);
    hand_.Wait(1.5);
    Screen view = hand_.Look();
    if (!AtMain(view)) return true;
    const SeenObject* nearest = nullptr;
    const engine::Vec2 centre{375, 780};
    auto distance = [&](const SeenObject& o) {
        engine::Vec2 d = o.canvas - centre;
        return d.x * d.x + d.y * d.y;
    };
    for (const SeenObject& o : view.objects)
        if (o.inView && o.name.compare(0, 4, "car_") == 0 && (!nearest || distance(o) < distance(*nearest)))
            nearest = &o;
    if (nearest && hand_.Tap(*nearest)) {
        Note("woke a sleeping " + nearest->name);
        // A wake-up is no progress: a stalled line keeps its vehicles falling asleep.
        ++counts_["wake-ups"];
        hand_.Wait(0.5);
    }
    return true;
}

bool Autoplay::TendFishFarm(const Screen& screen) {
    if (hand_.Seconds() < due_["farm"]) return false;
    due_["farm"] = hand_.Seconds() + kFarmEvery;
    (void)screen;
    if (!TapInScene("fishpond_") || !WaitFor("UIFishFarmForm")) return false;
    // The ponds first: the next one to open is a new thing, which the cats' training waits for, and
    // the coast's missions ask for it.
    const Screen farm = hand_.Look();
    if (const SeenWidget* ponds = farm.FindLive("fishpond_toggle", "UIFishFarmForm")) {
        hand_.Tap(*ponds);
        hand_.Wait(0.5);
        // The list keeps where it was scrolled to: from its top, a page on at a time until the next
        // pond's price shows.
        for (int back = 0; back < 3; ++back) ScrollList("UIFishFarmForm", false);
        nextPondCost_ = -1;
        for (int page = 0; page < 3 && nextPondCost_ < 0; ++page) {
            if (page > 0 && !ScrollList("UIFishFarmForm", true)) break;
            const Screen tab = hand_.Look();
            for (const Offer& o : Offers(tab, "UIFishFarmForm", false, true))
                if (o.button->name == "purchase_btn" && (nextPondCost_ < 0 || o.price < nextPondCost_))
                    nextPondCost_ = o.price;
        }
        if (nextPondCost_ > 0 && BuyOffers("UIFishFarmForm", 0) > 0) nextPondCost_ = -1;
        const Screen after = hand_.Look();
        if (const SeenWidget* cats = after.FindLive("cat_toggle", "UIFishFarmForm")) {
            hand_.Tap(*cats);
            hand_.Wait(0.5);
        }
    }
    BuyOffers("UIFishFarmForm", 1);
    Home();
    return true;
}

bool Autoplay::Build(const Screen& screen) {
    if (hand_.Seconds() < due_["build"]) return false;
    due_["build"] = hand_.Seconds() + kBuildEvery;
    if (!Open(screen, "build_btn", "UICarInfoForm")) return false;
    BuyOffers("UICarInfoForm", 3, true);
    // The next machine of the coast that waits for another machine's level: a player raises that one.
    if (hand_.Seconds() >= due_["next machine"]) {
        due_["next machine"] = hand_.Seconds() + kNextMachineEvery;
        ReadPrerequisite("");
    }
    // The widget lives in the screen it was found on, so the screen is kept while it is tapped.
    const Screen panel = hand_.Look();
    if (const SeenWidget* vehicles = panel.FindLive("manager_Toggle2", "UICarInfoForm")) {
        hand_.Tap(*vehicles);
        hand_.Wait(0.5);
        BuyOffers("UICarInfoForm", 3);
    }
    Home();
    return true;
}

bool Autoplay::UpgradeMachines(const Screen& screen) {
    if (hand_.Seconds() < due_["machines"]) return false;
    due_["machines"] = hand_.Seconds() + kMachinesEvery;
    (void)screen;
    if (!TapInScene("machine_")) return false;
    // A site whose machine cannot be built yet opens nothing; the next visit tries the next site.
    if (!WaitFor("UIMachineForm")) return true;
    // The panel shows one kind of machine at a time: its step tabs switch the kind, and its arrows
    // step through the machines of that kind. Each tab in turn, and in each to the first machine and
    // then every one.
    std::vector<std::string> tabs;
    const Screen opened = hand_.Look();
    for (const SeenWidget& w : opened.widgets)
        if (w.form == "UIMachineForm" && w.kind == "Toggle" && w.path.find("/step_tabs/") != std::string::npos)
            tabs.push_back(w.name);
    if (tabs.empty()) tabs.emplace_back();
    auto toFirst = [this] {
        for (int step = 0; step < 12; ++step) {
            const Screen panel = hand_.Look();
            const SeenWidget* back = panel.FindLive("leftMachine_Btn", "UIMachineForm");
            if (!back) break;
            hand_.Tap(*back);
            hand_.Wait(0.5);
        }
    };
    for (const std::string& tab : tabs) {
        // A tab takes a tap only while the machine shown has a built one of that kind on its line, so
        // each tab is switched to from the first machine.
        toFirst();
        if (!tab.empty()) {
            const Screen panel = hand_.Look();
            const SeenWidget* toggle = panel.FindLive(tab, "UIMachineForm");
            if (!toggle) continue;
            hand_.Tap(*toggle);
            hand_.Wait(0.5);
        }
        toFirst();
        for (int visited = 0; visited < 12; ++visited) {
            RaisePrerequisite();
            BuyOffers("UIMachineForm", 0);
            const Screen panel = hand_.Look();
            const SeenWidget* next = panel.FindLive("rightMachine_Btn", "UIMachineForm");
            if (!next) break;
            hand_.Tap(*next);
            hand_.Wait(0.5);
        }
    }
    Home();
    return true;
}

void Autoplay::RaisePrerequisite() {
    if (prerequisite_.empty()) return;
    const Screen panel = hand_.Look();
    const SeenWidget* name = panel.Find("machineName_Tex", "UIMachineForm");
    const SeenWidget* level = panel.Find("progressNowLevel_Tex", "UIMachineForm");
    if (!name || name->text.empty() || !level || prerequisite_.find(name->text) == std::string::npos) return;
    const std::size_t digit = level->text.find_first_of("0123456789");
    const int now = digit == std::string::npos ? -1 : int(ShownAmount(level->text.substr(digit)));
    if (now < 0) return;
    if (now < prerequisiteLevel_) {
        // As for a mission: its levels come first, and are not put off for the next machine or pond.
        forMission_ = true;
        missionButton_ = "revenueUpgrade_Btn";
        const int bought = BuyOffers("UIMachineForm", 0, false, prerequisiteLevel_ - now);
        forMission_ = false;
        missionButton_.clear();
        if (bought > 0) Note(fmt::format("raised the {} by {} level(s) for the machine it opens", name->text, bought));
        if (bought < prerequisiteLevel_ - now) return;
    }
    prerequisite_.clear();
    prerequisiteLevel_ = 0;
}

bool Autoplay::BreakPiggyBank(const Screen& screen) {
    // The piggy bank's button shows its mark once the bank is full: it saves nothing more, and breaking
    // it is free.
    if (!screen.Find("piggy_bank_btn_tips_img", "UIMainForm") || hand_.Seconds() < due_["piggy bank"]) return false;
    due_["piggy bank"] = hand_.Seconds() + kPiggyBankEvery;
    if (!Open(screen, "piggy_bank_btn", "UIPiggyBankPopupForm")) {
        Home();
        return true;
    }
    const double before = Diamonds(hand_.Look());
    if (TapWhenShown("btnBuy", 2)) {
        hand_.Wait(2);
        Home();
        Note(fmt::format("broke the full piggy bank for {:.0f} diamonds", Diamonds(hand_.Look()) - before));
        ++counts_["piggy banks"];
        lastProgress_ = hand_.Seconds();
        return true;
    }
    Home();
    return true;
}

bool Autoplay::RunOrders(const Screen& screen) {
    const bool tip = screen.Find("order_btn_tips_img", "UIMainForm") != nullptr;
    // An open order mission has the board looked at more often: its orders hold the coast's missions.
    const double every = orderMission_ ? kOrdersEvery / 3 : kOrdersEvery;
    if (!tip && hand_.Seconds() < due_["orders"]) return false;
    if (hand_.Seconds() < due_["orders"] - every + 10) return false;
    due_["orders"] = hand_.Seconds() + every;
    if (!Open(screen, "order_btn", "UIProductOrderForm")) return false;
    WorkOrderBoard();
    Home();
    return true;
}

void Autoplay::WorkOrderBoard() {
    if (int claimed = ClaimAll("UIProductOrderForm", {"btnClaim"})) Note(fmt::format("claimed {} order(s)", claimed));
    StopStuckOrder();
    // The board shows one order at a time; a crate order takes no plain accept, so each publisher's
    // order is looked at in turn until one is accepted.
    for (const char* publisher : {"", "publisher1", "publisher2", "publisher3"}) {
        if (*publisher) {
            const Screen board = hand_.Look();
            const SeenWidget* tab = board.FindLive(publisher, "UIProductOrderForm");
            if (!tab) continue;
            hand_.Tap(*tab);
            hand_.Wait(0.5);
        }
        if (int accepted = ClaimAll("UIProductOrderForm", {"btnNoad", "btnAccept"})) {
            Note(fmt::format("accepted {} order(s)", accepted));
            break;
        }
    }
    // The running order shows a wake button while the vehicle that carries its goods sleeps. It is
    // tapped last: the board may close behind it.
    const Screen board = hand_.Look();
    if (const SeenWidget* wake = board.FindLive("btnWakeUp", "UIProductOrderForm"); wake && hand_.Tap(*wake)) {
        Note("woke a sleeping vehicle by the running order's wake button");
        ++counts_["wake-ups"];
        hand_.Wait(0.5);
    }
}

void Autoplay::StopStuckOrder() {
    const Screen board = hand_.Look();
    const SeenWidget* stop = board.FindLive("btnStop", "UIProductOrderForm");
    if (!stop) {
        stuckProgress_.clear();
        return;
    }
    // The running order's progress ("12/30") and the icon of the goods it asks for are beside its stop
    // button.
    std::string progress, goods;
    for (const engine::Node* item = stop->node->Parent(); item && progress.empty(); item = item->Parent())
        for (const SeenWidget& w : board.widgets) {
            if (w.form != "UIProductOrderForm" || !w.node->IsDescendantOf(*item)) continue;
            if (Screen::Names(w, "progressInfo")) progress = w.text;
            if (Screen::Names(w, "needIcon")) goods = w.sprite;
        }
    if (progress != stuckProgress_) {
        stuckProgress_ = progress;
        stuckSince_ = hand_.Seconds();
        return;
    }
    // The storage panel lists the goods the order storage holds or the coast still makes; goods it no
    // longer lists will not come.
    bool listed = goods.empty();
    for (const SeenWidget& w : board.widgets)
        if (w.form == "UIProductOrderForm" && Screen::Names(w, "productIcon") && w.sprite == goods) listed = true;
    if (hand_.Seconds() - stuckSince_ < (listed ? kOrderStuckSeconds : kOrderGoneSeconds)) return;
    // Nothing has come for it in a while: its goods are no longer made, or others took them. Stopping
    // it lets the next order start and a new board ask for what the storage holds.
    if (!hand_.Tap(*stop)) return;
    Note(fmt::format("stopped the running order at {} after {:.0f} minutes without a delivery{}", progress,
                     (hand_.Seconds() - stuckSince_) / 60, listed ? "" : ", its goods no longer made"));
    ++counts_["orders stopped"];
    lastProgress_ = hand_.Seconds();
    stuckProgress_.clear();
    hand_.Wait(1);
}

bool Autoplay::TapInScene(std::string_view prefix) {
    // Drags start and end where the main screen leaves the stage free.
    constexpr engine::Rect kFree{150, 470, 300, 380};
    constexpr engine::Rect kTapArea{100, 400, 550, 850};
    std::vector<const engine::Node*> beyond;  // those the stage's edge keeps out of view
    const engine::Node* last = nullptr;
    engine::Vec2 lastAt;
    for (int drags = 0; drags < 40; ++drags) {
        Screen screen = hand_.Look();
        if (!AtMain(screen)) return false;
        // Each of its kind in turn, the next one at each visit, skipping those beyond the stage's edge.
        std::vector<const SeenObject*> kind;
        for (const SeenObject& o : screen.objects)
            if (o.name.compare(0, prefix.size(), prefix) == 0 &&
                std::find(beyond.begin(), beyond.end(), o.node) == beyond.end())
                kind.push_back(&o);
        if (kind.empty()) {
            Note(fmt::format("cannot bring a {} into view", prefix));
            return false;
        }
        const SeenObject* target = kind[std::size_t(turn_[std::string(prefix)]) % kind.size()];
        if (target->inView && kTapArea.Contains(target->canvas)) {
            ++turn_[std::string(prefix)];
            if (hand_.Tap(*target)) return true;
            Note("cannot tap the " + target->name);
            return false;
        }
        if (target->node == last) {
            engine::Vec2 moved = target->canvas - lastAt;
            if (moved.x * moved.x + moved.y * moved.y < 25) {
                beyond.push_back(last);
                continue;
            }
        }
        last = target->node;
        lastAt = target->canvas;
        // Drag the stage so that the target comes towards the middle of the free area.
        engine::Vec2 centre = kFree.Center();
        engine::Vec2 d = centre - target->canvas;
        float scale =
            std::min({1.0f, kFree.w / std::max(1.0f, std::abs(d.x)), kFree.h / std::max(1.0f, std::abs(d.y))});
        d = d * scale;
        engine::Vec2 from = centre - d * 0.5f;
        hand_.Drag(from, from + d);
        // Let the glide after the drag end: a tap counts only while the camera stands still.
        hand_.Wait(1.2);
    }
    Note(fmt::format("cannot bring a {} into view", prefix));
    return false;
}

void Autoplay::NoteMissionClaims(int claimed) {
    std::string names;
    for (const std::string& name : claimedNames_) names += fmt::format("{}\"{}\"", names.empty() ? ": " : ", ", name);
    Note(fmt::format("claimed {} mission(s){}", claimed, names));
}

int Autoplay::ClaimAll(const char* form, std::initializer_list<const char*> names) {
    int claimed = 0;
    claimedNames_.clear();
    for (int tries = 0; tries < 12; ++tries) {
        Screen screen = hand_.Look();
        const SeenWidget* claim = nullptr;
        for (const char* name : names)
            for (const SeenWidget* w : screen.FindAll(name, form))
                if (!claim && w->live && !IsAdvert(screen, *w)) claim = w;
        if (!claim) break;
        // A mission's name stands beside its claim button, in the same cell.
        std::string label;
        for (const engine::Node* item = claim->node->Parent(); item && label.empty(); item = item->Parent())
            for (const SeenWidget& w : screen.widgets)
                if (w.form == form && Screen::Names(w, "missionName") && w.node->IsDescendantOf(*item)) {
                    label = w.text;
                    break;
                }
        if (!label.empty()) claimedNames_.push_back(label);
        hand_.Tap(*claim);
        ++claimed;
        ++counts_["claims"];
        lastProgress_ = hand_.Seconds();
        hand_.Wait(1);
        // A claim may show what it paid in front; take it in.
        Screen after = hand_.Look();
        if (!after.Shows(form) || (WayBack(after) && WayBack(after)->form != form)) {
            if (const SeenWidget* back = WayBack(after); back && back->form != form) hand_.Tap(*back);
            hand_.Wait(1);
        }
    }
    return claimed;
}

std::vector<Autoplay::Offer> Autoplay::Offers(const Screen& screen, const char* form, bool machines, bool all) const {
    std::vector<Offer> offers;
    // An unbuilt machine's panel offers only its build.
    const bool unbuilt = std::string_view(form) == "UIMachineForm" && !screen.Find("subUpgrade_Btn", form);
    for (const SeenWidget& button : screen.widgets) {
        if (button.form != form || button.kind != "Button" || IsAdvert(screen, button)) continue;
        // A promotion that waits for its manager's level says so beside it; a tap then shows the manager.
        const bool promotion =
            button.name == kPromotion && button.sprite == kYellowButton && !screen.Find("subTargetTip_Tex", form);
        if (!all && (!button.live || (button.sprite != kGreenButton && !promotion))) continue;
        // A price in coins: the coin icon and an amount under the button.
        bool coins = false;
        double price = -1;
        for (const SeenWidget& w : screen.widgets) {
            if (!Under(w, button)) continue;
            if (w.sprite == kCoinIcon) coins = true;
            if (w.kind == "Text" && price < 0) price = ShownAmount(w.text);
        }
        if (!coins || price < 0 || TrainsNobody(screen, button)) continue;
        Offer offer{&button, price, RowTitle(screen, button)};
        const std::string& n = button.name;
        // The first cat of a kind is as needed as a machine: without it nothing is caught or fed.
        if ((machines && n == "buy_Btn") || (unbuilt && n == "revenueUpgrade_Btn") ||
            KindCount(screen, button, "_hire_btn") == 0)
            offer.rank = 0;
        else if (n.find("hire") != std::string::npos || n.find("buy") != std::string::npos ||
                 n.find("unlock") != std::string::npos || n.find("purchase") != std::string::npos)
            offer.rank = 1;
        offers.push_back(offer);
    }
    // While a mission's purchase is made, the button it asks for comes first.
    const std::string& first = missionButton_;
    std::stable_sort(offers.begin(), offers.end(), [&first](const Offer& a, const Offer& b) {
        const bool aFirst = !first.empty() && a.button->name == first,
                   bFirst = !first.empty() && b.button->name == first;
        if (aFirst != bFirst) return aFirst;
        return a.rank != b.rank ? a.rank < b.rank : a.price < b.price;
    });
    return offers;
}

bool Autoplay::TrainsNobody(const Screen& screen, const SeenWidget& button) {
    // Training a kind of cat is worth nothing while the kind counts none.
    return KindCount(screen, button, "_train_btn") == 0;
}

double Autoplay::KindCount(const Screen& screen, const SeenWidget& button, std::string_view suffix) {
    // "<kind><suffix>" beside "<kind>_amount_text", which reads "3/10" or "Cats: 3".
    const std::string& name = button.name;
    if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return -1;
    const SeenWidget* amount = screen.Find(name.substr(0, name.size() - suffix.size()) + "_amount_text", button.form);
    if (!amount) return -1;
    std::size_t digit = amount->text.find_first_of("0123456789");
    if (digit == std::string::npos) return -1;
    return ShownAmount(amount->text.substr(digit, amount->text.find('/', digit) - digit));
}

bool Autoplay::ScrollList(const char* form, bool on, float share) {
    const Screen screen = hand_.Look();
    const SeenWidget* list = nullptr;
    for (const SeenWidget& w : screen.widgets)
        if (w.form == form && w.kind == "ScrollView") list = &w;
    if (!list) return false;
    const engine::Vec2 middle = list->rect.Center();
    const engine::Vec2 low{middle.x, list->rect.y + list->rect.h * (0.5f - share / 2)};
    const engine::Vec2 high{middle.x, list->rect.y + list->rect.h * (0.5f + share / 2)};
    if (on)
        hand_.Drag(low, high);
    else
        hand_.Drag(high, low);
    hand_.Wait(0.5);
    return true;
}

int Autoplay::BuyOffers(const char* form, int scrolls, bool machines, int limit) {
    int bought = 0;
    double cheapestMachine = -1;
    for (int page = 0; page <= scrolls; ++page) {
        for (int tries = 0; tries < 20 && bought < limit; ++tries) {
            Screen screen = hand_.Look();
            if (!screen.Shows(form)) return bought;
            if (machines)
                for (const Offer& o : Offers(screen, form, true, true))
                    if (o.rank == 0 && (cheapestMachine < 0 || o.price < cheapestMachine)) cheapestMachine = o.price;
            std::vector<Offer> offers = Offers(screen, form, machines);
            const double coins = Coins(screen);
            auto it = std::find_if(offers.begin(), offers.end(), [&](const Offer& o) { return Worth(o, coins); });
            if (it == offers.end()) break;
            std::string what = it->what.empty() ? it->button->name : it->what;
            std::string action = it->button->name;
            if (const SeenWidget* label = screen.Find(it->button->name + "_label", form)) action = label->text;
            const Varnok::UserData* record = hand_.Record();
            const auto before = record ? std::optional(record->coin) : std::nullopt;
            if (!hand_.Tap(*it->button)) break;
            hand_.Wait(0.3);
            // A tap that took no coins bought nothing (a button at the list's edge, say, or a promotion
            // that shows the manager it waits for): what came up over the form is closed, and this page
            // is done.
            if (before && it->price > 0 && hand_.Record() && !(hand_.Record()->coin < *before)) {
                hand_.Wait(0.5);
                for (int closes = 0; closes < 3; ++closes) {
                    const Screen over = hand_.Look();
                    const SeenWidget* back = WayBack(over);
                    if (!back || back->form == form) break;
                    hand_.Tap(*back);
                    hand_.Wait(1);
                }
                break;
            }
            spent_ += it->price;
            Note(fmt::format("{}: {} for {} coins", what, action, it->price));
            ++bought;
            ++counts_["purchases"];
            lastProgress_ = hand_.Seconds();
            // Building a machine closes the panel.
            if (it->rank == 0) hand_.Wait(1);
        }
        if (page == scrolls || !ScrollList(form, true)) break;
    }
    if (machines) nextMachineCost_ = cheapestMachine;
    return bought;
}

double Autoplay::Coins(const Screen& screen) {
    const SeenWidget* counter = screen.Find("coin_tmp", "UIMainForm");
    return counter ? std::max(0.0, ShownAmount(counter->text)) : 0;
}

void Autoplay::Sample(const Screen& screen) {
    if (!screen.Find("coin_tmp", "UIMainForm")) return;
    earned_.emplace_back(hand_.Seconds(), Coins(screen) + spent_);
    if (const SeenWidget* cats = screen.Find("cat_coin_tmp", "UIMainForm"))
        catCoins_ = std::max(0.0, ShownAmount(cats->text));
    // Two minutes of samples give the rate.
    while (earned_.size() > 2 && earned_.front().first < hand_.Seconds() - 120) earned_.erase(earned_.begin());
}

double Autoplay::EarningRate() const {
    if (earned_.size() < 2) return 0;
    const auto& [t0, e0] = earned_.front();
    const auto& [t1, e1] = earned_.back();
    return t1 > t0 ? (e1 - e0) / (t1 - t0) : 0;
}

bool Autoplay::Worth(const Offer& offer, double coins) const {
    if (offer.price > coins) return false;
    if (offer.rank == 0) return true;
    // What a mission asks for is not put off for the next machine or pond: its reward opens the coast.
    double reserve = forMission_ ? 0.0 : std::max(0.0, nextMachineCost_);
    // Coins are saved for the stage only once its cat coins are there: until then the coins go into what
    // the coast's missions ask for, which pay the cat coins.
    if (nextStageCost_ > 0 && catCoins_ >= nextStageCatCoins_) {
        const double rate = EarningRate();
        if (coins >= nextStageCost_ || (rate > 0 && (nextStageCost_ - coins) / rate < kSaveWithin))
            reserve = std::max(reserve, nextStageCost_);
    }
    // Making the old better also leaves the next pond's price over, once the earning rate pays for it
    // within minutes.
    if (offer.rank == 2 && nextPondCost_ > 0 && !forMission_) {
        const double rate = EarningRate();
        if (rate > 0 && (nextPondCost_ - std::max(0.0, coins - reserve)) / rate < kSaveWithin)
            return offer.price <= coins - reserve - nextPondCost_ || offer.price <= reserve * kSmallShare;
    }
    return offer.price <= coins - reserve || offer.price <= reserve * kSmallShare;
}

std::string Autoplay::RowTitle(const Screen& screen, const SeenWidget& button) {
    // Up from the button, the first ancestor with a text of its own outside the button.
    const engine::Node* row = button.node;
    for (int up = 0; up < 4 && row->Parent(); ++up) {
        row = row->Parent();
        for (const SeenWidget& w : screen.widgets)
            if (w.kind == "Text" && !w.text.empty() && w.node->IsDescendantOf(*row) && !Under(w, button) &&
                ShownAmount(w.text) < 0)
                return w.text;
    }
    return {};
}

std::string Autoplay::Summary(double wallSeconds) const {
    nlohmann::json stages = nlohmann::json::object();
    for (const auto& [stage, at] : stageReachedAt_) stages[std::to_string(stage)] = at / 60;
    nlohmann::json counts = nlohmann::json::object();
    for (const auto& [what, count] : counts_) counts[what] = count;
    return nlohmann::json{{"autoplay_game_minutes", hand_.Seconds() / 60},
                          {"wall_seconds", wallSeconds},
                          {"stage_reached_at_minute", stages},
                          {"tutorial_groups", tutorial_.Json()},
                          {"deeds", counts}}
        .dump();
}

}  // namespace drive
