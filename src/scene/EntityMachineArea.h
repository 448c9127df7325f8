#pragma once
// The ground spot of one machine of the stage: its signboard, upgrade arrows, install button and tap.

#include <any>

#include "engine/core/BigInt.h"
#include "engine/services/Events.h"
#include "scene/EntityLogic.h"

namespace engine {
class Node;
class SpriteRenderer;
}  // namespace engine

namespace Varnok {

class DataMachine;
class DataPlayer;
class EntityDataMachineArea;
class MachineData;
class MachineInstall;
struct LanguageChangeEventArgs;
struct PlayerCoinChangeEventArgs;
struct UpdateIsGetEventArgs;

/// A machine site (entity kind 124), built or not. A signboard names the machine's family, green
/// arrows show when an upgrade is affordable, the install button when an unbuilt machine is, and a
/// tap on the site opens the machine panel (or switches an open one to this machine).
class EntityMachineArea : public EntityLogicEx, public IPause {
public:
    DataPlayer* dataPlayer = nullptr;
    const DataMachine* dataMachine = nullptr;
    EntityDataMachineArea* entityDataMachine = nullptr;
    int machineId = 0;
    const MachineData* machineData = nullptr;
    /// The machine may be built or opened here: its stage and prerequisite are reached.
    bool isGet = false;
    bool hide = true;
    engine::SpriteRenderer* sign2_1 = nullptr;
    engine::SpriteRenderer* sign2_2 = nullptr;
    engine::SpriteRenderer* hd_shengji1 = nullptr;  // the upgrade-available arrow of each signboard
    engine::SpriteRenderer* hd_shengji2 = nullptr;
    engine::Node* machine_Install = nullptr;
    MachineInstall* machineInstall = nullptr;
    /// The site's own tap, which opens the machine panel like the install button.
    MachineInstall* siteTap = nullptr;
    engine::BigInt buildCost;
    bool IsPause = false;

    void OnInit(const std::any& userData) override;
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;

    void RefreshLanguage();
    void InitSign();
    void PlayerCoinChange(engine::EventSender sender, PlayerCoinChangeEventArgs& e);
    void UpdateIsGet(engine::EventSender sender, UpdateIsGetEventArgs& e);
    void OnLanguageChange(engine::EventSender sender, LanguageChangeEventArgs& e);

    void Pause() override { IsPause = true; }
    void Resume() override { IsPause = false; }
    void SpeedUp() override {}

    /// The signboard sprite of a machine on a stage: "sign1_<family>" on stages 5 to 8, "sign2_<family>"
    /// on the others; empty for a family outside 1 to 4.
    static std::string SignSprite(int machineId, int stageId);
    /// Whether a built machine can be upgraded now: its revenue or, failing that, its speed.
    bool UpgradeAvailable() const;

private:
    bool PrerequisiteReached() const;
    bool Built() const;
    /// The arrows and the install button after the coins; `atShow` keeps the first machines' button hidden.
    void RefreshMarks(bool atShow);
    void SetArrows(bool shown);

    bool subscribed_ = false;
};

}  // namespace Varnok
