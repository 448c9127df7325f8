/*
 * Lets a manager's cat wait at one of two points and stroll between them. RandomWait plays an idle
 * or action clip; a timer or the clip's end then calls NextState, which reads the situation from
 * the playing clip and the position, and MoveOrIdle starts the walk whose completion calls
 * RandomWait again. Apart from that loop, the level update keeps the claim bubble in step with the
 * player's saved card. The cats are pooled, so OnShow sets up again what an earlier showing left
 * behind.
 */
#include "scene/EntityCatManager.h"

#include "config/ManagerData.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/anim/Tween.h"
#include "engine/world/Node.h"
#include "engine/world/SortingGroup.h"
#include "engine/world/SpriteRenderer.h"
#include "framework/DataComponent.h"
#include "framework/GameEntry.h"
#include "framework/RandomUtility.h"
#include "framework/TimeUtility.h"
#include "framework/events/SceneEvents.h"
#include "framework/forms/EnumUIForm.h"
#include "framework/forms/FormArguments.h"
#include "player/DataPlayer.h"
#include "player/UserData.h"
#include "scene/LevelAnchors.h"
#include "scene/LevelControl.h"
#include "scene/ManagerCatLooks.h"
#include "scene/SceneTapTargets.h"

namespace Varnok {
namespace {

bool EntityCatManagerRegistered = RegisterEntityLogic<EntityCatManager>();

// Compared with a squared distance, so points closer than 0.00001 units count as the same.
constexpr float kSamePoint = 1e-10f;

/// A clip's name, its base and a numbered suffix, built in one buffer that keeps its room, so
/// that the walks and waits of the cats allocate no text; valid until the next call.
const std::string& ClipName(const std::string& base, const char* suffix) {
    static std::string name;
    name.assign(base);
    name += suffix;
    return name;
}

bool SamePoint(engine::Vec3 a, engine::Vec3 b) {
    float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz < kSamePoint;
}

// Depth is left out, as it would lengthen a walk without any visible distance.
float FlatDistance(engine::Vec3 a, engine::Vec3 b) {
    float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

// The result points into the player's own record, so callers use it at once and do not keep it. It
// is null without a player or a saved card.
const ManagerCardInfo* SavedCard(int id) {
    DataPlayer* player = EntityLogicWithData::Player();
    if (!player) return nullptr;
    const auto& cards = player->userData().dicManagerCards;
    auto it = cards.find(id);
    return it == cards.end() ? nullptr : &it->second;
}

}  // namespace

void EntityCatManager::OnInit(const std::any& userData) {
    ManagerCatBase::OnInit(userData);
    (void)EntityCatManagerRegistered;
    if (icon) {
        engine::Node& iconNode = icon->GetNode();
        managerClaim = iconNode.Get<Varnok::ManagerClaim>();
        // Added only when the icon has none, so a reused cat does not collect a second one.
        if (!managerClaim) managerClaim = &iconNode.Add<Varnok::ManagerClaim>();
    }
}

int EntityCatManager::ManagerId() const {
    return entityDataCatJingLi ? entityDataCatJingLi->managerId : 0;
}

// Point 0 is home and point 1 the far end of the stroll; the walk uses no further points.
const std::vector<engine::Vec3>& EntityCatManager::Points() const {
    static const std::vector<engine::Vec3> none;
    auto it = ManagerPointData::dicAllManagerPos.find(ManagerId());
    return it == ManagerPointData::dicAllManagerPos.end() ? none : it->second;
}

void EntityCatManager::OnShow(const std::any& userData) {
    ManagerCatBase::OnShow(userData);
    entityDataCatJingLi = dynamic_cast<EntityDataCatJingLi*>(m_EntityData);
    if (!entityDataCatJingLi) {
        engine::Log::Error("entityDataCatJingLi is nil");
        return;
    }
    // Makes delayed calls from earlier showings recognisable, see RandomWait.
    ++showing_;
    int id = ManagerId();
    ManagerCatLook look = ManagerCatLooks::Of(id);
    isFlip = look.isFlip;
    GetNode().SetScale(engine::Vec2{look.scaleX, 1});
    if (sortingGroup) sortingGroup->order = look.sortingOrder;
    DataComponent* data = GameEntry::Data();
    managerCardData =
        data && data->Has<DataManagerCard>() ? data->Get<DataManagerCard>().GetManagerCardData(id) : nullptr;
    if (!managerCardData) engine::Log::Error("Manager cat {} has no card row.", id);

    if (HasClaim()) {
        SetBubble(true, false);
        const ManagerCardInfo* card = SavedCard(id);
        // The first skill in the card's map stands for the card; 0 means no saved card or no
        // skill.
        int skill = card && !card->skill.empty() ? card->skill.begin()->first : 0;
        if (managerClaim) managerClaim->Init(entityDataCatJingLi->levelControl, id, skill);
    } else {
        SetBubble(false, false);
    }
    isTween = false;
    const std::vector<engine::Vec3>& points = Points();
    // Without points, a skeleton or a card row the loop is not started, and the cat stays where it
    // is.
    if (!points.empty() && Skeleton() && managerCardData) {
        KillMoves();
        GetNode().SetWorldPosition(points[0]);
        targetPosition = points[0];
        onlyOne = points.size() < 2;
        const std::string& skin = managerCardData->Row().Skeleton;
        if (!Skeleton()->GetSkeleton().SetSkin(skin)) engine::Log::Error("The cat skeleton has no skin {}.", skin);
        InitSkeletonName();
        Skeleton()->State().SetTimeScale(IsPause ? 0 : SpeedMultiplier());
        // Needs the clip names set above, and starts the loop. A cat with one point gets no second
        // wait, so it repeats the clip drawn here for the whole showing.
        RandomWait();
    }
    Subscribe(this, &EntityCatManager::ManagerClaim);
    if (Skeleton())
        Skeleton()->State().listeners.complete = Guard(std::function<void(engine::TrackEntry&)>(
            [this](engine::TrackEntry& entry) { OnCompleteSkeletonAnimationEvent(entry); }));
}

void EntityCatManager::OnHide(bool isShutdown, const std::any& userData) {
    ManagerCatBase::OnHide(isShutdown, userData);
    entityDataCatJingLi = nullptr;
    managerCardData = nullptr;
    isTween = false;
}

void EntityCatManager::InitSkeletonName() {
    ManagerCatClips clips = ManagerCatLooks::Clips(managerCardData ? managerCardData->Row().Skeleton : "");
    skeletonWalkName = clips.walk;
    skeletonIdleName = clips.idle;
    skeletonActionName = clips.action;
}

// The two waits end differently: the action clip has no timer and is ended by its completion
// event, while the idle clip loops until the delay of 1 to 1.5 s runs out.
void EntityCatManager::RandomWait() {
    if (!skeletonActionName.empty() && RandomUtility::RandomInt(0, 2) == 1) {
        ChangedSkeletonAnimationState(skeletonActionName, true);
        return;
    }
    ChangedSkeletonAnimationState(ClipName(skeletonIdleName, "1"), true);
    // A wait begun in an earlier showing of this pooled cat must not move it in this one.
    int showing = showing_;
    // If the wait began in showing 4 and the cat has since been shown again as 5, the numbers
    // differ and the call does nothing.
    DelayedCall(RandomUtility::RandomFloat(1.0f, 1.5f), [this, showing] {
        if (showing == showing_) NextState();
    });
}

const std::string& EntityCatManager::CurrentClip() const {
    static const std::string none;
    const engine::TrackEntry* current = Skeleton() ? Skeleton()->State().Current(0) : nullptr;
    return current ? current->Name() : none;
}

// Despite its name, idle is the answer for a cat whose walk clip is running, and MoveOrIdle then
// leaves it alone. Otherwise the position decides: at point 0 it goes, at point 1 it comes back,
// and anywhere else the answer is None.
CatManagerState EntityCatManager::GetSkeletonAnimationState() const {
    const std::string& clip = CurrentClip();
    // Clip names carry number suffixes, so they are searched for the base name. With an action
    // clip, whatever is neither action nor idle counts as walking, even when no clip plays.
    bool walking = skeletonActionName.empty() ? clip.find(skeletonWalkName) != std::string::npos
                                              : clip.find(skeletonActionName) == std::string::npos &&
                                                    clip.find(skeletonIdleName) == std::string::npos;
    if (walking) return CatManagerState::idle;
    const std::vector<engine::Vec3>& points = Points();
    engine::Vec3 at = GetNode().WorldPosition();
    if (!points.empty() && SamePoint(at, points[0])) return CatManagerState::go;
    if (points.size() > 1 && SamePoint(at, points[1])) return CatManagerState::come;
    return CatManagerState::None;
}

void EntityCatManager::NextState() {
    if (onlyOne) return;
    catManagerState = GetSkeletonAnimationState();
    MoveOrIdle();
}

void EntityCatManager::MoveOrIdle() {
    const std::vector<engine::Vec3>& points = Points();
    if (catManagerState == CatManagerState::idle || points.size() < 2) return;
    engine::Vec3 at = GetNode().WorldPosition();
    // Walks take one second per unit, so 3 units take 3 s. In state None the earlier target stays,
    // and the cat gets there in this one second from wherever it stands.
    float seconds = 1;
    if (catManagerState == CatManagerState::come) {
        targetPosition = points[0];
        seconds = FlatDistance(at, targetPosition);
    } else if (catManagerState == CatManagerState::go) {
        targetPosition = points[1];
        seconds = FlatDistance(at, targetPosition);
    }
    // Walking home uses the front clip, walking out the back one, unless the card swaps them.
    bool home = catManagerState == CatManagerState::come ||
                (catManagerState == CatManagerState::None && SamePoint(targetPosition, points[0]));
    // Coming home without isFlip plays clip 1 and going out plays 2; with isFlip the two change
    // places.
    ChangedSkeletonAnimationState(ClipName(skeletonWalkName, (home != isFlip) ? "1" : "2"), true);
    FaceTowards(targetPosition);
    isTween = true;
    if (engine::Tween* walk = WalkTo(targetPosition, seconds))
        walk->OnComplete(Guard([this] {
            isTween = false;
            RandomWait();
        }));
}

// Looping idle and walk clips complete too, so the name has to match. The action clip also loops,
// but for a cat with two points NextState replaces it with a walk after one pass.
void EntityCatManager::OnCompleteSkeletonAnimationEvent(engine::TrackEntry& trackEntry) {
    if (!skeletonActionName.empty() && trackEntry.Name() == skeletonActionName) NextState();
}

// The event reaches every manager cat that is shown, so each one reacts only to its own id.
void EntityCatManager::ManagerClaim(engine::EventSender, ManagerClaimEventArgs& e) {
    if (e.managerId == ManagerId() && icon) icon->GetNode().SetActive(false);
}

void EntityCatManager::OnLevelUpdate(float, float) {
    if (IsPause || !entityDataCatJingLi || !HasClaim()) return;
    // The bubble is reset first and gets its icon only if a skill is ready, so one that is no
    // longer due goes away by itself.
    SetBubble(true, false);
    const ManagerCardInfo* card = SavedCard(ManagerId());
    if (!card) return;
    std::int64_t now = TimeUtility::GetCurrentTimeStamp();
    for (const auto& [key, skill] : card->skill) {
        // A skill is ready once its claim time has been reached, equality included. The first
        // ready one settles the icon, which depends on the manager and not on the skill.
        if (skill.realClaimTime > now) continue;
        ShowIcon("Manager", ManagerId() == kDiamondCard ? "cat_zuanshi" : "cat_givecard_zika");
        return;
    }
}

void EntityCatManager::OnTap() {
    SceneTapTarget::OpenForm(int(EnumUIForm::UIManagerInfoForm),
                             std::any(static_cast<UIFormArgument*>(UIManagerInfoFormParm::Create(ManagerId(), ""))));
}

}  // namespace Varnok
