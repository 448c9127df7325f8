#pragma once
// A sensible player, by taps alone: it reads the screen, follows the tutorial's pointer when one
// shows, hires cats, builds and upgrades machines and vehicles, does what the open mission asks,
// claims missions, orders and offline earnings, raises managers, opens crates, runs the
// restaurant, and opens the next stage once it can pay for it. It watches no advert, spends diamonds
// only on crates, and is granted nothing.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Hand.h"
#include "TutorialFollower.h"

namespace drive {

/// Where the autoplay is to get: a stage (with a bound of game time), or just a while of play.
struct AutoplayGoal {
    int stage = 0;       // 0: play for `seconds`
    double seconds = 0;  // with a stage: the bound, 0 for the default
};

class Autoplay {
public:
    /// Game time allowed for each stage still to reach when the goal sets no bound.
    static constexpr double kSecondsPerStage = 3 * 3600;
    /// Game time without a purchase, a claim or a new stage after which the play has stalled.
    static constexpr double kStallSeconds = 30 * 60;
    /// Game time without a delivery after which the running order is given up.
    static constexpr double kOrderStuckSeconds = 10 * 60;
    /// The same when the storage panel beside it no longer lists its goods (none stored, none made on
    /// the coast): only what the order car already carries can still come.
    static constexpr double kOrderGoneSeconds = 2 * 60;

    /// Writes what it does, and when, to `diary` (one line per deed, game time first).
    Autoplay(Hand& hand, const std::filesystem::path& diary);

    /// Plays to the goal. Returns an empty text when it was reached, else why not.
    std::string Play(const AutoplayGoal& goal);
    /// One line of JSON: game and wall seconds, the game minute each stage was reached, and the
    /// counts of deeds.
    std::string Summary(double wallSeconds) const;

private:
    /// A purchase a screen offers now: its live, green price button and what it costs in coins.
    struct Offer {
        const SeenWidget* button = nullptr;
        double price = 0;
        std::string what;
        int rank = 2;  // 0 a new machine, 1 another new thing (a cat, a vehicle), 2 making the old better
    };

    /// One look at the screen and what a player does about it.
    void Round();
    bool FollowTutorial(const Screen& screen);
    /// A screen that came up in front of the main one by itself.
    bool AnswerFront(const Screen& screen);
    bool ClaimMissions(const Screen& screen);
    bool OpenNextStage(const Screen& screen);
    bool RunOrders(const Screen& screen);
    bool Build(const Screen& screen);
    bool UpgradeMachines(const Screen& screen);
    bool TendFishFarm(const Screen& screen);
    bool WakeVehicles(const Screen& screen);
    /// Does what the first open mission asks, by its shortcut's jump: the screen or place it leads to
    /// is played with the mission's purchase first.
    bool FollowMission(const Screen& screen);
    /// Looks at every open mission of the missions screen, not only the one the shortcut shows: the
    /// ones it cannot jump to (a crate to open, orders to take) are run by their errands from then on.
    bool ReadMissions(const Screen& screen);
    /// Hires managers and raises their levels wherever the cards and yarn are there.
    /// With a manager mission open (`managerMissionLevel_`), also buys for diamonds what the next level of
    /// a production manager below the mission's level lacks, one manager a visit.
    bool RaiseManagers(const Screen& screen, double diamonds = 0);
    /// Takes the shop's free crate of the day, a crate for diamonds with a crate mission open, and
    /// otherwise the dearest crate that spare diamonds pay for.
    bool OpenCrates(const Screen& screen, bool forMission = false);
    /// Breaks the piggy bank once its button shows it full, which is free, and takes its diamonds.
    bool BreakPiggyBank(const Screen& screen);
    /// Runs the restaurant once it is open: accepts an order, cooks its steps, claims it.
    bool ServeRestaurant(const Screen& screen);
    /// Taps the restaurant's construction bubble when it is in view, and takes the supply order it shows.
    bool TapBuildingBubble();
    /// In the open build panel: when the machine `mission` names (or, with none, the first machine of
    /// the list that is not built) waits for another machine's level, keeps that wait
    /// (`prerequisite_`) for the machines' round.
    void ReadPrerequisite(const std::string& mission);
    /// In the open machine panel: when it shows the machine that the machine to build waits for, buys its
    /// revenue levels up to the one asked, as a mission's purchases.
    void RaisePrerequisite();
    /// Claims delivered orders and accepts a new one on the open order board.
    void WorkOrderBoard();
    /// Stops the running order when its progress has not moved for `kOrderStuckSeconds`, or for
    /// `kOrderGoneSeconds` when its goods are no longer stored nor made.
    void StopStuckOrder();
    /// Levels every manager of the open manager screen's tab whose card shows it can rise.
    int RaiseManagersOfTab();
    /// In the open manager detail: raises the level while the cards and yarn pay for it.
    int RaiseShownManager();
    /// In the open machine panel whose promotion waits for its manager: opens the manager (closing the
    /// panel), buys the missing cards and yarn for diamonds where the level-up offers them within
    /// `diamonds`, and raises the manager. True when it rose.
    bool BuyMissingManager(double diamonds);
    /// In the open manager list: the first hired manager below `managerMissionLevel_` whose next level's
    /// shortfall `diamonds` pay for is bought and raised. True when one rose.
    bool BuyForManagerMission(double diamonds);
    /// In the open manager detail: buys through the level-up what the next level lacks, when it costs
    /// at most `diamonds`. True when bought.
    bool BuyShortfall(double diamonds);

