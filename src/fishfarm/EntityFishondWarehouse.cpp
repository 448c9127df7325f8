/*
 * Draws the counter of one fish pond and keeps it in step with the game. OnInit looks up the child
 * nodes, and OnShow derives the storage id from the pond's record, subscribes to events, counts
 * and draws. The event handlers then repeat the count, the drawing or the badge, while
 * OnLevelUpdate starts and stops the pond's sound by its adult fish. CountFish writes `fishNum`
 * and ShowFish reads it, so a count has to come before a drawing. `hide` and `showing_` hold back
 * work that comes due after the counter was hidden.
 */
#include "fishfarm/EntityFishondWarehouse.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "config/FishFarmData.h"
#include "engine/core/Log.h"
#include "engine/services/Sound.h"
#include "engine/world/Node.h"
#include "engine/world/SortingGroup.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldText.h"
#include "fishfarm/FishFarmContext.h"
#include "framework/events/CurrencyEvents.h"
#include "framework/events/GoodsEvents.h"
#include "player/StageData.h"
#include "scene/LevelControl.h"
#include "scene/LevelManager.h"
#include "services/SoundExtension.h"

namespace Varnok {

namespace {

bool EntityFishondWarehouseRegistered = RegisterEntityLogic<EntityFishondWarehouse>();

/// The sound row of a counter's name ("effect_fish1" ... "effect_fish5").
EnumSound PondSound(const std::string& name) {
    static const std::pair<const char*, EnumSound> rows[] = {{"effect_fish1", EnumSound::effect_fish1},
                                                             {"effect_fish2", EnumSound::effect_fish2},
                                                             {"effect_fish3", EnumSound::effect_fish3},
                                                             {"effect_fish4", EnumSound::effect_fish4},
                                                             {"effect_fish5", EnumSound::effect_fish5}};
    for (const auto& [row, sound] : rows)
        if (name == row) return sound;
    // A name outside the rows, such as "effect_fish6", plays as None.
    return EnumSound::None;
}

// Returns the node's own text component, or adds and styles one; null when the node is missing. A
// component found on the node keeps its style.
engine::WorldText* TextAt(engine::Node& root, const char* name) {
    engine::Node* node = root.Find(name);
    if (!node) return nullptr;
    if (auto* text = node->Get<engine::WorldText>()) return text;
    // One font is built at the first need and shared by the texts added here.
    static const auto font = std::make_shared<const engine::Font>(engine::GameFontFaces());
    auto& text = node->Add<engine::WorldText>();
    text.SetFont(font);
    // This is a copy, so the new size takes effect only through SetStyle; `look` is changed in
    // place.
    engine::TextStyle style = text.Style();
    style.size = 30;
    text.SetStyle(style);
    // The outline follows the size of 30 set above (0.22 * 30 = 6.6), so the two numbers have to
    // change together.
    text.look.outline = 0.22f * 30;
    text.look.shadowOffset = {0, -2};
    return &text;
}

/// Room for a fish icon's sprite name, so that naming one builds no string on the heap.
struct IconNameBuffer {
    char text[64];
    std::string longer;  // a name that does not fit
};

/// "FishIcon/" and the kind's first material icon (nothing after the folder when it has none).
std::string_view FishIconName(const FishData& kind, IconNameBuffer& buffer) {
    constexpr std::string_view kFolder = "FishIcon/";
    const std::vector<std::string>& icons = kind.MaterialIcon();
    std::string_view icon = icons.empty() ? std::string_view() : std::string_view(icons.front());
    // The folder takes 9 characters, so an icon name of up to 55 fits the 64 bytes exactly; no
    // terminator is stored.
    if (kFolder.size() + icon.size() > sizeof buffer.text) {
        buffer.longer.assign(kFolder).append(icon);
        return buffer.longer;
    }
    std::memcpy(buffer.text, kFolder.data(), kFolder.size());
    std::memcpy(buffer.text + kFolder.size(), icon.data(), icon.size());
    // The view points into the caller's buffer: it ends with the buffer and changes when the next
    // name is built there.
    return {buffer.text, kFolder.size() + icon.size()};
}

}  // namespace

void EntityFishondWarehouse::OnInit(const std::any& userData) {
    EntityLogicEx::OnInit(userData);
    (void)EntityFishondWarehouseRegistered;
    // The icons keep their pile order among themselves and sort against the scene as one object.
    if (!GetNode().Get<engine::SortingGroup>()) GetNode().Add<engine::SortingGroup>();
    adult_num = TextAt(GetNode(), "adult_num");
    baby_num = TextAt(GetNode(), "baby_num");
    hd_shengji = GetNode().Find("hd_shengji");
}

void EntityFishondWarehouse::OnShow(const std::any& userData) {
    EntityLogicEx::OnShow(userData);
    // Without its record the counter subscribes to nothing and leaves `hide` as it was, so after
    // OnInit or OnHide the level updates stay idle.
    if (!DataAs<EneityDataFishpondWarehouse>()) {
        engine::Log::Error("EneityDataFishpondWarehouse is nil");
        return;
    }
    Subscribe(this, &EntityFishondWarehouse::OnAddFish);
    Subscribe(this, &EntityFishondWarehouse::OnRemoveFish);
    Subscribe(this, &EntityFishondWarehouse::OnCoinChange);
    musicId.reset();
    IsPause = false;
    // The storage id comes first because the sound name, the count and the drawing below use it;
    // storage 3 gives "effect_fish3".
    storageId = DataFishpond::GetStorageId(FishpondID());
    enumName = "effect_fish" + std::to_string(storageId);
    CountFish();
    RefreshBadge();
    hide = false;
    // A new number makes redraws still pending from an earlier showing stale.
    ++showing_;
    ShowFish();
}

void EntityFishondWarehouse::OnHide(bool isShutdown, const std::any& userData) {
    // Set before anything else, so that a pending redraw or a level update finds the counter
    // hidden and cannot draw or start the sound again.
    hide = true;
    StopSound();
    EntityLogicEx::OnHide(isShutdown, userData);
}

// The cast gives null both for no record and for a record of another class; either reads as pond
// 0.
int EntityFishondWarehouse::FishpondID() const {
    auto* record = dynamic_cast<EneityDataFishpondWarehouse*>(m_EntityData);
    return record ? record->FishpondID : 0;
}

// The storage is looked up in the stage before the player is asked for its number; without a
// player, a stage or that storage the count is 0.
void EntityFishondWarehouse::CountFish() {
    DataPlayer* player = FishFarm::Player();
    const StageData* stage = player ? player->StageData() : nullptr;
    bool known = stage && stage->dicCommodity.contains(storageId);
    fishNum = known ? player->GetCommdityFishNum(storageId, FishCommodityState::None) : 0;
}

// One red point of the two tables lights the badge; a table the game lacks counts as unlit.
void EntityFishondWarehouse::RefreshBadge() {
    const auto* hire = FishFarm::Table<DataFishcatHire>();
    const auto* training = FishFarm::Table<DataFishcatUpgrade>();
    bool lit = (hire && hire->IsRedPoint()) || (training && training->IsRedPoint());
    if (hd_shengji) hd_shengji->SetActive(lit);
}

// Draws from the last `fishNum` and does not count itself, so callers run CountFish first. The
// goods themselves are read fresh from the stage.
void EntityFishondWarehouse::ShowFish() {
    DataPlayer* player = FishFarm::Player();
    if (!player) return;
    const StageData* stage = player->StageData();
    const auto* list = stage ? stage->dicCommodity.Get(storageId) : nullptr;
    // A storage without a list is drawn through this empty one, so the loop needs no null test.
    static const StageData::Owned<FishCommodityData> none;
    const auto& goods = list ? *list : none;
    const auto* kinds = FishFarm::Table<DataFish>();
    const auto& sprite = LevelControl::Services().sprite;
    // Neighbouring goods are mostly of one kind: its icon is looked up once for the run.
    int iconFish = -1;
    // A failed lookup is remembered as null too, so a run of goods without a sprite asks once.
    const engine::Sprite* iconSprite = nullptr;
    IconNameBuffer iconName;
    for (int i = 1; i <= kIconCount; ++i) {
        engine::Node* icon = GetNode().Find("fish_" + std::to_string(i));
        if (!icon) continue;
        // With fishNum 3, fish_1 to fish_3 are on and the rest off; goods beyond kIconCount get no
        // icon.
        icon->SetActive(i <= fishNum);
        // Icon i shows the good at index i - 1. The count and the list are read separately, so the
        // index is checked against the list as well.
        if (i > fishNum || std::size_t(i - 1) >= goods.size() || !goods[std::size_t(i - 1)]) continue;
        auto* renderer = icon->Get<engine::SpriteRenderer>();
        if (!renderer || !sprite) continue;
        int fishId = goods[std::size_t(i - 1)]->fishId;
        // Fish ids 2, 2, 2, 5, 2 cost three lookups, one for each change of kind.
        if (fishId != iconFish) {
            iconFish = fishId;
            const FishData* kind = kinds ? kinds->GetFishData(fishId) : nullptr;
            iconSprite = kind ? sprite(FishIconName(*kind, iconName)) : nullptr;
        }
        if (iconSprite) renderer->sprite = *iconSprite;
    }
    int pond = FishpondID();
    // The labels go by pond id, while the icons above go by storage id.
    if (adult_num) adult_num->SetText("x" + std::to_string(player->GetFishPondAdultFishNum(pond)));
    if (baby_num) baby_num->SetText("x" + std::to_string(player->GetFishPondBabyFishNum(pond)));
}

void EntityFishondWarehouse::OnAddFish(engine::EventSender, AddCommodityEventArgs&) {
    CountFish();
    ShowFish();
}

void EntityFishondWarehouse::OnRemoveFish(engine::EventSender, RemoveCommodityEventArgs&) {
    // The count changes at once and only the icons wait, so a drawing by another event in between
    // already uses the new number.
    CountFish();
    // The redraw waits a tenth of a second; a counter hidden meanwhile has let its record go.
    DelayedCall(0.1f, [this, showing = showing_] {
        // `showing` is the number at the time of the request and `showing_` the present one. A
        // counter hidden and shown again within the delay has `hide` false but 5 against 4, and
        // the old redraw is dropped.
        if (!hide && showing == showing_) ShowFish();
    });
}

void EntityFishondWarehouse::OnCoinChange(engine::EventSender, PlayerCoinChangeEventArgs&) {
    RefreshBadge();
}

// Polls the adult fish instead of waiting for an event. While paused it returns early, so it
// neither starts nor stops the sound.
void EntityFishondWarehouse::OnLevelUpdate(float, float) {
    if (IsPause || hide) return;
    DataPlayer* player = FishFarm::Player();
    int adults = player ? player->GetFishPondAdultFishNum(FishpondID()) : 0;
    engine::SoundService* sound = GameEntry::Sound();
    // An id can outlive its sound. One that has finished counts as not playing, so the sound
    // starts anew as long as the pond has adults.
    bool playing = musicId && sound && sound->IsPlaying(*musicId);
    if (adults > 0 && !playing && sound) {
        LevelManager* map = nullptr;
        if (auto* record = dynamic_cast<EneityDataFishpondWarehouse*>(m_EntityData); record && record->LevelControl)
            map = record->LevelControl->levelManager;
        engine::Node* points = map ? map->FishPoint.Get() : nullptr;
        // The counter's own place serves when the map has no point for this storage; storage 3
        // takes child 2 of the points.
        engine::Vec3 at = GetNode().WorldPosition();
        if (points && storageId >= 1 && std::size_t(storageId - 1) < points->Children().size())
            at = points->Children()[std::size_t(storageId - 1)]->WorldPosition();
        musicId = SoundExtension::PlaySound(*sound, PondSound(enumName), at);
    } else if (adults <= 0 && musicId) {
        StopSound();
    }
}

// May be called with nothing playing. The id is dropped even when there is no sound service, so a
// later update starts from a clean state.
void EntityFishondWarehouse::StopSound() {
    if (musicId)
        if (engine::SoundService* sound = GameEntry::Sound()) sound->Stop(*musicId, 0);
    musicId.reset();
}

}  // namespace Varnok
