// The autoplay's errands beyond building and upgrading: doing what the open mission asks, raising
// managers, opening crates and running the restaurant.

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "Autoplay.h"
#include "Moves.h"
#include "engine/world/Node.h"

namespace drive {
namespace {

// How often each errand is run at most, in game seconds.
constexpr double kMissionEvery = 30, kManagersEvery = 120, kCratesEvery = 600, kRestaurantEvery = 30,
                 kReadMissionsEvery = 120;
// Diamonds kept back when spare ones buy a crate: enough for the crate a mission may ask for (once the
// day's free take is gone, the cheapest crate for diamonds is the golden one).
constexpr double kDiamondReserve = 150;
// The share of the manager list's height one drag moves it by: less than a row of cards, coasting included.
constexpr float kManagerScroll = 0.3f;

bool MissionUnder(const SeenWidget& w, const SeenWidget& parent) {
    return w.node != parent.node && w.node->IsDescendantOf(*parent.node);
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

/// A "have/need" text, as the manager detail shows the cards and the yarn of the next level.
bool Enough(const Screen& screen, std::string_view name) {
    const SeenWidget* w = screen.Find(name, "UIManagerInfoForm");
    if (!w) return true;  // a level that needs none of it
    const std::size_t slash = w->text.find('/');
    if (slash == std::string::npos) return false;
    const double have = ShownAmount(w->text.substr(0, slash)), need = ShownAmount(w->text.substr(slash + 1));
    return have >= 0 && need >= 0 && have >= need;
}

/// What a mission asks, read from its icon as a player reads it.
enum class Ask { Nothing, Machine, Speed, Build, Pond, Cats, Orders, Managers, Crates, Building, Restaurant };

Ask AskOf(std::string_view icon) {
    struct Entry {
        std::string_view icon;
        Ask ask;
    };
    static constexpr Entry kAsks[] = {
        {"icon_mission_lvup", Ask::Machine},
        {"icon_mission_machinespeedlvup", Ask::Speed},
        {"icon_mission_unlock", Ask::Build},
        {"icon_mission_fishpool", Ask::Pond},
        {"icon_mission_employworker", Ask::Cats},
        {"icon_mission_order", Ask::Orders},
        {"icon_mission_collect", Ask::Orders},
        {"icon_mission_employmanager", Ask::Managers},
        {"icon_mission_openbox", Ask::Crates},
        {"icon_mission_buildworkshop", Ask::Building},
        {"icon_mission_workshopOrder", Ask::Restaurant},
    };
    for (const Entry& e : kAsks)
        if (EndsWith(icon, "/" + std::string(e.icon)) || icon == e.icon) return e.ask;
    // Producing, catching, stocking, earning and collecting come by themselves; travelling is the
    // stage errand's.
    return Ask::Nothing;
}

}  // namespace

double Autoplay::Diamonds(const Screen& screen) {
    const SeenWidget* counter = screen.Find("diamond_tmp", "UIMainForm");
    return counter ? std::max(0.0, ShownAmount(counter->text)) : 0;
}

bool Autoplay::TapWhenShown(const char* name, double seconds) {
    for (double waited = 0; waited <= seconds; waited += 0.25) {
        const Screen screen = hand_.Look();
        if (const SeenWidget* w = screen.FindLive(name); w && !IsAdvert(screen, *w) && hand_.Tap(*w)) return true;
        hand_.Wait(0.25);
    }
    return false;
}

bool Autoplay::FollowMission(const Screen& screen) {
    if (hand_.Seconds() < due_["mission"]) return false;
    const SeenWidget* jump = screen.FindLive("btnJump", "UIMissionShortcut");
    const SeenWidget* icon = screen.Find("missionIcon", "UIMissionShortcut");
    if (!jump || !icon) return false;
    due_["mission"] = hand_.Seconds() + kMissionEvery;
    const Ask ask = AskOf(icon->sprite);
    if (ask == Ask::Nothing) return false;
    // How many steps are left, from the progress bar ("3/5"): the purchases this visit makes at most.
    int left = 1;
    if (const SeenWidget* progress = screen.Find("missionProgress", "UIMissionShortcut")) {
        const std::size_t slash = progress->text.find('/');
        if (slash != std::string::npos) {
            const double have = ShownAmount(progress->text.substr(0, slash));
            const double need = ShownAmount(progress->text.substr(slash + 1));
            if (have >= 0 && need > have) left = int(std::min(100.0, need - have));
        }
    }
    std::string mission;
    if (const SeenWidget* name = screen.Find("missionName", "UIMissionShortcut")) mission = name->text;
    const double diamonds = Diamonds(screen);
    if (ask == Ask::Crates) return OpenCrates(screen, true);
    if (ask == Ask::Managers) {
        due_["managers"] = 0;
        // "Have managers at level 2 or higher: 4": the level is the first number the mission names.
        const std::size_t digit = mission.find_first_of("0123456789");
        managerMissionLevel_ =
            digit == std::string::npos
                ? 0
                : int(ShownAmount(mission.substr(digit, mission.find_first_not_of("0123456789", digit) - digit)));
        const bool done = RaiseManagers(screen, diamonds);
        managerMissionLevel_ = 0;
        return done;
    }
    if (ask == Ask::Restaurant) {
        due_["restaurant"] = 0;
        if (ServeRestaurant(screen)) return true;
    }
    hand_.Tap(*jump);
    hand_.Wait(2);
    if (ask == Ask::Building) {
        // The jump brings the camera to the construction site: its bubble takes the taps.
        TapBuildingBubble();
        Home();
        return true;
    }
    const Screen front = hand_.Look();
    forMission_ = true;
    // A promotion shares the level-up icon; its button is the one to press first when it is live.
    missionButton_ = ask == Ask::Speed ? "subUpgrade_Btn" : "revenueUpgrade_Btn";
    if (ask == Ask::Machine && front.FindLive("jinjie_Btn", "UIMachineForm")) missionButton_ = "jinjie_Btn";
    int bought = 0;
    if (front.Shows("UIMachineForm")) {
        bought = BuyOffers("UIMachineForm", 0, false, left);
        // A promotion that waits for its manager: the level-up offers the missing card for diamonds,
        // and a player takes it rather than wait hours for a crate to hold it.
        // The promotion itself waits for the next visit: the panel was closed to reach the manager.
        if (ask == Ask::Machine && bought < left) BuyMissingManager(diamonds);
    } else if (front.Shows("UICarInfoForm")) {
        bought = BuyOffers("UICarInfoForm", 3, true, left);
        // A machine to build that waits for another machine's level says so on its row ("Needs Fillet
        // Cutter at Lv.10"): that machine is raised on the next round of the machines.
        if (ask == Ask::Build && bought == 0) ReadPrerequisite(mission);
    } else if (front.Shows("UIFishFarmForm")) {
        missionButton_.clear();
        bought = BuyOffers("UIFishFarmForm", ask == Ask::Pond ? 2 : 1, false, left);
    } else if (front.Shows("UIProductOrderForm")) {
        WorkOrderBoard();
    }
    forMission_ = false;
    missionButton_.clear();
    if (bought > 0) Note(fmt::format("did {} step(s) of the mission \"{}\"", bought, mission));
    Home();
    return true;
}

void Autoplay::ReadPrerequisite(const std::string& mission) {
    for (int back = 0; back < 4; ++back) ScrollList("UICarInfoForm", false);
    for (int page = 0; page < 5; ++page) {
        if (page > 0 && !ScrollList("UICarInfoForm", true, 0.3f)) return;
        const Screen panel = hand_.Look();
        // Row by row from the top: the machine's name and the lock text of its row, if any.
        for (const SeenWidget& name : panel.widgets) {
            if (name.form != "UICarInfoForm" || !Screen::Names(name, "machineName_Tex") || name.text.empty() ||
                (!mission.empty() && mission.find(name.text) == std::string::npos))
                continue;
            const engine::Node* row = name.node->Parent();
            while (row && row->Name() != "UICarItem") row = row->Parent();
            if (!row) continue;
            const SeenWidget* lock = nullptr;
            for (const SeenWidget& w : panel.widgets)
                if (w.form == "UICarInfoForm" && Screen::Names(w, "lock_Tex") && !w.text.empty() &&
                    w.node->IsDescendantOf(*row))
                    lock = &w;
            // A lock for a later coast names no level; such rows come after those of this coast.
            const std::size_t end = lock ? lock->text.find_last_of("0123456789") : std::string::npos;
            if (end == std::string::npos) {
                if (!mission.empty() || lock) return;
                continue;
            }
            std::size_t start = end;
            while (start > 0 && std::isdigit(static_cast<unsigned char>(lock->text[start - 1]))) --start;
            const int level = int(ShownAmount(lock->text.substr(start, end + 1 - start)));
            if (level <= 0) return;
            if (prerequisite_ != lock->text)
                Note(fmt::format("reads \"{}\" for the {}", lock->text, mission.empty() ? "next machine" : "mission"));
            prerequisite_ = lock->text;
            prerequisiteLevel_ = level;
            due_["machines"] = 0;
            return;
        }
    }
}

bool Autoplay::ReadMissions(const Screen& screen) {
    if (hand_.Seconds() < due_["read missions"]) return false;
    due_["read missions"] = hand_.Seconds() + kReadMissionsEvery;
    if (!Open(screen, "task_btn", "UIMissionForm")) return false;
    // Finished ones are claimed first; what stays open is what is still to do.
    if (int claimed = ClaimAll("UIMissionForm", {"btnClaim", "claim"})) NoteMissionClaims(claimed);
    const Screen list = hand_.Look();
    crateMission_ = orderMission_ = false;
    for (const SeenWidget* icon : list.FindAll("missionIcon", "UIMissionForm")) {
        const Ask ask = AskOf(icon->sprite);
        if (ask == Ask::Crates) crateMission_ = true;
        if (ask == Ask::Orders) orderMission_ = true;
    }
    Home();
    // The crate is taken at once: the errands at the end of the round wait for a quiet one.
    if (crateMission_) OpenCrates(hand_.Look(), true);
    return true;
}

bool Autoplay::TapBuildingBubble() {
    const Screen view = hand_.Look();
    if (!AtMain(view)) return false;
    // The bubble's card is a scene object of its own; the one nearest the middle of the view.
    const engine::Vec2 centre{375, 780};
    const SeenObject* bubble = nullptr;
    auto distance = [&](const SeenObject& o) {
        const engine::Vec2 d = o.canvas - centre;
        return d.x * d.x + d.y * d.y;
    };
    for (const SeenObject& o : view.objects)
        if (o.inView && o.name == "Root" && (!bubble || distance(o) < distance(*bubble))) bubble = &o;
    if (!bubble || !hand_.Tap(*bubble)) return false;
    hand_.Wait(1.5);
    // A step that waits for its wood shows its supply order on the order board.
    if (hand_.Look().Shows("UIProductOrderForm")) {
        if (int accepted = ClaimAll("UIProductOrderForm", {"btnAccept"}))
            Note(fmt::format("accepted {} supply order(s) for the restaurant", accepted));
    } else {
        Note("tapped the restaurant's construction bubble");
        ++counts_["building taps"];
    }
    return true;
}

bool Autoplay::ServeRestaurant(const Screen& screen) {
    if (hand_.Seconds() < due_["restaurant"]) return false;
    due_["restaurant"] = hand_.Seconds() + kRestaurantEvery;
    const SeenWidget* entrance = screen.FindLive("workshop_btn", "UIMainForm");
    if (!entrance || !hand_.Tap(*entrance)) return false;
    // Until it is built, the kitchen button shows the restaurant's building steps.
    if (WaitFor("UIWorkshopBuildingForm", 2)) {
        for (int steps = 0; steps < 2; ++steps) {
            const Screen building = hand_.Look();
            // A step with its goods there starts by its build button, and ends by its complete button.
            const SeenWidget* install = building.FindLive("btnInstall", "UIWorkshopBuildingForm");
            if (!install) install = building.FindLive("btnComplete", "UIWorkshopBuildingForm");
            if (!install || IsAdvert(building, *install) || !hand_.Tap(*install)) break;
            hand_.Wait(1.5);
            ++counts_["building taps"];
            lastProgress_ = hand_.Seconds();
            // A step whose goods are not there yet shows its supply order on the order board.
            if (hand_.Look().Shows("UIProductOrderForm")) {
                if (int accepted = ClaimAll("UIProductOrderForm", {"btnAccept"}))
                    Note(fmt::format("accepted {} supply order(s) for the restaurant", accepted));
                break;
            }
            Note("went on building the restaurant");
        }
        Home();
        return true;
    }
    if (!hand_.Look().Shows("UIWorkshopForm") && !WaitFor("UIWorkshopForm", 2)) {
        Home();
        return true;
    }
    // Claim a cooked order, accept the next, start each step once the last is done; no advert and no
    // diamonds hurry them.
    if (int done = ClaimAll("UIWorkshopForm", {"btnComplete", "btnAccept", "btnBuild"}))
        Note(fmt::format("ran the restaurant ({} tap(s))", done));
    Home();
    return true;
}

bool Autoplay::RaiseManagers(const Screen& screen, double diamonds) {
    // The dock's manager button shows a dot while a card can be hired or levelled; a manager mission
    // looks at the production managers even without it, to buy what a level lacks.
    const bool mission = managerMissionLevel_ > 1 && diamonds > 0;
    if (hand_.Seconds() < due_["managers"] || (!mission && !screen.Find("manager_btn_tips_img", "UIMainForm")))
        return false;
    due_["managers"] = hand_.Seconds() + kManagersEvery;
    if (!Open(screen, "manager_btn", "UIManagerForm")) return false;
    int raised = 0;
    bool boughtForMission = false;
    for (const char* tab : {"manager_Toggle1", "manager_Toggle2", "manager_Toggle3"}) {
        const Screen list = hand_.Look();
        const SeenWidget* toggle = list.FindLive(tab, "UIManagerForm");
        if (!toggle) continue;
        // A tab without its own dot has nothing to take.
        bool dot = false;
        for (const SeenWidget& w : list.widgets)
            if (w.kind == "Image" && MissionUnder(w, *toggle) && w.name.find("Tip") != std::string::npos) dot = true;
        const bool production = std::string_view(tab) == "manager_Toggle1";
        if (!dot && !(mission && production)) continue;
        hand_.Tap(*toggle);
        hand_.Wait(0.5);
        for (int back = 0; back < 4; ++back) ScrollList("UIManagerForm", false);
        // Short drags, a row of cards at a time: a long one coasts past the cutters' row unseen.
        for (int page = 0; page < 12; ++page) {
            raised += RaiseManagersOfTab();
            // With nothing to raise for the mission, the first manager below its level has what its
            // next level lacks bought for diamonds, as its level-up offers it.
            if (mission && production && raised == 0 && !boughtForMission && BuyForManagerMission(diamonds)) {
                boughtForMission = true;
                ++raised;
            }
            if (!hand_.Look().Shows("UIManagerForm") || !ScrollList("UIManagerForm", true, kManagerScroll)) break;
        }
    }
    if (raised > 0) Note(fmt::format("raised managers by {} level(s)", raised));
    Home();
    return true;
}

int Autoplay::RaiseManagersOfTab() {
    int raised = 0;
    std::vector<std::string> visited;
    for (int cards = 0; cards < 12; ++cards) {
        const Screen list = hand_.Look();
        if (!list.Shows("UIManagerForm") || list.Shows("UIManagerInfoForm")) break;
        // A card with its dot, or a hire button, has a level to take.
        const SeenWidget* pick = nullptr;
        for (const SeenWidget& w : list.widgets) {
            if (w.form != "UIManagerForm" || w.kind != "Button" || !w.live || pick) continue;
            if (w.name != "unlock_Btn" && w.name != "manager_Btn") continue;
            const engine::Node* card = w.node->Parent();
            if (!card || std::find(visited.begin(), visited.end(), card->Path()) != visited.end()) continue;
            bool dot = false;
            for (const SeenWidget& t : list.widgets)
                if (t.name == "tip_Img" && t.node->IsDescendantOf(*card)) dot = true;
            if (dot) {
                pick = &w;
                visited.push_back(card->Path());
            }
        }
        if (!pick || !hand_.Tap(*pick) || !WaitFor("UIManagerInfoForm")) break;
        raised += RaiseShownManager();
        const Screen detail = hand_.Look();
        if (const SeenWidget* close = detail.FindLive("close_Btn", "UIManagerInfoForm")) hand_.Tap(*close);
        hand_.Wait(1);
    }
    return raised;
}

int Autoplay::RaiseShownManager() {
    int raised = 0;
    for (int tries = 0; tries < 10; ++tries) {
        const Screen detail = hand_.Look();
        if (!detail.Shows("UIManagerInfoForm")) break;
        // Something that came up over it (the level's news) is taken in first.
        if (const SeenWidget* back = WayBack(detail); back && back->form != "UIManagerInfoForm") {
            hand_.Tap(*back);
            hand_.Wait(1);
            continue;
        }
        const SeenWidget* up = detail.FindLive("upgrade_Btn", "UIManagerInfoForm");
        if (!up || !Enough(detail, "card_Tex") || !Enough(detail, "fish_Tex")) break;
        const std::string level = detail.Find("level_Tex") ? detail.Find("level_Tex")->text : "";
        hand_.Tap(*up);
        hand_.Wait(1);
        const Screen after = hand_.Look();
        const SeenWidget* now = after.Find("level_Tex", "UIManagerInfoForm");
        if (now && now->text == level) {
            if (const SeenWidget* back = WayBack(after); back && back->form != "UIManagerInfoForm") {
                hand_.Tap(*back);
                hand_.Wait(1);
            }
            const Screen settled = hand_.Look();
            if (const SeenWidget* again = settled.Find("level_Tex", "UIManagerInfoForm"); again && again->text == level)
                break;
        }
        ++raised;
        ++counts_["manager levels"];
        lastProgress_ = hand_.Seconds();
    }
    return raised;
}

bool Autoplay::BuyMissingManager(double diamonds) {
    const Screen panel = hand_.Look();
    if (!panel.Shows("UIMachineForm") || !panel.Find("subTargetTip_Tex", "UIMachineForm")) return false;
    const SeenWidget* manager = panel.FindLive("manager_Btn", "UIMachineForm");
    if (!manager || !hand_.Tap(*manager) || !WaitFor("UIManagerInfoForm")) return false;
    // The detail opens beneath the machine panel, which is closed to reach it.
    if (const SeenWidget* close = hand_.Look().FindLive("close_Btn", "UIMachineForm")) {
        hand_.Tap(*close);
        hand_.Wait(1);
    }
    BuyShortfall(diamonds);
    const int raised = RaiseShownManager();
    if (raised > 0) Note(fmt::format("raised a machine's manager by {} level(s) for its promotion", raised));
    const Screen after = hand_.Look();
    if (const SeenWidget* close = after.FindLive("close_Btn", "UIManagerInfoForm")) hand_.Tap(*close);
    hand_.Wait(1);
    return raised > 0;
}

bool Autoplay::BuyForManagerMission(double diamonds) {
    const Screen list = hand_.Look();
    if (!list.Shows("UIManagerForm") || list.Shows("UIManagerInfoForm")) return false;
    for (const SeenWidget* card : list.FindAll("manager_Btn", "UIManagerForm")) {
        if (!card->live || !card->node->Parent()) continue;
        // A hired manager shows its level on the pill under its card.
        double level = -1;
        for (const SeenWidget& w : list.widgets)
            if (w.name == "level_Tex" && w.node->IsDescendantOf(*card->node->Parent())) level = ShownAmount(w.text);
        if (level < 1 || level >= managerMissionLevel_) continue;
        if (!hand_.Tap(*card) || !WaitFor("UIManagerInfoForm")) return false;
        const bool bought = BuyShortfall(diamonds);
        const int raised = bought ? RaiseShownManager() : 0;
        if (raised > 0) Note(fmt::format("raised a manager by {} level(s) for the manager mission", raised));
        const Screen after = hand_.Look();
        if (const SeenWidget* close = after.FindLive("close_Btn", "UIManagerInfoForm")) hand_.Tap(*close);
        hand_.Wait(1);
        if (raised > 0) return true;
    }
    return false;
}

bool Autoplay::BuyShortfall(double diamonds) {
    bool bought = false;
    const Screen detail = hand_.Look();
    const SeenWidget* up = detail.FindLive("upgrade_Btn", "UIManagerInfoForm");
    // Short of cards or yarn, the level-up button shows what is missing and its price in diamonds.
    if (up && (!Enough(detail, "card_Tex") || !Enough(detail, "fish_Tex")) && hand_.Tap(*up) &&
        WaitFor("UIManagerUpgradeNeedForm", 2)) {
        const Screen need = hand_.Look();
        const SeenWidget* price = need.Find("diamond_Tex", "UIManagerUpgradeNeedForm");
        const SeenWidget* buy = need.FindLive("buy_Btn", "UIManagerUpgradeNeedForm");
        const double cost = price ? ShownAmount(price->text) : -1;
        if (buy && cost > 0 && cost <= diamonds && hand_.Tap(*buy)) {
            Note(fmt::format("bought what a manager's level lacked for {:.0f} diamonds", cost));
            ++counts_["manager cards bought"];
            lastProgress_ = hand_.Seconds();
            bought = true;
            hand_.Wait(1);
        }
        // The purchase's news, or the purchase itself when it was not made, closes back to the detail.
        for (int closes = 0; closes < 3; ++closes) {
            const Screen over = hand_.Look();
            const SeenWidget* back = WayBack(over);
            if (!back || back->form == "UIManagerInfoForm" || back->form == "UIMachineForm") break;
            hand_.Tap(*back);
            hand_.Wait(1);
        }
    }
    return bought;
}

bool Autoplay::OpenCrates(const Screen& screen, bool forMission) {
    const char* due = forMission ? "crate mission" : "crates";
    if (hand_.Seconds() < due_[due]) return false;
    due_[due] = hand_.Seconds() + (forMission ? kMissionEvery * 4 : kCratesEvery);
    const double diamonds = Diamonds(screen);
    if (!Open(screen, "shop_btn", "UIShopForm")) return false;
    int opened = 0;
    // The crates lie below the packs: the list is scrolled on until they show.
    for (int page = 0; page < 5 && !hand_.Look().Find("product_401", "UIShopForm"); ++page)
        if (!ScrollList("UIShopForm", true)) break;
    // A mission takes the cheapest crate; spare diamonds buy the dearest they can, for the most cards.
    static constexpr const char* kCheapestFirst[] = {"product_401", "product_403", "product_402", "product_404"};
    static constexpr const char* kDearestFirst[] = {"product_404", "product_402", "product_401", "product_403"};
    for (const char* crate : forMission ? kCheapestFirst : kDearestFirst) {
        const Screen shop = hand_.Look();
        const SeenWidget* button = nullptr;
        for (const SeenWidget* w : shop.FindAll("UICommonButton", "UIShopForm"))
            if (w->path.find(std::string(crate) + "/") != std::string::npos) button = w;
        if (!button || !button->live || IsAdvert(shop, *button)) continue;
        bool free = false, inDiamonds = false;
        double price = -1;
        for (const SeenWidget& w : shop.widgets) {
            if (!MissionUnder(w, *button)) continue;
            if (w.name == "state_DailyFree") free = true;
            if (w.sprite.find("zuanshi") != std::string::npos || w.sprite.find("diamond") != std::string::npos)
                inDiamonds = true;
            if (w.kind == "Text" && price < 0) price = ShownAmount(w.text);
        }
        // Fish crates hold fish cards only; the others hold the manager cards that levels wait for.
        const bool spare =
            !forMission && std::string_view(crate) != "product_403" && price + kDiamondReserve <= diamonds;
        const bool paid = (forMission || spare) && opened == 0 && inDiamonds && price > 0 && price <= diamonds;
        if (!free && !paid) continue;
        if (!hand_.Tap(*button) || !TapWhenShown("btnBeginDrawCards", 5)) continue;
        TapWhenShown("btnConfirm", 15);
        hand_.Wait(1);
        ++opened;
        if (forMission) crateMission_ = false;
        ++counts_["crates"];
        lastProgress_ = hand_.Seconds();
        Note(free ? fmt::format("opened the free {}", crate) : fmt::format("opened {} for {} diamonds", crate, price));
    }
    Home();
    return true;
}

}  // namespace drive
