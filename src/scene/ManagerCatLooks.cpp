/*
 * Looks up a cat's drawing facts by card id and its clip names by skin name, from fixed lists and
 * without any state. The two lookups do not depend on each other, and an id or skin that no list
 * holds gets the defaults, so a new card works without an entry here.
 */
#include "scene/ManagerCatLooks.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace Varnok::ManagerCatLooks {
namespace {

// The special movers walk and idle in clips of their own.
constexpr std::array<std::string_view, 10> SpecialMovementCats = {"cat_machinemanager03", "cat_transportshipmanager01",
                                                                  "cat_frankenstein",     "cat_fundmanager",
                                                                  "cat_magiccat",         "cat_dubaimerchants",
                                                                  "cat_gourmet",          "cat_bearcat",
                                                                  "cat_crazymechanic",    "cat_luckyangel"};
// A reference to the movement list, so a skin added there must bring both a run and an idle clip.
constexpr const std::array<std::string_view, 10>& SpecialIdleCats = SpecialMovementCats;
// Not a superset of the movers: "cat_weave" acts but walks in the common clips, while
// "cat_machinemanager03" walks in its own and has no action. The size must match the number of
// names, since spare slots would be empty strings and match an empty skin.
constexpr std::array<std::string_view, 14> SpecialActionCats = {
    "cat_frankenstein", "cat_fundmanager", "cat_magiccat",      "cat_dubaimerchants", "cat_gourmet",
    "cat_manekineko",   "cat_bearcat",     "cat_crazymechanic", "cat_luckyangel",     "cat_negotiator",
    "cat_weave",        "cat_flashcat",    "cat_goldencat",     "cat_billionaire"};

bool In(int id, std::initializer_list<int> ids) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

template <std::size_t N>
bool Holds(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

ManagerCatLook Of(int cardId) {
    ManagerCatLook look;
    // The lists share no id, so their order does not matter. An id in none of them keeps 130.
    if (In(cardId, {1, 5, 8, 11, 1001, 1005, 1008, 1011}))
        look.sortingOrder = 125;
    else if (In(cardId, {2, 4, 7, 10, 1002, 1004, 1007, 1010}))
        look.sortingOrder = 135;
    else if (In(cardId, {3, 6, 9, 1003, 1006, 1009}))
        look.sortingOrder = 145;
    else if (In(cardId, {15, 23}))
        look.sortingOrder = 200;
    else if (In(cardId, {32, 33, 35}))
        look.sortingOrder = 140;
    // Flip and facing are chosen apart from the order: card 1 gets 125 and the flip, card 1001
    // gets 125 without it.
    look.isFlip = In(cardId, {1, 2, 12, 13, 21, 29, 31, 34, 37, 38});
    look.scaleX = In(cardId, {18, 19, 20, 22}) ? -1.0f : 1.0f;
    return look;
}

bool IsSpecialMovementCat(std::string_view skinName) {
    return Holds(SpecialMovementCats, skinName);
}

bool IsSpecialIdleCat(std::string_view skinName) {
    return Holds(SpecialIdleCats, skinName);
}

bool IsSpecialActionCat(std::string_view skinName) {
    return Holds(SpecialActionCats, skinName);
}

ManagerCatClips Clips(std::string_view skinName) {
    ManagerCatClips clips;
    std::string skin(skinName);
    // "cat_gourmet" yields "cat_gourmet_run", "cat_gourmet_idle" and the action "cat_gourmet". The
    // special clips join with an underscore, the common ones with a hyphen.
    clips.walk = IsSpecialMovementCat(skinName) ? skin + "_run" : "tongyongjingli-run";
    clips.idle = IsSpecialIdleCat(skinName) ? skin + "_idle" : "tongyongjingli-idle";
    // For other skins the action stays empty, which is how a caller can tell that there is none.
    if (IsSpecialActionCat(skinName)) clips.action = skin;
    return clips;
}

}  // namespace Varnok::ManagerCatLooks
