#pragma once
// How each manager card's cat is drawn and which clips it walks, idles and acts with.

#include <string>
#include <string_view>

namespace Varnok {

/// The sorting order, mirrored walk and first facing of a card's cat.
struct ManagerCatLook {
    int sortingOrder = 130;
    bool isFlip = false;  // the walk clips are swapped
    float scaleX = 1;
};

/// The clips of a cat whose skin is `skinName`: its own walk and idle when the skin is one of the
/// special movers, else the common manager clips; an action only for the special actors.
struct ManagerCatClips {
    std::string walk, idle, action;
};

namespace ManagerCatLooks {

ManagerCatLook Of(int cardId);
ManagerCatClips Clips(std::string_view skinName);
bool IsSpecialMovementCat(std::string_view skinName);
bool IsSpecialIdleCat(std::string_view skinName);
bool IsSpecialActionCat(std::string_view skinName);

}  // namespace ManagerCatLooks
}  // namespace Varnok
