#pragma once
// The saved records of the fish farm: owned fish cards, ponds and pond cells.

#include <array>
#include <cstdint>

#include "player/SavedRecord.h"

namespace Varnok {

/// The growth of a pond cell's slot; Catched waits in the cell for room in the pond's storage.
enum class FishState { None = 0, FishFry = 1, MiddleFish = 2, AdultFish = 3, Catched = 4 };

/// One owned fish card: its kind, level and the copies collected toward the next level.
class Fish : public SavedRecord<Fish> {
public:
    int id = 0;
    int level = 0;
    int exp = 0;

    static Fish Create(int id, int level, int exp) {
        Fish fish;
        fish.id = id;
        fish.level = level;
        fish.exp = exp;
        return fish;
    }
    static constexpr auto Fields() {
        using S = Fish;
        return MakeFields(Field("id", &S::id), Field("level", &S::level), Field("exp", &S::exp));
    }
};

/// One pond of a stage: the fish kind stocked in it and whether it is open.
class Fishpond : public SavedRecord<Fishpond> {
public:
    int id = 0;
    int fish = 0;
    bool isOpend = false;

    static Fishpond Create(int id, int fish, bool isOpen) {
        Fishpond pond;
        pond.id = id;
        pond.fish = fish;
        pond.isOpend = isOpen;
        return pond;
    }
    static constexpr auto Fields() {
        using S = Fishpond;
        return MakeFields(Field("id", &S::id), Field("fish", &S::fish), Field("isOpend", &S::isOpend));
    }
};

/// One pond cell with two fish slots: kind, growth state, birth and adult times (Unix seconds).
class FishEntityLocalData : public SavedRecord<FishEntityLocalData> {
public:
    std::array<int, 2> id{};
    std::array<int, 2> state{};
    std::array<std::int64_t, 2> birth{};
    std::array<std::int64_t, 2> adult{};
    Vector2Int pos;

    /// Both slots get the same kind, state and birth; neither is adult yet.
    static FishEntityLocalData Create(int id, int state, std::int64_t birth, Vector2Int pos) {
        FishEntityLocalData cell;
        cell.id = {id, id};
        cell.state = {state, state};
        cell.birth = {birth, birth};
        cell.pos = pos;
        return cell;
    }
    /// Puts a fry into the first empty slot; a full cell stays as it is.
    void AddFish(int fishId, std::int64_t birthSecond);
    /// Empties slot 0 or 1 (its times stay); any other index is ignored.
    void RemoveFish(int index);
    void FishMiddle(int index);
    /// Adult from the current UTC second.
    void FishAdult(int index);
    /// Caught, waiting for room in the pond's storage.
    void FishCatched(int index);

    static constexpr auto Fields() {
        using S = FishEntityLocalData;
        return MakeFields(Field("id", &S::id), Field("state", &S::state), Field("birth", &S::birth),
                          Field("adult", &S::adult), Field("pos", &S::pos));
    }
};

}  // namespace Varnok
