#pragma once
// What the order and mission rules ask of the running level and its screens, which implement it.

#include <vector>

#include "engine/core/BigInt.h"
#include "framework/GameTypes.h"
#include "framework/forms/EnumUIForm.h"

namespace Varnok {

/// One reward as the fly-in shows it: item type, id and the amount shown.
struct ShownReward {
    EnumItemType type = EnumItemType::None;
    int id = 0;
    engine::BigInt amount;
    friend bool operator==(const ShownReward&, const ShownReward&) = default;
};

/// The level's side of the rules: what stands in the scene, the screens to open and the camera.
/// The rules decide what happens; the scene carries it out with its entities, forms and arguments.
class IPlayerScene {
public:
    virtual ~IPlayerScene() = default;

    /// The machine has a site (built or not) on this stage.
    virtual bool HasMachineSite(int machineId) const = 0;
    /// At least one entity of the vehicle is shown.
    virtual bool HasVehicleEntity(int vehicleId) const = 0;
    virtual bool IsFormOpen(EnumUIForm form) const = 0;
    /// Opens a screen with the argument the scene makes for it: `page` is the page of the fish-farm
    /// and workshop screens and is ignored by the others.
    virtual void OpenForm(EnumUIForm form, int page = 0) = 0;
    /// Opens the machine panel on a machine of this stage.
    virtual void OpenMachinePanel(int machineId) = 0;
    /// Turns the open machine panel to another machine (nothing when the level has no such action).
    virtual void RetargetMachinePanel(int machineId) = 0;
    /// Stops the camera's moves and glides it to (x, y) at its depth in half a second.
    virtual void MoveCamera(float x, float y) = 0;
    /// Shows rewards flying to their counters and holding back the temporary counters: from the
    /// screen's centre, or from `from` (a screen object), or from the order screen when `from` is null.
    virtual void ShowRewards(const std::vector<ShownReward>& rewards, bool fromCentre, const void* from) = 0;
};

}  // namespace Varnok
