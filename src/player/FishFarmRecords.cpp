/*
 * Moves the two slots of a pond cell through their growth states; an id above 0 marks a slot as
 * taken, and an index other than 0 or 1 changes nothing.
 */
#include "player/FishFarmRecords.h"

#include "player/PlayerTime.h"

namespace Varnok {

namespace {
bool IsSlot(int index) {
    return index == 0 || index == 1;
}
}  // namespace

void FishEntityLocalData::AddFish(int fishId, std::int64_t birthSecond) {
    for (std::size_t slot = 0; slot < 2; ++slot) {
        if (id[slot] > 0) continue;
        id[slot] = fishId;
        state[slot] = int(FishState::FishFry);
        // The adult time keeps its old value until FishAdult writes it, so it says nothing about a
        // fry.
        birth[slot] = birthSecond;
        return;
    }
}

void FishEntityLocalData::RemoveFish(int index) {
    if (!IsSlot(index)) return;
    id[std::size_t(index)] = 0;
    state[std::size_t(index)] = 0;
}

void FishEntityLocalData::FishMiddle(int index) {
    if (IsSlot(index)) state[std::size_t(index)] = int(FishState::MiddleFish);
}

void FishEntityLocalData::FishAdult(int index) {
    if (!IsSlot(index)) return;
    state[std::size_t(index)] = int(FishState::AdultFish);
    adult[std::size_t(index)] = PlayerTime::NowUnixSeconds();
}

void FishEntityLocalData::FishCatched(int index) {
    if (IsSlot(index)) state[std::size_t(index)] = int(FishState::Catched);
}

}  // namespace Varnok