    /// Pans the stage by drags until a scene object whose name starts so is in view, and taps it.
    bool TapInScene(std::string_view prefix);
    /// Opens a screen by a live button of the main one and waits for `form` to show.
    bool Open(const Screen& screen, const char* button, const char* form);
    bool WaitFor(const char* form, double seconds = 3);
    /// Buys what `form` offers within the budget, cheapest first, looking again after each buy;
    /// scrolls its list to see the rest. Returns the number bought.
    int BuyOffers(const char* form, int scrolls, bool machines = false, int limit = 1000);
    /// Drags the list of `form` on (or back) over `share` of its height. False when it shows none.
    /// The list coasts on after a long drag: a row shorter than the drag can pass by unseen.
    bool ScrollList(const char* form, bool on, float share = 0.7f);
    /// The green price buttons of `form`, grey ones too when `all`; `machines` when its buy
    /// buttons build machines.
    std::vector<Offer> Offers(const Screen& screen, const char* form, bool machines, bool all = false) const;
    static bool TrainsNobody(const Screen& screen, const SeenWidget& button);
    /// How many of its kind the row of a "<kind><suffix>" button counts; -1 when it shows none.
    static double KindCount(const Screen& screen, const SeenWidget& button, std::string_view suffix);
    /// Taps every live, plain claim button of `form` in turn. Returns the number claimed; the names of
    /// the missions among them are left in claimedNames_.
    int ClaimAll(const char* form, std::initializer_list<const char*> names);
    /// Writes the missions the last ClaimAll claimed to the diary, by name.
    void NoteMissionClaims(int claimed);
    void Home();

    /// The coins the counter shows.
    static double Coins(const Screen& screen);
    /// Whether to buy an offer now. A new machine is bought as soon as it can be paid; anything
    /// else only from what is left over the next machine's price (or the next stage's, once the
    /// earning rate pays for it within minutes), unless it is small beside that price.
    bool Worth(const Offer& offer, double coins) const;
    double EarningRate() const;
    void Sample(const Screen& screen);
    /// The text that names the row of `button`: the first text beside it in its cell.
    static std::string RowTitle(const Screen& screen, const SeenWidget& button);
    void Note(const std::string& deed);
    int Stage() const;
    /// The diamonds the counter shows.
    static double Diamonds(const Screen& screen);
    /// Taps `name` once it shows live, within `seconds`. False when it never did.
    bool TapWhenShown(const char* name, double seconds);

    Hand& hand_;
    std::ofstream diary_;
    std::vector<std::string> notes_;
    std::map<int, double> stageReachedAt_;
    TutorialWatch tutorial_;
    std::map<std::string, int> counts_;
    double lastProgress_ = 0;
    double nextStageCost_ = -1;      // coins, as the stage list showed it
    double nextStageCatCoins_ = -1;  // cat coins, as the stage list showed them
    double catCoins_ = 0;            // as the main screen's counter shows them
    double nextMachineCost_ = -1;    // the cheapest machine the build panel offers, -1 when none
    double nextPondCost_ = -1;       // the next pond the fish farm offers, -1 when none
    // Coin samples for the earning rate: time and coins earned so far (held plus spent).
    std::vector<std::pair<double, double>> earned_;
    double spent_ = 0;
    // When each errand is next due, in game seconds.
    std::map<std::string, double> due_;
    int lastStage_ = 0;
    std::map<std::string, int> turn_;  // which of each kind of scene object the next visit taps
    // While a mission's purchase is made: the button it asks for first, and no saving for the next
    // machine or pond (the coast's cat coins come from the missions).
    std::string missionButton_;
    bool forMission_ = false;
    // What the open missions ask that the shortcut may not show, as the missions screen last showed.
    bool crateMission_ = false;
    bool orderMission_ = false;
    // While a manager mission is followed: the level it asks its managers to reach.
    int managerMissionLevel_ = 0;
    // The lock text of the machine to build (the one a build mission names, or the coast's next one),
    // such as "Needs Fillet Cutter at Lv.10", and the level it names: the machine it names is raised to
    // that level.
    std::string prerequisite_;
    int prerequisiteLevel_ = 0;
    // The running order's progress as the order board last showed it, and since when.
    std::string stuckProgress_;
    std::vector<std::string> claimedNames_;
    double stuckSince_ = 0;
};

}  // namespace drive
