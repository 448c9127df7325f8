#pragma once
// What the catching and the feeding cats share: their skeleton, their show record's fields and
// their reaction to the level's pause and speed-up.

#include <any>
#include <vector>

#include "engine/anim/SkeletonRenderer.h"
#include "engine/world/Node.h"
#include "fishfarm/FishFarmContext.h"
#include "scene/EntityLogic.h"

namespace Varnok {

class LevelControl;
class LevelManager;

/// Base of a fish-farm cat shown with a record of class `Record` (CatIndex, LevelControl, LevelManager).
template <class Record>
class FishFarmCat : public EntityLogicEx, public IPause {
public:
    engine::SkeletonRenderer* roleSkeleton = nullptr;  // the skeleton under the cat's "role" node
    bool IsPause = false;

    void OnInit(const std::any& userData) override {
        EntityLogicEx::OnInit(userData);
        engine::Node* role = GetNode().Find("role");
        std::vector<engine::SkeletonRenderer*> skeletons;
        (role ? role : &GetNode())->GetInChildren(skeletons, true);
        roleSkeleton = skeletons.empty() ? nullptr : skeletons.front();
    }

    int CatIndex() const { return Shown() ? Shown()->CatIndex : 0; }
    LevelControl* Level() const { return Shown() ? Shown()->LevelControl : nullptr; }
    LevelManager* Map() const { return Shown() ? Shown()->LevelManager : nullptr; }

    void Pause() override {
        IsPause = true;
        if (roleSkeleton) roleSkeleton->SetTimeScale(0);
    }
    void Resume() override {
        IsPause = false;
        SpeedUp();
    }
    void SpeedUp() override {
        if (roleSkeleton) roleSkeleton->SetTimeScale(float(FishFarm::Speed()));
    }

protected:
    Record* Shown() const { return dynamic_cast<Record*>(m_EntityData); }
};

}  // namespace Varnok
